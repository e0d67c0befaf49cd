/*
 * Builds a panel of controls at run time from two templates and ties each toggle to one static
 * bool. Awake comes first and settles the parent of the controls; with the debug switch off it
 * also deactivates the parts, and Start then builds nothing. Otherwise Start walks the switch
 * table and lays out the rows with `offset` as a cursor that moves down. A changed toggle writes
 * its switch through a handler, and the ALL ON and ALL OFF buttons take the same path by setting
 * toggles instead of bools.
 */
#include "gameplay/ItemSwitches.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToggleButton.h"

engine::Handle<ItemSwitches> ItemSwitches::instance;

namespace {

// Writes the label into the control's child "Label", when it has one.
void SetLabel(engine::GameObject& control, const std::string& label)
{
    if (engine::Transform* child = control.transform()->Find("Label")) {
        if (auto* text = child->gameObject()->GetComponent<engine::TextMesh>()) {
            text->SetText(label);
        }
    }
}

void Deactivate(engine::GameObject* object)
{
    if (object != nullptr) {
        object->SetActive(false);
    }
}

} // namespace

const std::array<ItemSwitches::Switch, 35>& ItemSwitches::Switches()
{
    // The array size and the list must change together: with fewer than 35 entries the rest would
    // be filled with null pointers, which ResetSwitches and Start dereference.
    static const std::array<Switch, 35> switches = {{
        {"eye", &eye},
        {"tire", &tire},
        {"trashCanHill", &trashCanHill},
        {"asteroid", &asteroid},
        {"board", &board},
        {"bomb", &bomb},
        {"bone", &bone},
        {"bowlingBall", &bowlingBall},
        {"boulder", &boulder},
        {"car", &car},
        {"shoppingCart", &shoppingCart},
        {"mailbox", &mailbox},
        {"carDrive", &carDrive},
        {"umbrella", &umbrella},
        {"toaster", &toaster},
        {"trampoline", &trampoline},
        {"worm", &worm},
        {"eyeballDude", &eyeballDude},
        {"droolDude", &droolDude},
        {"manBear", &manBear},
        {"cloudPunch", &cloudPunch},
        {"foot", &foot},
        {"jellyfish", &jellyfish},
        {"airplane", &airplane},
        {"eyeStick", &eyeStick},
        {"pipes", &pipes},
        {"spike", &spike},
        {"fork", &fork},
        {"spikeBall", &spikeBall},
        {"cloudHook", &cloudHook},
        {"whaleBird", &whaleBird},
        {"star", &star},
        {"ticket", &ticket},
        {"flatchy", &flatchy},
        {"bike", &bike},
    }};
    return switches;
}

// Writes the bools directly and does not touch the toggles, so a panel that is already built keeps
// showing the earlier states.
void ItemSwitches::ResetSwitches()
{
    for (const Switch& entry : Switches()) {
        *entry.value = true;
    }
}

void ItemSwitches::Awake()
{
    instance = this;
    // This fallback has to come before the early return, because Start creates the controls under
    // the list and SetAllToggles searches it.
    if (!listParent) {
        listParent = gameObject();
    }
    if (switchMenuEnabled) {
        return;
    }
    Deactivate(toggleTemplate.Get());
    Deactivate(singleButtonTemplate.Get());
    if (engine::ScrollableArea* area = scrollMenu.Get()) {
        Deactivate(area->gameObject());
    }
    if (engine::ToggleButton* toggle = menuToggle.Get()) {
        Deactivate(toggle->gameObject());
    }
    Deactivate(listParent.Get());
    gameObject()->SetActive(false);
}

