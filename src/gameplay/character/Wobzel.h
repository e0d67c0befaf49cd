#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "gameplay/RunCharacter.h"

namespace engine {
class Collider2D;
class Collision2D;
class GameObject;
class PolygonCollider2D;
class Renderer;
class Rigidbody2D;
class Sprite;
class SpriteAnimator;
class SpriteRenderer;
class Texture;
class ToolkitSprite;
struct SpriteAnimationClip;
} // namespace engine

class FollowTarget;
class Ride;
class SpecialFartControl;

// The player character, on the object "Wobzel" of the run scene. It owns its one dynamic 2D body with
// a polygon collider, its sprite animator and worn hat, the riding and holding state that hill objects
// share, the run's stars, beans and ticket, the end-of-run rule and the per-run counters that the
// achievements and analytics read. It reads the player's upgrades when the run starts, takes the
// finger's taps, holds, releases and swipes from 0.5 s after the start, keeps a speed measure and
// turns its body along its flight. Its rides see it as a `Rider` and it asks the ridden object's `Ride`
// what to do. One per run scene, reached through `instance`; nothing of it is saved.
class Wobzel : public engine::Component, public RunCharacter {
public:
    // Becomes the instance, finds its parts, takes the stars per bean and the asteroid cream.
    void Awake() override;
    // The start of the run: effect, rescue price, upgrades, HUD counters, layers, input after 0.5 s.
    void Start() override;
    // The frame's work, in its fixed order.
    void Update() override;
    // Keeps a stopped rider on its seat while the ride moves under physics.
    void FixedUpdate() override;
    // Keeps the hat on the clip frame and the upright layers upright.
    void LateUpdate() override;
    // Frees the hat pictures and stops the cannon loop.
    void OnDestroy() override;
    // The character's touches: the ground, hazards that catch it, rides, props and power lines.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // Leaving a ground piece lets the next hard landing change the clip again.
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    // Spikes and forks impale, the eyeball creature bounces, the whale bird swallows.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Class-level ----------------------------------------------------------------------------

    // The character of the running scene; none outside the run scene.
    static engine::Handle<Wobzel> instance;
    // The roll that picks a long hit sound (above 0.8); the engine's random source unless a test sets it.
    static float (*hitSoundRoll)();
    // The infinite bean of this run: boosts use no beans.
    static inline bool hasInfiniteBean = false;

    static constexpr int HIT_SFX_LONG_TOTAL = 6;
    static constexpr int HIT_SFX_POWERLINE_TOTAL = 3;
    // Rise of the camera at the end of the run, world units.
    static constexpr float CAMERA_PAN_UP_OFFSET = 75.0f;
    // Seconds after a boost before the tuck clip.
    static constexpr float ANIM_TUCK_WAIT = 1.0f;
    // Seconds between two achievement checks.
    static constexpr float delayBetweenAchievementChecks = 0.25f;
    // Movement per frame (world units) above which the body turns along its flight.
    static constexpr float alignThreshold = 0.02f;
    // Samples of the speed measure.
    static constexpr int speedSampleCount = 5;

    // A loaded scene's name holds "Test": death achievements, time-outs and bike rides are relaxed.
    bool inDebugScene() const { return debugScene; }

    // Scene settings ---------------------------------------------------------------------------

    // The boost effect on the character.
    engine::Handle<SpecialFartControl> FartEffects;
    // Template names of the smoke puff (falling) and the cloud puff (boosts, rides, skids).
    std::string SmokeTemplate;
    std::string FartTemplate;
    // The follow camera; hill objects shake it through this field.
    engine::Handle<FollowTarget> Follower;
    // The starter bike, mounted when the run starts (none: the character starts free).
    engine::Handle<engine::GameObject> StartAttachObject;
    // The worn hat's display.
    engine::Handle<engine::SpriteRenderer> HatSprite;
    // Template name of the exit portal of the portal trick.
    std::string exitPortalObject;

    // Own parts, found when created ----------------------------------------------------------

