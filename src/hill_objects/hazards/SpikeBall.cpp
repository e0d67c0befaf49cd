/*
 * Gives each spiked ball a random size and fixes a caught character to it with a joint, from
 * `Board` until `Leave` makes the rider let go.
 */
#include "hill_objects/hazards/SpikeBall.h"

#include "engine/base/Random.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Rider.h"

void SpikeBall::Start()
{
    const float scale = engine::Random::Range(minScale, maxScale);
    transform()->SetLocalScale({scale, scale, scale});
}

void SpikeBall::Board(Rider& rider, engine::Transform* seat)
{
    (void)seat;
    rider.SetHeld(true);
    // The character hangs on the ball without riding it, so no riding state may remain from
    // before.
    rider.SetRiding(Rider::Riding::None);
    // The joint sits on the character and points at the ball's body, with collisions between the
    // two off so that they do not push each other apart.
    auto* joint = rider.Self().AddComponent<engine::FixedJoint2D>();
    joint->SetEnableCollision(false);
    joint->SetConnectedBody(GetComponent<engine::Rigidbody2D>());
    ++rider.Count(Rider::Counter::SpikeBallHit);
}

void SpikeBall::Leave(Rider& rider)
{
    rider.LetGoHold();
}
