/*
 * Fills the three scrolling lists of the airstrike screen from backend snapshots, the airstrike
 * data and the cost table, and handles clicks on their rows. Each rebuild destroys the old rows,
 * makes new ones from a template and lays them out; the friend and group lists then refresh scroll
 * offsets and selection looks too. Friend and group rows carry their own id, and the current
 * choice is a handle to a row, so a rebuild replaces the objects a selection points to. Click
 * handlers change that handle first and then repaint the rows. Removing a friend goes through a
 * popup to the backend and leaves the list itself untouched.
 */
#include "meta/airstrike/AirstrikeCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/airstrike/AirstrikeFart.h"
#include "meta/airstrike/AirstrikeFriend.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "meta/airstrike/AirstrikeSnapshot.h"
#include "meta/airstrike/AirstrikeText.h"
#include "online/FirebaseManager.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalizationItem.h"
#include "presentation/ScrollOffsetItem.h"
#include "presentation/SoundManager.h"
#include "presentation/StarCount.h"

namespace {

// A group's cost from the cost table: a whole number (a fraction is cut), or a text holding one, within
// the range of a star count; none when the value is neither.
std::optional<int> ReadCost(const engine::JsonValue& value)
{
    // Numbers and numeric texts meet here as a double: 49.9 gives 49, "120" gives 120, and
    // 3000000000 ends at 2147483647. A bool, null, array or object gives none.
    double number = 0.0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const std::optional<double> parsed = engine::ParseDouble(value.get<std::string>());
        if (!parsed) {
            return std::nullopt;
        }
        number = *parsed;
    } else {
        return std::nullopt;
    }
    // Must come before the cast: NaN passes through trunc and clamp unchanged, and converting it
    // to int is undefined behaviour.
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    // A double holds both int limits exactly, so the clamped value fits the cast.
    constexpr double high = std::numeric_limits<int>::max();
    constexpr double low = std::numeric_limits<int>::min();
    return static_cast<int>(std::clamp(std::trunc(number), low, high));
}

// Alpha of the name of a friend who cannot receive airstrikes.
constexpr float DimmedNameAlpha = 0.25f;

// Null when the scroller is unset or gone, or has no content. NewRow then returns null as well,
// which ends the list loops at their first row.
engine::RectTransform* ContentOf(const engine::Handle<engine::ScrollRect>& scroller)
{
    const engine::ScrollRect* view = scroller.Get();
    return view != nullptr ? view->content.Get() : nullptr;
}

// The path is relative to the row and may descend with slashes, as "Text/Time" does. Null means
// either that the child is missing or that it lacks the component, so callers test the result
// once.
template <class T> T* PartAt(engine::GameObject& row, const char* path)
{
    engine::Transform* found = row.transform()->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

void SetText(engine::GameObject& row, const char* path, const std::string& text)
{
    if (auto* label = PartAt<engine::Text>(row, path)) {
        label->SetText(text);
    }
}

// Changes only the alpha and keeps the colour set in the template. Null is accepted, so lookups
// can be passed in directly.
void SetAlpha(engine::Graphic* graphic, float alpha)
{
    if (graphic != nullptr) {
        engine::Color color = graphic->color();
        color.a = alpha;
        graphic->SetColor(color);
    }
}

void ShowPart(engine::GameObject& row, const char* path, bool shown)
{
    if (engine::Transform* part = row.transform()->Find(path)) {
        part->gameObject()->SetActive(shown);
    }
}

// A new row of the template under the content, named like the template, at scale 1.
engine::GameObject* NewRow(const std::string& templateName, engine::RectTransform* content)
{
    // Returns without a log line; only a template that cannot be instantiated is reported below.
    if (content == nullptr || templateName.empty()) {
        return nullptr;
    }
    engine::GameObject* row = engine::Engine::Current().Instantiate(templateName, content->gameObject());
    if (row == nullptr) {
        engine::Log::Error("AirstrikeCanvas: no row template " + templateName);
        return nullptr;
    }
    row->SetName(templateName);
    row->transform()->SetLocalScale({1, 1, 1});
    return row;
}

// Lays the rows out now and sizes the content to them, so each row's place in the view is known.
void LayOut(engine::RectTransform* content)
{
    if (content == nullptr) {
        return;
    }
    // The height comes from the grid's own preferred height and is set before the grid places its
    // cells. Content without a grid goes straight to the rebuild.
    if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) {
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, grid->preferredHeight());
        grid->SetLayout();
    }
    content->ForceRebuildLayout();
}

