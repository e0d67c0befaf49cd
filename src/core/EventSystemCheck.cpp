/*
 * Start settles which event system stays and Update repeats the check, which catches duplicates
 * that arrive after Start.
 */
#include "core/EventSystemCheck.h"

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"

void EventSystemCheck::Start()
{
    engine::Engine& eng = engine::Engine::Current();
    eventSystem = gameObject()->GetComponent<engine::EventSystem>();
    engine::EventSystem* current = engine::EventSystem::current();
    if (current != nullptr && current != eventSystem.Get()) {
        eng.DestroyImmediate(current->gameObject());
    }
    // Only an object without a parent is marked to outlive scene loads.
    if (gameObject()->parent() == nullptr) {
        eng.DontDestroyOnLoad(gameObject());
    }
}

void EventSystemCheck::Update()
{
    engine::Engine& eng = engine::Engine::Current();
    std::vector<engine::EventSystem*> systems = eng.FindObjectsOfType<engine::EventSystem>();
    // A single system is left alone, even if it is not this object's own.
    if (systems.size() < 2) {
        return;
    }
    engine::EventSystem* own = eventSystem.Get();
    for (engine::EventSystem* system : systems) {
        if (system != own) {
            eng.DestroyImmediate(system->gameObject());
        }
    }
}
