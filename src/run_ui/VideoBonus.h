#pragma once

#include <string>

// What one rewarded video pays outside the run's own rewards (the end screen's and the theatre's
// videos): the star amount and the payout with its cloud save and events. These are the operations
// other code has always called as ManagerUtilities' GetVideoBonusStarAmount and GiveVideoBonus; they
// keep those names here. Static only.
class VideoBonus {
public:
    // The stars one rewarded video pays: the economy's base plus the saved daily bonus, or (with the
    // progress switch on) the base plus the multiplier times the rolling star average, rounded half
    // to even.
    static int GetVideoBonusStarAmount();
    // Pays one rewarded video: credits the stars, saves the cloud data and reports the payout.
    static void GiveVideoBonus(const std::string& trigger = "rewardedAd");
};
