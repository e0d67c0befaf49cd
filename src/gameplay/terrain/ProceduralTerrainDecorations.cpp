// Decorations of the hill: the start trees, the trees of every regeneration in the four decoration
// layers, the clouds and the skull sign at the start. All are copies of one decoration template, taken
// back from the decoration pool where it holds one, and keep apart from each other by spacing layer.

#include <algorithm>
#include <cmath>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/DecorationStats.h"
#include "gameplay/terrain/ProceduralTerrain.h"

namespace {

using engine::Vec3;

constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color Dark{0.3f, 0.3f, 0.3f, 1.0f};
// A decoration that stands higher within its height range comes up to this much nearer the viewer.
constexpr float HeightDepthRange = 0.1f;
// Start trees stand only this far before the slope start, and not within this of the start spot.
constexpr float StartTreesEnd = 15.0f;
// The bounds around the start spot are exclusive: with gameStart at 0, a sample at x 4.9 gets no
// tree, while one at exactly 5 may.
constexpr float StartSpotClearance = 5.0f;
constexpr float SkullBeforeSlope = 10.0f;
// Passed as both ends of the height range, so the skull stands at one fixed height, 2 below the
// ground height the caller gives.
constexpr float SkullHeight = -2.0f;
// Clouds: one of six sprites, 20 to 30 above the ground.
constexpr int CloudSprites = 6;
constexpr float CloudMinHeight = 20.0f;
constexpr float CloudMaxHeight = 30.0f;

// The decoration layers of the hill, in the order the hill fills them.
enum class Layer {
    // The values double as indexes into the frequency tables below, from FFG at 0 to BGDark at 3,
    // so this order and the order of the table entries have to change together.
    FFG,
    FG,
    BG,
    BGDark
};

// Tree frequencies per layer (FFG, FG, BG, BGDark) of the two hills.
constexpr float world1TreeFreq[] = {0.09f, 0.08f, 0.08f, 0.15f};
// A random draw above the entry skips the row, so a larger number means denser trees: 0.14 for
// BGDark against 0.025 for BG.
constexpr float world2TreeFreq[] = {0.05f, 0.025f, 0.025f, 0.14f};

// One row of trees: its layer, its sprites (prefix and the number of sprites), spacing layer, height
// range, scale range, whether it is dark and whether it comes nearer the higher it stands.
struct TreeRow {
    Layer layer;
    // The sprite name is this prefix plus a number from 1 to `sprites`, both ends included:
    // "cactus-" with 6 gives cactus-1 to cactus-6.
    const char* prefix;
    int sprites;
    // Also the key into IgnoredSamplerLayers. FG and BG rows share "Trees", so trees of these two
    // layers keep clear of each other although they hang under different parents.
    const char* spacingLayer;
    // Heights are added to the ground vertex, so negative values put the tree's origin below the
    // ground line. The two ends may come in either order, as in -2 to -4, because DrawBetween
    // sorts them.
    float minY;
    float maxY;
    float minScale;
    float maxScale;
    bool dark;
    bool nearerByHeight;
};

// The start tables hold no FFG row. PlaceStartTrees tells FG and BG apart and sends the rest to
// bgdark, so an FFG row would need its own branch there first.
constexpr TreeRow Hill1StartTrees[] = {
    {Layer::FG, "Tree", 5, "Trees", -2.0f, -4.0f, 1.1f, 1.5f, false, false},
    {Layer::BG, "Tree", 5, "Trees", -1.0f, -3.0f, 1.1f, 1.3f, false, false},
    {Layer::BGDark, "Tree", 5, "BGTrees", -0.5f, -2.0f, 0.6f, 0.9f, true, false},
};
constexpr TreeRow Hill2FirstWindowTrees[] = {
    {Layer::FG, "cactus-", 6, "Trees", -5.5f, -4.0f, 1.1f, 1.5f, false, true},
    {Layer::BG, "cactus-", 6, "Trees", -1.0f, -0.5f, 1.0f, 1.3f, false, false},
    {Layer::BGDark, "cactus-", 6, "BGTrees", -1.25f, -0.75f, 0.4f, 0.6f, true, false},
};
constexpr TreeRow Hill2StartTrees[] = {
    {Layer::FG, "cactus-", 6, "Trees", -5.0f, -3.0f, 1.1f, 1.5f, false, true},
    {Layer::BG, "cactus-", 6, "Trees", -1.5f, -1.0f, 1.0f, 1.3f, false, false},
    {Layer::BGDark, "cactus-", 6, "BGTrees", -1.25f, -0.75f, 0.4f, 0.6f, true, false},
};
// PlaceRegularTrees walks a fixed four rows of this table and of Hill2Trees; its loop count does
// not follow the table size, so a row added or removed here needs a change there as well.
constexpr TreeRow Hill1Trees[] = {
    {Layer::FFG, "FGTree", 5, "FGTrees", -25.0f, -15.0f, 1.75f, 2.25f, false, false},
    {Layer::FG, "Tree", 5, "Trees", -2.0f, -4.0f, 1.1f, 1.5f, false, false},
    {Layer::BG, "Tree", 5, "Trees", -1.0f, -3.0f, 1.1f, 1.3f, false, false},
    {Layer::BGDark, "Tree", 5, "BGTrees", -0.5f, -2.0f, 0.6f, 0.9f, true, false},
};
constexpr TreeRow Hill2Trees[] = {
    {Layer::FFG, "big-cactai-", 5, "FGTrees", -30.0f, -20.0f, 1.25f, 1.75f, false, true},
    {Layer::FG, "cactus-", 6, "Trees", -5.5f, -3.5f, 1.1f, 1.5f, false, true},
    {Layer::BG, "cactus-", 6, "Trees", -1.5f, -1.0f, 1.0f, 1.3f, false, false},
    {Layer::BGDark, "cactus-", 6, "BGTrees", -1.25f, -0.75f, 0.4f, 0.6f, true, false},
};

// A uniform float between the two ends, in either order.
float DrawBetween(float a, float b)
{
    return engine::Random::Range(std::min(a, b), std::max(a, b));
}

} // namespace

