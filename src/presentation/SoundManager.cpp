/*
 * Turns a sound name into an AudioSource lookup below one service object and drives playback,
 * music fades and voice-over queues through it. Start must run first: it sets soundObject, under
 * which FindSource searches, and creates the sources. One-shots record their start in timePlaying,
 * which the is-playing checks compare with clip lengths. PlayMusic runs one fade routine at a
 * time, while Update advances the voice-over chain by one step per frame. Voice-over clips sit in
 * sets below a holder child, so their lookup name is a path.
 */
#include "presentation/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"

using engine::AudioSource;
using engine::GameObject;

engine::Handle<SoundManager> SoundManager::Instance;
engine::Handle<GameObject> SoundManager::soundObject;
std::vector<std::string> SoundManager::music;
std::vector<std::string> SoundManager::sfx;
std::vector<std::string> SoundManager::vo;
std::map<std::string, double> SoundManager::timePlaying;
// The starting values given here are repeated in ResetState; change both together, or a reset
// would no longer match a fresh app start.
float SoundManager::MusicVolume = 0.4f;
float SoundManager::voiceoverGap = 0.5f;
std::string SoundManager::currentMusic;
bool SoundManager::musicMuted = false;
bool SoundManager::sfxMuted = false;
engine::Handle<GameObject> SoundManager::voiceover;
engine::Handle<AudioSource> SoundManager::currentVoiceOver;
std::vector<SoundManager::VoiceoverChainEntry> SoundManager::voiceoverChain;
bool SoundManager::isPlayingChain = false;
bool SoundManager::isVoiceoverPlaying = false;
std::function<void()> SoundManager::OnVOFinishCallback;
std::function<void()> SoundManager::OnVOLoadFinishCallback;

namespace {

constexpr const char* musicFolder = "Sounds/Music";
constexpr const char* sfxFolder = "Sounds/SFX";
constexpr const char* voiceOverFolder = "Sounds/VoiceOver/";
constexpr const char* voiceOverHolder = "VoiceOver";
constexpr int musicPriority = 126;
constexpr int sfxPriority = 127;

void LogNotInitialized(const std::string& name)
{
    engine::Log::Info("Sound Manager not initialized: " + name);
}

engine::AudioService& Audio()
{
    return engine::Engine::Current().Service<engine::AudioService>();
}

// A child of `parent` holding a source of `clip` that does not play by itself.
AudioSource* MakeSource(GameObject& parent, const std::shared_ptr<const engine::AudioClip>& clip)
{
    GameObject* child = engine::Engine::Current().CreateObject(clip->name(), &parent);
    auto* source = child->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    return source;
}

// A voice-over set id names one object below the holder and one resource folder, so it must be
// a single plain name.
bool IsPlainGameID(const std::string& gameID)
{
    // The slash test matters even for a valid folder: a set object named "a/b" would not be found
    // again, since a slash in Find separates a parent from its child.
    return !gameID.empty() && gameID.find('/') == std::string::npos &&
           engine::ClipLibrary::IsValidFolder(voiceOverFolder + gameID);
}

// The result serves twice: as the path FindSource follows from the service object and as the
// timePlaying key, so PlaySound records a voice-over under the key isPlayingVoiceover reads.
std::string VoiceOverKey(const std::string& gameID, const std::string& clip)
{
    return std::string(voiceOverHolder) + "/" + gameID + "/" + clip;
}

// True while less than `length` seconds have passed since the time recorded under `key`.
bool RecentlyStarted(const std::string& key, double length)
{
    auto it = SoundManager::timePlaying.find(key);
    if (it == SoundManager::timePlaying.end()) {
        return false;
    }
    // A delayed start lies in the future and gives a negative difference, so the sound counts as
    // started during its wait too. At time 10 with a delay of 2 the record is 12: the difference
    // is -2 at first, and a 3 second clip counts until 15.
    return engine::Time::time() - it->second < length;
}

} // namespace

void SoundManager::Start()
{
    // The first service keeps the shared state; a second one returns before touching it, and its
    // Update then does nothing because Instance is another object.
    if (soundObject) {
        engine::Log::Warning("SoundManager: a sound service is already running; " + gameObject()->name() +
                             " stays idle");
        return;
    }
    engine::Engine& engine = engine::Engine::Current();
    Instance = this;
    engine.DontDestroyOnLoad(gameObject());
    // Set before the clips are loaded, because the duplicate test for effects goes through
    // FindSource, which finds nothing while this handle is empty.
    soundObject = gameObject();

    voiceover = engine.CreateObject(voiceOverHolder, gameObject());

    for (const auto& clip : Audio().LoadClips(musicFolder, engine::ClipStorage::Streamed)) {
        music.push_back(clip->name());
        AudioSource* source = MakeSource(*gameObject(), clip);
        source->SetLoop(true);
        source->SetVolume(0.0f);
        source->SetPriority(musicPriority);
    }
    for (const auto& clip : Audio().LoadClips(sfxFolder)) {
        // One source per name: a name already taken by a music clip keeps reaching that one.
        if (FindSource(clip->name()) != nullptr) {
            engine::Log::Warning("SoundManager: the effect " + clip->name() +
                                 " has the name of a music clip and is not loaded");
            continue;
        }
        sfx.push_back(clip->name());
        timePlaying[clip->name()] = 0.0;
        AudioSource* source = MakeSource(*gameObject(), clip);
        source->SetPriority(sfxPriority);
    }
}

