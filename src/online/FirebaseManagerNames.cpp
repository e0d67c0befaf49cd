/*
 * Holds the two word lists from which display names are put together, one for the first half of
 * the name and one for the second. Both are handed out as references to constant lists that are
 * built once and then shared by all callers.
 */
#include "online/FirebaseManager.h"

// The words of generated display names: a noun, a space and a verb ("Pickle Stabber"). Some words are
// listed twice and so come up twice as often.

const std::vector<std::string>& FirebaseManager::DynamicNameNoun()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and can be used even while other static objects are still being set up. Initialisation
    // of a local static is also thread-safe. With 188 entries, an even pick finds a word listed
    // once in 1 of 188 draws and one listed twice, such as "Beard", in 2 of 188, or 1 in 94.
    // Removing a repeat changes those odds.
    static const std::vector<std::string> words{
        "Butt",       "Leg",       "Foot",      "Bean",    "Toot",     "Bum",      "Toe",
        "Neck",       "Biscuit",   "Hammer",    "Toenail", "Ear",      "Wind",     "Cat",
        "Dog",        "Tree",      "Stump",     "Truck",   "Eyeball",  "Bone",     "Gas",
        "Cloud",      "Nostril",   "Nose",      "Tooth",   "Knuckle",  "Booger",   "Barf",
        "Fart",       "Snot",      "Shoe",      "TV",      "Bike",     "Slug",     "Fly",
        "Hamster",    "Slime",     "Trash",     "Garbage", "Can",      "Fork",     "Star",
        "Moon",       "Trash Can", "Dynomite",  "Gravity", "Fear",     "Beast",    "Cookie",
        "Tentacle",   "Bag",       "Beard",     "Bomb",    "Cannon",   "Beard",    "Wagon",
        "Bone",       "Power",     "Pit",       "Hole",    "Wheel",    "Board",    "Sack",
        "Bag",        "Shrub",     "Monster",   "Mummy",   "Pumpkin",  "Skull",    "Creature",
        "Worm",       "Maggot",    "Newt",      "Bonfire", "Pickle",   "Cactus",   "Machine",
        "Spaghetti",  "Toilet",    "Butter",    "Cream",   "Chair",    "Burger",   "Dishwater",
        "Wire",       "Doorknob",  "Torch",     "Board",   "Saw",      "Lamp",     "Rabbit",
        "Scoop",      "Raisin",    "Chicken",   "Muscle",  "Stomach",  "Spleen",   "Liver",
        "Brain",      "Pancreas",  "Volcano",   "Octopus", "Gelatin",  "Cootie",   "Game",
        "Burrito",    "Nerd",      "Doughnut",  "Plate",   "Mail",     "Egg",      "Egg Roll",
        "Cockroach",  "Stink Bug", "Cabbage",   "Diamond", "Ticket",   "Pizza",    "Crater",
        "Cheese",     "Strap",     "Bunny",     "Stone",   "Stick",    "Dumpster", "Baloney",
        "Cheek",      "Porch",     "Doorknob",  "Meteor",  "Human",    "Brake",    "Science",
        "Math",       "Plasma",    "Arm",       "Peanut",  "Mask",     "Fang",     "Plywood",
        "Antler",     "Sauce",     "Spatula",   "Pancake", "Squirrel", "Road",     "Badger",
        "Fettuccine", "Shower",    "Doom",      "Bottle",  "Meatball", "Taco",     "Jar",
        "Lung",       "Toaster",   "Fruitcake", "Nerve",   "Ear",      "Flu",      "Corona",
        "Flashlight", "Hat",       "Street",    "Rug",     "Freckle",  "Barf",     "Chuck",
        "Headache",   "Napkin",    "Harpoon",   "Hiccup",  "Rhino",    "Goat",     "Goblet",
        "Road-Kill",  "Rainbow",   "Trout",     "Basket",  "Pudding",  "Dump",     "Butler",
        "Choo-Choo",  "Fish",      "Whale",     "Turnip",  "Rip",      "Bug",
    };
    // Some entries contain a space or a hyphen, such as "Trash Can" or "Choo-Choo". A name like
    // "Trash Can Kicker" therefore has two spaces, and cutting a name at its first space does not
    // reliably give back the noun.
    return words;
}

// Supplies the second half of a name, with the same lifetime and sharing as the noun list.
const std::vector<std::string>& FirebaseManager::DynamicNameVerb()
{
    // Entries here are single words without spaces, so the last space of a generated name is the
    // one between noun and verb. The longest have 9 letters and the longest nouns 10, so a name
    // reaches at most 10 + 1 + 9 = 20 characters, as in "Fettuccine Whisperer". A longer word in
    // either list raises that limit for whatever displays or stores the name.
    static const std::vector<std::string> words{
        "Kicker",    "Puncher", "Stabber",   "Licker",    "Blinder",  "Flapper",  "Tripper",  "Swatter",
        "Trapper",   "Snooper", "Fighter",   "Smacker",   "Peddler",  "Poker",    "Cooker",   "Butterer",
        "Shredder",  "Drinker", "Binder",    "Smasher",   "Bouncer",  "Roller",   "Exploder", "Sniffer",
        "Vaporizer", "Bumper",  "Spanker",   "Yanker",    "Slammer",  "Opener",   "Grouper",  "Buttoner",
        "Whacker",   "Starter", "Tamper",    "Tapper",    "Flapper",  "Cutter",   "Hanger",   "Scraper",
        "Mover",     "Popper",  "Picker",    "Squelcher", "Belcher",  "Farter",   "Tooter",   "Farmer",
        "Bonker",    "Moocher", "Stretcher", "Taker",     "Giver",    "Stealer",  "Flyer",    "Fumbler",
        "Bumbler",   "Waggler", "Wiggler",   "Splapper",  "Slosher",  "Maker",    "Baker",    "Flipper",
        "Tripper",   "Gripper", "Destroyer", "Liker",     "Blaster",  "Booster",  "Burster",  "Catcher",
        "Crusher",   "Dangler", "Drainer",   "Dripper",   "Eraser",   "Fighter",  "Gobbler",  "Gusher",
        "Hacker",    "Hobbler", "Inspector", "Jostler",   "Lurker",   "Peeker",   "Painter",  "Plopper",
        "Popper",    "Pickler", "Ripper",    "Torcher",   "Sizzler",  "Skipper",  "Shoveler", "Smiter",
        "Snager",    "Sneaker", "Spammer",   "Starer",    "Farter",   "Tooter",   "Scooter",  "Wiper",
        "Swiper",    "Tattler", "Trimmer",   "Winder",    "Wrecker",  "Wrestler", "Zapper",   "Zinger",
        "Stinker",   "Stinger", "Looker",    "Booker",    "Runner",   "Mugger",   "Bugger",   "Whisperer",
        "Snapper",   "Clapper", "Pooper",    "Trasher",   "Basher",   "Masher",   "Thinker",  "Leaker",
        "Passer",    "Gasser",  "Haver",     "Whiffer",   "Thrasher", "Doer",     "Thrower",  "Eater",
        "Wearer",    "Rager",   "Taker",     "Trucker",   "Thrower",  "Blinder",
    };
    return words;
}