    engine::Handle<engine::SpriteAnimator> anim;
    engine::Handle<engine::ToolkitSprite> selfSprite;
    engine::Handle<engine::Rigidbody2D> body;
    engine::Handle<engine::Renderer> selfRenderer;
    engine::Handle<engine::PolygonCollider2D> pCollider;
    // Optional layers of the flip clip ("AnimatedUpright" with "HatSpriteUpright", "AnimatedArm").
    engine::Handle<engine::SpriteAnimator> uprightAnim;
    engine::Handle<engine::SpriteRenderer> uprightHat;
    engine::Handle<engine::SpriteAnimator> armAnim;

    // Riding and holding ---------------------------------------------------------------------

    bool isAttached = false;
    // What the character rides or is held by; its `Ride` component, when it has one, says what that does.
    engine::Handle<engine::GameObject> AttachedObject;
    bool isRidingBike = false;
    bool isRidingAnimal = false;
    bool isRidingVehicle = false;
    // In a shopping cart (written by the cart).
    bool isRidingCart = false;
    // Seconds in the cart; 0 outside it.
    float rideCartTimer = 0.0f;
    // Held by a spike, a spike ball, a hook, a sticky meteorite or the whale bird.
    bool isSpike = false;
    // The rider's place on the ride, in its parent's space, kept while the ride moves.
    bool isSeated = false;
    engine::Vec3 seatLocalPosition;
    engine::Quat seatLocalRotation;

    // Launch and motion ----------------------------------------------------------------------

    // The run proper has begun.
    bool isLaunched = false;
    // A start ramp or the portal launched the run.
    bool isRampLaunched = false;
    // Mean horizontal movement per frame over the last 5 frames, world units (not per second).
    float CurrentSpeed = 0.0f;
    std::vector<float> Speeds;
    // Position at the end of the previous frame's update.
    engine::Vec3 prevPos;

    // End of the run -------------------------------------------------------------------------

    float deathThreshold = 0.02f;
    float delayUntilScoreTimeOut = 22.0f;
    float sameScoreTimer = 0.0f;
    int prevScore = 0;
    float deathDelay = 0.0f;
    float deathTimer = 0.0f;
    float deathTime = 3.0f;
    bool isDying = false;
    bool isDeathClock = false;
    bool canDie = true;
    bool forceDeath = false;
    bool isGameOver = false;
    bool isSkullDeath = false;
    bool isFishDeath = false;

    // The run's economy ----------------------------------------------------------------------

    int StarCount = 0;
    int BeanCount = 0;
    int MaxBeanCount = 0;
    // Stars gathered toward the next bean, and stars per bean.
    int EarnedBean = 0;
    int EarnBean = 0;
    // Seconds a boost is still refused.
    float BeanTimer = 0.0f;
    bool hasTicket = false;
    int RescueCost = 0;
    int RescueIncrement = 0;
    bool RescueSharkAdSeen = false;
    int numSharks = 0;
    // Distances (world units) within which stars and tickets fly to the character; 0: no magnet.
    float magnetRange = 0.0f;
    float ticketmagnetRange = 0.0f;
    bool isGrinder = false;
    bool isSuperGrinder = false;
    int asteroidCreamUsesLeft = 0;
    bool asteroidCreamIsActive = false;

    // Animation, hat and sounds --------------------------------------------------------------

    std::vector<std::string> animCycle{"Wobzel_2", "Wobzel_5", "Wobzel_6"};
    int currAnim = 0;
    std::vector<std::string> animAirCycle{"Wobzel_1", "Wobzel_3", "Wobzel_4"};
    int currAirAnim = 1;
    bool isPlayingAirAnimation = false;
    float airBeanDelay = 0.0f;
    bool canChange = true;
    float changeDelayTimer = 0.0f;
    bool didTouchGround = false;
    // The parsed hat manifest; none until a hat was loaded.
    engine::OptionalJson hatJSON;
    std::shared_ptr<engine::Texture> DefaultHatFrame;
    std::shared_ptr<engine::Sprite> DefaultHatSprite;
    std::vector<std::shared_ptr<engine::Texture>> HatFrames;
    std::vector<std::shared_ptr<engine::Sprite>> HatFrameSprites;
    int lastHatFrame = -1;
    int hitSFX = 1;
    int hitlongSFX = 1;
    int groundSFX = 1;
    int beanFartSFX = 1;
    float hitSFXDelay = 0.0f;
    float groundSFXDelay = 0.0f;
    float hitPowerLineSFXDelay = 0.0f;
    float skidTimer = 0.0f;
    float skidTime = 0.1f;
    float smokeTimer = 0.0f;
    float smokeTime = 0.015f;

