#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class EventSystem;
}

// Keeps exactly one UI event system alive across scene changes. It sits on the first scene's event
// system object, which it keeps for the whole app run; any other event system (one that came with a
// loaded scene) is destroyed at once together with its object.
class EventSystemCheck : public engine::Component {
public:
    // Takes its own object's event system, removes a different current one and keeps its object.
    void Start() override;
    // Removes every event system but its own when there are two or more.
    void Update() override;

    // The event system on this object.
    engine::Handle<engine::EventSystem> eventSystem;
};
