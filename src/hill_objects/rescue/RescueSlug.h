#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "hill_objects/rescue/RescueCreature.h"

namespace engine {
class ConstantForce2D;
class GameObject;
class PolygonCollider2D;
class Renderer;
class Rigidbody2D;
class Transform;
} // namespace engine

class Slug;
class SpriteRendAnim;

// The rescue slug of the continue offer: a soft body of jointed parts that crawls along the hill with
// the character on the seat on its back. Holding the finger drives the mover; bodies in its way are
// shoved ahead and static props in front are smashed with small puffs. It ends after a time (or a
// run-distance gain) by exploding and handing its velocity to the character. On the root of the
// "RescueSlug" template (built by `RescueRideTemplates`).
class RescueSlug : public engine::Cloneable<RescueSlug, RescueCreature> {
public:
    // Seat speed (units/s) under which the slug counts as resting.
    static constexpr float slowSpeedLimit = 4.0f;
    // The seat spins at most this fast either way, degrees per second.
    static constexpr float seatAngularLimit = 45.0f;
    // Least seconds between two smash sounds.
    static constexpr float smashSoundSpacing = 0.75f;
    // The seat's collider is on while the seat stays this close to the main body.
    static constexpr float seatColliderReach = 20.0f;

    // Becomes the instance; every body held still for the fly-in; the mover tuned from the economy.
    void Awake() override;
    // Flies in to the character; the pick-up follows.
    void Start() override;
    void Update() override;

    // As a ride: an animal seat; a held touch propels it.
    void Board(Rider& rider, engine::Transform* seat) override;
    bool Ridden(Rider& rider) override;
    void Hold(Rider& rider) override;
    void Release(Rider& rider) override;

    // The rescue slug in play, or none.
    static engine::Handle<RescueSlug> instance;
    // Live bodies a rescue slug in play is allowed on the hill on top of the hill's body limit.
    static constexpr int HillBodyAllowance = 5;
    // The character may sink below the ground on the slug without being lifted back.
    bool HoldsBelowGround() const override { return true; }

    // The pick-up at the end of the fly-in: the bodies let loose, the character seated.
    void Attach() override;
    // Starts the boost (every frame while the finger is held).
    void Propel();
    // Ends the boost (the finger was lifted).
    void Stop();
    // Bursts once: the rider is let go with the creature's velocity and spin, and the creature goes.
    // Later calls do nothing.
    void Explode() override;
    // Smashes a static object the front touched, unless it is one that must stay.
    void DestroyObjectInFront(engine::GameObject* object);
    // Counts a shoved shopping cart once (a part of a cart counts as its cart).
    void RegisterCartHit(engine::Rigidbody2D& shoved);
    // The smash puff at `position` (world), with its sound at most once per `smashSoundSpacing`.
    void SmallExplosion(engine::Vec3 position);

    // The five drawn states: each list's renderers on or off (showing also activates their objects).
    void SetWobzelVisible(bool state);
    void SetPhysSlugVisible(bool state);
    void SetStaticSlugVisible(bool state);
    void SetStaticLegsVisible(bool state);
    void SetDynamicLegsVisible(bool state);

    // Template settings -------------------------------------------------------------------------

    // The main body (its velocity goes to the character at the end), the seat and its collider.
    engine::Handle<engine::Rigidbody2D> body;
    engine::Handle<engine::Rigidbody2D> seatBody;
    engine::Handle<engine::PolygonCollider2D> seatBodyCol;
    // Where the seat belongs on the back.
    engine::Handle<engine::Transform> seatGoal;
    // On only while the finger is held.
    engine::Handle<engine::ConstantForce2D> force;
    std::string explosionTemplate;
    std::string debrisTemplate;
    std::vector<engine::Handle<engine::Renderer>> wobzelObjects;
    std::vector<engine::Handle<engine::Renderer>> slugObjects;
    std::vector<engine::Handle<engine::Renderer>> staticObjects;
    std::vector<engine::Handle<engine::Renderer>> staticLegs;
    std::vector<engine::Handle<engine::Renderer>> physicsLegs;
    // Clips "idle" (resting) and "slug" (crawling).
    engine::Handle<SpriteRendAnim> spriteAnim;
    // Pull of the seat toward `seatGoal` while not boosting.
    float magnetForce = 1000.0f;
    int debrisCount = 5;
    float legSwitchDelay = 0.5f;

    // State -------------------------------------------------------------------------------------

    // Every body of the slug and its children.
    std::vector<engine::Handle<engine::Rigidbody2D>> allBodies;
    engine::Handle<Slug> slugControl;
    // Seconds until the next smash sound may play.
    float explosionSFXDelay = 0.0f;
    float animSwitchTimer = 0.0f;
    bool legSwitchStatic = false;
    // The shopping carts this slug has shoved.
    std::vector<engine::Handle<engine::Rigidbody2D>> cartRB;

private:
    // One riding frame of `dt` seconds: seat, rest/motion switch, timers and limit.
    void Ride(float dt);
    void SeatMagnet(float dt);
    void SwitchRestOrMotion(float dt);
    // Switches the springs of the soft body (off while every body is held for the fly-in).
    void SetSpringsEnabled(bool state);
    static void SetVisible(const std::vector<engine::Handle<engine::Renderer>>& list, bool state);
};
