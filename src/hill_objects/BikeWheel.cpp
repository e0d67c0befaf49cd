/*
 * Passes a wheel's contact with one of the named start pieces on to the character's launch check;
 * other contacts are ignored.
 */
#include "hill_objects/BikeWheel.h"

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/Wobzel.h"

bool BikeWheel::IsStartPiece(const std::string& name)
{
    for (const char* piece :
         {"Ramp", "TVStump", "Stump", "TVRamp", "VentRamp", "BigRamp", "RampOven", "RampStickTire"}) {
        // The whole name has to match, so an object called "Ramp2" would not count.
        if (name == piece) {
            return true;
        }
    }
    return false;
}

void BikeWheel::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr || collision.gameObject == nullptr || !IsStartPiece(collision.gameObject->name())) {
        return;
    }
    wobzel->CheckLaunch(collision.gameObject->name());
}
