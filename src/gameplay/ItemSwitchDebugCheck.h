#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

// Shows a set of scene objects while one spawn switch is on and hides them while it is off,
// following the switch every frame.
class ItemSwitchDebugCheck : public engine::Cloneable<ItemSwitchDebugCheck> {
public:
    // Takes the switch's state and shows or hides the objects by it.
    void Start() override;
    // Follows a change of the switch.
    void Update() override;

    // Name of the switch, any letter case ("WhaleBird").
    std::string switchToCheck;
    std::vector<engine::Handle<engine::GameObject>> objectsToToggle;
    bool lastSwitchState = false;
    std::string lowercaseSwitchName;

    // The state of the named switch; false, with a log line, for a name it does not know.
    bool CheckSwitch() const;
    // Sets every existing object whose own active state differs to `state`.
    void ToggleObjects(bool state);
};
