/*
 * Sets up the endless hill at the start of a run and computes its shape. The heights are functions
 * of absolute x, the seed and the current world, so a place gives the same height however often
 * the window passes it. GetSamplePoint turns them into scene points for the window around currX by
 * taking off the world offsets, and the ground queries apply the same offsets to answer for scene
 * positions. The decorations are then set on the ground through those queries. Start must draw the
 * seed and size the arrays before the base chunk and the first regeneration use them.
 */
#include "gameplay/terrain/ProceduralTerrain.h"

#include <algorithm>
#include <cmath>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Noise.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/CloudManager.h"
#include "gameplay/DecorationStats.h"
#include "gameplay/character/Wobzel.h"

engine::Handle<ProceduralTerrain> ProceduralTerrain::instance;

namespace {

// Fall of the slope per unit of x.
constexpr float SlopeFall = 0.75f;
// Upper end of the seed's draw.
constexpr float SeedMax = 128.0f;
// Samples up to this far past the slope start belong to the start area.
constexpr float StartAreaLength = 25.0f;
// How far from the origin, unrotated and unscaled the hill may sit before it says so.
constexpr float PlacementTolerance = 0.0001f;

// Read anew on each call, so a change of currentWorld during a run would switch the ridges and the
// start ripple at once, while the main ground noise would stay the same.
bool IsHill1()
{
    return SaveManager::currentWorld == 0;
}

float Perlin(float v)
{
    return engine::Noise::Perlin(v, 0.0f);
}

} // namespace

void ProceduralTerrain::Awake()
{
    instance = this;
}

void ProceduralTerrain::Start()
{
    CheckPlacement();
    if (engine::GameObject* camera = GameCamera.Get()) {
        CamStart = camera->transform()->position();
    }
    TakeHazardLimits();
    GenerateDictionary();
    LoadStarShapes();
    ReadRunChoices();
    // Has to be drawn before the first height is computed; a later change would move the ground
    // away from objects already placed on it.
    seed = engine::Random::Range(0.0f, SeedMax);
    DrawFirstStarGroup();
    physicsContainer = MakeContainer("Physics", gameObject(), -3.0f);
    obstacleStorage = MakeContainer("ObstacleStorage", gameObject(), 0.0f);
    CreatePools();
    cloudManagers.clear();
    for (CloudManager* manager : engine::Engine::Current().FindObjectsOfType<CloudManager>()) {
        cloudManagers.emplace_back(manager);
    }
    if (trackCurrX) {
        if (Wobzel* wobzel = Wobzel::instance.Get()) {
            // The character's scene x is taken as an absolute x, which holds only while
            // worldOffsetX is still 0.
            currX = farthestX = static_cast<float>(engine::RoundHalfEven(wobzel->transform()->position().x));
        }
    }
    InitSamples(-1);
    CreateBaseChunk();
    RegenChunk();
}

void ProceduralTerrain::CheckPlacement() const
{
    const engine::Transform* self = transform();
    const engine::Vec3 position = self->position();
    const engine::Vec3 angles = self->eulerAngles();
    const engine::Vec3 scale = self->lossyScale();
    auto near = [](float value, float target) { return std::fabs(value - target) <= PlacementTolerance; };
    // An angle a hair below zero can read as almost a full turn, so 359.99995 also counts as
    // unrotated.
    auto turned = [&](float degrees) { return !near(degrees, 0.0f) && !near(degrees, 360.0f); };
    if (!near(position.x, 0) || !near(position.y, 0) || !near(position.z, 0) || turned(angles.x) ||
        turned(angles.y) || turned(angles.z) || !near(scale.x, 1) || !near(scale.y, 1) || !near(scale.z, 1)) {
        engine::Log::Error("The hill must sit at the scene origin, unrotated and unscaled: its ground and "
                           "the character's position no longer agree");
    }
}

