#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The source calls the recorder keeps.
enum class AudioCall {
    Play,
    PlayDelayed,
    PlayOneShot,
    Stop,
    Volume,
    Pitch,
    Mute
};

// One recorded call: the frame it happened on, the source's name, its clip's name, and the call's
// value (delay in seconds, one-shot volume scale, new volume, new pitch, mute as 0/1; 0 otherwise).
struct AudioCallRecord {
    int64_t frame = 0;
    AudioCall call = AudioCall::Play;
    std::string source;
    std::string clip;
    float value = 0.0f;
};

// Log of the playback calls made on sources, stamped with frame numbers, so tests can assert on
// what was played when. Keeps the most recent calls only (see kCapacity).
class AudioRecorder {
public:
    // The most recent calls kept; older ones are dropped so a long run does not grow without bound.
    static constexpr size_t kCapacity = 20000;

    // Frame number stamped on the calls recorded from now on.
    void SetFrame(int64_t frame) { currentFrame = frame; }
    int64_t frame() const { return currentFrame; }

    void Record(AudioCall call, std::string source, std::string clip, float value = 0.0f);
    const std::deque<AudioCallRecord>& Records() const { return records; }
    // Calls of one kind, for one clip (empty: any clip).
    int Count(AudioCall call, std::string_view clip = {}) const;
    // Every kept call of one clip, oldest first.
    std::vector<AudioCallRecord> CallsFor(std::string_view clip) const;
    void Clear() { records.clear(); }

    // "play", "play-delayed", "one-shot", "stop", "volume", "pitch", "mute".
    static const char* CallName(AudioCall call);

private:
    std::deque<AudioCallRecord> records;
    int64_t currentFrame = 0;
};

} // namespace engine
