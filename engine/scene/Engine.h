#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/EngineService.h"
#include "engine/scene/FrameOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// How Instantiate places a copy and what it leaves out.
struct InstantiateOptions {
    // Parent of the copy; nullptr puts it at the root of the active scene.
    GameObject* parent = nullptr;
    // The copy's root keeps its pose in the world: a live original's world pose, or the pose a
    // template builds, read as a world pose. Otherwise that pose is taken local to the parent.
    bool keepWorldPose = false;
    // World position and rotation of the copy's root, when given (applied after keepWorldPose).
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    // Components for which this is true are left out of the copy, on every object of it (see
    // StripComponents). References to them from the copy read as none.
    std::function<bool(const Component&)> strip;
};

// A strip filter for InstantiateOptions: components of any of the given types, or derived from
// them (StripComponents<Collider2D, Renderer>() leaves out every collider and renderer).
template <class... T> std::function<bool(const Component&)> StripComponents()
{
    return [](const Component& c) { return (... || (dynamic_cast<const T*>(&c) != nullptr)); };
}

// Builds a scene's objects. Registered by name; runs when the scene loads.
using SceneBuilder = std::function<void(Scene&)>;
// Builds a template's hierarchy under the given root object (already named after the template).
using TemplateBuilder = std::function<void(GameObject& root)>;

enum class LoadSceneMode {
    Single,
    Additive
};

// When a start-up hook runs.
enum class StartupStage {
    BeforeSplash,     // before the engine's own splash
    BeforeFirstScene, // before the first scene, in no fixed order among them
};

struct EngineConfig {
    uint64_t seed = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
};

