/*
 * Carries out purchases: it sets the saved ownership or level, reports the event, and for hats
 * also takes the stars. Changes go into SaveManager's fields first and are then written by one
 * CloudSave call, so a new grant belongs before that call. PurchaseRandomHat picks a hat and hands
 * over to PurchaseSpecificHat, which does the charging for both. The rest handles leaving the
 * store, playing its sounds, opening the shirt page and resetting progress by a key sequence.
 */
#include "core/AnalyticsEvents.h"
#include "store/StoreFunctions.h"

#include <algorithm>
#include <string>

#include "core/EconomyLoader.h"
#include "core/LoadingController.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "core/iOSVersionChecker.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "online/FirebaseManager.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "platform/cloud_save/CloudSave.h"
#include "presentation/SoundManager.h"
#include "store/StoreSaveKeys.h"

// Spending stars and granting what they bought: items, hats, random hats; the store's exits, sounds,
// purchase analytics and the hidden progress reset.

#ifndef TZ_DEBUG_TOOLS
#define TZ_DEBUG_TOOLS 0
#endif
#ifndef TZ_STORE_RESET_KEYS
// The array takes exactly seven values: a shorter replacement leaves the remaining places zero,
// and a longer one does not compile.
#define TZ_STORE_RESET_KEYS 1, 1, 2, 3, 5, 8, 13
#endif

const std::array<int, 7> StoreFunctions::DEBUG_ResetSequence = {TZ_STORE_RESET_KEYS};
bool StoreFunctions::debugResetEnabled = TZ_DEBUG_TOOLS != 0;

namespace {

const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

// The price of a random hat: the quarter machine's.
int RandomHatPrice()
{
    return StoreFunctions::GetStoreData("store_hats", "quartermachine").Cost;
}

void LogToSocialAndBackend(const std::string& eventName, const AnalyticsEvents::Parameters& parameters)
{
    AnalyticsEvents::LogEventFacebook(eventName, parameters);
    FirebaseManager::LogFirebase(eventName, parameters);
}

} // namespace

// Only the amount has an effect; the item and trigger are accepted but not used. Zero, as for a
// free hat, leaves the currency untouched.
void StoreFunctions::SpendStars(int amount, const std::string& /*item*/, const std::string& /*trigger*/)
{
    if (amount != 0) {
        SaveManager::SpendCurrency(amount);
    }
}

// Grants an item without taking any stars, so the charge is the caller's part. The branches go
// from special to general: upgrade level, the two vehicles, then the plain flag. An id that fits
// none is reported as an error and gets no purchase log, though the buy sound and the first two
// events have gone out by then.
void StoreFunctions::PurchaseItem(const std::string& type)
{
    PlaySFXBuy();
    AnalyticsEvents::LogEventFacebook("Purchased Item", AnalyticsEvents::Parameters{{"Item", type}});
    EconomyLoader::TrackEvent("starPurchaseItem");
    bool granted = true;
    int newLevel = 0;
    if (platform::CloudInt* level = StoreUpgradeLevel(type)) {
        // A level at or past its top (merged from another device, say) is kept as it is.
        const int top = type == "asteroidcreamupgrades" ? 5 : 4;
        // With a top of 4, level 2 becomes 3 and 4 stays 4. A negative level is lifted to 0 first,
        // so -1 becomes 1.
        newLevel = level->Value() >= top ? level->Value() : std::max(level->Value(), 0) + 1;
        level->SetValue(newLevel);
    } else if (type == "rocketshipunlock") {
        // Both vehicle ids also have a row in the ownership table, so these branches must stay
        // ahead of the general one, which would set the purchase but not equip the vehicle.
        SaveManager::rocketshippurchased.SetValue(true);
        SaveManager::rocketshipequipped.SetValue(true);
    } else if (type == "truckunlock") {
        SaveManager::truckpurchased.SetValue(true);
        SaveManager::truckequipped.SetValue(true);
    } else if (platform::CloudBool* flag = StoreOwnershipFlag(type)) {
        flag->SetValue(true);
    } else {
        granted = false;
        AnalyticsEvents::LogErrorToFirebase("Store item not implemented of given type: " + type);
    }
    platform::CloudSave::Get().Save();
    if (!granted) {
        return;
    }
    if (StoreItemIsTiered(type)) {
        AnalyticsEvents::LogTierItemToFirebase(type, newLevel);
    } else {
        AnalyticsEvents::LogStoreItemPurchaseToFirebase(type);
    }
    if (ItemIsFart(type)) {
        LogPurchasedFart(type);
    }
}