    // Input ------------------------------------------------------------------------------------

    bool inputEnabled = false;
    // A touch is down.
    bool isInput = false;
    // The touch began while riding a creature.
    bool isInputOnAnimal = false;
    // World point where the touch began.
    engine::Vec2 startInput;
    // Screen point (pixels) where the touch began; swipe lengths are measured from it.
    engine::Vec2 startInputScreen;
    // Finger travel beyond which a touch is a swipe, in reference pixels (the screen scaled to 720
    // pixels high).
    float swipeThreshold = 100.0f;

    // Grace periods ----------------------------------------------------------------------------

    bool spikeGrace = false;
    float spikeGraceTime = 1.25f;
    bool boostEffectGrace = false;
    float boostEffectGraceTime = 1.0f;
    // Ids of the running grace routines (0: none).
    int spikeGraceTimer = 0;
    int boostEffectGraceTimer = 0;

    // Portal trick -----------------------------------------------------------------------------

    bool isPortaling = false;
    bool portalExitSpawned = false;
    std::vector<engine::Handle<engine::Renderer>> hiddenPortalSprites;
    engine::Tween portalTweener;
    engine::Vec3 exitPortalPos;
    engine::Vec2 portalEnterSpeed{0.5f, 0.5f};
    float portalExitSpeed = 0.0f;
    float portalExitMinSpeed = 50.0f;
    float portalEntrySpeedToDistance = 35.0f;
    float portalTravelDistance = 1050.0f;
    float portalTravelTime = 0.9f;
    float portalExitDelay = 1.0f;
    // What the trick moves (the ride, or the character riding nothing), and whether it is on its way.
    engine::Handle<engine::GameObject> portalMovedObject;
    bool portalTraveling = false;

    // Run counters -----------------------------------------------------------------------------

    int footKick = 0;
    int flatchyRides = 0;
    int bearDecapitate = 0;
    int bikeRides = 0;
    int ticketCollects = 0;
    int forkLand = 0;
    int spikeLand = 0;
    int beanBoost = 0;
    int cloudPunches = 0;
    int spikeBallHit = 0;
    int carHit = 0;
    int hookHit = 0;
    int bombHit = 0;
    int trampolineHit = 0;
    int jellyHitOnFly = 0;
    int cartHitOnSlug = 0;
    int flyRides = 0;
    int slugRides = 0;
    int hamsterRides = 0;
    int rocketRides = 0;
    int truckRides = 0;
    int birdCannonLaunches = 0;
    int deathWheelSpins = 0;
    int droolLand = 0;
    bool droolEscape = false;
    bool sharkRideCar = false;
    bool sharkRideCart = false;
    bool trashHillHit = false;
    // Seconds to the next achievement check.
    float nextAchievementCheck = 0.0f;

    // Controls, pedalling and launch ---------------------------------------------------------------

    // A start object touched the bike or the character: "Ramp", "TVStump", "Stump", "TVRamp",
    // "VentRamp", "BigRamp", "RampOven", "RampStickTire" or "Trashcan".
    void CheckLaunch(const std::string& objName) override;
    // The start explosive went off under the character, with its power multiplier.
    void CheckTNT(float multiplierFactor) override;
    // Clip rate of the character's animators from a per-frame speed: 60 times it, within 0.001..30.
    void SetFrameRate(float fps) override;

    // Riding and holding -----------------------------------------------------------------------

