// The game-over decision and what follows it: the camera pans, the death wheel's return, the rescue,
// and the fish and skull deaths.

#include <string>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/GameManager.h"
#include "gameplay/RideNames.h"
#include "gameplay/RunEntryBar.h"
#include "gameplay/RunHud.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "presentation/SoundManager.h"

namespace {

// The area cleared above the camera before it rises: its size.
constexpr float PanClearWidth = 22.0f;
constexpr float PanClearHeight = 12.0f;
// The run resumes with this pre-delay, and power lines let the character pass for a while.
constexpr float ResumeDeathDelay = 2.0f;
constexpr float WheelPowerLinePass = 1.5f;
constexpr float RescuePowerLinePass = 1.0f;
// The rescue price never passes this.
constexpr int RescueCostCap = 999;
// A whale bird's end comes later, after its own pre-delay; the skull's after 3 s of real time.
constexpr float FishDeathExtraDelay = 2.0f;
constexpr float FishDeathTime = 0.01f;
constexpr float FishDeathDelay = 3.0f;
constexpr float SkullDeathSeconds = 3.0f;
// The skull's poof of clouds: size, offset and count.
constexpr float SkullPuffScale = 2.0f;
constexpr float SkullPuffOffset = -2.0f;
constexpr int SkullPuffs = 5;

// A missing bar counts as one that cannot show.
RunEntryBar* ShowingSweepstakesBar()
{
    // Turning a bar that cannot show into null leaves the callers one test to choose between the
    // two endings.
    RunEntryBar* bar = RunEntryBar::Current();
    return bar != nullptr && bar->CanShow() ? bar : nullptr;
}

} // namespace

// Any other name, an empty one included, gives the shark.
std::string Wobzel::RescueTemplateFor(const std::string& rescueAnimal)
{
    if (rescueAnimal == "hamster") {
        return "RescueHamster";
    }
    if (rescueAnimal == "fly") {
        return RideNames::RescueFly;
    }
    if (rescueAnimal == "slug") {
        return "RescueSlug";
    }
    return "RescueShark";
}

// Ends the run once and picks one outcome, in this order: a skull or fish death goes straight to
// the end, a ticket brings the death wheel, enough stars bring the rescue offer, and anything else
// ends the run.
void Wobzel::CheckEnd()
{
    if (isGameOver) {
        return;
    }
    // Set before the rest so a repeated call returns at once. CheckReturn and RescueResume clear
    // it when the run goes on.
    isGameOver = true;
    SoundManager::PlaySound("death-clock-squeaker");
    if (!debugScene) {
        CheckDeathAchievements();
    }
    // A forced death leaves the character where it hangs, on a hook or in a bird for example.
    if (!forceDeath) {
        DetachWobzel();
        StopPhysics(false);
    }
    if (GameManager* run = GameManager::instance.Get()) {
        // The world is paused for every outcome. CameraDownComplete and RescueResume are the ways
        // back, through the HUD's ResumeWorld.
        run->PauseWorld();
    }
    RunHud* hud = RunHud::Current();
    if (isSkullDeath) {
        CheckEndDoEnd(isFishDeath ? FishDeathExtraDelay : 0.0f);
    } else if (hasTicket) {
        // The ticket is spent here, so the next game over needs a new one to show the wheel.
        hasTicket = false;
        if (FollowTarget* follower = Follower.Get()) {
            follower->TurnOff();
        }
        if (hud != nullptr) {
            hud->HideUI(true);
        }
        AnimateCameraUp(EconomyLoader::CameraUpDelay);
        if (hud != nullptr) {
            hud->ShowDeathWheel();
        }
    } else if (RescueCost >= 0 && StarCount >= RescueCost) {
        if (hud != nullptr) {
            hud->HideUI(false);
            hud->ShowStars();
            hud->ShowRescueScreen();
        }
    } else {
        CheckEndDoEnd(0.0f);
    }
}

// The extra delay is added to the pan and the end screen alike, so their spacing stays the same.
// With a showing bar the camera stops halfway and no end screen is asked for here;
// AnimateCameraUpHalfwayFinish shows it after its own pan.
void Wobzel::CheckEndDoEnd(float extraDelay)
{
    if (FollowTarget* follower = Follower.Get()) {
        follower->TurnOff();
    }
    RunHud* hud = RunHud::Current();
    if (hud != nullptr) {
        hud->HideUI(true);
    }
    const float delay = EconomyLoader::CameraUpDelay + extraDelay;
    if (RunEntryBar* bar = ShowingSweepstakesBar()) {
        AnimateCameraUpHalfway(delay);
        bar->ShowEndAnimation(delay);
    } else {
        AnimateCameraUp(delay);
        if (hud != nullptr) {
            hud->ShowEndScreen(EconomyLoader::endScreenDelay + extraDelay);
        }
    }
}