// Rolls each row separately for one sample point, so a point can get several trees or none. The
// world picks the table; firstWindow makes a difference on the second hill alone.
void ProceduralTerrain::PlaceStartTrees(const SamplePoint& point, bool firstWindow)
{
    const float x = point.TopVertex.x;
    // With slopeStart at 100 and gameStart at 0, trees may stand up to x 85, except between -5 and
    // 5.
    if (x > slopeStart - StartTreesEnd ||
        (x > gameStart - StartSpotClearance && x < gameStart + StartSpotClearance)) {
        return;
    }
    // World value 1 selects the second hill; every other value falls to the first.
    const bool hill1 = SaveManager::currentWorld != 1;
    const float* freq = hill1 ? world1TreeFreq : world2TreeFreq;
    const std::string& collection = hill1 ? world1DecorationCollection : world2DecorationCollection;
    auto rows = [&]() -> std::pair<const TreeRow*, size_t> {
        if (hill1) {
            return {Hill1StartTrees, std::size(Hill1StartTrees)};
        }
        return firstWindow ? std::pair{Hill2FirstWindowTrees, std::size(Hill2FirstWindowTrees)}
                           : std::pair{Hill2StartTrees, std::size(Hill2StartTrees)};
    }();
    for (size_t i = 0; i < rows.second; ++i) {
        const TreeRow& row = rows.first[i];
        engine::GameObject* layer = row.layer == Layer::FG   ? fg.Get()
                                    : row.layer == Layer::BG ? bg.Get()
                                                             : bgdark.Get();
        if (engine::Random::Value() > freq[static_cast<int>(row.layer)]) {
            continue;
        }
        const std::string sprite =
            row.prefix + std::to_string(engine::Random::RangeIntInclusive(1, row.sprites));
        // Dark background trees stand on their own ground line, while FG and BG trees share the
        // top line of the hill.
        const Vec3 at = row.layer == Layer::BGDark ? point.BGVertex : point.TopVertex;
        CreateDecoration("Tree", sprite, layer, at, row.minY, row.maxY, row.minScale, row.maxScale,
                         row.dark ? Dark : White, row.spacingLayer, false, collection, row.nearerByHeight);
    }
}

