/*
 * Keeps the tire's touch flag current from its collision callbacks and hands each new contact to
 * the parent truck's power-line check.
 */
#include "hill_objects/rides/MonsterTruckTire.h"

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "hill_objects/rides/MonsterTruck3.h"

void MonsterTruckTire::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    isTouching = true;
    MonsterTruck3* truck = parentTruck.Get();
    if (truck != nullptr && collision.gameObject != nullptr) {
        truck->CheckPowerLineHitSFX(*collision.gameObject);
    }
}

void MonsterTruckTire::OnCollisionStay2D(const engine::Collision2D& /*collision*/)
{
    isTouching = true;
}

// Leaving one collider clears the flag even while another still touches; the next stay callback
// sets it again.
void MonsterTruckTire::OnCollisionExit2D(const engine::Collision2D& /*collision*/)
{
    isTouching = false;
}
