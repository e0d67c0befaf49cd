/*
 * Stands a flag at the player's record distance on the current hill and shows it only while the
 * run is near that distance. Start reads the record, places the flag, collects its renderers and
 * hides them. Update then compares the run distance with the record and switches the renderers.
 * The height is taken from the character each time the flag appears.
 */
#include "gameplay/RecordFlag.h"

#include <cstdlib>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"

engine::Handle<RecordFlag> RecordFlag::instance;

namespace {

// One world unit of x is two feet of run distance.
constexpr float UnitsPerFoot = 0.5f;
// Where the run distance starts counting when no hill is there.
constexpr float DefaultSlopeStart = 30.0f;

} // namespace

void RecordFlag::Awake()
{
    instance = this;
}

void RecordFlag::Start()
{
    recordDistance =
        SaveManager::currentWorld == 0 ? SaveManager::highscore.Value() : SaveManager::highscore_w2.Value();
    UpdateX();
    selfRends.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        selfRends.emplace_back(renderer);
    }
    ShowRends(false);
}

void RecordFlag::Update()
{
    // Without a record the flag stays hidden, as Start left it.
    if (recordDistance <= 0) {
        return;
    }
    const int distance = RunLedger::CurrentDistance();
    // Compares full distances, not the wrapped one, and works on both sides: with a record of 1200
    // and a range of 100, the flag shows from 1100 to 1300.
    ShowRends(std::abs(distance - recordDistance) <= renderDistance);
}

void RecordFlag::UpdateX()
{
    const GameManager* run = GameManager::instance.Get();
    // Takes off the part of the distance the run has already wrapped away, so x fits the shifted
    // scene. A record of 1200 with an offset of 1000 leaves 200 feet, and 200 * 0.5 + 30 = 130.
    wrappedDistance = recordDistance - (run != nullptr ? run->distanceTraveledOffset() : 0);
    const ProceduralTerrain* hill = ProceduralTerrain::instance.Get();
    engine::Vec3 local = transform()->localPosition();
    local.x = static_cast<float>(wrappedDistance) * UnitsPerFoot +
              (hill != nullptr ? hill->slopeStart : DefaultSlopeStart);
    transform()->SetLocalPosition(local);
    engine::Log::Info("record flag set to " + std::to_string(wrappedDistance) + " for record " +
                      std::to_string(recordDistance) + " (real local X: " + engine::FormatInvariant(local.x) +
                      ")");
    UpdateY();
}

void RecordFlag::UpdateY()
{
    const Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr) {
        return;
    }
    engine::Vec3 position = transform()->position();
    position.y = wobzel->transform()->position().y;
    transform()->SetPosition(position);
}

void RecordFlag::ShowRends(bool state)
{
    // The first renderer speaks for all of them. If it already has the wanted state nothing
    // happens, so the height is set once on appearing and does not follow the character
    // afterwards.
    const engine::Renderer* first = selfRends.empty() ? nullptr : selfRends.front().Get();
    if (first == nullptr || first->enabled() == state) {
        return;
    }
    for (const auto& handle : selfRends) {
        if (engine::Renderer* renderer = handle.Get()) {
            renderer->SetEnabled(state);
        }
    }
    if (state) {
        UpdateY();
    }
}
