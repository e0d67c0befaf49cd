#pragma once

// Private to the scene module: how the engine calls game code, shared by the engine's source files.

#include <exception>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::scene_detail {

// Runs game code; what it throws is logged as "<what> failed: <reason>" and the frame goes on.
template <class Fn> void GuardedCall(const char* what, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}

// Runs one hook of a component the same way ("<Class>.<hook> failed: ...").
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

// The object and every descendant, depth first, parents before children.
inline void CollectSubtree(GameObject* root, std::vector<GameObject*>& out)
{
    out.push_back(root);
    for (const auto& child : root->children()) {
        CollectSubtree(child.get(), out);
    }
}

} // namespace engine::scene_detail
