/*
 * Stands a row of poles on the ground, hangs lines between them and then watches what is left of
 * the row. Poles must come before lines, because each line takes its ends from two neighbouring
 * entries of the pole list. Destroyed poles and lines keep their places in the lists as handles
 * that resolve to null, so indices do not shift and Update can match each line to its right-hand
 * pole.
 */
#include "hill_objects/power_lines/PowerPoleGen.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "hill_objects/power_lines/PowerLineGen.h"

void PowerPoleGen::Start()
{
    GeneratePowerPoles();
    GeneratePowerLines();
}

void PowerPoleGen::Shuffle(std::vector<std::string>& templates)
{
    engine::Random::Source().Shuffle(templates);
}

void PowerPoleGen::GeneratePowerPoles()
{
    if (powerPoles.empty()) {
        return;
    }
    Shuffle(powerPoles);
    const int count = engine::Random::RangeIntInclusive(numberOfPolesMin, numberOfPolesMax);
    engine::Engine& eng = engine::Engine::Current();
    RunHill* hill = RunContext::Current().Hill();
    const engine::Vec3 origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        // Wraps round the shuffled templates: two templates and four poles give A, B, A, B, so
        // both kinds appear in any row of two or more.
        const std::string& name = powerPoles[static_cast<std::size_t>(i) % powerPoles.size()];
        engine::GameObject* pole = eng.Instantiate(name, gameObject());
        if (pole == nullptr) {
            continue;
        }
        engine::Transform* t = pole->transform();
        t->SetPosition(origin + engine::Vec3{spacing * static_cast<float>(i), 0.0f, 0.0f});
        t->SetRotation(engine::Quat::AngleZ(engine::Random::Range(minRotation, maxRotation)));
        if (hill != nullptr) {
            engine::Vec3 at = t->position();
            // Measured after the pole is placed and tilted, since the height is asked for this
            // object as it stands; subtracting it lowers or raises the pole to the ground.
            at.y -= hill->GetGroundHeightToObject(*pole);
            t->SetPosition(at);
        }
        poles.emplace_back(pole);
    }
}

void PowerPoleGen::GeneratePowerLines()
{
    engine::Engine& eng = engine::Engine::Current();
    // Written as i + 1 < size because size - 1 would wrap round to a huge unsigned value for an
    // empty list.
    for (std::size_t i = 0; i + 1 < poles.size(); ++i) {
        engine::GameObject* left = poles[i].Get();
        engine::GameObject* right = poles[i + 1].Get();
        engine::Transform* leftNode = left != nullptr ? left->transform()->Find("Node1") : nullptr;
        engine::Transform* rightNode = right != nullptr ? right->transform()->Find("Node1") : nullptr;
        engine::GameObject* line = eng.Instantiate(powerLine, gameObject());
        if (line == nullptr) {
            continue;
        }
        line->transform()->SetPosition(transform()->position());
        line->transform()->SetRotation(engine::Quat::Identity());
        auto* gen = line->GetComponent<PowerLineGen>();
        if (gen != nullptr) {
            // The points must be in place before the line's own Start, whose Build makes nothing
            // if either is null.
            gen->leftPoint = leftNode;
            gen->rightPoint = rightNode;
        }
        lines.emplace_back(gen);
    }
}

void PowerPoleGen::Update()
{
    engine::Engine& eng = engine::Engine::Current();
    bool anyPole = false;
    for (const auto& pole : poles) {
        anyPole = anyPole || pole.Get() != nullptr;
    }
    // Also true for a row that got no poles at all, which therefore removes itself at its first
    // update.
    if (!anyPole) {
        eng.Destroy(gameObject());
        return;
    }
    for (std::size_t i = lines.size(); i-- > 0;) {
        PowerLineGen* line = lines[i].Get();
        // With three poles, losing poles[1] destroys lines[0], while lines[1] stays until poles[2]
        // is gone.
        if (line != nullptr && (i + 1 >= poles.size() || poles[i + 1].Get() == nullptr)) {
            eng.Destroy(line->gameObject());
        }
    }
    if (collisionOffForTruck) {
        return;
    }
    RunCharacter* wobzel = RunContext::Current().Character();
    engine::GameObject* ride = wobzel != nullptr && wobzel->RunFlag(RunCharacter::Flag::RidingVehicle)
                                   ? wobzel->LastAttached()
                                   : nullptr;
    // Matches part of the name, so a truck whose object name carries a prefix or suffix still
    // counts.
    if (ride == nullptr || ride->name().find("MonsterTruck") == std::string::npos) {
        return;
    }
    for (const auto& handle : poles) {
        if (engine::GameObject* pole = handle.Get()) {
            for (engine::Collider2D* collider : pole->GetComponents<engine::Collider2D>()) {
                collider->SetEnabled(false);
            }
        }
    }
    // Ends the search for good: later updates return early, and nothing here switches the pole
    // colliders back on.
    collisionOffForTruck = true;
}

void PowerPoleGen::SetLineCollision(bool state)
{
    for (const auto& handle : lines) {
        if (PowerLineGen* line = handle.Get()) {
            line->SetCollision(state);
        }
    }
}

void PowerPoleGen::SetAllLineCollision(bool state)
{
    for (PowerPoleGen* row : engine::Engine::Current().FindObjectsOfType<PowerPoleGen>()) {
        row->SetLineCollision(state);
    }
}
