/*
 * Holds the economy values as static fields and ties JSON keys to those fields, their built-in
 * defaults and their merge rules in one descriptor table. The defaults are written from that table
 * during static initialisation; later LoadEconomyFromData walks the same table and lays the JSON
 * over whatever the fields hold at that moment. FindKey and CurrentValue give access by key name,
 * and ResetToDefaults writes the defaults again. The fields stand above the initialiser that fills
 * them because objects in one source file are initialised in order of definition, so fields placed
 * after it could lose their defaults.
 */
#include "core/EconomyLoader.h"

#include <algorithm>
#include <type_traits>

#include "core/ReplayManager.h"
#include "core/SaveManager.h"

// The economy table's fields, zero until the defaults of the key table below are applied.
float EconomyLoader::TitleFadeTime{};
// A float key takes a JSON number or its text, so 1.5 and "1.5" load alike. An absent or null
// member keeps the current value, while a present one that cannot be read as a number stores 0,
// not the default.
float EconomyLoader::TitleHoldTime{};
float EconomyLoader::TitleMoveTime{};
float EconomyLoader::TitleSwitchTime{};
// Int keys are cut toward zero, not rounded: a loaded 10.9 is stored as 10 and -1.7 as -1.
int EconomyLoader::InstagramEarned{};
int EconomyLoader::FacebookEarned{};
int EconomyLoader::AdsEarned{};
int EconomyLoader::AdsIncrement{};
// This one is a float among the int advertisement settings, so its default of 0.5 survives;
// declared as int, the load would cut every fraction to 0.
float EconomyLoader::AdsMultiplier{};
// Switches are read by text when the JSON value is not a boolean. The word false in any case, with
// or without blanks around it, turns one off, as do empty text, arrays and objects. All other text
// turns it on, and that includes the number 0, whose text is "0".
bool EconomyLoader::AdsUseProgressCalc{};
int EconomyLoader::FacebookCooldown{};
int EconomyLoader::InstagramCooldown{};
// The key puts the words in another order, plays_until_notification, so search the key table by
// field name to find what the JSON must send.
int EconomyLoader::NotificationPlaysUntilPrompt{};
int EconomyLoader::NotificationStarsForEnabling{};
int EconomyLoader::PlaysUntilRatingPrompt{};
// Kept as one piece of text. The default "stars-5000" is not split or checked by the load, so a
// reader of the field has to take the hyphenated form apart.
std::string EconomyLoader::FirstBonus{};
int EconomyLoader::DailyEarnedLow{};
int EconomyLoader::DailyEarnedMed{};
int EconomyLoader::DailyEarnedHigh{};
float EconomyLoader::DailyHatChance{};
float EconomyLoader::DailyMedChance{};
float EconomyLoader::DailyHighChance{};
float EconomyLoader::HatGiftHours{};
std::string EconomyLoader::FirstDailyGift{};
// Loaded from the key "dailymode", which does not mention the score.
bool EconomyLoader::DailyScoreMode{};
// A value beyond the int range is clamped and logged under its key: 3000000000 becomes 2147483647,
// since the plain conversion would be undefined.
int EconomyLoader::Hill2UnlockDist{};
// The wheel keys carry the same index as the fields, counted from 0, as in "wheel-0-speed",
// whereas the rocket and ramp bomb keys start at 1.
float EconomyLoader::Wheel0Speed{};
float EconomyLoader::Wheel1Speed{};
float EconomyLoader::Wheel2Speed{};
float EconomyLoader::Wheel3Speed{};
float EconomyLoader::Wheel4Speed{};
float EconomyLoader::Wheel5Speed{};
float EconomyLoader::Wheel6Speed{};
float EconomyLoader::Wheel7Speed{};
float EconomyLoader::Rocket1Speed{};
float EconomyLoader::Rocket1Time{};
float EconomyLoader::Rocket2Speed{};
float EconomyLoader::Rocket2Time{};
float EconomyLoader::Rocket3Speed{};
float EconomyLoader::Rocket3Time{};
float EconomyLoader::Rocket4Speed{};
float EconomyLoader::Rocket4Time{};
// The numbering steps from 4 to 6. The key table has no rocket-5 entry, so the table's own loop
// would pass over a member of that name.
float EconomyLoader::Rocket6Speed{};
float EconomyLoader::Rocket6Time{};
float EconomyLoader::Rocket7Speed{};
float EconomyLoader::Rocket7Time{};
// Only rocket 4 has a burst setting, and its key sits after the rocket 7 keys in the table, not
// beside the other rocket 4 keys.
float EconomyLoader::Rocket4Burst{};
float EconomyLoader::RampBomb1Power{};
float EconomyLoader::RampBomb2Power{};
float EconomyLoader::RampBomb3Power{};
float EconomyLoader::RampBomb4Power{};
float EconomyLoader::RampBomb5Power{};
float EconomyLoader::RampBomb6Power{};
float EconomyLoader::GoldenBikeSpeed{};
int EconomyLoader::WobzelInitBeanCount{};
float EconomyLoader::WobzelBeanBase{};
float EconomyLoader::WobzelAtomicMult{};
// A value of its own next to the tiers below. Loading "wobzel-bean-stars" changes this field
// alone; the tiers have their own keys and keep their values, even though all six default to 25.
int EconomyLoader::WobzelBeanStars{};
// Each element is bound by its own scalar key, "wobzel-bean-stars-0" to "-4", not as a list, so
// one tier can be changed alone. The table takes the addresses of elements 0 to 4, so a change of
// the array's length has to go with a change of those entries; an index past the end would be
// undefined.
std::array<int, 5> EconomyLoader::WobzelBeanStarTiers{};
float EconomyLoader::WobzelFrictionBase{};
float EconomyLoader::WobzelFrictionReducePerUpgrade{};
float EconomyLoader::WobzelBounceBase{};
float EconomyLoader::WobzelBounceIncreasePerUpgrade{};
float EconomyLoader::WobzelStarMagnetMult{};
float EconomyLoader::WobzelTicketMagnetMult{};
float EconomyLoader::WobzelLunchboxFrequencyIncrement{};
float EconomyLoader::PortalTravelDistance{};
float EconomyLoader::PortalTravelTime{};
float EconomyLoader::PortalExitDelay{};
// This field and the increment below load from "rescueshark_start" and "rescueshark_increment";
// the fields drop the shark that the keys name.
int EconomyLoader::RescueStart{};
int EconomyLoader::RescueIncrement{};
int EconomyLoader::RescueSharkFlops{};
float EconomyLoader::RescueSharkFloptime{};
// The default is -1, as it is for the fly and the slug. The load passes negative ints through
// unchanged, so code that uses the distance has to expect one.
int EconomyLoader::RescueHamsterDist{};
float EconomyLoader::RescueHamsterIdleTime{};
float EconomyLoader::RescueHamsterBoostTime{};
float EconomyLoader::RescueHamsterTorque{};
int EconomyLoader::RescueFlyDist{};
float EconomyLoader::RescueFlyIdleTime{};
float EconomyLoader::RescueFlyBoostTime{};
float EconomyLoader::RescueFlyIdleForce{};
float EconomyLoader::RescueFlyBoostForce{};
// The key calls this the wave amplitude, "rescuefly_waveamplitude", not the height.
float EconomyLoader::RescueFlyWaveHeight{};
float EconomyLoader::RescueFlyWaveFreq{};
int EconomyLoader::RescueSlugDist{};
float EconomyLoader::RescueSlugIdleTime{};
float EconomyLoader::RescueSlugBoostTime{};
float EconomyLoader::RescueSlugSpeed{};
float EconomyLoader::RescueSlugAcc{};
float EconomyLoader::RescueSlugDec{};
float EconomyLoader::RocketShipBaseTime{};
float EconomyLoader::RocketShipAddTime{};
int EconomyLoader::MonsterTruckDist{};
int EconomyLoader::AsteroidCreamPowerAdd{};
// The four meter settings use keys that start with "tap_meter_". The span is "tap_meter_timeframe"
// and the tire factor "tap_meter_tire_reduce", so neither can be guessed from the field name.
float EconomyLoader::TapsPerSecondMeterMax{};
float EconomyLoader::TapsPerSecondMeterSpan{};
float EconomyLoader::TapsPerSecondMeterTireFactor{};
float EconomyLoader::TapsPerSecondMeterTween{};
float EconomyLoader::countdownTick{};
int EconomyLoader::maxDistanceNeedHelp{};
float EconomyLoader::chanceOfHelpBoost{};
float EconomyLoader::chanceOfBoostBeingMeteor{};
float EconomyLoader::HillStarChance{};
float EconomyLoader::HillStarcloudChance{};
// The height bounds are loaded one key at a time. An economy that sends a minimum of 60 without a
// maximum leaves the default maximum of 50 in force, so both must be sent to keep them in order.
float EconomyLoader::HillStarcloudMinHeight{};
float EconomyLoader::HillStarcloudMaxHeight{};
float EconomyLoader::HillStarcloudWobzelMinHeight{};
float EconomyLoader::HillStarblockChance{};
float EconomyLoader::HillStarblockHeight{};
int EconomyLoader::HillStarblockXCount{};
int EconomyLoader::HillStarblockYCount{};
// Merged by prefix. Over the default {400, 600} a loaded "500" gives {500, 600}, while "500, 700,
// 900" is at least as long and replaces the whole list. A load therefore never shortens the list;
// after it has grown to three entries, only a reset brings it back to two.
std::vector<int> EconomyLoader::HillStarshapeDistance{};
std::vector<float> EconomyLoader::HillStarshapeHeight{};
// Heights and height chances both default to three entries, and the default chances add up to 1.
// Each list is merged alone, so an economy that adds a fourth height must send a fourth chance too
// if the lists are to stay equally long.
std::vector<float> EconomyLoader::HillStarshapeHeightChance{};
// Replaced whole by any list with at least one entry, never mixed with the old names. An absent
// key or an empty JSON array keeps the current groups, but an empty text still splits into one
// empty name and so replaces them.
std::vector<std::string> EconomyLoader::HillStarshapeGroup{};
// Fitted to the length of the group list at load time. With the four default groups, "0.5, 0.5"
// gives {0.5, 0.5, 0.25, 0.25}. If the same load brought six groups, the old four chances no
// longer fit, so the loaded list is padded with zeros to {0.5, 0.5, 0, 0, 0, 0}. More chances than
// groups are cut off.
std::vector<float> EconomyLoader::HillStarshapeGroupChance{};
float EconomyLoader::HillTicketChance{};
int EconomyLoader::HillVehicleStart{};
float EconomyLoader::HillVehicleChance{};
float EconomyLoader::HillBikeChance{};
float EconomyLoader::HillTruckChance{};
float EconomyLoader::HillRocketChance{};
int EconomyLoader::HillJellyStart{};
float EconomyLoader::HillJellyChance{};
int EconomyLoader::HillJellyMax{};
int EconomyLoader::HillJellyMaxIncrement{};
int EconomyLoader::HillFlatchyStart{};
float EconomyLoader::HillFlatchyChance{};
int EconomyLoader::HillFlatchyMax{};
int EconomyLoader::HillBirdCannonStart{};
float EconomyLoader::HillBirdCannonChance{};
float EconomyLoader::HillBirdCannonChanceAdd{};
float EconomyLoader::HillBirdCannonPowerBase{};
int EconomyLoader::HillBirdCannonMax{};
float EconomyLoader::HillCloudChance{};
float EconomyLoader::HillCloudpunchChance{};
int EconomyLoader::HillPlaneStart{};
float EconomyLoader::HillPlaneChance{};
float EconomyLoader::HillEyeChance{};
float EconomyLoader::HillTireChance{};
float EconomyLoader::HillBoardChance{};
int EconomyLoader::HillBombStart{};
float EconomyLoader::HillBombChance{};
float EconomyLoader::HillBoneChance{};
int EconomyLoader::HillCartStart{};
float EconomyLoader::HillCartChance{};
int EconomyLoader::HillLunchboxTreasureStart{};
float EconomyLoader::HillLunchboxTreasureChance{};
int EconomyLoader::HillLunchboxStarSpawnMin{};
// The minimum and maximum load separately, here 5 and 10 by default. Sending only a minimum of 12
// would leave the maximum at 10, so an economy that moves one past the other has to send both.
int EconomyLoader::HillLunchboxStarSpawnMax{};
int EconomyLoader::HillFootStart{};
float EconomyLoader::HillFootChance{};
int EconomyLoader::HillWormStart{};
float EconomyLoader::HillWormChance{};
int EconomyLoader::HillEyedudeStart{};
float EconomyLoader::HillEyedudeChance{};
float EconomyLoader::HillTrashChance{};
float EconomyLoader::HillPowerPoleChance{};
int EconomyLoader::HillPowerPoleStart{};
// The second pair has keys of its own that end in "-2" and does not fall back on the first: the
// start distances default to 8000 and 100, and loading one leaves the other as it was.
float EconomyLoader::HillPowerPoleChance2{};
int EconomyLoader::HillPowerPoleStart2{};
int EconomyLoader::HillAsteroidStart{};
float EconomyLoader::HillAsteroidChanceSingle{};
float EconomyLoader::HillAsteroidChanceShower{};
int EconomyLoader::HillAsteroidShowerMin{};
int EconomyLoader::HillAsteroidShowerMax{};
float EconomyLoader::HillHazardChanceMax{};
float EconomyLoader::HillHazardDistanceDivisor{};
float EconomyLoader::HillHazardChanceMax2{};
float EconomyLoader::HillHazardDistanceDivisor2{};
float EconomyLoader::HillHazardMaxBeanRatio{};
float EconomyLoader::HillHazardExceedMult{};
int EconomyLoader::HillMeteorStarAmount{};
// The three meteor lists default to two entries each and merge by prefix independently. A single
// JSON number counts as a list of one, so 6 over {8, 8} gives {6, 8}.
std::vector<int> EconomyLoader::HillMeteorVerticalCount{};
std::vector<float> EconomyLoader::HillMeteorVerticalSpacing{};
std::vector<float> EconomyLoader::HillMeteorHorizontalSpacing{};
// Four entries by default, told apart only by position. To change just the third, an economy must
// send the first three, because a shorter list is laid over the front and cannot skip an entry.
std::vector<float> EconomyLoader::Hill1Trees{};
float EconomyLoader::Hill1BowlingChance{};
float EconomyLoader::Hill1BoulderChance{};
float EconomyLoader::Hill1CarChance{};
float EconomyLoader::Hill1MailboxChance{};
int EconomyLoader::Hill1DroolStart{};
float EconomyLoader::Hill1DroolChance{};
int EconomyLoader::Hill1ManbearStart{};
float EconomyLoader::Hill1ManbearChance{};
std::vector<float> EconomyLoader::Hill2Trees{};
int EconomyLoader::Hill2EyestickStart{};
float EconomyLoader::Hill2EyestickChance{};
// The key for this pair says stick, "eyestick-stick-min", to set it apart from the stump pair that
// follows.
int EconomyLoader::Hill2EyestickMin{};
int EconomyLoader::Hill2EyestickMax{};
int EconomyLoader::Hill2EyestickStumpMin{};
int EconomyLoader::Hill2EyestickStumpMax{};
int EconomyLoader::Hill2PipeStart{};
float EconomyLoader::Hill2PipeChance{};
int EconomyLoader::Hill2PipeMax{};
int EconomyLoader::Hill2SpikeballStart{};
float EconomyLoader::Hill2SpikeballChance{};
int EconomyLoader::Hill2CloudhookStart{};
int EconomyLoader::Hill2WhalebirdStart{};
float EconomyLoader::Hill2WhalebirdChance{};
int EconomyLoader::Hill2ToasterStart{};
float EconomyLoader::Hill2ToasterChance{};
int EconomyLoader::Hill2UmbrellaStart{};
float EconomyLoader::Hill2UmbrellaChance{};
int EconomyLoader::Hill2CardriveStart{};
float EconomyLoader::Hill2CardriveChance{};
int EconomyLoader::Hill2CardriveMax{};
// The field name shortens the key, which is "trampoline-startdist"; the two chances below follow
// the same pattern.
int EconomyLoader::Hill2TrampStart{};
float EconomyLoader::Hill2TrampChance{};
float EconomyLoader::Hill2TrampChanceFlip{};
float EconomyLoader::CameraUpDownTime{};
float EconomyLoader::CameraUpDelay{};
float EconomyLoader::DeathWheelUpDownTime{};
bool EconomyLoader::DeathWheelMoneyExplodes{};
float EconomyLoader::endScreenDelay{};
// Replaced whole whenever the key is present and not null. "HomeButton, AdButton" leaves exactly
// those two, with nothing filled in from the five defaults, and an empty JSON array clears the
// list. One blank after each comma is dropped; a second one would stay in the name.
std::vector<std::string> EconomyLoader::endButtonOrder{};
float EconomyLoader::endButtonAreaWidth{};
int EconomyLoader::distPerStarBonus{};
float EconomyLoader::endDurationCollected{};
float EconomyLoader::endDurationDistance{};
float EconomyLoader::endDurationTotal{};
float EconomyLoader::endDelayCollected{};
float EconomyLoader::endDelayDistance{};
float EconomyLoader::endDelayTotal{};
std::string EconomyLoader::featuredMerchCollection{};
// Text, not a number: the default "$20" carries its currency sign. A JSON number 20 is stored as
// "20" without one, so the economy has to send the complete text to be shown.
std::string EconomyLoader::muscleShirtPrice{};
std::string EconomyLoader::muscleShirtURL{};
bool EconomyLoader::showInfiniteBean{};
// Loaded from "quarter_allowfree", a key that shares no word with the hat fields around it.
bool EconomyLoader::freeHatEnabled{};
// The four specificHat fields load from keys that start with "individual_hat"; the bare
// "individual_hat" is the cost.
int EconomyLoader::specificHatCost{};
bool EconomyLoader::specificHatUseStars{};
int EconomyLoader::specificHatIncrement{};
int EconomyLoader::specificHatCostIncrement{};
bool EconomyLoader::fartFlamesUseStars{};
bool EconomyLoader::fartBubblesUseStars{};
bool EconomyLoader::fartGreenGasUseStars{};
bool EconomyLoader::fartRainbowUseStars{};
bool EconomyLoader::fartEmojiUseStars{};
bool EconomyLoader::fartGoopUseStars{};
bool EconomyLoader::fartStreamUseStars{};
bool EconomyLoader::fartRocketUseStars{};
bool EconomyLoader::fartTrashUseStars{};
bool EconomyLoader::rescueFlyUseStars{};
bool EconomyLoader::rescueSlugUseStars{};
bool EconomyLoader::rescueHamsterUseStars{};
// The key is "truckunlock_usestars", and the rocket ship below has "rocketshipunlock_usestars".
// The distance and time settings of the same two use the prefixes "monstertruck_" and
// "rocketship_" instead.
bool EconomyLoader::monsterTruckUseStars{};
bool EconomyLoader::rocketShipUseStars{};
bool EconomyLoader::asteroidCreamUseStars{};
bool EconomyLoader::grinderUseStars{};
int EconomyLoader::grinderStarCost{};
bool EconomyLoader::superGrinderUseStars{};
int EconomyLoader::superGrinderStarCost{};
// The keys spell the name out, "infinitebean_usestars" and "infinitebean_starcost".
bool EconomyLoader::infBeanUseStars{};
int EconomyLoader::infBeanStarCost{};
// Loaded from "track_functions", and the list below from "trigger_functions". Both take a JSON
// array or comma-separated text, and a present list replaces the old one instead of adding to it.
std::vector<std::string> EconomyLoader::trackedEvents{};
std::vector<std::string> EconomyLoader::triggerEvents{};
// Read from text only, unlike the other lists. "a, b" gives the two names a and b, but a JSON
// array has no text form here and would leave one empty name, so the economy has to send this list
// as a single string.
std::vector<std::string> EconomyLoader::UIsubsets{};
// Loaded from "economy_version" and "CONTROL" by default, so an economy without that key keeps the
// group name already in force.
std::string EconomyLoader::subEconomyGroup{};