// Meant to run after LayOut, once the rows have their final places. One offset item per row is
// updated.
void UpdateOffsets(engine::RectTransform* content)
{
    if (content == nullptr) {
        return;
    }
    for (const auto& child : content->gameObject()->children()) {
        if (auto* offset = child->GetComponentInChildren<ScrollOffsetItem>(true)) {
            offset->UpdatePosition();
        }
    }
}

// The selection look of one row: background and the selected label, or the plain label.
void ShowSelected(engine::GameObject& row, bool selected)
{
    // The background is made transparent rather than switched off, so the image component stays
    // enabled.
    SetAlpha(row.GetComponent<engine::Image>(), selected ? 1.0f : 0.0f);
    ShowPart(row, "Text", !selected);
    ShowPart(row, "TextB", selected);
}

} // namespace

// The waiting text goes on first and is hidden only once at least one row exists. It therefore
// stays up when the snapshot is absent, says it does not exist, or lists nobody.
void AirstrikeCanvas::UpdateFriends()
{
    if (engine::Text* waiting = WaitingText.Get()) {
        waiting->gameObject()->SetActive(true);
    }
    // The id is copied out before Cleanup destroys the row that holds it; afterwards it is the
    // only link between the old selection and the new rows.
    const AirstrikeFriend* previous = selectedFriend.Get();
    const std::string previousId = previous != nullptr ? previous->friendId : std::string();
    // Kept apart from the id so that "nothing selected" cannot match an entry whose id is empty.
    const bool hadSelection = previous != nullptr;
    selectedFriend = nullptr;

    engine::RectTransform* content = ContentOf(FriendScroller);
    Cleanup(content);
    friendList.clear();

    const FirebaseManager& bridge = FirebaseManager::instance();
    if (!bridge.CurrFriendSnapshot || !bridge.CurrFriendSnapshot->exists) {
        return;
    }
    AirstrikeFriend* reselect = nullptr;
    for (const AirstrikeSnapshot::Friend& entry :
         AirstrikeSnapshot::Friends(*bridge.CurrFriendSnapshot->fields)) {
        engine::GameObject* row = NewRow(FriendTemplate, content);
        if (row == nullptr) {
            break;
        }
        SetAlpha(row->GetComponent<engine::Image>(), 0.0f);
        SetText(*row, "Text", entry.displayName);
        SetText(*row, "TextB", entry.displayName);
        // Only the plain label is dimmed. "TextB" shows on a selected row, and a friend who cannot
        // receive gets a select button that takes no clicks.
        SetAlpha(PartAt<engine::Text>(*row, "Text"), entry.canReceive ? 1.0f : DimmedNameAlpha);
        auto* friendRow = row->GetOrAddComponent<AirstrikeFriend>();
        friendRow->friendId = entry.id;
        friendRow->friendDisplayName = entry.displayName;
        friendRow->friendFCMToken = entry.fcmToken;
        friendList.emplace_back(friendRow);
        // The callbacks hold a handle, not the raw pointer, and resolve it at the click; both
        // handlers return on null.
        const engine::Handle<AirstrikeFriend> handle(friendRow);
        if (auto* remove = PartAt<engine::Button>(*row, "RemoveBtn")) {
            remove->onClick.Add([this, handle] { HandleRemoveFriend(handle.Get()); });
            remove->SetInteractable(true);
        }
        if (auto* select = row->GetComponent<engine::Button>()) {
            select->onClick.Add([this, handle] { HandleSelectFriend(handle.Get()); });
            // Unlike the remove button, which stays usable for each listed friend.
            select->SetInteractable(entry.canReceive);
        }
        if (hadSelection && entry.canReceive && entry.id == previousId) {
            reselect = friendRow;
        }
    }
    LayOut(content);
    UpdateOffsets(content);
    // The selection was cleared above, so HandleSelectFriend takes its selecting branch instead of
    // toggling off. It repaints the rows itself, which is why only the other branch does so here.
    if (reselect != nullptr) {
        HandleSelectFriend(reselect);
    } else {
        UpdateSelectedFriend();
    }
    if (!friendList.empty()) {
        if (engine::Text* waiting = WaitingText.Get()) {
            waiting->gameObject()->SetActive(false);
        }
    }
}

