#pragma once

#include <array>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class ScrollableArea;
class TappableItem;
class ToggleButton;
} // namespace engine

// One switch per kind of hill object: the hill places a kind only while its switch is on. All are on
// for the whole app run; the only writer is a debug panel of toggles, which exists only behind the
// debug switch `switchMenuEnabled` (off). The component is that panel: while the debug switch is off it
// hides itself and its parts as soon as it is created.
class ItemSwitches : public engine::Component {
public:
    // One switch as the panel lists it: its name (also the label) and the switch itself.
    struct Switch {
        const char* name;
        bool* value;
    };

    // Becomes the instance; hides the panel while the debug switch is off.
    void Awake() override;
    // Builds the panel's buttons and toggles while the debug switch is on.
    void Start() override;

    static inline bool eye = true;
    static inline bool tire = true;
    static inline bool trashCanHill = true;
    static inline bool asteroid = true;
    static inline bool board = true;
    static inline bool bomb = true;
    static inline bool bone = true;
    static inline bool bowlingBall = true;
    static inline bool boulder = true;
    static inline bool car = true;
    static inline bool shoppingCart = true;
    static inline bool mailbox = true;
    static inline bool carDrive = true;
    static inline bool umbrella = true;
    static inline bool toaster = true;
    static inline bool trampoline = true;
    static inline bool worm = true;
    static inline bool eyeballDude = true;
    static inline bool droolDude = true;
    static inline bool manBear = true;
    static inline bool cloudPunch = true;
    static inline bool foot = true;
    static inline bool jellyfish = true;
    static inline bool airplane = true;
    static inline bool eyeStick = true;
    static inline bool pipes = true;
    static inline bool spike = true;
    static inline bool fork = true;
    static inline bool spikeBall = true;
    static inline bool cloudHook = true;
    static inline bool whaleBird = true;
    static inline bool star = true;
    static inline bool ticket = true;
    static inline bool flatchy = true;
    static inline bool bike = true;

    // The debug switch of the toggle panel; nothing in the game sets it.
    static inline bool switchMenuEnabled = false;
    // The panel of the scene, set when it is created.
    static engine::Handle<ItemSwitches> instance;

    // The 35 switches in the panel's order.
    static const std::array<Switch, 35>& Switches();
    // Turns every switch on again (app start state). For the test harness.
    static void ResetSwitches();

    // Template of a toggle with a child text "Label".
    engine::Handle<engine::GameObject> toggleTemplate;
    // Template of a tappable button with a child text "Label".
    engine::Handle<engine::GameObject> singleButtonTemplate;
    // Where the panel's controls are created; the panel's own object when none is set.
    engine::Handle<engine::GameObject> listParent;
    // The scroll area holding the list.
    engine::Handle<engine::ScrollableArea> scrollMenu;
    // Vertical distance between two rows.
    float spaceBetweenY = 150.0f;
    // Local position of the next row.
    engine::Vec3 offset;
    // Shows and hides the scroll area.
    engine::Handle<engine::ToggleButton> menuToggle;

    // A copy of the button template under the list at `offset` + (xOffset, 0, 0), labelled.
    engine::TappableItem* MakeSwitchButton(const std::string& label, float xOffset);
    // A copy of the toggle template under the list at `offset`, in state `initVal`, labelled; the next
    // row goes `spaceBetweenY` lower.
    engine::ToggleButton* MakeToggle(const std::string& varName, bool initVal);
    // Copies the toggle's state into the switch.
    static void SetToggle(const engine::ToggleButton& toggle, bool& itemSwitch);
    // Shows the scroll area exactly while the toggle is on.
    void SetToggleMenu(const engine::ToggleButton& toggle);
    // Sets every toggle under the list whose state differs (each change reaches its switch).
    void SetAllToggles(bool state);
    // Kept: an operation callers may use, though nothing calls it yet.
    void SetAllTogglesOn() { SetAllToggles(true); }
    void SetAllTogglesOff() { SetAllToggles(false); }
};
