#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/TempFolder.h"
#include "engine/audio/WavBytes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "presentation/SoundManager.h"
#include "support/TestDriver.h"

namespace tz {

// A headless engine with a running sound service over a few silent clips of known length:
// music "music_a" and "music_b" (2 s), effects "boom" (1 s), "tap" (0.5 s) and "engine-loop" (1 s),
// and the voice-over set "intro" with "hello" and "bye" (0.5 s each).
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundManager::ResetState();
        savedRoots = engine::Resources::Roots();
        Clip("Sounds/Music/music_a.wav", 2.0);
        Clip("Sounds/Music/music_b.wav", 2.0);
        Clip("Sounds/SFX/boom.wav", 1.0);
        Clip("Sounds/SFX/tap.wav", 0.5);
        Clip("Sounds/SFX/engine-loop.wav", 1.0);
        Clip("Sounds/VoiceOver/intro/hello.wav", 0.5);
        Clip("Sounds/VoiceOver/intro/bye.wav", 0.5);
        engine::Resources::SetRoots({folder.path.string()});
        driver = std::make_unique<TestDriver>();
    }

    void TearDown() override
    {
        driver.reset();
        SoundManager::ResetState();
        engine::Resources::SetRoots(savedRoots);
    }

    // Creates the service's object; with `start` the first frame runs its start, and two seconds
    // pass so that no effect counts as just started (every effect is entered as started at time 0).
    SoundManager* MakeService(bool start = true)
    {
        engine::GameObject* object = driver->engine().CreateObject("SoundManager");
        SoundManager* service = object->AddComponent<SoundManager>();
        if (start) {
            driver->Step(1);
            driver->Step(120);
        }
        return service;
    }

    engine::AudioSource* Source(const std::string& path)
    {
        engine::GameObject* root = SoundManager::soundObject.Get();
        engine::Transform* node = root ? root->transform()->Find(path) : nullptr;
        return node ? node->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
    }

    engine::AudioService& Audio() { return driver->engine().Service<engine::AudioService>(); }
    engine::AudioRecorder& Recorder() { return Audio().recorder(); }

    void Clip(const std::string& relative, double seconds)
    {
        const int frames = static_cast<int>(seconds * 44100.0);
        folder.Write(relative, SilentWav(44100, 2, frames));
    }

    TempFolder folder;
    std::vector<std::string> savedRoots;
    std::unique_ptr<TestDriver> driver;
};

} // namespace tz
