/*
 * Maps a store item's id to the saved value it controls, then either compares that value to tell
 * whether the item is equipped or changes it to equip the item. GetIsEquipped and EquipOwnedItem
 * walk the same chain of id tests in the same order, so a new kind of item needs a branch in both.
 * Some ids are recognised by text found anywhere in them, others by exact match. Separately, a
 * tile's column of tier pips is rebuilt from scratch on each call.
 */
#include "store/StoreFunctions.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/SaveManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/cloud_save/CloudSave.h"
#include "store/StoreCanvasCore.h"

// Equipping: which saved choice an item stands for, and the store tiles' tier pips.

namespace {

// The explosives and the value each stands for in the saved "tnt" choice.
const std::pair<std::string_view, int> explosives[] = {
    {"tnt", 1},       {"tnt-half", 2},       {"tnt-quarter", 3},
    {"ramp-bomb", 4}, {"ramp-bomb-half", 5}, {"ramp-bomb-quarter", 6},
};

// The id must match as a whole, so "tnt-half" gives 2 and is not taken for "tnt". The values start
// at 1, which leaves 0 free to mean that no explosive is chosen.
std::optional<int> ExplosiveValue(std::string_view id)
{
    for (const auto& [item, value] : explosives) {
        if (item == id) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<int> GrinderValue(std::string_view id)
{
    if (id == "grinder") {
        return 1;
    }
    if (id == "supergrinder") {
        return 2;
    }
    return std::nullopt;
}

// The part of an id after its first "-" up to the next one ("ramp-8-tvstump" gives "8").
std::string_view AfterFirstDash(std::string_view id)
{
    const std::size_t dash = id.find('-');
    if (dash == std::string_view::npos) {
        return {};
    }
    std::string_view rest = id.substr(dash + 1);
    return rest.substr(0, rest.find('-'));
}

// The number after the first "-"; none when it is not a number.
std::optional<int> NumberAfterDash(std::string_view id)
{
    std::string_view digits = AfterFirstDash(id);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed and fit an int: "wheel-12" gives 12, while "wheel-",
    // "wheel-3b" and a number too large for an int give none.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// Which numbered choice an id of the prefix rows stands for; none for other ids.
platform::CloudInt* NumberedChoice(std::string_view id)
{
    if (id.find("wheel-") != std::string_view::npos) {
        return &SaveManager::wheel;
    }
    if (id.find("rocket-") != std::string_view::npos) {
        return &SaveManager::rocket;
    }
    // The "-bomb" test keeps "ramp-bomb" and its variants out, since they belong to the saved
    // explosive; without it they would be taken for ramps with no readable number.
    if (id.find("ramp-") != std::string_view::npos && id.find("-bomb") == std::string_view::npos) {
        return &SaveManager::ramp;
    }
    return nullptr;
}

// The vehicle and infinite-bean switches, inverted by each equip.
platform::CloudBool* SwitchChoice(std::string_view id)
{
    if (id == "rocketshipunlock") {
        return &SaveManager::rocketshipequipped;
    }
    if (id == "truckunlock") {
        return &SaveManager::truckequipped;
    }
    if (id == "infinitebean") {
        return &SaveManager::infinitebean;
    }
    return nullptr;
}

} // namespace

bool StoreFunctions::ItemDoesEquip(std::string_view testVal)
{
    return !StoreItemIsTiered(testVal);
}

bool StoreFunctions::ItemIsFart(std::string_view itemName)
{
    for (std::string_view fart : fartList) {
        if (fart == itemName) {
            return true;
        }
    }
    return false;
}

int StoreFunctions::GetInverseInt(int testVal, int matchVal)
{
    // Works as a toggle: (1, 2) gives 2, and choosing the value already set, as in (2, 2), gives
    // 0.
    return testVal == matchVal ? 0 : matchVal;
}

bool StoreFunctions::GetIsEquipped(std::string_view itemName)
{
    if (platform::CloudInt* choice = NumberedChoice(itemName)) {
        std::optional<int> number = NumberAfterDash(itemName);
        // A numbered id whose number cannot be read counts as not equipped and does not fall
        // through to the tests below.
        return number && choice->Value() == *number;
    }
    if (itemName.find("rescue-") != std::string_view::npos) {
        return SaveManager::rescue_animal.Value() == AfterFirstDash(itemName);
    }
    if (itemName.find("fart-") != std::string_view::npos) {
        return SaveManager::fart.Value() == itemName;
    }
    if (std::optional<int> value = ExplosiveValue(itemName)) {
        return SaveManager::tnt.Value() == *value;
    }
    if (std::optional<int> value = GrinderValue(itemName)) {
        return SaveManager::grinder.Value() == *value;
    }
    if (itemName == "asteroidcream") {
        return SaveManager::asteroidcream.Value();
    }
    if (platform::CloudBool* flag = SwitchChoice(itemName)) {
        return flag->Value();
    }
    // Tiered items that matched no test above count as equipped; other unknown ids do not.
    return StoreItemIsTiered(itemName);
}

// Ownership is not tested here. Numbered items and rescue animals are simply set, so repeating the
// call changes nothing, while farts, explosives, grinders and the switches turn off when equipped
// a second time.
void StoreFunctions::EquipOwnedItem(std::string_view itemType)
{
    if (platform::CloudInt* choice = NumberedChoice(itemType)) {
        if (std::optional<int> number = NumberAfterDash(itemType)) {
            choice->SetValue(*number);
        }
    } else if (itemType.find("rescue-") != std::string_view::npos) {
        SaveManager::rescue_animal.SetValue(std::string(AfterFirstDash(itemType)));
    } else if (itemType.find("fart-") != std::string_view::npos) {
        SaveManager::fart.SetValue(SaveManager::fart.Value() == itemType ? "none" : std::string(itemType));
    } else if (std::optional<int> value = ExplosiveValue(itemType)) {
        SaveManager::tnt.SetValue(GetInverseInt(SaveManager::tnt.Value(), *value));
    } else if (std::optional<int> grinder = GrinderValue(itemType)) {
        SaveManager::grinder.SetValue(GetInverseInt(SaveManager::grinder.Value(), *grinder));
    } else if (itemType == "asteroidcream") {
        SaveManager::asteroidcream.SetValue(true);
    } else if (platform::CloudBool* flag = SwitchChoice(itemType)) {
        flag->SetValue(!flag->Value());
    }
    // Runs after every branch, even when the id matched nothing and no value changed.
    platform::CloudSave::Get().Save();
}

void StoreFunctions::EquipOwnedItem(const StoreData& data)
{
    EquipOwnedItem(data.Type);
}

// Pip i sits at step * i, less half the column's height and yOffset, so the column is centred and
// a positive yOffset reduces every y. Five pips with a yScale of 16 and no offset land at -32,
// -16, 0, 16 and 32; four use a step of 14 and land at -21, -7, 7 and 21.
void StoreFunctions::CreatePips(engine::GameObject* container, int amount, int earned,
                                engine::GameObject* pipPrefab, float yOffset, float yScale)
{
    if (!container || !pipPrefab) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    for (const auto& child : container->children()) {
        eng.Destroy(child.get());
    }
    const float step = amount == 5 ? yScale : yScale * 0.875f;
    for (int i = 0; i < amount; ++i) {
        const float y =
            step * static_cast<float>(i) - (step * static_cast<float>(amount - 1) * 0.5f + yOffset);
        engine::GameObject* pip = eng.Instantiate(*pipPrefab, container);
        if (!pip) {
            continue;
        }
        pip->SetName("Pip");
        // Each new pip moves in front of its siblings, so the last one made ends up first.
        pip->transform()->SetAsFirstSibling();
        if (auto* rect = pip->GetComponent<engine::RectTransform>()) {
            pip->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            rect->SetAnchoredPosition({0.0f, y});
        } else {
            pip->transform()->SetLocalPosition({0.0f, y, -0.2f});
        }
        pip->SetActive(true);
        // Earned pips fill from the lowest y: with 2 earned of 5, i = 0 and 1 are on. An earned
        // count above the amount lights them all.
        const bool on = i < earned;
        if (auto* toolkit = pip->GetComponent<engine::ToolkitSprite>()) {
            toolkit->SetSprite(on ? "Tier-On" : "Tier-Off");
        } else if (StoreCanvasCore* screen = StoreCanvasCore::coreinstance.Get();
                   screen && screen->tierOnOffSprites.size() >= 2 &&
                   (pip->GetComponent<engine::SpriteRenderer>() || pip->GetComponent<engine::Image>())) {
            // Index 0 is the earned look and 1 the unearned one; the size test above keeps both in
            // range.
            const std::shared_ptr<engine::Sprite>& look = screen->tierOnOffSprites[on ? 0 : 1];
            if (auto* renderer = pip->GetComponent<engine::SpriteRenderer>()) {
                renderer->SetSprite(look);
            } else {
                // An Image is certain here, because the condition above required a renderer or an
                // Image and no renderer was found.
                pip->GetComponent<engine::Image>()->SetSprite(look);
            }
        } else if (auto* renderer = pip->GetComponent<engine::SpriteRenderer>()) {
            renderer->SetColor(on ? COLOR_YELLOW : COLOR_GRAY);
        } else if (auto* graphic = pip->GetComponent<engine::Graphic>()) {
            graphic->SetColor(on ? COLOR_YELLOW : COLOR_GRAY);
        }
    }
}