// Tries one tree per layer at the newest sample, the last entry of the vertex arrays. That entry
// must already be written when this runs, and samples must be at least 1.
void ProceduralTerrain::PlaceRegularTrees()
{
    const bool hill1 = SaveManager::currentWorld != 1;
    const float* freq = hill1 ? world1TreeFreq : world2TreeFreq;
    const std::string& collection = hill1 ? world1DecorationCollection : world2DecorationCollection;
    const TreeRow* rows = hill1 ? Hill1Trees : Hill2Trees;
    const auto newest = static_cast<size_t>(samples - 1);
    const engine::GameObject* camera = GameCamera.Get();
    // Negative once the camera has moved right: from CamStart.x 0 to a camera x of 100 it is -100,
    // and a parallax of 0.2 then puts the tree 20 further right. Without a camera the vertex is
    // used unshifted.
    const float cameraShift = camera != nullptr ? CamStart.x - camera->transform()->position().x : 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const TreeRow& row = rows[i];
        if (engine::Random::Value() > freq[static_cast<int>(row.layer)]) {
            continue;
        }
        const std::string sprite =
            row.prefix + std::to_string(engine::Random::RangeIntInclusive(1, row.sprites));
        // The parallax has moved the near layers sideways: the tree goes where the ground is now.
        Vec3 at = row.layer == Layer::BGDark ? bgvertices[newest] : vertices[newest];
        engine::GameObject* layer = nullptr;
        switch (row.layer) {
        case Layer::FFG:
            layer = ffg.Get();
            at.x -= cameraShift * FFGParallax;
            break;
        case Layer::FG:
            layer = fg.Get();
            at.x -= cameraShift * FGParallax;
            break;
        case Layer::BG:
            layer = bg.Get();
            at.x -= cameraShift * BGParallax;
            break;
        case Layer::BGDark:
            // The dark layer takes its x straight from bgvertices, with no parallax correction.
            layer = bgdark.Get();
            break;
        }
        // The spacing test uses the corrected x, so the shift has to be applied before this call.
        // The result is ignored: a tree refused for lack of room is dropped, not tried elsewhere.
        CreateDecoration("Tree", sprite, layer, at, row.minY, row.maxY, row.minScale, row.maxScale,
                         row.dark ? Dark : White, row.spacingLayer, false, collection, row.nearerByHeight);
    }
}

void ProceduralTerrain::PlaceCloud()
{
    // A draw equal to the chance also fails, so a chance of 0 gives no clouds.
    if (engine::Random::Value() >= EconomyLoader::HillCloudChance) {
        return;
    }
    const std::string sprite = "Cloud" + std::to_string(engine::Random::RangeIntInclusive(1, CloudSprites));
    // Equal scale bounds fix the size at 1. Both hills take their cloud sprites from the first
    // world's collection.
    CreateDecoration("Cloud", sprite, objectContainer.Get(), vertices[static_cast<size_t>(samples - 1)],
                     CloudMinHeight, CloudMaxHeight, 1.0f, 1.0f, White, "Clouds", false,
                     world1DecorationCollection, false);
}

void ProceduralTerrain::PlaceSkull(float groundY, float z)
{
    const bool hill1 = SaveManager::currentWorld != 1;
    CreateDecoration("Skull", hill1 ? "Skull" : "cowskull", objectContainer.Get(),
                     {slopeStart - SkullBeforeSlope, groundY, z}, SkullHeight, SkullHeight, 1.0f, 1.0f, White,
                     "Skull", false, hill1 ? world1DecorationCollection : world2DecorationCollection, false);
}

