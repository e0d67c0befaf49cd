#pragma once

namespace engine {

// Guards mixer state shared with an audio device's own mixing thread. The main thread holds it
// while it changes voices; the device holds it while it mixes.
class AudioDeviceLock {
public:
    virtual ~AudioDeviceLock() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

} // namespace engine
