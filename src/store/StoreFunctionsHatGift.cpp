/*
 * Asks a server for the time and uses the answer to decide whether enough hours have passed since
 * the saved hat date for a free hat. RefreshHatGift updates the waiting time or starts the clock,
 * and GetFreeHat asks again before giving anything; both go through DownloadGiftTime and then
 * clear the checking state it raised. RunConnectionCheck starts a plain online test with the same
 * request, but only when no check is running and the last result is old.
 */
#include "online/ServerTime.h"
#include "store/StoreFunctions.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "platform/cloud_save/CloudSave.h"
#include "platform/http/Http.h"
#include "platform/http/HttpRequest.h"

// The free-hat gift, measured against the server's clock, and the store's connection check.

namespace {

// The server-time request, sent; an empty request (already done, with an error) without a host.
platform::HttpRequest SendTimeRequest()
{
    std::optional<platform::HttpRequestData> download = ServerTime::GetTimeDownload();
    if (!download) {
        return platform::HttpRequest();
    }
    return platform::Http::Get().Send(std::move(*download));
}

// The server's Unix time from a finished request; none after an error or without a usable "time".
std::optional<std::int64_t> ServerSeconds(const platform::HttpRequest& request)
{
    if (ServerTime::WebRequestHasError(request)) {
        return std::nullopt;
    }
    return ServerTime::RequestToUnixTimestamp(request);
}

void TakeServerDate(std::int64_t seconds)
{
    if (!SaveManager::HasRunTimeUpdate()) {
        SaveManager::UpdateRetrievedDateDirect(
            platform::TimeUtil::FromUnixSeconds(static_cast<long long>(seconds)), true);
    }
}

int SavedSeconds(std::int64_t seconds)
{
    // The saved date is an int, so later times stop at its maximum: 3000000000 is saved as
    // 2147483647 instead of wrapping.
    return seconds > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                     : static_cast<int>(seconds);
}

} // namespace

bool StoreFunctions::FreeHatReady() const
{
    // hatRefreshTime is in seconds, so 7200 counts as 2 hours; reaching the limit exactly is
    // enough.
    return EconomyLoader::HatGiftHours <= hatRefreshTime / 3600.0f;
}

// Writes its result into the caller's variable, which must outlive the wait; both callers await it
// from the routine that holds that variable. The checking state is still on at the end, so the
// caller has to clear it once it has used the time.
engine::Routine StoreFunctions::DownloadGiftTime(std::optional<std::int64_t>& now)
{
    OnlineCheck::CheckingStateSet(true);
    platform::HttpRequest request = SendTimeRequest();
    co_await engine::WaitUntil{[&request] { return request.IsDone(); }};
    now = ServerSeconds(request);
    if (!now) {
        engine::Log::Info("Failed time download. Not receiving time...");
        hatsOnline = false;
        OnlineCheck::DirectStateSet(false);
    } else {
        engine::Log::Info("Downloaded time! Parsing time...");
    }
}

engine::Routine StoreFunctions::RefreshHatGift()
{
    std::optional<std::int64_t> now;
    co_await DownloadGiftTime(now);
    if (now) {
        // A saved 0 means the clock has not been started: it starts now, and the full wait begins.
        if (SaveManager::hatdate.Value() != 0) {
            hatRefreshTime = static_cast<float>(*now - SaveManager::hatdate.Value());
        } else {
            hatRefreshTime = 0.0f;
            SaveManager::hatdate.SetValue(SavedSeconds(*now));
            platform::CloudSave::Get().Save();
        }
        hatsOnline = true;
        OnlineCheck::DirectStateSet(true);
        TakeServerDate(*now);
    }
    OnlineCheck::CheckingStateSet(false);
}

engine::Routine StoreFunctions::GetFreeHat()
{
    if (gettingHat) {
        co_return;
    }
    gettingHat = true;
    co_await engine::WaitGame{0.5};
    std::optional<std::int64_t> now;
    co_await DownloadGiftTime(now);
    if (now) {
        // Measured afresh from the server's time, not from hatRefreshTime: a difference of 90000
        // seconds gives 25 hours.
        const float hours = static_cast<float>(*now - SaveManager::hatdate.Value()) / 3600.0f;
        // With every hat owned there is nothing to give: the clock keeps running for later hats.
        if (hours >= EconomyLoader::HatGiftHours && !GetAllHatsPurchased()) {
            hatRefreshTime = 0.0f;
            SaveManager::hatdate.SetValue(SavedSeconds(*now));
            platform::CloudSave::Get().Save();
            newRandomHat = PurchaseRandomHat(true);
            AnalyticsAdjust::LogEvent(
                "collect_hat",
                AnalyticsAdjust::Parameters{{"hat_id", newRandomHat},
                                            {"hat_count", std::to_string(CountOwnedHats(true))}});
        }
        OnlineCheck::DirectStateSet(true);
        TakeServerDate(*now);
    }
    OnlineCheck::CheckingStateSet(false);
    // Reached whether or not the download worked; left set, the flag would turn away later calls.
    gettingHat = false;
}

void StoreFunctions::RunConnectionCheck()
{
    if (OnlineCheck::GetIsChecking()) {
        return;
    }
    const int age = OnlineCheck::GetLastCheckAge();
    // How old a result may grow depends on what it was, with separate limits for online and
    // offline.
    const bool stale =
        OnlineCheck::GetLastState() ? age > OnlineCheck::AGE_OLD : age > OnlineCheck::AGE_OLD_DISCONNECTED;
    if (stale) {
        StartRoutine(CheckConnection());
    }
}

engine::Routine StoreFunctions::CheckConnection()
{
    OnlineCheck::CheckingStateSet(true);
    platform::HttpRequest request = SendTimeRequest();
    co_await engine::WaitUntil{[&request] { return request.IsDone(); }};
    // Only the request's error decides the state; the time in the answer is not read.
    OnlineCheck::DirectStateSet(!ServerTime::WebRequestHasError(request));
    OnlineCheck::CheckingStateSet(false);
}
