#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

// Records of the tables the store and the achievements own; their economy values are written by
// the functions below that those folders define with their tables.
struct AchievementData;
struct StoreData;

// An ordered map from id to record, as the store's catalogue (`StoreFunctions::StoreListingMap`)
// and the achievement tables (`AchievementFunctions::AchievementTable`) spell it.
template <class Record>
using EconomyRecordMap = nlohmann::ordered_map<std::string, Record, std::less<std::string>,
                                               std::allocator<std::pair<const std::string, Record>>>;

// The economy and tuning table: every price, reward, gift odd, spawn distance and chance, physics
// and timing number of the game, as static fields with built-in defaults. Each field has one key in
// the economy JSON format; the app's "economy" resource, the local backup "localEconomy" and the
// remote base and patch are laid over it in a fixed order, and each load also writes store prices
// and achievement awards. Readers take the fields directly when they start an object or a screen.
// One loader object lives in the first scene and survives scene changes; the table itself holds
// its defaults before that object exists.
class EconomyLoader : public engine::Component {
public:
    // Becomes the one loader object and survives scene changes.
    void Awake() override;

    // The table, in the economy format's own key order. Distances are run distance units, times
    // seconds, chances fractions from 0 to 1.

    // Title screen.
    static float TitleFadeTime;
    static float TitleHoldTime;
    static float TitleMoveTime;
    static float TitleSwitchTime;

    // Rewards for sharing and videos, share cooldowns (seconds).
    static int InstagramEarned;
    static int FacebookEarned;
    static int AdsEarned;
    static int AdsIncrement;
    static float AdsMultiplier;
    static bool AdsUseProgressCalc;
    static int FacebookCooldown;
    static int InstagramCooldown;

    // Prompts.
    static int NotificationPlaysUntilPrompt;
    static int NotificationStarsForEnabling;
    static int PlaysUntilRatingPrompt;

    // Gifts and daily mode.
    static std::string FirstBonus;
    static int DailyEarnedLow;
    static int DailyEarnedMed;
    static int DailyEarnedHigh;
    static float DailyHatChance;
    static float DailyMedChance;
    static float DailyHighChance;
    static float HatGiftHours;
    static std::string FirstDailyGift;
    static bool DailyScoreMode;
    static int Hill2UnlockDist;

    // Start vehicles and start explosives.
    static float Wheel0Speed;
    static float Wheel1Speed;
    static float Wheel2Speed;
    static float Wheel3Speed;
    static float Wheel4Speed;
    static float Wheel5Speed;
    static float Wheel6Speed;
    static float Wheel7Speed;
    static float Rocket1Speed;
    static float Rocket1Time;
    static float Rocket2Speed;
    static float Rocket2Time;
    static float Rocket3Speed;
    static float Rocket3Time;
    static float Rocket4Speed;
    static float Rocket4Time;
    static float Rocket6Speed;
    static float Rocket6Time;
    static float Rocket7Speed;
    static float Rocket7Time;
    static float Rocket4Burst;
    static float RampBomb1Power;
    static float RampBomb2Power;
    static float RampBomb3Power;
    static float RampBomb4Power;
    static float RampBomb5Power;
    static float RampBomb6Power;
    static float GoldenBikeSpeed;

    // The character (read when a run starts).
    static int WobzelInitBeanCount;
    static float WobzelBeanBase;
    static float WobzelAtomicMult;
    static int WobzelBeanStars;
    // Stars a bean is worth at each "bean" level; always 5 entries.
    static std::array<int, 5> WobzelBeanStarTiers;
    static float WobzelFrictionBase;
    static float WobzelFrictionReducePerUpgrade;
    static float WobzelBounceBase;
    static float WobzelBounceIncreasePerUpgrade;
    static float WobzelStarMagnetMult;
    static float WobzelTicketMagnetMult;
    static float WobzelLunchboxFrequencyIncrement;
    static float PortalTravelDistance;
    static float PortalTravelTime;
    static float PortalExitDelay;

    // Rescue animals and ride-on vehicles.
    static int RescueStart;
    static int RescueIncrement;
    static int RescueSharkFlops;
    static float RescueSharkFloptime;
    static int RescueHamsterDist;
    static float RescueHamsterIdleTime;
    static float RescueHamsterBoostTime;
    static float RescueHamsterTorque;
    static int RescueFlyDist;
    static float RescueFlyIdleTime;
    static float RescueFlyBoostTime;
    static float RescueFlyIdleForce;
    static float RescueFlyBoostForce;
    static float RescueFlyWaveHeight;
    static float RescueFlyWaveFreq;
    static int RescueSlugDist;
    static float RescueSlugIdleTime;
    static float RescueSlugBoostTime;
    static float RescueSlugSpeed;
    static float RescueSlugAcc;
    static float RescueSlugDec;
    static float RocketShipBaseTime;
    static float RocketShipAddTime;
    static int MonsterTruckDist;
    static int AsteroidCreamPowerAdd;

