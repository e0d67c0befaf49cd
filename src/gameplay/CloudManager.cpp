/*
 * Fills the sky between two bounds with columns of clouds, star decorations, stars and meteorites
 * that follow the hill's slope, then reuses them for the whole run. Start builds the columns
 * through MakeObject, which records each object in Clouds with its height above the slope line.
 * Update walks that list every frame, moves objects that fell behind the left bound to the right
 * one, and sets their heights again from the slope and the camera. FindHeight serves both stages,
 * so placement and later movement agree on where the line is.
 */
#include "gameplay/CloudManager.h"

#include <algorithm>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillHazards.h"
#include "gameplay/HillPickups.h"
#include "gameplay/terrain/ProceduralTerrain.h"

namespace {

// Fall of the slope line per unit of x, and where it starts when no hill is there.
constexpr float SlopeFall = 0.75f;
constexpr float DefaultSlopeStart = 30.0f;
// Each cloud column: ten clouds from 50 above the line, then ten star decorations, rising 10..15 each.
constexpr int CloudsPerColumn = 10;
constexpr int StarDecorationsPerColumn = 10;
constexpr float CloudStartHeight = 50.0f;
constexpr float CloudJitter = 2.0f;
constexpr float CloudRiseMin = 10.0f;
constexpr float CloudRiseMax = 15.0f;
constexpr int CloudSpriteCount = 6;
// Hill 2's star decorations start this much higher.
constexpr float Hill2StarDecorationLift = 50.0f;
// Star decorations fade by this much alpha per decoration up the column.
constexpr float StarDecorationFade = 1.0f / 20.0f;
// Star and meteorite columns.
constexpr float StarColumnSpacing = 18.0f;
constexpr float SpaceJitter = 5.0f;
constexpr float StarRiseMin = 8.0f;
constexpr float StarRiseMax = 16.0f;
constexpr float MeteoriteScaleMin = 1.0f;
constexpr float MeteoriteScaleMax = 2.0f;
// Depths of the band's objects.
constexpr float StarDecorationDepth = 1.0f;
constexpr float StarDepth = -1.1f;
constexpr float MeteoriteDepth = 2.0f;
// Heights above the slope line where the space objects begin, by hill.
constexpr float Hill1SpaceHeight = 300.0f;
constexpr float Hill2SpaceHeight = 445.0f;
// Recycled objects land this far ± past the right bound.
constexpr float RecycleJitter = 5.0f;
// Column steps below this would never end; bad economy values are raised to it.
constexpr float MinColumnStep = 1.0f;

// Reads an economy list as a fixed value or a range: empty gives the fallback, one entry is used
// as it is, and with two or more the first two bound a random draw.
float DrawBetween(const std::vector<float>& pair, float fallback)
{
    if (pair.empty()) {
        return fallback;
    }
    return pair.size() < 2 ? pair[0] : engine::Random::Range(pair[0], pair[1]);
}

// Zero, negative and NaN steps all fail this comparison and become 1, so the column loops keep
// advancing towards the right bound.
float SafeStep(float step, const char* what)
{
    if (step >= MinColumnStep) {
        return step;
    }
    engine::Log::Warning(std::string("sky band: ") + what + " below 1, using 1");
    return MinColumnStep;
}

} // namespace

float CloudManager::FindHeight(float x) const
{
    if (const ProceduralTerrain* hill = ProceduralTerrain::instance.Get()) {
        // The hill is sampled in its own coordinates, so its world offset is added to x before the
        // lookup and taken off the height afterwards.
        return hill->BaseGroundHeight(hill->worldOffsetX + x) - hill->worldOffsetY;
    }
    // Without a hill the line is flat up to x = 30 and then falls: x = 50 gives 20 * -0.75 = -15.
    return x <= DefaultSlopeStart ? 0.0f : (x - DefaultSlopeStart) * -SlopeFall;
}

void CloudManager::Start()
{
    // Must be set before the star and meteorite columns are made, as both start from it.
    baseYOffsetSpace = SaveManager::currentWorld == 0 ? Hill1SpaceHeight : Hill2SpaceHeight;
    const engine::GameObject* left = LeftBound.Get();
    const engine::GameObject* right = RightBound.Get();
    if (left == nullptr || right == nullptr) {
        engine::Log::Warning("sky band without bounds stays empty");
    } else {
        const engine::Transform* self = transform();
        // The bounds are converted to this object's local space because MakeObject places its
        // objects by local position.
        const float leftX = self->InverseTransformPoint(left->transform()->position()).x;
        const float rightX = self->InverseTransformPoint(right->transform()->position()).x;
        MakeCloudColumns(leftX, rightX);
        MakeStarColumns(leftX, rightX);
        MakeMeteoriteColumns(leftX, rightX);
    }
    if (const GameManager* run = GameManager::instance.Get()) {
        transform()->SetParent(run->transform(), true);
    }
}

