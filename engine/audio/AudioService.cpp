/*
 * Owns the mixer, the clip library and the optional output device, and drives them once per frame.
 * Until a device is attached, OnUpdate moves the voices by game time; afterwards it only collects
 * the clips of ended voices.
 */
#include "engine/audio/AudioService.h"

#include "engine/audio/SdlAudioDevice.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

namespace engine {

AudioService::AudioService() : voices(AudioFormat{}) {}

AudioService::~AudioService()
{
    // The device thread must stop before the mixer it renders goes.
    device.reset();
}

bool AudioService::OpenDevice()
{
    if (device) {
        return true;
    }
    auto opened = SdlAudioDevice::Open(voices.format());
    if (!opened || !opened->Attach(voices)) {
        return false;
    }
    // Stored only after attaching succeeds, so a failed attempt leaves OnUpdate advancing by game
    // time.
    device = std::move(opened);
    return true;
}

ClipLibrary& AudioService::clips()
{
    if (!library) {
        std::vector<std::filesystem::path> roots;
        for (const std::string& root : Resources::Roots()) {
            roots.emplace_back(root);
        }
        library = std::make_unique<ClipLibrary>(std::move(roots), voices.format());
    }
    return *library;
}

void AudioService::OnUpdate(float dt)
{
    if (Engine::HasCurrent()) {
        voices.recorder().SetFrame(Engine::Current().clock().frameCount);
    }
    if (device) {
        voices.ReleaseFinishedVoices();
    } else {
        voices.Advance(dt);
    }
}

void AudioService::OnReleaseUnusedAssets()
{
    // Ended voices let go of their clips first, so they are not what still holds one when the
    // library releases.
    voices.ReleaseFinishedVoices();
    if (library) {
        library->ReleaseUnused();
    }
}

} // namespace engine