// Gives the spacing data needed before any copy is placed. The first successful call builds the
// prototype and later calls reuse it through the handle; if it has been destroyed, the handle
// yields null and a new one is built.
const DecorationStats* ProceduralTerrain::TemplateDecorationStats()
{
    if (engine::GameObject* prototype = decorationPrototype.Get()) {
        return prototype->GetComponent<DecorationStats>();
    }
    engine::Engine& eng = engine::Engine::Current();
    if (DecorationTemplate.empty() || !eng.HasTemplate(DecorationTemplate)) {
        // Each attempt to place a decoration comes through here, so the flag keeps a missing
        // template from filling the log.
        if (!decorationTemplateReported) {
            decorationTemplateReported = true;
            engine::Log::Error("The hill's decoration template \"" + DecorationTemplate +
                               "\" does not exist");
        }
        return nullptr;
    }
    // A parked copy, out of play, stands for the template's spacing data.
    engine::GameObject* prototype = eng.Instantiate(DecorationTemplate, obstacleStorage.Get());
    if (prototype == nullptr) {
        return nullptr;
    }
    prototype->SetName("DecorationTemplate");
    // Being inactive also keeps the prototype out of the spacing walk, which skips inactive
    // objects.
    prototype->SetActive(false);
    decorationPrototype = prototype;
    return prototype->GetComponent<DecorationStats>();
}

// Returns null when the template or its DecorationStats is missing, when the span is taken, or
// when no copy can be made. The position is local to `p`, and a null `p` leaves the object without
// a parent.
engine::GameObject* ProceduralTerrain::CreateDecoration(const std::string& type,
                                                        const std::string& spriteName, engine::GameObject* p,
                                                        Vec3 pos, float minY, float maxY, float minScale,
                                                        float maxScale, engine::Color spriteColor,
                                                        const std::string& layer, bool ignoreWidthSample,
                                                        const std::string& collection, bool offsetZByHeight)
{
    // Drawn before the spacing test because the tested width grows with the scale; the same value
    // is later set on the object, so the tested span fits what is shown.
    const float s = DrawBetween(minScale, maxScale);
    const DecorationStats* templateStats = TemplateDecorationStats();
    if (templateStats == nullptr) {
        return nullptr;
    }
    if (!ignoreWidthSample && !DecorationWidthSampler(pos, *templateStats, spriteName, layer, s)) {
        return nullptr;
    }
    const float h = DrawBetween(minY, maxY);
    engine::GameObject* object = nullptr;
    // Handles of destroyed objects are discarded on the way, so the loop ends with a live object
    // or an empty queue.
    while (object == nullptr && !decorationStorageQueue.empty()) {
        object = decorationStorageQueue.front().Get();
        decorationStorageQueue.pop_front();
    }
    if (object != nullptr) {
        object->SetActive(true);
    } else {
        object = engine::Engine::Current().Instantiate(DecorationTemplate, p);
        if (object == nullptr) {
            return nullptr;
        }
    }
    object->SetName(type);
    engine::Transform* t = object->transform();
    // A recycled copy may still hang under another layer. Its local position and scale are set
    // only after this, so they count relative to the new parent.
    t->SetParent(p != nullptr ? p->transform() : nullptr, false);
    Vec3 local = pos + Up * h;
    // Equal bounds leave no range to come nearer within.
    if (offsetZByHeight && maxY != minY) {
        // For heights from -5.5 to -3.5, a draw of -4.5 lies halfway, so z drops by 0.05; at minY
        // it stays as it was, at maxY it drops by the full 0.1.
        local.z -= HeightDepthRange * std::fabs((h - minY) / (maxY - minY));
    }
    t->SetLocalPosition(local);
    t->SetLocalScale({s, s, s});
    if (auto* sprite = object->GetComponent<engine::ToolkitSprite>()) {
        // A recycled copy carries the sprite and tint of its last use, so both are set on every
        // placement.
        sprite->SetSprite(collection.empty() ? world1DecorationCollection : collection, spriteName);
        sprite->SetColor(spriteColor);
    }
    if (auto* stats = object->GetComponent<DecorationStats>()) {
        // Later spacing tests read the layer from the object itself; without this a recycled copy
        // would count on its previous layer.
        stats->Layer = layer;
        stats->yOffset = h;
    }
    return object;
}

// The scaled width reaches to both sides of the centre: width 2 at scale 1.5 gives 3, so a tree at
// x 50 claims 47 to 53.
bool ProceduralTerrain::DecorationWidthSampler(Vec3 pos, const DecorationStats& ds,
                                               const std::string& spriteName, const std::string& spriteLayer,
                                               float spriteScale) const
{
    const float w = ds.FindWidth(spriteName) * spriteScale;
    return SpanIsFree(pos.x - w, pos.x + w, spriteLayer);
}
