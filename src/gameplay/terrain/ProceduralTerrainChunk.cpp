// The hill's ground: the three chunks, the surface line and the one-way collider built once, and the
// window that is recomputed and uploaded at every regeneration.

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SlicedSprite.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"

namespace {

// The one-way ground: contacts within this arc about the ground's up (turned by the offset) are stopped.
constexpr float GroundSurfaceArc = 210.0f;
constexpr float GroundRotationalOffset = -45.0f;
// A line sprite's length in its pixels per world unit.
constexpr float LinePixelsPerUnit = 100.0f;
// Below this length a line has no direction.
constexpr float LineMinLength = 0.00001f;
// The free camera hands the window back with this value of farthestX, so the next frame regenerates.
constexpr float FarthestReset = -100.0f;
// The ground starts to follow a character thrown back once it is this close to the ground's rear end.
constexpr float FollowBackMargin = 3.0f;
// Shade of the meshes' bottom edge.
const engine::Color MeshBottomShade{0.55f, 0.55f, 0.55f, 1.0f};

// The background ridge lies behind the opaque ground and shares its columns, so below the ground's top
// edge it is never seen: its mesh ends there (or at its own top where the ground stands higher) instead
// of at the ground's bottom, and is not filled twice. Lines between two columns stay at or below the
// ground's edge, so nothing that showed is cut away.
engine::Vec3 BackgroundBottom(const SamplePoint& p)
{
    if (p.BGVertex.y <= p.BottomVertex.y) {
        return p.BottomVertex;
    }
    engine::Vec3 bottom = p.BottomVertex;
    bottom.y = std::max(p.BottomVertex.y, std::min(p.TopVertex.y, p.BGVertex.y));
    return bottom;
}

// The background's shade where its mesh now ends: what the full-height shading from its top to the
// ground's bottom gives at that height.
engine::Color BackgroundBottomShade(float top, float end, float bottom)
{
    const float t = top > bottom ? (top - end) / (top - bottom) : 1.0f;
    return engine::Color::Lerp(engine::Color{1, 1, 1, 1}, MeshBottomShade, t);
}

} // namespace

void ProceduralTerrain::CreateBaseChunk()
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* ground = MakeContainer("Chunk", gameObject(), 0.0f);
    chunk = ground;
    engine::GameObject* background = MakeContainer("Background Chunk", gameObject(), 5.0f);
    bgchunk = background;
    engine::GameObject* foreground = MakeContainer("Foreground Chunk", gameObject(), -10.0f);
    fgchunk = foreground;
    engine::GameObject* lineHolder = MakeContainer("Lines", ground, -1.0f);
    lineContainer = lineHolder;
    engine::GameObject* objects = MakeContainer("Objects", ground, -2.0f);
    objectContainer = objects;
    ffg = MakeContainer("FFG", objects, -10.0f);
    fg = MakeContainer("FG", objects, -8.0f);
    bg = MakeContainer("BG", objects, 4.0f);
    bgdark = MakeContainer("BGDark", objects, 10.0f);

    // Each mesh is shaded from its full colour along its top to a darker one along its bottom edge.
    auto addMesh = [this](engine::GameObject* holder, const engine::Material& material) {
        auto* renderer = holder->AddComponent<engine::MeshRenderer>();
        renderer->material = material;
        renderer->mesh = std::make_shared<engine::Mesh>();
        std::vector<engine::Color> shades(2 * static_cast<size_t>(samples), engine::Color{1, 1, 1, 1});
        std::fill(shades.begin() + samples, shades.end(), MeshBottomShade);
        renderer->mesh->SetColors(std::move(shades));
        return renderer;
    };
    meshfilter = addMesh(ground, mat)->mesh;
    bgmeshfilter = addMesh(background, bgmat)->mesh;
    engine::MeshRenderer* fgRenderer = addMesh(foreground, bgmat);
    fgRenderer->SetEnabled(false);
    fgmeshfilter = fgRenderer->mesh;

    lines.clear();
    lines.reserve(static_cast<size_t>(std::max(samples - 1, 0)));
    for (int i = 0; i < samples; ++i) {
        const SamplePoint point = GetSamplePoint(static_cast<float>(i));
        edgePoints[static_cast<size_t>(i)] = {point.TopVertex.x, point.TopVertex.y};
        if (i >= 1) {
            engine::GameObject* line =
                LineTemplate.empty() ? nullptr : eng.Instantiate(LineTemplate, lineHolder);
            if (line != nullptr) {
                line->SetName("Line");
            }
            auto* sprite = line != nullptr ? line->GetComponent<engine::SlicedSprite>() : nullptr;
            if (line != nullptr && sprite == nullptr) {
                engine::Log::Warning("The hill's line template \"" + LineTemplate +
                                     "\" shows no sliced sprite");
            }
            lines.emplace_back(sprite);
        }
        PlaceStartTrees(point);
    }

    auto* collider = ground->AddComponent<engine::EdgeCollider2D>();
    collider->SetSharedMaterial(physicsMat);
    collider->SetUsedByEffector(true);
    if (samples >= 2) {
        collider->SetPoints(edgePoints);
    }
    edgeCollider = collider;
    auto* effector = ground->AddComponent<engine::PlatformEffector2D>();
    effector->surfaceArc = GroundSurfaceArc;
    effector->rotationalOffset = GroundRotationalOffset;
    effector->useColliderMask = false;
}

