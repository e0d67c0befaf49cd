#include "hill_objects/common/HillStandInTemplates.h"

#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/RideNames.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/creatures/BirdCannon.h"
#include "hill_objects/creatures/Flatchy.h"
#include "hill_objects/creatures/ManBear.h"
#include "hill_objects/creatures/WhaleBird.h"
#include "hill_objects/creatures/Worm.h"
#include "hill_objects/hazards/Spike.h"
#include "hill_objects/hazards/SpikeBall.h"
#include "hill_objects/power_lines/PowerPoleGen.h"
#include "hill_objects/rides/MonsterTruck3.h"
#include "hill_objects/rides/RocketShip.h"

namespace {

// How a stand-in meets the world: not at all (a picture), or as a body of its own with a box or a
// ball collider (the hill gives it a body).
enum class Shape {
    None,
    Box,
    Ball
};

// The component class the hill, the character or the camera know the object by.
enum class Kind {
    None,
    Spike,
    Worm,
    ManBear,
    Truck,
    Rocket,
    WhaleBird,
    Flatchy,
    BirdCannon,
    PowerPole,
    SpikeBall
};

// One stand-in: its template name, size in world units, how it meets the world, its class and its
// spacing layer (none: it keeps no spacing, as the eye sticks of a group and the things of the sky).
struct StandIn {
    const char* name;
    float width;
    float height;
    Shape shape;
    Kind kind;
    const char* layer;
};

constexpr float StandInMass = 1.0f;

// Sizes follow what each object is: a spike a hand high, a whale bird as long as a car, a power pole a
// storey tall.
constexpr StandIn StandIns[] = {
    {"Boulder2", 1.6f, 1.4f, Shape::Ball, Kind::None, "Default"},
    {"Spike", 1.0f, 0.8f, Shape::None, Kind::Spike, "Default"},
    {"SpikeFence", 2.0f, 0.8f, Shape::None, Kind::Spike, "Default"},
    {"Fork1", 0.3f, 1.6f, Shape::None, Kind::None, "Default"},
    {"Fork2", 0.35f, 1.8f, Shape::None, Kind::None, "Default"},
    {"Spork1", 0.3f, 1.6f, Shape::None, Kind::None, "Default"},
    {"Spork2", 0.35f, 1.8f, Shape::None, Kind::None, "Default"},
    {"DroolDude", 1.2f, 1.6f, Shape::None, Kind::None, "Default"},
    {"ManBear", 1.4f, 2.2f, Shape::None, Kind::ManBear, "Default"},
    {"SpikeBall", 1.2f, 1.2f, Shape::None, Kind::SpikeBall, nullptr},
    {"WhaleBird", 4.0f, 2.5f, Shape::None, Kind::WhaleBird, "Default"},
    {"Umbrella", 1.5f, 2.0f, Shape::Box, Kind::None, "Default"},
    {"CarDrive", 2.5f, 1.2f, Shape::Box, Kind::None, "Default"},
    {"EyeStick", 0.4f, 3.0f, Shape::None, Kind::None, nullptr},
    {"EyeStick_Stump", 0.8f, 0.8f, Shape::None, Kind::None, nullptr},
    {"ShoppingCart", 1.8f, 1.4f, Shape::Box, Kind::None, "Default"},
    {"LunchboxTreasure", 1.0f, 0.8f, Shape::Box, Kind::None, "Default"},
    {"MonsterTruck", 3.0f, 2.0f, Shape::Box, Kind::Truck, "Default"},
    {RideNames::RocketShip, 2.5f, 1.2f, Shape::Box, Kind::Rocket, "Default"},
    {"PowerPoleGenerator", 0.4f, 6.0f, Shape::None, Kind::PowerPole, "Default"},
    {"Foot", 1.2f, 0.8f, Shape::None, Kind::None, "Default"},
    {"Worm", 0.6f, 1.2f, Shape::None, Kind::Worm, "Default"},
    {"EyeballDude", 1.2f, 1.2f, Shape::None, Kind::None, "Default"},
    {"Ticket", 0.8f, 0.5f, Shape::None, Kind::None, nullptr},
    {"Jellyfish", 1.2f, 1.5f, Shape::None, Kind::None, nullptr},
    {"Flatchy", 1.6f, 0.8f, Shape::Box, Kind::Flatchy, "Default"},
    {"BirdCannon", 1.5f, 1.2f, Shape::None, Kind::BirdCannon, nullptr},
};

void AddKind(engine::GameObject& root, Kind kind)
{
    switch (kind) {
    case Kind::None:
        break;
    case Kind::Spike:
        root.AddComponent<Spike>();
        break;
    case Kind::Worm:
        root.AddComponent<Worm>();
        break;
    case Kind::ManBear:
        root.AddComponent<ManBear>();
        break;
    case Kind::Truck:
        root.AddComponent<MonsterTruck3>();
        break;
    case Kind::Rocket:
        root.AddComponent<RocketShip>();
        break;
    case Kind::WhaleBird:
        root.AddComponent<WhaleBird>();
        break;
    case Kind::Flatchy:
        root.AddComponent<Flatchy>();
        break;
    case Kind::BirdCannon:
        root.AddComponent<BirdCannon>();
        break;
    case Kind::PowerPole:
        root.AddComponent<PowerPoleGen>();
        break;
    case Kind::SpikeBall:
        root.AddComponent<SpikeBall>();
        break;
    }
}

void BuildStandIn(engine::GameObject& root, const StandIn& standIn)
{
    root.SetName(standIn.name);
    if (standIn.layer != nullptr) {
        HillObjectTemplates::AddStats(root, standIn.width / 2.0f, standIn.layer);
    }
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(HillStandInTemplates::StandInArt, standIn.name);
    if (standIn.shape != Shape::None) {
        root.AddComponent<engine::Rigidbody2D>()->SetMass(StandInMass);
    }
    if (standIn.shape == Shape::Box) {
        root.AddComponent<engine::BoxCollider2D>()->SetSize({standIn.width, standIn.height});
    } else if (standIn.shape == Shape::Ball) {
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(std::min(standIn.width, standIn.height) /
                                                                 2.0f);
    }
    AddKind(root, standIn.kind);
}

} // namespace

void HillStandInTemplates::Register(engine::Engine& eng)
{
    RegisterProps(eng);
    RegisterStandIns(eng);
}

void HillStandInTemplates::RegisterStandIns(engine::Engine& eng)
{
    for (const StandIn& standIn : StandIns) {
        if (!eng.HasTemplate(standIn.name)) {
            eng.RegisterTemplate(standIn.name,
                                 [&standIn](engine::GameObject& root) { BuildStandIn(root, standIn); });
        }
    }
}