    // Tap meter.
    static float TapsPerSecondMeterMax;
    static float TapsPerSecondMeterSpan;
    static float TapsPerSecondMeterTireFactor;
    static float TapsPerSecondMeterTween;

    // Run pacing and help drops.
    static float countdownTick;
    static int maxDistanceNeedHelp;
    static float chanceOfHelpBoost;
    static float chanceOfBoostBeingMeteor;

    // Stars and tickets on the hill.
    static float HillStarChance;
    static float HillStarcloudChance;
    static float HillStarcloudMinHeight;
    static float HillStarcloudMaxHeight;
    static float HillStarcloudWobzelMinHeight;
    static float HillStarblockChance;
    static float HillStarblockHeight;
    static int HillStarblockXCount;
    static int HillStarblockYCount;
    static std::vector<int> HillStarshapeDistance;
    static std::vector<float> HillStarshapeHeight;
    static std::vector<float> HillStarshapeHeightChance;
    static std::vector<std::string> HillStarshapeGroup;
    static std::vector<float> HillStarshapeGroupChance;
    static float HillTicketChance;

    // Hill objects on both hills: start distances, chances and caps.
    static int HillVehicleStart;
    static float HillVehicleChance;
    static float HillBikeChance;
    static float HillTruckChance;
    static float HillRocketChance;
    static int HillJellyStart;
    static float HillJellyChance;
    static int HillJellyMax;
    static int HillJellyMaxIncrement;
    static int HillFlatchyStart;
    static float HillFlatchyChance;
    static int HillFlatchyMax;
    static int HillBirdCannonStart;
    static float HillBirdCannonChance;
    static float HillBirdCannonChanceAdd;
    static float HillBirdCannonPowerBase;
    static int HillBirdCannonMax;
    static float HillCloudChance;
    static float HillCloudpunchChance;
    static int HillPlaneStart;
    static float HillPlaneChance;
    static float HillEyeChance;
    static float HillTireChance;
    static float HillBoardChance;
    static int HillBombStart;
    static float HillBombChance;
    static float HillBoneChance;
    static int HillCartStart;
    static float HillCartChance;
    static int HillLunchboxTreasureStart;
    static float HillLunchboxTreasureChance;
    static int HillLunchboxStarSpawnMin;
    static int HillLunchboxStarSpawnMax;
    static int HillFootStart;
    static float HillFootChance;
    static int HillWormStart;
    static float HillWormChance;
    static int HillEyedudeStart;
    static float HillEyedudeChance;
    static float HillTrashChance;
    static float HillPowerPoleChance;
    static int HillPowerPoleStart;
    static float HillPowerPoleChance2;
    static int HillPowerPoleStart2;
    static int HillAsteroidStart;
    static float HillAsteroidChanceSingle;
    static float HillAsteroidChanceShower;
    static int HillAsteroidShowerMin;
    static int HillAsteroidShowerMax;
    static float HillHazardChanceMax;
    static float HillHazardDistanceDivisor;
    static float HillHazardChanceMax2;
    static float HillHazardDistanceDivisor2;
    static float HillHazardMaxBeanRatio;
    static float HillHazardExceedMult;
    static int HillMeteorStarAmount;
    static std::vector<int> HillMeteorVerticalCount;
    static std::vector<float> HillMeteorVerticalSpacing;
    static std::vector<float> HillMeteorHorizontalSpacing;

    // Hill 1 objects.
    static std::vector<float> Hill1Trees;
    static float Hill1BowlingChance;
    static float Hill1BoulderChance;
    static float Hill1CarChance;
    static float Hill1MailboxChance;
    static int Hill1DroolStart;
    static float Hill1DroolChance;
    static int Hill1ManbearStart;
    static float Hill1ManbearChance;

