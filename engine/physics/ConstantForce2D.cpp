#include "engine/physics/ConstantForce2D.h"

#include "engine/physics/Rigidbody2D.h"

namespace engine {

void ConstantForce2D::FixedUpdate()
{
    Rigidbody2D* body = GetComponent<Rigidbody2D>();
    if (body == nullptr || !body->simulated() || body->bodyType() != RigidbodyType2D::Dynamic) {
        return;
    }
    if (force.SqrLength() > 0.0f) {
        body->AddForce(force);
    }
    if (relativeForce.SqrLength() > 0.0f) {
        body->AddRelativeForce(relativeForce);
    }
    if (torque != 0.0f) {
        body->AddTorque(torque);
    }
}

} // namespace engine
