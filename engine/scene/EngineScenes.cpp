// Engine: scenes, the end-of-frame flush and scene-wide lookups.

#include "engine/scene/Engine.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/FlagScope.h"
#include "engine/base/Log.h"
#include "engine/scene/EngineCallbacks.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A scene switch or an asset release frees a whole scene's objects and pictures at once; the allocator
// keeps such freed memory for later unless asked to give it back, so the process would stay as large
// as its largest moment.
void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

using scene_detail::GuardedCall;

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
    sceneLoadAsked.RaiseGuarded("Scene-load listener", name);
}

AsyncOperationPtr Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads.push_back({name, mode, op, clockState.frameCount});
    sceneLoadAsked.RaiseGuarded("Scene-load listener", name);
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
    // The new scene is active before the old ones go, so objects made by their destroy hooks (and
    // by the builder) always have a scene to live in.
    std::vector<Scene*> replaced;
    if (mode == LoadSceneMode::Single) {
        for (const auto& s : scenes) {
            replaced.push_back(s.get());
        }
    }
    scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes.back().get();
    Scene* previousActive = activeScene;
    activeScene = scene;
    for (auto r = replaced.rbegin(); r != replaced.rend(); ++r) {
        UnloadScene(*r);
    }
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
        GuardedCall("Scene-loaded hook", [&] { services[i]->OnSceneLoaded(*scene); });
    }
    sceneLoaded.RaiseGuarded("Scene-loaded listener", *scene);
}

void Engine::Flush()
{
    if (flushing) {
        return;
    }
    // Whatever happens below, the next frame flushes again.
    const FlagScope scope(flushing);
    // Timed destroys whose delay is over, soonest first (requests due together in request order).
    while (!timedDestroys.empty() && clockState.gameTime + 1e-9 >= timedDestroys.front().dueTime) {
        std::pop_heap(timedDestroys.begin(), timedDestroys.end(), LaterDue);
        GameObject* o = timedDestroys.back().object.Get();
        timedDestroys.pop_back();
        Destroy(o);
    }
    FlushDestroys();

    // Scene unloads, then loads, in request order; a held load blocks those behind it.
    std::vector<std::pair<Scene*, AsyncOperationPtr>> unloads;
    unloads.swap(pendingUnloads);
    for (auto& [scene, op] : unloads) {
        if (scene != nullptr && FindScene(scene->name()) == scene) {
            if (scenes.size() == 1) {
                // Without a scene nothing could be created any more.
                Log::Error("Cannot unload scene " + scene->name() +
                           ": it is the only loaded scene; load another one in its place");
            } else {
                UnloadScene(scene);
            }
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
        ReturnFreedMemory();
        current.operation->Complete();
    }

    // Asset releases requested on an earlier frame.
    for (auto it = pendingReleases.begin(); it != pendingReleases.end();) {
        if (clockState.frameCount > it->second) {
            AsyncOperationPtr op = it->first;
            it = pendingReleases.erase(it);
            for (size_t i = 0; i < services.size(); ++i) {
                GuardedCall("Asset release", [&] { services[i]->OnReleaseUnusedAssets(); });
            }
            ReturnFreedMemory();
            op->Complete();
        } else {
            ++it;
        }
    }

    for (size_t i = 0; i < services.size(); ++i) {
        GuardedCall("Flush hook", [&] { services[i]->OnFlush(); });
    }

    if (componentsDied) {
        // Destroyed components left gaps in the live list and the registries; the pending starts
        // are only those since the last start point.
        std::erase_if(pendingStart, [](Component* c) { return c->destroyed; });
        for (MemberList* list : {&liveComponents, &fixedUpdates, &updates, &lateUpdates}) {
            list->CompactIfSparse();
        }
        for (auto& [type, entry] : typeRegistries) {
            entry.list.CompactIfSparse();
        }
        componentsDied = false;
    }
    graveyard.clear();
    componentGraveyard.clear();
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
        // The batch's routines are released in one sweep at its end.
        scheduler->HoldSweeps();
        for (auto& h : objects) {
            if (GameObject* o = h.Get()) {
                DestroyNow(o);
            }
        }
        scheduler->ReleaseSweeps();
    }
}

// Lookups ------------------------------------------------------------------------------------

std::vector<GameObject*> Engine::AllObjects(bool includeInactive) const
{
    std::vector<GameObject*> out;
    auto visit = [&](const ObjectList& roots) {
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
    auto it = objectsByName.find(name);
    if (it == objectsByName.end()) {
        return nullptr;
    }
    GameObject* found = nullptr;
    int count = 0;
    for (GameObject* o : it->second) {
        if (!o->destroyed && o->activeInHierarchy()) {
            found = o;
            if (++count > 1) {
                break;
            }
        }
    }
    if (count <= 1) {
        return found;
    }
    // Several of that name: the first in scene order.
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
    auto named = objectsByName.find(rootName);
    if (named == objectsByName.end()) {
        return nullptr;
    }
    GameObject* onlyRoot = nullptr;
    int rootCount = 0;
    for (GameObject* o : named->second) {
        if (o->parentObject == nullptr && !o->destroyed) {
            onlyRoot = o;
            ++rootCount;
        }
    }
    if (rootCount == 0) {
        return nullptr;
    }
    if (rootCount == 1) {
        if (slash == std::string::npos) {
            return onlyRoot;
        }
        Transform* t = onlyRoot->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    // Several roots of that name: the first in scene order that has the rest of the path.
    auto search = [&](const ObjectList& roots) -> GameObject* {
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

} // namespace engine
