/*
 * Sorts a wheel's contacts by the other object's name and passes them on to the current run's
 * character or its HUD, doing nothing when that receiver is absent.
 */
#include "hill_objects/rides/Wheel.h"

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHud.h"

bool Wheel::IsStartRamp(const std::string& name)
{
    for (const char* ramp :
         {"Ramp", "TVStump", "Stump", "TVRamp", "VentRamp", "BigRamp", "RampOven", "RampStickTire"}) {
        // The whole name must match, including case: "RampOven" counts because it is listed, while
        // a name such as "Ramp2" would not.
        if (name == ramp) {
            return true;
        }
    }
    return false;
}

void Wheel::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject == nullptr) {
        return;
    }
    const std::string& name = collision.gameObject->name();
    if (IsStartRamp(name)) {
        if (RunCharacter* wobzel = RunContext::Current().Character()) {
            wobzel->CheckLaunch(name);
        }
    } else if (name == "Chunk" && gameObject()->name() == "Wheel-Back") {
        if (RunHud* hud = RunHud::Current()) {
            hud->RunTutorial("tutorial1", "tutorial-ride", 0.0f, true);
        }
    }
}
