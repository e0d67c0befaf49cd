/*
 * Sets the character up for a run, drives its frame in a fixed order and clears up after it. Awake
 * publishes the instance and finds the parts, kept as handles that later steps test for null
 * before use. Start turns saved upgrades into run values, fills the HUD from them and holds input
 * back for a moment. Update then passes control through small steps that share flags such as
 * isSpike, isAttached and inputEnabled. LateUpdate follows with the hat and the upright layers,
 * whose poses depend on what the frame did.
 */
#include "gameplay/character/Wobzel.h"

#include <algorithm>

#include "core/EconomyLoader.h"
#include "core/ItemOwnership.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Time.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillRides.h"
#include "gameplay/RunAwards.h"
#include "gameplay/RunHud.h"
#include "gameplay/SpecialFartControl.h"
#include "presentation/SoundManager.h"

engine::Handle<Wobzel> Wobzel::instance;

namespace {

// Seconds after the start of the run before the finger counts.
constexpr float InputEnableDelay = 0.5f;
// The four items whose ownership unlocks the hill-2 achievement.
constexpr const char* Hill2UnlockItems[] = {"wheel-7", "rocket-7", "ramp-7-portal", "ramp-bomb"};

bool Owned(const std::string& itemId)
{
    return ItemOwnership::GetPurchased(itemId);
}

} // namespace

void Wobzel::Awake()
{
    instance = this;
    anim = GetComponent<engine::SpriteAnimator>();
    selfSprite = GetComponent<engine::ToolkitSprite>();
    body = GetComponent<engine::Rigidbody2D>();
    selfRenderer = GetComponent<engine::Renderer>();
    pCollider = GetComponent<engine::PolygonCollider2D>();
    // Capacity for 6 entries, one above the 5 samples of the measure, so filling it that far does
    // not reallocate.
    Speeds.reserve(speedSampleCount + 1);
    EarnBean = EconomyLoader::GetCurrentBeanStars();
    if (SaveManager::asteroidcreampurchased.Value()) {
        asteroidCreamUsesLeft = GetAsteroidCreamMaxUses();
        asteroidCreamIsActive = true;
    }
}

// Level 0 still gives one full power's worth of charges, and level 2 gives three times that.
int Wobzel::GetAsteroidCreamMaxUses() const
{
    return EconomyLoader::AsteroidCreamPowerAdd * (SaveManager::asteroidcreamupgrades.Value() + 1);
}

void Wobzel::Start()
{
    if (SpecialFartControl* effects = FartEffects.Get()) {
        effects->selectedFart = SaveManager::fart.Value();
    }
    RescueCost = EconomyLoader::RescueStart;
    RescueIncrement = EconomyLoader::RescueIncrement;
    RescueSharkAdSeen = false;
    UpdateDeathClock();
    if (engine::GameObject* bike = StartAttachObject.Get()) {
        AttachWobzel(bike);
    }
    StartRoutine(EnableInputAfter(InputEnableDelay));
    debugScene = false;
    for (const std::string& sceneName : engine::Engine::Current().LoadedSceneNames()) {
        // One matching scene is enough, and the match is case-sensitive: "HillTest" counts,
        // "hilltest" does not.
        debugScene = debugScene || sceneName.find("Test") != std::string::npos;
    }
    LoadHat();
    if (engine::SpriteAnimator* animator = anim.Get()) {
        animator->animationCompleted.Add(
            [this](engine::SpriteAnimator& completed, const engine::SpriteAnimationClip& clip) {
                AnimComplete(completed, clip);
            });
    }
    // Taken after the starter bike is mounted, so a shift made by mounting is not measured as
    // movement.
    prevPos = transform()->position();
    // Has to run before the HUD block below, which shows the BeanCount set here.
    ApplyUpgrades();
    StarCount = 0;
    if (GameManager* run = GameManager::instance.Get()) {
        run->ledger.SetStars(StarCount);
    }
    hasTicket = false;
    if (RunHud* hud = RunHud::Current()) {
        hud->UpdateBeanCount(BeanCount);
        hud->UpdateBeanLid(0, EarnBean);
        hud->SetStars(0);
        hud->UpdateTicketCount(false, false);
    }
    portalTravelDistance = EconomyLoader::PortalTravelDistance;
    portalTravelTime = EconomyLoader::PortalTravelTime;
    portalExitDelay = EconomyLoader::PortalExitDelay;
    FindOptionalLayers();
    CheckHill2Unlock();
}

