/*
 * Polls one named spawn switch and passes its state on to a list of scene objects. The start
 * applies the state once without comparing, because later frames touch the objects only when the
 * polled value differs from the remembered one.
 */
#include "gameplay/ItemSwitchDebugCheck.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "gameplay/ItemSwitches.h"

void ItemSwitchDebugCheck::Start()
{
    lowercaseSwitchName = switchToCheck;
    // Going through unsigned char keeps std::tolower defined for bytes above 127, which a plain
    // char may hold as negative values.
    std::transform(lowercaseSwitchName.begin(), lowercaseSwitchName.end(), lowercaseSwitchName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    lastSwitchState = CheckSwitch();
    ToggleObjects(lastSwitchState);
}

void ItemSwitchDebugCheck::Update()
{
    bool state = CheckSwitch();
    if (state != lastSwitchState) {
        lastSwitchState = state;
        ToggleObjects(state);
    }
}

bool ItemSwitchDebugCheck::CheckSwitch() const
{
    struct Known {
        const char* name;
        const bool* value;
    };
    // The keys must be lowercase, since they are compared with the lowered name. The table stores
    // addresses, not values, so although it is built once, each lookup reads the switch as it is
    // now.
    static const Known known[] = {
        {"toaster", &ItemSwitches::toaster},     {"pipes", &ItemSwitches::pipes},
        {"whalebird", &ItemSwitches::whaleBird}, {"cloudhook", &ItemSwitches::cloudHook},
        {"spikeball", &ItemSwitches::spikeBall}, {"eyestick", &ItemSwitches::eyeStick},
        {"cardrive", &ItemSwitches::carDrive},   {"umbrella", &ItemSwitches::umbrella},
    };
    for (const Known& entry : known) {
        if (lowercaseSwitchName == entry.name) {
            return *entry.value;
        }
    }
    engine::Log::Info("no item switch found for name " + switchToCheck);
    return false;
}

void ItemSwitchDebugCheck::ToggleObjects(bool state)
{
    for (const auto& handle : objectsToToggle) {
        engine::GameObject* object = handle.Get();
        if (object != nullptr && object->activeSelf() != state) {
            object->SetActive(state);
        }
    }
}
