/*
 * Checks the cloud-stored player keys and the SaveManager calls that read, reset and grant them.
 * ExpectedFormat lists the stored format by hand as a map from key to expectation, while the
 * visitors Describe and CurrentValue turn each row of SaveManager::CloudKeys() into the same text
 * form, so the two sides compare with plain equality. The other tests write through static
 * SaveManager variables, call an operation and read back the variables or the facility behind
 * them. Those variables are shared, so a loop over cases or a simulated restart has to reset them,
 * and a store is installed before SetupCloudVars runs.
 */
#include "SaveFixture.h"

#include "engine/base/Log.h"
#include "platform/cloud_save/CloudSaveLocal.h"

#include <map>
#include <set>
#include <sstream>

namespace tz {
namespace {

using platform::CloudSaveKind;

// One stored key as the player-state format defines it.
struct ExpectedKey {
    // Name the code uses for the row. Ten rows store it under a different key, for example
    // total_plays under "totalplays".
    std::string field;
    CloudSaveKind kind;
    std::string defaultValue; // "true"/"false", decimal, or the text in quotes
    std::string persistence;  // "Latest", "Highest" or "Summed"
};

// Splits on runs of whitespace, so extra spaces do no harm, but adjacent string literals need a
// space at each join. Without it two names would merge into one and the count of 267 would no
// longer match.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The format written out independently of the code's table: key -> expectation.
std::map<std::string, ExpectedKey> ExpectedFormat()
{
    std::map<std::string, ExpectedKey> keys;
    // Leaving out the field means that it has the same name as the key.
    auto add = [&](const std::string& key, CloudSaveKind kind, const std::string& def,
                   const std::string& persistence, const std::string& field = "") {
        // A repeated key keeps its first expectation and records a failure. This has to be EXPECT:
        // the ASSERT macros return without a value, which does not compile in a function that
        // returns a map.
        EXPECT_TRUE(
            keys.emplace(key, ExpectedKey{field.empty() ? key : field, kind, def, persistence}).second)
            << "listed twice: " << key;
    };
    const auto Bool = CloudSaveKind::Bool;
    const auto Int = CloudSaveKind::Int;
    const auto Text = CloudSaveKind::Text;

    // The one currency row. "Summed" is the word Describe gives for a currency that does not allow
    // negative amounts.
    add("stars", CloudSaveKind::Currency, "0", "Summed");
    // Both dates also have to survive the global reset tested at the end.
    add("giftdate", Int, "0", "Latest");
    add("hatdate", Int, "0", "Latest");

    add("dailydays", Int, "0", "Highest");
    add("dailyadbonus", Int, "0", "Highest");
    // For a Bool, Highest means that true wins over false when the local and the cloud copy are
    // merged, so such a flag can come back after it was cleared locally.
    add("firstdaily", Bool, "false", "Highest");
    add("firsttimeplayer", Bool, "false", "Highest");
    add("tutorial_flags", Int, "0", "Highest");
    add("postersunlocked", Int, "0", "Highest");
    add("totalplays", Int, "0", "Highest", "total_plays");
    add("notifprompt", Bool, "false", "Highest", "notif_prompt");
    add("has_rated", Bool, "false", "Highest");
    add("unlocked_hill2", Bool, "false", "Highest");

    // 102 names, each stored with the prefix "achievement_".
    for (const auto& id : Words(
             "stars_a stars_b stars_c space_a space_b space_c travel_a travel_b travel_c brain_a brain_b "
             "brain_c "
             "brain_escape cart_a cart_b cart_c cart_die kick_a kick_b kick_c flatchy_a flatchy_b flatchy_c "
             "bear_head bike_a bike_b bike_c ticket_a ticket_b ticket_c worm_die fork_land spike_land bean_a "
             "bean_b bean_c bean_d shark_ride_car shark_ride_cart trash_hit first_video poseidon kick2_a "
             "kick2_b "
             "trashcan_a trashcan_b trashcan_c travel2_a travel2_b travel2_c whale_a whale_b whale_c "
             "cart2_die "
             "spikeball_a spikeball_b spikeball_c eye_cluster car_hit_a car_hit_b car_hit_c space2_a "
             "space2_b "
             "space2_c trampolines bikerides footkicks cartrides stars2_a stars2_b stars2_c flatchy2_a "
             "flatchy2_b "
             "bean2_a bean2_b bean2_c bean2_d hook_a hook_b hook_c hook_whale fly_whale hill2unlocks "
             "shark_flop_dist fly_rides fly_jelly_hit slug_rides slug_cart_hit slug_ticket hamster_rides "
             "hamster_airtime hamster_shell_die rocket_rides_a rocket_rides_b rocket_rides_c truck_rides_a "
             "truck_rides_b truck_rides_c birdcannon_launch_a birdcannon_launch_b birdcannon_launch_c "
             "first_drop")) {
        add("achievement_" + id, Bool, "false", "Highest");
    }
    // The map compares keys case-sensitively, so the mixed case of the lifetimeW2 names is part of
    // the stored format.
    for (const auto& key :
         Words("lifetimeW2_WhaleBirdEscape lifetimeW2_FlamingCanHit lifetimeW2_SpaceEntry "
               "lifetimeW2_FootKick lifetimeW2_CartRide distance distance_w2 highscore highscore_w2")) {
        add(key, Int, "0", "Highest");
    }
    // Text defaults carry their own quote marks, because Describe and CurrentValue put quotes
    // around the value before it is compared.
    add("letter1", Text, "\"A\"", "Latest");
    add("letter2", Text, "\"A\"", "Latest");
    add("letter3", Text, "\"A\"", "Latest");
    add("submitleaderboard", Text, "\"\"", "Latest");
    add("submitleaderboard_w2", Text, "\"\"", "Latest");

    // Owned from the start, so a reset to the default leaves these true. ResetHill2Purchases
    // relies on that for wheel4purchased.
    for (const auto& key : Words("wheel0purchased rocket0purchased ramp0purchased wheel4purchased "
                                 "rescue_animal_shark_purchased")) {
        add(key, Bool, "true", "Highest");
    }
    for (const auto& key :
         Words("wheel1purchased wheel2purchased wheel3purchased rocket1purchased rocket2purchased "
               "rocket3purchased "
               "ramp1purchased ramp2purchased ramp3purchased wheel5purchased wheel6purchased wheel7purchased "
               "rocket4purchased rocket6purchased rocket7purchased ramp7purchased ramp6purchased "
               "fart_flames_purchased fart_bubbles_purchased fart_greengas_purchased fart_rainbow_purchased "
               "fart_emoji_purchased fart_goop_purchased fart_stream_purchased fart_rocket_purchased "
               "fart_trash_purchased rescue_animal_hamster_purchased rescue_animal_fly_purchased "
               "rescue_animal_slug_purchased truckpurchased rocketshippurchased asteroidcreampurchased "
               "grinderpurchased supergrinderpurchased infinitebeanpurchased")) {
        add(key, Bool, "false", "Highest");
    }
    // Stored names that keep an older item numbering.
    add("tntpurchased", Bool, "false", "Highest", "rampbomb3purchased");
    // In the tnt rows the plain key belongs to rampbomb3, "mid" to rampbomb2 and "weak" to
    // rampbomb1. The ramp4bomb rows repeat the pattern with 6, 5 and 4.
    add("tntmidpurchased", Bool, "false", "Highest", "rampbomb2purchased");
    add("tntweakpurchased", Bool, "false", "Highest", "rampbomb1purchased");
    // The field ramp8purchased is stored as "ramptvstumppurchased", while the key "ramp8purchased"
    // belongs to the field ramp9purchased. Storing either row under its field name would make
    // existing saves report the wrong item as owned.
    add("ramptvstumppurchased", Bool, "false", "Highest", "ramp8purchased");
    add("ramp8purchased", Bool, "false", "Highest", "ramp9purchased");
    add("ramp4bombpurchased", Bool, "false", "Highest", "rampbomb6purchased");
    add("ramp4bombmidpurchased", Bool, "false", "Highest", "rampbomb5purchased");
    add("ramp4bombweakpurchased", Bool, "false", "Highest", "rampbomb4purchased");

    for (const auto& key :
         Words("magnet bean atomic rubber babyoil ticketmagnet lunchboxtreasure biketime flatchy "
               "jellyfish birdcannonrate asteroidcreamupgrades trucktime rocketshiptime")) {
        add(key, Int, "0", "Highest");
    }
    // Latest lets these go down as well as up: a change from 3 to 1 stays 1, where Highest would
    // bring the 3 back on a merge.
    for (const auto& key : Words("wheel rocket ramp tnt grinder")) {
        add(key, Int, "0", "Latest");
    }
    add("fart", Text, "\"none\"", "Latest");
    add("rescue_animal", Text, "\"shark\"", "Latest");
    add("hat", Text, "\"none\"", "Latest");
    // Separate from asteroidcreampurchased and infinitebeanpurchased, which are Highest. These two
    // are Latest, so they can be switched off again without changing the purchase flags.
    add("asteroidcream", Bool, "false", "Latest");
    add("infinitebean", Bool, "false", "Latest");
    // True by default although truckpurchased and rocketshippurchased start as false.
    add("truckequipped", Bool, "true", "Latest");
    add("rocketshipequipped", Bool, "true", "Latest");

    // 64 names, stored with the prefix "hat_". The underscore keeps them apart from "hatdate", and
    // AwardNotificationHat is checked by counting the keys with this prefix.
    for (const auto& hat : Words("beanie buffalo captain chef cowboyblack cowboybrown crown elf firefighter "
                                 "gangster german jazz kid "
                                 "madhatter merchant mexican newage oddjob paper patrick police sailor bowl "
                                 "bread butt comb ernie fonz "
                                 "fro grass mess pebbles pinky puff rooster seagull skater spike stache "
                                 "string gravlin wave antlers "
                                 "bacon beans birds bolt brain bulb cake crud fire fish fork fromage pie pig "
                                 "plank poo pot tac turkey "
                                 "turkeyleg santa")) {
        add("hat_" + hat, Bool, "false", "Highest");
    }
    return keys;
}

// The code's view of one row, in the same terms.
struct ActualKey {
    std::string key;
    CloudSaveKind kind;
    std::string defaultValue;
    // Kept apart from the default so that the table test can require both to be equal.
    std::string initialValue;
    std::string persistence;
};

// Returns the spelling used in ExpectedKey. Every value other than Latest reads as "Highest".
std::string Persistence(platform::CloudSavePersistence p)
{
    return p == platform::CloudSavePersistence::Latest ? "Latest" : "Highest";
}

// Visitor for the variant held by a table row. std::visit needs an overload for each alternative,
// so a new kind of variable does not compile until it is handled here and in CurrentValue.
struct Describe {
    ActualKey operator()(platform::CloudBool* v) const
    {
        return {v->Key(), v->Kind(), v->DefaultValue() ? "true" : "false",
                v->InitialValue() ? "true" : "false", Persistence(v->Persistence())};
    }
    ActualKey operator()(platform::CloudInt* v) const
    {
        return {v->Key(), v->Kind(), std::to_string(v->DefaultValue()), std::to_string(v->InitialValue()),
                Persistence(v->Persistence())};
    }
    ActualKey operator()(platform::CloudText* v) const
    {
        return {v->Key(), v->Kind(), "\"" + v->DefaultValue() + "\"", "\"" + v->InitialValue() + "\"",
                Persistence(v->Persistence())};
    }
    ActualKey operator()(platform::CloudCurrency* v) const
    {
        // The currency's one default fills both the default and the initial column. The
        // persistence column reports the negative rule instead, so a currency that allowed
        // negative amounts would fail against "Summed".
        std::string def = std::to_string(v->DefaultValue());
        return {v->Key(), v->Kind(), def, def, v->AllowNegative() ? "negative allowed" : "Summed"};
    }
};

// The current value as text, read through the facility.
struct CurrentValue {
    std::string operator()(platform::CloudBool* v) const { return v->Value() ? "true" : "false"; }
    std::string operator()(platform::CloudInt* v) const { return std::to_string(v->Value()); }
    std::string operator()(platform::CloudText* v) const { return "\"" + v->Value() + "\""; }
    std::string operator()(platform::CloudCurrency* v) const { return std::to_string(v->Value()); }
};

using CloudVarsTest = SaveFixture;

TEST_F(CloudVarsTest, EveryKeyHasItsFieldKindDefaultAndPersistence)
{
    std::map<std::string, ExpectedKey> expected = ExpectedFormat();
    // Together with the uniqueness check and the lookup in the loop, the equal sizes prove that
    // both sides hold the same keys: 267 distinct rows, each found among 267 expectations, leave
    // no expected key without a row.
    ASSERT_EQ(expected.size(), 267u);
    ASSERT_EQ(SaveManager::CloudKeys().size(), 267u);
    std::set<std::string> seen;
    for (const auto& row : SaveManager::CloudKeys()) {
        ActualKey actual = std::visit(Describe{}, row.variable);
        SCOPED_TRACE(actual.key);
        EXPECT_TRUE(seen.insert(actual.key).second) << "key defined twice";
        auto it = expected.find(actual.key);
        // Ends the test at once, because the lines below dereference the iterator.
        ASSERT_NE(it, expected.end()) << "key outside the format";
        EXPECT_EQ(row.field, it->second.field);
        EXPECT_EQ(actual.kind, it->second.kind);
        EXPECT_EQ(actual.defaultValue, it->second.defaultValue);
        // Compared with the default on purpose: a variable's initial value must be the same as its
        // default.
        EXPECT_EQ(actual.initialValue, it->second.defaultValue);
        EXPECT_EQ(actual.persistence, it->second.persistence);
        // A fresh install reads every default.
        EXPECT_EQ(std::visit(CurrentValue{}, row.variable), it->second.defaultValue);
    }
}

TEST_F(CloudVarsTest, SwappedFieldsWriteTheirStoredKeys)
{
    // These two fields are stored under keys whose names differ from their own, so the checks go
    // through the facility by key and not through the variables.
    SaveManager::ramp9purchased.SetValue(true);
    SaveManager::rampbomb3purchased.SetValue(true);
    auto& facility = platform::CloudSave::Get();
    // The second argument is the opposite of the expected result in each of these three calls, so
    // an answer that merely echoed it would fail.
    EXPECT_TRUE(facility.GetBool("ramp8purchased", false));
    EXPECT_FALSE(facility.GetBool("ramptvstumppurchased", true));
    EXPECT_TRUE(facility.GetBool("tntpurchased", false));
    // The field ramp8purchased must stay false although the key "ramp8purchased" is now true. It
    // reads "ramptvstumppurchased" instead.
    EXPECT_FALSE(SaveManager::ramp8purchased.Value());
}

TEST_F(CloudVarsTest, ASecondStartReadsTheStoresBack)
{
    // Uses a real store in a temporary folder instead of the fixture's one, so the second start
    // has a file to read.
    TempDir folder;
    platform::CloudSave::Install(platform::CloudSaveLocal::Open(folder.path.string()));
    SaveManager::SetupCloudVars();
    // Each value differs from its default (0, "none", true and 0), so a second start that merely
    // fell back to the defaults would fail.
    SaveManager::highscore.SetValue(4321);
    SaveManager::hat.SetValue("crown");
    SaveManager::truckequipped.SetValue(false);
    SaveManager::EarnNormalCurrency(75);
    platform::CloudSave::Get().Pump();
    EXPECT_TRUE(std::filesystem::exists(folder.File("cloudsave-local.db")));

    // A normal quit and the next app run.
    platform::CloudSave::Install(nullptr);
    // Clears the static variables after the first store is let go and before the second is opened,
    // so the values checked below can come from the file alone.
    SaveManager::ResetState();
    platform::CloudSave::Install(platform::CloudSaveLocal::Open(folder.path.string()));
    SaveManager::SetupCloudVars();

    EXPECT_EQ(SaveManager::highscore.Value(), 4321);
    EXPECT_EQ(SaveManager::hat.Value(), "crown");
    EXPECT_FALSE(SaveManager::truckequipped.Value());
    EXPECT_EQ(SaveManager::GetCurrency(), 75);
    // Never written above, so it must still read its default after the reload.
    EXPECT_EQ(SaveManager::highscore_w2.Value(), 0);
}

TEST_F(CloudVarsTest, ResetCloudVarGivesTheDefault)
{
    // One variable of each resettable kind: Bool, Int and Text. The truck flag defaults to true,
    // so resetting it has to turn it on, and highscore has to fall from 900 to 0 although it is a
    // Highest key.
    SaveManager::truckequipped.SetValue(false);
    SaveManager::highscore.SetValue(900);
    SaveManager::fart.SetValue("fart-goop");
    SaveManager::ResetCloudVar(SaveManager::truckequipped);
    SaveManager::ResetCloudVar(SaveManager::highscore);
    SaveManager::ResetCloudVar(SaveManager::fart);
    EXPECT_TRUE(SaveManager::truckequipped.Value());
    EXPECT_EQ(SaveManager::highscore.Value(), 0);
    EXPECT_EQ(SaveManager::fart.Value(), "none");
}

TEST_F(CloudVarsTest, GetHatCloudBoolMatchesNamesExactly)
{
    // Opened before the lookups, so the zero count below shows that a successful lookup logs no
    // error.
    engine::LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(SaveManager::GetHatCloudBool("beanie"), &SaveManager::hat_beanie);
    EXPECT_EQ(SaveManager::GetHatCloudBool("turkeyleg"), &SaveManager::hat_turkeyleg);
    EXPECT_EQ(log.Records().size(), 0u);
    // Exact means case too. AwardNotificationHat has to try the lower-case form itself.
    EXPECT_EQ(SaveManager::GetHatCloudBool("Beanie"), nullptr);
    EXPECT_EQ(SaveManager::GetHatCloudBool("date"), nullptr); // "hatdate" is not a hat
    // One error for each failed lookup. The test stops here on another count, because the next
    // line indexes the first record.
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].text, "hat type of \"Beanie\" was not found");
}

