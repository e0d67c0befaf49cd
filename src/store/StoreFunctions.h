#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include <nlohmann/ordered_map.hpp>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "store/StoreData.h"

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
} // namespace engine

class StoreItemSpriteReference;
class WobzelDollStore;
class WobzelEffectDemo;

// The store's fixed data: every item the player can own, grouped by store page in display order,
// the default page order, the tiered and fart-effect id lists and the store's marker colours.
// The catalogue is built once per app run; the economy writes prices into it and the string
// tables write texts into it, both keyed by the item id. The store's rules and screens build on it.
// As a component it sits on the store screen's object and holds one visit's hat and gift state.
class StoreFunctions : public engine::Cloneable<StoreFunctions> {
public:
    // Page id to the page's records, in the catalogue's own page order.
    using StoreListingMap = nlohmann::ordered_map<std::string, std::vector<StoreData>>;

    // Every page of the catalogue with its records in display order; lookups that search all
    // pages go through them in this order.
    static StoreListingMap StoreListing;
    // Registers the catalogue's star prices with the economy table (written by every economy load,
    // backed up with it, rebuilt by its reset), and the sweepstakes' entry distance with its remote
    // values. The app's registration calls it.
    static void RegisterEconomyTable();
    // The default order of the store's pages (the merchandise page is not among them).
    static const std::vector<std::string> StorePageOrder;

    static constexpr engine::Color COLOR_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    // Colour of an earned tier pip.
    static constexpr engine::Color COLOR_YELLOW{0.73333335f, 0.6745098f, 0.3882353f, 1.0f};
    // Colour of an unearned tier pip.
    static constexpr engine::Color COLOR_GRAY{0.52f, 0.52f, 0.52f, 1.0f};
    static constexpr engine::Color COLOR_DARKGRAY{0.36f, 0.36f, 0.36f, 1.0f};
    // Award of the first-drop achievement when the bean's first price does not apply.
    static constexpr int firstDropFallbackEarnings = 200;

    // The 14 tiered upgrade ids.
    static constexpr std::array<std::string_view, 14> unequippable = {"bean",
                                                                      "atomic",
                                                                      "rubber",
                                                                      "babyoil",
                                                                      "magnet",
                                                                      "ticketmagnet",
                                                                      "lunchboxtreasure",
                                                                      "biketime",
                                                                      "flatchy",
                                                                      "jellyfish",
                                                                      "birdcannonrate",
                                                                      "trucktime",
                                                                      "rocketshiptime",
                                                                      "asteroidcreamupgrades"};
    // The 9 fart-effect ids.
    static constexpr std::array<std::string_view, 9> fartList = {
        "fart-flames", "fart-bubbles", "fart-greengas", "fart-rainbow", "fart-emoji",
        "fart-goop",   "fart-stream",  "fart-rocket",   "fart-trash"};

    // True for exactly the 14 tiered upgrade ids, whose price is a list of tier prices.
    static bool StoreItemIsTiered(std::string_view val);
    // The saved level of a tiered upgrade (0 to 4, the cream upgrades 0 to 5); -1 for "asteroidcream";
    // 0 for every other id.
    static int GetCurrentTier(std::string_view type);

    // Ownership ------------------------------------------------------------------------------

    // False for the items whose star pricing the economy has switched off (the fart effects, the
    // rescue fly, slug and hamster, the vehicles, the asteroid cream, the grinders and the infinite
    // beans); true for every other id.
    static bool StoreItemUsesStars(std::string_view id);
    // Whether the player owns the item: every item the economy does not price in stars; a plain item
    // by its saved flag; a tiered upgrade at its top level (4, the cream upgrades 5). Unknown ids are
    // not owned. No side effect.
    static bool GetPurchased(std::string_view type);

    // The first record on page `catName` whose id is `itemName`; the empty record when none.
    static StoreData GetStoreData(std::string_view catName, std::string_view itemName);
    // The first record with that id on any page, pages in catalogue order; the empty record when none.
    static StoreData GetStoreData(std::string_view itemName);
    // The star price of an item on a page as decimal text; "LOADING" when there is no such item.
    static std::string GetStoreCost(std::string_view listKey, std::string_view dataType);
    // The item ids of a page in display order; empty for a page that does not exist.
    static std::vector<std::string> GetStoreListingOrder(std::string_view catName);

    // The store's page order: the remote one when there is one, else StorePageOrder.
    static std::vector<std::string> GetStorePageOrder();
    // Entry of the store scene: the store music, the localised catalogue texts, "open_shop".
    static void StartStore();

    // The hat manifest, parsed on the first call and kept; hats whose entry is no plain name or has no
    // saved flag are dropped with a warning. An unreadable manifest gives no hats.
    const nlohmann::ordered_json& GetHatJSON();
    // The names of all hats, in manifest order.
    std::vector<std::string> GetHats();

    // Rules ----------------------------------------------------------------------------------

    // Whether the hat is owned: every hat while single hats are not priced in stars, else its flag.
    static bool GetHatPurchased(std::string_view type);
    // Tier pips of a tile: 6 for the asteroid cream and its upgrades, else 5.
    static int GetMaxTier(std::string_view type);
    // The star price of a record: its tier price at the current level, or the economy's own price.
    static int GetStoreDataCost(const StoreData& data);
    // Whether the item waits for the one before it on its page.
    static bool GetLocked(std::string_view type);
    // False for the tiered ids, true for every other id.
    static bool ItemDoesEquip(std::string_view testVal);
    static bool ItemIsFart(std::string_view itemName);
    // Whether the item is the current saved choice.
    static bool GetIsEquipped(std::string_view itemName);
    // Makes the item the current choice (or switches it off), then asks for a cloud save.
    static void EquipOwnedItem(std::string_view itemType);
    static void EquipOwnedItem(const StoreData& data);
    // Whether the item's tile is hidden.
    static bool StoreItemShouldHide(std::string_view type);
    // 0 when the two are equal, else matchVal.
    static int GetInverseInt(int testVal, int matchVal);
    // The featured offers, without those already owned.
    static std::vector<nlohmann::ordered_json> GetFeaturedListJSON();
    // The offers of `list` that are not owned yet, in order (the filter of GetFeaturedListJSON).
    static std::vector<nlohmann::ordered_json> FilterFeaturedList(const nlohmann::ordered_json& list);
    // Builds a tile's row of tier pips under `container` from copies of `pipPrefab`.
    static void CreatePips(engine::GameObject* container, int amount, int earned,
                           engine::GameObject* pipPrefab, float yOffset, float yScale);

