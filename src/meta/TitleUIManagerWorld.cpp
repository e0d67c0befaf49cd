#include "meta/TitleUIManager.h"

#include "core/SaveManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "presentation/WorldHeaderText.h"
#include "run_ui/BadgeCounters.h"

namespace {

// Swing of the hill scenery that turns in and out, degrees.
constexpr float SwingDegrees = 90.0f;
// Distance the sliding scenery travels off-screen, world units.
constexpr float SlideDistance = 5000.0f;
// Seconds of the hill sprites' fade, and the extra wait after a switch.
constexpr float SpriteFadeSeconds = 0.25f;
constexpr float SwitchSlack = 0.05f;
// Tween ids of the hill sprites' fades: this base plus the sprite object's instance id.
constexpr std::int64_t HillSpriteFadeIdBase = 0x7107000000LL;

void SetWorldX(engine::Transform* transform, float x)
{
    engine::Vec3 position = transform->position();
    position.x = x;
    transform->SetPosition(position);
}

void SetLocalX(engine::Transform* transform, float x)
{
    engine::Vec3 position = transform->localPosition();
    position.x = x;
    transform->SetLocalPosition(position);
}

void SetLocalRotZ(engine::Transform* transform, float degrees)
{
    engine::Vec3 angles = transform->localEulerAngles();
    angles.z = degrees;
    transform->SetLocalEulerAngles(angles);
}

// The entries of one hill array for the old and the new hill, when both lie inside it and exist.
bool BothParts(const std::vector<engine::Handle<engine::Transform>>& parts, int from, int to,
               engine::Transform*& oldPart, engine::Transform*& newPart)
{
    const int count = static_cast<int>(parts.size());
    if (from < 0 || from >= count || to < 0 || to >= count) {
        return false;
    }
    oldPart = parts[static_cast<std::size_t>(from)].Get();
    newPart = parts[static_cast<std::size_t>(to)].Get();
    return oldPart != nullptr && newPart != nullptr;
}

void Deactivate(const engine::Handle<engine::Transform>& part)
{
    if (engine::Transform* transform = part.Get()) {
        transform->gameObject()->SetActive(false);
    }
}

} // namespace

void TitleUIManager::SetWorld()
{
    engine::Transform* first = backgroundPart1.Get();
    engine::Transform* second = backgroundPart2.Get();
    const bool hill1 = SaveManager::currentWorld == 0;
    if (first != nullptr) {
        first->gameObject()->SetActive(hill1);
        SetWorldX(first, hill1 ? 0.0f : -centerDistance);
    }
    if (second != nullptr) {
        second->gameObject()->SetActive(!hill1);
        SetWorldX(second, hill1 ? centerDistance : 0.0f);
    }
}

void TitleUIManager::TransitionWorld()
{
    if (worldSwitchTimeout > 0.0f) {
        return;
    }
    const int lastWorld = SaveManager::currentWorld;
    SaveManager::currentWorld = lastWorld == 0 ? 1 : 0;
    const int newWorld = SaveManager::currentWorld;
    const bool fromHill1 = lastWorld == 0;

    // Backdrops: the new one comes in from its side while the old one leaves; the old one hides after.
    engine::Transform* first = backgroundPart1.Get();
    engine::Transform* second = backgroundPart2.Get();
    if (first != nullptr && second != nullptr) {
        (newWorld == 1 ? second : first)->gameObject()->SetActive(true);
        const float firstX = newWorld == 1 ? -centerDistance : 0.0f;
        const float secondX = newWorld == 1 ? 0.0f : centerDistance;
        engine::Tweens::MoveX(first, firstX, bgTransitionTime).SetEase(bgTweenEase);
        engine::Handle<engine::Transform> leftBehind = newWorld == 1 ? backgroundPart1 : backgroundPart2;
        engine::Tweens::MoveX(second, secondX, bgTransitionTime)
            .SetEase(bgTweenEase)
            .OnComplete([leftBehind] { Deactivate(leftBehind); });
    }

    // Hill sprites fade to the new hill.
    for (std::size_t i = 0; i < spriteParts.size(); ++i) {
        engine::Transform* part = spriteParts[i].Get();
        if (part == nullptr) {
            continue;
        }
        const float alpha = static_cast<int>(i) == newWorld ? 1.0f : 0.0f;
        for (engine::ToolkitSprite* sprite :
             part->gameObject()->GetComponentsInChildren<engine::ToolkitSprite>(true)) {
            const std::int64_t id = HillSpriteFadeIdBase + sprite->gameObject()->GetInstanceID();
            engine::Tweens::KillById(id);
            engine::Tweens::Fade(sprite, alpha, SpriteFadeSeconds).SetEase(engine::Ease::OutCubic).SetId(id);
        }
    }

    // Scenery that swings about its pivot.
    engine::Transform* oldPart = nullptr;
    engine::Transform* newPart = nullptr;
    if (BothParts(rotatingParts, lastWorld, newWorld, oldPart, newPart)) {
        newPart->gameObject()->SetActive(true);
        SetLocalRotZ(newPart, fromHill1 ? -SwingDegrees : SwingDegrees);
        // It ends exactly upright, as authored, not a rounding off it.
        engine::Handle<engine::Transform> arriving(newPart);
        engine::Tweens::RotateLocal(newPart, 0.0f, bgTransitionTime)
            .SetEase(bgTweenEase)
            .OnComplete([arriving] {
                if (engine::Transform* part = arriving.Get()) {
                    SetLocalRotZ(part, 0.0f);
                }
            });
        engine::Handle<engine::Transform> leaving(oldPart);
        engine::Tweens::RotateLocal(oldPart, fromHill1 ? SwingDegrees : -SwingDegrees, bgTransitionTime)
            .SetEase(bgTweenEase)
            .OnComplete([leaving] { Deactivate(leaving); });
    }

    // Scenery that slides in from one side and out at the other.
    if (BothParts(slidingParts, lastWorld, newWorld, oldPart, newPart)) {
        newPart->gameObject()->SetActive(true);
        SetLocalX(newPart, fromHill1 ? SlideDistance : -SlideDistance);
        engine::Tweens::MoveLocalX(newPart, 0.0f, bgTransitionTime).SetEase(bgTweenEase);
        engine::Handle<engine::Transform> leaving(oldPart);
        engine::Tweens::MoveLocalX(oldPart, fromHill1 ? -SlideDistance : SlideDistance, bgTransitionTime)
            .SetEase(bgTweenEase)
            .OnComplete([leaving] { Deactivate(leaving); });
    }

    worldSwitchTimeout = bgTransitionTime + SwitchSlack;
    WorldHeaderText::UpdateWorldHeader(WorldText.Get(), -1);
    BadgeCounters::UpdateStoreCounter(StoreCounter.Get(), false);
}
