#include "engine/scene/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

Engine*& CurrentSlot()
{
    static Engine* current = nullptr;
    return current;
}

// Runs one game callback; what it throws is logged and the frame goes on.
template <class Fn> void Guarded(Component* c, const char* hook, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(c->ClassName() + "." + hook + " failed: " + e.what());
    } catch (...) {
        Log::Error(c->ClassName() + "." + hook + " failed");
    }
}

void CollectSubtree(GameObject* root, std::vector<GameObject*>& out)
{
    out.push_back(root);
    for (const auto& child : root->children()) {
        CollectSubtree(child.get(), out);
    }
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
    scheduler->StopAll();
    scenes.clear();
    persistentScene.reset();
    graveyard.clear();
    componentGraveyard.clear();
    while (!services.empty()) {
        services.pop_back();
    }
    serviceIndex.clear();
    scheduler.reset();
    CurrentSlot() = previous;
}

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

template <class Fn> void Engine::ForEachLive(Fn&& fn)
{
    // Components added during the phase get none of its callbacks.
    size_t count = liveComponents.size();
    for (size_t i = 0; i < count && i < liveComponents.size(); ++i) {
        Component* c = liveComponents[i];
        if (c->destroyed || !c->started || !c->isEnabled || !c->owner->activeInHierarchy()) {
            continue;
        }
        fn(c);
    }
}

void Engine::Frame(double realDt)
{
    // 1. Time.
    phase = FramePhase::Time;
    double dt = std::clamp(realDt, 0.0, MaxFrameTime);
    clockState.frameCount += 1;
    clockState.unscaledDeltaTime = static_cast<float>(dt);
    double scaled = dt * clockState.timeScale;
    clockState.deltaTime = static_cast<float>(scaled);
    clockState.gameTime += scaled;
    clockState.realTime += dt;

    // 2. Platform pump.
    phase = FramePhase::PlatformPump;
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnPlatformPump();
    }

    // 3. Pending starts.
    phase = FramePhase::PendingStarts;
    RunPendingStarts();

    // 4. Fixed steps.
    phase = FramePhase::FixedSteps;
    RunFixedSteps(scaled);
    clockState.deltaTime = static_cast<float>(scaled);

    // 5. Per-frame updates.
    phase = FramePhase::Update;
    RunPendingStarts();
    ForEachLive([](Component* c) { Guarded(c, "Update", [c] { c->Update(); }); });
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnUpdate(static_cast<float>(scaled));
    }

    // 6. Routines.
    phase = FramePhase::Routines;
    scheduler->RunFramePhase();

    // 7. Tweens.
    phase = FramePhase::Tweens;
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnTweens(static_cast<float>(scaled), static_cast<float>(dt));
    }

    // 8. Late updates.
    phase = FramePhase::LateUpdate;
    RunPendingStarts();
    ForEachLive([](Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); });
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnLateUpdate(static_cast<float>(scaled));
    }

    // 9. Render, then end-of-frame routines.
    phase = FramePhase::Render;
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnRender();
    }
    inEndOfFrame = true;
    scheduler->RunEndOfFramePhase();
    inEndOfFrame = false;

    // 10. Flush.
    phase = FramePhase::Flush;
    Flush();
}

