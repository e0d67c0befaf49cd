#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioRecorder.h"

namespace engine {

class AudioDeviceLock;
class AudioStream;

// What a source asks the mixer for when it starts a voice.
struct VoiceStart {
    // Key of the owning source, from AudioMixer::NewSourceId().
    uint64_t source = 0;
    std::shared_ptr<const AudioClip> clip;
    // The source's main playback (at most one per source; a new one replaces it) or a one-shot.
    bool main = false;
    bool loop = false;
    // Source volume 0..1 and the one-shot's own scale; the voice sounds at volume * scale.
    float volume = 1.0f;
    float scale = 1.0f;
    // Playback rate: 2 plays twice as fast (and an octave higher), 0.5 half as fast. Clamped to 0..3.
    float pitch = 1.0f;
    // A muted voice advances silently.
    bool muted = false;
    // 0 (most important) to 256 (least important).
    int priority = 128;
    // Seconds of silence before the voice starts sounding (it holds its voice meanwhile).
    double delay = 0.0;
};

// Our software mixer: a fixed pool of voices summed into interleaved float frames. The main thread
// starts, stops and retunes voices; whoever drives the output (an SDL device callback, or
// Advance() in headless runs) calls Render(). With a device attached, every main-thread call holds
// the device lock, so the device thread never sees a half-made change.
// When every voice is in use, a new voice takes the one of least importance (highest priority
// number, the oldest among equals), unless all playing voices matter more than the new one.
// A source sounds at most kOneShotsPerSource one-shots at once: one more takes over its oldest, so a
// sound asked for many times a second overlaps itself a little instead of piling up.
// The sum is taken in floating point and goes through a peak limiter before it leaves the mixer: a
// frame that would pass kCeiling turns the whole output down at once so that it lands on the
// ceiling, and the gain then recovers smoothly over about kReleaseSeconds. Output below the ceiling
// with the limiter at rest passes unchanged.
class AudioMixer {
public:
    // Voices mixed at once unless told otherwise.
    static constexpr int kDefaultVoices = 32;
    // One-shots of one source that sound at once.
    static constexpr int kOneShotsPerSource = 3;
    // The loudest sample the mixer puts out: -1.5 dBFS.
    static constexpr float kCeiling = 0.8414f;
    // Time constant of the limiter's recovery after it turned the output down.
    static constexpr double kReleaseSeconds = 0.15;

    explicit AudioMixer(AudioFormat format = {}, int maxVoices = kDefaultVoices);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const AudioFormat& format() const { return mixFormat; }
    int maxVoices() const { return static_cast<int>(voices.size()); }

    // A fresh key for a source's voices.
    uint64_t NewSourceId() { return ++lastSourceId; }

    // Starts a voice; a main voice first ends the source's previous main voice. Returns false when
    // there is no clip or no voice could be had.
    bool StartVoice(const VoiceStart& start);
    // Ends every voice of a source (main and one-shots).
    void StopVoices(uint64_t source);
    // Ends only the main voice of a source.
    void StopMainVoice(uint64_t source);
    // Applies a source's current settings to all its voices (one-shots keep their own scale).
    // `loop` applies to the main voice only.
    void UpdateSource(uint64_t source, float volume, float pitch, bool muted, bool loop, int priority);

    // True while the source's main voice exists: waiting out its delay or sounding.
    bool IsMainPlaying(uint64_t source) const;
    // Position of the source's main voice in clip seconds; none when it is not playing.
    std::optional<double> MainTime(uint64_t source) const;
    // Voices of one source in use (main and one-shots).
    int VoiceCount(uint64_t source) const;
    // Voices in use in total.
    int ActiveVoiceCount() const;

    // Gain the limiter applies now: 1 at rest, less while it holds a loud passage down.
    float limiterGain() const;

    // Global output volume 0..1 applied after the voices are summed.
    void SetListenerVolume(float volume);
    float listenerVolume() const { return listener; }

    // Adds a stream that is mixed after the listener volume (heard whatever that volume is); a stream
    // already added is not added twice. RemoveStream takes it out again.
    void AddStream(std::shared_ptr<AudioStream> stream);
    void RemoveStream(const AudioStream* stream);
    // Streams currently mixed.
    int StreamCount() const { return static_cast<int>(streams.size()); }

    // Mixes `frames` frames into `out` (overwriting it; frames * channels floats), advancing every
    // voice. Called by the device with its lock held, or by Advance(). Takes no lock itself.
    void Render(float* out, int frames);
    // Headless output: advances every voice by `seconds` of game time (fractions of a frame carry
    // over to the next call, so the same calls always give the same positions). Voices reach the
    // positions and ends that rendering the same time would give them and streams give up the same
    // frames, but no sample is mixed: nothing hears it (limiterGain() stays as it was). Does nothing
    // while a device drives the mixer.
    void Advance(double seconds);
    // Lets go of the clips of voices that have ended (the device thread only marks them ended).
    void ReleaseFinishedVoices();

    // Attaches (or, with null, detaches) the lock of the device that calls Render from its thread.
    void SetDeviceLock(AudioDeviceLock* lock) { deviceLock = lock; }
    bool HasDevice() const { return deviceLock != nullptr; }

    // Log of source calls for tests.
    AudioRecorder& recorder() { return calls; }
    const AudioRecorder& recorder() const { return calls; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        uint64_t source = 0;
        uint64_t sequence = 0;
        double position = 0.0; // in clip frames
        int64_t delayFrames = 0;
        float volume = 1.0f;
        float scale = 1.0f;
        float pitch = 1.0f;
        int priority = 128;
        bool main = false;
        bool loop = false;
        bool muted = false;
        bool active = false;
    };

    // Holds the device lock (if any) for one main-thread call.
    class Guard {
    public:
        explicit Guard(const AudioMixer& mixer);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        AudioDeviceLock* lock;
    };

    Voice* FindFreeVoice(int priority);
    // The source's oldest one-shot when it already sounds as many as it may, else null.
    Voice* OneShotToReplace(uint64_t source);
    void Limit(float* out, int frames);
    const Voice* FindMain(uint64_t source) const;
    // Adds `frames` frames of the voice into `out` and moves it on; with a null `out` only moves it.
    void MixVoice(Voice& voice, float* out, int frames);

    AudioFormat mixFormat;
    std::vector<Voice> voices;
    std::vector<std::shared_ptr<AudioStream>> streams;
    AudioRecorder calls;
    AudioDeviceLock* deviceLock = nullptr;
    float listener = 1.0f;
    float limiter = 1.0f;
    // Share of the way back to unity gain the limiter recovers per frame.
    float release = 0.0f;
    double pendingFrames = 0.0;
    uint64_t lastSourceId = 0;
    uint64_t lastSequence = 0;
};

} // namespace engine
