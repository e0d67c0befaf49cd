/*
 * Trigger events raised by the character set and clear one flag, which keeps its last value in
 * between; other colliders change nothing.
 */
#include "hill_objects/rescue/RescueHamsterShell.h"

#include "engine/physics/Collider2D.h"
#include "hill_objects/rides/RideProtocol.h"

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
