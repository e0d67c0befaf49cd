/*
 * Installs controllable versions of the global services the more-apps loader uses, and removes
 * them again after each test. A test registers replies with ServeContent, runs Preload, then looks
 * at the loader, the recorded requests and the captured log. The fixture keeps pointers to the
 * clock, transport and page opener it hands over, so tests can steer or query them later. The
 * engine is created after the services are installed and destroyed before they are removed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/scene/Engine.h"
#include "online/QuarvelMoreAppsTemplates.h"
#include "online/QuarvelMoreApps_Init.h"
#include "platform/Device.h"
#include "platform/ImageCodec.h"
#include "platform/PlatformService.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "support/TestDriver.h"

namespace tz {

// The more-apps loader over a fake network: a content host with its string table, link manifest, app
// manifest and pictures, a hand-set clock and a recording page opener.
class MoreAppsFixture : public ::testing::Test {
protected:
    static constexpr const char* Host = "https://content.example.test/apps";
    static constexpr const char* PictureHost = "https://pictures.example.test/";

    void SetUp() override
    {
        clock = std::make_shared<engine::FakeWallClock>();
        // From year down to millisecond. The single-digit parts make the padding visible: the
        // cache breaker for this time is ?2026030405060708.
        clock->local = {2026, 3, 4, 5, 6, 7, 8};
        engine::WallClock::Install(clock);
        auto fakeNet = std::make_unique<platform::FakeHttpTransport>();
        // Taken before the move; the transport then belongs to the installed Http.
        net = fakeNet.get();
        platform::Http::Install(std::make_unique<platform::Http>(std::move(fakeNet)));
        auto settings = std::make_unique<platform::Settings>();
        settings->Set(QuarvelMoreApps_Init::ContentHostSetting, Host);
        // Differs from the address in the link manifest, so a test can tell which of the two
        // sources the loader ended up with.
        settings->Set("more_apps_facebook_url", "https://social.example.test/deploy");
        settings->Set("more_apps_allapps_android_url", "market://search?q=pub:Deploy");
        platform::Settings::Install(std::move(settings));
        opener = new platform::UrlOpener(true);
        platform::UrlOpener::Install(std::unique_ptr<platform::UrlOpener>(opener));
        SetScreen(1280, 720);
        QuarvelMoreApps_Init::ResetInstance();
        driver = std::make_unique<TestDriver>();
        // Its pump polls the network.
        driver->engine().Service<platform::PlatformService>();
        QuarvelMoreAppsTemplates::Register(driver->engine());
    }

    void TearDown() override
    {
        // The loader is dropped while its engine still exists, then the engine goes, and the
        // services go last.
        QuarvelMoreApps_Init::ResetInstance();
        driver.reset();
        platform::UrlOpener::Install(nullptr);
        platform::Settings::Install(nullptr);
        platform::Http::Install(nullptr);
        platform::Device::Install(nullptr);
        engine::WallClock::Install(nullptr);
    }

    // Replaces the whole device and may be called repeatedly in a test. The panel picks its
    // variant when it is opened, so call this before Open.
    void SetScreen(int width, int height)
    {
        platform::DeviceOverrides overrides;
        overrides.screenWidth = width;
        overrides.screenHeight = height;
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
    }

    static std::string Png(int width, int height)
    {
        platform::Image image;
        image.width = width;
        image.height = height;
        // Four bytes per pixel, so an 8x4 picture holds 128 bytes.
        image.pixels.assign(static_cast<std::size_t>(width * height * 4), 200);
        std::vector<std::uint8_t> bytes = platform::ImageCodec::EncodePng(image).value();
        return std::string(bytes.begin(), bytes.end());
    }

    static engine::JsonValue Entry(const std::string& name, const std::string& color = "10,20,30")
    {
        // The name also builds the picture address, both store links and the caption key. Only
        // AppA-caption has an entry in the string table below, so other names end up with an empty
        // caption.
        return {{"name", name},
                {"image", std::string(PictureHost) + name + ".png"},
                {"text", name + "-caption"},
                {"ioslink", "https://store.example.test/ios/" + name},
                {"androidlink", "market://details?id=" + name},
                {"bgcolor", color},
                {"fgcolor", "40,50,60"},
                {"fadecolor", "70,80,90"}};
    }

    // The content host with the apps listed and a picture for each (except those in `noPicture`).
    void ServeContent(const std::vector<engine::JsonValue>& apps,
                      const std::vector<std::string>& noPicture = {})
    {
        // Routes are registered without a query although the loader adds its cache breaker to the
        // three JSON addresses; they still match.
        net->AddRoute(
            std::string(Host) + "/localization/strings/en_strings.json", 200,
            R"({"all-apps":"Every App","subscribe":"Join","website":"Site","AppA-caption":"App A"})");
        // Names only two of the links, so the others keep the value they had before the preload.
        net->AddRoute(
            std::string(Host) + "/localization/LinkManifest.json", 200,
            R"({"facebookURL":"https://social.example.test/manifest","subscribeURL":"mailto:x@example.test"})");
        engine::JsonValue list = engine::JsonValue::array();
        for (const engine::JsonValue& app : apps) {
            list.push_back(app);
            // value() throws on anything but an object, so a test that wants malformed entries has
            // to register the manifest route itself.
            const std::string name = app.value("name", "");
            bool missing = std::find(noPicture.begin(), noPicture.end(), name) != noPicture.end();
            net->AddRoute(std::string(PictureHost) + name + ".png", missing ? 404 : 200,
                          missing ? "" : Png(8, 4));
        }
        net->AddRoute(std::string(Host) + "/localization/Manifest.json", 200, list.dump());
    }

    QuarvelMoreApps_Init& Loader() { return QuarvelMoreApps_Init::instance(); }

    // Runs the loader's start-up and waits for its preload to end.
    void Preload()
    {
        QuarvelMoreApps_Init::Load();
        // The end of the preload does not mean success, so check isContentPreloaded as well. A
        // failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(driver->RunUntil([this] { return !Loader().IsPreloading(); }, 2.0, "the preload ended"));
    }

    // The addresses asked for, without their query.
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> urls;
        for (const platform::HttpRequestData& request : net->Requests()) {
            // Without a '?' find returns npos and substr keeps the whole address, as with the
            // pictures.
            urls.push_back(request.url.substr(0, request.url.find('?')));
        }
        return urls;
    }

    std::shared_ptr<engine::FakeWallClock> clock;
    // Not owned, like `opener`; both are valid only until TearDown.
    platform::FakeHttpTransport* net = nullptr;
    platform::UrlOpener* opener = nullptr;
    std::unique_ptr<TestDriver> driver;
    // Spans the whole test, so counts taken after a second preload include lines from the first.
    engine::LogCapture log;
};

} // namespace tz