// Grants, equips, reports, charges and saves, in that order. The cost given is used just for a hat
// chosen and paid for; free takes precedence over random, so a free random hat costs 0 and is
// tracked as "freePurchaseHat". The balance is not compared here; PurchaseRandomHat does that
// before it calls.
void StoreFunctions::PurchaseSpecificHat(const std::string& type, int cost, bool wasRandom, bool wasFree)
{
    PlaySFXBuy();
    if (platform::CloudBool* flag = SaveManager::GetHatCloudBool(type)) {
        flag->SetValue(true);
    }
    // A bought hat is worn, also when it was already the worn one.
    PlaySFXEquip();
    // Set directly because EquipHat toggles and would take off a hat that is already worn.
    SaveManager::hat.SetValue(type);
    AnalyticsEvents::LogEventFacebook(
        "Purchased Hat", AnalyticsEvents::Parameters{
                             {"Hat", type}, {"Random", TrueFalse(wasRandom)}, {"Free", TrueFalse(wasFree)}});
    AnalyticsEvents::LogHatPurchaseToFirebase(type, wasFree, wasRandom);
    if (!wasRandom && !wasFree) {
        LogPurchasedHat(type, cost);
    }
    int price = cost;
    std::string trigger = "starPurchaseHatSpecific";
    if (wasFree) {
        price = 0;
        trigger = "freePurchaseHat";
    } else if (wasRandom) {
        price = RandomHatPrice();
        trigger = "starPurchaseHat";
    }
    EconomyLoader::TrackEvent(trigger);
    SpendStars(price, "hat_" + type, trigger);
    // Comes last so that the flag, the worn hat and the star balance go into the same save.
    platform::CloudSave::Get().Save();
}

// Works as a toggle: tapping the worn hat stores "none". Nothing is saved here; the home and play
// buttons save on the way out.
void StoreFunctions::EquipHat(const std::string& type)
{
    PlaySFXEquip();
    SaveManager::hat.SetValue(SaveManager::hat.Value() == type ? "none" : type);
}

// Returns the hat's name, or an empty string when no hat is left or the stars fall short, in which
// case nothing has changed.
std::string StoreFunctions::PurchaseRandomHat(bool wasFree)
{
    std::vector<std::string> unowned = GetOwnedHats(false);
    if (unowned.empty()) {
        engine::Log::Warning("Somehow random hat purchase was called when all hats are owned");
        return "";
    }
    if (!wasFree && SaveManager::GetCurrency() < RandomHatPrice()) {
        engine::Log::Warning("Random hat not bought: " + std::to_string(SaveManager::GetCurrency()) +
                             " stars do not cover its price of " + std::to_string(RandomHatPrice()));
        return "";
    }
    // The list size is the upper bound, so RangeInt has to exclude it: with 3 hats the valid
    // indexes are 0 to 2. The reference points into the local list, which the purchase does not
    // touch.
    const std::string& hat =
        unowned[static_cast<std::size_t>(engine::Random::RangeInt(0, static_cast<int>(unowned.size())))];
    // For a random hat the cost passed here is neither charged nor logged; the quarter machine's
    // price, checked above, is what counts.
    PurchaseSpecificHat(hat, EconomyLoader::specificHatCost, true, wasFree);
    return hat;
}

void StoreFunctions::DoHomeButton()
{
    PlaySFXTap();
    // Saved before the scene load starts, and also when there is no loader to leave with.
    platform::CloudSave::Get().Save();
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoadTitle(0.25f, 1.0f, 0.0f);
    }
    EconomyLoader::TrackEvent("storeGotoTitle");
}

void StoreFunctions::DoPlayButton()
{
    PlaySFXTap();
    platform::CloudSave::Get().Save();
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartHybridLoad(StringConst::Scenes::Game, 0.25f, 1.0f, 0.0f);
    }
    EconomyLoader::TrackEvent("storePlayGame");
}

void StoreFunctions::PlaySFXTap()
{
    SoundManager::PlaySound("ui_button-tap", true, false, 0.0f, 1.0f, 1.0f);
}

