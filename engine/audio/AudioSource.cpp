/*
 * Turns playback calls on a game object into voices of the shared mixer. The source keeps its own
 * settings and a key, sourceId, which is 0 until the first voice is prepared; settings changed
 * later are pushed to the voices under that key. Play, PlayDelayed and PlayOneShot check CanPlay,
 * log the call, then start a voice. Setters and stops also work with no engine, where they change
 * only the source itself.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

// The voice key is deliberately absent from the list: a copy takes the settings but does not
// control the original's voices.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other), sourceClip(other.sourceClip), sourceVolume(other.sourceVolume),
      sourcePitch(other.sourcePitch), sourcePriority(other.sourcePriority), looping(other.looping),
      muted(other.muted), autoPlay(other.autoPlay)
{}

AudioSource::~AudioSource()
{
    StopAll();
}

void AudioSource::OnEnable()
{
    if (autoPlay && sourceClip) {
        Play();
    }
}

void AudioSource::OnDisable()
{
    StopAll();
}

void AudioSource::OnDestroy()
{
    StopAll();
}

// With create false the service is only looked up, so queries, stops and setting pushes do not
// bring audio into being. Returns null without a current engine, or when the lookup finds no
// service.
AudioMixer* AudioSource::Mixer(bool create) const
{
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    Engine& engine = Engine::Current();
    if (create) {
        return &engine.Service<AudioService>().mixer();
    }
    AudioService* service = engine.FindService<AudioService>();
    return service ? &service->mixer() : nullptr;
}

bool AudioSource::CanPlay(const char* what) const
{
    const std::string name = gameObject() ? gameObject()->name() : std::string();
    // A source without a game object skips the enabled check and needs only a clip and a current
    // engine.
    if (gameObject() != nullptr && !isActiveAndEnabled()) {
        Log::Warning(std::string("Audio: cannot ") + what + " the disabled source " + name);
        return false;
    }
    if (!sourceClip) {
        Log::Warning(std::string("Audio: cannot ") + what + " the source " + name + ", which has no clip");
        return false;
    }
    return Engine::HasCurrent();
}

void AudioSource::Record(AudioCall call, float value) const
{
    AudioMixer* mixer = Mixer(true);
    if (mixer == nullptr) {
        return;
    }
    AudioRecorder& recorder = mixer->recorder();
    // Stamped here as well as in the service's update, so a call made earlier in the frame than
    // that update still gets the right number.
    recorder.SetFrame(Engine::Current().clock().frameCount);
    recorder.Record(call, gameObject() ? gameObject()->name() : std::string(),
                    sourceClip ? sourceClip->name() : std::string(), value);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value)
{
    if (value == sourceClip) {
        return;
    }
    sourceClip = std::move(value);
    // Only the main voice stops; one-shots already sounding hold their own reference to the old
    // clip and play on.
    if (AudioMixer* mixer = Mixer(false); mixer != nullptr && sourceId != 0) {
        mixer->StopMainVoice(sourceId);
    }
}

void AudioSource::SetLoop(bool value)
{
    looping = value;
    PushSettings();
}

void AudioSource::SetVolume(float value)
{
    // Clamped before logging, so the log shows the value in effect: a request for 1.5 is recorded
    // as 1.
    sourceVolume = std::clamp(value, 0.0f, 1.0f);
    Record(AudioCall::Volume, sourceVolume);
    PushSettings();
}

void AudioSource::SetPitch(float value)
{
    sourcePitch = std::clamp(value, 0.0f, 3.0f);
    Record(AudioCall::Pitch, sourcePitch);
    PushSettings();
}

void AudioSource::SetMute(bool value)
{
    muted = value;
    Record(AudioCall::Mute, value ? 1.0f : 0.0f);
    PushSettings();
}

void AudioSource::SetPriority(int value)
{
    sourcePriority = std::clamp(value, 0, 256);
    PushSettings();
}

void AudioSource::PushSettings()
{
    AudioMixer* mixer = Mixer(false);
    // Without a key this source has no voices yet; the stored settings reach the mixer when one
    // starts.
    if (mixer != nullptr && sourceId != 0) {
        mixer->UpdateSource(sourceId, sourceVolume, sourcePitch, muted, looping, sourcePriority);
    }
}

VoiceStart AudioSource::VoiceWithSettings(AudioMixer& mixer)
{
    // One key serves the source from its first voice on, which lets a single call stop or retune
    // the main voice and the one-shots together.
    if (sourceId == 0) {
        sourceId = mixer.NewSourceId();
    }
    VoiceStart start;
    start.source = sourceId;
    start.clip = sourceClip;
    start.volume = sourceVolume;
    start.pitch = sourcePitch;
    start.muted = muted;
    start.priority = sourcePriority;
    return start;
}

void AudioSource::StartMain(double delay)
{
    // Callers must have passed CanPlay: it confirms a current engine, without which the mixer
    // pointer would be null.
    AudioMixer* mixer = Mixer(true);
    VoiceStart start = VoiceWithSettings(*mixer);
    start.main = true;
    start.loop = looping;
    start.delay = delay;
    mixer->StartVoice(start);
}

void AudioSource::Play()
{
    if (!CanPlay("play")) {
        return;
    }
    // Logged before the voice is requested, so the call is on record even if the mixer has no slot
    // for it.
    Record(AudioCall::Play, 0.0f);
    StartMain(0.0);
}

void AudioSource::PlayDelayed(float delay)
{
    if (!CanPlay("play")) {
        return;
    }
    const float seconds = std::max(0.0f, delay);
    Record(AudioCall::PlayDelayed, seconds);
    StartMain(seconds);
}

void AudioSource::PlayOneShot(float volumeScale)
{
    if (!CanPlay("play a one-shot of")) {
        return;
    }
    // Negative scales become 0, but there is no upper limit: volume 0.5 with scale 2 sounds at
    // 1.0.
    const float scale = std::max(0.0f, volumeScale);
    Record(AudioCall::PlayOneShot, scale);
    AudioMixer* mixer = Mixer(true);
    VoiceStart start = VoiceWithSettings(*mixer);
    start.scale = scale;
    mixer->StartVoice(start);
}

void AudioSource::Stop()
{
    if (Engine::HasCurrent()) {
        Record(AudioCall::Stop, 0.0f);
    }
    StopAll();
}

// The key survives a stop, so later plays reuse it and stopping again is harmless.
void AudioSource::StopAll()
{
    if (sourceId == 0) {
        return;
    }
    if (AudioMixer* mixer = Mixer(false)) {
        mixer->StopVoices(sourceId);
    }
}

bool AudioSource::IsPlaying() const
{
    AudioMixer* mixer = Mixer(false);
    // Reports the main voice alone, including one still waiting out its delay; a source with only
    // one-shots sounding counts as not playing.
    return mixer != nullptr && sourceId != 0 && mixer->IsMainPlaying(sourceId);
}

double AudioSource::time() const
{
    AudioMixer* mixer = Mixer(false);
    if (mixer == nullptr || sourceId == 0) {
        return 0.0;
    }
    // Falls back to 0 once the main voice has ended, so 0 does not tell a clip's start from
    // silence.
    return mixer->MainTime(sourceId).value_or(0.0);
}

} // namespace engine