void Engine::RunFixedSteps(double scaledDt)
{
    double h = clockState.fixedDeltaTime;
    clockState.fixedAccumulator += scaledDt;
    int steps = 0;
    while (clockState.fixedAccumulator + 1e-9 >= h && steps < MaxFixedStepsPerFrame) {
        clockState.fixedAccumulator -= h;
        ++steps;
        clockState.fixedStepCount += 1;
        clockState.inFixedStep = true;
        clockState.deltaTime = static_cast<float>(h);
        RunPendingStarts();
        ForEachLive([](Component* c) { Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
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
        batch.swap(pendingStart);
        for (Component* c : batch) {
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
    if (dynamic_cast<Transform*>(component) == nullptr) {
        liveComponents.push_back(component);
    }
    if (buildList != nullptr) {
        buildList->push_back(component);
        return;
    }
    if (component->owner->activeInHierarchy()) {
        ActivateComponent(component);
    }
}

void Engine::ActivateComponent(Component* c)
{
    if (c->destroyed) {
        return;
    }
    if (!c->awoken) {
        c->awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    if (c->destroyed || !c->owner->activeInHierarchy() || !c->isEnabled || c->enabledCalled) {
        return;
    }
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
        std::vector<Component*> comps = o->AllComponents();
        for (Component* c : comps) {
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
        if (o->activeInHierarchy()) {
            continue;
        }
        for (Component* c : o->AllComponents()) {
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

void Engine::CompleteBuild(std::vector<Component*>& built)
{
    for (size_t i = 0; i < built.size(); ++i) {
        Component* c = built[i];
        if (!c->destroyed && c->owner->activeInHierarchy()) {
            ActivateComponent(c);
        }
    }
}

// Objects ------------------------------------------------------------------------------------

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent)
{
    auto object = std::make_unique<GameObject>(name, parent ? parent->scene() : activeScene);
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->parentObject = parent;
        parent->childObjects.push_back(std::move(object));
        raw->RefreshHierarchyActive();
    } else {
        AttachRoot(std::move(object), activeScene);
    }
    return raw;
}

void Engine::AttachRoot(std::unique_ptr<GameObject> object, Scene* scene)
{
    if (scene == nullptr) {
        scene = activeScene;
    }
    object->owningScene = scene;
    object->parentObject = nullptr;
    object->RefreshHierarchyActive();
    scene->roots.push_back(std::move(object));
}

void Engine::Destroy(GameObject* object, float delay)
{
    if (object == nullptr || object->destroyed) {
        return;
    }
    if (delay > 0.0f) {
        timedDestroys.push_back({Handle<GameObject>(object), clockState.gameTime + delay});
        return;
    }
    if (object->destroying) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->destroying = true;
        for (auto& c : o->components) {
            c->destroying = true;
        }
    }
    destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component* component)
{
    if (component == nullptr || component->destroyed || component->destroying) {
        return;
    }
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Warning("A transform cannot be removed from its object");
        return;
    }
    component->destroying = true;
    componentDestroyQueue.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object)
{
    if (object == nullptr || object->destroyed) {
        return;
    }
    DestroyNow(object);
}

void Engine::DestroyImmediate(Component* component)
{
    if (component == nullptr || component->destroyed) {
        return;
    }
    DestroyComponentNow(component);
}

void Engine::CallDisableAndDestroy(GameObject* object)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            if (!c->destroyed && c->enabledCalled) {
                c->enabledCalled = false;
                Component* raw = c.get();
                Guarded(raw, "OnDisable", [raw] { raw->OnDisable(); });
            }
        }
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (c->destroyed) {
                continue;
            }
            scheduler->StopAllOf(c);
            if (c->awoken) {
                Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            for (size_t s = 0; s < services.size(); ++s) {
                services[s]->OnComponentDestroyed(*c);
            }
        }
    }
    for (GameObject* o : subtree) {
        for (size_t s = 0; s < services.size(); ++s) {
            services[s]->OnObjectDestroyed(*o);
        }
    }
    componentsDied = true;
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            c->destroyed = true;
            c->MarkDead();
        }
        o->destroyed = true;
        o->destroying = true;
        o->MarkDead();
    }
}

void Engine::DestroyNow(GameObject* object)
{
    CallDisableAndDestroy(object);
    std::unique_ptr<GameObject> owned = Detach(object);
    if (owned) {
        graveyard.push_back(std::move(owned));
    }
}

void Engine::DestroyComponentNow(Component* component)
{
    if (component->enabledCalled) {
        component->enabledCalled = false;
        Guarded(component, "OnDisable", [component] { component->OnDisable(); });
    }
    scheduler->StopAllOf(component);
    if (component->awoken) {
        Guarded(component, "OnDestroy", [component] { component->OnDestroy(); });
    }
    for (size_t s = 0; s < services.size(); ++s) {
        services[s]->OnComponentDestroyed(*component);
    }
    component->destroyed = true;
    component->MarkDead();
    componentsDied = true;
    GameObject* owner = component->owner;
    auto it = std::find_if(owner->components.begin(), owner->components.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != owner->components.end()) {
        componentGraveyard.push_back(std::move(*it));
        owner->components.erase(it);
    }
}

