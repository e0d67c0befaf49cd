/*
 * Holds the built-in achievement records and the three live tables made from them. The Build
 * functions return fresh tables and leave the live ones alone; static initialisation and
 * ResetTables assign their results to the live tables. Find reads the live tables, so it sees
 * localised texts and economy awards. PlatformBoundIds and IsPlatformBound work from a separate
 * list, built on first use from the built-in records and then kept for the run.
 */
#include "meta/achievements/AchievementFunctions.h"

#include <algorithm>
#include <initializer_list>

#include "core/StringConst.h"

namespace {

// One row of a built-in list. The pointers refer to string literals, which live as long as the
// program, and the table copies them into its own strings.
struct Entry {
    const char* id;
    const char* title;
    const char* body;
};

// Makes a table from a list, keeping the list's order. emplace does nothing when the key is
// already present, so of two rows with the same id the first would stay and the second would
// vanish without a message. AchievementData's two-argument constructor leaves the award at 0.
AchievementFunctions::AchievementTable Build(std::initializer_list<Entry> entries)
{
    AchievementFunctions::AchievementTable table;
    for (const Entry& entry : entries) {
        table.emplace(entry.id, AchievementData(entry.title, entry.body));
    }
    return table;
}

} // namespace

// The three tables are filled during static initialisation, in the order they are defined here.
// Static initialisers in other source files have no guaranteed order relative to these, so they
// must not read the tables; the Build functions can be called instead, as they don't depend on the
// live tables.
AchievementFunctions::AchievementTable AchievementFunctions::Achievements =
    AchievementFunctions::BuildHill1();
AchievementFunctions::AchievementTable AchievementFunctions::AchievementsW2 =
    AchievementFunctions::BuildHill2();
AchievementFunctions::AchievementTable AchievementFunctions::AchievementsGlobal =
    AchievementFunctions::BuildGlobal();

// Assigns new contents to the same three objects, so pointers to the tables stay good while
// pointers to records, such as those from Find, do not. The localiser's flags are not touched:
// after a reset the built-in texts stand until ReloadLocalizedAchievementData clears the flags and
// writes the localised ones again.
void AchievementFunctions::ResetTables()
{
    Achievements = BuildHill1();
    AchievementsW2 = BuildHill2();
    AchievementsGlobal = BuildGlobal();
}

// Tries the tables one after another and returns the address of the record itself, not a copy. A
// caller that keeps the data beyond the next table change has to copy it, as
// AchievementManager::AwardedRecord does. Each lookup in an ordered_map is a linear search, which
// is cheap at about a hundred records in total.
const AchievementData* AchievementFunctions::Find(const std::string& id)
{
    for (const AchievementTable* table : {&Achievements, &AchievementsW2, &AchievementsGlobal}) {
        auto it = table->find(id);
        if (it != table->end()) {
            return &it->second;
        }
    }
    return nullptr;
}

// The lambda runs once, on the first call, and the returned reference stays valid afterwards. Hill
// 1 gives 41 ids, hill 2 gives 41 less one, and one more is added by hand: 41 + 40 + 1 = 82.
const std::vector<std::string>& AchievementFunctions::PlatformBoundIds()
{
    // From the built-in tables: the ids never change during a run, whatever the tables' texts.
    static const std::vector<std::string> bound = [] {
        std::vector<std::string> ids;
        for (const auto& [id, record] : BuildHill1()) {
            ids.push_back(id);
        }
        for (const auto& [id, record] : BuildHill2()) {
            // This id is left out, so earning it sets the flag, pays the stars and shows the
            // banner but never calls the platform's game service.
            if (id != StringConst::Achieve::W2::fly_whale) {
                ids.push_back(id);
            }
        }
        // The ids for both hills are named one by one instead of looped over, so a new row in
        // BuildGlobal stays local to the game unless it is also added here.
        ids.emplace_back(StringConst::Achieve::all_unlocks);
        return ids;
    }();
    return bound;
}

// Compares whole ids, case included, in a linear search of the bound list. An id found in no table
// simply gives false, the same answer as for an achievement that exists only in the game.
bool AchievementFunctions::IsPlatformBound(std::string_view id)
{
    const std::vector<std::string>& bound = PlatformBoundIds();
    return std::find(bound.begin(), bound.end(), id) != bound.end();
}

