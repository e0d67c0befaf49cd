#pragma once

namespace engine {

// The sample layout the mixer works in and a device plays: interleaved 32-bit float frames.
// Every clip is converted to it once, at load.
struct AudioFormat {
    // Frames per second.
    int frequency = 44100;
    // 1 (mono) or 2 (stereo).
    int channels = 2;

    bool operator==(const AudioFormat&) const = default;
};

} // namespace engine
