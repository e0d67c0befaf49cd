// The hill's running work of every frame: the world's re-centring, the window, the height above the
// ground, space, the airplane, the asteroid rain, the sky colour, the parallax and the space
// achievements.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/CloudManager.h"
#include "gameplay/FollowWall.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillHazards.h"
#include "gameplay/HillRides.h"
#include "gameplay/ItemSwitches.h"
#include "gameplay/RecordFlag.h"
#include "gameplay/RunAwards.h"
#include "gameplay/RunHud.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "gameplay/terrain/TransformSetters.h"

const engine::Color ProceduralTerrain::lowColor{0.8901961f, 0.8901961f, 0.8901961f, 1.0f};
const engine::Color ProceduralTerrain::highColor{0.2f, 0.2f, 0.2f, 1.0f};
const engine::Vec3 ProceduralTerrain::asteroidOffset{0.0f, 0.0f, -0.2f};
const engine::Vec3 ProceduralTerrain::birdCannonOffset{0.75f, 0.0f, 0.0f};
const engine::Vec3 ProceduralTerrain::starEffectOffset{0.0f, 0.0f, -1.1f};

namespace {

// Whether the character's holder, or an active object above it, is a rescue under which the character
// may stay below the ground.
bool HeldBelowGround(const engine::GameObject& holder)
{
    for (const engine::Transform* t = holder.transform(); t != nullptr; t = t->parent()) {
        const engine::GameObject* object = t->gameObject();
        if (!object->activeInHierarchy()) {
            continue;
        }
        if (const RescueRide* rescue = object->GetComponent<RescueRide>();
            rescue != nullptr && rescue->HoldsBelowGround()) {
            return true;
        }
    }
    return false;
}

// Heights above the ground of space, by hill, and of the way back down.
constexpr float Hill1SpaceHeight = 260.0f;
constexpr float Hill2SpaceHeight = 350.0f;
constexpr float SpaceReturnHeight = 100.0f;
// Below this height the character is under the ground; a whale bird's ride ends deeper still.
constexpr float BelowGroundHeight = -2.0f;
constexpr float WhaleBirdDeathDepth = -8.0f;
// A character put back on the ground lands this far above it.
constexpr float GroundRescueLift = 5.0f;
// The airplane comes only this far past the slope start, and 5 below the camera's upper right corner.
constexpr float AirplaneStartLead = 30.0f;
constexpr float AirplaneDrop = -5.0f;
// Height above the ground of the asteroid rain, the rain's offsets and scales.
constexpr float AsteroidRainHeight = 270.0f;
constexpr int AsteroidSpreadMin = 1;
constexpr int AsteroidSpreadMax = 5;
constexpr int AsteroidDropMin = 15;
constexpr int AsteroidDropMax = 30;
// The sky darkens over this climb, starting higher on hill 2.
constexpr float SkyDarkStart1 = 50.0f;
constexpr float SkyDarkStart2 = 100.0f;
constexpr float SkyDarkSpan = 200.0f;

int SignDraw()
{
    return engine::Random::Value() > 0.5f ? 1 : -1;
}

// The topmost ancestor of an object (itself when it is a root).
engine::Transform* RootOf(engine::Transform* t)
{
    while (t->parent() != nullptr) {
        t = t->parent();
    }
    return t;
}

void MoveBy(engine::Transform* t, engine::Vec3 shift)
{
    t->SetPosition(t->position() + shift);
}

} // namespace

void ProceduralTerrain::Update()
{
    FrameUpkeep(engine::Time::deltaTime());
}

void ProceduralTerrain::FrameUpkeep(float dt)
{
    if (GameManager::IsPaused()) {
        return;
    }
    Wobzel* wobzel = Wobzel::instance.Get();
    if (doWorldReposition && wobzel != nullptr && wobzel->transform()->position().x > worldChunk) {
        RepositionWorld();
    }
    AdvanceWindow();
    groundDistance = GetGroundHeightRelativeWobzel();
    if (wobzel != nullptr) {
        UpdateSpaceLatch();
        KeepAboveGround();
        UpdateAirplane();
        UpdateSpaceAsteroids(dt);
    }
    UpdateSkyColor();
    UpdateParallax();
    ListCleaner(ObjectList);
    nextAchievementCheck -= dt;
    if (nextAchievementCheck <= 0.0f) {
        CheckAchievements();
        nextAchievementCheck = delayBetweenAchievementChecks;
    }
}