TEST_F(CloudVarsTest, AwardNotificationHat)
{
    struct Case {
        // Name as the notification delivered it, in whatever case.
        const char* held;
        // The name comes back in lower case even when no such hat exists.
        const char* returned;
        // The one hat that may be owned afterwards, or null if none may be.
        platform::CloudBool* granted;
        int errors;
    };
    const Case cases[] = {
        {"beanie", "beanie", &SaveManager::hat_beanie, 0},
        // A valid hat sent in capitals is no error; only a name unknown in both forms is, once.
        {"BeAnIe", "beanie", &SaveManager::hat_beanie, 0},
        {"Sombrero", "sombrero", nullptr, 1},
        {"", "", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // The first two cases grant this hat. Without the reset it would still be owned in the
        // later cases, which expect none.
        SaveManager::ResetCloudVar(SaveManager::hat_beanie);
        FirebaseManager::instance().hatToGiftFromNotification = c.held;
        engine::LogCapture log(engine::LogLevel::Error);

        EXPECT_EQ(SaveManager::AwardNotificationHat(), c.returned);

        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), c.errors);
        // The held name is used up whether or not it matched a hat, so a second call cannot grant
        // it again.
        EXPECT_FALSE(FirebaseManager::instance().HasHatToAward());
        int owned = 0;
        for (const auto& row : SaveManager::CloudKeys()) {
            // std::get_if gives a pointer to the stored pointer, or null for rows of another kind,
            // hence the double dereference below.
            if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
                if ((*flag)->Key().starts_with("hat_") && (*flag)->Value()) {
                    ++owned;
                    // With a null expectation this fails for any hat that is owned, and names the
                    // row through the trace.
                    EXPECT_EQ(*flag, c.granted);
                }
            }
        }
        EXPECT_EQ(owned, c.granted ? 1 : 0);
    }
}

