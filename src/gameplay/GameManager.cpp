/*
 * Runs the state of one run: it freezes and restores the world, keeps the frame times, and
 * combines the saved lifetime distance with the ledger's run distance for saving and achievements.
 * Start reads the saved distance once, and saving and checking both add the current run to that
 * base. Pausing fills two snapshot lists that resuming reads, so a resume belongs after a pause.
 * The static queries go through the instance handle and answer false when there is no run object.
 */
#include "gameplay/GameManager.h"

#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunAwards.h"
#include "presentation/SoundManager.h"

engine::Handle<GameManager> GameManager::instance;

namespace {

void SwitchPowerLines(bool state)
{
    if (GameManager::setAllLineCollision != nullptr) {
        GameManager::setAllLineCollision(state);
    }
}

constexpr const char* IntroMusic = "music_gameplay-intro";
constexpr const char* GameplayMusicPrefix = "music_gameplay-";

// Lifetime distances (feet) of the travel achievements, per hill.
constexpr int TravelHill1[] = {10000, 20000, 40000};
constexpr int TravelHill2[] = {20000, 40000, 80000};

void Earn(const char* id)
{
    RunAwards::Earn(id);
}

} // namespace

void GameManager::Awake()
{
    instance = this;
    fpsSamples.fill(0.0f);
}

void GameManager::Start()
{
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->PlayMusic(IntroMusic);
    }
    // This only draws the track number; the intro keeps playing until PlayGameMusic is called.
    ChooseMusic();
    ledger.Begin();
    if (SaveManager::currentWorld == 0) {
        totalDistanceTraveled = SaveManager::distance.Value();
    } else if (SaveManager::currentWorld == 1) {
        totalDistanceTraveled = SaveManager::distance_w2.Value();
    }
}

void GameManager::Update()
{
    float dt = engine::Time::deltaTime();
    // Clearing the flag lets the average be worked out again, at most once per frame however often
    // it is asked for.
    fpsAverageCalcThisFrame = false;
    fpsSamples[static_cast<std::size_t>(nextSampleIndex)] = dt;
    nextSampleIndex = (nextSampleIndex + 1) % fpsSampleCount;
    if (isPaused) {
        return;
    }
    // The timer starts at 0, so the first unpaused frame checks at once; a pause holds the
    // countdown.
    nextAchievementCheck -= dt;
    if (nextAchievementCheck <= 0.0f) {
        CheckAchievements();
        nextAchievementCheck = delayBetweenAchievementChecks;
    }
    // Cleared last, so that whatever runs earlier in this frame still sees the world as recently
    // paused.
    justUnpaused = false;
}