void ProceduralTerrain::RegenChunk()
{
    if (chunk.Get() == nullptr || bgchunk.Get() == nullptr || fgchunk.Get() == nullptr) {
        return;
    }
    RebuildWindow();
    const bool startArea = samples > 0 && GetSamplePoint(static_cast<float>(samples - 1)).StartArea;
    PlaceObjects(startArea);
    UploadWindow();
}

void ProceduralTerrain::RebuildWindow()
{
    const auto count = static_cast<size_t>(samples);
    for (size_t i = 0; i < count; ++i) {
        const SamplePoint p = GetSamplePoint(static_cast<float>(i));
        vertices[i] = p.TopVertex;
        bgvertices[i] = p.BGVertex;
        fgvertices[i] = p.FGVertex;
        vertices[count + i] = fgvertices[count + i] = p.BottomVertex;
        bgvertices[count + i] = BackgroundBottom(p);
    }
    const engine::Vec2 lineOffset{lineOffsetX, lineOffsetY};
    for (size_t i = 1; i < count && i - 1 < lines.size(); ++i) {
        engine::SlicedSprite* sprite = lines[i - 1].Get();
        if (sprite == nullptr) {
            continue;
        }
        const engine::Vec2 a = engine::Vec2{vertices[i - 1].x, vertices[i - 1].y} + lineOffset;
        const engine::Vec2 b = engine::Vec2{vertices[i].x, vertices[i].y} + lineOffset;
        const engine::Vec2 toA = a - b;
        const float length = toA.Length();
        const engine::Vec2 direction = length > LineMinLength ? toA / length : engine::Vec2{};
        engine::Transform* t = sprite->transform();
        t->SetLocalPosition({b.x, b.y, 0.0f});
        sprite->SetDimensions({length * LinePixelsPerUnit, lineThickness});
        t->SetLocalEulerAngles({0.0f, 0.0f, engine::Atan2Deg(direction.y, direction.x)});
    }
}

void ProceduralTerrain::UploadWindow()
{
    UploadGround();
    CleanUp(false);
}

void ProceduralTerrain::UploadGround()
{
    const auto count = static_cast<size_t>(samples);
    for (size_t i = 0; i < count; ++i) {
        edgePoints[i] = {vertices[i].x, vertices[i].y};
    }
    size_t next = 0;
    for (int c = 0; c + 1 < samples; ++c) {
        for (int index : {c, samples + c + 1, samples + c, c, c + 1, samples + c + 1}) {
            triangles[next++] = index;
        }
    }
    if (engine::EdgeCollider2D* collider = edgeCollider.Get(); collider != nullptr && samples >= 2) {
        collider->SetPoints(edgePoints);
    }
    auto upload = [this](engine::Mesh* mesh, const std::vector<engine::Vec3>& points) {
        if (mesh == nullptr) {
            return;
        }
        mesh->vertices.assign(points.begin(), points.end());
        mesh->triangles.assign(triangles.begin(), triangles.end());
        mesh->RecalculateBounds();
    };
    upload(meshfilter.get(), vertices);
    upload(bgmeshfilter.get(), bgvertices);
    upload(fgmeshfilter.get(), fgvertices);
    if (engine::Mesh* mesh = bgmeshfilter.get(); mesh != nullptr && mesh->colors.size() == 2 * count) {
        for (size_t i = 0; i < count; ++i) {
            mesh->colors[count + i] =
                BackgroundBottomShade(bgvertices[i].y, bgvertices[count + i].y, vertices[count + i].y);
        }
    }
}

void ProceduralTerrain::AdvanceWindow()
{
    if (trackCurrX) {
        const Wobzel* wobzel = Wobzel::instance.Get();
        if (wobzel == nullptr) {
            return;
        }
        const float x = wobzel->transform()->position().x;
        const float c = static_cast<float>(engine::RoundHalfEven(x));
        if (std::fabs(x - currX) >= sampleWidth && c + worldOffsetX > farthestX) {
            currX = farthestX = c + worldOffsetX;
            RegenChunk();
        } else if (c + worldOffsetX <= farthestX && std::fabs(c + worldOffsetX - currX) >= sampleWidth &&
                   (currX != farthestX || c + worldOffsetX < vertices[0].x + FollowBackMargin)) {
            // Thrown back to the rear end of the ground (the follow wall trails further behind than the
            // window reaches), or on its way forward again after that: the ground follows the character
            // so it always has ground under it; nothing is placed again.
            currX = c + worldOffsetX;
            RebuildWindow();
            UploadGround();
        }
    } else if (currX != farthestX) {
        farthestX = currX;
        RegenChunk();
    }
}

void ProceduralTerrain::SetTrackCurrX(bool state, int newVal)
{
    trackCurrX = state;
    if (newVal == INT_MIN || state) {
        farthestX = FarthestReset;
    } else {
        currX = static_cast<float>(newVal);
    }
}