    // Starts a ride or a hold on `t` (ignored while attached): the character becomes its child.
    void AttachWobzel(engine::GameObject* t) override;
    // Ends the current ride or hold and hands the character back to physics (ignored when not attached
    // or when the ride is gone). The first detach of the run is its launch.
    void DetachWobzel() override;
    // Throws the character: an impulse of `horPower` right and `verPower` up, a spin of -180 degrees per
    // second, and the run counts as launched.
    void LaunchWobzel(float horPower, float verPower) override;
    // Zeroes the vertical speed (the horizontal one stays), then an impulse of `horPower` right and
    // `verPower` up, without spin. Bouncing creatures use it.
    void PropelWobzel(float horPower, float verPower) override;
    // Adds `force` to the velocity and `rotForce` (degrees per second) to the spin.
    void AddVelocity(engine::Vec2 force, float rotForce) override;
    // A burst of `num` cloud puffs of size `scale` at `pos`.
    void CloudBurst(float scale, engine::Vec3 pos, int num) override;
    // A burst at the child "FartSpawn" moved `offset` forward: `farts` puffs and 3 more per "atomic" level.
    void FartClouds(float scale, float offset, int farts) override;
    // Stops the character's physics (gravity kept) and that of the body it is attached to.
    void Freeze();
    // Hands the character and the body it is attached to back to physics.
    // Kept: an operation callers may use, though nothing calls it yet.
    void Unfreeze();
    // The character's collider is off for `time` seconds of game time.
    // Kept: an operation callers may use, though nothing calls it yet.
    void TempNoCollide(float time);
    // The character's 2D body.
    engine::Rigidbody2D* GetBody() const { return body.Get(); }
    // The portal ramp's entry: character and ride vanish, travel far down the hill and come out of an
    // exit portal at speed, spinning, with the run launched.
    void DoPortalTrick() override;

    // Bean boost ---------------------------------------------------------------------------------

    // A bean boost along `direction` (length 1); `freeBean` uses no bean.
    void UseBean(engine::Vec2 direction, bool freeBean);
    // Keeps the running boost effect in step with the flight.
    void CheckFart();
    // A star was picked up: stars, and beans refilled from every `EarnBean` stars below the maximum.
    void CollectStar() override;
    // One bean more; `force` may exceed the maximum (the hill's help drop).
    void CollectBean(bool force);
    // A ticket was picked up (one held at most).
    void CollectTicket() override;
    // A sky meteor was flung for the first time: one cream charge used.
    void UseAsteroidCream() override;
    // Switches the cream on with one charge, when it is off and charges are left.
    void ActivateAsteroidCream();
    // Nothing: the cream goes off only with its last charge.
    void DeactivateAsteroidCream() {}
    bool GetAsteroidCreamActive() const { return asteroidCreamIsActive; }
    // Kept: an operation callers may use, though nothing calls it yet.
    bool GetAsteroidCreamReady() const { return asteroidCreamUsesLeft > 0; }
    int GetAsteroidCreamUsesLeft() const { return asteroidCreamUsesLeft; }
    // Asteroid-cream charges of a run: the cream's power times (the cream upgrade's level + 1).
    int GetAsteroidCreamMaxUses() const;

    // Animation ----------------------------------------------------------------------------------

    // Plays a clip of the character (from its first frame unless it already plays; `forcePlay`
    // restarts it).
    void PlayAnim(const std::string& animName, bool forcePlay) override;
    // Stops the main, arm and upright animators.
    void StopAnim();
    // Resumes the main animator, and the arm and upright ones while their layers are shown.
    // Kept: an operation callers may use, though nothing calls it yet.
    void ResumeAnim();
    // A clip of the main animator completed.
    void AnimComplete(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip);
    // Loads the worn hat's pictures and places it.
    void LoadHat();
    // Places the hat for the current clip frame; with `updateTexture` also picks its picture.
    void UpdateHat(bool updateTexture);

    // End of the run -----------------------------------------------------------------------------

