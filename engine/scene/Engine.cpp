/*
 * Runs the app frame by frame: it advances the clocks, then drives components, routines and
 * services through ten fixed phases, ending with the flush that carries out destruction. A
 * component enters through OnComponentAttached, which lists it by the callbacks its class
 * overrides. ActivateComponent then wakes it and queues it in pendingStart, and RunPendingStarts
 * calls Start before the frame loops will accept it. Hooks may add, disable or destroy components
 * at nearly any point, so state flags are set before each hook is called and checked again after
 * it.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/EngineCallbacks.h"
#include "engine/scene/FramePhaseClock.h"
#include "engine/scene/Transform.h"

namespace engine {

using scene_detail::CollectSubtree;
using scene_detail::Guarded;

namespace {

// Engines nest: each constructor saves the pointer held here in previous and the destructor puts
// it back, so they must be destroyed in reverse order of creation.
Engine*& CurrentSlot()
{
    static Engine* current = nullptr;
    return current;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Enter(FramePhase& phase, FramePhase next)
{
    phase = next;
    FramePhaseClock::Enter(next);
}

} // namespace

Engine::Engine(EngineConfig config) : randomSource(config.seed)
{
    previous = CurrentSlot();
    CurrentSlot() = this;
    clockState.fixedDeltaTime = config.fixedDeltaTime;
    scheduler = std::make_unique<RoutineScheduler>(clockState);
    persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", true);
    persistentScene->loaded = true;
    // An empty, loaded scene is active from the start, so objects have a root to go to before any
    // LoadScene.
    scenes.push_back(std::make_unique<Scene>("Untitled"));
    scenes.back()->loaded = true;
    activeScene = scenes.back().get();
}

Engine::~Engine()
{
    // Tear down: routines first (they refer to components), then scenes, then services in reverse.
    scheduler->StopAll();
    for (auto& scene : scenes) {
        for (auto& root : scene->roots) {
            CallDisableAndDestroy(root.get());
        }
    }
    for (auto& root : persistentScene->roots) {
        CallDisableAndDestroy(root.get());
    }
    // The OnDisable and OnDestroy hooks just called may have started routines, so they are stopped
    // again before their owners are freed.
    scheduler->StopAll();
    scenes.clear();
    persistentScene.reset();
    graveyard.clear();
    componentGraveyard.clear();
    // Popping from the back destroys the newest service first, so a service may still use those
    // created before it while it goes.
    while (!services.empty()) {
        services.pop_back();
    }
    serviceIndex.clear();
    scheduler.reset();
    // Restored last, so destructors run above can still reach this engine through Engine::Current.
    CurrentSlot() = previous;
}

// Logs and aborts when no engine is installed; code that can run without one has to ask HasCurrent
// first.
Engine& Engine::Current()
{
    Engine* e = CurrentSlot();
    if (e == nullptr) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *e;
}

bool Engine::HasCurrent()
{
    return CurrentSlot() != nullptr;
}

// Frame -----------------------------------------------------------------------------------

template <class Fn> void Engine::ForEachLive(const MemberList& hooked, Fn&& fn)
{
    // Components added during the phase get none of its callbacks.
    // Gaps (destroyed components) are skipped; none close before the flush.
    const std::vector<Member>& list = hooked.members;
    // The size is fixed up front to leave out late additions, and the loop goes by index because a
    // push_back during a callback may reallocate the vector.
    size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i].component;
        if (c == nullptr || c->destroyed || !c->started || !c->isEnabled || !c->owner->activeInHierarchy()) {
            continue;
        }
        fn(c);
    }
}

void Engine::Frame(double realDt)
{
    // 1. Time.
    Enter(phase, FramePhase::Time);
    // Negative times become 0 and long ones stop at MaxFrameTime, and the clamped value also feeds
    // realTime. At timeScale 0.5 an unclamped 0.02 s adds 0.02 to realTime and 0.01 to gameTime;
    // at timeScale 0 Update still runs, with deltaTime 0.
    double dt = std::clamp(realDt, 0.0, MaxFrameTime);
    clockState.frameCount += 1;
    clockState.unscaledDeltaTime = static_cast<float>(dt);
    double scaled = dt * clockState.timeScale;
    clockState.deltaTime = static_cast<float>(scaled);
    clockState.gameTime += scaled;
    clockState.realTime += dt;

    // 2. Platform pump.
    Enter(phase, FramePhase::PlatformPump);
    const bool timing = FramePhaseClock::Enabled();
    // The size is read again on every turn, so a service first created inside a hook is appended
    // and still reached in this same pass.
    for (size_t i = 0; i < services.size(); ++i) {
        const auto started =
            timing ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        services[i]->OnPlatformPump();
        if (timing) {
            EngineService& service = *services[i];
            FramePhaseClock::NoteStep(std::string("pump of ") + typeid(service).name(),
                                      SecondsSince(started));
        }
    }

    // 3. Pending starts.
    Enter(phase, FramePhase::PendingStarts);
    RunPendingStarts();

    // 4. Fixed steps.
    Enter(phase, FramePhase::FixedSteps);
    RunFixedSteps(scaled);
    // The fixed steps left their own step length in deltaTime; per-frame code needs the frame's
    // scaled time back.
    clockState.deltaTime = static_cast<float>(scaled);

    // 5. Per-frame updates.
    Enter(phase, FramePhase::Update);
    // Catches components enabled since the last start point, such as during the fixed steps, so
    // that they get Start before this frame's Update.
    RunPendingStarts();
    if (timing) {
        ForEachLive(updates, [](Component* c) {
            const auto started = std::chrono::steady_clock::now();
            Guarded(c, "Update", [c] { c->Update(); });
            FramePhaseClock::NoteStep(std::string("update of ") + typeid(*c).name(), SecondsSince(started));
        });
    } else {
        ForEachLive(updates, [](Component* c) { Guarded(c, "Update", [c] { c->Update(); }); });
    }
    for (size_t i = 0; i < services.size(); ++i) {
        const auto started =
            timing ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        services[i]->OnUpdate(static_cast<float>(scaled));
        if (timing) {
            EngineService& service = *services[i];
            FramePhaseClock::NoteStep(std::string("update of ") + typeid(service).name(),
                                      SecondsSince(started));
        }
    }

    // 6. Routines.
    Enter(phase, FramePhase::Routines);
    scheduler->RunFramePhase();

    // 7. Tweens.
    Enter(phase, FramePhase::Tweens);
    for (size_t i = 0; i < services.size(); ++i) {
        // Services get both times, scaled first, so a tween can go on by real time while the game
        // is paused.
        services[i]->OnTweens(static_cast<float>(scaled), static_cast<float>(dt));
    }

    // 8. Late updates.
    Enter(phase, FramePhase::LateUpdate);
    RunPendingStarts();
    ForEachLive(lateUpdates, [](Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); });
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnLateUpdate(static_cast<float>(scaled));
    }

    // 9. Render, then end-of-frame routines.
    Enter(phase, FramePhase::Render);
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnRender();
    }
    inEndOfFrame = true;
    scheduler->RunEndOfFramePhase();
    inEndOfFrame = false;

    // 10. Flush.
    Enter(phase, FramePhase::Flush);
    Flush();
    FramePhaseClock::EndFrame();
}

// Spends the accumulated game time in whole steps and keeps the rest for later frames: with a step
// of 0.02 and 0.05 accumulated, two steps run and 0.01 stays.
void Engine::RunFixedSteps(double scaledDt)
{
    double h = clockState.fixedDeltaTime;
    clockState.fixedAccumulator += scaledDt;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short of h. The
    // subtraction can then end slightly below zero, which the last check resets to 0.
    while (clockState.fixedAccumulator + 1e-9 >= h && steps < MaxFixedStepsPerFrame) {
        clockState.fixedAccumulator -= h;
        ++steps;
        clockState.fixedStepCount += 1;
        clockState.inFixedStep = true;
        clockState.deltaTime = static_cast<float>(h);
        RunPendingStarts();
        ForEachLive(fixedUpdates, [](Component* c) { Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
        scheduler->RunFixedPhase();
        for (size_t i = 0; i < services.size(); ++i) {
            services[i]->OnFixedStep(static_cast<float>(h));
        }
        clockState.inFixedStep = false;
    }
    if (steps == MaxFixedStepsPerFrame && clockState.fixedAccumulator > h) {
        // Too far behind: drop the backlog rather than spiral.
        clockState.fixedAccumulator = std::fmod(clockState.fixedAccumulator, h);
    }
    if (clockState.fixedAccumulator < 0.0) {
        clockState.fixedAccumulator = 0.0;
    }
}

void Engine::RunPendingStarts()
{
    while (!pendingStart.empty()) {
        std::vector<Component*> batch;
        // Start may queue more components, so the batch is swapped out and pendingStart can grow
        // without disturbing this loop.
        batch.swap(pendingStart);
        for (Component* c : batch) {
            // A component that is disabled by now drops out of the queue; as started is still
            // false, ActivateComponent queues it again when it is next enabled. The started check
            // also covers one queued twice.
            if (c->destroyed || c->started || !c->isActiveAndEnabled()) {
                continue;
            }
            c->started = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
        // Components created during these Start calls wait for the next start point.
        break;
    }
}

// Components ---------------------------------------------------------------------------------

void Engine::OnComponentAttached(Component* component)
{
    // Transforms stay out of every list here, so they get no frame callbacks or app broadcasts;
    // the type lookups reach them by walking the objects instead.
    if (dynamic_cast<Transform*>(component) == nullptr) {
        // Orders only grow and entries go at the back, which keeps each list sorted for the binary
        // search that removal uses.
        component->addOrder = nextComponentOrder++;
        const Member member{component->addOrder, component};
        liveComponents.members.push_back(member);
        // The mask is read at attachment, so it has to be set before. A mask of 6 (2 + 4) lists
        // the component for Update and LateUpdate but not FixedUpdate.
        const uint8_t hooks = component->frameHooks;
        if ((hooks & Component::FixedUpdateHook) != 0) {
            fixedUpdates.members.push_back(member);
        }
        if ((hooks & Component::UpdateHook) != 0) {
            updates.members.push_back(member);
        }
        if ((hooks & Component::LateUpdateHook) != 0) {
            lateUpdates.members.push_back(member);
        }
        for (TypeEntry* entry : RegistriesOf(component)) {
            entry->list.members.push_back(member);
        }
    }
    // During a build the component is only collected; CompleteBuild wakes it once the whole
    // hierarchy stands.
    if (buildList != nullptr) {
        buildList->push_back(component);
        return;
    }
    if (component->owner->activeInHierarchy()) {
        ActivateComponent(component);
    }
}

// Awake runs even on a disabled component as long as its object is active; OnEnable and the queue
// for Start also need it enabled.
void Engine::ActivateComponent(Component* c)
{
    if (c->destroyed) {
        return;
    }
    if (!c->awoken) {
        c->awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have destroyed or disabled the component, deactivated its object, or already led
    // to OnEnable through a nested call, so everything is checked again.
    if (c->destroyed || !c->owner->activeInHierarchy() || !c->isEnabled || c->enabledCalled) {
        return;
    }
    // Set before the hook, so that a deactivation from inside OnEnable finds it and calls the
    // matching OnDisable.
    c->enabledCalled = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    if (!c->started) {
        pendingStart.push_back(c);
    }
}

void Engine::OnHierarchyActivated(GameObject* object)
{
    if (InBuild()) {
        return; // the build's completion activates what it made
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        if (!o->activeInHierarchy() || o->destroyed) {
            continue;
        }
        for (size_t i = 0; i < services.size(); ++i) {
            services[i]->OnObjectActivated(*o);
        }
        std::vector<Component*> comps = o->AllComponents();
        for (Component* c : comps) {
            // Checked for each component, because a hook of an earlier one may have switched the
            // object off again.
            if (dynamic_cast<Transform*>(c) == nullptr && o->activeInHierarchy()) {
                ActivateComponent(c);
            }
        }
    }
}

void Engine::OnHierarchyDeactivated(GameObject* object)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        // Expects the active flag to be cleared already; an object that an earlier hook made
        // active again is left alone.
        if (o->activeInHierarchy()) {
            continue;
        }
        for (Component* c : o->AllComponents()) {
            // Routines end even for components that are disabled, and before OnDisable runs.
            scheduler->StopAllOf(c);
            if (c->enabledCalled) {
                c->enabledCalled = false;
                Guarded(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
        for (size_t i = 0; i < services.size(); ++i) {
            services[i]->OnObjectDeactivated(*o);
        }
    }
}

// Wakes components in the order they were built, each getting Awake and OnEnable before the next
// one's Awake. Those on inactive objects are passed over and wake when their object is activated.
void Engine::CompleteBuild(std::vector<Component*>& built)
{
    for (size_t i = 0; i < built.size(); ++i) {
        Component* c = built[i];
        if (!c->destroyed && c->owner->activeInHierarchy()) {
            ActivateComponent(c);
        }
    }
}

// Start-up and app events --------------------------------------------------------------------

void Engine::AddStartupHook(StartupStage stage, std::string name, std::function<void()> hook)
{
    startupHooks[stage].emplace_back(std::move(name), std::move(hook));
}

void Engine::RunStartupHooks(StartupStage stage)
{
    // Works on a copy, so a hook may register another for the same stage; that one waits for the
    // next run of the stage.
    auto hooks = startupHooks[stage];
    for (auto& [name, hook] : hooks) {
        try {
            if (hook) {
                hook();
            }
        } catch (const std::exception& e) {
            Log::Error("Start-up hook " + name + " failed: " + e.what());
        }
    }
}

std::vector<std::string> Engine::StartupHookNames(StartupStage stage) const
{
    std::vector<std::string> names;
    auto it = startupHooks.find(stage);
    if (it != startupHooks.end()) {
        for (const auto& [name, hook] : it->second) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<Component*> Engine::LiveSnapshot() const
{
    // Destroyed ones stay allocated until the flush, so the raw pointers outlive any hook.
    std::vector<Component*> out;
    // Gaps hold no component: 10 entries with 3 gaps need room for 7.
    out.reserve(liveComponents.members.size() - liveComponents.gaps);
    for (const Member& m : liveComponents.members) {
        if (m.component != nullptr) {
            out.push_back(m.component);
        }
    }
    return out;
}

// Disabled components hear of a pause too, provided they are awake and on an active object.
void Engine::BroadcastApplicationPause(bool paused)
{
    std::vector<Component*> snapshot = LiveSnapshot();
    for (Component* c : snapshot) {
        if (!c->destroyed && c->awoken && c->owner->activeInHierarchy()) {
            Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
    }
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnApplicationPause(paused);
    }
}

void Engine::BroadcastApplicationQuit()
{
    std::vector<Component*> snapshot = LiveSnapshot();
    for (Component* c : snapshot) {
        // Unlike a pause, quitting also reaches components on inactive objects, if they ever woke.
        if (!c->destroyed && c->awoken) {
            Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
    }
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnApplicationQuit();
    }
}

void Engine::ActivateDeepLink(const std::string& url)
{
    // Stored before the event is raised, so listeners that read openUrl see the new address.
    openUrl = url;
    deepLinkActivated.Raise(url);
}

} // namespace engine