void SoundManager::Update()
{
    if (Instance.Get() == this) {
        StepChain();
    }
}

AudioSource* SoundManager::FindSource(const std::string& name)
{
    GameObject* root = soundObject.Get();
    if (root == nullptr || name.empty()) {
        return nullptr;
    }
    // Takes a plain clip name or a path such as "VoiceOver/set/clip". A node can exist without a
    // source, as the holder does, so callers get null for that too.
    engine::Transform* node = root->transform()->Find(name);
    return node ? node->gameObject()->GetComponent<AudioSource>() : nullptr;
}

AudioSource* SoundManager::PlaySound(const std::string& name, bool oneshot, bool loop, float delay,
                                     float volume, float pitch)
{
    if (!soundObject) {
        LogNotInitialized(name);
        return nullptr;
    }
    AudioSource* source = FindSource(name);
    if (source == nullptr) {
        engine::Log::Info("Cannot find sound: " + name);
        return nullptr;
    }
    // Sources are plain stereo already; only the pitch needs setting.
    source->SetPitch(pitch);
    if (oneshot) {
        if (delay > 0.0f) {
            source->PlayDelayed(delay);
            timePlaying[name] = engine::Time::time() + delay;
        } else {
            source->PlayOneShot(volume);
            timePlaying[name] = engine::Time::time();
        }
    } else if (!isPlayingSound(name)) {
        // Reached only when the sound does not count as playing, so calling this every frame does
        // not restart a running loop.
        source->SetLoop(loop);
        if (delay > 0.0f) {
            source->PlayDelayed(delay);
        } else {
            source->Play();
        }
    }
    return source;
}

void SoundManager::StopSound(const std::string& name)
{
    if (!soundObject) {
        LogNotInitialized(name);
        return;
    }
    if (AudioSource* source = FindSource(name)) {
        source->Stop();
    }
}

void SoundManager::changeVolume(const std::string& name, float vol)
{
    if (AudioSource* source = FindSource(name)) {
        source->SetVolume(vol);
    }
}

float SoundManager::getVolume(const std::string& name)
{
    AudioSource* source = FindSource(name);
    return source ? source->volume() : 0.0f;
}

void SoundManager::changePitch(const std::string& name, float pitch)
{
    if (AudioSource* source = FindSource(name)) {
        source->SetPitch(pitch);
    }
}

void SoundManager::muteSound(const std::string& name)
{
    if (AudioSource* source = FindSource(name)) {
        source->SetMute(true);
    }
}

void SoundManager::unmuteSound(const std::string& name)
{
    if (AudioSource* source = FindSource(name)) {
        source->SetMute(false);
    }
}

bool SoundManager::isPlayingSound(const std::string& name)
{
    AudioSource* source = FindSource(name);
    if (source == nullptr) {
        return false;
    }
    // A loop has no end to compute, so its source is asked. Otherwise the recorded one-shot time
    // decides: started at 10 with a 2 second clip, it counts as playing while the time is below
    // 12.
    if (source->loop()) {
        return source->IsPlaying();
    }
    return RecentlyStarted(name, source->ClipLength());
}

bool SoundManager::isLoopingSound(const std::string& name)
{
    AudioSource* source = FindSource(name);
    return source != nullptr && source->loop();
}

void SoundManager::MuteMusic(bool mute)
{
    musicMuted = mute;
    for (const std::string& name : music) {
        if (AudioSource* source = FindSource(name)) {
            source->SetMute(musicMuted);
        }
    }
}

void SoundManager::MuteSFX(bool mute)
{
    sfxMuted = mute;
    for (const std::string& name : sfx) {
        if (AudioSource* source = FindSource(name)) {
            source->SetMute(sfxMuted);
        }
    }
}

void SoundManager::PlayMusic(const std::string& name, bool dontFadeIn)
{
    if (!soundObject) {
        LogNotInitialized(name);
        return;
    }
    // Beyond the log line, this test guards the fade-in loop: getVolume gives 0 for an unknown
    // name, so that loop would never reach MusicVolume.
    if (FindSource(name) == nullptr) {
        engine::Log::Info("Cannot find music: " + name);
        return;
    }
    // Done before CrossFade compares names, so asking for the track already current still restores
    // the listener to full volume.
    Audio().SetListenerVolume(1.0f);
    // Two fades at once would work against each other on the same volumes, so the old one must end
    // first.
    StopAllRoutines();
    StartRoutine(CrossFade(name, dontFadeIn));
}