    // Refreshes the death-clock digits above the character.
    void UpdateDeathClock();
    // A ride caught the character: the death clock stops and its digits go.
    void ExitDeathClock();
    // The game-over decision: freezes the world and chooses the end, the death wheel or the rescue offer.
    void CheckEnd();
    // Straight to the end screen, `extraDelay` seconds later than usual.
    void CheckEndDoEnd(float extraDelay);
    // The camera pans of the game over (tweens of the follow camera's local y).
    void AnimateCameraUp(float delay);
    void AnimateCameraUpHalfway(float delay);
    void AnimateCameraUpHalfwayFinish(float delay);
    void AnimateCameraDown(const std::string& type);
    // The death wheel has a result (ignored unless game over): the camera comes back down first.
    void CheckReturn(const std::string& type);
    // The camera is back after the wheel: the run resumes and the prize is placed.
    void CameraDownComplete(const std::string& type);
    // The rescue was bought with run stars (`isAd` false) or watched for (true).
    void RescueResume(bool isAd);
    // The rescue was declined or its time ran out.
    void RescueDeath();
    // The whale bird took the character too deep: the run ends inside the bird.
    void FishDeath() override;
    // The death wheel's skull: the character vanishes and the run ends.
    void SkullDeath();
    // The rescue creature's template for a saved "rescue_animal".
    static std::string RescueTemplateFor(const std::string& rescueAnimal);
    // The digit the death clock shows for a clock at `timer` of `time` ticks.
    static int DeathClockDigit(float timer, float time);

    // Sounds and visibility ------------------------------------------------------------------------

    // Reports every run achievement whose condition holds on the current hill (four times a second).
    void CheckAchievements();
    // The achievements tested once when the run ends (game-over decision).
    void CheckDeathAchievements();

    // Stops the scream and every hit sound of the character.
    void StopWobzelHitSFX() override;
    // The character's hit sound: a short one (at most every 0.5 s) or, one time in five, a long one
    // (blocking the next for 2 s); it cuts the scream. Props and bursting rescue creatures call it too.
    void HitSFX();
    // One of the power-line hit sounds, at most once a second (a ride touching a line calls it too).
    void HitSFXPowerLine() override;
    // Shows or hides the main body and the hat.
    void SetSelfVisible(bool state);
    // Shows or hides the flip's upright layer and its hat.
    void SetUprightVisible(bool state);
    // Hides every layer of the character (a ride draws it).
    void SetAllInvisible();

    // As a rider -------------------------------------------------------------------------------

    bool IsAttached() const override { return isAttached; }
    engine::GameObject* AttachedTo() const override { return isAttached ? AttachedObject.Get() : nullptr; }
    void AttachTo(engine::GameObject& ride) override { AttachWobzel(&ride); }
    engine::GameObject& Self() override { return *gameObject(); }
    engine::Rigidbody2D* Body() override { return body.Get(); }
    float Speed() const override { return CurrentSpeed; }
    const engine::GameObject* StartRide() const override { return StartAttachObject.Get(); }
    bool Portaling() const override { return isPortaling; }
    // The starter bike waits in a portal: held at a tilt, neither body turning or falling, not launched.
    void PortalHold(engine::GameObject& bike) override;
    void Settle(bool gravityOff) override;
    void SetColliderEnabled(bool enabled) override;
    bool SitOnSeat(engine::GameObject& t, engine::Transform* seat, float zDegrees) override;
    bool CopySeatPose(engine::GameObject& t, engine::Transform* seat) override;
    void HatOnSeat(engine::Transform* seat, const std::string& hatPath) override;
    void HideAll() override { SetAllInvisible(); }
    void VehiclePuffs() override;
    void SetRiding(Riding riding) override;
    void SetHeld(bool held) override { isSpike = held; }
    void LetGoHold() override;
    void Dismount() override { DetachWobzel(); }
    void HoldAnimFrame() override;
    void StopTuck() override;
    void Tutorial(const char* type, const char* icon, float delay, bool centred) override;
    void ShowTruckControls() override;
    void HideTruckControls() override;
    void HideBikePedals() override;
    int& Count(Counter counter) override;
    int& Count(HitCounter counter) override;
    bool& RunFlag(Flag flag) override;
    engine::GameObject* LastAttached() const override { return AttachedObject.Get(); }
    float MagnetRange() const override { return magnetRange; }
    float TicketMagnetRange() const override { return ticketmagnetRange; }
    FollowTarget* CameraFollower() const override;
    engine::SpriteRenderer* Hat() const override;
    engine::PolygonCollider2D* Collider() const override;
    std::string CurrentClip() const override;
    void EarnAchievement(const char* id) override { Earn(id); }
    void EarnAchievementSteps(int count, const char* a, const char* b, const char* c) override
    {
        EarnSteps(count, a, b, c);
    }

private:
    // Saved upgrades and switches of the run (start step 10).
    void ApplyUpgrades();
    // Finds the optional flip layers and switches them off (start step 13).
    void FindOptionalLayers();
    // Reports the hill-2 unlock when the four items are owned (start step 14).
    void CheckHill2Unlock();
    engine::Routine EnableInputAfter(float seconds);