void ProceduralTerrain::RepositionWorld()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr) {
        return;
    }
    engine::GameObject* ride = wobzel->AttachedObject.Get();
    engine::Transform* target = ride != nullptr ? ride->transform() : wobzel->transform();
    const engine::Vec3 before = target->position();
    const float characterX = wobzel->transform()->position().x;
    const engine::Vec3 shift{slopeStart - before.x, -before.y, 0.0f};
    const engine::Vec2 shift2{shift.x, shift.y};

    // The engine moves the whole world at once, bodies with their speeds, joints and contacts. The hill
    // and the run object stay at the origin, since their ground, sky band and decorations work from the
    // offsets; what they hold that must move is moved on below, which leaves those bodies exactly where
    // the engine put them.
    engine::Engine::Current().ShiftOrigin(shift2);
    engine::Transform* hillRoot = transform();
    GameManager* run = GameManager::instance.Get();
    engine::Transform* runRoot = run != nullptr ? run->transform() : nullptr;
    for (engine::Transform* root : {hillRoot, runRoot}) {
        if (root != nullptr && root->parent() == nullptr) {
            root->SetLocalPosition(root->localPosition() - shift);
        }
    }
    auto stayedPut = [&](engine::Transform* t) {
        engine::Transform* root = RootOf(t);
        return root == hillRoot || root == runRoot;
    };

    worldOffsetX -= shift.x;
    worldOffsetY -= shift.y;
    // The character's last position moves too, so its speed and its end rule see no jump.
    wobzel->prevPos += shift;

    if (run != nullptr) {
        // The distance of this frame's last stretch is counted first, so the count goes on without a jump
        // whichever of the HUD and the hill runs first.
        run->ledger.Recentre(characterX, slopeStart);
        if (RecordFlag* flag = RecordFlag::instance.Get()) {
            flag->UpdateX();
        }
    }

    // Decoration layers follow the camera's parallax; their children end where the shift puts them.
    engine::GameObject* layers[3] = {ffg.Get(), fg.Get(), bg.Get()};
    engine::Vec3 layerBefore[3];
    for (int i = 0; i < 3; ++i) {
        layerBefore[i] = layers[i] != nullptr ? layers[i]->transform()->position() : engine::Vec3{};
    }
    SetLayerParallax();
    for (int i = 0; i < 3; ++i) {
        if (layers[i] == nullptr) {
            continue;
        }
        const engine::Vec3 change = layerBefore[i] - layers[i]->transform()->position();
        for (const auto& child : layers[i]->children()) {
            MoveBy(child->transform(), shift + change);
        }
    }
    if (engine::GameObject* dark = bgdark.Get()) {
        for (const auto& child : dark->children()) {
            MoveBy(child->transform(), shift);
        }
    }
    if (engine::GameObject* objects = objectContainer.Get()) {
        for (const auto& child : objects->children()) {
            engine::GameObject* object = child.get();
            if (object == ffg.Get() || object == fg.Get() || object == bg.Get() || object == bgdark.Get()) {
                continue;
            }
            MoveBy(object->transform(), shift);
            if (auto* jellyfish = object->GetComponent<JellyfishDrift>()) {
                jellyfish->OffsetMoveFromCurrentPosition(shift.x, shift.y, 0.0f);
            }
        }
    }
    if (engine::GameObject* physics = physicsContainer.Get()) {
        for (const auto& child : physics->children()) {
            MoveBy(child->transform(), shift);
        }
    }
    // What the run object holds (the free character, the starter bike) moves; its sky bands stay and
    // their clouds, stars and meteorites move.
    if (runRoot != nullptr) {
        for (const auto& child : run->gameObject()->children()) {
            if (child->GetComponent<CloudManager>() == nullptr) {
                MoveBy(child->transform(), shift);
            }
        }
    }
    for (const auto& handle : cloudManagers) {
        CloudManager* band = handle.Get();
        if (band == nullptr) {
            continue;
        }
        if (!stayedPut(band->transform())) {
            MoveBy(band->transform(), -shift);
        }
        for (const auto& child : band->gameObject()->children()) {
            MoveBy(child->transform(), shift);
        }
    }
    // A ride or character held somewhere that did not move comes along on its own.
    const engine::Vec3 goal{slopeStart, 0.0f, target->position().z};
    if (std::fabs(target->position().x - goal.x) > 0.001f || std::fabs(target->position().y) > 0.001f) {
        target->SetPosition(goal);
    }

    engine::GameObject* wallObject = followWall.Get();
    if (wallObject == nullptr) {
        if (FollowWall* wall = engine::Engine::Current().FindObjectOfType<FollowWall>()) {
            wallObject = wall->gameObject();
            followWall = wallObject;
        }
    }
    if (wallObject != nullptr) {
        if (stayedPut(wallObject->transform())) {
            MoveBy(wallObject->transform(), shift);
        }
        if (auto* wall = wallObject->GetComponent<FollowWall>()) {
            wall->farthestX = 0.0f;
        }
    }
    if (engine::GameObject* camera = GameCamera.Get(); camera != nullptr && stayedPut(camera->transform())) {
        MoveBy(camera->transform(), shift);
    }

    // The ground under the character is rebuilt at once at the new offsets, so nothing stands on the
    // old ground 10000 units away until the next regeneration.
    RebuildWindow();
    UploadGround();
}

