/*
 * Spells out the names of the game's music and effects as plain data. Music returns a fixed list;
 * SFX starts from its own fixed list and appends the numbered names it expands from Families,
 * building the result anew on each call. The strings must equal the clip names, because
 * SoundManager finds its sources by exact name.
 */
#pragma once

#include <string>
#include <vector>

// Every sound name the game plays, so a check can make sure each one has a clip. Numbered families
// are a prefix followed by 1 to `count` ("hit-" gives "hit-1" to "hit-20"), written with `digits`
// digits at least ("death-clock-01").
struct SoundManagerNames {
    // Holds only static functions and a nested type, so no object of it is needed.
    SoundManagerNames() = delete;

    // One row of the Families table. The prefix is a bare pointer, so it must point to text that
    // outlives the row, as string literals do.
    struct Family {
        const char* prefix;
        int count;
        // A minimum width, not a fixed one; rows that leave it out get 1, which never adds a zero.
        int digits = 1;
    };

    // Music tracks ("Sounds/Music").
    static std::vector<std::string> Music()
    {
        return {"music_main-title",     "music_theater",     "music_store",
                "music_gameplay-intro", "music_gameplay-1",  "music_gameplay-2",
                "music_wheel",          "music_golden-bike", "music_airstrike"};
    }

    // Effects ("Sounds/SFX"): taps, hits, screams, farts, boosts, explosions, pickups, voice lines.
    static std::vector<std::string> SFX()
    {
        // Single names that end in a number, such as "click-1", are written out here and have no
        // row in Families. A name present in both places would appear twice, as nothing removes
        // duplicates.
        std::vector<std::string> names = {
            // Buttons, screens and rewards.
            "ui_button-tap", "ui_scroll-1", "ui_scroll-2", "store_equip-item", "store_buy-item", "click-1",
            "buy-shimmer", "store-boost-shake", "store-bike-land", "achievement", "raffle-celebration",
            "raffle-celebration-mini", "yeehaw", "collect-star", "collect-star-multiple", "die-button",
            "wol-click", "death-clock-squeaker",
            // Hits.
            "boulder", "grub-hit", "bone-hit", "car", "manbear", "shopping-cart", "mailbox", "wooden-planks",
            "tire", "poop", "bowling-ball", "meteorite", "eye-stick-hit", "spike-ball-hit",
            "fishing-hook-hit", "impaled-1", "trash-can", "trampoline-bounce", "cloud-punch", "bird-bounce",
            "mini-car-honk", "boot-kick",
            // Screams.
            "long-scream",
            // Farts and toots.
            "biscuit-toot", "wheel-toot",
            // Boosts, engines and loops.
            "rocket-idle", "rocket-startup", "whistling-pete", "rocket-booster", "rocket-booster-2",
            "jet-engine", "jet-engine-2", "rescue-fly-boost-loop", "rescue-fly-buzz-loop",
            "hamster-roll-loop", "rescue-slug-move-loop", "truck-start", "truck-idle-loop", "truck-rev-loop",
            "mini-car-loop", "bird-canon-suck", "bird-canon-loop", "bird-canon-launch", "eye-stick-loop",
            "airplane",
            // Explosions.
            "explosion-other", "explosion-tiny", "explosion-bomb", "nuke", "shark-explode",
            "hamster-ball-explode", "rescue-fly-explosion", "truck-explode", "bomb-whistle", "skull-poof",
            // Pickups, rides and creatures.
            "ticket-grab", "lunchbox-open", "get-beans", "shark-fly-in", "shark-swinging", "flatchy-die",
            "whale-swallow", "whale-barf", "eyeball-pop", "manbear-head-pop", "worm-barf", "umbrella-open",
            "toaster-pop",
            // Airstrike machine.
            "airstrike-fart-machine-loop", "airstrike-machine-power-on", "airstrike-machine-power-off",
            "airstrike-pull-finger"};
        for (const Family& family : Families()) {
            // Numbering starts at 1 and includes count, so {"beans-", 4} gives "beans-1" to
            // "beans-4".
            for (int i = 1; i <= family.count; ++i) {
                std::string number = std::to_string(i);
                // For "death-clock-" with 2 digits, 1 becomes "01" and 10 stays as it is. The test
                // must come before the subtraction, which is unsigned: a width of 1 minus the 2
                // characters of "20" would wrap to a huge length.
                if (static_cast<int>(number.size()) < family.digits) {
                    number.insert(0, static_cast<size_t>(family.digits) - number.size(), '0');
                }
                names.push_back(family.prefix + number);
            }
        }
        return names;
    }

    // The numbered effect families.
    static std::vector<Family> Families()
    {
        // Keep count equal to the highest clip number of the family: too low and the remaining
        // clips go unlisted, too high and names without a clip appear.
        return {
            {"hit-", 20},
            {"hit-long-", 6},
            {"hit-powerline-", 3},
            {"dirt-hit-", 4},
            {"misc-hit-", 5},
            {"chain-hit-", 3},
            {"toaster-hit-", 3},
            {"lunchbox-hit-", 3},
            {"asteroid-bump-", 3},
            {"shark-bounce-", 4},
            {"death-clock-", 10, 2},
            {"fart-scream-", 24},
            {"wobzel-rocket-vo-", 3},
            {"fly-vo-", 4},
            {"hamster-vo-", 3},
            {"slug-vo-", 3},
            {"fart-goop-", 4},
            {"fart-trash-", 4},
            {"fart-greengas-", 4},
            {"fart-flames-", 4},
            {"fart-stream-", 4},
            {"fart-rocket-", 4},
            {"fart-rainbow-", 4},
            {"fart-bubbles-", 4},
            {"fart-emoji-", 4},
            {"beans-", 4},
            {"flatchy-fart-", 4},
            {"rescue-fly-fart-", 3},
            {"whoopie-cushion-", 4},
            {"biscuit-inhale-", 4},
            {"rocket-boost-", 3},
            {"bike-pedal-", 5},
            {"teleporter-", 3},
            {"shark-tap-", 4},
            {"flatchy-flap-", 4},
            {"bird-canon-creak-", 4},
            {"chain-toss-", 3},
            {"mouth-open-", 5},
            {"airstrike-hand-rocket-", 4},
        };
    }
};