    // Frame steps, in their order.
    void PortalUpdate();
    void EndHeldInput();
    void CountDownTimers(float dt);
    void CheckAirAnimations();
    // A boost's particle effect or trail still runs: no air or fall clips.
    bool BoostEffectRunning() const;
    // The next clip of the air cycle, when no boost effect runs and nothing holds the character.
    void PlayAirAnim();
    // One smoke puff of the fast fall.
    void FallSmoke();
    // Contacts: the ground, a catching hazard, impalement and the skid puff.
    void GroundContact();
    bool CatchContact(engine::GameObject& other);
    void OtherContact(engine::GameObject& other, const engine::Rigidbody2D* otherBody);
    void Impale(engine::Collider2D& spike);
    void SkidPuff();
    void FlingMeteor(engine::GameObject& other);
    void AlignRotation();
    void RunEndRule();
    engine::Routine SkullDeathEnd();
    void ApplyTestSceneRules();
    void UpdateSpikeState();
    void SampleSpeed();
    // Returns false when the frame's remaining riding work is skipped (the starter bike in a portal).
    bool UpdateRiding();
    void UpdateBeanTimer(float dt);
    void UpdateInput();
    void UpdateAchievementTimer(float dt);

    // Hill objects whose name `matches`, within `reach` of the character (x and y).
    int CountHillObjectsNear(float reach, bool (*matches)(const std::string&)) const;
    void EnforcePortalHiding();
    // Portal trick stages: the travel, the wait at the exit, the exit portal and the exit.
    void PortalTravel();
    void DelayPortalTrickEnd(float delay);
    void MakePortalExit();
    void FinishPortalTrick();

    // Input.
    void StartInput(engine::Vec2 screen, engine::Vec2 world);
    void CheckInput(engine::Vec2 screen, engine::Vec2 world);
    void TapRide();
    void HoldRide();
    void ReleaseRide();
    bool CanSwipe() const;
    // The ride component of what the character rides or is held by; nullptr when none.
    Ride* CurrentRide() const;

    // The character's physics stopped (kinematic, still, asleep; `gravityOff` also drops its gravity) or
    // handed back (dynamic, gravity 1, collider on, awake).
    void StopPhysics(bool gravityOff);
    void RestorePhysics();
    // The name of the attached object, "" when none.
    std::string AttachedName() const;

    // The ride's counter reached 1, 2, 3: the three achievements of that step.
    static void EarnSteps(int count, const char* a, const char* b, const char* c);
    static void Earn(const char* id);
    engine::Routine CollideAfter(float seconds);

    // The bean boost's push on what is near, its effect and sound, and the grace periods.
    void Explode();
    void Fart();
    void RestartTuck();
    engine::Routine ChangeAnimTuck();
    engine::Routine EndSpikeGrace(float seconds);
    engine::Routine EndBoostEffectGrace(float seconds);

    bool debugScene = false;
};