// The name is taken by value because the routine continues over later frames, when the caller's
// string may be gone. It needs a positive fadeSpeed; at 0 neither loop would get nearer its end.
engine::Routine SoundManager::CrossFade(std::string name, bool dontFadeIn)
{
    if (currentMusic == name) {
        co_return;
    }
    if (!currentMusic.empty()) {
        const std::string old = currentMusic;
        // From 0.4 in steps of 0.05 this takes about eight frames. currentMusic still names the
        // old track meanwhile, so if a call for another track cancels the fade, the new routine
        // goes on from the volume reached.
        while (getVolume(old) > 0.0f) {
            changeVolume(old, getVolume(old) - fadeSpeed);
            co_await engine::NextFrame{};
        }
        changeVolume(old, 0.0f);
        StopSound(old);
    }
    currentMusic = name;
    if (dontFadeIn) {
        co_return;
    }
    PlaySound(name, false, true);
    while (getVolume(name) < MusicVolume) {
        changeVolume(name, getVolume(name) + fadeSpeed);
        co_await engine::NextFrame{};
    }
    // Removes an overshoot: steps of 0.15 towards 0.4 end at 0.45, and this brings the volume back
    // to 0.4.
    changeVolume(name, MusicVolume);
}

engine::Routine SoundManager::lowerVolume(std::string /*name*/, float vol)
{
    if (currentMusic.empty()) {
        co_return;
    }
    // currentMusic is read afresh on each pass. If the volume is already at or below vol, the loop
    // is skipped and the call after it sets vol in one step.
    while (getVolume(currentMusic) > vol) {
        changeVolume(currentMusic, getVolume(currentMusic) - fadeSpeed);
        co_await engine::NextFrame{};
    }
    changeVolume(currentMusic, vol);
}

engine::Routine SoundManager::raiseVolume(std::string /*name*/, float vol)
{
    if (currentMusic.empty()) {
        co_return;
    }
    while (getVolume(currentMusic) < vol) {
        changeVolume(currentMusic, getVolume(currentMusic) + fadeSpeed);
        co_await engine::NextFrame{};
    }
    changeVolume(currentMusic, vol);
}

// Voice-overs ----------------------------------------------------------------------------------

void SoundManager::LoadVoiceOver(const std::string& gameID)
{
    GameObject* holder = voiceover.Get();
    if (holder != nullptr && IsPlainGameID(gameID) && holder->transform()->Find(gameID) == nullptr) {
        GameObject* set = engine::Engine::Current().CreateObject(gameID, holder);
        for (const auto& clip : Audio().LoadClips(voiceOverFolder + gameID)) {
            vo.push_back(clip->name());
            timePlaying[VoiceOverKey(gameID, clip->name())] = 0.0;
            MakeSource(*set, clip);
        }
    } else if (holder != nullptr && !IsPlainGameID(gameID)) {
        engine::Log::Warning("SoundManager: not a voice-over set name: " + gameID);
    }
    if (OnVOLoadFinishCallback) {
        OnVOLoadFinishCallback();
    }
}

void SoundManager::LoadVoiceOverSpecific(const std::string& gameID, const std::string& gameIDLoad,
                                         const std::string& specificName)
{
    GameObject* holder = voiceover.Get();
    engine::Transform* set = holder && !gameID.empty() ? holder->transform()->Find(gameID) : nullptr;
    if (set == nullptr || !IsPlainGameID(gameIDLoad)) {
        return;
    }
    // The clip is picked by name from the set's loaded clips; the name never becomes a path.
    for (const auto& clip : Audio().LoadClips(voiceOverFolder + gameIDLoad)) {
        if (clip->name() != specificName) {
            continue;
        }
        vo.push_back(clip->name());
        // Keyed by the set that receives the clip, not the one it is loaded from, because the
        // source is created there and looked up by that path.
        timePlaying[VoiceOverKey(gameID, clip->name())] = 0.0;
        engine::Log::Info("Loading: " + std::string(voiceOverFolder) + gameIDLoad + "/" + specificName);
        MakeSource(*set->gameObject(), clip);
        return;
    }
}

void SoundManager::UnloadVoiceOver(const std::string& gameID)
{
    GameObject* holder = voiceover.Get();
    engine::Transform* set = holder && !gameID.empty() ? holder->transform()->Find(gameID) : nullptr;
    if (set != nullptr) {
        for (const auto& child : set->gameObject()->children()) {
            // vo is one list for all sets, so equal clip names can occur more than once; each
            // child removes at most one entry.
            auto it = std::find(vo.begin(), vo.end(), child->name());
            if (it != vo.end()) {
                vo.erase(it);
            }
            timePlaying.erase(VoiceOverKey(gameID, child->name()));
        }
        engine::Engine::Current().Destroy(set->gameObject());
    }
    if (engine::Engine::HasCurrent()) {
        engine::Engine::Current().ReleaseUnusedAssets();
    }
}

