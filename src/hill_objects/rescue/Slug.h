#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class Collision2D;
class GameObject;
class Rigidbody2D;
} // namespace engine

class RescueSlug;

// The rescue slug's mover: on every physics step it drives its body right at the crawl speed, which
// grows to `maxSpeed` while the finger is held and falls to 0 after, with the crawl loop sounding
// while it moves. Bodies it runs into are shoved ahead (a waiting bike or truck let loose first) and
// the slug counts the shopping carts among them. On the front body of the "RescueSlug" template; the
// slug gives it its economy tuning and itself as `pControl`.
class Slug : public engine::Cloneable<Slug> {
public:
    // Slug voice lines ("slug-vo-1" to "slug-vo-3").
    static constexpr int numClips = 3;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The finger went down: a voice line and the crawl, once per press.
    void StartMoving();
    // The finger went up: the crawl slows to a stop.
    void StopMoving();
    // Stops the voice lines and plays one drawn at random.
    void PlaySlugVO();
    void StopSlugVO();
    // One physics step of `h` seconds: the speed, the crawl loop and the body's velocity.
    void Step(float h);
    // Shoves a touched object ahead when it is not the slug's own and has a body.
    void Shove(engine::GameObject& other);
    // A plain force of `force` along `angle` (degrees) on `body`.
    static void AddForceAtAngle(engine::Rigidbody2D& body, float force, float angle);

    // Crawl speed limit (units/s) and its rise and fall per second.
    float maxSpeed = 30.0f;
    float acceleration = 70.0f;
    float deceleration = 100.0f;
    // The shove: its strength and direction (degrees).
    int force = 0;
    int angle = 0;
    // The finger is held.
    bool moving = false;
    // Current crawl speed, units/s.
    float speed = 0.0f;
    engine::Handle<engine::Rigidbody2D> rigidBody;
    engine::Handle<RescueSlug> pControl;
    bool playingMoveSound = false;
};
