/*
 * On its first collision with anything, the object leaves an explosion at its position and
 * destroys itself.
 */
#include "hill_objects/pickups/MoneyEx.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/EffectObjects.h"
#include "hill_objects/common/HillObjectTemplates.h"

void MoneyEx::OnCollisionEnter2D(const engine::Collision2D& /*collision*/)
{
    if (exploded) {
        return;
    }
    // Further contacts reported before the object is gone find this set and add no second
    // explosion.
    exploded = true;
    // The explosion goes under the money's parent, not the money, which is destroyed below.
    engine::Transform* parent = transform()->parent();
    EffectObjects::MakeExplosionObject(HillObjectTemplates::ExplosionTemplate,
                                          parent != nullptr ? parent->gameObject() : nullptr,
                                          transform()->position(), {1.0f, 1.0f, 1.0f});
    engine::Engine::Current().Destroy(gameObject());
}
