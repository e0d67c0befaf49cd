/*
 * Connects an SDL output device to one mixer. Open starts the device, which plays silence until
 * Attach gives it a mixer of the same format. The mixer pointer is shared with SDL's callback
 * thread, so Attach and Detach change it under the device lock, which SDL also holds while the
 * callback runs.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const AudioFormat& wanted)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: no audio output: ") + SDL_GetError());
        return nullptr;
    }
    // The object has to exist before the device opens, because its address is handed to the
    // callback.
    std::unique_ptr<SdlAudioDevice> result(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = wanted.frequency;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(std::clamp(wanted.channels, 1, 2));
    want.samples = 1024;
    want.callback = &SdlAudioDevice::MixCallback;
    want.userdata = result.get();
    SDL_AudioSpec have{};
    // The 0 for allowed changes makes SDL convert to the requested format itself.
    result->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (result->device == 0) {
        Log::Error(std::string("Audio: cannot open the audio output: ") + SDL_GetError());
        // With `device` still 0 the destructor skips its own quit, so the subsystem is released
        // here, exactly once.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    result->deviceFormat = AudioFormat{have.freq, have.channels};
    // SDL opens devices paused. Callbacks start here, after the format they divide by is set.
    SDL_PauseAudioDevice(result->device, 0);
    return result;
}

SdlAudioDevice::~SdlAudioDevice()
{
    // Closing comes first: once it returns no callback can run, so the mixer no longer needs its
    // lock.
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (mixer != nullptr) {
        mixer->SetDeviceLock(nullptr);
    }
}

bool SdlAudioDevice::Attach(AudioMixer& target)
{
    if (!(target.format() == deviceFormat)) {
        Log::Error("Audio: the mixer's format does not match the audio output");
        return false;
    }
    // Detaching first also takes the device lock away from the mixer attached before.
    Detach();
    Lock();
    mixer = &target;
    Unlock();
    target.SetDeviceLock(this);
    return true;
}

void SdlAudioDevice::Detach()
{
    if (mixer == nullptr) {
        return;
    }
    AudioMixer* previous = mixer;
    Lock();
    mixer = nullptr;
    Unlock();
    previous->SetDeviceLock(nullptr);
}

void SdlAudioDevice::Lock()
{
    SDL_LockAudioDevice(device);
}

void SdlAudioDevice::Unlock()
{
    SDL_UnlockAudioDevice(device);
}

void SdlAudioDevice::MixCallback(void* userdata, uint8_t* stream, int length)
{
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    // With 2 channels a frame is 8 bytes, so an 8192-byte buffer asks the mixer for 1024 frames.
    const int frameBytes = static_cast<int>(sizeof(float)) * self->deviceFormat.channels;
    if (self->mixer == nullptr) {
        std::fill(stream, stream + length, uint8_t{0});
        return;
    }
    self->mixer->Render(reinterpret_cast<float*>(stream), length / frameBytes);
}

} // namespace engine