// The ids are keys shared with other code: FlagOf matches them to field names in the save
// manager's key table, the localiser looks up texts by them and the economy finds awards by them.
// Renaming one here alone cuts those links. A row added here also becomes platform bound, because
// PlatformBoundIds takes the whole table. The texts are what players see whenever the string table
// lacks a title or body for the id.
AchievementFunctions::AchievementTable AchievementFunctions::BuildHill1()
{
    return Build({
        {"achievement_stars_a", "Twinkle Twinkle", "Collect 50 stars in a single drop."},
        {"achievement_stars_b", "Star Collector", "Collect 250 stars in a single drop."},
        {"achievement_stars_c", "Star Hoarder", "Collect 500 stars in a single drop."},
        {"achievement_space_a", "Lift Off", "First space flight."},
        {"achievement_space_b", "Frequent Flyer", "Second space flight."},
        {"achievement_space_c", "Space Cadet", "Third space flight."},
        {"achievement_travel_a", "Road Trip", "Traveled a total of 10,000ft."},
        {"achievement_travel_b", "Long Haul", "Traveled a total of 20,000ft."},
        {"achievement_travel_c", "Globetrotter", "Traveled a total of 40,000ft."},
        {"achievement_brain_a", "Mind Reader", "Land in Ned's Head once."},
        {"achievement_brain_b", "Brain Freeze", "Land in Ned's Head twice."},
        {"achievement_brain_c", "Head Case", "Land in Ned's Head thrice."},
        {"achievement_brain_escape", "Great Escape", "Escape from Ned's Head."},
        {"achievement_cart_a", "Cart Rider", "Ride a shopping cart for 3 seconds."},
        {"achievement_cart_b", "Cart Cruiser", "Ride a shopping cart for 5 seconds."},
        {"achievement_cart_c", "Cart Champion", "Ride a shopping cart for 10 seconds."},
        {"achievement_cart_die", "Clean Up Aisle Five", "Die in a shopping cart."},
        {"achievement_kick_a", "Kick Me", "Kicked once in a single drop."},
        {"achievement_kick_b", "Double Kick", "Kicked twice in a single drop."},
        {"achievement_kick_c", "Triple Kick", "Kicked thrice in a single drop."},
        {"achievement_flatchy_a", "Flatchy Flyer", "Ride flatchy bird once in a single run."},
        {"achievement_flatchy_b", "Flatchy Fan", "Ride flatchy bird twice in a single run."},
        {"achievement_flatchy_c", "Flatchy Fanatic", "Ride flatchy bird thrice in a single run."},
        {"achievement_bear_head", "Heads Up", "Decapitate the bear."},
        {"achievement_bike_a", "Pedal Pusher", "Ride a bike once in a single run."},
        {"achievement_bike_b", "Two Wheeler", "Ride a bike twice in a single run."},
        {"achievement_bike_c", "Bike Master", "Ride a bike thrice in a single run."},
        {"achievement_ticket_a", "Admit One", "Grab 1 ticket in a single run."},
        {"achievement_ticket_b", "Admit Two", "Grab 2 tickets in a single run."},
        {"achievement_ticket_c", "Admit Three", "Grab 3 tickets in a single run."},
        {"achievement_worm_die", "Worm Food", "Die in a pile of worms."},
        {"achievement_fork_land", "Forked", "Land on a fork."},
        {"achievement_spike_land", "Pincushion", "Land on spikes."},
        {"achievement_bean_a", "Gas Powered", "Bean boost 5 times."},
        {"achievement_bean_b", "Bean Burner", "Bean boost 10 times."},
        {"achievement_bean_c", "Bean Blaster", "Bean boost 20 times."},
        {"achievement_bean_d", "Bean Legend", "Bean boost 40 times."},
        {"achievement_shark_ride_car", "Road Shark", "Ride a car while on a shark."},
        {"achievement_shark_ride_cart", "Shopping Shark", "Ride a shopping cart while on a shark."},
        {"achievement_trash_hit", "Litterbug", "Knock over a trash can on the hill."},
        {"achievement_first_video", "Let's Go To The Movies", "Earn your first animated tale."},
    });
}

