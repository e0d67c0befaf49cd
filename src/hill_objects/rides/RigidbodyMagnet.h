#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/HillRides.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

class Slug;

// The magnet on a ride's seat that pulls the held body. Its object carries a circle collider whose
// radius is the magnet's reach. Bodies whose object is named `otherName` are caught when they enter
// that trigger and let go when they leave; on every physics step while the slug rests they are drawn
// toward the magnet and turned toward it. A magnet override on the seat may shrink the reach and the
// pull for a while after a blast. On the rescue slug's back, holding its "Seat".
class RigidbodyMagnet : public engine::Cloneable<RigidbodyMagnet, BodyMagnet> {
public:
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // One pull of `h` seconds on every caught body.
    void Pull(float h);
    // The angle (degrees) a caught body is turned toward: the turn that carries its up axis onto the
    // world's left, used as an orientation.
    static float TargetAngle(float bodyAngle);

    // How hard it pulls the held body.
    float magnetForce = 100.0f;
    float MagnetForce() const override { return magnetForce; }
    void SetMagnetForce(float force) override { magnetForce = force; }
    // The name of the bodies it holds.
    std::string otherName;
    // The mover whose rest lets the magnet pull; without one it always pulls.
    engine::Handle<Slug> slug;
    std::vector<engine::Handle<engine::Rigidbody2D>> caughtRigidbodies;
};