std::unique_ptr<GameObject> Engine::Detach(GameObject* object)
{
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (object->parentObject != nullptr) {
        list = &object->parentObject->childObjects;
    } else if (object->owningScene != nullptr) {
        list = &object->owningScene->roots;
    }
    if (list == nullptr) {
        return nullptr;
    }
    auto it = std::find_if(list->begin(), list->end(), [object](const auto& o) { return o.get() == object; });
    if (it == list->end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    return owned;
}

void Engine::DontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr || object->owningScene == persistentScene.get()) {
        return;
    }
    if (object->parentObject != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->name());
        return;
    }
    std::unique_ptr<GameObject> owned = Detach(object);
    if (!owned) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->owningScene = persistentScene.get();
    }
    persistentScene->roots.push_back(std::move(owned));
}

// Templates ----------------------------------------------------------------------------------

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder)
{
    templateBuilders[name] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& name) const
{
    return templateBuilders.count(name) > 0;
}

GameObject* Engine::Instantiate(const std::string& templateName, GameObject* parent)
{
    return BuildTemplate(templateName, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                                GameObject* parent)
{
    return BuildTemplate(templateName, parent, &position, &rotation);
}

GameObject* Engine::BuildTemplate(const std::string& templateName, GameObject* parent, const Vec3* position,
                                  const Quat* rotation)
{
    auto it = templateBuilders.find(templateName);
    if (it == templateBuilders.end()) {
        Log::Error("Unknown template: " + templateName);
        return nullptr;
    }
    std::vector<Component*> built;
    std::vector<Component*>* outer = buildList;
    if (outer == nullptr) {
        buildList = &built;
    }
    ++buildDepth;
    GameObject* root = CreateObject(templateName, parent);
    TemplateBuilder builder = it->second; // the builder may register templates
    try {
        builder(*root);
    } catch (const std::exception& e) {
        Log::Error("Template " + templateName + " failed to build: " + e.what());
    }
    root->SetName(templateName);
    // The pose is set before the copy's components wake, as if it was built there.
    if (position != nullptr) {
        root->transform()->SetPosition(*position);
    }
    if (rotation != nullptr) {
        root->transform()->SetRotation(*rotation);
    }
    --buildDepth;
    if (outer == nullptr) {
        buildList = nullptr;
        CompleteBuild(built);
    }
    return root;
}

GameObject* Engine::CloneTree(GameObject& original, GameObject* parent, ObjectRemap& remap)
{
    GameObject* copy = CreateObject(original.name(), parent);
    copy->selfActive = original.selfActive;
    copy->objectLayer = original.objectLayer;
    copy->RefreshHierarchyActive();
    Transform* t = copy->transform();
    t->localPos = original.transform()->localPos;
    t->localRot = original.transform()->localRot;
    t->localScl = original.transform()->localScl;
    remap.objects.emplace_back(&original, copy);
    remap.componentPairs.emplace_back(original.transform(), copy->transform());
    for (const auto& c : original.components) {
        if (c->destroyed || dynamic_cast<Transform*>(c.get()) != nullptr) {
            continue;
        }
        std::unique_ptr<Component> clone = c->CloneComponent();
        if (!clone) {
            Log::Warning("Component " + c->ClassName() + " of " + original.name() + " cannot be copied");
            continue;
        }
        Component* raw = clone.get();
        copy->Attach(std::move(clone));
        remap.componentPairs.emplace_back(c.get(), raw);
    }
    for (const auto& child : original.childObjects) {
        if (!child->destroyed) {
            CloneTree(*child, copy, remap);
        }
    }
    return copy;
}

GameObject* Engine::Instantiate(GameObject& original, GameObject* parent, bool keepWorldPose)
{
    std::vector<Component*> built;
    std::vector<Component*>* outer = buildList;
    if (outer == nullptr) {
        buildList = &built;
    }
    ++buildDepth;
    ObjectRemap remap;
    Vec3 worldPos = original.transform()->position();
    Quat worldRot = original.transform()->rotation();
    GameObject* copy = CloneTree(original, parent, remap);
    if (keepWorldPose) {
        copy->transform()->SetPosition(worldPos);
        copy->transform()->SetRotation(worldRot);
    }
    for (const auto& [from, to] : remap.componentPairs) {
        (void)from;
        to->RemapReferences(remap);
    }
    --buildDepth;
    if (outer == nullptr) {
        buildList = nullptr;
        CompleteBuild(built);
    }
    return copy;
}

// Scenes -------------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder)
{
    sceneBuilders[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const
{
    return sceneBuilders.count(name) > 0;
}

void Engine::LoadScene(const std::string& name, LoadSceneMode mode)
{
    pendingLoads.push_back({name, mode, std::make_shared<AsyncOperation>(), clockState.frameCount - 1});
}

AsyncOperationPtr Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads.push_back({name, mode, op, clockState.frameCount});
    return op;
}

AsyncOperationPtr Engine::UnloadSceneAsync(const std::string& name)
{
    auto op = std::make_shared<AsyncOperation>();
    Scene* scene = FindScene(name);
    if (scene == nullptr) {
        Log::Warning("Cannot unload scene that is not loaded: " + name);
    }
    pendingUnloads.emplace_back(scene, op);
    return op;
}

AsyncOperationPtr Engine::ReleaseUnusedAssets()
{
    auto op = std::make_shared<AsyncOperation>();
    pendingReleases.emplace_back(op, clockState.frameCount);
    return op;
}

std::vector<std::string> Engine::LoadedSceneNames() const
{
    std::vector<std::string> names;
    for (const auto& s : scenes) {
        names.push_back(s->name());
    }
    return names;
}

Scene* Engine::FindScene(const std::string& name) const
{
    for (const auto& s : scenes) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

void Engine::UnloadScene(Scene* scene)
{
    // Roots are destroyed newest first so that handles held between them are safe.
    while (!scene->roots.empty()) {
        GameObject* root = scene->roots.back().get();
        DestroyNow(root);
    }
    scene->loaded = false;
    auto it = std::find_if(scenes.begin(), scenes.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it != scenes.end()) {
        std::unique_ptr<Scene> doomed = std::move(*it);
        scenes.erase(it);
        if (activeScene == scene) {
            activeScene = scenes.empty() ? nullptr : scenes.front().get();
        }
    }
}

void Engine::ActivateScene(const std::string& name, LoadSceneMode mode)
{
    auto it = sceneBuilders.find(name);
    if (it == sceneBuilders.end()) {
        Log::Error("Unknown scene: " + name);
        return;
    }
    if (mode == LoadSceneMode::Single) {
        while (!scenes.empty()) {
            UnloadScene(scenes.back().get());
        }
    }
    scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes.back().get();
    Scene* previousActive = activeScene;
    activeScene = scene; // builders create their objects in the new scene
    std::vector<Component*> built;
    buildList = &built;
    ++buildDepth;
    SceneBuilder builder = it->second;
    try {
        builder(*scene);
    } catch (const std::exception& e) {
        Log::Error("Scene " + name + " failed to build: " + e.what());
    }
    --buildDepth;
    buildList = nullptr;
    if (mode == LoadSceneMode::Additive && previousActive != nullptr) {
        activeScene = previousActive;
    }
    scene->loaded = true;
    CompleteBuild(built);
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnSceneLoaded(*scene);
    }
    sceneLoaded.Raise(*scene);
}

void Engine::Flush()
{
    if (flushing) {
        return;
    }
    flushing = true;
    // Timed destroys whose delay is over.
    for (auto it = timedDestroys.begin(); it != timedDestroys.end();) {
        if (!it->object) {
            it = timedDestroys.erase(it);
        } else if (clockState.gameTime + 1e-9 >= it->dueTime) {
            GameObject* o = it->object.Get();
            it = timedDestroys.erase(it);
            Destroy(o);
        } else {
            ++it;
        }
    }
    FlushDestroys();

    // Scene unloads, then loads, in request order; a held load blocks those behind it.
    std::vector<std::pair<Scene*, AsyncOperationPtr>> unloads;
    unloads.swap(pendingUnloads);
    for (auto& [scene, op] : unloads) {
        if (scene != nullptr && FindScene(scene->name()) == scene) {
            UnloadScene(scene);
        }
        op->Complete();
    }
    while (!pendingLoads.empty()) {
        PendingLoad& load = pendingLoads.front();
        if (clockState.frameCount <= load.requestedFrame) {
            break; // asynchronous loads take at least one frame
        }
        if (!load.operation->allowSceneActivation) {
            load.operation->SetProgress(0.9f);
            break;
        }
        PendingLoad current = load;
        pendingLoads.erase(pendingLoads.begin());
        ActivateScene(current.name, current.mode);
        FlushDestroys();
        current.operation->Complete();
    }

    // Asset releases requested on an earlier frame.
    for (auto it = pendingReleases.begin(); it != pendingReleases.end();) {
        if (clockState.frameCount > it->second) {
            AsyncOperationPtr op = it->first;
            it = pendingReleases.erase(it);
            for (size_t i = 0; i < services.size(); ++i) {
                services[i]->OnReleaseUnusedAssets();
            }
            op->Complete();
        } else {
            ++it;
        }
    }

    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnFlush();
    }

    if (componentsDied) {
        std::erase_if(liveComponents, [](Component* c) { return c->destroyed; });
        std::erase_if(pendingStart, [](Component* c) { return c->destroyed; });
        componentsDied = false;
    }
    graveyard.clear();
    componentGraveyard.clear();
    flushing = false;
}

void Engine::FlushDestroys()
{
    // Hooks run during the flush may destroy more; loop until nothing is left.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Handle<Component>> comps;
        comps.swap(componentDestroyQueue);
        for (auto& h : comps) {
            if (Component* c = h.Get()) {
                DestroyComponentNow(c);
            }
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyQueue);
        for (auto& h : objects) {
            if (GameObject* o = h.Get()) {
                DestroyNow(o);
            }
        }
    }
}