// Returns nullptr and records nothing when the template name is empty or instantiation fails, so
// callers must check before styling the result. Components the object lacks leave empty handles,
// and Update picks its treatment by which of them are present.
engine::GameObject* CloudManager::MakeObject(const std::string& templateName, const char* name, float x,
                                             float height, float z, float offsetY)
{
    engine::GameObject* object =
        templateName.empty() ? nullptr : engine::Engine::Current().Instantiate(templateName, gameObject());
    if (object == nullptr) {
        return nullptr;
    }
    object->SetName(name);
    object->transform()->SetLocalPosition({x, FindHeight(x) + height, z});
    CloudData data;
    data.Cloud = object;
    data.StartX = x;
    data.OffsetX = x;
    // Kept without the slope height, because Update adds the slope at the object's current x,
    // which changes when it is recycled.
    data.OffsetY = offsetY;
    data.CloudRenderer = object->GetComponent<engine::Renderer>();
    data.StarComponent = object->GetComponent<StarPickup>();
    data.MeteorComponent = object->GetComponent<SkyMeteor>();
    Clouds.push_back(data);
    return object;
}

void CloudManager::MakeCloudColumns(float left, float right)
{
    const float step = SafeStep(xOffsetAmount, "cloud column spacing");
    for (float x = left; x < right; x += step) {
        float height = CloudStartHeight;
        for (int i = 0; i < CloudsPerColumn; ++i) {
            const float cx = x + engine::Random::Range(-CloudJitter, CloudJitter);
            const float h = height + engine::Random::Range(-CloudJitter, CloudJitter);
            if (engine::GameObject* cloud = MakeObject(CloudTemplate, "Cloud", cx, h, 0.0f, h)) {
                cloud->transform()->SetLocalScale({scale, scale, scale});
                if (auto* sprite = cloud->GetComponent<engine::ToolkitSprite>()) {
                    sprite->SetSprite("Cloud" +
                                      std::to_string(engine::Random::RangeIntInclusive(1, CloudSpriteCount)));
                }
            }
            // The height rises even if no cloud was made. Ten rises of 10 to 15 put the first
            // decoration roughly 150 to 200 above the line on the first hill.
            height += engine::Random::Range(CloudRiseMin, CloudRiseMax);
        }
        if (SaveManager::currentWorld != 0) {
            height += Hill2StarDecorationLift;
        }
        for (int i = 0; i < StarDecorationsPerColumn; ++i) {
            const float cx = x + engine::Random::Range(-CloudJitter, CloudJitter);
            const float h = height + engine::Random::Range(-CloudJitter, CloudJitter);
            if (engine::GameObject* deco =
                    MakeObject(StarDecoTemplate, "StarDecoration", cx, h, StarDecorationDepth, h)) {
                deco->transform()->SetLocalScale({scale, scale, scale});
                if (auto* renderer = deco->GetComponent<engine::Renderer>()) {
                    // Alpha runs from 1.0 for the lowest decoration (i = 0) down to 0.55 for the
                    // highest (i = 9).
                    renderer->SetColor({1.0f, 1.0f, 1.0f, 1.0f - static_cast<float>(i) * StarDecorationFade});
                }
            }
            height += engine::Random::Range(CloudRiseMin, CloudRiseMax);
        }
    }
}

void CloudManager::MakeStarColumns(float left, float right)
{
    for (float x = left; x < right; x += StarColumnSpacing) {
        float height = baseYOffsetSpace;
        // An amount of zero or less makes no stars.
        for (int i = 0; i < EconomyLoader::HillMeteorStarAmount; ++i) {
            const float cx = x + engine::Random::Range(-SpaceJitter, SpaceJitter);
            const float h = height + engine::Random::Range(-SpaceJitter, SpaceJitter);
            if (engine::GameObject* star = MakeObject(StarTemplate, "Star", cx, h, StarDepth, h)) {
                star->transform()->SetLocalScale({scale, scale, scale});
            }
            height += engine::Random::Range(StarRiseMin, StarRiseMax);
        }
    }
}

