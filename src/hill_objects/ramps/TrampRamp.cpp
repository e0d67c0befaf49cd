/*
 * A trigger touch becomes an upward impulse on one body, then a sound, then possibly a count. The
 * touching object's name picks the body: a name containing "Wheel" leads to its parent, "Wobzel"
 * and "Bike" to their own attached body. `hasBounced` limits only the count, not the bounce.
 */
#include "hill_objects/ramps/TrampRamp.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "presentation/SoundManager.h"

void TrampRamp::OnTriggerEnter2D(engine::Collider2D& other)
{
    const std::string& name = other.gameObject()->name();
    const bool isWheel = name.find("Wheel") != std::string::npos;
    if (!isWheel && name != "Wobzel" && name != "Bike") {
        return;
    }
    if (isWheel) {
        engine::Transform* parent = other.transform()->parent();
        // A wheel without a parent, or whose parent has no body, adds no impulse, yet the sound
        // and the count still follow.
        if (auto* bike = parent != nullptr ? parent->GetComponent<engine::Rigidbody2D>() : nullptr) {
            bike->AddForce({0.0f, bounceForce}, engine::ForceMode2D::Impulse);
        }
    } else if (engine::Rigidbody2D* body = other.attachedRigidbody()) {
        // With a `bounceForce` of 20 the character takes 20 × 0.25 = 5 and the bike the full 20.
        const float share = name == "Wobzel" ? bounceForce * WobzelShare : bounceForce;
        body->AddForce({0.0f, share}, engine::ForceMode2D::Impulse);
    }
    SoundManager::PlaySound("trampoline-bounce");
    if (!hasBounced) {
        hasBounced = true;
        if (RunCharacter* wobzel = RunContext::Current().Character()) {
            ++wobzel->Count(RunCharacter::HitCounter::TrampolineHit);
        }
    }
}
