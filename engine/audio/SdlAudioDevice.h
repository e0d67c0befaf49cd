#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDeviceLock.h"
#include "engine/audio/AudioFormat.h"

namespace engine {

class AudioMixer;

// The desktop's default audio output through SDL2. SDL calls back on its own thread for each
// buffer; the callback renders the attached mixer, and SDL's device lock (which the mixer takes for
// every main-thread change) keeps the two threads apart. Nothing of that thread shows outside.
class SdlAudioDevice : public AudioDeviceLock {
public:
    // Opens the default output playing float frames of `wanted` (SDL converts to the hardware's own
    // format behind the scenes). Starts silent. Returns null with an error line when there is no device.
    static std::unique_ptr<SdlAudioDevice> Open(const AudioFormat& wanted = {});
    // Closes the device (its thread has stopped when this returns) and detaches the mixer.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The format the device plays; a mixer for it must use the same one.
    const AudioFormat& format() const { return deviceFormat; }
    // Starts playing `mixer` (made with format()); it must outlive this device or be detached.
    // Returns false when the formats differ.
    bool Attach(AudioMixer& mixer);
    // Stops feeding the mixer; the device plays silence.
    void Detach();

    void Lock() override;
    void Unlock() override;

private:
    SdlAudioDevice() = default;
    static void MixCallback(void* userdata, uint8_t* stream, int length);

    uint32_t device = 0;
    AudioFormat deviceFormat;
    AudioMixer* mixer = nullptr;
};

} // namespace engine
