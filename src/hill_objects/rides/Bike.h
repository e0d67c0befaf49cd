#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "gameplay/HillRides.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteAnimator;
class ToolkitSprite;
} // namespace engine

// A bike the character rides: the starter bike every drop begins on, or a golden bike found on the
// hill (`canAttach` set). The starter bike fits the equipped wheel and booster when it starts; each tap
// pedals it forward, the booster fires 25 units before the slope, and its frame and limb clips follow
// the rider's speed. It needs a 2D body on its own object, the children "Seat", "Rocket" (with the smoke
// anchors "Rocket-N-Smoke"), and two wheels "Wheel-Front" and "Wheel-Back" with bodies of their own.
// Built by `HillObjectTemplates::BuildBike`; as a ride it tells the character how to sit, pedal and leave.
class Bike : public engine::Cloneable<Bike, BikeControl>, public Ride {
public:
    // As a ride: seated on the frame; it pedals on a tap and throws the rider off when it tips over.
    void Board(Rider& rider, engine::Transform* seat) override;
    bool Ridden(Rider& rider) override;
    void Tap(Rider& rider) override;
    void Leave(Rider& rider) override;
    // A swipe boosts from the starter bike only (never from a golden bike).
    bool AllowsSwipe() const override { return starterBike; }
    // As the run sees it.
    bool IsStarterBike() const override { return starterBike; }
    void SetCanAttach(bool can) override { canAttach = can; }
    // True for a tilt (degrees) at which the starter bike throws its rider off.
    static bool IsTippedOver(float zDegrees);
    // Chooses the role and fits the saved upgrades.
    void Start() override;
    // Pedal-sound delay, bumpy wheels, idle hold, booster burn and smoke.
    void Update() override;

    // One booster row: the economy values it reads and its fixed smoke look and sound.
    struct Booster {
        int id = 0;
        float speed = 0.0f;
        float time = 0.0f;
        float puffInterval = 0.0f;
        float puffJitter = 0.0f;
        float puffScale = 0.0f;
        const char* sound = "";
    };
    // The booster with this id, or nullptr for one outside the table (5 among them).
    static const Booster* FindBooster(int id);
    // The pedal-stroke impulse of a wheel id (read from the economy table); false outside 0..7.
    static bool WheelSpeed(int id, float& speed);
    // Wheel ids whose wheels bump once per turn.
    static bool IsBumpyWheel(int id) { return id == 0 || id == 4; }
    // Wheel ids that start at a random angle.
    static bool HasRandomStartAngle(int id) { return id == 0 || id == 4 || id == 6; }
    // Clip rate (frames per second) of a per-frame speed: 60 times it within 0.001 .. 30.
    static float FrameRateOf(float fps);

    // Scene settings ---------------------------------------------------------------------------

    // Templates of the golden role's star, wreck and explosion.
    std::string StarTemplate;
    std::string BrokeBikeTemplate;
    std::string ExplosionTemplate;
    // Template of the booster's smoke puff.
    std::string SmokeTemplate;
    // The wheel objects ("Wheel-Front", "Wheel-Back"), each with a body and a `Wheel`.
    std::vector<engine::Handle<engine::ToolkitSprite>> Wheels;
    // The booster on the child "Rocket".
    engine::Handle<engine::SpriteAnimator> Rocket;
    // The frame (its object has the body that idles) and the rider's limbs drawn on the bike.
    engine::Handle<engine::SpriteAnimator> Frame;
    engine::Handle<engine::SpriteAnimator> ArmFront;
    engine::Handle<engine::SpriteAnimator> ArmBack;
    engine::Handle<engine::SpriteAnimator> LegFront;
    engine::Handle<engine::SpriteAnimator> LegBack;

    // State ------------------------------------------------------------------------------------

