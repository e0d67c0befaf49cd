/*
 * Mixes a fixed pool of voices into float frames and moves them through their clips. StartVoice
 * claims a slot, UpdateSource retunes it, and MixVoice marks it inactive once the clip runs out;
 * the slot may keep its clip reference until a main-thread call drops it. Render sums the voices,
 * applies the listener volume, adds the streams and limits the result, while Advance takes the
 * same steps with no output. Voices, streams and limiter are shared with the rendering thread:
 * main-thread changes take a Guard, Render relies on its caller's lock, and Advance runs only when
 * no lock is attached.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDeviceLock.h"
#include "engine/audio/AudioStream.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 3.0f;
// Largest step Advance() takes at once; it also keeps the 64-bit frame total within the int that
// MixVoice and Skip receive.
constexpr int kAdvanceChunkFrames = 4096;
// Closer than this to unity, the limiter's gain is unity again (so quiet output is bit-exact).
constexpr float kLimiterRest = 1e-5f;

} // namespace

// Copies the lock pointer, so the destructor unlocks the same lock the constructor took. With no
// device attached both do nothing.
AudioMixer::Guard::Guard(const AudioMixer& mixer) : lock(mixer.deviceLock)
{
    if (lock != nullptr) {
        lock->Lock();
    }
}

AudioMixer::Guard::~Guard()
{
    if (lock != nullptr) {
        lock->Unlock();
    }
}

// The pool gets at least one voice and is never resized afterwards, so pointers into it stay
// valid.
AudioMixer::AudioMixer(AudioFormat format, int maxVoices)
    : mixFormat(format), voices(static_cast<size_t>(std::max(1, maxVoices)))
{
    mixFormat.channels = std::clamp(mixFormat.channels, 1, 2);
    if (mixFormat.frequency <= 0) {
        mixFormat.frequency = AudioFormat{}.frequency;
    }
    // Per-frame share of an exponential recovery. At 44100 Hz the time constant is 0.15 * 44100 =
    // 6615 frames, giving about 0.00015; after that many frames some 37% of the gain reduction is
    // left.
    release = static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * mixFormat.frequency)));
}

bool AudioMixer::StartVoice(const VoiceStart& start)
{
    if (!start.clip) {
        return false;
    }
    // A clip's samples are read from its file on its first play, here on the main thread and before
    // the mixer can see it.
    start.clip->Prepare();
    Guard guard(*this);
    // The old main voice ends before a slot is sought, so a replacement finds at least that slot
    // free and cannot be refused for its priority.
    if (start.main) {
        for (Voice& voice : voices) {
            if (voice.active && voice.main && voice.source == start.source) {
                voice.active = false;
            }
        }
    }
    // Ended voices give up their clips here on the main thread, so freeing a clip's memory is not
    // left to the mixing thread.
    for (Voice& voice : voices) {
        if (!voice.active) {
            voice.clip.reset();
        }
    }
    const int priority = std::clamp(start.priority, 0, 256);
    // A source at its one-shot limit reuses its own oldest slot, whatever the priorities and even
    // if other slots are free.
    Voice* voice = start.main ? nullptr : OneShotToReplace(start.source);
    if (voice == nullptr) {
        voice = FindFreeVoice(priority);
    }
    if (voice == nullptr) {
        return false;
    }
    *voice = Voice{};
    voice->clip = start.clip;
    voice->source = start.source;
    // Sequence numbers only grow, so the smaller of two marks the older voice.
    voice->sequence = ++lastSequence;
    // Counted in mixer frames, not clip frames: 0.5 s at 44100 Hz is 22050 frames.
    voice->delayFrames = start.delay > 0.0 ? std::llround(start.delay * mixFormat.frequency) : 0;
    voice->volume = std::clamp(start.volume, 0.0f, 1.0f);
    voice->scale = std::max(0.0f, start.scale);
    voice->pitch = std::clamp(start.pitch, 0.0f, kMaxPitch);
    voice->priority = priority;
    voice->main = start.main;
    // A one-shot ignores a loop request.
    voice->loop = start.main && start.loop;
    voice->muted = start.muted;
    voice->active = true;
    return true;
}

AudioMixer::Voice* AudioMixer::FindFreeVoice(int priority)
{
    Voice* victim = nullptr;
    for (Voice& voice : voices) {
        if (!voice.active) {
            return &voice;
        }
        // With priorities 128, 200 and 200 the older 200 becomes the victim. A newcomer at 200
        // takes its slot, since equals may replace each other; one at 201 is turned away.
        if (victim == nullptr || voice.priority > victim->priority ||
            (voice.priority == victim->priority && voice.sequence < victim->sequence)) {
            victim = &voice;
        }
    }
    // Every voice plays something more important than the newcomer.
    if (victim == nullptr || victim->priority < priority) {
        return nullptr;
    }
    return victim;
}

AudioMixer::Voice* AudioMixer::OneShotToReplace(uint64_t source)
{
    Voice* oldest = nullptr;
    int count = 0;
    for (Voice& voice : voices) {
        if (voice.active && !voice.main && voice.source == source) {
            ++count;
            if (oldest == nullptr || voice.sequence < oldest->sequence) {
                oldest = &voice;
            }
        }
    }
    return count >= kOneShotsPerSource ? oldest : nullptr;
}

void AudioMixer::StopVoices(uint64_t source)
{
    Guard guard(*this);
    for (Voice& voice : voices) {
        if (voice.source == source) {
            voice.active = false;
            voice.clip.reset();
        }
    }
}

void AudioMixer::StopMainVoice(uint64_t source)
{
    Guard guard(*this);
    for (Voice& voice : voices) {
        if (voice.source == source && voice.main) {
            voice.active = false;
            voice.clip.reset();
        }
    }
}

// Leaves position, delay and scale alone, so a sounding voice carries on from where it is with the
// new settings.
void AudioMixer::UpdateSource(uint64_t source, float volume, float pitch, bool muted, bool loop, int priority)
{
    Guard guard(*this);
    for (Voice& voice : voices) {
        if (voice.active && voice.source == source) {
            voice.volume = std::clamp(volume, 0.0f, 1.0f);
            voice.pitch = std::clamp(pitch, 0.0f, kMaxPitch);
            voice.muted = muted;
            voice.priority = std::clamp(priority, 0, 256);
            if (voice.main) {
                voice.loop = loop;
            }
        }
    }
}

// The caller must hold a Guard and use the result before releasing it, as the device may end the
// voice at any time after that.
const AudioMixer::Voice* AudioMixer::FindMain(uint64_t source) const
{
    for (const Voice& voice : voices) {
        if (voice.active && voice.main && voice.source == source) {
            return &voice;
        }
    }
    return nullptr;
}

bool AudioMixer::IsMainPlaying(uint64_t source) const
{
    Guard guard(*this);
    return FindMain(source) != nullptr;
}

std::optional<double> AudioMixer::MainTime(uint64_t source) const
{
    Guard guard(*this);
    const Voice* voice = FindMain(source);
    if (voice == nullptr) {
        return std::nullopt;
    }
    // Position counts the clip's own frames, so the clip's rate converts it, not the mixer's. An
    // active voice has a clip, which makes the dereference valid. During the start delay the
    // result is 0.
    return voice->position / voice->clip->format().frequency;
}

int AudioMixer::VoiceCount(uint64_t source) const
{
    Guard guard(*this);
    return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                          [&](const Voice& v) { return v.active && v.source == source; }));
}

int AudioMixer::ActiveVoiceCount() const
{
    Guard guard(*this);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.active; }));
}

float AudioMixer::limiterGain() const
{
    Guard guard(*this);
    return limiter;
}

void AudioMixer::SetListenerVolume(float volume)
{
    Guard guard(*this);
    listener = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Render(float* out, int frames)
{
    if (frames <= 0) {
        return;
    }
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(mixFormat.channels);
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : voices) {
        if (voice.active) {
            MixVoice(voice, out, frames);
        }
    }
    // Applied before the streams are added, so it scales the voices alone.
    for (size_t i = 0; i < count; ++i) {
        out[i] *= listener;
    }
    for (const auto& stream : streams) {
        stream->Read(out, frames);
    }
    // Runs last so that the ceiling holds for voices and streams together.
    Limit(out, frames);
}

void AudioMixer::Limit(float* out, int frames)
{
    const int channels = mixFormat.channels;
    for (int frame = 0; frame < frames; ++frame) {
        float* sample = out + static_cast<size_t>(frame) * static_cast<size_t>(channels);
        // One peak and one gain serve all channels of a frame, which keeps the stereo balance
        // while the output is turned down.
        float peak = 0.0f;
        for (int channel = 0; channel < channels; ++channel) {
            peak = std::max(peak, std::abs(sample[channel]));
        }
        // Recovery comes before the peak check, so the check sees the gain this frame would really
        // get and can lower it again.
        if (limiter < 1.0f) {
            limiter += (1.0f - limiter) * release;
            if (1.0f - limiter < kLimiterRest) {
                limiter = 1.0f;
            }
        }
        // Attack at once: the frame that would pass the ceiling is already brought down to it.
        if (peak * limiter > kCeiling) {
            // A peak of 1.6828 gives a gain of 0.5, landing on 0.8414. The peak cannot be zero
            // here, since its product with the gain exceeded the ceiling.
            limiter = kCeiling / peak;
        }
        for (int channel = 0; channel < channels; ++channel) {
            // Rounding of sample x gain may land a hair past the ceiling; the clamp holds the line.
            sample[channel] = std::clamp(sample[channel] * limiter, -kCeiling, kCeiling);
        }
    }
}

void AudioMixer::AddStream(std::shared_ptr<AudioStream> stream)
{
    if (!stream) {
        return;
    }
    Guard guard(*this);
    if (std::find(streams.begin(), streams.end(), stream) == streams.end()) {
        streams.push_back(std::move(stream));
    }
}

void AudioMixer::RemoveStream(const AudioStream* stream)
{
    Guard guard(*this);
    // Matches by address, so an unknown or null pointer removes nothing. Because the lock is held,
    // a device's Render does not read the stream once this returns.
    std::erase_if(streams, [stream](const std::shared_ptr<AudioStream>& s) { return s.get() == stream; });
}

void AudioMixer::MixVoice(Voice& voice, float* out, int frames)
{
    // Without an output the voice takes exactly the same steps, sample reads and sums left out, so
    // where it is and when it ends do not depend on whether anything hears it.
    int frame = 0;
    // The delay may end inside a block: with 100 frames left of a 512-frame block, mixing starts
    // at frame 100. With 1000 left the whole block stays silent and 488 remain.
    if (voice.delayFrames > 0) {
        const int64_t wait = std::min<int64_t>(voice.delayFrames, frames);
        voice.delayFrames -= wait;
        frame = static_cast<int>(wait);
    }
    const AudioClip& clip = *voice.clip;
    const int64_t length = clip.frames();
    // An empty clip ends the voice at once; going on would read a missing frame and take fmod by
    // zero.
    if (length == 0) {
        voice.active = false;
        return;
    }
    const int inChannels = clip.format().channels;
    const int outChannels = mixFormat.channels;
    // Clip frames per output frame. A 22050 Hz clip in a 44100 Hz mix moves 0.5 at pitch 1 and 1.0
    // at pitch 2; at pitch 0 the voice stays where it is and does not end.
    const double step = static_cast<double>(voice.pitch) * clip.format().frequency / mixFormat.frequency;
    const float gain = voice.muted ? 0.0f : voice.volume * voice.scale;

    // Mono clips feed every output channel; stereo clips are averaged for mono output.
    auto sampleAt = [&](int64_t index, int channel) -> float {
        if (inChannels == outChannels) {
            return clip.Sample(index, channel);
        }
        if (inChannels == 1) {
            return clip.Sample(index, 0);
        }
        return 0.5f * (clip.Sample(index, 0) + clip.Sample(index, 1));
    };

    for (; frame < frames; ++frame) {
        if (gain != 0.0f && out != nullptr) {
            // Interpolates between neighbouring frames: position 10.25 takes three quarters of
            // frame 10 and one quarter of frame 11. The index is in range because the position is
            // kept below the length at the end of each pass.
            const auto index = static_cast<int64_t>(voice.position);
            const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
            int64_t next = index + 1;
            if (next >= length) {
                // A loop blends its last frame into its first; otherwise -1 stands for silence, so
                // the clip fades to zero.
                next = voice.loop ? 0 : -1;
            }
            float* target = out + static_cast<size_t>(frame) * static_cast<size_t>(outChannels);
            for (int channel = 0; channel < outChannels; ++channel) {
                const float a = sampleAt(index, channel);
                const float b = next >= 0 ? sampleAt(next, channel) : 0.0f;
                target[channel] += gain * (a + (b - a) * fraction);
            }
        }
        voice.position += step;
        if (voice.position >= static_cast<double>(length)) {
            if (!voice.loop) {
                voice.active = false;
                return;
            }
            // Keeps the overshoot so loops stay in time: in a 100-frame clip, 99.5 + 1.5 wraps to
            // 1. The remainder also copes with a step longer than the whole clip.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
    }
}

void AudioMixer::Advance(double seconds)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (deviceLock != nullptr || !(seconds > 0.0)) {
        return;
    }
    pendingFrames += seconds * mixFormat.frequency;
    // A hair of tolerance so frame times that are whole frames in decimal (1/60 s) never lose one
    // to rounding.
    auto frames = static_cast<int64_t>(std::floor(pendingFrames + 1e-7));
    // The fraction carries over: 4.41 frames advance 4 and leave 0.41. When the tolerance rounded
    // up, the remainder is slightly negative and the next call pays it back.
    pendingFrames -= static_cast<double>(frames);
    // Nothing hears this output: the voices and streams move on as Render would move them (in the
    // same chunks), without a sample being mixed. The limiter stays at rest.
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<int64_t>(frames, kAdvanceChunkFrames));
        for (Voice& voice : voices) {
            if (voice.active) {
                MixVoice(voice, nullptr, chunk);
            }
        }
        for (const auto& stream : streams) {
            stream->Skip(chunk);
        }
        frames -= chunk;
    }
    ReleaseFinishedVoices();
}

void AudioMixer::ReleaseFinishedVoices()
{
    Guard guard(*this);
    for (Voice& voice : voices) {
        if (!voice.active) {
            voice.clip.reset();
        }
    }
}

} // namespace engine
