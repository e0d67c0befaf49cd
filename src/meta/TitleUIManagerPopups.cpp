/*
 * Runs the start-up popups as a chain steered by names. The rating check, the daily-gift check and
 * the push-message check each either show a popup or call NextPopup with a step's name, and
 * NextPopup picks what follows from that name. A popup that was shown must have its closing
 * reported the same way, or the chain stops there. The daily-gift check is a routine because it
 * waits for the server's time over the network. The settings popup shares the creation helper but
 * takes no part in the chain.
 */
#include "meta/TitleUIManager.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>

#include <date/date.h>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "meta/TitlePopup.h"
#include "online/FirebaseManager.h"
#include "online/ServerTime.h"
#include "platform/Preferences.h"
#include "platform/TimeUtil.h"
#include "platform/cloud_save/CloudSave.h"
#include "platform/http/Http.h"

namespace {

// Local depth of each popup under the middle container: the rating prompt above the others.
constexpr float RatePopupZ = -20.0f;
constexpr float OtherPopupZ = -15.0f;
constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

// Keeps a routine waiting until its web request has ended.
struct RequestWait {
    // Shared with CheckGift, which still needs the request after the wait to read the reply.
    std::shared_ptr<platform::HttpRequest> request;
    bool keepWaiting() const { return !request->IsDone(); }
};

// The stored gift date in the device's zone, for the log.
std::string LocalText(std::int64_t unixSeconds)
{
    platform::LocalTime local =
        platform::TimeUtil::ToDeviceZone(platform::TimeUtil::FromUnixSeconds(unixSeconds));
    // The wall-clock fields, written as they read in that zone.
    const date::sys_seconds fields{std::chrono::floor<std::chrono::seconds>(local).time_since_epoch()};
    // Flooring to whole seconds keeps %T from printing a fraction, so noon ends in 12:00:00.
    return date::format("%F %T", fields);
}

} // namespace

engine::GameObject* TitleUIManager::CreatePopup(const std::string& templateName,
                                                const std::string& objectName, float z)
{
    engine::Engine& eng = engine::Engine::Current();
    if (!eng.HasTemplate(templateName)) {
        return nullptr;
    }
    engine::Transform* container = MiddleContainer.Get();
    engine::GameObject* popup =
        eng.Instantiate(templateName, container != nullptr ? container->gameObject() : nullptr);
    if (popup == nullptr) {
        return nullptr;
    }
    popup->SetName(objectName);
    popup->transform()->SetLocalPosition({0.0f, 0.0f, z});
    // Hands the popup the manager whose NextPopup moves the chain on. A template without this
    // component still counts as created.
    if (TitlePopup* frame = popup->GetComponent<TitlePopup>()) {
        frame->manager = this;
    }
    return popup;
}

void TitleUIManager::CheckRatePopup()
{
    platform::Preferences& prefs = platform::Preferences::Get();
    if (!SaveManager::GetHasRated() &&
        prefs.GetInt(StringConst::Prefs::RatedRemind, 0) >= EconomyLoader::PlaysUntilRatingPrompt) {
        // Resetting and saving the count before the prompt appears means it must reach the
        // threshold again before the next prompt, even if the app is closed while this one is
        // open.
        prefs.SetInt(StringConst::Prefs::RatedRemind, 0);
        prefs.Save();
        ShowRatePopup();
        return;
    }
    // Reports the rating step as finished although nothing was shown, which leads straight to
    // CheckGift.
    NextPopup("RatePopup");
}

void TitleUIManager::ShowRatePopup()
{
    ratepopup = CreatePopup(ratePopupTemplate, "RatePopup", RatePopupZ);
    if (ratepopup.Get() == nullptr) {
        engine::Log::Warning("Title: no rating prompt to show");
        NextPopup("RatePopup");
    }
}

void TitleUIManager::ShowGiftPopup()
{
    giftpopup = CreatePopup(giftPopupTemplate, "GiftPopup", OtherPopupZ);
    if (giftpopup.Get() == nullptr) {
        engine::Log::Warning("Title: no daily gift popup to show");
        NextPopup("GiftPopup");
    }
}

