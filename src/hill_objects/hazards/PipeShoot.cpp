/*
 * Fires volleys on a countdown and sends a gust after each one. Update draws the number of objects
 * and either calls LaunchObject in a loop or hands the volley to the LaunchObjectsWithDelay
 * routine; both ways raise curLaunches, which ends the firing at maxLaunches. LaunchObject creates
 * one object at the mouth, gives it an impulse turned with the pipe, and moves it under the
 * physics container. The routines hold handles and look them up again after waiting, since the
 * object behind one may be gone by then.
 */
#include "hill_objects/hazards/PipeShoot.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/RunContext.h"
#include "hill_objects/common/HillChoices.h"
#include "hill_objects/hazards/TrashDebris.h"

namespace {

constexpr double CleanerDelay = 0.5;
constexpr double CleanerTime = 0.5;
constexpr double CollisionDelay = 0.05;
constexpr int TrashSprites = 18;
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

} // namespace

void PipeShoot::Awake()
{
    // Keeps an effector that was assigned beforehand and searches the pipe's own object only when
    // there is none.
    if (!pipeCleaner.Get()) {
        pipeCleaner = GetComponent<engine::AreaEffector2D>();
    }
}

void PipeShoot::Update()
{
    if (RunContext::Current().IsPaused()) {
        return;
    }
    timeToLaunch -= engine::Time::deltaTime();
    if (timeToLaunch > 0.0f || curLaunches >= maxLaunches) {
        return;
    }
    const int n =
        launchMin == launchMax ? launchMin : engine::Random::RangeIntInclusive(launchMin, launchMax);
    if (delayBetweenObjects <= 0.0f) {
        for (int i = 0; i < n; ++i) {
            LaunchObject();
        }
        ++curLaunches;
    } else {
        StartRoutine(LaunchObjectsWithDelay(n));
    }
    // The gap runs from the start of the volley, not its end: with a gap of 3 s, a spaced volley
    // that takes 0.6 s leaves 2.4 s of quiet.
    timeToLaunch = engine::Random::Range(delayBetweenLaunchesMin, delayBetweenLaunchesMax);
    if (pipeCleaner.Get() != nullptr) {
        // Ends a gust routine that is still running; otherwise its closing step could set the
        // force to zero in the middle of the new gust.
        StopRoutine("DoPipeCleaner");
        StartRoutine("DoPipeCleaner", DoPipeCleaner());
    }
}

engine::Routine PipeShoot::LaunchObjectsWithDelay(int n)
{
    for (int i = 0; i < n; ++i) {
        while (RunContext::Current().IsPaused()) {
            co_await engine::NextFrame{};
        }
        LaunchObject();
        // The wait also follows the last object, so 4 objects at 0.15 s are counted as a volley
        // about 0.6 s after the first shot.
        co_await engine::WaitGame{delayBetweenObjects};
    }
    ++curLaunches;
    co_await engine::NextFrame{};
}

engine::Routine PipeShoot::DoPipeCleaner()
{
    co_await engine::WaitGame{CleanerDelay};
    if (engine::AreaEffector2D* gust = pipeCleaner.Get()) {
        gust->forceMagnitude = CleanerForce;
    }
    co_await engine::WaitGame{CleanerTime};
    if (engine::AreaEffector2D* gust = pipeCleaner.Get()) {
        gust->forceMagnitude = 0.0f;
    }
}

engine::Routine PipeShoot::DelayCollision(engine::Handle<engine::Collider2D> collider)
{
    engine::Collider2D* c = collider.Get();
    // A collider that was already off is left alone, so this routine never switches on one that
    // something else disabled.
    if (c == nullptr || !c->enabled()) {
        co_return;
    }
    c->SetEnabled(false);
    co_await engine::WaitGame{CollisionDelay};
    if (engine::Collider2D* later = collider.Get()) {
        later->SetEnabled(true);
    }
}

engine::Vec2 PipeShoot::Turn(engine::Vec2 force, float degrees)
{
    // A standard counterclockwise rotation: the force (0, 4) turned by 90 degrees becomes (-4, 0),
    // so a pipe lying on its side shoots sideways.
    const float a = degrees * DegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {force.x * c - force.y * s, force.x * s + force.y * c};
}

engine::GameObject* PipeShoot::LaunchObject()
{
    if (launchObjects.empty()) {
        return nullptr;
    }
    engine::Engine& eng = engine::Engine::Current();
    const std::string& pick =
        launchObjects[HillChoices::PickWithLastBonus(launchObjects.size(), lastItemSpawnWeight)];
    const engine::Transform* mouth = launchPos.Get() != nullptr ? launchPos.Get() : transform();
    engine::InstantiateOptions options;
    options.position = mouth->position() + launchOffset;
    engine::GameObject* shot = eng.HasTemplate(pick) ? eng.Instantiate(pick, options) : nullptr;
    if (shot == nullptr) {
        return nullptr;
    }
    shot->SetActive(true);
    const std::string& name = shot->name();
    // Searches for a part of the name, so a name with something added before or after still
    // matches. The result picks one of 18 trash pictures.
    if (name.find("TrashItem") != std::string::npos) {
        if (auto* sprite = shot->GetComponent<engine::ToolkitSprite>()) {
            sprite->SetSprite(
                TrashDebris::SpriteName("Trash_", engine::Random::RangeIntInclusive(1, TrashSprites)));
        }
    }
    launchForce = {engine::Random::Range(launchForceMin.x, launchForceMax.x),
                   engine::Random::Range(launchForceMin.y, launchForceMax.y)};
    launchForceDirection = Turn(launchForce, transform()->eulerAngles().z);
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) {
        body->AddForce(launchForceDirection, engine::ForceMode2D::Impulse);
        body->AddTorque(engine::Random::Range(-launchAngularMax, launchAngularMax));
    }
    if (!physContainerLooked) {
        // Set even if the search finds nothing, so a scene without that object is searched once
        // and not on each shot. The shot then keeps the parent it was created with.
        physContainerLooked = true;
        physContainer = eng.FindObject("Physics");
    }
    if (engine::GameObject* container = physContainer.Get()) {
        shot->transform()->SetParent(container->transform());
    }
    if (name.find("PipeChain") == std::string::npos) {
        // A shot without a collider needs no test here, as DelayCollision ends at once on an empty
        // handle.
        StartRoutine(DelayCollision(shot->GetComponent<engine::Collider2D>()));
    }
    return shot;
}