// The running app: objects, scenes, templates, clocks, routines, random source and module
// services. One instance is current at a time (installed by the app or the test harness).
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame of realDt seconds (see FrameOrder.h).
    void Frame(double realDt);
    // Adds real time without game time (a real-time jump, for watchdogs in tests).
    void AdvanceRealTime(double seconds) { clockState.realTime += seconds; }

    Clock& clock() { return clockState; }
    RandomSource& random() { return randomSource; }
    RoutineScheduler& routines() { return *scheduler; }
    bool InEndOfFramePhase() const { return inEndOfFrame; }
    FramePhase CurrentPhase() const { return phase; }

    // The module service of type T, created on first use.
    template <class T> T& Service()
    {
        auto it = serviceIndex.find(std::type_index(typeid(T)));
        if (it != serviceIndex.end()) {
            return static_cast<T&>(*it->second);
        }
        auto service = std::make_unique<T>();
        T& ref = *service;
        serviceIndex[std::type_index(typeid(T))] = service.get();
        services.push_back(std::move(service));
        return ref;
    }
    // The service of type T when it exists, else nullptr.
    template <class T> T* FindService() const
    {
        auto it = serviceIndex.find(std::type_index(typeid(T)));
        return it == serviceIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Objects ------------------------------------------------------------------------------

    // Creates an empty active object at the root of the active scene, or under a parent.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // Marks an object for destruction at the end-of-frame flush, or after a delay in game time; the
    // subtree it has at the flush goes with it (a child moved out before then stays). Destroying an
    // object already marked does nothing. Hooks that throw during the flush are logged and the flush
    // goes on.
    void Destroy(GameObject* object, float delay = 0.0f);
    // Marks a component for removal at the flush.
    void Destroy(Component* component);
    // Destroys at once. Only outside physics steps and iterations of the same objects.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    // Keeps a root object (with its subtree) across scene changes.
    void DontDestroyOnLoad(GameObject* object);
    // Moves the whole world by delta (world units; depths stay) at once, as if it had always been
    // there: every root object of every loaded scene, the persistent one included (so cameras and
    // all objects under a root move with them), and through the modules every physics body with its
    // velocities, joints and contacts (no exit or enter events follow), trail points, world-space
    // particles and world-space line points. Screen-space canvases stay where they are. World-space
    // move tweens and paths already under way keep their end points. For re-centring a large world;
    // call it from game code (never inside a physics step). Costs one pass over roots, bodies and
    // renderers.
    void ShiftOrigin(Vec2 delta);

    // Templates ------------------------------------------------------------------------------

    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    // The names of every registered template, in name order.
    std::vector<std::string> TemplateNames() const;
    // Creates a copy of a template under parent (nullptr: the active scene's root). The copy keeps
    // the template's exact name. nullptr and an error line when the name is unknown.
    GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);
    GameObject* Instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Copies a live object and its subtree (same name, inactive children stay inactive).
    GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr, bool keepWorldPose = false);
    // Copies of a template or a live object, placed and trimmed as the options say. The copy keeps
    // the exact name; its components wake after it is placed, as if it had been built there.
    // nullptr and an error line for an unknown template.
    GameObject* Instantiate(const std::string& templateName, const InstantiateOptions& options);
    GameObject* Instantiate(GameObject& original, const InstantiateOptions& options);

    // Scenes -------------------------------------------------------------------------------

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Loads a scene at this frame's flush: Single replaces every non-persistent scene.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads a scene on a later frame; with allowSceneActivation false a Single load stops at 0.9
    // and the current scene runs on until it is set true.
    AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene at the flush. The only loaded scene is refused with an error line (load
    // another in its place instead); the operation completes either way.
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    // Frees unreferenced assets; completes on a later frame.
    AsyncOperationPtr ReleaseUnusedAssets();
    Scene* ActiveScene() const { return activeScene; }
    std::string ActiveSceneName() const { return activeScene ? activeScene->name() : std::string(); }
    void SetActiveScene(Scene* scene) { activeScene = scene; }
    // Loaded scene names in load order (the persistent scene excluded).
    std::vector<std::string> LoadedSceneNames() const;
    Scene* FindScene(const std::string& name) const;
    Scene& PersistentScene() { return *persistentScene; }
    // Raised after a scene finished loading; a listener that throws is logged and the others still run.
    Event<Scene&> sceneLoaded;
    // Raised with a scene's name when its load is asked for (LoadScene or LoadSceneAsync), before it is
    // built: a listener may start preparing on other threads what its builder will use, as long as the
    // scene comes out the same whether or not that work is done by then. Guarded as sceneLoaded is.
    Event<const std::string&> sceneLoadAsked;

    // Scene-wide lookups ---------------------------------------------------------------------

    // Every live object of every loaded scene (persistent included), depth first.
    std::vector<GameObject*> AllObjects(bool includeInactive = false) const;
    // The first active object of that exact name, in scene order. Found through an index by name:
    // the cost grows with the number of objects of that name, not with the scene.
    GameObject* FindObject(const std::string& name) const;
    // Object by '/' path from a scene root ("Canvas/Panel/Text"); the root is found by name through
    // the same index, the rest among each level's children.
    GameObject* FindByPath(const std::string& path) const;
    // The first T of the scene (enabled, on an active object, unless includeInactive), from a
    // registry of the live components of that type kept from the first lookup on: the cost grows
    // with the number of T, not with the scene. Ties go to the component added first.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        if constexpr (std::is_same_v<T, Transform>) {
            std::vector<T*> all = FindObjectsOfType<T>(includeInactive);
            return all.empty() ? nullptr : all.front();
        } else {
            for (const Member& m : TypeRegistry(typeid(T), &IsOfType<T>)) {
                if (m.component != nullptr && Matches(m.component, includeInactive)) {
                    return ComponentCast<T>(m.component);
                }
            }
            return nullptr;
        }
    }
    // Every T of the scene, in the order they were added (see FindObjectOfType).
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        if constexpr (std::is_same_v<T, Transform>) {
            for (GameObject* o : AllObjects(includeInactive)) {
                out.push_back(o->transform());
            }
        } else {
            for (const Member& m : TypeRegistry(typeid(T), &IsOfType<T>)) {
                if (m.component != nullptr && Matches(m.component, includeInactive)) {
                    out.push_back(ComponentCast<T>(m.component));
                }
            }
        }
        return out;
    }

    // Start-up and app events ----------------------------------------------------------------

    void AddStartupHook(StartupStage stage, std::string name, std::function<void()> hook);
    // Runs the hooks of a stage in registration order.
    void RunStartupHooks(StartupStage stage);
    std::vector<std::string> StartupHookNames(StartupStage stage) const;
    // Broadcasts app pause (focus lost) or resume to live components and services.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    // The address that opened the app ("" when none).
    std::string openUrl;
    // An address that reached the running app (deep link).
    Event<const std::string&> deepLinkActivated;
    void ActivateDeepLink(const std::string& url);

    // Build context ----------------------------------------------------------------------------

    // Moves the transforms with a collider or body at or below them that code wrote since the last
    // call into `into` (emptied first), each once, in the order of their first write. A destroyed
    // object's transform leaves the list with it.
    void TakeBodyWrites(std::vector<Transform*>& into);
    // The service told of every change to a rectangle layout's inputs (OnLayoutInputChanged), or
    // null; the UI sets itself and clears it when it goes.
    void SetLayoutWatcher(EngineService* watcher) { layoutWatcher = watcher; }
    EngineService* LayoutWatcher() const { return layoutWatcher; }
    // Tells the layout watcher that a layout input of `object` changed.
    void NoteLayoutInput(GameObject& object)
    {
        if (layoutWatcher != nullptr) {
            layoutWatcher->OnLayoutInputChanged(object);
        }
    }
    // True when code wrote such a transform since the last TakeBodyWrites.
    bool HasBodyWrites() const { return !bodyWrites.empty(); }
    // True while a scene or template builder runs (Awake/OnEnable wait for its end).
    bool InBuild() const { return buildDepth > 0; }
    int LiveComponentCount() const
    {
        return static_cast<int>(liveComponents.members.size() - liveComponents.gaps);
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Called by Transform::Touch for the transforms TakeBodyWrites hands out.
    void NoteBodyWrite(Transform* transform);
    std::vector<Transform*> bodyWrites;
    EngineService* layoutWatcher = nullptr;

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        AsyncOperationPtr operation;
        int64_t requestedFrame;
    };
    struct TimedDestroy {
        Handle<GameObject> object;
        double dueTime;
        uint64_t order; // among equal due times, the earlier request goes first
    };
    // A listed component under its order of addition. A destroyed one leaves a gap (nullptr) that
    // keeps its order key, so it is found again by binary search; gaps close in batches at the flush.
    struct Member {
        uint64_t order = 0;
        Component* component = nullptr;
    };
    struct MemberList {
        std::vector<Member> members;
        size_t gaps = 0;
        // Leaves a gap where the component is listed (when it is).
        void Remove(const Component* c);
        // Closes the gaps once they are as many as the live entries.
        void CompactIfSparse();
    };
    // Live components of one type (or implementing one interface), for the type lookups.
    struct TypeEntry {
        bool (*test)(const Component*) = nullptr;
        MemberList list;
    };
    template <class T> static bool IsOfType(const Component* c) { return ComponentCast<T>(c) != nullptr; }
    static bool Matches(const Component* c, bool includeInactive)
    {
        return !c->destroyed && (includeInactive || (c->isEnabled && c->owner->activeInHierarchy()));
    }
    static bool LaterDue(const TimedDestroy& a, const TimedDestroy& b);
    // The registry of a type, built from the live components on first use.
    const std::vector<Member>& TypeRegistry(std::type_index type, bool (*test)(const Component*)) const;
    // Takes a component that is being destroyed out of the live list and the type registries.
    void Unlist(Component* component);
    // The registries a component's class belongs to, worked out once per class.
    const std::vector<TypeEntry*>& RegistriesOf(const Component* component);
    // The live components, in order of addition.
    std::vector<Component*> LiveSnapshot() const;
    // The name index: every live object under its exact name; each object knows its slot.
    void IndexName(GameObject* object);
    void UnindexName(GameObject* object);
    void RenameObject(GameObject* object, std::string name);

    int NextInstanceId() { return nextInstanceId++; }
    void RegisterComponent(Component* component);
    void ActivateComponent(Component* component);
    void OnComponentAttached(Component* component);
    void OnHierarchyActivated(GameObject* object);
    void OnHierarchyDeactivated(GameObject* object);
    void CompleteBuild(std::vector<Component*>& built);
    void RunPendingStarts();
    void RunFixedSteps(double scaledDt);
    template <class Fn> void ForEachLive(const MemberList& list, Fn&& fn);
    void Flush();
    void FlushDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void CallDisableAndDestroy(GameObject* object);
    void UnloadScene(Scene* scene);
    void ActivateScene(const std::string& name, LoadSceneMode mode);
    std::unique_ptr<GameObject> Detach(GameObject* object);
    void AttachRoot(std::unique_ptr<GameObject> object, Scene* scene);
    GameObject* CloneTree(GameObject& original, GameObject* parent, ObjectRemap& remap,
                          const std::function<bool(const Component&)>& strip);
    // Drops the components a build made that the filter names, before any of them woke.
    void StripBuilt(GameObject& root, const std::function<bool(const Component&)>& strip);
    // Places a copy's root as the options say, before its components wake.
    static void Place(GameObject& root, const InstantiateOptions& options, Vec3 worldPos, Quat worldRot,
                      Vec3 worldScale);

    Clock clockState;
    RandomSource randomSource;
    std::unique_ptr<RoutineScheduler> scheduler;
    std::vector<std::unique_ptr<EngineService>> services;
    std::map<std::type_index, EngineService*> serviceIndex;
    std::map<std::string, SceneBuilder> sceneBuilders;
    std::map<std::string, TemplateBuilder> templateBuilders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistentScene;
    Scene* activeScene = nullptr;
    std::vector<PendingLoad> pendingLoads;
    std::vector<std::pair<Scene*, AsyncOperationPtr>> pendingUnloads;
    std::vector<std::pair<AsyncOperationPtr, int64_t>> pendingReleases;
    MemberList liveComponents; // every live component but transforms, in order of addition
    // Those of them whose class overrides FixedUpdate, Update, LateUpdate (by bit of the hook).
    MemberList fixedUpdates;
    MemberList updates;
    MemberList lateUpdates;
    uint64_t nextComponentOrder = 1;
    std::vector<Component*> pendingStart;
    std::vector<Handle<GameObject>> destroyQueue;
    std::vector<Handle<Component>> componentDestroyQueue;
    std::vector<TimedDestroy> timedDestroys; // a heap, soonest due on top
    uint64_t timedDestroyOrder = 0;
    std::unordered_map<std::string, std::vector<GameObject*>> objectsByName;
    mutable std::unordered_map<std::type_index, TypeEntry> typeRegistries;
    // By a component's own class; cleared whenever a registry is made.
    mutable std::unordered_map<std::type_index, std::vector<TypeEntry*>> registriesByClass;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<Component*>* buildList = nullptr;
    int buildDepth = 0;
    int nextInstanceId = 1;
    bool inEndOfFrame = false;
    bool flushing = false;
    bool componentsDied = false; // the live lists hold destroyed components to drop
    FramePhase phase = FramePhase::Time;
    std::map<StartupStage, std::vector<std::pair<std::string, std::function<void()>>>> startupHooks;
    Engine* previous = nullptr;
};

} // namespace engine