void TitleUIManager::ShowNotificationGiftPopup()
{
    notificationpopup = CreatePopup(notificationPopupTemplate, "NotificationPopup", OtherPopupZ);
    if (notificationpopup.Get() == nullptr) {
        // Without the popup nothing is collected, so asking again would never end.
        engine::Log::Warning("Title: no push-message gift popup to show");
        NextPopup("None");
    }
}

void TitleUIManager::ShowSettingsPopup()
{
    settingsPopup = CreatePopup(settingsPopupTemplate, "SettingsPopup", OtherPopupZ);
    if (settingsPopup.Get() == nullptr) {
        engine::Log::Warning("Title: no settings popup to show");
    }
}

void TitleUIManager::NextPopup(const std::string& value)
{
    engine::Log::Info("NextPopup called: " + value);
    // Closing a push-message gift runs the same check again, so the popup returns until no stars
    // and no hat are pending. "None", like a name not listed here, starts nothing.
    if (value == "RatePopup") {
        StartRoutine("CheckGift", CheckGift());
    } else if (value == "GiftPopup" || value == "NotificationPopup") {
        CheckNotificationGift();
    }
}

void TitleUIManager::CheckNotificationGift()
{
    FirebaseManager& bridge = FirebaseManager::instance();
    if (bridge.starsToGiftFromNotification <= 0 && bridge.hatToGiftFromNotification.empty()) {
        NextPopup("None");
        return;
    }
    ShowNotificationGiftPopup();
}

void TitleUIManager::EndPopups()
{
    if (engine::GameObject* blocker = InputBlocker.Get()) {
        blocker->SetActive(false);
    }
}

engine::Routine TitleUIManager::CheckGift()
{
    // Unblocks the items before the network wait, so a slow reply does not hold the player on a
    // locked screen. The rest of the chain runs with the blocker off.
    EndPopups();
    // Distance on either hill is enough to qualify; only a player with none on both is turned
    // away, before a request is sent.
    if (SaveManager::distance.Value() <= 0 && SaveManager::distance_w2.Value() <= 0) {
        engine::Log::Info("No distance played. Not receiving free gift...");
        NextPopup("GiftPopup");
        co_return;
    }

    std::optional<platform::HttpRequestData> download = ServerTime::GetTimeDownload();
    if (!download) {
        engine::Log::Info("Failed time download. Not receiving free gift...");
        // Each refusal in this routine reports "GiftPopup", so the push-message check still runs.
        NextPopup("GiftPopup");
        co_return;
    }
    // Held by this routine: leaving the title ends the routine and cancels the request.
    auto request = std::make_shared<platform::HttpRequest>(platform::Http::Get().Send(std::move(*download)));
    RequestWait answer{request};
    co_await answer;

    if (ServerTime::WebRequestHasError(*request)) {
        engine::Log::Info("Failed time download. Not receiving free gift...");
        NextPopup("GiftPopup");
        co_return;
    }
    engine::Log::Info("Downloaded time! Parsing time...");
    // A reply without a usable time (no JSON, no "time", or one the save cannot hold) gives no gift:
    // reading it as 0 would give a gift on every visit.
    std::optional<std::int64_t> serverTime = ServerTime::RequestToUnixTimestamp(*request);
    // The gift date is stored in 32 bits: a time above 2147483647 would not survive the cast
    // below, so it is refused here.
    if (!serverTime || *serverTime > std::numeric_limits<std::int32_t>::max()) {
        engine::Log::Warning("Time reply carries no usable time. Not receiving free gift...");
        NextPopup("GiftPopup");
        co_return;
    }

    const std::int64_t now = *serverTime;
    const std::int64_t lastGift = SaveManager::giftdate.Value();
    // A stored 0 means no gift was given yet. Otherwise whole days since the last gift count, not
    // calendar days: 86399 seconds divide to 0 and are refused, 86400 give 1 and pass. A server
    // time earlier than the stored one is refused too.
    if (lastGift != 0 && (now - lastGift) / SecondsPerDay < 1) {
        engine::Log::Info("Free gift already received within last day (" + LocalText(lastGift) + ").");
        NextPopup("GiftPopup");
        co_return;
    }
    // The date is set before the cloud save is requested, so that save can carry it.
    SaveManager::giftdate.SetValue(static_cast<std::int32_t>(now));
    ShowGiftPopup();
    platform::CloudSave::Get().Save();
}
