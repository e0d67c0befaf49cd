#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectList.h"

namespace engine {

class GameObject;

// A loaded scene: a named set of root objects.
class Scene {
public:
    explicit Scene(std::string sceneName, bool persistentScene = false)
        : sceneName(std::move(sceneName)), persistent(persistentScene)
    {}
    const std::string& name() const { return sceneName; }
    // The scene that holds objects kept across scene changes.
    bool isPersistent() const { return persistent; }
    bool isLoaded() const { return loaded; }
    // The root objects in sibling order.
    const ObjectList& rootObjects() const { return roots; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string sceneName;
    bool persistent = false;
    bool loaded = false;
    ObjectList roots;
};

} // namespace engine