namespace {

// Clears the hill objects in the box above the camera where it is going.
void ClearAboveCamera(const engine::Transform& camera)
{
    if (ProceduralTerrain* hill = ProceduralTerrain::instance.Get()) {
        const engine::Vec3 p = camera.position();
        // The area is placed one full pan above the camera, also before a halfway pan, and is
        // cleared at once without waiting for the pan's delay.
        hill->DeleteObjectsInArea({p.x, p.y + Wobzel::CAMERA_PAN_UP_OFFSET}, PanClearWidth, PanClearHeight);
    }
}

// The rise is added to the camera's local y, so AnimateCameraDown undoes AnimateCameraUp by
// passing the same offset negated. The follower has to be off meanwhile, or it would compete for
// the camera's position.
engine::Tween PanCamera(engine::Transform* camera, float rise, float seconds, float delay)
{
    return engine::Tweens::MoveLocalY(camera, rise, seconds)
        .SetRelative()
        .SetEase(engine::Ease::InOutCubic)
        .SetDelay(delay);
}

} // namespace

void Wobzel::AnimateCameraUp(float delay)
{
    if (FollowTarget* follower = Follower.Get()) {
        ClearAboveCamera(*follower->transform());
        PanCamera(follower->transform(), CAMERA_PAN_UP_OFFSET, EconomyLoader::CameraUpDownTime, delay);
    }
}

void Wobzel::AnimateCameraUpHalfway(float delay)
{
    if (FollowTarget* follower = Follower.Get()) {
        ClearAboveCamera(*follower->transform());
        // Half the way in half the time keeps the average speed of the full pan: 10 units in 2 s
        // become 5 in 1 s.
        PanCamera(follower->transform(), CAMERA_PAN_UP_OFFSET * 0.5f, EconomyLoader::CameraUpDownTime * 0.5f,
                  delay);
    }
}

void Wobzel::AnimateCameraUpHalfwayFinish(float delay)
{
    if (FollowTarget* follower = Follower.Get()) {
        PanCamera(follower->transform(), CAMERA_PAN_UP_OFFSET, EconomyLoader::CameraUpDownTime * 0.5f, delay)
            .OnComplete([] {
                if (RunHud* hud = RunHud::Current()) {
                    // No delay is needed, as the screen is asked for only when the pan is done.
                    hud->ShowEndScreen(0.0f);
                }
            });
    }
}

void Wobzel::AnimateCameraDown(const std::string& type)
{
    FollowTarget* follower = Follower.Get();
    if (follower == nullptr) {
        // With no camera to move, the run still has to resume, so the last step is taken directly.
        CameraDownComplete(type);
        return;
    }
    // The character may be destroyed during the pan, so the callback looks it up through a handle.
    engine::Handle<Wobzel> self(this);
    PanCamera(follower->transform(), -CAMERA_PAN_UP_OFFSET, EconomyLoader::CameraUpDownTime, 0.0f)
        .OnComplete([self, type] {
            if (Wobzel* wobzel = self.Get()) {
                wobzel->CameraDownComplete(type);
            }
        });
}

// First half of the return from the death wheel. The character cannot die while the camera comes
// down; CameraDownComplete allows it again and resumes the world. The type is passed along because
// its object is spawned only then.
void Wobzel::CheckReturn(const std::string& type)
{
    if (!isGameOver) {
        return;
    }
    isGameOver = false;
    canDie = false;
    deathTimer = 0.0f;
    UpdateDeathClock();
    AnimateCameraDown(type);
    if (RunHud* hud = RunHud::Current()) {
        hud->HideDeathWheel();
    }
}

void Wobzel::CameraDownComplete(const std::string& type)
{
    RunHud* hud = RunHud::Current();
    if (hud != nullptr) {
        hud->ResumeWorld();
    }
    // The pre-delay and the cleared timer go in before canDie is turned on, so the run does not
    // resume with the clock that ended it.
    deathDelay = ResumeDeathDelay;
    deathTimer = 0.0f;
    UpdateDeathClock();
    canDie = true;
    if (FollowTarget* follower = Follower.Get()) {
        follower->TurnOn();
    }
    if (hud != nullptr) {
        hud->ShowUI();
    }
    // The character leaves its present holder before the new bike is spawned below.
    if (type == "Bike") {
        DetachWobzel();
    }
    if (ProceduralTerrain* hill = ProceduralTerrain::instance.Get()) {
        hill->SpawnObject(type);
    }
    if (GameManager* run = GameManager::instance.Get()) {
        run->TempDisablePowerLineCollision(WheelPowerLinePass);
    }
}