AudioSource* SoundManager::PlayVoiceOver(const std::string& name, const std::string& gameID, float delay,
                                         bool dontOverride, bool isChain)
{
    if (!isChain) {
        isVoiceoverPlaying = false;
    }
    if (dontOverride && (isVoiceoverPlaying || (currentVoiceOver && isPlayingVoiceover(name, gameID)))) {
        return currentVoiceOver.Get();
    }
    // Passing true keeps the queue. With false, StepChain's own call would clear the entries still
    // waiting and the chain would end after its first clip.
    StopVoiceOver(true);
    currentVoiceOver = PlaySound(VoiceOverKey(gameID, name), true, false, delay, 1.0f, 1.0f);
    return currentVoiceOver.Get();
}

void SoundManager::StopVoiceOver(bool stopChain)
{
    if (AudioSource* source = currentVoiceOver.Get()) {
        source->Stop();
    }
    currentVoiceOver.Reset();
    // With true the queue stays and its front entry is marked as started, which is the state
    // StepChain expects after PlayVoiceOver. With false the queue is emptied below and StepChain
    // has nothing left to do.
    isPlayingChain = stopChain;
    if (!stopChain) {
        voiceoverChain.clear();
    }
}

bool SoundManager::isPlayingVoiceover(const std::string& name, const std::string& gameID)
{
    GameObject* holder = voiceover.Get();
    if (name.empty() || holder == nullptr) {
        return false;
    }
    engine::Transform* node = holder->transform()->Find(gameID + "/" + name);
    AudioSource* source = node ? node->gameObject()->GetComponent<AudioSource>() : nullptr;
    if (source == nullptr) {
        return false;
    }
    if (source->loop()) {
        return source->IsPlaying();
    }
    return RecentlyStarted(VoiceOverKey(gameID, name), source->ClipLength() + voiceoverGap);
}

void SoundManager::PlayVoiceOverRandom(const std::vector<std::string>& names, const std::string& gameID,
                                       float delay, bool dontOverride)
{
    if (names.empty()) {
        return;
    }
    const int index = engine::Random::RangeInt(0, static_cast<int>(names.size()));
    PlayVoiceOver(names[static_cast<size_t>(index)], gameID, delay, dontOverride, false);
}

void SoundManager::PlayVoiceOverChain(const std::vector<std::string>& names, const std::string& gameID,
                                      float delay, bool dontOverride)
{
    isPlayingChain = false;
    isVoiceoverPlaying = true;
    voiceoverChain.clear();
    for (const std::string& name : names) {
        voiceoverChain.push_back({name, gameID, delay, dontOverride});
    }
}

// The front entry stays queued while it plays, and isPlayingChain tells whether it was started.
// One frame starts it, later frames wait, the first frame that finds it ended removes it, and the
// frame after that starts the next entry.
void SoundManager::StepChain()
{
    if (voiceoverChain.empty()) {
        return;
    }
    if (!isPlayingChain) {
        isPlayingChain = true;
        const VoiceoverChainEntry first = voiceoverChain.front();
        PlayVoiceOver(first.name, first.gameID, first.delay, first.dontOverride, true);
        return;
    }
    const VoiceoverChainEntry& first = voiceoverChain.front();
    if (isPlayingVoiceover(first.name, first.gameID)) {
        return;
    }
    voiceoverChain.erase(voiceoverChain.begin());
    isPlayingChain = false;
    if (voiceoverChain.empty()) {
        isVoiceoverPlaying = false;
        // The queue and both flags are settled before this call and nothing is touched after it,
        // so the callback may queue a new chain.
        if (OnVOFinishCallback) {
            OnVOFinishCallback();
        }
    }
}

// Only drops the handles; the objects behind them are not destroyed here. With soundObject empty,
// a later Start passes its guard and loads the clips again.
void SoundManager::ResetState()
{
    Instance.Reset();
    soundObject.Reset();
    music.clear();
    sfx.clear();
    vo.clear();
    timePlaying.clear();
    MusicVolume = 0.4f;
    voiceoverGap = 0.5f;
    currentMusic.clear();
    musicMuted = false;
    sfxMuted = false;
    voiceover.Reset();
    currentVoiceOver.Reset();
    voiceoverChain.clear();
    isPlayingChain = false;
    isVoiceoverPlaying = false;
    OnVOFinishCallback = nullptr;
    OnVOLoadFinishCallback = nullptr;
}