    // Hill 2 objects.
    static std::vector<float> Hill2Trees;
    static int Hill2EyestickStart;
    static float Hill2EyestickChance;
    static int Hill2EyestickMin;
    static int Hill2EyestickMax;
    static int Hill2EyestickStumpMin;
    static int Hill2EyestickStumpMax;
    static int Hill2PipeStart;
    static float Hill2PipeChance;
    static int Hill2PipeMax;
    static int Hill2SpikeballStart;
    static float Hill2SpikeballChance;
    static int Hill2CloudhookStart;
    static int Hill2WhalebirdStart;
    static float Hill2WhalebirdChance;
    static int Hill2ToasterStart;
    static float Hill2ToasterChance;
    static int Hill2UmbrellaStart;
    static float Hill2UmbrellaChance;
    static int Hill2CardriveStart;
    static float Hill2CardriveChance;
    static int Hill2CardriveMax;
    static int Hill2TrampStart;
    static float Hill2TrampChance;
    static float Hill2TrampChanceFlip;

    // End of the run and the end screen.
    static float CameraUpDownTime;
    static float CameraUpDelay;
    static float DeathWheelUpDownTime;
    static bool DeathWheelMoneyExplodes;
    static float endScreenDelay;
    static std::vector<std::string> endButtonOrder;
    static float endButtonAreaWidth;
    static int distPerStarBonus;
    static float endDurationCollected;
    static float endDurationDistance;
    static float endDurationTotal;
    static float endDelayCollected;
    static float endDelayDistance;
    static float endDelayTotal;

    // Store.
    static std::string featuredMerchCollection;
    static std::string muscleShirtPrice;
    static std::string muscleShirtURL;
    static bool showInfiniteBean;
    static bool freeHatEnabled;
    static int specificHatCost;
    static bool specificHatUseStars;
    static int specificHatIncrement;
    static int specificHatCostIncrement;
    static bool fartFlamesUseStars;
    static bool fartBubblesUseStars;
    static bool fartGreenGasUseStars;
    static bool fartRainbowUseStars;
    static bool fartEmojiUseStars;
    static bool fartGoopUseStars;
    static bool fartStreamUseStars;
    static bool fartRocketUseStars;
    static bool fartTrashUseStars;
    static bool rescueFlyUseStars;
    static bool rescueSlugUseStars;
    static bool rescueHamsterUseStars;
    static bool monsterTruckUseStars;
    static bool rocketShipUseStars;
    static bool asteroidCreamUseStars;
    static bool grinderUseStars;
    static int grinderStarCost;
    static bool superGrinderUseStars;
    static int superGrinderStarCost;
    static bool infBeanUseStars;
    static int infBeanStarCost;

    // Switches and lists.
    // "replayson" is SaveManager::replaysOn (mirrored to ReplayManager::replaysEnabled).
    // Allow-list of "track" events.
    static std::vector<std::string> trackedEvents;
    // Event names that would flush the event cache.
    static std::vector<std::string> triggerEvents;
    // Names of interface subsets.
    static std::vector<std::string> UIsubsets;
    // Label of the economy group in force ("CONTROL", "REMOTE", "PATCHED" or the data's own).
    static std::string subEconomyGroup;

    // Loading state --------------------------------------------------------------------------

    // Set once the local sources were loaded or remote values were applied; the start-up load is
    // then skipped. Never cleared.
    static bool baseEconomyFileLoaded;
    // Debug switch: the start-up load runs even after remote values were applied.
    static bool ForceLocalReadOnly;
    // The one loader object; none until the first scene creates it.
    static engine::Handle<EconomyLoader> instance;

    // The key table ---------------------------------------------------------------------------

    // How a loaded list is laid over the field's current list.
    enum class ListMerge {
        // Not a list key.
        None,
        // A shorter loaded list overwrites the first entries; an equal or longer one replaces.
        PrefixOverwrites,
        // The loaded list replaces the current one when it has at least one entry.
        NonEmptyReplaces,
        // Star-group chances: laid over and sized to the star-group list in force.
        FollowsGroups,
        // The loaded list replaces the current one whenever the key is present.
        PresentReplaces,
        // As PresentReplaces, read from the value's text only (a JSON array reads as one empty entry).
        TextPresentReplaces,
    };
    // A bool field of another class, reached through functions.
    struct BoolAccessor {
        bool (*get)() = nullptr;
        void (*set)(bool) = nullptr;
    };
    // The field a key reads and writes.
    using FieldRef = std::variant<float*, int*, bool*, std::string*, std::vector<int>*, std::vector<float>*,
                                  std::vector<std::string>*, BoolAccessor>;
    // A field's value.
    using FieldValue = std::variant<float, int, bool, std::string, std::vector<int>, std::vector<float>,
                                    std::vector<std::string>>;
    // One key of the economy format: its JSON key, its field, its built-in default and, for lists,
    // how a load merges it.
    struct KeyDescriptor {
        std::string_view key;
        FieldRef field;
        FieldValue defaultValue;
        ListMerge merge = ListMerge::None;
    };