    // The rider rests: the idle clips run and the bike stands; a tap clears it.
    bool isIdle = true;
    float idleTimer = 0.0f;
    // Seconds between restarts of the idle clips.
    float idleTime = 3.0f;
    // The golden role: a bike on the hill the character can board.
    bool canAttach = false;
    // Set by the starter role when it starts.
    bool starterBike = false;
    // Impulse of one pedal stroke (from the wheel table).
    float bikeSpeed = 3.0f;
    float speedOffset = 0.0f;
    // Booster impulse per frame while it burns; 0 without a booster.
    float rocketSpeed = 0.0f;
    // The booster has fired (stays set after its burn).
    bool rocketEnabled = false;
    float rocketTimer = 0.0f;
    float rocketTime = 0.0f;
    // The fitted wheel bumps once per turn.
    bool crik = false;
    int rocketType = 0;
    // Golden role: seconds of riding, and whether it is wrecked.
    float bikeDuration = 0.0f;
    bool bikeDead = false;
    // The next pedal sound, 1 to 5, and seconds until one may play again.
    int bikeSFX = 1;
    float bikeSFXDelay = 0.0f;
    float explosionSFXDelay = 0.0f;
    // Smoke puffs are being made every `smokeTime` seconds.
    bool isSmoke = false;
    float smokeTimer = 0.0f;
    float smokeTime = 0.02f;
    // The whoopie cushion's timed bursts (seconds of burn) and its powers.
    static constexpr int numWhoopieBursts = 3;
    std::array<float, numWhoopieBursts> timedWhoopieBursts{0.01f, 0.45f, 0.75f};
    float whoopieIdlePower = 0.01f;
    float whoopieBurstPower = 25.0f;
    int numBurstsMade = 0;
    // The bike's own body, taken when it starts.
    engine::Handle<engine::Rigidbody2D> body;
    engine::Tween fallTween;

    // Operations -------------------------------------------------------------------------------

    // Fits booster `rocket`: its tuning, and the "Rocket" object shown on its first frame (hidden for 0).
    void UpgradeRocket(int rocket);
    // Fits wheel `wheel`: stroke, bumps, sprites "Wheel_<id>" and the tap meter's maximum.
    void UpgradeWheels(int wheel);
    // Restarts the idle look.
    void PlayIdle();
    // The frame's clip, then the pedalling limb clips unless they already play.
    void PlayAnims();
    // Starts the frame clip of the role unless it already plays.
    void MakeGold() override;
    // Activate / deactivate the four limb objects.
    void ShowAnims();
    void HideAnims();
    // Stops the frame and the limbs.
    void StopAnims();
    // Clip rate of the frame and limbs from a speed in world units per frame.
    void SetFrameRate(float fps);
    // Bike and wheel bodies kinematic (true) or dynamic (false).
    void PhysLockBike(bool state) override;
    // One pedal stroke (a tap); only the starter bike reacts.
    void Propel();
    // Fires the fitted booster once; nothing without a booster or when it already fired.
    void StartRocket();
    // Ends the burn's smoke and holds the booster clip.
    void StopRocket() override;
    // One smoke puff at the fitted booster's anchor.
    void CreateSmoke();

    // Golden role ------------------------------------------------------------------------------

    // The death wheel's prize drops onto the character: 1 s to where it stands now, easing in
    // (quartic), then a cloud burst at the character. The tween is kept in `fallTween`.
    void StartFallTween() override;
    // The pickup: a drop still running jumps to its end, the golden music, 0.25 up, the "Collider"
    // child on, physics back, the kick.
    void UnlockBike();
    // An impulse of 50 along the bike's right direction, applied 10 units behind it.
    void Boost();
    // Smashes every hill object within 4 units (but stars, tickets, the character, the bike itself and
    // power lines) into an explosion and 3 to 5 flung stars.
    void DestroyObjectsAround();
    // The smash's explosion sprite at `position`, and "explosion-tiny" at most every 0.75 s.
    void Explosion(engine::Vec3 position);
    // 3 to 5 stars flung from `position`.
    void SpawnStars(engine::Vec3 position);
    // The end of the ride: the gameplay music again, the wreck in the bike's place, the bike gone.
    void ExplodeBike();
    // The ride's speed correction for a body angle in degrees: nose up slows, nose down speeds up,
    // within -10 .. 10.
    static float SpeedOffsetOf(float angleDegrees);

private:
    // The waiting golden bike: locked in place, wheel 1, no booster, limbs hidden.
    void GoldenStart();
    // The ride's countdown, smash and steering, then the pickup check.
    void UpdateGolden(float dt);
    void UpdateBumps();
    void UpdateRocket(float dt);
    // The limb animators, in a fixed order.
    std::array<engine::SpriteAnimator*, 4> Limbs() const;
};
