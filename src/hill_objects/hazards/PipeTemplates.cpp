/*
 * Registers builders for the junk pipes and for the chain, links and trash they shoot. Register
 * ties each template name to a function that fills an empty root object when the template is made.
 * BuildPipe turns a PipeDef into walls, a gust trigger and a PipeShoot holding the firing
 * settings; at run time that component creates its shots by template name. BuildChain prepares
 * only the first link and gives ChainBuilder the names of the two link templates. Sizes are
 * measured from the pipe's foot at y = 0, with the tube rising along y.
 */
#include "hill_objects/hazards/PipeTemplates.h"

#include <string>
#include <vector>

#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/hazards/ChainBuilder.h"
#include "hill_objects/hazards/PipeShoot.h"
#include "hill_objects/hazards/SkyHazardTemplates.h"

// One junk pipe: an upright tube of two walls standing in the ground, its mouth on top, a gust trigger
// inside, and what it shoots how.
struct PipeDef {
    const char* name;
    // Inner width and height of the tube, and the thickness of its walls.
    float width;
    float height;
    // The walls lie outside the inner width, so a pipe is width + 2 * wall across: 2.2 + 0.7 = 2.9
    // for WidePipe.
    float wall;
    const char* wallSprite;
    // Template names, looked up when a shot is made, so the order of registration doesn't matter.
    // A name without a template makes that shot come to nothing.
    std::vector<std::string> shoots;
    // Extra weight for the last entry of shoots, which makes the order of that list matter.
    int lastItemSpawnWeight;
    int launchMin;
    int launchMax;
    // The two corners of the impulse range, with y pointing out of the mouth. The ratio of x to y
    // sets the spread: WidePipe's extreme of 1 to 2.5 leans about 22 degrees.
    engine::Vec2 launchForceMin;
    engine::Vec2 launchForceMax;
    float delayBetweenObjects;
    float delayBetweenLaunchesMin;
    float delayBetweenLaunchesMax;
};

namespace {

// At most 4 objects 0.15 s apart take 0.6 s, well within the 3 s gap, so one volley is over before
// the next begins.
const PipeDef WidePipe{"PipeWide", 2.2f, 1.8f, 0.35f,         "pipe-wall-tall", {"PipeChain", "TrashItem"},
                       2,          2,    4,    {-1.0f, 2.5f}, {1.0f, 4.0f},     0.15f,
                       3.0f,       3.0f};
const PipeDef TallPipe{"PipeTall", 1.2f, 3.3f, 0.3f,          "pipe-wall-tall", {"PipeChain", "TrashItem"},
                       1,          1,    2,    {-0.5f, 3.0f}, {0.5f, 4.5f},     0.0f,
                       3.0f,       3.0f};
// With a single entry to pick from, the extra weight has nothing to favour and stays 0.
const PipeDef ToasterPipe{"PipeWideToaster", 2.2f, 1.8f, 0.35f, "pipe-wall-tall",
                          {"Toaster_Dud"},   0,    1,    1,     {-2.0f, 9.0f},
                          {2.0f, 12.0f},     0.0f, 3.0f, 4.0f};

// The gust blows straight up the tube.
constexpr float GustAngle = 90.0f;

// A chain: the first link is the chain's own body; 3 to 6 O links with I links between.
struct ChainDef {
    float linkMass = 0.05f;
    float oLinkRadius = 0.13f;
    engine::Vec2 iLinkSize{0.1f, 0.3f};
    // Each link hangs from the one before at its lower end.
    engine::Vec2 hingeAnchor{0.0f, -0.13f};
    int minLength = 3;
    int maxLength = 6;
};

struct TrashItemDef {
    engine::Vec2 size{0.3f, 0.3f};
    float mass = 0.1f;
};

// Here x is the wall's centre line. Raising the wall by half its height puts its foot at the
// root's y = 0.
void AddWall(engine::GameObject& root, const char* name, const PipeDef& def, float x)
{
    engine::GameObject* wall = engine::Engine::Current().CreateObject(name, &root);
    wall->transform()->SetLocalPosition({x, def.height / 2.0f, 0.0f});
    auto* art = wall->AddComponent<engine::ToolkitSprite>();
    art->SetSprite(SkyHazardTemplates::ArtCollection, def.wallSprite);
    // Only the picture is stretched, while the collider below takes its size in units. WidePipe's
    // wall gets 0.35 / 0.4 = 0.875 across and 1.8 / 3.5, about 0.51, upwards.
    art->SetScale({def.wall / 0.4f, def.height / 3.5f, 1.0f});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({def.wall, def.height});
}

} // namespace

void PipeTemplates::Register(engine::Engine& eng)
{
    for (const PipeDef* def : {&WidePipe, &TallPipe, &ToasterPipe}) {
        // Captures the pointer by value. The builder runs long after this loop has ended, which
        // works because the definitions are constants that live as long as the program.
        eng.RegisterTemplate(def->name, [def](engine::GameObject& root) { BuildPipe(root, *def); });
    }
    eng.RegisterTemplate(ChainTemplate, BuildChain);
    eng.RegisterTemplate(OLinkTemplate, [](engine::GameObject& root) { BuildLink(root, true); });
    eng.RegisterTemplate(ILinkTemplate, [](engine::GameObject& root) { BuildLink(root, false); });
    eng.RegisterTemplate(TrashItemTemplate, BuildTrashItem);
}

