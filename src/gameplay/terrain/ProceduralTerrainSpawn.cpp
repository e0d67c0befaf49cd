// The prizes, help drops and rescue creatures that the hill places right at the character: the death
// wheel's prize, the HUD's help boost and the rescue creature after a rescue.

#include <string>

#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillRides.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "presentation/SoundManager.h"

namespace {

// Falling stars of the "Stars" prize and their spread about the character.
constexpr int PrizeStarCount = 20;
constexpr float PrizeStarSpread = 1.0f;
// Most objects drop from this high above their spot.
constexpr float DropHeight = 15.0f;
// The asteroid shower lands this far to the right, each asteroid one more step along a diagonal.
constexpr float ShowerDistance = 12.0f;
constexpr float ShowerStep = 0.8f;
constexpr float ShowerScaleMin = 0.5f;
constexpr float ShowerScaleMax = 1.0f;
// The golden bike appears this high above the character; the rescue bomb this far to its left.
constexpr float BikeHeight = 11.0f;
constexpr float RescueBombDistance = 12.0f;
// Rescue creatures rise this far from the character's spot.
constexpr float RescueCreatureOffset = 2.0f;

const engine::Vec3 Up{0.0f, 1.0f, 0.0f};
const engine::Vec3 Right{1.0f, 0.0f, 0.0f};

float SignDraw()
{
    return engine::Random::Value() > 0.5f ? 1.0f : -1.0f;
}

std::string RunDistanceText()
{
    const GameManager* run = GameManager::instance.Get();
    return run != nullptr ? std::to_string(run->distanceTraveled()) : std::string("NULL");
}

} // namespace

void ProceduralTerrain::SpawnObject(const std::string& type)
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr) {
        engine::Log::Warning("SpawnObject not able to spawn object " + type);
        return;
    }
    engine::GameObject* container = objectContainer.Get();
    const engine::Vec3 w = wobzel->transform()->position();
    // The usual call: forced, with its own body, straight up by its offset, unturned, scale 1.
    auto drop = [&](const std::string& name, engine::Vec3 pos, float offset, float scale = 1.0f) {
        CreateObject(name, container, pos, engine::Vec3{}, offset, true, false, false, false, true, -1,
                     scale);
    };

    if (type == "Stars") {
        for (int i = 0; i < PrizeStarCount; ++i) {
            const engine::Vec3 spread{engine::Random::Range(-PrizeStarSpread, PrizeStarSpread),
                                      engine::Random::Range(-PrizeStarSpread, PrizeStarSpread), 0.0f};
            drop("StarFall", w + starEffectOffset + spread, DropHeight);
        }
    } else if (type == "Bean") {
        wobzel->CollectBean(true);
    } else if (type == "Asteroid") {
        const int k = engine::Random::RangeIntInclusive(EconomyLoader::HillAsteroidShowerMin,
                                                        EconomyLoader::HillAsteroidShowerMax);
        const char* name = SaveManager::currentWorld != 0 ? "AsteroidTrash" : "Asteroid";
        for (int i = 1; i < k; ++i) {
            const auto step = ShowerStep * static_cast<float>(i);
            const engine::Vec3 pos = w + Right * ShowerDistance + asteroidOffset +
                                     Right * (step * SignDraw()) + Up * (step * SignDraw());
            drop(name, pos, DropHeight, engine::Random::Range(ShowerScaleMin, ShowerScaleMax));
        }
    } else if (type == "Bike") {
        CreateObject("Bike", container, w + Up * BikeHeight, engine::Vec3{}, 0.0f, true, true, false, false,
                     true, -1, 1.0f);
        engine::GameObject* made = lastObjSpawned.Get();
        if (made == nullptr) {
            AnalyticsEvents::LogErrorToFirebase(
                "SPAWNOBJECT ERROR: Unable to get last spawned object, which should be bike from death wheel",
                AnalyticsEvents::Parameters{{"Distance", RunDistanceText()}});
            return;
        }
        BikeControl* bike = made->GetComponent<BikeControl>();
        if (bike == nullptr) {
            AnalyticsEvents::LogErrorToFirebase(
                "SPAWNOBJECT ERROR: Unable to get bike component from last object "
                "spawned, which should be bike from death wheel",
                AnalyticsEvents::Parameters{{"Distance", RunDistanceText()},
                                             {"Last Spawned", made->name()}});
            return;
        }
        bike->MakeGold();
        bike->StartFallTween();
    } else if (type == "Bomb") {
        drop("Bomb", w, DropHeight);
    } else if (type == "Skull") {
        wobzel->DetachWobzel();
        wobzel->SkullDeath();
        drop("Skull", w, 0.0f);
    } else if (type == "RescueBomb") {
        drop("Bomb", w - Right * RescueBombDistance, DropHeight);
    } else if (type == "Money") {
        drop(EconomyLoader::DeathWheelMoneyExplodes ? "MoneyEx" : "Money", w, DropHeight);
    } else if (type == "Poop") {
        SoundManager::PlaySound("wheel-toot");
        drop("Poop", w, DropHeight);
    } else if (type == "RescueFly" || type == "RescueSlug" || type == "RescueHamster" ||
               type == "RescueShark") {
        CreateObject(type, container, w, Up, RescueCreatureOffset, true, true, true, false, true, -1, 1.0f);
    } else {
        engine::Log::Warning("SpawnObject not able to spawn object " + type);
    }
}