void ProceduralTerrain::UpdateSpaceLatch()
{
    const bool hill1 = SaveManager::currentWorld == 0;
    if (canHitSpace) {
        if (groundDistance >= (hill1 ? Hill1SpaceHeight : Hill2SpaceHeight)) {
            canHitSpace = false;
            if (hill1) {
                ++didSpace;
            } else {
                SaveManager::lifetimeW2_SpaceEntry.SetValue(SaveManager::lifetimeW2_SpaceEntry.Value() + 1);
            }
        }
    } else if (groundDistance <= SpaceReturnHeight) {
        canHitSpace = true;
        if (Wobzel* wobzel = Wobzel::instance.Get()) {
            wobzel->DeactivateAsteroidCream();
        }
        if (RunHud* hud = RunHud::Current()) {
            hud->DebugResetAsteroidHit();
        }
    }
}

void ProceduralTerrain::KeepAboveGround()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr || groundDistance > BelowGroundHeight) {
        return;
    }
    engine::GameObject* holder = wobzel->isAttached ? wobzel->AttachedObject.Get() : nullptr;
    if (holder != nullptr) {
        if (WhaleBirdHold* bird = holder->GetComponentInParent<WhaleBirdHold>()) {
            if (groundDistance <= WhaleBirdDeathDepth) {
                bird->DeathCheck();
            }
            return;
        }
        if (HeldBelowGround(*holder)) {
            return;
        }
    }
    if (wobzel->isPortaling) {
        return;
    }
    // A maintainer's trace of every lift: the depth under the ground, the body's speed and where it was.
    engine::Transform* t = wobzel->transform();
    engine::Rigidbody2D* body = wobzel->GetBody();
    const engine::Vec2 velocity = body != nullptr ? body->velocity() : engine::Vec2{};
    char line[160];
    std::snprintf(line, sizeof line,
                  "below ground: lifted at ground distance %.2f, speed %.1f (vx %.1f, vy %.1f), x %.1f",
                  static_cast<double>(groundDistance),
                  static_cast<double>(std::hypot(velocity.x, velocity.y)), static_cast<double>(velocity.x),
                  static_cast<double>(velocity.y), static_cast<double>(t->position().x + worldOffsetX));
    engine::Log::Info(line);
    wobzel->DetachWobzel();
    const float liftedY = GetGroundHeightAbsolute(t->position().x) + GroundRescueLift;
    TransformSetters::SetPosY(t, liftedY);
    if (body != nullptr && body->simulated()) {
        // The body itself jumps too: a transform write alone can be overwritten by the body's pose.
        body->SetPosition({t->position().x, liftedY});
    }
}

void ProceduralTerrain::UpdateAirplane()
{
    const GameManager* run = GameManager::instance.Get();
    if (!ItemSwitches::airplane || run == nullptr ||
        run->distanceTraveled() < EconomyLoader::HillPlaneStart || currX <= slopeStart + AirplaneStartLead) {
        return;
    }
    if (canAirplaneSpawn) {
        if (groundDistance > static_cast<float>(airplaneSpawnHeight)) {
            canAirplaneSpawn = false;
            if (engine::Random::Value() < EconomyLoader::HillPlaneChance) {
                engine::GameObject* camera = GameCamera.Get();
                engine::Transform* anchor =
                    camera != nullptr ? camera->transform()->Find("Anchor (UpperRight)") : nullptr;
                if (anchor != nullptr) {
                    CreateObject("Airplane", objectContainer.Get(), anchor->position(), engine::Vec3{},
                                 AirplaneDrop, false, false, false, false, false, -1, 1.0f);
                }
            }
        }
    } else if (groundDistance < static_cast<float>(airplaneSpawnReset)) {
        canAirplaneSpawn = true;
        airplaneSpawnHeight = engine::Random::RangeInt(airplaneSpawnMin, airplaneSpawnMax);
    }
}