    // Every key of the format, in the order a load reads them and the backup writes them.
    static const std::vector<KeyDescriptor>& Keys();
    // The descriptor of a key, or nullptr when the key is not in the format.
    static const KeyDescriptor* FindKey(std::string_view key);
    // The current value of a key's field.
    static FieldValue CurrentValue(const KeyDescriptor& descriptor);
    // Puts every field back to its built-in default, clears the loading flags, sets the label to
    // "CONTROL" and resets the registered tables (the store catalogue and the achievement tables:
    // prices and awards unset).
    static void ResetToDefaults();

    // Loading order ---------------------------------------------------------------------------

    // The start-up load when the splash ends: the app's "economy" resource and then the backup,
    // unless remote values were applied before (or ForceLocalReadOnly is on).
    static void LoadPricesRemote();
    // As LoadPricesRemote, with the resource's text given (none when the resource is missing).
    static void LoadPricesRemote(const std::optional<std::string>& resourceText);
    // Applies the "economy" resource and then, unless forceBaseFile, the backup.
    static void LoadPricesFromLocal(bool forceBaseFile);
    // As LoadPricesFromLocal, with the resource's text given (none when the resource is missing).
    static void LoadPricesFromLocal(const std::optional<std::string>& resourceText, bool forceBaseFile);
    // After a remote configuration was activated (the backend bridge calls it first): when the
    // loader object exists, takes the remote variables; otherwise nothing.
    static void InitRemoteVariables();
    // After InitRemoteVariables: when the loader object exists, applies the remote base and patch and
    // rewrites the backup; otherwise nothing.
    static void InitWithRemoteConfigCoroutine();
    // The registered tables' remote values: the sweepstakes entry distance from
    // "distance_to_enter_sweepstakes" (25000 without a server value).
    static void LoadRemoteVariables();
    // Applies the remote texts "economyJSON" and then "patchJSON" (an unavailable remote configuration
    // counts as empty texts).
    static void LoadEconomyFromRemoteConfig();
    // Applies the remote base and then the patch, labelling the economy "REMOTE" and "PATCHED" before
    // each, then rewrites the backup and sets baseEconomyFileLoaded.
    static void LoadEconomyFromRemoteConfig(std::string_view economyJSON, std::string_view patchJSON);

    // Reading rules ---------------------------------------------------------------------------

    // Lays one JSON object over the table, then writes store prices and achievement awards.
    // Keys outside the format are ignored; a value that is not an object changes nothing.
    static void LoadEconomyFromData(const engine::JsonValue& data);
    // The number of `data` as a float; defaultValue when absent (nullptr) or null.
    static float GetValue(const engine::JsonValue* data, float defaultValue);
    // The number of `data` cut toward zero; a number outside the int range is clamped and logged
    // under `key`. defaultValue when absent or null.
    static int GetValue(const engine::JsonValue* data, int defaultValue, std::string_view key = {});
    // The boolean of `data`: true/false, or a text ("true"/"false" in any case; "" is false and any
    // other text true). defaultValue when absent or null.
    static bool GetValue(const engine::JsonValue* data, bool defaultValue);
    // An int list from a JSON array or a text cut at `splitter`; empty when absent or null.
    static std::vector<int> GetValueArrayInt(const engine::JsonValue* data, std::string_view splitter);
    // A float list, read the same way.
    static std::vector<float> GetValueArrayFloat(const engine::JsonValue* data, std::string_view splitter);
    // A text list, read the same way.
    static std::vector<std::string> GetValueArrayString(const engine::JsonValue* data,
                                                        std::string_view splitter);
    // `input` with each splitter followed by one blank shortened to the splitter, then cut at every
    // occurrence of the splitter's first character; empty pieces stay.
    static std::vector<std::string> SplitStringArray(std::string_view input, std::string_view splitter);
    // The member `key` of an economy object, or nullptr when absent (or `data` is no object).
    static const engine::JsonValue* FindMember(const engine::JsonValue& data, std::string_view key);
    // Writes the star prices of every catalogue record found in `data`: a tier price list for the
    // tiered upgrades (an empty list keeps the old one), a number for every other item. Defined with the
    // store's catalogue (store/StoreEconomyTable.cpp).
    static void UpdateStoreStarPrices(EconomyRecordMap<std::vector<StoreData>>& listing,
                                      const engine::JsonValue& data);
    // Writes the star award of every achievement of `listing` found in `data`. Defined with the
    // achievement tables (meta/achievements/AchievementEconomyTable.cpp).
    static void UpdateAchievementStarAwards(EconomyRecordMap<AchievementData>& listing,
                                            const engine::JsonValue& data);

