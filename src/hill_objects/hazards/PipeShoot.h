#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class AreaEffector2D;
class Collider2D;
class GameObject;
class Transform;
} // namespace engine

// A junk pipe sticking out of the hill: it shoots volleys of loose objects (trash, chains, toasters)
// out of its mouth at timed gaps, a limited number of times, and a gust inside the pipe (its area
// effector) blows out whatever got stuck shortly after each volley. The pipe template carries it with
// its settings.
class PipeShoot : public engine::Cloneable<PipeShoot> {
public:
    void Awake() override;
    // Counts down to the next volley and fires it.
    void Update() override;

    // Templates of the objects shot (each a 2D body); the last has extra weight.
    std::vector<std::string> launchObjects;
    int lastItemSpawnWeight = 0;
    // Range of objects per volley.
    int launchMin = 1;
    int launchMax = 1;
    // The pipe's mouth (the pipe itself when none) and an offset from it.
    engine::Handle<engine::Transform> launchPos;
    engine::Vec3 launchOffset;
    // Per-axis range of the launch impulse, in the pipe's own frame.
    engine::Vec2 launchForceMin;
    engine::Vec2 launchForceMax;
    // Range of the random torque.
    float launchAngularMax = 15.0f;
    // Seconds between the objects of one volley; 0 or less shoots a volley at once.
    float delayBetweenObjects = 0.0f;
    // Range of the gap between volleys, seconds.
    float delayBetweenLaunchesMin = 3.0f;
    float delayBetweenLaunchesMax = 3.0f;
    int maxLaunches = 10;
    // The last impulse drawn, before and after turning it with the pipe.
    engine::Vec2 launchForce;
    engine::Vec2 launchForceDirection;
    // Seconds to the next volley; the first goes on the first frame.
    float timeToLaunch = 0.0f;
    engine::Handle<engine::AreaEffector2D> pipeCleaner;
    // Where shot objects go ("Physics"), looked up once.
    engine::Handle<engine::GameObject> physContainer;
    bool physContainerLooked = false;
    // Volleys completed.
    int curLaunches = 0;

    // The gust's strength while it blows.
    static constexpr float CleanerForce = 100.0f;

    // Shoots one object; returns it (none when the pick has no template).
    engine::GameObject* LaunchObject();
    // Shoots `n` objects with the gap between them, holding while the run is paused; counts the volley
    // when it is done.
    engine::Routine LaunchObjectsWithDelay(int n);
    // The gust: on from 0.5 s to 1 s.
    engine::Routine DoPipeCleaner();
    // Switches a collider off for 0.05 s so a shot object clears the pipe's mouth.
    engine::Routine DelayCollision(engine::Handle<engine::Collider2D> collider);
    // The impulse `force` of the pipe's frame turned by `degrees` into the world.
    static engine::Vec2 Turn(engine::Vec2 force, float degrees);
};
