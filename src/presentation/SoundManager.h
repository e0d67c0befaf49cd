#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

// The app's one sound service. It sits on a persistent object of the first scene; when it starts it
// makes one AudioSource child per clip of "Sounds/Music" and "Sounds/SFX", each named exactly as its
// clip, and from then on every sound is addressed by that name. Almost everything is class-level, so
// any code can play "collect-star" without a reference; only PlayMusic runs on the Instance, because
// its cross-fade is a routine of the service's object.
class SoundManager : public engine::Component {
public:
    // One pending step of a voice-over chain.
    struct VoiceoverChainEntry {
        std::string name;
        std::string gameID;
        float delay = 0.0f;
        bool dontOverride = false;
    };

    // Loads the clips and makes the sources (once per app run).
    void Start() override;
    // Advances the voice-over chain.
    void Update() override;

    // Class-level state -----------------------------------------------------------------------

    // The running service; callers use it for PlayMusic.
    static engine::Handle<SoundManager> Instance;
    // The service's own object, parent of every source; none means "not initialised".
    static engine::Handle<engine::GameObject> soundObject;
    // Clip names per group, in load order.
    static std::vector<std::string> music;
    static std::vector<std::string> sfx;
    static std::vector<std::string> vo;
    // Game time at which a sound was last started as a one-shot (or is due to start, when delayed).
    static std::map<std::string, double> timePlaying;
    // Volume at which music plays.
    static float MusicVolume;
    // Seconds of silence counted after a voice-over clip before it no longer counts as playing.
    static float voiceoverGap;
    // The music track that is current ("" for none).
    static std::string currentMusic;
    static bool musicMuted;
    static bool sfxMuted;
    // The "VoiceOver" holder object.
    static engine::Handle<engine::GameObject> voiceover;
    // Source of the voice-over started last.
    static engine::Handle<engine::AudioSource> currentVoiceOver;
    static std::vector<VoiceoverChainEntry> voiceoverChain;
    static bool isPlayingChain;
    static bool isVoiceoverPlaying;
    // Raised when a chain has played out.
    static std::function<void()> OnVOFinishCallback;
    // Raised at the end of every LoadVoiceOver.
    static std::function<void()> OnVOLoadFinishCallback;

    // Volume change per frame of every fade.
    float fadeSpeed = 0.05f;

    // Effects and loops -----------------------------------------------------------------------

    // Plays the named sound and returns its source, or nullptr (with a log line) when the service
    // has not started or the name has no clip. A one-shot overlaps earlier plays at volume times the
    // source's volume; with a delay it restarts the source's main playback after `delay` seconds at
    // the source's own volume instead. Not one-shot: starts the main playback with the loop flag
    // unless the sound counts as playing. The pitch stays on the source.
    static engine::AudioSource* PlaySound(const std::string& name, bool oneshot = true, bool loop = true,
                                          float delay = 0.0f, float volume = 1.0f, float pitch = 1.0f);
    // Ends the source's main playback and all its one-shots.
    static void StopSound(const std::string& name);
    // Sets the source's own volume (0..1); it scales loops, music and later one-shots.
    static void changeVolume(const std::string& name, float vol = 1.0f);
    // The source's own volume; 0 for a name without a source.
    static float getVolume(const std::string& name);
    static void changePitch(const std::string& name, float pitch = 1.0f);
    // Sets or clears one source's mute flag; a muted source plays on silently.
    static void muteSound(const std::string& name);
    static void unmuteSound(const std::string& name);
    // Looping sources: their play state. Others: true while the last one-shot is younger than the
    // clip (a delayed one counts from the moment it is due to start).
    static bool isPlayingSound(const std::string& name);
    // The source's loop flag.
    static bool isLoopingSound(const std::string& name);
    // Group mutes of every music (effect) source; voice-overs are in neither group.
    static void MuteMusic(bool mute);
    static void MuteSFX(bool mute);

    // Music ----------------------------------------------------------------------------------

    // Cross-fades from the current track to the named one, a frame at a time by fadeSpeed, up to
    // MusicVolume. Cancels any fade still running. With dontFadeIn the track becomes current but
    // stays silent.
    void PlayMusic(const std::string& name, bool dontFadeIn = false);
    // Routines that step the current music's volume down (up) to vol; `name` is not used.
    engine::Routine lowerVolume(std::string name, float vol);
    engine::Routine raiseVolume(std::string name, float vol);

    // Voice-overs ----------------------------------------------------------------------------

    // Loads the clips of a voice-over set below "VoiceOver/<gameID>" (once per set).
    static void LoadVoiceOver(const std::string& gameID);
    // Adds one clip of the set `gameIDLoad` to the loaded set `gameID`.
    // Kept: an operation callers may use, though nothing calls it yet.
    static void LoadVoiceOverSpecific(const std::string& gameID, const std::string& gameIDLoad,
                                      const std::string& specificName);
    // Removes a loaded set and lets its clips be freed.
    static void UnloadVoiceOver(const std::string& gameID);
    // Plays one voice-over clip; with dontOverride a voice-over still playing is kept instead.
    static engine::AudioSource* PlayVoiceOver(const std::string& name, const std::string& gameID,
                                              float delay = 0.0f, bool dontOverride = false,
                                              bool isChain = false);
    // Stops the current voice-over; without stopChain the pending chain is dropped too.
    static void StopVoiceOver(bool stopChain = false);
    // Like isPlayingSound, with voiceoverGap of silence added to the clip.
    static bool isPlayingVoiceover(const std::string& name, const std::string& gameID);
    // Plays one of the names, drawn uniformly.
    static void PlayVoiceOverRandom(const std::vector<std::string>& names, const std::string& gameID,
                                    float delay = 0.0f, bool dontOverride = false);
    // Queues the names to be played one after another (one step per frame).
    static void PlayVoiceOverChain(const std::vector<std::string>& names, const std::string& gameID,
                                   float delay = 0.0f, bool dontOverride = false);

    // Puts every class-level field back to its state at app start. For the test harness.
    static void ResetState();

private:
    engine::Routine CrossFade(std::string name, bool dontFadeIn);
    static engine::AudioSource* FindSource(const std::string& name);
    static void StepChain();
};
