#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/Ride.h"

namespace engine {
class Collision2D;
class GameObject;
class Rigidbody2D;
class SpriteAnimator;
} // namespace engine

// The flapping bird: it flaps along on its own every few seconds, takes the character on when it comes
// near, and flaps upward on every tap for a limited number of flaps (the last tap kills it and pushes
// the character on). It dies on touching anything but the character. The character's tap calls
// `Flap(true)`. On the root of the "Flatchy" template (a body with its rotation frozen); built by
// `CreatureTemplates`.
class Flatchy : public engine::Cloneable<Flatchy>, public Ride {
public:
    // As a ride: an animal seat that flaps on a tap.
    void Board(Rider& rider, engine::Transform* seat) override;
    void Tap(Rider& rider) override;
    void Leave(Rider& rider) override;
    // Finds the animator and the body and freezes the body's rotation.
    void Start() override;
    // The pick-up, the facing along its motion and the lone flaps.
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Flaps from rest: alone, and tapped by the rider (units of impulse right and up).
    static constexpr float loneFlapRight = 3.0f;
    static constexpr float tapFlapRight = 10.0f;
    static constexpr float flapUp = 15.0f;
    // The push of the last tap (right and up).
    static constexpr float killPropelRight = 5.0f;
    static constexpr float killPropelUp = 25.0f;
    // How near (x and y, world units) the character must come to be taken on.
    static constexpr float pickupDistance = 2.5f;

    // One feather of the bursts.
    std::string FeatherTemplate;
    engine::Handle<engine::SpriteAnimator> anim;
    // The bird has taken the character on; never cleared.
    bool isAttached = false;
    engine::Vec2 prevPos;
    bool isDead = false;
    // Seconds since its last own flap, and the interval.
    float flapTimer = 2.5f;
    float flapTime = 2.5f;
    // Flaps left while carrying the character.
    int life = 8;
    // Flaps to skip before the next feather burst.
    int featherShoot = 0;
    // The next numbers of the flap and burst sounds, 1 to 4.
    int flapSFX = 1;
    int fartSFX = 1;
    engine::Handle<engine::Rigidbody2D> body;

    // One flap; `tapFlap` for the rider's tap. A rider's flap costs a life; the last kills the bird.
    void Flap(bool tapFlap);
    // Kills the bird. Its rider, while it still rides this bird, is let go, stopped and, with `propel`,
    // pushed on.
    void Kill(bool propel);
    // A feather burst with its sound, on the first flap and every second one after.
    void ShootFeathers();
    // Destroys a finished feather.
    static void KillObject(engine::GameObject* obj);

private:
    void PickUp();
    void MakeFeather(engine::Vec3 at);
};
