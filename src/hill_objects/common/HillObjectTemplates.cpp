/*
 * Registers the hill's templates in one pass, installs the hooks through which the run reaches the
 * hill's objects, and supplies helpers that builders use for clips, sprite children and spacing
 * data. Register has to run before these templates are instantiated by name or the hooks are
 * relied on. Clip frames are turned into sprite ids when the clip is added, so the art must be
 * available by then.
 */
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/pickups/PrizeTemplates.h"

#include <memory>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/HillRides.h"
#include "gameplay/ObjectStats.h"
#include "hill_objects/creatures/CreatureTemplates.h"
#include "hill_objects/creatures/GroundTemplates.h"
#include "hill_objects/hazards/PipeTemplates.h"
#include "hill_objects/hazards/SkyHazardTemplates.h"
#include "hill_objects/power_lines/PowerPoleGen.h"
#include "hill_objects/rescue/RescueHamster.h"
#include "hill_objects/rescue/RescueRideTemplates.h"
#include "hill_objects/rescue/RescueSlug.h"
#include "hill_objects/rescue/RescueTemplates.h"
#include "hill_objects/rides/VehicleTemplates.h"

void HillObjectTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("Bike", [](engine::GameObject& root) { BuildBike(root); });
    eng.RegisterTemplate(BrokeBikeTemplate, [](engine::GameObject& root) { BuildBrokeBike(root); });
    RegisterPickups(eng);
    RegisterPowerLines(eng);
    RegisterPieces(eng);
    RegisterRamps(eng);
    RegisterBlasts(eng);
    PrizeTemplates::Register(eng);
    VehicleTemplates::Register(eng);
    CreatureTemplates::Register(eng);
    RescueRideTemplates::Register(eng);
    GroundTemplates::Register(eng);
    RescueTemplates::Register(eng);
    SkyHazardTemplates::Register(eng);
    PipeTemplates::Register(eng);

    // What the run asks of the hill's objects beyond their templates.
    GameplayScenes::buildStarterBike = &BuildStarterBike;
    // The hook takes a plain function address, so its target has to remain a static function.
    GameManager::setAllLineCollision = &PowerPoleGen::SetAllLineCollision;
    // Looks the creatures up afresh at each call, because the handles follow whichever one is
    // alive. A hamster comes first and answers with its own pellet count, a slug gives a fixed
    // allowance, and with neither the answer is 0.
    RescueRide::liveBodyAllowance = [] {
        if (const RescueHamster* hamster = RescueHamster::instance.Get()) {
            return hamster->GetPelletsSpawned();
        }
        return RescueSlug::instance.Get() != nullptr ? RescueSlug::HillBodyAllowance : 0;
    };
}

void HillObjectTemplates::AddClip(engine::SpriteAnimator& animator, const std::string& name, float fps,
                                  engine::ClipWrap wrap, std::initializer_list<const char*> frames,
                                  const std::string& collection)
{
    auto art = engine::Engine::Current().Service<engine::SpriteLibrary>().Collection(collection);
    engine::SpriteAnimationClip clip;
    clip.name = name;
    clip.fps = fps;
    clip.wrap = wrap;
    for (const char* frame : frames) {
        // A missing collection gives each frame the id -1 instead of dropping it, so the clip
        // keeps its frame count and its length.
        clip.frames.push_back({art, art != nullptr ? art->GetSpriteIdByName(frame) : -1});
    }
    // Clips are appended without a look at the names already there, so adding a name twice leaves
    // two entries.
    animator.clips.push_back(std::move(clip));
}

// The child is created under `parent` before it is placed, so `local` is measured from the parent.
// The sprite name is looked up in `ArtCollection`; art from another collection needs its own
// SetSprite call.
engine::GameObject* HillObjectTemplates::AddSpriteChild(engine::GameObject& parent, const std::string& name,
                                                        const std::string& sprite, engine::Vec3 local)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    child->AddComponent<engine::ToolkitSprite>()->SetSprite(ArtCollection, sprite);
    return child;
}

void HillObjectTemplates::AddStats(engine::GameObject& root, float halfWidth, const std::string& layer)
{
    auto* stats = root.AddComponent<ObjectStats>();
    // `Width` stores half the width despite its name: an object 3 units wide is registered with
    // 1.5.
    stats->Width = halfWidth;
    stats->Layer = layer;
}
