/*
 * Registers the puff template and forwards starter-bike building through a replaceable function
 * pointer, so the bike's own classes stay out of this code.
 */
#include <string>

#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/GameplayScenes.h"

namespace {

// Placeholder art of the rides and puffs (Sprites/Ride).
constexpr const char* RideArt = GameplayScenes::RideArt;

void AddArt(engine::GameObject& object, const char* sprite)
{
    object.AddComponent<engine::ToolkitSprite>()->SetSprite(RideArt, sprite);
}

} // namespace

void GameplayScenes::RegisterRideTemplates(engine::Engine& eng)
{
    eng.RegisterTemplate(FartTemplateName, [](engine::GameObject& root) {
        root.SetName("Fart");
        AddArt(root, "Skid_01");
    });
}

engine::GameObject* GameplayScenes::BuildStarterBike(engine::GameObject* parent, float gameStart)
{
    // The pointer is null until something installs a builder; the result is then a logged warning
    // and nullptr, so a caller has to cope with a run without a bike.
    if (buildStarterBike == nullptr) {
        engine::Log::Warning("The run scene has no starter bike: the hill objects are not registered");
        return nullptr;
    }
    return buildStarterBike(parent, gameStart);
}