TEST_F(CloudVarsTest, ResetHill2PurchasesTouchesOnlyTheHill2Items)
{
    // Turns on all 48 purchase flags, so that each one still false afterwards was cleared by the
    // call under test.
    for (const auto& row : SaveManager::CloudKeys()) {
        if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
            if ((*flag)->Key().ends_with("purchased")) {
                (*flag)->SetValue(true);
            }
        }
    }
    SaveManager::ResetHill2Purchases();
    // Collected by stored key, not by field. 13 of the 48 are expected here, among them
    // "ramptvstumppurchased" and "ramp8purchased" for the fields ramp8purchased and
    // ramp9purchased.
    std::set<std::string> cleared;
    for (const auto& row : SaveManager::CloudKeys()) {
        if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
            if ((*flag)->Key().ends_with("purchased") && !(*flag)->Value()) {
                cleared.insert((*flag)->Key());
            }
        }
    }
    // "wheel4purchased" is reset too, to its default: owned.
    EXPECT_EQ(cleared, (std::set<std::string>{"wheel5purchased", "wheel6purchased", "wheel7purchased",
                                              "rocket4purchased", "rocket6purchased", "rocket7purchased",
                                              "ramp6purchased", "ramp7purchased", "ramptvstumppurchased",
                                              "ramp8purchased", "ramp4bombpurchased", "ramp4bombmidpurchased",
                                              "ramp4bombweakpurchased"}));
    EXPECT_TRUE(SaveManager::wheel4purchased.Value());
}

