/*
 * Keeps a bounded log of playback calls and answers queries by scanning it from oldest to newest.
 * Each record takes the frame number last given to SetFrame, so callers set the frame before they
 * record.
 */
#include "engine/audio/AudioRecorder.h"

namespace engine {

void AudioRecorder::Record(AudioCall call, std::string source, std::string clip, float value)
{
    // Dropping the oldest before adding keeps the log from ever exceeding kCapacity.
    if (records.size() >= kCapacity) {
        records.pop_front();
    }
    records.push_back(AudioCallRecord{currentFrame, call, std::move(source), std::move(clip), value});
}

int AudioRecorder::Count(AudioCall call, std::string_view clip) const
{
    int count = 0;
    for (const AudioCallRecord& record : records) {
        if (record.call == call && (clip.empty() || record.clip == clip)) {
            ++count;
        }
    }
    return count;
}

std::vector<AudioCallRecord> AudioRecorder::CallsFor(std::string_view clip) const
{
    std::vector<AudioCallRecord> calls;
    for (const AudioCallRecord& record : records) {
        // Unlike in Count, an empty name is no wildcard here: it matches only calls logged without
        // a clip name.
        if (record.clip == clip) {
            calls.push_back(record);
        }
    }
    return calls;
}

const char* AudioRecorder::CallName(AudioCall call)
{
    switch (call) {
    case AudioCall::Play:
        return "play";
    case AudioCall::PlayDelayed:
        return "play-delayed";
    case AudioCall::PlayOneShot:
        return "one-shot";
    case AudioCall::Stop:
        return "stop";
    case AudioCall::Volume:
        return "volume";
    case AudioCall::Pitch:
        return "pitch";
    case AudioCall::Mute:
        return "mute";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

} // namespace engine
