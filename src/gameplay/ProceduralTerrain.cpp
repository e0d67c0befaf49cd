/*
 * Builds the run scene's ground and the tree of containers that hill objects hang from. Awake
 * publishes the hill through the static handle, and Start then creates the containers and the
 * chunk. One list of surface points, computed from the base height function, feeds the mesh, the
 * edge collider and the drawn surface line, so what is seen and what is hit agree. The chunk and
 * line container must exist before the ground is built, because that step reads their handles
 * unchecked.
 */
#include "gameplay/ProceduralTerrain.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

engine::Handle<ProceduralTerrain> ProceduralTerrain::instance;

namespace {

// Fall of the slope per unit of x.
constexpr float SlopeFall = 0.75f;
// Width of one column of the stand-in ground's mesh and surface line.
constexpr float StandInColumnWidth = 50.0f;
// Colours of the stand-in ground: grass on the surface line, earth below.
const engine::Color GroundTop{0.55f, 0.40f, 0.22f, 1.0f};
const engine::Color GroundBottom{0.36f, 0.25f, 0.13f, 1.0f};
const engine::Color SurfaceLine{0.42f, 0.76f, 0.29f, 1.0f};
constexpr float SurfaceLineWidth = 0.35f;

} // namespace

void ProceduralTerrain::Awake()
{
    instance = this;
}

void ProceduralTerrain::Start()
{
    physicsContainer = MakeContainer("Physics", gameObject(), -3.0f);
    obstacleStorage = MakeContainer("ObstacleStorage", gameObject(), 0.0f);
    CreateBaseChunk();
}

float ProceduralTerrain::BaseGroundHeight(float absoluteX) const
{
    // Both branches give 0 at the slope start, so the line has no step there. With the default
    // start of 30, x = 130 gives -0.75 * 100 = -75.
    return absoluteX <= slopeStart ? 0.0f : -SlopeFall * (absoluteX - slopeStart);
}

engine::GameObject* ProceduralTerrain::MakeContainer(const std::string& name, engine::GameObject* parent,
                                                     float z)
{
    engine::GameObject* container = engine::Engine::Current().CreateObject(name, parent);
    // The depth is relative to the parent, so nested containers add up: "FFG" at -10 inside
    // "Objects" at -2 lies at -12 from the chunk.
    container->transform()->SetLocalPosition({0.0f, 0.0f, z});
    return container;
}

void ProceduralTerrain::CreateBaseChunk()
{
    engine::GameObject* ground = MakeContainer("Chunk", gameObject(), 0.0f);
    chunk = ground;
    lineContainer = MakeContainer("Lines", ground, -1.0f);
    engine::GameObject* objects = MakeContainer("Objects", ground, -2.0f);
    objectContainer = objects;
    ffg = MakeContainer("FFG", objects, -10.0f);
    fg = MakeContainer("FG", objects, -8.0f);
    bg = MakeContainer("BG", objects, 4.0f);
    bgdark = MakeContainer("BGDark", objects, 10.0f);
    BuildStandInGround();
}

void ProceduralTerrain::BuildStandInGround()
{
    engine::GameObject* ground = chunk.Get();
    // Surface points in scene coordinates, one per column, with the slope start as a point of its own.
    std::vector<engine::Vec2> surface;
    for (float x = standInGroundStart; x < standInGroundEnd; x += StandInColumnWidth) {
        // Adds the corner where flat ground meets the slope. With the defaults and zero offsets,
        // the columns at 0 and 50 get (30, 0) between them; without it the edge would run straight
        // from (0, 0) to (50, -15) and cut the corner off.
        if (!surface.empty() && surface.back().x < slopeStart && x > slopeStart) {
            surface.push_back({slopeStart - worldOffsetX, BaseGroundHeight(slopeStart) - worldOffsetY});
        }
        surface.push_back({x - worldOffsetX, BaseGroundHeight(x) - worldOffsetY});
    }
    // The loop stops short of the end, so the last point is added here and the final column closes
    // exactly at the end of the range.
    surface.push_back({standInGroundEnd - worldOffsetX, BaseGroundHeight(standInGroundEnd) - worldOffsetY});

    auto* mesh = ground->AddComponent<engine::MeshRenderer>();
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Color> colors;
    std::vector<int> triangles;
    const int count = static_cast<int>(surface.size());
    for (const engine::Vec2& top : surface) {
        vertices.emplace_back(top.x, top.y, 0.0f);
        colors.push_back(GroundTop);
    }
    for (const engine::Vec2& top : surface) {
        // The bottom edge runs parallel to the surface, which keeps the ground equally thick down
        // the whole slope.
        vertices.emplace_back(top.x, top.y - groundOffset, 0.0f);
        colors.push_back(GroundBottom);
    }
    // Top points have indices 0 to count - 1 and bottom points follow from count on. Each pair of
    // neighbouring columns gives two triangles with the same winding: with count = 206, column 0
    // gives (0, 207, 206) and (0, 1, 207).
    for (int c = 0; c + 1 < count; ++c) {
        triangles.insert(triangles.end(), {c, count + c + 1, count + c, c, c + 1, count + c + 1});
    }
    mesh->mesh->SetVertices(std::move(vertices));
    mesh->mesh->SetColors(std::move(colors));
    mesh->mesh->SetTriangles(std::move(triangles));

    ground->AddComponent<engine::EdgeCollider2D>()->SetPoints(surface);

    auto* line = lineContainer.Get()->AddComponent<engine::LineRenderer>();
    // The points are read relative to "Lines", so its depth of -1 puts the line in front of the
    // ground mesh.
    line->useWorldSpace = false;
    line->SetWidth(SurfaceLineWidth);
    line->SetColors(SurfaceLine, SurfaceLine);
    std::vector<engine::Vec3> linePoints;
    linePoints.reserve(surface.size());
    for (const engine::Vec2& top : surface) {
        linePoints.emplace_back(top.x, top.y, 0.0f);
    }
    line->SetPositions(std::move(linePoints));
}