// Resumes the run on the spot, with no camera pan to wait for. An ad skips the payment, but the
// price rises and the rescue is counted either way.
void Wobzel::RescueResume(bool isAd)
{
    RunHud* hud = RunHud::Current();
    if (!isAd) {
        // The stars are checked again at payment, and too few leave everything unchanged. The new
        // total then goes to both the ledger and the HUD, which keep their own figures.
        if (StarCount < RescueCost) {
            return;
        }
        StarCount -= RescueCost;
        if (GameManager* run = GameManager::instance.Get()) {
            run->ledger.SetStars(StarCount);
        }
        if (hud != nullptr) {
            hud->SetStars(StarCount);
        }
    }
    RescueSharkAdSeen = true;
    // The price climbs with each rescue up to the cap: 990 with an increment of 20 would be 1010
    // and becomes 999.
    RescueCost = std::min(RescueCost + RescueIncrement, RescueCostCap);
    ++numSharks;
    if (!isGameOver) {
        return;
    }
    isGameOver = false;
    if (hud != nullptr) {
        hud->ResumeWorld();
    }
    deathDelay = ResumeDeathDelay;
    deathTimer = 0.0f;
    UpdateDeathClock();
    canDie = true;
    if (hud != nullptr) {
        hud->ShowUI();
        hud->HideRescueScreen();
        hud->HideStars();
    }
    if (ProceduralTerrain* hill = ProceduralTerrain::instance.Get()) {
        hill->SpawnObject(RescueTemplateFor(SaveManager::rescue_animal.Value()));
    }
    if (GameManager* run = GameManager::instance.Get()) {
        run->TempDisablePowerLineCollision(RescuePowerLinePass);
    }
}

// The rescue was turned down. isGameOver is still set from CheckEnd and the world still paused, so
// just the camera and the closing screens are left to start, as in CheckEndDoEnd without extra
// delay.
void Wobzel::RescueDeath()
{
    RunHud* hud = RunHud::Current();
    if (hud != nullptr) {
        hud->HideRescueScreen();
        hud->HideStars();
    }
    if (FollowTarget* follower = Follower.Get()) {
        follower->TurnOff();
    }
    if (hud != nullptr) {
        hud->HideUI(true);
    }
    if (RunEntryBar* bar = ShowingSweepstakesBar()) {
        AnimateCameraUpHalfway(EconomyLoader::CameraUpDelay);
        bar->ShowEndAnimation(EconomyLoader::CameraUpDelay);
    } else {
        AnimateCameraUp(EconomyLoader::CameraUpDelay);
        if (hud != nullptr) {
            hud->ShowEndScreen(EconomyLoader::endScreenDelay);
        }
    }
}

// The flags must be set before CheckEnd reads them: forceDeath keeps the character attached,
// isSkullDeath skips wheel and rescue, and isFishDeath adds 2 s to the ending.
void Wobzel::FishDeath()
{
    forceDeath = true;
    isSkullDeath = true;
    isFishDeath = true;
    deathTime = FishDeathTime;
    deathDelay = FishDeathDelay;
    CheckEnd();
}

// The character vanishes at once, but the game over comes later from SkullDeathEnd. Setting
// isSkullDeath now makes that CheckEnd go straight to the end, past any ticket or rescue.
void Wobzel::SkullDeath()
{
    isSkullDeath = true;
    SoundManager::PlaySound("skull-poof");
    deathTime = 0.0f;
    FartClouds(SkullPuffScale, SkullPuffOffset, SkullPuffs);
    StopPhysics(false);
    if (engine::PolygonCollider2D* collider = pCollider.Get()) {
        collider->SetEnabled(false);
    }
    SetAllInvisible();
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    StartRoutine(SkullDeathEnd());
}

engine::Routine Wobzel::SkullDeathEnd()
{
    co_await engine::WaitReal{SkullDeathSeconds};
    // Has no effect if the run already ended during the wait, because CheckEnd returns when
    // isGameOver is set.
    CheckEnd();
}
