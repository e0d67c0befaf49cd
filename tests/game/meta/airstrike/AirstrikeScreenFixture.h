#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/audio/AudioService.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "game/online/OnlineFixture.h"
#include "meta/MetaTemplates.h"
#include "meta/airstrike/AirstrikeCanvas.h"
#include "meta/airstrike/AirstrikeFart.h"
#include "meta/airstrike/AirstrikeFriend.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "meta/airstrike/AirstrikeSaveManager.h"
#include "meta/airstrike/AirstrikeStarCounter.h"
#include "meta/airstrike/AirstrikeText.h"
#include "online/AndroidNotificationStatus.h"
#include "platform/AndroidBridge.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/cloud_save/CloudSave.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "support/FakeAndroidBridge.h"
#include "support/FakeCloudSave.h"
#include "support/FixedFont.h"

namespace tz {

// The airstrike scene on a 1280x720 headless screen over the local backend fake of OnlineFixture: every
// player has its own data folder (its airstrike file), sign-in and push token over one shared store. The
// event system and the notification layer are there, the save manager's cloud variables over the cloud
// fake, and touches go in through the input system as on the device.
class AirstrikeScreenFixture : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        EconomyLoader::FartGroupJSON_RemoteConfig.reset();
        AirstrikeSaveManager::ResetForTests();
        SaveManager::ResetState();
        auto facility = std::make_unique<FakeCloudSave>("this-device", [this] { return ++cloudClock; });
        cloud = facility.get();
        platform::CloudSave::Install(std::move(facility));
        SaveManager::SetupCloudVars();
        Ui().SetScreenSize({1280, 720});
        Ui().SetDefaultFont(std::make_shared<FixedFont>());
        engine::GameObject* events = Eng().CreateObject("EventSystem");
        events->AddComponent<engine::EventSystem>();
        Eng().DontDestroyOnLoad(events);
        MetaTemplates::Register(Eng());
        Eng().RegisterScene("Title", [](engine::Scene&) {});
        AirstrikeNotifications::Init();
    }

    void TearDown() override
    {
        driver->Step(1);
        platform::AndroidBridge::Install(nullptr);
        platform::Storage::Install(nullptr);
        AirstrikeSaveManager::ResetForTests();
        OnlineFixture::TearDown();
        EconomyLoader::FartGroupJSON_RemoteConfig.reset();
        platform::CloudSave::Install(nullptr);
        SaveManager::ResetState();
    }

    engine::Engine& Eng() { return driver->engine(); }
    engine::UiService& Ui() { return Eng().Service<engine::UiService>(); }

    // A new app run of the data folder `player` (its airstrike file loaded) with its bridge started and
    // fully initialised.
    std::string Player(const std::string& player)
    {
        NewRun(player);
        UseDataFolder(player);
        EXPECT_TRUE(StartUntilReady());
        return FirebaseManager::GetCurrentUserID().value_or("");
    }

    void UseDataFolder(const std::string& player)
    {
        const std::filesystem::path data = folder.Path() / ("data-" + player);
        platform::Storage::Install(
            std::make_unique<platform::Storage>(platform::StorageLocations{data, folder.Path() / "cache"}));
        AirstrikeSaveManager::ResetForTests();
        AirstrikeSaveManager::LoadGame();
    }

    // Loads the scene and runs until the screen has started.
    AirstrikeCanvas& Open()
    {
        Eng().LoadScene(StringConst::Scenes::Airstrike);
        driver->Step(2);
        AirstrikeCanvas* screen = AirstrikeCanvas::instance.Get();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    AirstrikeCanvas& Screen() { return *AirstrikeCanvas::instance.Get(); }

    // The screen pixel at the middle of an object's rectangle.
    engine::Vec2 Middle(engine::Component& part)
    {
        const engine::Rect rect = part.GetComponent<engine::RectTransform>()->WorldRect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    void Touch(engine::InputEventType type, engine::Vec2 at)
    {
        engine::InputEvent event;
        event.type = type;
        event.position = at;
        engine::InputSystem::Current().Queue(event);
        driver->Step(1);
    }
    // A tap: down a frame, up the next.
    void Tap(engine::Vec2 at)
    {
        Touch(engine::InputEventType::TouchDown, at);
        Touch(engine::InputEventType::TouchUp, at);
    }
    void Tap(engine::Component* part)
    {
        ASSERT_NE(part, nullptr);
        Tap(Middle(*part));
    }
    // Runs one second of frames per `seconds`, for view slides and panel fades to end.
    void Settle(double seconds = 1.2) { driver->RunFor(seconds); }

    // The friends document of `uid` with the given entries, written straight into the store.
    void SetFriends(const std::string& uid, const engine::JsonValue& entries)
    {
        Shell("INSERT OR REPLACE INTO documents VALUES('users/" + uid + "/data/friends', '" +
              engine::DumpJson(entries) + "')");
    }
    void SetStrikes(const std::string& uid, const engine::JsonValue& entries)
    {
        Shell("INSERT OR REPLACE INTO documents VALUES('users/" + uid + "/data/notifications', '" +
              engine::DumpJson(entries) + "')");
    }
    static engine::JsonValue FriendEntry(const std::string& name, bool canReceive, const std::string& token)
    {
        return {{"Display Name", name}, {"Can Receive", canReceive}, {"FCM Token", token}};
    }

    // The rows of a list in order.
    static std::vector<engine::GameObject*> Rows(engine::ScrollRect* list)
    {
        std::vector<engine::GameObject*> rows;
        for (const auto& child : list->content->gameObject()->children()) {
            if (!child->IsDestroying()) {
                rows.push_back(child.get());
            }
        }
        return rows;
    }
    static std::string TextAt(engine::GameObject* row, const char* path)
    {
        engine::Transform* part = row->transform()->Find(path);
        auto* text = part ? part->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    // The row of the list whose "Text" reads `name`.
    static engine::GameObject* RowNamed(engine::ScrollRect* list, const std::string& name)
    {
        for (engine::GameObject* row : Rows(list)) {
            if (TextAt(row, "Text") == name) {
                return row;
            }
        }
        return nullptr;
    }
    static bool Visible(engine::CanvasGroup* group)
    {
        return group->alpha() > 0.99f && group->blocksRaycasts;
    }
    bool Shown(const char* view) { return Screen().CurrentViewName() == view; }
    float ListenerVolume() { return Eng().Service<engine::AudioService>().listenerVolume(); }
    int Plays(const std::string& clip, engine::AudioCall call = engine::AudioCall::PlayOneShot)
    {
        return Eng().Service<engine::AudioService>().recorder().Count(call, clip);
    }

    // The time server answering serverDate, the deep-link service answering a new link after
    // `linkPolls` polls (negative: never), and the Android plugin's answer whether notifications are on.
    void UseNetwork(int linkPolls = 0, bool notificationsOn = true)
    {
        constexpr const char* timeServer = "https://time.example.test/";
        constexpr const char* linkHost = "https://links.example.test";
        auto settings = std::make_unique<platform::Settings>();
        settings->Set(FirebaseManager::TimeServerSetting, timeServer);
        settings->Set(FirebaseManager::DeepLinkHostSetting, linkHost);
        settings->Set(FirebaseManager::DeepLinkKeySetting, "abcdefghijklmnopqrstuvwx");
        settings->Set(FirebaseManager::InviteLinkBaseSetting, "https://tumblezot.example.test/");
        settings->Set(AndroidNotificationStatus::NOTIFICATION_STATUS_CLASS, CheckerClass);
        platform::Settings::Install(std::move(settings));
        auto fake = std::make_unique<platform::FakeHttpTransport>();
        platform::FakeHttpRoute time;
        time.url = timeServer;
        time.headers.Set("Date", serverDate);
        fake->AddRoute(time);
        platform::FakeHttpRoute link;
        link.url = std::string(linkHost) + "*";
        link.status = 201;
        link.body = "{}";
        link.delayPolls = linkPolls;
        fake->AddRoute(link);
        platform::Http::Install(std::make_unique<platform::Http>(std::move(fake)));
        auto bridge = std::make_unique<FakeAndroidBridge>();
        android = bridge.get();
        android->Answer(CheckerClass, "areNotificationsEnabled", notificationsOn);
        platform::AndroidBridge::Install(std::move(bridge));
    }

    static constexpr const char* CheckerClass = "com.example.NotificationStatusChecker";
    static constexpr const char* serverDate = "Tue, 29 Dec 2026 05:00:00 GMT";
    static constexpr std::int64_t serverSeconds = 1798520400;
    FakeAndroidBridge* android = nullptr;
    FakeCloudSave* cloud = nullptr;
    long long cloudClock = 1000;
};

} // namespace tz
