/*
 * Replaces the platform's global services with fakes, starts an engine on a null window and gives
 * tests helpers to open the theatre, click its items and read the results. SetUp installs the
 * services before it creates the driver, and TearDown destroys the driver before it removes them,
 * so the engine lives entirely within their lifetime. Ownership of the fakes passes to the global
 * slots, and the fixture keeps plain pointers for scripting and inspecting them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MetaTestState.h"
#include "core/EconomyLoader.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/TempFolder.h"
#include "engine/audio/WavBytes.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/MetaTemplates.h"
#include "meta/theatre/TheatreScene.h"
#include "meta/theatre/TheatreUIManager.h"
#include "online/InstagramShare.h"
#include "online/QuarvelAdsManager.h"
#include "online/QuarvelFacebook.h"
#include "platform/AdMediation.h"
#include "platform/AndroidBridge.h"
#include "platform/Device.h"
#include "platform/MemoryPreferences.h"
#include "platform/PlatformService.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/SocialNetwork.h"
#include "platform/Storage.h"
#include "platform/cloud_save/CloudSave.h"
#include "platform/http/Http.h"
#include "platform/video/VideoPlayerFake.h"
#include "platform/video/VideoView.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "support/FakeAdMediation.h"
#include "support/FakeCloudSave.h"
#include "support/FakeSocialNetwork.h"
#include "support/TestDriver.h"

namespace tz {

// The theatre on a 1280x720 headless screen: preferences in memory, the cloud-save fake, the scriptable ad
// service behind the real ad wrapper, the scriptable social network behind the real wrapper, the English
// texts, sound clips for the screen's sounds, a cache folder of its own, and the episodes the build wrote
// as the media server. With `fakePlayer` (the default) the video view gets the recording fake player.
// Tests seed saved values, then open the scene with Open().
class TheatreScreenFixture : public ::testing::Test {
public:
    // Both sizes go to the device's reported screen and to the null window, so the two agree.
    static constexpr int Width = 1280;
    static constexpr int Height = 720;

protected:
    void SetUp() override
    {
        // Saved first, because UseSound on the next line replaces the resource roots.
        savedRoots = engine::Resources::Roots();
        MetaTestState::UseSound(sounds, TheatreUIManager::TapSound, 0.1);
        for (const char* clip : {TheatreUIManager::TabSound, TheatreUIManager::StarSound}) {
            // 4410 samples at 44100 per second last 0.1 s, as long as the tap sound above.
            sounds.Write(std::string("Sounds/SFX/") + clip + ".wav", SilentWav(44100, 2, 4410));
        }
        // The statics go back to their defaults before anything is seeded; done later, it would
        // wipe what the lines below set up.
        MetaTestState::ResetStatics();
        OnlineCheck::ResetState();
        QuarvelAdsManager::ResetState();
        InstagramShare::ResetState();
        engine::WallClock::Install(std::make_shared<engine::FakeWallClock>());
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        platform::DeviceOverrides overrides;
        overrides.uniqueId = "test-device";
        overrides.screenWidth = Width;
        overrides.screenHeight = Height;
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
        auto settings = std::make_unique<platform::Settings>();
        settings->Set(TheatreUIManager::MediaBaseSetting, std::string(TZ_EPISODE_DIR) + "/");
        settings->Set(TheatreUIManager::StorePageSetting, "https://store.example/tumblezot");
        settings->Set(TheatreUIManager::ShareImageBaseSetting, "https://share.example");
        platform::Settings::Install(std::move(settings));
        platform::Storage::Install(std::make_unique<platform::Storage>(
            platform::StorageLocations{folder.path / "data", folder.path / "cache"}));
        auto facility = std::make_unique<FakeCloudSave>("this-device");
        platform::CloudSave::Install(std::move(facility));
        SaveManager::SetupCloudVars();
        // Points at a member of this fixture, so it is good only as long as the test object lives.
        SaveManager::instance = &saveManager;
        Localizer::Initialize();
        auto network = std::make_unique<FakeSocialNetwork>();
        // The plain pointer is taken before the move, after which the local owner is empty. The ad
        // service below follows the same pattern.
        social = network.get();
        // Tests start with a network that is ready and logged in; one that needs another state
        // changes it through this pointer.
        social->initialized = true;
        social->loggedIn = true;
        platform::SocialNetwork::Install(std::move(network));
        auto service = std::make_unique<FakeAdMediation>();
        ads = service.get();
        platform::AdMediation::Install(std::move(service));
        if (fakePlayer) {
            // The factory runs when a video view asks for a player, so the pointer stays null
            // until then and afterwards names the latest one made.
            platform::VideoView::InstallPlayerFactory([this] {
                auto made = std::make_unique<platform::VideoPlayerFake>();
                player = made.get();
                return made;
            });
        }

        // Eng() goes through the driver, so nothing above this line may use it.
        driver = std::make_unique<TestDriver>();
        Eng().Service<engine::RenderService>().AttachWindow(engine::Window::OpenNull(Width, Height));
        // The network is fetched at each pump and not captured, so a test may install another one
        // midway.
        Eng().Service<platform::PlatformService>().AddPump([] { platform::SocialNetwork::Get().Pump(); });
        MetaTemplates::Register(Eng());
        engine::GameObject* sound = Eng().CreateObject("SoundManager");
        sound->AddComponent<SoundManager>();
        // Open() loads a scene, which would otherwise destroy this object; the wrapper below is
        // kept for the same reason.
        Eng().DontDestroyOnLoad(sound);
        engine::GameObject* wrapper = Eng().CreateObject("QuarvelFacebook");
        wrapper->AddComponent<QuarvelFacebook>();
        Eng().DontDestroyOnLoad(wrapper);
        QuarvelAdsManager::Setup();
        driver->Step();
    }

    void TearDown() override
    {
        // The engine goes first, while the services its objects may use on the way out are still
        // installed.
        driver.reset();
        // The factory captured this fixture and must not outlive it.
        platform::VideoView::InstallPlayerFactory(nullptr);
        QuarvelAdsManager::ResetState();
        InstagramShare::ResetState();
        OnlineCheck::ResetState();
        MetaTestState::ResetStatics();
        platform::Http::Install(nullptr);
        platform::AdMediation::Install(nullptr);
        platform::SocialNetwork::Install(nullptr);
        platform::AndroidBridge::Install(nullptr);
        platform::CloudSave::Install(nullptr);
        platform::Storage::Install(nullptr);
        platform::Settings::Install(nullptr);
        platform::Device::Install(nullptr);
        platform::Preferences::Install(nullptr);
        engine::WallClock::Install(nullptr);
        engine::Resources::SetRoots(savedRoots);
    }

    engine::Engine& Eng() { return driver->engine(); }

    // Loads the theatre and runs until its start sequence has run.
    TheatreUIManager* Open()
    {
        // Values a test wants the screen to start with must be saved before this load.
        Eng().LoadScene(StringConst::Scenes::Theater);
        driver->Step(2);
        return Screen();
    }

    TheatreUIManager* Screen() const { return driver->engine().FindObjectOfType<TheatreUIManager>(); }

    engine::GameObject* Poster(const std::string& name) const { return driver->Find(name); }

    // A click on a named item, as a finished tap raises it.
    void Click(const std::string& name)
    {
        // The event is raised directly, past touch input and colliders, so this also clicks an
        // item that a finger could not reach. A missing object or item fails the test but returns
        // only from Click; the test body runs on.
        engine::GameObject* object = driver->Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* item = object->GetComponent<engine::TappableItem>();
        ASSERT_NE(item, nullptr) << name;
        item->clicked.Raise(*item);
    }

    // Counts every one-shot of the clip since the recorder began, not since the last call.
    int OneShots(const std::string& clip)
    {
        return Eng().Service<engine::AudioService>().recorder().Count(engine::AudioCall::PlayOneShot, clip);
    }
    float ListenerVolume() { return Eng().Service<engine::AudioService>().listenerVolume(); }

    // App events the social network got with that name.
    int AppEvents(const std::string& name) const
    {
        int count = 0;
        for (const auto& event : social->Events()) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }

    static std::string TextOf(engine::GameObject* root, const std::string& path)
    {
        // A missing root, path or text component gives an empty string, so an expected "" does not
        // prove that the node exists.
        engine::Transform* node = root ? root->transform()->Find(path) : nullptr;
        auto* text = node ? node->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
        return text ? text->text() : std::string();
    }
    static bool ActiveAt(engine::GameObject* root, const std::string& path)
    {
        // Tells the node's own state only: a node under an inactive parent still counts as active,
        // and a missing one as inactive.
        engine::Transform* node = root ? root->transform()->Find(path) : nullptr;
        return node != nullptr && node->gameObject()->activeSelf();
    }

    // Read once in SetUp, so a derived fixture has to change it in its constructor.
    bool fakePlayer = true;
    // One folder is the first resource root for sounds, the other holds the data and cache of the
    // storage.
    TempFolder sounds;
    TempFolder folder;
    std::vector<std::string> savedRoots;
    SaveManager saveManager;
    // These three do not own their objects; the first two dangle once TearDown has cleared the
    // global slots.
    FakeSocialNetwork* social = nullptr;
    FakeAdMediation* ads = nullptr;
    platform::VideoPlayerFake* player = nullptr;
    std::unique_ptr<TestDriver> driver;
};

} // namespace tz