    // Tables of other folders that the economy sets -----------------------------------------------

    // A table a folder above the core owns whose values each economy load writes (the store's star
    // prices, the achievements' star awards). The folder registers it from its own registration.
    struct EconomyTable {
        // Writes the table's values found in an applied economy object.
        std::function<void(const engine::JsonValue& data)> apply;
        // The table's members for the economy backup, each followed by ","; "" when it holds none.
        std::function<std::string()> backupMembers;
        // Puts the table back to its built-in values.
        std::function<void()> reset;
        // Takes the table's values from the remote configuration (with LoadRemoteVariables).
        std::function<void()> loadRemote;
    };
    // Registers a table under `name`; a second registration under the same name replaces the first
    // and keeps its place. Tables are applied, backed up and reset in registration order.
    static void RegisterEconomyTable(const std::string& name, EconomyTable table);
    // The registered tables' backup members, in registration order.
    static std::string EconomyTablesBackupMembers();
    // Puts every registered table back to its built-in values (with ResetToDefaults).
    static void ResetEconomyTables();
    // Takes every registered table's remote values (with LoadRemoteVariables).
    static void LoadEconomyTablesRemote();

    // Track events, remote data blocks and economy values in texts -------------------------------

    // Reports the app's pause as the "track" event "pauseApp" (a resume as "resumeApp").
    void OnApplicationPause(bool paused) override;
    // Reports the app's quit as the "track" event "exitApp".
    void OnApplicationQuit() override;

    // Names that pass the "track" gate whatever the allow-list holds.
    static const std::vector<std::string> alwaysTrackedEvents;
    // The app's own fart-group costs and featured offers (resources "fartgroups" and "featuredlist"),
    // parsed once on first use; none when a resource is missing or malformed.
    static std::optional<engine::JsonValue> FartGroupJSON_Local;
    static std::optional<engine::JsonValue> FeaturedListJSON_Local;
    // The remote blocks "fart_groups", "featured_list" and "store_order_pages", held once found.
    static std::optional<engine::JsonValue> FartGroupJSON_RemoteConfig;
    static std::optional<engine::JsonValue> FeaturedListJSON_RemoteConfig;
    static std::optional<engine::JsonValue> StoreOrderPagesJSON_RemoteConfig;
    // The remote configuration's parsed JSON value of a key (none while it has not started or for
    // a value that is not JSON). Unset reads the backend bridge (FirebaseManager::GetRemoteJSON);
    // tests replace it.
    static std::function<std::optional<engine::JsonValue>(const std::string& key)> getRemoteJSON;

    // Sends the social and backend "track" events for `eventName` when it is on the allow-list or
    // on alwaysTrackedEvents (exact, case-sensitive); otherwise does nothing.
    static void TrackEvent(const std::string& eventName);
    // Raises the social app event `eventName` with the install id, the device id, the economy label
    // (when logEconomyVersion) and `functionCalled` (when not empty).
    static void FBLogAdd(const std::string& eventName, const std::string& functionCalled,
                         bool logEconomyVersion);
    // Sends the cached events; nothing fills the cache, so this does nothing.
    static void SubmitCachedEvents() {}
    // The fart-group costs (group id to star cost): the remote block when it has a member, else the
    // app's own; an empty object when neither exists.
    static engine::JsonValue GetFartGroups();
    // The featured offers: "data" of the remote block, else of the app's own list; none without either.
    static std::optional<engine::JsonValue> GetFeaturedList();
    // Store page ids in display order from the remote block; none when no block is held.
    static std::optional<std::vector<std::string>> GetStoreOrderPages();
    // The stars a bean is worth at the saved "bean" level.
    static int GetCurrentBeanStars();
    // Forgets the parsed and remote blocks and the remote wiring. For the test harness.
    static void ResetDataBlocks();

private:
    // True when the start-up load should run now.
    static bool LocalLoadWanted();
    // Parses and applies one local source; false when the text does not parse.
    static bool ApplyLocalText(std::string_view text);
    // One remote step: label, parse, apply, with its messages.
    static void ApplyRemoteText(std::string_view text, const char* label, const char* name);
};
