#pragma once

// Numeric constants shared by every subsystem: hill values, saved launcher and explosive values,
// upgrade tier counts, tutorial numbers and a few counts. Never instantiated.
struct ValueConst {
    ValueConst() = delete;

    // Values of the current hill.
    static constexpr int Hill1 = 0;
    static constexpr int Hill2 = 1;
    // Number of hills.
    static constexpr int HillsTotal = 2;
    // Number of theatre posters that runs unlock.
    static constexpr int PostersTotal = 2;

    // Values of the saved launcher "ramp".
    static constexpr int HillRampStump = 0;
    static constexpr int HillRampTrash = 1;
    static constexpr int HillRampSmall = 2;
    static constexpr int HillRampBig = 3;
    static constexpr int HillRampOven = 6;
    static constexpr int HillRampPortal = 7;
    static constexpr int HillRampTV = 8;
    static constexpr int HillRampStick = 9;

    // Values of the saved explosive "tnt": "tnt", "tnt-half", "tnt-quarter".
    static constexpr int HillBomb3Save = 1;
    static constexpr int HillBomb2Save = 2;
    static constexpr int HillBomb1Save = 3;
    // Likewise for "ramp-bomb", "ramp-bomb-half", "ramp-bomb-quarter".
    static constexpr int HillBomb6Save = 4;
    static constexpr int HillBomb5Save = 5;
    static constexpr int HillBomb4Save = 6;

    // Tier count and tiers that can be bought of a tiered upgrade.
    static constexpr int TiersTotal = 5;
    static constexpr int TiersMaxBuy = 4;
    // The same for "asteroidcreamupgrades".
    static constexpr int TiersTotalCream = 6;
    static constexpr int TiersMaxBuyCream = 5;

    // Tutorial numbers, in the order of the tutorial keys.
    static constexpr int TutorialStartTap = 1;
    static constexpr int TutorialSwipeBoost = 2;
    static constexpr int TutorialTiltBike = 3;
    static constexpr int TutorialFlatchy = 4;
    static constexpr int TutorialStars = 5;
    static constexpr int TutorialTicket = 6;
    static constexpr int TutorialRescueShark = 7;
    static constexpr int TutorialNoBeans = 8;
    static constexpr int TutorialHitStump = 9;
    static constexpr int TutorialRescueFly = 10;
    static constexpr int TutorialRescueHamster = 11;
    static constexpr int TutorialRescueSlug = 12;
    static constexpr int TutorialMonsterTruck = 13;
    static constexpr int TutorialRocketShip = 14;
    static constexpr int TutorialBirdCannon = 15;

    // Depth (z) offset of effect layers.
    static constexpr float EffectLayerOffset = -1.1f;
    // Runs in the rolling star average.
    static constexpr int MaxAverageRuns = 4;
    // Number of fart sound variants (numbered from 1).
    static constexpr int SFXFartMax = 4;
    // Number of fart-scream sound variants (numbered from 1).
    static constexpr int SFXFartScreamMax = 24;
};