TEST_F(CloudVarsTest, GroupResetsClearTheirFamilies)
{
    // One achievement from each end of the list's later part, one purchase with its equipped
    // value, and one score with a pending leaderboard text stand for their groups.
    SaveManager::achievement_first_drop.SetValue(true);
    SaveManager::achievement_hill2unlocks.SetValue(true);
    SaveManager::fart_goop_purchased.SetValue(true);
    SaveManager::fart.SetValue("fart-goop");
    SaveManager::highscore.SetValue(100);
    SaveManager::submitleaderboard_w2.SetValue("ABC-100");
    SaveManager::distance.SetValue(5000);
    engine::LogCapture log;

    SaveManager::ResetAchievements();
    SaveManager::ResetCustomFarts();
    SaveManager::ResetPersonalScores();

    EXPECT_FALSE(SaveManager::achievement_first_drop.Value());
    EXPECT_FALSE(SaveManager::achievement_hill2unlocks.Value());
    EXPECT_FALSE(SaveManager::fart_goop_purchased.Value());
    // The equipped value falls back together with the purchases, so nothing stays selected that is
    // no longer owned.
    EXPECT_EQ(SaveManager::fart.Value(), "none");
    EXPECT_EQ(SaveManager::highscore.Value(), 0);
    EXPECT_EQ(SaveManager::submitleaderboard_w2.Value(), "");
    // Distance is not part of the personal scores, so that reset must leave it alone.
    EXPECT_EQ(SaveManager::distance.Value(), 5000);
    EXPECT_TRUE(log.Contains("Achievement save flags have been reset"));
    EXPECT_TRUE(log.Contains("Custom farts have been reset"));
    EXPECT_TRUE(log.Contains("Personal high scores have been reset"));
}

