#include "gameplay/RunPhysics.h"

#include "engine/physics/PhysicsWorld.h"

void RunPhysics::Apply(engine::PhysicsWorld& world)
{
    world.SetGravity(Gravity);
    engine::PhysicsLayers& layers = world.layers();
    layers.SetLayerName(IgnoreRaycastLayer, "Ignore Raycast");
    layers.SetLayerName(UILayer, "UI");
    layers.SetLayerName(WobzelLayer, "Wobzel");
    layers.SetLayerName(PowerLineLayer, "PowerLine");
    layers.SetLayerName(SlugLayer, "Slug");
    layers.SetLayerName(HitFollowWallLayer, "HitFollowWall");
    // The character and the starter bike it sits on pass through each other.
    layers.IgnoreLayerCollision(WobzelLayer, WobzelLayer);
}