engine::Routine Wobzel::EnableInputAfter(float seconds)
{
    co_await engine::WaitGame{seconds};
    inputEnabled = true;
}

void Wobzel::ApplyUpgrades()
{
    // One saved number selects at most one of the two flags: 1 the grinder, 2 the super grinder,
    // anything else neither.
    int grinder = SaveManager::grinder.Value();
    isGrinder = grinder == 1;
    isSuperGrinder = grinder == 2;
    magnetRange = EconomyLoader::WobzelStarMagnetMult * static_cast<float>(SaveManager::magnet.Value());
    ticketmagnetRange =
        EconomyLoader::WobzelTicketMagnetMult * static_cast<float>(SaveManager::ticketmagnet.Value());
    float bounciness = EconomyLoader::WobzelBounceBase + EconomyLoader::WobzelBounceIncreasePerUpgrade *
                                                             static_cast<float>(SaveManager::rubber.Value());
    float friction = EconomyLoader::WobzelFrictionBase - EconomyLoader::WobzelFrictionReducePerUpgrade *
                                                             static_cast<float>(SaveManager::babyoil.Value());
    if (engine::PolygonCollider2D* collider = pCollider.Get()) {
        // A new material is built for this collider, so other colliders keep their own friction
        // and bounce.
        collider->SetSharedMaterial(
            std::make_shared<engine::PhysicsMaterial2D>("Wobzel", friction, bounciness));
    }
    // This flag is static and outlives the character, so each run start must overwrite it.
    hasInfiniteBean = SaveManager::infinitebean.Value();
    BeanCount = SaveManager::bean.Value() + EconomyLoader::WobzelInitBeanCount;
    // The starting count is also the ceiling, so stars can only win back beans already spent.
    MaxBeanCount = BeanCount;
}

// Both layers may be absent from the object; their handles then stay empty and LateUpdate skips
// them.
void Wobzel::FindOptionalLayers()
{
    if (engine::Transform* upright = transform()->Find("AnimatedUpright")) {
        uprightAnim = upright->gameObject()->GetComponent<engine::SpriteAnimator>();
        if (engine::Transform* hat = upright->Find("HatSpriteUpright")) {
            uprightHat = hat->gameObject()->GetComponent<engine::SpriteRenderer>();
            hat->gameObject()->SetActive(false);
        }
        upright->gameObject()->SetActive(false);
    }
    if (engine::Transform* arm = transform()->Find("AnimatedArm")) {
        armAnim = arm->gameObject()->GetComponent<engine::SpriteAnimator>();
        arm->gameObject()->SetActive(false);
    }
}

void Wobzel::CheckHill2Unlock()
{
    for (const char* item : Hill2UnlockItems) {
        if (!Owned(item)) {
            return;
        }
    }
    RunAwards::Earn(StringConst::Achieve::all_unlocks);
}

void Wobzel::Update()
{
    float dt = engine::Time::deltaTime();
    // Stands before the pause and game-over exits, so the portal step also runs in those frames.
    if (isPortaling) {
        PortalUpdate();
    }
    if (GameManager::IsPaused()) {
        EndHeldInput();
        return;
    }
    if (isGameOver) {
        return;
    }
    // From here on nothing runs while paused or after game over, so these timers stand still then.
    CountDownTimers(dt);
    CheckAirAnimations();
    CheckFart();
    AlignRotation();
    RunEndRule();
    if (debugScene) {
        ApplyTestSceneRules();
    }
    // Follows the test-scene rules because they may detach the character, which changes the holder
    // examined here.
    UpdateSpikeState();
    skidTimer += dt;
    changeDelayTimer = std::max(0.0f, changeDelayTimer - dt);
    SampleSpeed();
    // A false result skips only the bean timer; input and achievement checks still get their turn.
    if (UpdateRiding()) {
        UpdateBeanTimer(dt);
    }
    if (inputEnabled) {
        UpdateInput();
    }
    if (!debugScene) {
        UpdateAchievementTimer(dt);
    }
}