void CloudManager::MakeMeteoriteColumns(float left, float right)
{
    const std::vector<int>& counts = EconomyLoader::HillMeteorVerticalCount;
    for (float x = left; x < right;) {
        int count = counts.empty() ? 0 : counts[0];
        // A random count is drawn only when the second entry exceeds the first; otherwise the
        // first is used, so {3, 3} gives 3 and an empty list gives 0.
        if (counts.size() >= 2 && counts[1] > counts[0]) {
            count = engine::Random::RangeInt(counts[0], counts[1]);
        }
        float height = baseYOffsetSpace;
        for (int i = 0; i < count; ++i) {
            const float cx = x + engine::Random::Range(-SpaceJitter, SpaceJitter);
            const float h = height + engine::Random::Range(-SpaceJitter, SpaceJitter);
            if (engine::GameObject* meteorite =
                    MakeObject(MeteoriteSkyTemplate, "Meteorite", cx, h, MeteoriteDepth, h)) {
                const float size = engine::Random::Range(MeteoriteScaleMin, MeteoriteScaleMax);
                meteorite->transform()->SetLocalScale({size, size, size});
            }
            height += DrawBetween(EconomyLoader::HillMeteorVerticalSpacing, StarRiseMin);
        }
        // The gap is drawn anew for each column, so meteorite columns are unevenly spaced, unlike
        // the fixed steps of the clouds and stars.
        x += SafeStep(DrawBetween(EconomyLoader::HillMeteorHorizontalSpacing, MinColumnStep),
                      "meteorite column spacing");
    }
}

void CloudManager::Update()
{
    const engine::GameObject* camera = GameCamera.Get();
    const engine::GameObject* left = LeftBound.Get();
    const engine::GameObject* right = RightBound.Get();
    if (camera == nullptr || left == nullptr || right == nullptr) {
        return;
    }
    const engine::Vec3 cameraPosition = camera->transform()->position();
    const float lineAtCamera = FindHeight(cameraPosition.x);
    // Objects sink by a share of the camera's height above the slope: with parallax 0.1, a camera
    // 100 above the line lowers them by 10.
    const float lift = (cameraPosition.y - lineAtCamera) * parallax;
    const float leftX = left->transform()->position().x;
    const float rightX = right->transform()->position().x;
    for (CloudData& data : Clouds) {
        engine::GameObject* object = data.Cloud.Get();
        // Objects that no longer exist are passed over; their entries stay in the list.
        if (object == nullptr) {
            continue;
        }
        StarPickup* star = data.StarComponent.Get();
        // A magnetized star is left alone entirely, as the height written below would pull it back
        // to its place in the band.
        if (star != nullptr && star->isMagnetized) {
            continue;
        }
        engine::Transform* t = object->transform();
        engine::Renderer* renderer = data.CloudRenderer.Get();
        SkyMeteor* meteor = data.MeteorComponent.Get();
        const float x = t->position().x;
        float width = 0.0f;
        if (renderer != nullptr && (star != nullptr || meteor != nullptr)) {
            // A width is never negative, so an object not yet past the left bound stays whatever its
            // width: only one past it asks for its (turning, resizing) bounds.
            if (leftX > x) {
                width = renderer->WorldBounds().size().x;
            }
        } else if (renderer != nullptr) {
            // A negative width means not measured yet. Clouds and decorations are measured once
            // and keep that width.
            if (data.Width < 0.0f) {
                data.Width = renderer->WorldBounds().size().x;
            }
            width = data.Width;
        }
        // Recycling waits until x plus the width is behind the bound. With the bound at -100 and a
        // width of 8, an object at -105 stays and one at -109 moves.
        if (leftX > x + width) {
            engine::Vec3 position = t->position();
            // Adding the width keeps a wide object further out, and the jitter stops recycled
            // objects from lining up at the bound.
            position.x = rightX + width + engine::Random::Range(-RecycleJitter, RecycleJitter);
            t->SetPosition(position);
            if (renderer != nullptr) {
                // The renderer may have been switched off since the object was last placed, so it
                // is enabled again for the next pass.
                renderer->SetEnabled(true);
            }
            if (star != nullptr && star->isTriggered) {
                star->TurnOn();
            }
            if (meteor != nullptr) {
                meteor->ResetSpeed();
                meteor->ResetCollider();
            }
        }
        // A bumped meteorite keeps its own height here, though it can still be recycled above.
        if (meteor == nullptr || !meteor->isBumped) {
            engine::Vec3 local = t->localPosition();
            // This runs after the recycling step so that local.x is already the new position, and
            // the height comes from the slope there rather than at the old place.
            local.y = data.OffsetY + FindHeight(local.x) - lift;
            t->SetLocalPosition(local);
        }
    }
}
