/*
 * Works out the star payout of a rewarded video and books it, reading the amount once so that the
 * credit and the currency event carry the same number.
 */
#include "run_ui/VideoBonus.h"

#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Math.h"
#include "platform/cloud_save/CloudSave.h"

int VideoBonus::GetVideoBonusStarAmount()
{
    if (!EconomyLoader::AdsUseProgressCalc) {
        return EconomyLoader::AdsEarned + SaveManager::dailyadbonus.Value();
    }
    // With a base of 10, a multiplier of 0.5 and an average of 25, the bonus of 12.5 rounds to 12
    // and the video pays 22.
    double bonus = static_cast<double>(EconomyLoader::AdsMultiplier) * SaveManager::lastStarAverage;
    return EconomyLoader::AdsEarned + engine::RoundToIntHalfEven(bonus);
}

void VideoBonus::GiveVideoBonus(const std::string& trigger)
{
    int amount = GetVideoBonusStarAmount();
    SaveManager::EarnNormalCurrency(amount);
    platform::CloudSave::Get().Save();
    AnalyticsEvents::LogEventFacebook("Rewarded for Rewarded Ad");
    EconomyLoader::TrackEvent("rewardAdPayout");
    AnalyticsEvents::LogCurrencyExchangeDDNA(amount, 0, true, trigger);
}