void PipeTemplates::BuildPipe(engine::GameObject& root, const PipeDef& def)
{
    root.SetName(def.name);
    const float outer = def.width + 2.0f * def.wall;
    // Half the full breadth, walls included: 1.45 for WidePipe.
    HillObjectTemplates::AddStats(root, outer / 2.0f);
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* back = eng.CreateObject("Back", &root);
    back->transform()->SetLocalPosition({0.0f, def.height / 2.0f, 0.1f});
    auto* backArt = back->AddComponent<engine::ToolkitSprite>();
    backArt->SetSprite(SkyHazardTemplates::ArtCollection, "pipe-back");
    backArt->SetScale({def.width / 2.6f, def.height / 1.2f, 1.0f});
    // Half the inner width plus half a wall: 1.275 for WidePipe. The wall's inner face then lies
    // at 1.275 - 0.175 = 1.1, exactly half the inner width, and so meets the edge of the gust
    // trigger.
    AddWall(root, "WallLeft", def, -(def.width + def.wall) / 2.0f);
    AddWall(root, "WallRight", def, (def.width + def.wall) / 2.0f);

    // The gust: a trigger filling the tube, with the area effector on the pipe itself.
    auto* inside = root.AddComponent<engine::BoxCollider2D>();
    inside->SetSize({def.width, def.height});
    inside->SetOffset({0.0f, def.height / 2.0f});
    inside->SetTrigger(true);
    inside->SetUsedByEffector(true);
    auto* gust = root.AddComponent<engine::AreaEffector2D>();
    gust->forceAngle = GustAngle;
    // Still at first; PipeShoot::DoPipeCleaner raises the force for a short time after a volley
    // and sets it back to zero.
    gust->forceMagnitude = 0.0f;

    engine::GameObject* mouth = eng.CreateObject("LaunchPos", &root);
    // Slightly below the rim, at 1.44 of 1.8 for WidePipe, so shots start between the walls and
    // are guided by them.
    mouth->transform()->SetLocalPosition({0.0f, def.height * 0.8f, 0.0f});
    auto* pipe = root.AddComponent<PipeShoot>();
    pipe->launchObjects = def.shoots;
    pipe->lastItemSpawnWeight = def.lastItemSpawnWeight;
    pipe->launchMin = def.launchMin;
    pipe->launchMax = def.launchMax;
    pipe->launchPos = mouth->transform();
    pipe->launchForceMin = def.launchForceMin;
    pipe->launchForceMax = def.launchForceMax;
    pipe->delayBetweenObjects = def.delayBetweenObjects;
    pipe->delayBetweenLaunchesMin = def.delayBetweenLaunchesMin;
    pipe->delayBetweenLaunchesMax = def.delayBetweenLaunchesMax;
    // Awake searches for an effector only while this handle is empty, so the one built here is the
    // one used.
    pipe->pipeCleaner = gust;
}

void PipeTemplates::BuildChain(engine::GameObject& root)
{
    const ChainDef def;
    // The name has an effect later: LaunchObject skips the collider delay for shots with
    // "PipeChain" in their name.
    root.SetName(ChainTemplate);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(SkyHazardTemplates::ArtCollection, "chain-link-o");
    // This first link gets no hinge, unlike those from BuildLink, as there is no link before it to
    // hang from.
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.linkMass);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(def.oLinkRadius);
    auto* chain = root.AddComponent<ChainBuilder>();
    chain->oLink = OLinkTemplate;
    chain->iLink = ILinkTemplate;
    chain->minChainLength = def.minLength;
    chain->maxChainLength = def.maxLength;
}

// Builds both kinds of link, which differ only in name, picture and collider shape; mass and hinge
// are shared.
void PipeTemplates::BuildLink(engine::GameObject& root, bool oLink)
{
    const ChainDef def;
    root.SetName(oLink ? OLinkTemplate : ILinkTemplate);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(SkyHazardTemplates::ArtCollection,
                                                          oLink ? "chain-link-o" : "chain-link-i");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.linkMass);
    if (oLink) {
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(def.oLinkRadius);
    } else {
        root.AddComponent<engine::BoxCollider2D>()->SetSize(def.iLinkSize);
    }
    root.AddComponent<engine::HingeJoint2D>()->SetAnchor(def.hingeAnchor);
}

void PipeTemplates::BuildTrashItem(engine::GameObject& root)
{
    const TrashItemDef def;
    root.SetName(TrashItemTemplate);
    // Only a starting picture: LaunchObject draws another for shots with "TrashItem" in their
    // name. The collider keeps its size whichever picture is drawn.
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(HillObjectTemplates::ArtCollection, "Trash_01");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.mass);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.size);
}
