/*
 * Shows or hides the count badges of the theatre and the store. Both update methods work alike:
 * they take a count, hide the badge when it is zero or less, and otherwise activate it, pulse it
 * and write the number through ShowBadgeCount. The store's pulse is optional, and its count comes
 * from a callback installed from outside.
 */
#include "run_ui/BadgeCounters.h"

#include <cstdint>
#include <string>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "platform/Preferences.h"
#include "run_ui/CountBadge.h"

namespace {

constexpr float PulseScale = 1.1f;
// Time for one direction: growing and shrinking back take one second together.
constexpr float PulseSeconds = 0.5f;
// Tween ids of the badge pulses: this base plus the badge's instance id, so that a new pulse can stop
// the one running on the same badge.
constexpr std::int64_t BadgePulseIdBase = 0x7A0000000000;

} // namespace

void BadgeCounters::StartBadgePulse(engine::GameObject& badge)
{
    engine::Transform* transform = badge.transform();
    std::int64_t id = BadgePulseIdBase + badge.GetInstanceID();
    engine::Tweens::KillById(id);
    // A stopped pulse can leave the badge part-way, say at 1.06. Resetting it makes the new pulse
    // run between 1 and 1.1 again.
    transform->SetLocalScale(engine::Vec3::One());
    engine::Tweens::Scale(transform, engine::Vec3::One() * PulseScale, PulseSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(id);
}

void BadgeCounters::ShowBadgeCount(engine::GameObject& badge, int count)
{
    const CountBadge* parts = badge.GetComponent<CountBadge>();
    // A badge without CountBadge and one with an empty text handle end in the same warning.
    engine::TextMesh* text = parts != nullptr ? parts->text.Get() : nullptr;
    if (text == nullptr) {
        engine::Log::Warning("Badge " + badge.name() + " has no count \"Text\"");
        return;
    }
    text->gameObject()->SetActive(true);
    text->SetText(std::to_string(count));
}

void BadgeCounters::UpdateTheatreCounter(engine::GameObject* counter)
{
    if (counter == nullptr) {
        return;
    }
    // Seven unlocked and five viewed give 2. Without a stored preference, 0 count as viewed.
    int count =
        SaveManager::postersunlocked.Value() - platform::Preferences::Get().GetInt("postersviewed", 0);
    if (count <= 0) {
        counter->SetActive(false);
        return;
    }
    counter->SetActive(true);
    StartBadgePulse(*counter);
    ShowBadgeCount(*counter, count);
}

void BadgeCounters::UpdateStoreCounter(engine::GameObject* storeCounter, bool animate)
{
    if (storeCounter == nullptr) {
        return;
    }
    // Calling an empty std::function would throw, so an unset callback counts as 0.
    int count = storeItemsAffordable ? storeItemsAffordable() : 0;
    if (count <= 0) {
        storeCounter->SetActive(false);
        return;
    }
    storeCounter->SetActive(true);
    // Without animate the number is refreshed and no pulse is restarted.
    if (animate) {
        StartBadgePulse(*storeCounter);
    }
    ShowBadgeCount(*storeCounter, count);
}