// No key descriptor points at this flag or the next one, so the table loop cannot change them.
// ResetToDefaults has to clear them by hand.
bool EconomyLoader::baseEconomyFileLoaded = false;
bool EconomyLoader::ForceLocalReadOnly = false;
// Left alone by ResetToDefaults, which resets values and flags but not the handle.
engine::Handle<EconomyLoader> EconomyLoader::instance;

namespace {

using Descriptor = EconomyLoader::KeyDescriptor;
using ListMerge = EconomyLoader::ListMerge;

// The replay switch is the save manager's setting; a load also sets the replay facade to it.
bool ReadReplaysOn()
{
    // Reads the live setting instead of a copy, so CurrentValue also shows a change made directly
    // through the save manager.
    return SaveManager::replaysOn;
}

// Runs whenever the defaults are applied, but on a load only when the key is present and not null.
// An economy without "replayson" therefore leaves the setting as it is.
void WriteReplaysOn(bool value)
{
    SaveManager::replaysOn = value;
    // Both switches get the same value here. ReadReplaysOn looks only at the save manager, so a
    // facade left behind would not show up in CurrentValue.
    ReplayManager::replaysEnabled = value;
}

// Builds a descriptor whose field pointer and default share one type T. T is deduced from both
// arguments, so a mismatch such as an int pointer with a float default fails to compile, and the
// unchecked-looking std::get in ApplyTableDefaults finds the type it asks for. Scalars keep the
// merge rule None because the load never consults it for them.
template <class T> Descriptor Make(std::string_view key, T* field, T value, ListMerge merge = ListMerge::None)
{
    // The in_place_type tags name the variant alternative outright, leaving nothing to conversion
    // rules. The key is passed on as a view, so its characters must outlive the table; the string
    // literals in BuildKeys do.
    return {key, EconomyLoader::FieldRef(std::in_place_type<T*>, field),
            EconomyLoader::FieldValue(std::in_place_type<T>, std::move(value)), merge};
}

// The pointer type picks the overload, so the field decides how a key is read and the literal
// merely converts to it.
Descriptor Key(std::string_view key, float* field, float value)
{
    return Make(key, field, value);
}

// Because the field picks this overload, a default written as 0.5f would be converted to int and
// end up as 0. Defaults for int fields need whole numbers.
Descriptor Key(std::string_view key, int* field, int value)
{
    return Make(key, field, value);
}

// Needed beside the int overload because a bool pointer does not convert to an int pointer, and
// the load reads switches by different rules from numbers.
Descriptor Key(std::string_view key, bool* field, bool value)
{
    return Make(key, field, value);
}

Descriptor Key(std::string_view key, std::string* field, const char* value)
{
    // The literal is turned into a std::string first; passed on as a char pointer it would give
    // Make two conflicting types for T. The pointer must not be null, since a string cannot be
    // built from one.
    return Make(key, field, std::string(value));
}

// The merge rule has no default here, so every list key has to state one. That matters because a
// list left at None would have its loaded values read and then dropped.
template <class T>
Descriptor Key(std::string_view key, std::vector<T>* field, std::vector<T> value, ListMerge merge)
{
    return Make(key, field, std::move(value), merge);
}

// Describes a setting that lives outside this class. The descriptor holds a get and set pair in
// place of a field pointer, so loads and resets go through WriteReplaysOn and reach both places
// that keep the switch, while the default is still stored as a plain bool.
Descriptor ReplaysOnKey(std::string_view key)
{
    return {key, EconomyLoader::FieldRef(EconomyLoader::BoolAccessor{&ReadReplaysOn, &WriteReplaysOn}),
            EconomyLoader::FieldValue(std::in_place_type<bool>, true)};
}

// Builds the table in the order in which a load applies it. That order matters for one pair:
// "starshape-groups" must stay ahead of "starshape-groupchance", because the chances are sized by
// the group list in force when their turn comes. Swapped, a load with six new groups would size
// the chances for the old four.
std::vector<Descriptor> BuildKeys()
{
    // To add a setting, define its field above and add one entry here. Defaults, loading, FindKey
    // and CurrentValue all work from this list, so a field without an entry would keep its zero
    // value and ignore the JSON.
    return {
        Key("title_fade_time", &EconomyLoader::TitleFadeTime, 0.5f),
        Key("title_hold_time", &EconomyLoader::TitleHoldTime, 1.0f),
        Key("title_move_time", &EconomyLoader::TitleMoveTime, 1.0f),
        Key("title_switch_time", &EconomyLoader::TitleSwitchTime, 0.65f),
        Key("instagram", &EconomyLoader::InstagramEarned, 10),
        Key("facebook", &EconomyLoader::FacebookEarned, 50),
        Key("advertisements", &EconomyLoader::AdsEarned, 40),
        Key("advertisements-increment", &EconomyLoader::AdsIncrement, 10),
        Key("advertisements-multiplier", &EconomyLoader::AdsMultiplier, 0.5f),
        Key("advertisements-useprogress", &EconomyLoader::AdsUseProgressCalc, false),
        Key("facebookcooldown", &EconomyLoader::FacebookCooldown, 60),
        Key("instagramcooldown", &EconomyLoader::InstagramCooldown, 60),
        Key("plays_until_notification", &EconomyLoader::NotificationPlaysUntilPrompt, 4),
        Key("stars_for_enabling_notification", &EconomyLoader::NotificationStarsForEnabling, 0),
        Key("plays_until_rating", &EconomyLoader::PlaysUntilRatingPrompt, 3),
        Key("first_bonus", &EconomyLoader::FirstBonus, "stars-5000"),
        Key("daily_low", &EconomyLoader::DailyEarnedLow, 100),
        Key("daily_med", &EconomyLoader::DailyEarnedMed, 250),
        Key("daily_high", &EconomyLoader::DailyEarnedHigh, 500),
        Key("daily_hat_chance", &EconomyLoader::DailyHatChance, 0.25f),
        Key("daily_med_chance", &EconomyLoader::DailyMedChance, 0.25f),
        Key("daily_high_chance", &EconomyLoader::DailyHighChance, 0.1f),
        Key("hat_gift_hours", &EconomyLoader::HatGiftHours, 6.0f),
        Key("first_daily_gift", &EconomyLoader::FirstDailyGift, "hat"),
        Key("dailymode", &EconomyLoader::DailyScoreMode, true),
        Key("hill2unlockdist", &EconomyLoader::Hill2UnlockDist, 10000),
        Key("wheel-0-speed", &EconomyLoader::Wheel0Speed, 2.0f),
        Key("wheel-1-speed", &EconomyLoader::Wheel1Speed, 3.0f),
        Key("wheel-2-speed", &EconomyLoader::Wheel2Speed, 4.0f),
        Key("wheel-3-speed", &EconomyLoader::Wheel3Speed, 5.0f),
        Key("wheel-4-speed", &EconomyLoader::Wheel4Speed, 2.0f),
        Key("wheel-5-speed", &EconomyLoader::Wheel5Speed, 3.0f),
        Key("wheel-6-speed", &EconomyLoader::Wheel6Speed, 4.0f),
        Key("wheel-7-speed", &EconomyLoader::Wheel7Speed, 5.0f),
        Key("rocket-1-speed", &EconomyLoader::Rocket1Speed, 1.5f),
        Key("rocket-1-time", &EconomyLoader::Rocket1Time, 1.0f),
        Key("rocket-2-speed", &EconomyLoader::Rocket2Speed, 2.0f),
        Key("rocket-2-time", &EconomyLoader::Rocket2Time, 1.5f),
        Key("rocket-3-speed", &EconomyLoader::Rocket3Speed, 3.0f),
        Key("rocket-3-time", &EconomyLoader::Rocket3Time, 2.0f),
        Key("rocket-4-speed", &EconomyLoader::Rocket4Speed, 0.01f),
        Key("rocket-4-time", &EconomyLoader::Rocket4Time, 1.0f),
        Key("rocket-6-speed", &EconomyLoader::Rocket6Speed, 1.5f),
        Key("rocket-6-time", &EconomyLoader::Rocket6Time, 2.0f),
        Key("rocket-7-speed", &EconomyLoader::Rocket7Speed, 2.9f),
        Key("rocket-7-time", &EconomyLoader::Rocket7Time, 2.0f),
        Key("rocket-4-burst", &EconomyLoader::Rocket4Burst, 25.0f),
        Key("ramp-bomb-1-power", &EconomyLoader::RampBomb1Power, 0.3f),
        Key("ramp-bomb-2-power", &EconomyLoader::RampBomb2Power, 0.55f),
        Key("ramp-bomb-3-power", &EconomyLoader::RampBomb3Power, 1.0f),
        Key("ramp-bomb-4-power", &EconomyLoader::RampBomb4Power, 0.75f),
        Key("ramp-bomb-5-power", &EconomyLoader::RampBomb5Power, 0.475f),
        Key("ramp-bomb-6-power", &EconomyLoader::RampBomb6Power, 1.5f),
        Key("goldenbike-speed", &EconomyLoader::GoldenBikeSpeed, 15.0f),
        Key("wobzel-bean-initcount", &EconomyLoader::WobzelInitBeanCount, 1),
        Key("wobzel-bean-basepower", &EconomyLoader::WobzelBeanBase, 15.0f),
        Key("wobzel-atomic-multiplier", &EconomyLoader::WobzelAtomicMult, 3.5f),
        Key("wobzel-bean-stars", &EconomyLoader::WobzelBeanStars, 25),
        Key("wobzel-bean-stars-0", &EconomyLoader::WobzelBeanStarTiers[0], 25),
        Key("wobzel-bean-stars-1", &EconomyLoader::WobzelBeanStarTiers[1], 25),
        Key("wobzel-bean-stars-2", &EconomyLoader::WobzelBeanStarTiers[2], 25),
        Key("wobzel-bean-stars-3", &EconomyLoader::WobzelBeanStarTiers[3], 25),
        Key("wobzel-bean-stars-4", &EconomyLoader::WobzelBeanStarTiers[4], 25),
        Key("wobzel-friction-base", &EconomyLoader::WobzelFrictionBase, 0.7f),
        Key("wobzel-friction-reduce", &EconomyLoader::WobzelFrictionReducePerUpgrade, 0.15f),
        Key("wobzel-bounce-base", &EconomyLoader::WobzelBounceBase, 0.7f),
        Key("wobzel-bounce-increase", &EconomyLoader::WobzelBounceIncreasePerUpgrade, 0.05f),
        Key("wobzel-starmagnet-multiplier", &EconomyLoader::WobzelStarMagnetMult, 1.5f),
        Key("wobzel-ticketmagnet-multiplier", &EconomyLoader::WobzelTicketMagnetMult, 1.5f),
        Key("wobzel-lunchboxtreasure-frequency-increment", &EconomyLoader::WobzelLunchboxFrequencyIncrement,
            0.015f),
        Key("portal-distance", &EconomyLoader::PortalTravelDistance, 1050.0f),
        Key("portal-traveltime", &EconomyLoader::PortalTravelTime, 0.9f),
        Key("portal-exitdelay", &EconomyLoader::PortalExitDelay, 1.0f),
        Key("rescueshark_start", &EconomyLoader::RescueStart, 50),
        Key("rescueshark_increment", &EconomyLoader::RescueIncrement, 50),
        Key("rescueshark_flops", &EconomyLoader::RescueSharkFlops, 5),
        Key("rescueshark_floptime", &EconomyLoader::RescueSharkFloptime, 1.0f),
        Key("rescuehamster_maxdist", &EconomyLoader::RescueHamsterDist, -1),
        Key("rescuehamster_idletime", &EconomyLoader::RescueHamsterIdleTime, 30.0f),
        Key("rescuehamster_boosttime", &EconomyLoader::RescueHamsterBoostTime, 13.0f),
        Key("rescuehamster_torqueforce", &EconomyLoader::RescueHamsterTorque, 1000.0f),
        Key("rescuefly_maxdist", &EconomyLoader::RescueFlyDist, -1),
        Key("rescuefly_idletime", &EconomyLoader::RescueFlyIdleTime, 30.0f),
        Key("rescuefly_boosttime", &EconomyLoader::RescueFlyBoostTime, 5.0f),
        Key("rescuefly_idleforce", &EconomyLoader::RescueFlyIdleForce, 3.0f),
        Key("rescuefly_boostforce", &EconomyLoader::RescueFlyBoostForce, 10.0f),
        Key("rescuefly_waveamplitude", &EconomyLoader::RescueFlyWaveHeight, 20.0f),
        Key("rescuefly_wavefrequency", &EconomyLoader::RescueFlyWaveFreq, 1.0f),
        Key("rescueslug_maxdist", &EconomyLoader::RescueSlugDist, -1),
        Key("rescueslug_idletime", &EconomyLoader::RescueSlugIdleTime, 30.0f),
        Key("rescueslug_boosttime", &EconomyLoader::RescueSlugBoostTime, 5.0f),
        Key("rescueslug_topspeed", &EconomyLoader::RescueSlugSpeed, 30.0f),
        Key("rescueslug_acceleration", &EconomyLoader::RescueSlugAcc, 70.0f),
        Key("rescueslug_deceleration", &EconomyLoader::RescueSlugDec, 100.0f),
        Key("rocketship_basetime", &EconomyLoader::RocketShipBaseTime, 6.0f),
        Key("rocketship_addtime", &EconomyLoader::RocketShipAddTime, 1.0f),
        Key("monstertruck_maxdist", &EconomyLoader::MonsterTruckDist, 3000),
        Key("asteroidcream-poweradd", &EconomyLoader::AsteroidCreamPowerAdd, 10),
        Key("tap_meter_max_taps", &EconomyLoader::TapsPerSecondMeterMax, 10.0f),
        Key("tap_meter_timeframe", &EconomyLoader::TapsPerSecondMeterSpan, 3.0f),
        Key("tap_meter_tire_reduce", &EconomyLoader::TapsPerSecondMeterTireFactor, 0.5f),
        Key("tap_meter_tween_time", &EconomyLoader::TapsPerSecondMeterTween, 0.5f),
        Key("countdown_tick", &EconomyLoader::countdownTick, 1.0f),
        Key("maxdistanceneedhelp", &EconomyLoader::maxDistanceNeedHelp, 500),
        Key("chanceofhelpboost", &EconomyLoader::chanceOfHelpBoost, 0.6f),
        Key("chanceofboostbeingmeteor", &EconomyLoader::chanceOfBoostBeingMeteor, 0.5f),
        Key("star-chance", &EconomyLoader::HillStarChance, 0.25f),
        Key("starcloud-chance", &EconomyLoader::HillStarcloudChance, 0.1f),
        Key("starcloud-minheight", &EconomyLoader::HillStarcloudMinHeight, 20.0f),
        Key("starcloud-maxheight", &EconomyLoader::HillStarcloudMaxHeight, 50.0f),
        Key("starcloud-wobzelminheight", &EconomyLoader::HillStarcloudWobzelMinHeight, 15.0f),
        Key("starblock-chance", &EconomyLoader::HillStarblockChance, 0.025f),
        Key("starblock-height", &EconomyLoader::HillStarblockHeight, 220.0f),
        Key("starblock-xcount", &EconomyLoader::HillStarblockXCount, 4),
        Key("starblock-ycount", &EconomyLoader::HillStarblockYCount, 5),
        Key("starshape-distances", &EconomyLoader::HillStarshapeDistance, std::vector<int>{400, 600},
            ListMerge::PrefixOverwrites),
        Key("starshape-heights", &EconomyLoader::HillStarshapeHeight,
            std::vector<float>{80.0f, 150.0f, 220.0f}, ListMerge::PrefixOverwrites),
        Key("starshape-heightchance", &EconomyLoader::HillStarshapeHeightChance,
            std::vector<float>{0.33f, 0.34f, 0.33f}, ListMerge::PrefixOverwrites),
        Key("starshape-groups", &EconomyLoader::HillStarshapeGroup,
            std::vector<std::string>{"block", "bike", "dollar", "star"}, ListMerge::NonEmptyReplaces),
        Key("starshape-groupchance", &EconomyLoader::HillStarshapeGroupChance,
            std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}, ListMerge::FollowsGroups),
        Key("ticket-chance", &EconomyLoader::HillTicketChance, 0.025f),
        Key("vehicle-startdist", &EconomyLoader::HillVehicleStart, 500),
        Key("vehicle-chance", &EconomyLoader::HillVehicleChance, 0.01f),
        Key("bike-chance", &EconomyLoader::HillBikeChance, 0.01f),
        Key("truck-chance", &EconomyLoader::HillTruckChance, 0.0067f),
        Key("rocket-chance", &EconomyLoader::HillRocketChance, 0.01f),
        Key("jelly-startdist", &EconomyLoader::HillJellyStart, 1000),
        Key("jelly-chance", &EconomyLoader::HillJellyChance, 0.02f),
        Key("jelly-max", &EconomyLoader::HillJellyMax, 5),
        Key("jelly-max-increment", &EconomyLoader::HillJellyMaxIncrement, 2),
        Key("flatchy-startdist", &EconomyLoader::HillFlatchyStart, 1000),
        Key("flatchy-chance", &EconomyLoader::HillFlatchyChance, 0.02f),
        Key("flatchy-max", &EconomyLoader::HillFlatchyMax, 1),
        Key("birdcannon-startdist", &EconomyLoader::HillBirdCannonStart, 1000),
        Key("birdcannon-chance", &EconomyLoader::HillBirdCannonChance, 0.1f),
        Key("birdcannon-chanceadd", &EconomyLoader::HillBirdCannonChanceAdd, 0.02f),
        Key("birdcannon-powerbase", &EconomyLoader::HillBirdCannonPowerBase, 100.0f),
        Key("birdcannon-max", &EconomyLoader::HillBirdCannonMax, 1),
        Key("cloud-chance", &EconomyLoader::HillCloudChance, 0.15f),
        Key("cloudpunch-chance", &EconomyLoader::HillCloudpunchChance, 0.1f),
        Key("plane-startdist", &EconomyLoader::HillPlaneStart, 500),
        Key("plane-chance", &EconomyLoader::HillPlaneChance, 0.5f),
        Key("eye-chance", &EconomyLoader::HillEyeChance, 0.05f),
        Key("tire-chance", &EconomyLoader::HillTireChance, 0.03f),
        Key("board-chance", &EconomyLoader::HillBoardChance, 0.05f),
        Key("bomb-startdist", &EconomyLoader::HillBombStart, 500),
        Key("bomb-chance", &EconomyLoader::HillBombChance, 0.05f),
        Key("bone-chance", &EconomyLoader::HillBoneChance, 0.1f),
        Key("cart-startdist", &EconomyLoader::HillCartStart, 500),
        Key("cart-chance", &EconomyLoader::HillCartChance, 0.04f),
        Key("lunchboxtreasure-startdist", &EconomyLoader::HillLunchboxTreasureStart, 0),
        Key("lunchboxtreasure-chance", &EconomyLoader::HillLunchboxTreasureChance, 0.02f),
        Key("lunchboxtreasure-starspawnmin", &EconomyLoader::HillLunchboxStarSpawnMin, 5),
        Key("lunchboxtreasure-starspawnmax", &EconomyLoader::HillLunchboxStarSpawnMax, 10),
        Key("foot-startdist", &EconomyLoader::HillFootStart, 2000),
        Key("foot-chance", &EconomyLoader::HillFootChance, 0.03f),
        Key("worm-startdist", &EconomyLoader::HillWormStart, 500),
        Key("worm-chance", &EconomyLoader::HillWormChance, 0.1f),
        Key("eyedude-startdist", &EconomyLoader::HillEyedudeStart, 1000),
        Key("eyedude-chance", &EconomyLoader::HillEyedudeChance, 0.13f),
        Key("trashcan-chance", &EconomyLoader::HillTrashChance, 0.1f),
        Key("powerpole-chance", &EconomyLoader::HillPowerPoleChance, 0.01f),
        Key("powerpole-startdist", &EconomyLoader::HillPowerPoleStart, 8000),
        Key("powerpole-chance-2", &EconomyLoader::HillPowerPoleChance2, 0.01f),
        Key("powerpole-startdist-2", &EconomyLoader::HillPowerPoleStart2, 100),
        Key("asteroid-startdist", &EconomyLoader::HillAsteroidStart, 2000),
        Key("asteroid-chance-single", &EconomyLoader::HillAsteroidChanceSingle, 0.04f),
        Key("asteroid-chance-shower", &EconomyLoader::HillAsteroidChanceShower, 0.01f),
        Key("asteroid-shower-min", &EconomyLoader::HillAsteroidShowerMin, 3),
        Key("asteroid-shower-max", &EconomyLoader::HillAsteroidShowerMax, 6),
        Key("hazard-chance-max", &EconomyLoader::HillHazardChanceMax, 0.15f),
        Key("hazard-dist-divisor", &EconomyLoader::HillHazardDistanceDivisor, 1250.0f),
        Key("hazard-chance-max-2", &EconomyLoader::HillHazardChanceMax2, 0.1f),
        Key("hazard-dist-divisor-2", &EconomyLoader::HillHazardDistanceDivisor2, 2500.0f),
        Key("hazard-beanratio", &EconomyLoader::HillHazardMaxBeanRatio, 1.0f),
        Key("hazard-exceed-multiplier", &EconomyLoader::HillHazardExceedMult, 1.5f),
        Key("meteor-star-amount", &EconomyLoader::HillMeteorStarAmount, 10),
        Key("meteor-vert-count", &EconomyLoader::HillMeteorVerticalCount, std::vector<int>{8, 8},
            ListMerge::PrefixOverwrites),
        Key("meteor-vert-space", &EconomyLoader::HillMeteorVerticalSpacing, std::vector<float>{8.0f, 16.0f},
            ListMerge::PrefixOverwrites),
        Key("meteor-horiz-space", &EconomyLoader::HillMeteorHorizontalSpacing,
            std::vector<float>{15.0f, 15.0f}, ListMerge::PrefixOverwrites),
        Key("trees-hill1", &EconomyLoader::Hill1Trees, std::vector<float>{0.09f, 0.08f, 0.08f, 0.15f},
            ListMerge::PrefixOverwrites),
        Key("bowlingball-chance", &EconomyLoader::Hill1BowlingChance, 0.01f),
        Key("boulder-chance", &EconomyLoader::Hill1BoulderChance, 0.03f),
        Key("car-chance", &EconomyLoader::Hill1CarChance, 0.04f),
        Key("mailbox-chance", &EconomyLoader::Hill1MailboxChance, 0.03f),
        Key("drool-startdist", &EconomyLoader::Hill1DroolStart, 3000),
        Key("drool-chance", &EconomyLoader::Hill1DroolChance, 0.1f),
        Key("manbear-startdist", &EconomyLoader::Hill1ManbearStart, 2000),
        Key("manbear-chance", &EconomyLoader::Hill1ManbearChance, 0.1f),
        Key("trees-hill2", &EconomyLoader::Hill2Trees, std::vector<float>{0.05f, 0.025f, 0.025f, 0.14f},
            ListMerge::PrefixOverwrites),
        Key("eyestick-startdist", &EconomyLoader::Hill2EyestickStart, 2500),
        Key("eyestick-chance", &EconomyLoader::Hill2EyestickChance, 0.008f),
        Key("eyestick-stick-min", &EconomyLoader::Hill2EyestickMin, 3),
        Key("eyestick-stick-max", &EconomyLoader::Hill2EyestickMax, 5),
        Key("eyestick-stump-min", &EconomyLoader::Hill2EyestickStumpMin, 0),
        Key("eyestick-stump-max", &EconomyLoader::Hill2EyestickStumpMax, 3),
        Key("pipe-startdist", &EconomyLoader::Hill2PipeStart, 500),
        Key("pipe-chance", &EconomyLoader::Hill2PipeChance, 0.13f),
        Key("pipe-max", &EconomyLoader::Hill2PipeMax, 1),
        Key("spikeball-startdist", &EconomyLoader::Hill2SpikeballStart, 4000),
        Key("spikeball-chance", &EconomyLoader::Hill2SpikeballChance, 0.05f),
        Key("cloudhook-startdist", &EconomyLoader::Hill2CloudhookStart, 6000),
        Key("whalebird-startdist", &EconomyLoader::Hill2WhalebirdStart, 8000),
        Key("whalebird-chance", &EconomyLoader::Hill2WhalebirdChance, 0.005f),
        Key("toaster-startdist", &EconomyLoader::Hill2ToasterStart, 7000),
        Key("toaster-chance", &EconomyLoader::Hill2ToasterChance, 0.02f),
        Key("umbrella-startdist", &EconomyLoader::Hill2UmbrellaStart, 200),
        Key("umbrella-chance", &EconomyLoader::Hill2UmbrellaChance, 0.008f),
        Key("cardrive-startdist", &EconomyLoader::Hill2CardriveStart, 3000),
        Key("cardrive-chance", &EconomyLoader::Hill2CardriveChance, 0.009f),
        Key("cardrive-max", &EconomyLoader::Hill2CardriveMax, 1),
        Key("trampoline-startdist", &EconomyLoader::Hill2TrampStart, 1500),
        Key("trampoline-chance", &EconomyLoader::Hill2TrampChance, 0.03f),
        Key("trampoline-chance-flip", &EconomyLoader::Hill2TrampChanceFlip, 0.1f),
        Key("camera-updown-timing", &EconomyLoader::CameraUpDownTime, 2.0f),
        Key("camera-up-delay", &EconomyLoader::CameraUpDelay, 1.0f),
        Key("deathwheel-timing", &EconomyLoader::DeathWheelUpDownTime, 1.0f),
        Key("deathwheel-moneyexplodes", &EconomyLoader::DeathWheelMoneyExplodes, true),
        Key("endscreen-delay", &EconomyLoader::endScreenDelay, 2.5f),
        Key("endbuttonorder", &EconomyLoader::endButtonOrder,
            std::vector<std::string>{"HomeButton", "AdButton", "StoreButton", "TheatreButton",
                                     "RestartButton"},
            ListMerge::PresentReplaces),
        Key("endbuttonareawidth", &EconomyLoader::endButtonAreaWidth, 2000.0f),
        Key("dist-per-star-bonus", &EconomyLoader::distPerStarBonus, 50),
        Key("end-duration-collected", &EconomyLoader::endDurationCollected, 0.5f),
        Key("end-duration-distance", &EconomyLoader::endDurationDistance, 0.5f),
        Key("end-duration-total", &EconomyLoader::endDurationTotal, 0.5f),
        Key("end-delay-collected", &EconomyLoader::endDelayCollected, 0.3f),
        Key("end-delay-distance", &EconomyLoader::endDelayDistance, 0.3f),
        Key("end-delay-total", &EconomyLoader::endDelayTotal, 0.5f),
        Key("featuredmerchcollection", &EconomyLoader::featuredMerchCollection, ""),
        Key("shirt_price", &EconomyLoader::muscleShirtPrice, "$20"),
        Key("shirt_url", &EconomyLoader::muscleShirtURL, ""),
        Key("showinfinitebean", &EconomyLoader::showInfiniteBean, false),
        Key("quarter_allowfree", &EconomyLoader::freeHatEnabled, false),
        Key("individual_hat", &EconomyLoader::specificHatCost, 1000),
        Key("individual_hat_usestars", &EconomyLoader::specificHatUseStars, true),
        Key("individual_hat_increment", &EconomyLoader::specificHatIncrement, 3),
        Key("individual_hat_cost_increment", &EconomyLoader::specificHatCostIncrement, 250),
        Key("fart-flames-usestars", &EconomyLoader::fartFlamesUseStars, false),
        Key("fart-bubbles-usestars", &EconomyLoader::fartBubblesUseStars, false),
        Key("fart-greengas-usestars", &EconomyLoader::fartGreenGasUseStars, false),
        Key("fart-rainbow-usestars", &EconomyLoader::fartRainbowUseStars, false),
        Key("fart-emoji-usestars", &EconomyLoader::fartEmojiUseStars, false),
        Key("fart-goop-usestars", &EconomyLoader::fartGoopUseStars, false),
        Key("fart-stream-usestars", &EconomyLoader::fartStreamUseStars, false),
        Key("fart-rocket-usestars", &EconomyLoader::fartRocketUseStars, false),
        Key("fart-trash-usestars", &EconomyLoader::fartTrashUseStars, false),
        Key("rescue-fly-usestars", &EconomyLoader::rescueFlyUseStars, true),
        Key("rescue-slug-usestars", &EconomyLoader::rescueSlugUseStars, true),
        Key("rescue-hamster-usestars", &EconomyLoader::rescueHamsterUseStars, true),
        Key("truckunlock_usestars", &EconomyLoader::monsterTruckUseStars, true),
        Key("rocketshipunlock_usestars", &EconomyLoader::rocketShipUseStars, true),
        Key("asteroidcream_usestars", &EconomyLoader::asteroidCreamUseStars, true),
        Key("grinder_usestars", &EconomyLoader::grinderUseStars, false),
        Key("grinder_starcost", &EconomyLoader::grinderStarCost, 25000),
        Key("supergrinder_usestars", &EconomyLoader::superGrinderUseStars, false),
        Key("supergrinder_starcost", &EconomyLoader::superGrinderStarCost, 20000),
        Key("infinitebean_usestars", &EconomyLoader::infBeanUseStars, false),
        Key("infinitebean_starcost", &EconomyLoader::infBeanStarCost, 50000),
        ReplaysOnKey("replayson"),
        Key("track_functions", &EconomyLoader::trackedEvents, std::vector<std::string>{},
            ListMerge::PresentReplaces),
        Key("trigger_functions", &EconomyLoader::triggerEvents, std::vector<std::string>{},
            ListMerge::PresentReplaces),
        Key("ui_subsets", &EconomyLoader::UIsubsets, std::vector<std::string>{},
            ListMerge::TextPresentReplaces),
        Key("economy_version", &EconomyLoader::subEconomyGroup, "CONTROL"),
    };
}

