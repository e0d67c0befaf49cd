/*
 * Scatters loose pieces of a burst object around a point. A caller fills in a `Pieces`, by hand or
 * starting from `TrashcanPieces`, and passes it to `Spawn`, which makes, places, turns, dresses
 * and kicks each piece in one pass and keeps no state afterwards.
 */
#include "hill_objects/hazards/TrashDebris.h"

#include <cstdio>

#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"

// Sets only the template and the kick; count, sprites and spread keep the defaults of `Pieces`,
// and a caller may change any of them before spawning.
TrashDebris::Pieces TrashDebris::TrashcanPieces(const std::string& templateName)
{
    Pieces pieces;
    pieces.templateName = templateName;
    pieces.minImpulse = 0.25f;
    pieces.maxImpulse = 2.0f;
    return pieces;
}

std::string TrashDebris::SpriteName(const std::string& prefix, int number)
{
    char digits[16];
    // Pads to two digits: 7 with "Trash_" gives "Trash_07" and 12 gives "Trash_12". The buffer has
    // room for any `int`.
    std::snprintf(digits, sizeof digits, "%02d", number);
    return prefix + digits;
}

int TrashDebris::Spawn(const Pieces& pieces, engine::Vec3 at, engine::Vec2 direction)
{
    engine::Engine& eng = engine::Engine::Current();
    if (pieces.templateName.empty() || !eng.HasTemplate(pieces.templateName)) {
        return 0;
    }
    RunHill* hill = RunContext::Current().Hill();
    // Without a hill the pieces are still made, just with no parent.
    engine::GameObject* container = hill != nullptr ? hill->PhysicsContainer() : nullptr;
    int made = 0;
    for (int i = 0; i < pieces.count; ++i) {
        engine::GameObject* piece = eng.Instantiate(pieces.templateName, container);
        if (piece == nullptr) {
            continue;
        }
        piece->SetName("Debris");
        engine::Vec3 position = at;
        // The offsets are drawn anew for each piece; with the default spread of zero all pieces
        // start at the same point.
        position.x += engine::Random::Range(pieces.spreadX.x, pieces.spreadX.y);
        position.y += engine::Random::Range(pieces.spreadY.x, pieces.spreadY.y);
        piece->transform()->SetPosition(position);
        float turn = static_cast<float>(engine::Random::RangeInt(0, 360));
        piece->transform()->SetLocalRotation(engine::Quat::AngleZ(turn));
        const int number = engine::Random::RangeIntInclusive(1, pieces.spriteCount);
        if (auto* sprite = piece->GetComponent<engine::ToolkitSprite>()) {
            sprite->SetSprite(SpriteName(pieces.spritePrefix, number));
        }
        // Only the upper bound decides whether there is a kick, so a minimum alone has no effect.
        if (pieces.maxImpulse > 0.0f) {
            float size = engine::Random::Range(pieces.minImpulse, pieces.maxImpulse);
            if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) {
                // An impulse changes speed by its size divided by the mass: size 2 on a piece of
                // mass 0.5 adds 4 units per second along a `direction` of length 1.
                body->AddForce(direction * size, engine::ForceMode2D::Impulse);
            }
        }
        ++made;
    }
    return made;
}