engine::GameObject* ProceduralTerrain::MakeContainer(const std::string& name, engine::GameObject* parent,
                                                     float z)
{
    engine::GameObject* container = engine::Engine::Current().CreateObject(name, parent);
    container->transform()->SetLocalPosition({0.0f, 0.0f, z});
    return container;
}

// Shape ---------------------------------------------------------------------------------------------

float ProceduralTerrain::Noise(float dx) const
{
    // The seed shifts only the Perlin part, so the sine waves lie at the same x in every run.
    return 3.0f * std::sin(0.15f * dx) + 5.0f * Perlin((seed + dx) / 7.0f);
}

float ProceduralTerrain::BGNoise(float dx) const
{
    if (IsHill1()) {
        return 7.0f * std::sin(0.15f * dx) + 4.0f * Perlin((seed + dx) / 12.0f);
    }
    return 8.0f * std::sin(0.2f * dx) + 5.0f * Perlin((seed + dx) / 10.0f);
}

float ProceduralTerrain::FGNoise(float dx) const
{
    if (IsHill1()) {
        return 2.0f * std::sin(0.1f * dx) + 2.0f * Perlin((seed + dx) / 10.0f);
    }
    return 1.85f * std::sin(0.075f * dx) + 2.5f * Perlin((seed + dx) / 10.0f);
}

float ProceduralTerrain::StartNoise(float dx) const
{
    return IsHill1() ? 0.1f * std::sin(0.35f * dx) : 0.12f * std::sin(0.42f * dx);
}

float ProceduralTerrain::Blend(float absoluteX) const
{
    // Fades the bumps in from nothing so that the slope leaves the flat start without a step. With
    // slopeStart 30 and chunkWidth 40, x = 40 gives 10 / 20 = 0.5. The window width therefore
    // shapes the ground as well as the view of it.
    return std::clamp((absoluteX - slopeStart) / (chunkWidth * 0.5f), 0.0f, 1.0f);
}

float ProceduralTerrain::BaseLine(float absoluteX) const
{
    if (absoluteX <= slopeStart) {
        return 0.0f;
    }
    return Blend(absoluteX) * Noise(absoluteX / 2.0f) - SlopeFall * (absoluteX - slopeStart);
}

float ProceduralTerrain::BaseGroundHeight(float absoluteX) const
{
    return absoluteX <= slopeStart ? 0.0f : -SlopeFall * (absoluteX - slopeStart);
}

float ProceduralTerrain::GroundHeight(float absoluteX) const
{
    // Continuing that example, x = 40 gives 0.5 * (Noise(20) - Noise(40)) - 7.5: the base line
    // carries the same noise stretched to twice the length, and the full noise is subtracted from
    // it.
    return BaseLine(absoluteX) - Blend(absoluteX) * Noise(absoluteX);
}

SamplePoint ProceduralTerrain::GetSamplePoint(float i) const
{
    const float X = currX - chunkWidth * 0.5f + sampleWidth * i;
    const float x = X - worldOffsetX;
    float top = 0.0f;
    float base = 0.0f;
    float background = 0.0f;
    float foreground = 0.0f;
    if (X <= slopeStart) {
        top = -StartNoise(X);
        background = bgOffset - BGNoise(X);
        foreground = fgOffset - FGNoise(X);
    } else {
        base = BaseLine(X);
        // Same formula as GroundHeight, written out to reuse base. The two must stay in step, or
        // objects placed by the ground queries would float above the drawn surface or sink into
        // it.
        top = base - Blend(X) * Noise(X);
        background = bgOffset + base - BGNoise(X);
        foreground = fgOffset + base - FGNoise(X);
    }
    return SamplePoint({x, top - worldOffsetY, 0.0f}, {x, base - groundOffset - worldOffsetY, 0.0f},
                       {x, background - worldOffsetY, 0.0f}, {x, foreground - worldOffsetY, 0.0f},
                       X <= slopeStart + StartAreaLength);
}