void StoreFunctions::PlaySFXEquip()
{
    SoundManager::PlaySound("store_equip-item", true, false, 0.0f, 1.0f, 1.0f);
}

void StoreFunctions::PlaySFXBuy()
{
    SoundManager::PlaySound("store_buy-item", true, false, 0.0f, 1.0f, 1.0f);
}

void StoreFunctions::OpenShirtURL()
{
    // Tracked before the page is checked, so the event counts taps, not opened pages.
    EconomyLoader::TrackEvent("storeOpenMerchWeb");
    const std::string url = EconomyLoader::muscleShirtURL;
    if (!IsShopPage(url)) {
        engine::Log::Warning("shirt page \"" + url + "\" is not on the shop host; not opened");
        return;
    }
    platform::UrlOpener::Get().Open(url);
}

std::string StoreFunctions::ShopHost()
{
    std::string host = platform::Settings::Get().RequireHost("shop_host", "Shirt shop");
    // Trailing slashes must go because IsShopPage expects the slash right after the host; with one
    // left on, the next character would be the first of the path and the page would be refused.
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    return host;
}

bool StoreFunctions::IsShopPage(std::string_view url)
{
    // Only the shop's own https pages open; economy or remote values cannot send the player elsewhere.
    const std::string host = ShopHost();
    // A matching prefix is not enough, as a longer host name can begin with the same letters. The
    // host must be followed by the end, a slash or a question mark, and the size test comes first
    // so the index stays inside the view.
    return !host.empty() && host.starts_with("https://") && url.starts_with(host) &&
           (url.size() == host.size() || url[host.size()] == '/' || url[host.size()] == '?');
}

void StoreFunctions::LogEquippedFart()
{
    LogToSocialAndBackend("equippedFart", {{"equipped", SaveManager::fart.Value()}});
}

void StoreFunctions::LogPurchasedFart(const std::string& which)
{
    const StoreData data = GetStoreData("store_farts", which);
    // An empty Type marks a record that was not found; its cost is logged as empty rather than as
    // 0.
    const std::string cost = data.Type.empty() ? "" : std::to_string(data.Cost);
    LogToSocialAndBackend("purchasedFart", {{"type", which}, {"currency", "stars"}, {"cost", cost}});
}

void StoreFunctions::LogPurchasedHat(const std::string& which, int starCost)
{
    LogToSocialAndBackend("purchasedHat",
                          {{"type", which}, {"currency", "stars"}, {"cost", std::to_string(starCost)}});
}

bool StoreFunctions::RunningiOS10()
{
    const bool running = iOSVersionChecker::VersionIsEqualOrGreaterThan("10", false);
    engine::Log::Info(running ? "Running iOS 10+" : "Not Running iOS 10+");
    return running;
}

// Compares one key per call with the next in the sequence. The first right key leaves 6 to go, and
// the seventh starts the reset.
void StoreFunctions::DEBUG_AdvanceResetCode(int key)
{
    if (!debugResetEnabled) {
        return;
    }
    if (key != DEBUG_ResetSequence[static_cast<std::size_t>(DEBUG_ResetCodePos)]) {
        engine::Log::Info("Incorrect, reset canceled");
        // The wrong key is not tried as a new first key, so the sequence starts over with the next
        // press. Returning to 0 here and after a full match keeps the position within the array.
        DEBUG_ResetCodePos = 0;
        return;
    }
    ++DEBUG_ResetCodePos;
    const int left = static_cast<int>(DEBUG_ResetSequence.size()) - DEBUG_ResetCodePos;
    if (left > 0) {
        engine::Log::Info(std::to_string(left) + " left to full reset");
        return;
    }
    engine::Log::Warning("Reset debug sequence matched, proceeding...");
    DEBUG_ResetCodePos = 0;
    DEBUG_ResetAllProgress(true, true);
}

// Repeats the enabled test because it can be called without the key sequence, and needs both
// confirmations to be true.
void StoreFunctions::DEBUG_ResetAllProgress(bool areYouSure, bool areYouVerySure)
{
    if (!debugResetEnabled || !areYouSure || !areYouVerySure) {
        return;
    }
    SaveManager::DEBUG_ResetAbsolutelyEverything(true, true);
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoadTitle(0.25f, 1.0f, 0.0f);
    }
}