    // Purchases and hats ---------------------------------------------------------------------

    // Takes `amount` stars (never below zero); item and trigger name the purchase.
    void SpendStars(int amount, const std::string& item, const std::string& trigger);
    // Grants one purchase of a catalogue item; the caller has spent the stars.
    void PurchaseItem(const std::string& type);
    // Grants, wears and pays for a hat; the caller has checked the balance.
    void PurchaseSpecificHat(const std::string& type, int cost, bool wasRandom, bool wasFree);
    // Wears the hat, or takes it off when it is already worn.
    void EquipHat(const std::string& type);
    // Grants a random hat not yet owned and returns it; "" when every hat is owned or, when paid, the
    // balance does not cover the random hat's price.
    std::string PurchaseRandomHat(bool wasFree);
    // The manifest's hats that are (not) owned, in manifest order.
    std::vector<std::string> GetOwnedHats(bool isOwned);
    int CountOwnedHats(bool isOwned);
    bool GetAllHatsPurchased();
    // The free hat's interval has passed.
    bool FreeHatReady() const;
    // Measures the time since "hatdate" against the server's clock.
    engine::Routine RefreshHatGift();
    // Grants a free random hat when the interval has passed.
    engine::Routine GetFreeHat();
    // Starts a connection check when the last one is old enough.
    void RunConnectionCheck();
    engine::Routine CheckConnection();

    static void DoHomeButton();
    static void DoPlayButton();
    static void PlaySFXTap();
    static void PlaySFXEquip();
    static void PlaySFXBuy();
    // Opens the shirt page, only an https address on the shop host.
    static void OpenShirtURL();
    // The deployment setting "shop_host" without trailing "/"; empty (logged once) when unset or not https.
    static std::string ShopHost();
    // Whether the address is a page of the shop host, which must be https.
    static bool IsShopPage(std::string_view url);
    static void LogEquippedFart();
    static void LogPurchasedFart(const std::string& which);
    static void LogPurchasedHat(const std::string& which, int starCost);
    // Kept: an operation callers may use, though nothing calls it yet.
    bool RunningiOS10();

    // The hidden progress reset (debug builds only).
    static const std::array<int, 7> DEBUG_ResetSequence;
    void DEBUG_AdvanceResetCode(int key);
    // Kept: an operation callers may use, though nothing calls it yet.
    void DEBUG_ClearResetCode() { DEBUG_ResetCodePos = 0; }
    void DEBUG_ResetAllProgress(bool areYouSure, bool areYouVerySure);
    // Whether this build carries the hidden reset; tests switch it on.
    static bool debugResetEnabled;

    // Dressing the figures ---------------------------------------------------------------------

    // Dresses the store's figure from the saved booster, wheels and hat.
    void UpdateWobzel(WobzelDollStore* wobzelDoll, StoreItemSpriteReference* spriteRef);
    // Dresses a figure of plain objects ("Rocket", "Wheel-Front", "Wheel-Back", "Hat").
    void UpdateWobzel(engine::GameObject* wobzelDoll, StoreItemSpriteReference* spriteRef);
    // Puts hat `which` on a plain figure; nothing when it already wears it.
    void UpdateWobzelHat(const std::string& which, engine::GameObject* wobzelDoll,
                         StoreItemSpriteReference* spriteRef);
    static void CopyWobzelHat(engine::GameObject* wobzelDollSrc, engine::GameObject* wobzelDollDest);
    static void CopyWobzelHat(engine::GameObject* wobzelDollSrc, engine::Image* dest);
    static void CopyWobzelHat(engine::GameObject* wobzelDollSrc, engine::SpriteRenderer* dest);
    static void ShowWobzelBoostDemo(const std::string& which, WobzelEffectDemo* wobzelDemo,
                                    std::function<void()> doOnEnd);
    static void ShowWobzelBoostDemo(const std::string& which, engine::GameObject* wobzelDoll,
                                    std::function<void()> doOnEnd);
    // The hat holder of a plain figure: "Hat", else "WobzelSprite/Hat"; null when it has neither.
    static engine::GameObject* FindHatHolder(engine::GameObject* wobzelDoll);

    // Visit state ------------------------------------------------------------------------------

    bool hatsOnline = false;
    // Seconds from "hatdate" to the server time of the last refresh.
    float hatRefreshTime = 0.0f;
    bool gettingHat = false;
    std::string newRandomHat;
    engine::OptionalJson hatJSON;
    // The hat last put on a plain figure.
    std::string lastDollHat;
    int DEBUG_ResetCodePos = 0;

    // Rebuilds the catalogue from its built-in records, dropping prices and texts written since.
    static void ResetCatalogue();
    // The built-in catalogue: every page with its records, prices unset.
    static StoreListingMap BuildCatalogue();

private:
    // The gift's server-time request: `now` gets the server's Unix time, or none after a failure
    // (logged, and the gift and the game count as offline).
    engine::Routine DownloadGiftTime(std::optional<std::int64_t>& now);
};
