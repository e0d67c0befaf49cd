#pragma once

#include <string>

#include "RunFixture.h"
#include "engine/audio/AudioService.h"
#include "presentation/SoundManager.h"

namespace tz {

// A run test with the sound service, so effect tests can count the sounds played.
class EffectFixture : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        SoundManager::ResetState();
        engine::GameObject* sound = eng().CreateObject("SoundManager");
        sound->AddComponent<SoundManager>();
        eng().DontDestroyOnLoad(sound);
    }

    void TearDown() override
    {
        RunFixture::TearDown();
        SoundManager::ResetState();
    }

    // One-shot plays of a sound so far (empty: of any sound).
    int Played(const std::string& sound = {}) const
    {
        return driver->engine().Service<engine::AudioService>().recorder().Count(engine::AudioCall::PlayOneShot,
                                                                                 sound);
    }
    void ClearSounds() { driver->engine().Service<engine::AudioService>().recorder().Clear(); }
};

} // namespace tz
