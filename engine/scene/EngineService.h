#pragma once

#include "engine/base/Math.h"

namespace engine {

class GameObject;
class Scene;

// A module that takes part in the frame (physics world, renderer, tween manager, mixer, input,
// network pump). Owned by the engine, created on first use by Engine::Service<T>(), torn down in
// reverse order of creation. Hooks run in creation order within their phase (see FrameOrder.h).
class EngineService {
public:
    virtual ~EngineService() = default;

    // Phase 2: input events, network polling, queued asynchronous results.
    virtual void OnPlatformPump() {}
    // Phase 4, once per fixed step of h seconds of game time, after FixedUpdate and fixed routines.
    virtual void OnFixedStep(float /*h*/) {}
    // Phase 5, after the components' Update.
    virtual void OnUpdate(float /*dt*/) {}
    // Phase 7.
    virtual void OnTweens(float /*dt*/, float /*unscaledDt*/) {}
    // Phase 8, after the components' LateUpdate.
    virtual void OnLateUpdate(float /*dt*/) {}
    // Phase 9.
    virtual void OnRender() {}
    // Phase 10, after deferred destroys and scene activations.
    virtual void OnFlush() {}
    // An object is being destroyed (its components already got OnDisable and OnDestroy).
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    // A component is being removed or destroyed.
    virtual void OnComponentDestroyed(class Component& /*component*/) {}
    // An object was deactivated in the hierarchy (also sent for each descendant).
    virtual void OnObjectDeactivated(GameObject& /*object*/) {}
    // An object became active in the hierarchy again (also sent for each descendant), before its
    // components get OnEnable.
    virtual void OnObjectActivated(GameObject& /*object*/) {}
    // A scene finished loading and its objects got Awake and OnEnable.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    // Unreferenced textures, clips and fonts may be freed now.
    virtual void OnReleaseUnusedAssets() {}
    // Code wrote something a rectangle layout reads on an object with one (its transform, its parent,
    // its place among its siblings, or a rectangle setting). Sent only to the layout watcher.
    virtual void OnLayoutInputChanged(GameObject& /*object*/) {}
    // The whole world moved by delta (Engine::ShiftOrigin): move what the module keeps in world space.
    virtual void OnShiftOrigin(Vec2 /*delta*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
};

} // namespace engine