// The delays have no floor: zero or below means elapsed, and they keep falling until set again.
// The cart timer counts up instead and returns to 0 in the first frame outside the cart.
void Wobzel::CountDownTimers(float dt)
{
    hitSFXDelay -= dt;
    groundSFXDelay -= dt;
    hitPowerLineSFXDelay -= dt;
    rideCartTimer = isRidingCart ? rideCartTimer + dt : 0.0f;
    airBeanDelay -= dt;
}

void Wobzel::ApplyTestSceneRules()
{
    if (sameScoreTimer >= delayUntilScoreTimeOut) {
        sameScoreTimer = 0.0f;
    }
    engine::GameObject* ride = AttachedObject.Get();
    if (isAttached && ride != nullptr) {
        if (BikeControl* bike = ride->GetComponent<BikeControl>()) {
            bike->SetCanAttach(false);
            DetachWobzel();
        }
    }
}

// Keeps the impaled pose by stopping the animator every frame, since another step may have started
// a clip. The state ends once the body is no longer kinematic and the holder's name has neither
// "SpikeBall" nor "Hook"; a holder named "SpikeBall_2" therefore keeps it even with a dynamic
// body.
void Wobzel::UpdateSpikeState()
{
    if (!isSpike) {
        return;
    }
    if (engine::SpriteAnimator* animator = anim.Get()) {
        animator->Stop();
    }
    engine::Rigidbody2D* rb = body.Get();
    // AttachedObject can still name the last ride after a detach, so isAttached decides whether it
    // counts.
    std::string holder = isAttached ? AttachedName() : std::string();
    bool held = holder.find("SpikeBall") != std::string::npos || holder.find("Hook") != std::string::npos;
    if (rb != nullptr && rb->bodyType() != engine::RigidbodyType2D::Kinematic && !held) {
        isSpike = false;
        // currAnim must stay a valid index into animCycle, which starts with three clips.
        PlayAnim(animCycle[static_cast<std::size_t>(currAnim)], false);
    }
}

void Wobzel::UpdateBeanTimer(float dt)
{
    if (!isLaunched) {
        return;
    }
    BeanTimer -= dt;
    // Holds in every launched frame until a boost raises BeanTimer again, so the HUD calls below
    // repeat.
    if (BeanTimer <= 0.0f) {
        if (RunHud* hud = RunHud::Current()) {
            hud->ShowBeanUI();
            hud->RunTutorial(StringConst::Prefs::Tutorial2, "tutorial-beancan", 0.0f, true);
        }
    }
}

void Wobzel::UpdateAchievementTimer(float dt)
{
    nextAchievementCheck -= dt;
    if (nextAchievementCheck <= 0.0f) {
        CheckAchievements();
        // The interval is set, not added, so overshoot is dropped: with 0.1 s frames, 0.25 runs to
        // 0.15, 0.05 and -0.05, giving a check every 0.3 s.
        nextAchievementCheck = delayBetweenAchievementChecks;
    }
}

void Wobzel::LateUpdate()
{
    // The worn hat is placed first because the upright hat copies its local pose further down.
    UpdateHat(true);
    engine::SpriteAnimator* upright = uprightAnim.Get();
    bool uprightShown = upright != nullptr && upright->gameObject()->activeSelf();
    if (engine::SpriteAnimator* arm = armAnim.Get(); arm != nullptr && uprightShown) {
        arm->transform()->SetRotation(engine::Quat::Identity());
    }
    if (upright != nullptr) {
        // World rotation, not local: it cancels the character's spin, which the layer would
        // otherwise inherit as its child.
        upright->transform()->SetRotation(engine::Quat::Identity());
    }
    engine::SpriteRenderer* worn = HatSprite.Get();
    engine::SpriteRenderer* uprightWorn = uprightHat.Get();
    if (worn != nullptr && uprightWorn != nullptr) {
        uprightWorn->transform()->SetLocalPosition(worn->transform()->localPosition());
        uprightWorn->transform()->SetLocalRotation(worn->transform()->localRotation());
    }
    // Comes last so that it acts after the frame's other steps have shown or hidden sprites.
    EnforcePortalHiding();
}

void Wobzel::OnDestroy()
{
    HatFrames.clear();
    HatFrameSprites.clear();
    SoundManager::StopSound("bird-canon-loop");
    // Another character may have become the instance in its own Awake by now; clearing it
    // unconditionally would drop that one.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

std::string Wobzel::AttachedName() const
{
    engine::GameObject* ride = AttachedObject.Get();
    return ride != nullptr ? ride->name() : std::string();
}