void ProceduralTerrain::InitSamples(int value)
{
    if (value <= 0) {
        // The extra sample closes the last interval: 40 / 0.5 gives 80 intervals and 81 samples.
        // Each interval takes two triangles, hence 6 * 81 - 6 = 480 indices, and each sample has
        // two vertices per mesh.
        value = static_cast<int>(engine::RoundHalfEven(chunkWidth / sampleWidth)) + 1;
    }
    samples = value;
    const auto count = static_cast<size_t>(samples);
    vertices.assign(2 * count, engine::Vec3());
    bgvertices.assign(2 * count, engine::Vec3());
    fgvertices.assign(2 * count, engine::Vec3());
    triangles.assign(6 * count - 6, 0);
    edgePoints.assign(count, engine::Vec2());
}

// Ground queries ------------------------------------------------------------------------------------

float ProceduralTerrain::GetGroundHeightAbsolute(float dx) const
{
    // The x offset is added to reach absolute x and the y offset taken off to return to the scene,
    // so both must change together with the objects whenever the world is moved.
    return GroundHeight(dx + worldOffsetX) - worldOffsetY;
}

float ProceduralTerrain::GetGroundHeightRelativeWobzel() const
{
    const Wobzel* wobzel = Wobzel::instance.Get();
    // The 0 given without a character cannot be told from one standing exactly on the ground.
    return wobzel != nullptr ? GetGroundHeightToObject(*wobzel->gameObject()) : 0.0f;
}

float ProceduralTerrain::GetGroundHeightToObject(const engine::GameObject& obj) const
{
    const engine::Vec3 position = obj.transform()->position();
    return position.y - GetGroundHeightAbsolute(position.x);
}

bool ProceduralTerrain::HeightSampler(const std::vector<engine::Vec3>& points, int start, int samples,
                                      float threshold)
{
    if (start < samples || start >= static_cast<int>(points.size())) {
        return false;
    }
    const float height = points[static_cast<size_t>(start)].y;
    for (int i = start; i >= start - samples; --i) {
        // Each point is compared with the starting one, not with its neighbour, so a steady slope
        // adds up: at 0.2 per point and a threshold of 0.5, the third step back fails with 0.6.
        if (std::fabs(points[static_cast<size_t>(i)].y - height) > threshold) {
            return false;
        }
    }
    return true;
}

void ProceduralTerrain::AlignObjects()
{
    for (engine::GameObject* layer : {ffg.Get(), fg.Get(), bg.Get()}) {
        if (layer != nullptr) {
            AlignLayer(*layer);
        }
    }
}

void ProceduralTerrain::AlignLayer(engine::GameObject& layer)
{
    for (const auto& child : layer.children()) {
        engine::Transform* t = child->transform();
        const auto* stats = child->GetComponent<DecorationStats>();
        engine::Vec3 local = t->localPosition();
        // The height is looked up at scene x, because the layers themselves shift sideways, but is
        // stored as a local y. The two agree only while the layer and its parents sit at height 0,
        // unrotated and unscaled.
        local.y = GetGroundHeightAbsolute(t->position().x) + (stats != nullptr ? stats->yOffset : 0.0f);
        t->SetLocalPosition(local);
    }
}

void ProceduralTerrain::CheckChunkTransforms()
{
    engine::GameObject* container = objectContainer.Get();
    if (container == nullptr) {
        return;
    }
    auto find = [&](engine::Handle<engine::GameObject>& layer, const char* name) {
        // A layer that is still alive is kept; one that is not found stays empty and is looked for
        // again on the next call.
        if (layer.Get() == nullptr) {
            if (engine::Transform* found = container->transform()->Find(name)) {
                layer = found->gameObject();
            }
        }
    };
    find(ffg, "FFG");
    find(fg, "FG");
    find(bg, "BG");
    find(bgdark, "BGDark");
}

// Steps of the start and the regeneration that the clean-up brings; until it comes the hill keeps
// every object it placed.

void ProceduralTerrain::CreatePools() {}