void AirstrikeCanvas::UpdateNotifications()
{
    engine::RectTransform* content = ContentOf(NotificationScroller);
    Cleanup(content);
    // Done before the snapshot check, so an emptied log is also back at the top.
    if (engine::ScrollRect* scroller = NotificationScroller.Get()) {
        scroller->ScrollToTop();
    }
    const FirebaseManager& bridge = FirebaseManager::instance();
    if (!bridge.CurrNotificationSnapshot || !bridge.CurrNotificationSnapshot->exists) {
        return;
    }
    const auto strikes = AirstrikeSnapshot::Strikes(*bridge.CurrNotificationSnapshot->fields,
                                                    FirebaseManager::MaxDisplayedNotifications);
    for (const AirstrikeSnapshot::Strike& strike : strikes) {
        engine::GameObject* row = NewRow(NotificationTemplate, content);
        if (row == nullptr) {
            break;
        }
        // Each new row goes above the earlier ones, which reverses the order of the entries: a, b,
        // c are shown as c, b, a.
        row->transform()->SetAsFirstSibling();
        SetText(*row, "Text/Time", AirstrikeText::FormatStrikeTime(strike.seconds));
        if (auto* icon = PartAt<engine::Image>(*row, "Image")) {
            // Any type other than "sent", including an unknown one, gets the received icon.
            const bool sent = QuarvelLocalizationItem::ChangeCase(strike.type, false) == "sent";
            icon->SetSprite(sent ? SentSprite : ReceivedSprite);
        }
        SetText(*row, "Text", AirstrikeText::Upper(strike.displayName));
    }
    LayOut(content);
}

void AirstrikeCanvas::UpdateFarts()
{
    engine::RectTransform* content = ContentOf(FartScroller);
    Cleanup(content);
    fartList.clear();
    if (engine::ScrollRect* scroller = FartScroller.Get()) {
        scroller->ScrollToTop();
    }
    if (!airstrikeData) {
        return;
    }
    struct Group {
        std::string id;
        std::string name;
        int cost;
    };
    // The costs are read and sorted before any row is made, because the rows appear in the order
    // they are created.
    const engine::JsonValue costs = EconomyLoader::GetFartGroups();
    std::vector<Group> groups;
    for (const AirstrikeGroup& group : airstrikeData->Data) {
        int cost = DefaultFartGroupCost;
        // The contains test is required: operator[] on a const JSON object must not be given a
        // missing key. A group absent from the table keeps the default cost silently, while an
        // unreadable cost keeps it with a warning.
        if (costs.is_object() && costs.contains(group.GroupID)) {
            if (std::optional<int> stored = ReadCost(costs[group.GroupID])) {
                cost = *stored;
            } else {
                engine::Log::Warning("AirstrikeCanvas: the cost of " + group.GroupID + " is no number");
            }
        }
        groups.push_back({group.GroupID, Localizer::GetLocalizedString(group.GroupID), cost});
    }
    // Cheapest first, then by localized name; full ties keep their order in the data. Costs of 50
    // for "B", 20 for "Z" and 50 for "A" give Z, A, B.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        if (a.cost != b.cost) {
            return a.cost < b.cost;
        }
        return AirstrikeText::NameLess(a.name, b.name);
    });
    for (const Group& group : groups) {
        engine::GameObject* row = NewRow(FartTemplate, content);
        if (row == nullptr) {
            break;
        }
        SetAlpha(row->GetComponent<engine::Image>(), 0.0f);
        SetText(*row, "Text", group.name);
        SetText(*row, "TextB", group.name);
        // Zero and negative costs both read as free, matching SpendStars, which takes nothing for
        // them.
        SetText(*row, "Group/Text",
                group.cost <= 0 ? Localizer::GetLocalizedString("store_free")
                                : StarCount::Format(group.cost));
        auto* fartRow = row->GetOrAddComponent<AirstrikeFart>();
        fartRow->groupId = group.id;
        fartRow->cost = group.cost;
        fartList.emplace_back(fartRow);
        const engine::Handle<AirstrikeFart> handle(fartRow);
        if (auto* select = row->GetComponent<engine::Button>()) {
            select->onClick.Add([this, handle] { HandleSelectFart(handle.Get()); });
        }
    }
    LayOut(content);
    UpdateOffsets(content);
    UpdateSelectedFart();
}