TEST_F(CloudVarsTest, GlobalResetNeedsBothConfirmations)
{
    // Sets up currency, flags, text and local preferences, so that the reset is checked against
    // each sort of stored data.
    SaveManager::EarnNormalCurrency(500);
    SaveManager::giftdate.SetValue(1700000000);
    SaveManager::hatdate.SetValue(1700000100);
    SaveManager::hat_crown.SetValue(true);
    SaveManager::rescue_animal.SetValue("fly");
    SaveManager::tutorial_flags.SetValue(7);
    prefs->SetInt("rated", 1);
    prefs->SetString("localEconomy", "{}");

    // Each half confirmation is tried on its own. Neither may change anything, whichever of the
    // two arguments is true.
    for (auto [sure, verySure] : {std::pair{true, false}, std::pair{false, true}}) {
        engine::LogCapture log;
        SaveManager::DEBUG_ResetAbsolutelyEverything(sure, verySure);
        EXPECT_TRUE(
            log.Contains("NOTE: Global reset function was called somewhere without full confirmation."));
        EXPECT_EQ(SaveManager::GetCurrency(), 500);
        EXPECT_TRUE(prefs->HasKey("rated"));
    }

    engine::LogCapture log;
    SaveManager::DEBUG_ResetAbsolutelyEverything(true, true);
    EXPECT_TRUE(
        log.Contains("NOTE: All local and cloud variables have been reset. Make sure this was intentional."));
    EXPECT_EQ(SaveManager::GetCurrency(), 0);
    EXPECT_FALSE(SaveManager::hat_crown.Value());
    EXPECT_EQ(SaveManager::rescue_animal.Value(), "shark");
    EXPECT_EQ(SaveManager::tutorial_flags.Value(), 0);
    // The two dates are the exception: they keep the values set above through a full reset.
    EXPECT_EQ(SaveManager::giftdate.Value(), 1700000000);
    EXPECT_EQ(SaveManager::hatdate.Value(), 1700000100);
    EXPECT_FALSE(prefs->HasKey("rated"));
    EXPECT_FALSE(prefs->HasKey("localEconomy"));
    // The tutorial resets ran last, so their preferences exist again.
    EXPECT_TRUE(prefs->HasKey("tutorial15"));
    // The fallback of -1 tells a stored 0 from an absent key.
    EXPECT_EQ(prefs->GetInt("tutorial-deathwheel-respin", -1), 0);
}

} // namespace
} // namespace tz
