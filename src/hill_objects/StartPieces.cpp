#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "hill_objects/HillObjectTemplates.h"
#include "hill_objects/TNT.h"

namespace {

// The explosive stands at the ramp's foot, half its height above the ground, just behind the ramp.
constexpr float ExplosiveHeight = 0.45f;
constexpr float ExplosiveDepth = 0.2f;

} // namespace

const char* HillObjectTemplates::StartRampTemplate(int ramp)
{
    switch (ramp) {
    case 0:
        return "Stump";
    case 1:
        return "Trashcan";
    case 2:
        return "Ramp";
    case 3:
        return "BigRamp";
    case 6:
        return "RampOven";
    case 7:
        return "PortalRamp";
    case 8:
        return "TVStump";
    case 9:
        return "RampStickTire";
    default:
        return nullptr;
    }
}

const char* HillObjectTemplates::StartExplosiveTemplate(int tnt, float& power)
{
    switch (tnt) {
    case 1:
        power = EconomyLoader::RampBomb3Power;
        return "TNT";
    case 2:
        power = EconomyLoader::RampBomb2Power;
        return "TNT_Half";
    case 3:
        power = EconomyLoader::RampBomb1Power;
        return "TNT_Quarter";
    case 4:
        power = EconomyLoader::RampBomb6Power;
        return "Boost_Bomb";
    case 5:
        power = EconomyLoader::RampBomb5Power;
        return "Boost_Bomb_Half";
    case 6:
        power = EconomyLoader::RampBomb4Power;
        return "Boost_Bomb_Quarter";
    default:
        return nullptr;
    }
}

engine::GameObject* HillObjectTemplates::PlaceStartPieces(engine::GameObject* parent, float x)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* ramp = nullptr;
    if (const char* name = StartRampTemplate(SaveManager::ramp.Value())) {
        ramp = eng.Instantiate(name, parent);
        if (ramp != nullptr) {
            ramp->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        }
    }
    float power = 1.0f;
    if (const char* name = StartExplosiveTemplate(SaveManager::tnt.Value(), power)) {
        if (engine::GameObject* explosive = eng.Instantiate(name, parent)) {
            explosive->transform()->SetLocalPosition({x, ExplosiveHeight, ExplosiveDepth});
            if (auto* tnt = explosive->GetComponent<TNT>()) {
                tnt->powerMultiplier = power;
            }
        }
    }
    return ramp;
}