void ProceduralTerrain::UpdateSpaceAsteroids(float dt)
{
    if (!ItemSwitches::asteroid || groundDistance < AsteroidRainHeight) {
        return;
    }
    spaceAsteroidTimer -= dt;
    if (spaceAsteroidTimer > 0.0f) {
        return;
    }
    spaceAsteroidTimer = spaceAsteroidTime;
    const float s = static_cast<float>(SignDraw());
    const float s2 = static_cast<float>(SignDraw());
    const auto k = static_cast<float>(engine::Random::RangeInt(AsteroidSpreadMin, AsteroidSpreadMax));
    const bool hill2 = SaveManager::currentWorld != 0;
    const engine::Vec3 w = Wobzel::instance->transform()->position();
    const engine::Vec3 pos =
        w + engine::Vec3{chunkWidth / 2.0f, 0.0f, 0.0f} + engine::Vec3{s * k, s2 * k, 0.0f} + asteroidOffset;
    const auto offset = static_cast<float>(engine::Random::RangeInt(AsteroidDropMin, AsteroidDropMax));
    const float scale = hill2 ? engine::Random::Range(0.95f, 1.75f) : engine::Random::Range(1.0f, 2.0f);
    CreateObject(hill2 ? "AsteroidTrash" : "Asteroid", objectContainer.Get(), pos, {0.0f, 1.0f, 0.0f}, offset,
                 true, true, false, false, true, -1, scale);
}

engine::Color ProceduralTerrain::SkyColorAt(float height, bool hill1)
{
    const float t =
        std::clamp(height - (hill1 ? SkyDarkStart1 : SkyDarkStart2), 0.0f, SkyDarkSpan) / SkyDarkSpan;
    // Exact at both ends, so the sky is exactly the low colour near the ground and the high one in space.
    if (t <= 0.0f) {
        return lowColor;
    }
    if (t >= 1.0f) {
        return highColor;
    }
    return {lowColor.r + (highColor.r - lowColor.r) * t, lowColor.g + (highColor.g - lowColor.g) * t,
            lowColor.b + (highColor.b - lowColor.b) * t, lowColor.a + (highColor.a - lowColor.a) * t};
}

void ProceduralTerrain::UpdateSkyColor()
{
    engine::GameObject* cameraObject = GameCamera.Get();
    if (auto* camera = cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr) {
        camera->SetBackgroundColor(SkyColorAt(groundDistance, SaveManager::currentWorld == 0));
    }
}

void ProceduralTerrain::UpdateParallax()
{
    if (SetLayerParallax()) {
        AlignObjects();
    }
}

bool ProceduralTerrain::SetLayerParallax()
{
    engine::GameObject* camera = GameCamera.Get();
    if (camera == nullptr || ffg.Get() == nullptr || fg.Get() == nullptr || bg.Get() == nullptr) {
        return false;
    }
    const float travel = CamStart.x - camera->transform()->position().x;
    TransformSetters::SetPosX(ffg->transform(), FFGParallax * travel);
    TransformSetters::SetPosX(fg->transform(), FGParallax * travel);
    TransformSetters::SetPosX(bg->transform(), BGParallax * travel);
    return true;
}

void ProceduralTerrain::CheckAchievements()
{
    auto earnSteps = [](int count, int a, int b, int c, const char* ids[3]) {
        const int steps[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            if (count >= steps[i]) {
                RunAwards::Earn(ids[i]);
            }
        }
    };
    if (SaveManager::currentWorld == 0) {
        const char* ids[3] = {"achievement_space_a", "achievement_space_b", "achievement_space_c"};
        earnSteps(didSpace, 1, 2, 3, ids);
    } else {
        const char* ids[3] = {"achievement_space2_a", "achievement_space2_b", "achievement_space2_c"};
        earnSteps(SaveManager::lifetimeW2_SpaceEntry.Value(), 5, 10, 20, ids);
    }
}
