/*
 * Keeps `shellWobzel` in step with the character entering and leaving this half's trigger;
 * colliders of other objects change nothing.
 */
#include "hill_objects/RescueHamsterShell.h"

#include "engine/physics/Collider2D.h"
#include "hill_objects/RideProtocol.h"

void RescueHamsterShell::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (RideProtocol::IsCharacter(other)) {
        shellWobzel = true;
    }
}

void RescueHamsterShell::OnTriggerExit2D(engine::Collider2D& other)
{
    if (RideProtocol::IsCharacter(other)) {
        shellWobzel = false;
    }
}