// Lookups ------------------------------------------------------------------------------------

std::vector<GameObject*> Engine::AllObjects(bool includeInactive) const
{
    std::vector<GameObject*> out;
    auto visit = [&](const std::vector<std::unique_ptr<GameObject>>& roots) {
        std::vector<GameObject*> stack;
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            stack.push_back(it->get());
        }
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->destroyed || (!includeInactive && !o->activeInHierarchy())) {
                continue;
            }
            out.push_back(o);
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) {
                stack.push_back(it->get());
            }
        }
    };
    for (const auto& s : scenes) {
        visit(s->roots);
    }
    visit(persistentScene->roots);
    return out;
}

GameObject* Engine::FindObject(const std::string& name) const
{
    for (GameObject* o : AllObjects(false)) {
        if (o->name() == name) {
            return o;
        }
    }
    return nullptr;
}

GameObject* Engine::FindByPath(const std::string& path) const
{
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    auto search = [&](const std::vector<std::unique_ptr<GameObject>>& roots) -> GameObject* {
        for (const auto& root : roots) {
            if (root->name() != rootName || root->destroyed) {
                continue;
            }
            if (slash == std::string::npos) {
                return root.get();
            }
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) {
                return t->gameObject();
            }
        }
        return nullptr;
    };
    for (const auto& s : scenes) {
        if (GameObject* o = search(s->roots)) {
            return o;
        }
    }
    return search(persistentScene->roots);
}

// Start-up and app events --------------------------------------------------------------------

void Engine::AddStartupHook(StartupStage stage, std::string name, std::function<void()> hook)
{
    startupHooks[stage].emplace_back(std::move(name), std::move(hook));
}

void Engine::RunStartupHooks(StartupStage stage)
{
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

void Engine::BroadcastApplicationPause(bool paused)
{
    std::vector<Component*> snapshot = liveComponents;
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
    std::vector<Component*> snapshot = liveComponents;
    for (Component* c : snapshot) {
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
    openUrl = url;
    deepLinkActivated.Raise(url);
}

} // namespace engine