void ItemSwitches::Start()
{
    if (!switchMenuEnabled) {
        return;
    }
    // With the default spacing of 150 the cursor starts at y = -75. The two buttons share that row
    // at x = 200 and x = 600, the first toggle sits at y = -225, the second at -375 and the 35th
    // at -5325.
    offset = {100.0f, -0.5f * spaceBetweenY, -5.0f};
    if (engine::TappableItem* allOn = MakeSwitchButton("ALL ON", 100.0f)) {
        allOn->clicked.Add([this](engine::TappableItem&) { SetAllTogglesOn(); });
    }
    if (engine::TappableItem* allOff = MakeSwitchButton("ALL OFF", 500.0f)) {
        allOff->clicked.Add([this](engine::TappableItem&) { SetAllTogglesOff(); });
    }
    offset.y -= spaceBetweenY;
    for (const Switch& entry : Switches()) {
        engine::ToggleButton* toggle = MakeToggle(entry.name, *entry.value);
        // Without a toggle template, or with one that has no toggle component, the switch gets no
        // handler and keeps its value.
        if (toggle == nullptr) {
            continue;
        }
        // Subscribed after the initial state was set, so building the panel changes no switch.
        bool* value = entry.value;
        // The handler holds a copy of the pointer, and the bool behind it is static, so it stays
        // valid for as long as the toggle lives.
        toggle->toggled.Add([value](engine::ToggleButton& changed) { SetToggle(changed, *value); });
    }
    if (engine::ScrollableArea* area = scrollMenu.Get()) {
        // Measured only now, when all rows have been created.
        area->SetContentLength(area->MeasureContentLength());
    }
    Deactivate(toggleTemplate.Get());
    if (engine::ToggleButton* toggle = menuToggle.Get()) {
        toggle->toggled.Add([this](engine::ToggleButton& changed) { SetToggleMenu(changed); });
    }
}

// Leaves `offset` alone so that several buttons can share a row; the caller steps down afterwards.
// The result is null without a template or when the copy has no tappable component.
engine::TappableItem* ItemSwitches::MakeSwitchButton(const std::string& label, float xOffset)
{
    engine::GameObject* source = singleButtonTemplate.Get();
    if (source == nullptr) {
        return nullptr;
    }
    engine::GameObject* button = engine::Engine::Current().Instantiate(*source, listParent.Get());
    button->transform()->SetLocalPosition(offset + engine::Vec3(xOffset, 0.0f, 0.0f));
    SetLabel(*button, label);
    return button->GetComponent<engine::TappableItem>();
}

engine::ToggleButton* ItemSwitches::MakeToggle(const std::string& varName, bool initVal)
{
    engine::GameObject* source = toggleTemplate.Get();
    if (source == nullptr) {
        return nullptr;
    }
    engine::GameObject* row = engine::Engine::Current().Instantiate(*source, listParent.Get());
    row->transform()->SetLocalPosition(offset);
    auto* toggle = row->GetComponent<engine::ToggleButton>();
    if (toggle != nullptr) {
        toggle->SetOn(initVal);
    }
    SetLabel(*row, varName);
    // The cursor moves even when the copy has no toggle component, since the copy still takes up
    // the row.
    offset.y -= spaceBetweenY;
    return toggle;
}

void ItemSwitches::SetToggle(const engine::ToggleButton& toggle, bool& itemSwitch)
{
    itemSwitch = toggle.IsOn();
}

// Start subscribes this without calling it, so the scroll area keeps its scene state until the
// menu toggle first changes.
void ItemSwitches::SetToggleMenu(const engine::ToggleButton& toggle)
{
    if (engine::ScrollableArea* area = scrollMenu.Get()) {
        area->gameObject()->SetActive(toggle.IsOn());
    }
}

void ItemSwitches::SetAllToggles(bool state)
{
    engine::GameObject* list = listParent.Get();
    if (list == nullptr) {
        return;
    }
    for (engine::ToggleButton* toggle : list->GetComponentsInChildren<engine::ToggleButton>(true)) {
        // Only the control is set here; the handler added in Start copies the new state into the
        // bool.
        if (toggle->IsOn() != state) {
            toggle->SetOn(state);
        }
    }
}
