/*
 * Shows one waiting push-message gift and hands it out as the popup closes. Start asks the backend
 * bridge what waits, stars before a hat, and fixes the kind in starsMode. A tap on the collect
 * button only hides the popup; the payment happens in OnKill, which trusts starsMode for the kind
 * but fetches the amount or the hat anew. Hat ids pass through ManifestHat both when shown and
 * when given, so only manifest spellings reach the save.
 */
#include "meta/NotificationGiftPopupManager.h"

#include <algorithm>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "meta/GiftCollectBox.h"
#include "meta/TitleUIManager.h"
#include "online/FirebaseManager.h"
#include "platform/cloud_save/CloudSave.h"
#include "presentation/Localizer.h"

namespace {

constexpr const char* AmountMark = "#AMOUNT";

std::string Replace(std::string text, const std::string& mark, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that itself held the mark could not
    // loop forever. With "#AMOUNT stars" and "50" the text becomes "50 stars" and the next search
    // starts at index 2.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

} // namespace

NotificationGiftPopupManager::NotificationGiftPopupManager()
{
    hideStyle = HideStyle::Slow;
    reportsToChain = true;
    colorFeedback = true;
    scaleFeedback = false;
}

std::string NotificationGiftPopupManager::ManifestHat(const std::string& id,
                                                      const std::vector<std::string>& hats)
{
    // An exact match wins before any folding: with "crown" in the list, "crown" returns here and
    // "Crown" matches only through its lower-case form.
    if (std::find(hats.begin(), hats.end(), id) != hats.end()) {
        return id;
    }
    std::string lower = id;
    // Folds A to Z only, whatever the locale; digits, signs and the bytes of other letters stay as
    // they are.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return std::find(hats.begin(), hats.end(), lower) != hats.end() ? lower : "";
}

bool NotificationGiftPopupManager::DropUnknownHat(const std::vector<std::string>& hats)
{
    FirebaseManager& bridge = FirebaseManager::instance();
    // False covers two cases, no hat waiting and a known hat waiting, so a caller that needs a hat
    // must still ask for one, as Start does.
    if (!bridge.HasHatToAward() || !ManifestHat(bridge.HatToAward(), hats).empty()) {
        return false;
    }
    engine::Log::Warning("Push-message gift names no known hat; dropped");
    bridge.ClearHatToAward();
    return true;
}

void NotificationGiftPopupManager::SetText(const engine::Handle<engine::TextMesh>& part,
                                           const std::string& text)
{
    if (engine::TextMesh* mesh = part.Get()) {
        mesh->SetText(text);
    }
}

void NotificationGiftPopupManager::Start()
{
    FirebaseManager& bridge = FirebaseManager::instance();
    const std::vector<std::string> hats = GiftCollectBox::ManifestHats();
    // The hat is checked only when no stars wait; one that waits behind stars is left for a later
    // showing.
    if (!bridge.HasStarsToAward()) {
        DropUnknownHat(hats);
        if (!bridge.HasHatToAward()) {
            // Nothing is left to show: the popup closes before it appears, and the chain asks again.
            Kill();
            return;
        }
    }
    SetText(titleText, Localizer::GetLocalizedString("dailygift_first", 0));
    if (bridge.HasStarsToAward()) {
        starsMode = true;
        SetText(subText, Replace(Localizer::GetLocalizedString("notification_reward"), AmountMark,
                                 std::to_string(bridge.StarsToAward())));
    } else if (bridge.HasHatToAward()) {
        starsMode = false;
        awardHat = ManifestHat(bridge.HatToAward(), hats);
        SetText(subText, Localizer::GetLocalizedString("notification_reward_hat"));
    }

    TitlePopup::Start();

    engine::Transform* box = collectBox.Get();
    // Without a display the popup still pays, since OnKill does not depend on the box.
    if (box == nullptr) {
        return;
    }
    if (starsMode) {
        GiftCollectBox::ShowStars(box, bridge.StarsToAward());
    } else {
        GiftCollectBox::ShowHat(box, awardHat);
    }
}

void NotificationGiftPopupManager::OnItemClicked(engine::TappableItem& clickedItem)
{
    // Compared by address, so an unset collect button matches no item.
    if (&clickedItem == collectButton.Get()) {
        Hide();
    }
}

void NotificationGiftPopupManager::OnKill()
{
    if (starsMode) {
        if (SaveManager::AwardNotificationStars() > 0) {
            if (TitleUIManager* title = manager.Get()) {
                title->UpdateStarCount(-1);
            }
            platform::CloudSave::Get().Save();
        }
        // A hat waiting beside the stars is not touched here.
        return;
    }
    // A newer push message may have replaced the hat meanwhile: that one is given, if it is a hat at all.
    const std::vector<std::string> hats = GiftCollectBox::ManifestHats();
    // This check comes before the award call, so an id outside the manifest is cleared instead of
    // being awarded.
    if (DropUnknownHat(hats)) {
        return;
    }
    const std::string hat = ManifestHat(SaveManager::AwardNotificationHat(), hats);
    if (!hat.empty()) {
        // Puts the hat on under its manifest spelling, which may differ in case from the delivered
        // id.
        SaveManager::hat.SetValue(hat);
        platform::CloudSave::Get().Save();
    }
}
