// The templates of the hill's power-pole rows: the row, its two kinds of pole, the line and its pieces.

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/power_lines/PowerLineGen.h"
#include "hill_objects/power_lines/PowerPoleGen.h"
#include "hill_objects/power_lines/SimplePowerLine.h"

namespace {

// Placeholder art of the poles (Sprites/PowerLines).
constexpr const char* PoleArt = "PowerLines";
constexpr const char* WoodPoleTemplate = "PowerPole_Wood";
constexpr const char* SteelPoleTemplate = "PowerPole_Steel";
constexpr const char* LineTemplate = "PowerLineSpan";
constexpr const char* ConnectorTemplate = "PowerLineConnector";
constexpr const char* NodeTemplate = "PowerLineNode";

// A row: two to four poles about 14 apart, each tilted up to 5 degrees either way.
struct RowDef {
    int minPoles = 2;
    int maxPoles = 4;
    float spacing = 14.0f;
    float maxTilt = 5.0f;
    // The hill keeps this much room around the row's first pole.
    float halfWidth = 0.6f;
};

// A pole stands on its base: a shaft 5 high with its collider, a crossarm on top and the line's
// attachment point "Node1" at the top of the shaft.
struct PoleDef {
    float height = 5.0f;
    float shaftWidth = 0.3f;
    float crossarmDepth = -0.01f;
};

// A line: 8 nodes between two kinematic connectors, laid out with a downward slant per step that the
// springs and gravity pull into a sag of about a tenth of the span, on the flat start as down the
// slope. The nodes keep their bars level (a free-turning chain of light bars folds up and shakes
// apart); they are heavy and the springs soft, so the character sinks about a unit into the line and
// is thrown back up, also when it falls on it from high up.
struct LineDef {
    int nodes = 8;
    engine::Vec2 offset{0.0f, -0.1f};
    float smoothing = 0.5f;
    float width = 0.08f;
    engine::Color color{0.23f, 0.16f, 0.13f, 1.0f};
    float nodeMass = 0.5f;
    float springFrequency = 2.5f;
    float springDamping = 0.3f;
    // Rest length of each spring: short, so the sag comes from the springs giving under the nodes.
    float springDistance = 0.05f;
    float bounciness = 0.3f;
    float friction = 0.3f;
};

void BuildRow(engine::GameObject& root)
{
    const RowDef def;
    root.SetName("PowerPoleGenerator");
    root.SetLayer(RunPhysics::PowerLineLayer);
    HillObjectTemplates::AddStats(root, def.halfWidth);
    auto* row = root.AddComponent<PowerPoleGen>();
    row->powerPoles = {WoodPoleTemplate, SteelPoleTemplate};
    row->powerLine = LineTemplate;
    row->numberOfPolesMin = def.minPoles;
    row->numberOfPolesMax = def.maxPoles;
    row->spacing = def.spacing;
    row->minRotation = -def.maxTilt;
    row->maxRotation = def.maxTilt;
}

void BuildPole(engine::GameObject& root, const char* name, const char* shaft, const char* crossarm)
{
    const PoleDef def;
    root.SetName(name);
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* body = eng.CreateObject("Shaft", &root);
    body->transform()->SetLocalPosition({0.0f, def.height * 0.5f, 0.0f});
    body->AddComponent<engine::ToolkitSprite>()->SetSprite(PoleArt, shaft);
    engine::GameObject* arm = eng.CreateObject("Crossarm", &root);
    arm->transform()->SetLocalPosition({0.0f, def.height - 0.2f, def.crossarmDepth});
    arm->AddComponent<engine::ToolkitSprite>()->SetSprite(PoleArt, crossarm);
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    collider->SetSize({def.shaftWidth, def.height});
    collider->SetOffset({0.0f, def.height * 0.5f});
    eng.CreateObject("Node1", &root)->transform()->SetLocalPosition({0.0f, def.height, 0.0f});
}

void BuildLine(engine::GameObject& root)
{
    const LineDef def;
    root.SetName("PowerLine");
    root.SetLayer(RunPhysics::PowerLineLayer);
    auto* drawer = root.AddComponent<engine::LineRenderer>();
    drawer->useWorldSpace = true;
    drawer->SetWidth(def.width);
    drawer->SetColors(def.color, def.color);
    auto* smooth = root.AddComponent<SimplePowerLine>();
    smooth->smoothing = def.smoothing;
    smooth->line = drawer;
    auto* gen = root.AddComponent<PowerLineGen>();
    gen->numberOfNodes = def.nodes;
    gen->offset = def.offset;
    gen->leftConnector = ConnectorTemplate;
    gen->nodeConnector = NodeTemplate;
    gen->rightConnector = ConnectorTemplate;
    gen->simplePowerLine = smooth;
}

// The spring every piece carries, off until the line ties it to its neighbour.
void AddSpring(engine::GameObject& piece)
{
    const LineDef def;
    auto* spring = piece.AddComponent<engine::SpringJoint2D>();
    spring->SetDistance(def.springDistance);
    spring->SetFrequency(def.springFrequency);
    spring->SetDampingRatio(def.springDamping);
    spring->SetEnabled(false);
}

void BuildConnector(engine::GameObject& root)
{
    root.SetName("PowerLineConnector");
    root.SetLayer(RunPhysics::PowerLineLayer);
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    AddSpring(root);
}

void BuildNode(engine::GameObject& root)
{
    const LineDef def;
    root.SetName("PowerLineNode");
    root.SetLayer(RunPhysics::PowerLineLayer);
    auto* nodeBody = root.AddComponent<engine::Rigidbody2D>();
    nodeBody->SetMass(def.nodeMass);
    nodeBody->SetFreezeRotation(true);
    auto* edge = root.AddComponent<engine::EdgeCollider2D>();
    edge->SetPoints({{-0.5f, 0.0f}, {0.5f, 0.0f}});
    edge->SetSharedMaterial(
        std::make_shared<engine::PhysicsMaterial2D>("PowerLine", def.friction, def.bounciness));
    AddSpring(root);
}

} // namespace

void HillObjectTemplates::RegisterPowerLines(engine::Engine& eng)
{
    eng.RegisterTemplate("PowerPoleGenerator", [](engine::GameObject& root) { BuildRow(root); });
    eng.RegisterTemplate(WoodPoleTemplate, [](engine::GameObject& root) {
        BuildPole(root, WoodPoleTemplate, "powerpole-wood", "powerpole-crossarm");
    });
    eng.RegisterTemplate(SteelPoleTemplate, [](engine::GameObject& root) {
        BuildPole(root, SteelPoleTemplate, "powerpole-steel", "powerpole-crossarm-steel");
    });
    eng.RegisterTemplate(LineTemplate, [](engine::GameObject& root) { BuildLine(root); });
    eng.RegisterTemplate(ConnectorTemplate, [](engine::GameObject& root) { BuildConnector(root); });
    eng.RegisterTemplate(NodeTemplate, [](engine::GameObject& root) { BuildNode(root); });
}
