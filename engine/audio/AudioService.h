#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/scene/EngineService.h"

namespace engine {

class SdlAudioDevice;

// The engine's audio: the mixer every AudioSource plays through, the clip library and the call
// recorder. Without a device (headless runs and tests) the voices advance by game time each frame,
// deterministically; after OpenDevice() the desktop's audio output plays them in real time.
// Obtained with Engine::Current().Service<AudioService>().
class AudioService : public EngineService {
public:
    AudioService();
    ~AudioService() override;

    // Starts playing through the desktop's default audio output. Returns false, with an error
    // line, when there is none; the mixer then goes on advancing silently by game time.
    bool OpenDevice();
    bool HasDevice() const { return device != nullptr; }

    AudioMixer& mixer() { return voices; }
    AudioRecorder& recorder() { return voices.recorder(); }
    // Clips from the resource roots in effect when first used (Resources::Roots()).
    ClipLibrary& clips();
    // Every clip of a resource folder ("Sounds/SFX"), in sorted order of name.
    std::vector<std::shared_ptr<const AudioClip>> LoadClips(std::string_view folder,
                                                            ClipStorage storage = ClipStorage::Memory)
    {
        return clips().LoadFolder(folder, storage);
    }
    // A loaded clip by exact name, or null.
    std::shared_ptr<const AudioClip> FindClip(std::string_view name) { return clips().Find(name); }

    // Global output volume 0..1.
    void SetListenerVolume(float volume) { voices.SetListenerVolume(volume); }
    float listenerVolume() const { return voices.listenerVolume(); }

    // Advances headless voices by the frame's game time.
    void OnUpdate(float dt) override;
    void OnReleaseUnusedAssets() override;

private:
    AudioMixer voices;
    std::unique_ptr<ClipLibrary> library;
    std::unique_ptr<SdlAudioDevice> device;
};

} // namespace engine