// Sets every field of the table to its built-in default.
void ApplyTableDefaults()
{
    // Fetching the keys here builds the table the first time, as this already runs during static
    // initialisation. Each default is assigned outright, not merged, so a list that a load made
    // longer returns to its default length.
    for (const Descriptor& descriptor : EconomyLoader::Keys()) {
        // The variant tells which kind of target the descriptor has, and the lambda is compiled
        // once for each kind. The default is copied, so the descriptor still holds it for the next
        // reset.
        std::visit(
            [&descriptor](auto field) {
                using Field = decltype(field);
                // The accessor is the one alternative that is not a pointer and cannot be
                // dereferenced, so it needs its own branch at compile time.
                if constexpr (std::is_same_v<Field, EconomyLoader::BoolAccessor>) {
                    // Goes through the setter so that the replay facade follows. With the default
                    // of true, applying the defaults turns replays on in both places, whatever was
                    // set before.
                    field.set(std::get<bool>(descriptor.defaultValue));
                } else {
                    *field = std::get<std::remove_pointer_t<Field>>(descriptor.defaultValue);
                }
            },
            descriptor.field);
    }
}

// The table holds its defaults from the start of the app run, before any load.
[[maybe_unused]] const bool defaultsApplied = (ApplyTableDefaults(), true);

} // namespace