// Repaints every live row, not just the chosen one, so the previously selected row loses its
// highlight in the same pass.
void AirstrikeCanvas::UpdateSelectedFriend()
{
    for (const auto& handle : friendList) {
        if (AirstrikeFriend* row = handle.Get()) {
            ShowSelected(*row->gameObject(), row == selectedFriend.Get());
        }
    }
}

void AirstrikeCanvas::UpdateSelectedFart()
{
    for (const auto& handle : fartList) {
        if (AirstrikeFart* row = handle.Get()) {
            ShowSelected(*row->gameObject(), row == selectedFartGroup.Get());
        }
    }
}

void AirstrikeCanvas::HandleSelectFriend(AirstrikeFriend* row)
{
    if (row == nullptr) {
        return;
    }
    SoundManager::PlaySound(StringConst::SFX::UITap);
    // A second click on the selected friend deselects it and stays in the current view; only a new
    // selection moves forward to the groups.
    if (selectedFriend.Get() == row) {
        selectedFriend = nullptr;
    } else {
        selectedFriend = row;
        AnimateView("FartsView", 1);
    }
    UpdateSelectedFriend();
    AnalyticsAdjust::LogEvent("airstrike_selected_friend");
}

void AirstrikeCanvas::HandleSelectFart(AirstrikeFart* row)
{
    if (row == nullptr) {
        return;
    }
    SoundManager::PlaySound(StringConst::SFX::UITap);
    // Runs before the toggle, so deselecting a group silences it and choosing another does not
    // overlap the previous clip.
    StopAllFartSfx();
    if (selectedFartGroup.Get() == row) {
        selectedFartGroup = nullptr;
    } else {
        selectedFartGroup = row;
        const std::vector<std::string>* clips =
            airstrikeData ? airstrikeData->FindClips(row->groupId) : nullptr;
        // A group without clips can still be selected; it just plays nothing.
        if (clips != nullptr && !clips->empty()) {
            if (std::optional<std::string> clip = airstrikeData->GetRandomClip(row->groupId)) {
                SoundManager::PlaySound(*clip, false, false);
            }
        }
    }
    UpdateSelectedFart();
}

void AirstrikeCanvas::HandleRemoveFriend(AirstrikeFriend* row)
{
    if (row == nullptr) {
        return;
    }
    SoundManager::PlaySound(StringConst::SFX::UITap);
    const std::string text = Localizer::GetLocalizedString("airstrike-remove-friend-1") + " " +
                             row->friendDisplayName + " " +
                             Localizer::GetLocalizedString("airstrike-remove-friend-2");
    AirstrikeNotifications& layer = AirstrikeNotifications::instance();
    // The popup layer's events are shared. Without clearing them, a handler left from an earlier
    // popup would run too, and accepting could remove the earlier friend as well.
    layer.OnPopupAccept.Clear();
    layer.OnPopupDeny.Clear();
    // Copied by value because a list rebuild may destroy the row while the popup is still open.
    const std::string friendId = row->friendId;
    layer.OnPopupAccept.Add([friendId] { FirebaseManager::instance().RemoveFirestoreFriend(friendId); });
    layer.ShowPopup(text, true, true);
}