void GameManager::OnDestroy()
{
    // A newer run object may already have taken the handle; destroying the old one must not clear
    // it.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

bool GameManager::IsPaused()
{
    GameManager* manager = instance.Get();
    return manager != nullptr && manager->isPaused;
}

bool GameManager::IsRecentlyPaused()
{
    GameManager* manager = instance.Get();
    return manager != nullptr && (manager->isPaused || manager->justUnpaused);
}

void GameManager::PauseWorld()
{
    if (isPaused) {
        return;
    }
    isPaused = true;
    engine::Engine& eng = engine::Engine::Current();
    // The lists are emptied here and not at the resume, so each pause holds just the bodies and
    // animators found at that moment.
    StoredPhysicsState.clear();
    for (engine::Rigidbody2D* body : eng.FindObjectsOfType<engine::Rigidbody2D>()) {
        // The snapshot comes first: putting a body to sleep zeroes its velocities.
        engine::Vec2 velocity = body->velocity();
        StoredPhysicsState.push_back(
            {body, engine::Vec3(velocity.x, velocity.y, 0.0f), body->angularVelocity(),
             body->bodyType() == engine::RigidbodyType2D::Kinematic, body->bodyType()});
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->Sleep();
    }
    StoredAnimationState.clear();
    for (engine::SpriteAnimator* animator : eng.FindObjectsOfType<engine::SpriteAnimator>()) {
        // Whether it was playing has to be read before the stop, or no animator would start again
        // at the resume.
        StoredAnimationState.push_back({animator, animator->Playing()});
        animator->Stop();
    }
}

void GameManager::ResumeWorld()
{
    isPaused = false;
    justUnpaused = true;
    for (const PhysicsState& state : StoredPhysicsState) {
        engine::Rigidbody2D* body = state.body.Get();
        // Handles are used because an object may be destroyed during the pause; its entry is then
        // skipped.
        if (body == nullptr) {
            continue;
        }
        // The velocities go back while the body has a type that can move, and its exact type
        // follows. A static body thus passes through dynamic and ends static again.
        body->SetBodyType(state.kinematic ? engine::RigidbodyType2D::Kinematic
                                          : engine::RigidbodyType2D::Dynamic);
        body->SetVelocity({state.vel.x, state.vel.y});
        body->SetAngularVelocity(state.angVel);
        body->SetBodyType(state.bodyType);
    }
    for (const AnimationState& state : StoredAnimationState) {
        engine::SpriteAnimator* animator = state.animator.Get();
        if (animator == nullptr || !state.playing) {
            continue;
        }
        const engine::SpriteAnimationClip* clip = animator->CurrentClip();
        // Without a current clip the default one is played, provided its index lies within the
        // clip list; if there is neither, the animator stays stopped.
        if (clip == nullptr && animator->defaultClipId >= 0 &&
            animator->defaultClipId < static_cast<int>(animator->clips.size())) {
            clip = &animator->clips[static_cast<std::size_t>(animator->defaultClipId)];
        }
        if (clip != nullptr) {
            animator->PlayFromStart(clip->name);
        }
    }
}

void GameManager::SaveGame()
{
    if (SaveManager::currentWorld == 0) {
        // The base stays as it was at the start of the run, so saving repeatedly does not count
        // the run twice: a base of 9500 and a run of 600 write 10100 each time.
        SaveManager::distance.SetValue(totalDistanceTraveled + distanceTraveled());
    } else if (SaveManager::currentWorld == 1) {
        SaveManager::distance_w2.SetValue(totalDistanceTraveled + distanceTraveled());
    }
}

void GameManager::PlayGameMusic()
{
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        // The number completes the track name, for example "music_gameplay-2".
        sound->PlayMusic(GameplayMusicPrefix + std::to_string(chosenMusic));
    }
}

void GameManager::ChooseMusic()
{
    chosenMusic = engine::Random::RangeIntInclusive(1, 2);
}

float GameManager::GetFPSAverage()
{
    if (fpsAverageCalcThisFrame) {
        return savedFPS;
    }
    float sum = 0.0f;
    for (float sample : fpsSamples) {
        sum += sample;
    }
    // Inverts the mean frame time instead of averaging rates: ten frames of 0.02 s sum to 0.2, the
    // mean is 0.02 and the result 50. A zero sum is caught before the division.
    savedFPS = sum == 0.0f ? 0.0f : 1.0f / (sum / static_cast<float>(fpsSampleCount));
    fpsAverageCalcThisFrame = true;
    return savedFPS;
}

void GameManager::TempDisablePowerLineCollision(float time)
{
    // The collision goes off within this call; the routine only brings it back.
    SwitchPowerLines(false);
    StartRoutine(EnablePowerLinesAfter(time));
}

engine::Routine GameManager::EnablePowerLinesAfter(float time)
{
    co_await engine::WaitGame{time};
    SwitchPowerLines(true);
}

void GameManager::UpdateSceneObject(engine::GameObject* sceneObject, bool enabled)
{
    if (sceneObject != nullptr) {
        sceneObject->SetActive(enabled);
    }
}

void GameManager::CheckAchievements()
{
    using Achieve = StringConst::Achieve;
    int lifetime = totalDistanceTraveled + distanceTraveled();
    if (SaveManager::currentWorld == 0) {
        const char* ids[] = {Achieve::W1::travel_a, Achieve::W1::travel_b, Achieve::W1::travel_c};
        // Ids and distances pair up by index, and the distances must ascend because the loop stops
        // at the first one not reached. On hill 1 a lifetime of 25000 earns the first two.
        // Distances already passed are reported again at each check.
        for (int i = 0; i < 3 && lifetime >= TravelHill1[i]; ++i) {
            Earn(ids[i]);
        }
        // This one counts the current run alone, not the lifetime sum.
        if (static_cast<float>(distanceTraveled()) >= SaveManager::PosterUnlockDistance) {
            Earn(Achieve::W1::first_video);
        }
    } else if (SaveManager::currentWorld == 1) {
        const char* ids[] = {Achieve::W2::travel2_a, Achieve::W2::travel2_b, Achieve::W2::travel2_c};
        for (int i = 0; i < 3 && lifetime >= TravelHill2[i]; ++i) {
            Earn(ids[i]);
        }
    }
}