// The single shared table, used for defaults, loading and lookup alike. It is handed out as const,
// so callers can change the fields it points to but not the entries.
const std::vector<EconomyLoader::KeyDescriptor>& EconomyLoader::Keys()
{
    // A local static is built on the first call, so the table is ready even when that call comes
    // during static initialisation, before a global vector might have been constructed. Later
    // calls reuse it.
    static const std::vector<KeyDescriptor> keys = BuildKeys();
    return keys;
}

// Finds the descriptor for a key name, or nullptr when the table has none. The pointer leads into
// the shared table, which does not change once built, so callers may keep it and must not delete
// it.
const EconomyLoader::KeyDescriptor* EconomyLoader::FindKey(std::string_view key)
{
    const std::vector<KeyDescriptor>& keys = Keys();
    // A linear walk with an exact match: case and separators count, so "daily-low" does not find
    // "daily_low". A load does not pay for this walk, since it goes through the table itself and
    // looks up the JSON members instead.
    auto it = std::find_if(keys.begin(), keys.end(), [key](const KeyDescriptor& d) { return d.key == key; });
    return it == keys.end() ? nullptr : &*it;
}

// Copies out the present value of a setting, whatever its type. The argument is a reference, so a
// result of FindKey must be checked for nullptr before it is dereferenced for this call.
EconomyLoader::FieldValue EconomyLoader::CurrentValue(const KeyDescriptor& descriptor)
{
    // The lambda states its return type because its branches yield bool, int, text or lists, and
    // std::visit needs one common type from all of them.
    return std::visit(
        [](auto field) -> FieldValue {
            // Only the replay switch takes this path; the other descriptors hold plain pointers.
            if constexpr (std::is_same_v<decltype(field), BoolAccessor>) {
                return field.get();
            } else {
                // The result holds the same alternative as the descriptor's default, so the two
                // can be compared directly. After loading 150 for "daily_low", this gives the int
                // 150 while the default still holds the int 100.
                return *field;
            }
        },
        descriptor.field);
}

// Needed before a load that should start from a known state, because loads stack: a key the new
// JSON leaves out keeps the value of the previous load, not its default. It also writes the save
// manager's replay switch, which is not part of this class.
void EconomyLoader::ResetToDefaults()
{
    // Comes first so that the reset functions called at the end already see the default fields.
    ApplyTableDefaults();
    baseEconomyFileLoaded = false;
    ForceLocalReadOnly = false;
    // Resets the tables that other code registered, in registration order, skipping those without
    // a reset function. They stay registered, so the next load still applies them.
    ResetEconomyTables();
}
