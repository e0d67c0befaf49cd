#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/WavBytes.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "game/platform/TempFolder.h"
#include "meta/airstrike/AirstrikeNotificationCanvas.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "presentation/SoundManager.h"
#include "support/FixedFont.h"
#include "support/TestDriver.h"

namespace tz {

// A headless app with the notification layer built as the start-up hook builds it, a 1280x720 screen
// without insets, the fixed test font, and a sound service whose only clip is the tap sound.
class NotificationsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundManager::ResetState();
        savedRoots = engine::Resources::Roots();
        const std::filesystem::path tap = sounds.Path() / "Sounds" / "SFX" / "ui_button-tap.wav";
        std::filesystem::create_directories(tap.parent_path());
        std::ofstream(tap, std::ios::binary) << SilentWav(44100, 2, 4410);
        engine::Resources::SetRoots({sounds.Path().string()});
        driver = std::make_unique<TestDriver>();
        Ui().SetScreenSize({1280, 720});
        Ui().SetDefaultFont(std::make_shared<FixedFont>());
        AirstrikeNotificationCanvas::Register(Eng());
        Eng().CreateObject("SoundManager")->AddComponent<SoundManager>();
        AirstrikeNotifications::Init();
        layer = &AirstrikeNotifications::instance();
        driver->Step(2);
    }

    void TearDown() override
    {
        driver.reset();
        SoundManager::ResetState();
        engine::Resources::SetRoots(savedRoots);
    }

    engine::Engine& Eng() { return driver->engine(); }
    engine::UiService& Ui() { return Eng().Service<engine::UiService>(); }
    // Runs whole frames of 1/60 s for the given real seconds (also while the game's time is stopped).
    void Seconds(double seconds) { driver->Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    float BannerY() { return layer->panel->anchoredPosition().y; }
    float PopupY() { return layer->popupPanel->anchoredPosition().y; }
    bool BlockerShown() { return layer->popupBlocker->activeSelf(); }
    bool Shown(engine::Component* part) { return part->gameObject()->activeSelf(); }
    int TapSounds()
    {
        return Eng().Service<engine::AudioService>().recorder().Count(engine::AudioCall::PlayOneShot,
                                                                      "ui_button-tap");
    }

    TempFolder sounds;
    std::vector<std::string> savedRoots;
    std::unique_ptr<TestDriver> driver;
    AirstrikeNotifications* layer = nullptr;
};

} // namespace tz
