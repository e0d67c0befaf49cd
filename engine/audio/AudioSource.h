#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioMixer;
struct VoiceStart;

// A playback channel on an object: one clip with its own volume, pitch, loop, mute and priority.
// Its main playback is restarted by each Play; one-shots overlap it and each other. Output is
// plain stereo (no position in space). The source's voices end when it is disabled or destroyed.
// Voices are mixed by the engine's AudioService.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy keeps the settings, not the playback.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Plays at once when playOnAwake is set.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::shared_ptr<const AudioClip>& clip() const { return sourceClip; }
    // Sets the clip; a main playback of another clip stops.
    void SetClip(std::shared_ptr<const AudioClip> value);
    // The main playback starts over at the end of the clip.
    bool loop() const { return looping; }
    void SetLoop(bool value);
    // 0..1; scales the main playback and every one-shot, including those already playing.
    float volume() const { return sourceVolume; }
    void SetVolume(float value);
    // Playback rate (clamped to 0..3): 2 plays in half the time, an octave up. Applies to every voice.
    float pitch() const { return sourcePitch; }
    void SetPitch(float value);
    // A muted source keeps playing silently, so unmuting resumes at the reached position.
    bool mute() const { return muted; }
    void SetMute(bool value);
    // 0 (most important) to 256 (least); when voices run out the least important is taken.
    int priority() const { return sourcePriority; }
    void SetPriority(int value);
    // Plays the clip when the source becomes enabled on an active object.
    bool playOnAwake() const { return autoPlay; }
    void SetPlayOnAwake(bool value) { autoPlay = value; }

    // Restarts the main playback from the start of the clip.
    void Play();
    // Restarts the main playback after `delay` seconds (it counts as playing meanwhile).
    void PlayDelayed(float delay);
    // Plays the clip once more, overlapping, at volume() * volumeScale.
    void PlayOneShot(float volumeScale = 1.0f);
    // Ends the main playback and every one-shot.
    void Stop();
    // True while the main playback is playing or waiting out its delay.
    bool IsPlaying() const;
    // Seconds into the clip of the main playback (0 when not playing).
    double time() const;
    // Length of the clip in seconds at normal pitch (0 without a clip).
    double ClipLength() const { return sourceClip ? sourceClip->length() : 0.0; }

private:
    // The running engine's mixer, created on first use; null without an engine.
    AudioMixer* Mixer(bool create) const;
    // True when a play request can go ahead (logs why not).
    bool CanPlay(const char* what) const;
    void Record(AudioCall call, float value) const;
    void PushSettings();
    // A voice carrying this source's clip and settings (giving the source its mixer id first); the main
    // playback and the one-shots start from it, so both always sound with the same settings.
    VoiceStart VoiceWithSettings(AudioMixer& mixer);
    void StartMain(double delay);
    void StopAll();

    std::shared_ptr<const AudioClip> sourceClip;
    float sourceVolume = 1.0f;
    float sourcePitch = 1.0f;
    int sourcePriority = 128;
    bool looping = false;
    bool muted = false;
    bool autoPlay = true;
    uint64_t sourceId = 0;
};

} // namespace engine