// Ids must differ from those of hill 1 even where the goal is the same: "achievement_kick_a" and
// "achievement_kick2_a" both ask for one kick in a single drop, yet each has its own record and
// saved flag. With a shared id, Find would stop at the hill 1 record and FlagOf would give both
// the same flag. Titles are not keys and may repeat, as "Well That Hurt" does within this table.
AchievementFunctions::AchievementTable AchievementFunctions::BuildHill2()
{
    return Build({
        {"achievement_poseidon", "Poseidon", "Land on 3 tridents in a single drop and live"},
        {"achievement_kick2_a", "Well That Hurt", "Kicked once in a single drop."},
        {"achievement_kick2_b", "Kicked Again", "Kicked twice in a single drop."},
        {"achievement_trashcan_a", "Trash Talk", "Hit by 5 trash cans"},
        {"achievement_trashcan_b", "Trash Magnet", "Hit by 10 trash cans"},
        {"achievement_trashcan_c", "Trash King", "Hit by 20 trash cans"},
        {"achievement_travel2_a", "Over The Hill", "Traveled a total of 20,000ft."},
        {"achievement_travel2_b", "Hill Hiker", "Traveled a total of 40,000 ft."},
        {"achievement_travel2_c", "Hill Legend", "Traveled a total of 80,000 ft."},
        {"achievement_whale_a", "Whale Of A Time", "Eaten by Whale Bird and escape"},
        {"achievement_whale_b", "Whale Watcher", "Escape Whale Bird 2 times"},
        {"achievement_whale_c", "Whale Houdini", "Escape Whale Bird 3 times"},
        {"achievement_cart2_die", "Cart Wreck", "Die in a shopping cart."},
        {"achievement_spikeball_a", "Stuck Up", "Get stuck on a spike ball"},
        {"achievement_spikeball_b", "Very Stuck", "Get stuck on two spike balls in single drop"},
        {"achievement_spikeball_c", "Totally Stuck", "Get stuck on three spike balls in single drop"},
        {"achievement_eye_cluster", "Eye Spy", "Die in Eye Stick Cluster"},
        {"achievement_car_hit_a", "Well That Hurt", "Hit once by a car in a single drop."},
        {"achievement_car_hit_b", "Roadkill", "Hit twice by a car in a single drop."},
        {"achievement_car_hit_c", "Hit And Run", "Hit thrice by a car in a single drop."},
        {"achievement_space2_a", "Astronaut", "Go into space 5 times"},
        {"achievement_space2_b", "Space Regular", "Go into space 10 times"},
        {"achievement_space2_c", "Space Veteran", "Go into space 20 times"},
        {"achievement_trampolines", "Bounce House", "Bounce off 2 Trampolines in a single run"},
        {"achievement_bikerides", "Back In The Saddle", "Ride a bike twice in one run"},
        {"achievement_footkicks", "Foot Fault", "Kicked by foot 10 times"},
        {"achievement_cartrides", "Shopping Spree", "Ride 5 shopping carts"},
        {"achievement_stars2_a", "Starlight", "Collect 50 stars in a single drop."},
        {"achievement_stars2_b", "Star Bright", "Collect 200 stars in a single drop."},
        {"achievement_stars2_c", "Superstar", "Collect 400 stars in a single drop."},
        {"achievement_flatchy2_a", "Flatchy Friend", "Ride flatchy bird once in a single run."},
        {"achievement_flatchy2_b", "Flatchy Buddy", "Ride flatchy bird twice in a single run."},
        {"achievement_bean2_a", "Bean Boost", "Bean boost 10 times in one run."},
        {"achievement_bean2_b", "Bean Rush", "Bean boost 20 times in one run."},
        {"achievement_bean2_c", "Bean Storm", "Bean boost 35 times in one run."},
        {"achievement_bean2_d", "Bean Hurricane", "Bean boost 50 times in one run."},
        {"achievement_hook_a", "Hooked", "Get stuck on a hook"},
        {"achievement_hook_b", "Double Hooked", "Get stuck on 2 cloud hooks in a single run"},
        {"achievement_hook_c", "Off The Hook", "Get stuck on 3 cloud hooks in a single run"},
        {"achievement_hook_whale", "Live Bait", "Get stuck on a cloud hook and eaten by Whale Bird"},
        {"achievement_fly_whale", "Fly Snack", "Get eaten by whale while on fly"},
    });
}

// These rows need a saved flag like the others, but apart from the one id named in
// PlatformBoundIds they are not reported to the platform. The award of "achievement_first_drop" is
// a special case: AchievementManager replaces whatever Earnings this table holds with an amount
// worked out from the store when the record is used.
AchievementFunctions::AchievementTable AchievementFunctions::BuildGlobal()
{
    return Build({
        {"achievement_hill2unlocks", "Fully Loaded", "Unlock all hill 2 launchers, boosters, and wheels"},
        {"achievement_shark_flop_dist", "Flop Star", "Flop 600 feet"},
        {"achievement_fly_rides", "Fly Guy", "Ride fly 3 times in one run"},
        {"achievement_fly_jelly_hit", "Biscuit Buster", "Knock out three air bisuits in one ride"},
        {"achievement_slug_rides", "Slug Life", "Ride slug 3 times in one run"},
        {"achievement_slug_cart_hit", "Cart Plow", "Plow through 2 shopping carts"},
        {"achievement_slug_ticket", "Slow Ticket", "Grabbed 1 ticket while on the slug"},
        {"achievement_hamster_rides", "Hamster Wheel", "Ride Hamster 3 times in one run"},
        {"achievement_hamster_airtime", "Hamster Hang Time", "5 seconds of airtime while on hamster"},
        {"achievement_hamster_shell_die", "Shell Shock", "Die in hamster ball shell"},
        {"achievement_rocket_rides_a", "Rocket Rider", "Ride the Rocket Ship once in a single run."},
        {"achievement_rocket_rides_b", "Rocket Regular", "Ride the Rocket Ship twice in a single run."},
        {"achievement_rocket_rides_c", "Rocket Master", "Ride the Rocket Ship thrice in a single run."},
        {"achievement_truck_rides_a", "Truck Rider", "Ride the Monster Truck once in a single run."},
        {"achievement_truck_rides_b", "Truck Regular", "Ride the Monster Truck twice in a single run."},
        {"achievement_truck_rides_c", "Truck Master", "Ride the Monster Truck thrice in a single run."},
        {"achievement_birdcannon_launch_a", "Human Cannonball", "Get Launched once in a single run."},
        {"achievement_birdcannon_launch_b", "Cannon Fodder", "Get Launched twice in a single run."},
        {"achievement_birdcannon_launch_c", "Cannon Master", "Get Launched thrice in a single run."},
        {"achievement_first_drop", "First Drop", "Complete your first drop."},
    });
}
