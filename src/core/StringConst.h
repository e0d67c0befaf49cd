/*
 * Gives one spelling to the strings by which the game's parts find each other, grouped in nested
 * structs by the system that looks them up. The values are the contract, not the identifiers: they
 * name saved data, scenes, texts and remote settings, so changing one cuts the link to whatever
 * was stored or authored under the old string. The same text can appear in two groups, as the
 * tutorial keys do. The constants are plain character pointers, so compare their contents, for
 * instance through std::string, since == on two of them compares addresses.
 */
#pragma once

// The game's shared vocabulary: scene names, preference keys, achievement ids, store page and item ids,
// string-table keys, sound names, remote-configuration keys and tutorial keys. Compile-time constants only;
// never instantiated.
struct StringConst {
    // The struct serves as a named scope: its members are static and are reached as
    // StringConst::Group::Name, so no object is needed.
    StringConst() = delete;

    // Scene names.
    struct Scenes {
        // SplashAnimation::handOverScene starts with this value. As the pointer is a compile-time
        // constant, it is ready when that static string is built, whatever order the program's
        // other statics are set up in.
        static constexpr const char* Title = "Title";
        static constexpr const char* Achievements = "Achievements";
        // The identifier and the value are spelled differently. The value is the scene's name, so
        // code that writes the name by hand has to use "Theatre".
        static constexpr const char* Theater = "Theatre";
        static constexpr const char* Airstrike = "Airstrike";
        static constexpr const char* Game = "Game";
        static constexpr const char* Store = "Store";
    };

    // Keys of the device's preference store.
    struct Prefs {
        // The values follow no common pattern: some words are run together, some are joined by
        // hyphens and "anchorX" has a capital. A key can't be derived from its identifier, so use
        // the constant. Renaming a value makes the game miss what a device has already stored
        // under the old one.
        static constexpr const char* StickerPopup = "stickerpopup";
        static constexpr const char* PostersViewed = "postersviewed";
        static constexpr const char* RatedRemind = "rated-remind";
        static constexpr const char* Rated = "rated";
        static constexpr const char* StoreCategory = "store-category";
        static constexpr const char* AnchorX = "anchorX";
        static constexpr const char* AnchorY = "anchorY";
        // These fifteen values equal those of Tutorial_StartTap to Tutorial_BirdCannon further
        // down, so both names reach the same preference. Change them in pairs.
        // SaveManager::ResetTutorialFlags lists the fifteen by hand and sets them to 0, together
        // with "tutorial-deathwheel-respin", which it writes as a literal. A key added here is not
        // reset until it joins that list.
        static constexpr const char* Tutorial1 = "tutorial1";
        static constexpr const char* Tutorial2 = "tutorial2";
        static constexpr const char* Tutorial3 = "tutorial3";
        static constexpr const char* Tutorial4 = "tutorial4";
        static constexpr const char* Tutorial5 = "tutorial5";
        static constexpr const char* Tutorial6 = "tutorial6";
        static constexpr const char* Tutorial7 = "tutorial7";
        static constexpr const char* Tutorial8 = "tutorial8";
        static constexpr const char* Tutorial9 = "tutorial9";
        static constexpr const char* Tutorial10 = "tutorial10";
        static constexpr const char* Tutorial11 = "tutorial11";
        static constexpr const char* Tutorial12 = "tutorial12";
        static constexpr const char* Tutorial13 = "tutorial13";
        static constexpr const char* Tutorial14 = "tutorial14";
        static constexpr const char* Tutorial15 = "tutorial15";
        static constexpr const char* DailyScore1 = "daily-score-1";
        static constexpr const char* DailyScore2 = "daily-score-2";
        static constexpr const char* LastDate = "last-date";
        static constexpr const char* MuteMusic = "mute-music";
        static constexpr const char* MuteSFX = "mute-sfx";
        static constexpr const char* MuteVibrate = "mute-vibrate";
        // The two share timers are stored as floats. SaveManager writes both when the app is
        // paused and again when it quits, so the stored value can lag behind the one in memory
        // while the game runs.
        static constexpr const char* FacebookTimer = "facebooktimer";
        static constexpr const char* InstagramTimer = "instagramtimer";
        static constexpr const char* AvgStars = "avgstars";
    };

    // Achievement ids; each is also the key of the achievement's cloud flag.
    struct Achieve {
        // Hill 1.
        struct W1 {
            // The "achievement_" prefix matters beyond naming: SaveManager::ResetAchievements
            // finds the flags by testing whether a boolean cloud variable's key starts with it. An
            // id without the prefix would be left out of that reset, and an unrelated boolean
            // variable whose key had it would be cleared along with the achievements.
            static constexpr const char* stars_a = "achievement_stars_a";
            static constexpr const char* stars_b = "achievement_stars_b";
            static constexpr const char* stars_c = "achievement_stars_c";
            static constexpr const char* space_a = "achievement_space_a";
            static constexpr const char* space_b = "achievement_space_b";
            static constexpr const char* space_c = "achievement_space_c";
            static constexpr const char* travel_a = "achievement_travel_a";
            static constexpr const char* travel_b = "achievement_travel_b";
            static constexpr const char* travel_c = "achievement_travel_c";
            static constexpr const char* brain_a = "achievement_brain_a";
            static constexpr const char* brain_b = "achievement_brain_b";
            static constexpr const char* brain_c = "achievement_brain_c";
            // Not every id ends in a letter such as _a, _b or _c. This group has three of those
            // and one id with a word instead, so code that builds ids from a base and a letter
            // can't reach it. The same goes for cart_die.
            static constexpr const char* brain_escape = "achievement_brain_escape";
            static constexpr const char* cart_a = "achievement_cart_a";
            static constexpr const char* cart_b = "achievement_cart_b";
            static constexpr const char* cart_c = "achievement_cart_c";
            static constexpr const char* cart_die = "achievement_cart_die";
            static constexpr const char* kick_a = "achievement_kick_a";
            static constexpr const char* kick_b = "achievement_kick_b";
            static constexpr const char* kick_c = "achievement_kick_c";
            static constexpr const char* flatchy_a = "achievement_flatchy_a";
            static constexpr const char* flatchy_b = "achievement_flatchy_b";
            static constexpr const char* flatchy_c = "achievement_flatchy_c";
            static constexpr const char* bear_head = "achievement_bear_head";
            static constexpr const char* bike_a = "achievement_bike_a";
            static constexpr const char* bike_b = "achievement_bike_b";
            static constexpr const char* bike_c = "achievement_bike_c";
            static constexpr const char* ticket_a = "achievement_ticket_a";
            static constexpr const char* ticket_b = "achievement_ticket_b";
            static constexpr const char* ticket_c = "achievement_ticket_c";
            static constexpr const char* worm_die = "achievement_worm_die";
            static constexpr const char* fork_land = "achievement_fork_land";
            static constexpr const char* spike_land = "achievement_spike_land";
            static constexpr const char* bean_a = "achievement_bean_a";
            static constexpr const char* bean_b = "achievement_bean_b";
            static constexpr const char* bean_c = "achievement_bean_c";
            // The only group of this hill that goes on to a fourth letter; the other lettered ones
            // stop at _c, so a loop over letters can't assume one common length.
            static constexpr const char* bean_d = "achievement_bean_d";
            static constexpr const char* shark_ride_car = "achievement_shark_ride_car";
            static constexpr const char* shark_ride_cart = "achievement_shark_ride_cart";
            static constexpr const char* trash_hit = "achievement_trash_hit";
            static constexpr const char* first_video = "achievement_first_video";
        };

        // Hill 2.
        struct W2 {
            static constexpr const char* poseidon = "achievement_poseidon";
            // Where a base name from hill 1 comes back, a 2 follows it: achievement_kick_a there,
            // achievement_kick2_a here. The ids share one set of cloud keys, so without the 2 both
            // hills would use the same flag. Names new to this hill, such as trashcan and whale,
            // need no digit.
            static constexpr const char* kick2_a = "achievement_kick2_a";
            // Two steps here, against three for the kicks of hill 1. The hills don't mirror each
            // other, so a hill 2 id can't be had by putting a 2 into each hill 1 id.
            static constexpr const char* kick2_b = "achievement_kick2_b";
            static constexpr const char* trashcan_a = "achievement_trashcan_a";
            static constexpr const char* trashcan_b = "achievement_trashcan_b";
            static constexpr const char* trashcan_c = "achievement_trashcan_c";
            static constexpr const char* travel2_a = "achievement_travel2_a";
            static constexpr const char* travel2_b = "achievement_travel2_b";
            static constexpr const char* travel2_c = "achievement_travel2_c";
            static constexpr const char* whale_a = "achievement_whale_a";
            static constexpr const char* whale_b = "achievement_whale_b";
            static constexpr const char* whale_c = "achievement_whale_c";
            static constexpr const char* cart2_die = "achievement_cart2_die";
            static constexpr const char* spikeball_a = "achievement_spikeball_a";
            static constexpr const char* spikeball_b = "achievement_spikeball_b";
            static constexpr const char* spikeball_c = "achievement_spikeball_c";
            static constexpr const char* eye_cluster = "achievement_eye_cluster";
            static constexpr const char* car_hit_a = "achievement_car_hit_a";
            static constexpr const char* car_hit_b = "achievement_car_hit_b";
            static constexpr const char* car_hit_c = "achievement_car_hit_c";
            static constexpr const char* space2_a = "achievement_space2_a";
            static constexpr const char* space2_b = "achievement_space2_b";
            static constexpr const char* space2_c = "achievement_space2_c";
            static constexpr const char* trampolines = "achievement_trampolines";
            static constexpr const char* bikerides = "achievement_bikerides";
            static constexpr const char* footkicks = "achievement_footkicks";
            static constexpr const char* cartrides = "achievement_cartrides";
            static constexpr const char* stars2_a = "achievement_stars2_a";
            static constexpr const char* stars2_b = "achievement_stars2_b";
            static constexpr const char* stars2_c = "achievement_stars2_c";
            static constexpr const char* flatchy2_a = "achievement_flatchy2_a";
            static constexpr const char* flatchy2_b = "achievement_flatchy2_b";
            static constexpr const char* bean2_a = "achievement_bean2_a";
            static constexpr const char* bean2_b = "achievement_bean2_b";
            static constexpr const char* bean2_c = "achievement_bean2_c";
            static constexpr const char* bean2_d = "achievement_bean2_d";
            static constexpr const char* hook_a = "achievement_hook_a";
            static constexpr const char* hook_b = "achievement_hook_b";
            static constexpr const char* hook_c = "achievement_hook_c";
            static constexpr const char* hook_whale = "achievement_hook_whale";
            static constexpr const char* fly_whale = "achievement_fly_whale";
        };

        // Both hills.
        static constexpr const char* all_unlocks = "achievement_hill2unlocks";
        // The ids from here on stand directly in Achieve, not in W1 or W2, so they are written
        // Achieve::shark_flop_dist. Their values still carry the common prefix and are therefore
        // found by ResetAchievements too.
        static constexpr const char* shark_flop_dist = "achievement_shark_flop_dist";
        static constexpr const char* fly_rides = "achievement_fly_rides";
        static constexpr const char* fly_jelly_hit = "achievement_fly_jelly_hit";
        static constexpr const char* slug_rides = "achievement_slug_rides";
        static constexpr const char* slug_cart_hit = "achievement_slug_cart_hit";
        static constexpr const char* slug_ticket = "achievement_slug_ticket";
        static constexpr const char* hamster_rides = "achievement_hamster_rides";
        static constexpr const char* hamster_airtime = "achievement_hamster_airtime";
        static constexpr const char* hamster_shell_die = "achievement_hamster_shell_die";
        // The letter comes last, after the whole base name, as in the hill groups: rocket_rides_a,
        // _b and _c. The rides of the fly, slug and hamster have a single id without a letter.
        static constexpr const char* rocket_rides_a = "achievement_rocket_rides_a";
        static constexpr const char* rocket_rides_b = "achievement_rocket_rides_b";
        static constexpr const char* rocket_rides_c = "achievement_rocket_rides_c";
        static constexpr const char* truck_rides_a = "achievement_truck_rides_a";
        static constexpr const char* truck_rides_b = "achievement_truck_rides_b";
        static constexpr const char* truck_rides_c = "achievement_truck_rides_c";
        static constexpr const char* birdcannon_launch_a = "achievement_birdcannon_launch_a";
        static constexpr const char* birdcannon_launch_b = "achievement_birdcannon_launch_b";
        static constexpr const char* birdcannon_launch_c = "achievement_birdcannon_launch_c";
        static constexpr const char* first_drop = "achievement_first_drop";
    };

    // Store page ids and item ids; the catalogue, prices and texts are keyed by them.
    struct Store {
        // Pages.
        static constexpr const char* SpecialOffers = "store_specialoffers";
        // Page ids begin with "store_" and item ids do not, which keeps a page and an item apart
        // even where the word is the same, as with "store_rescue" and "rescue-shark".
        static constexpr const char* PageRescue = "store_rescue";
        static constexpr const char* PageWheels = "store_wheels";
        // The identifier says rockets but the id says boosters. Ramps and upgrades differ in the
        // same way, as "store_launchers" and "store_powerups", so search for the value when
        // tracing a page through data or texts.
        static constexpr const char* PageRockets = "store_boosters";
        static constexpr const char* PageRamps = "store_launchers";
        static constexpr const char* PageExplosives = "store_explosives";
        static constexpr const char* PageVehicles = "store_vehicles";
        static constexpr const char* PageUpgrades = "store_powerups";
        static constexpr const char* PageHats = "store_hats";
        static constexpr const char* PageShirt = "store_shirt";
        // Easy to confuse with SpecialOffers, whose id is "store_specialoffers". They are two
        // separate pages, and a test on the common beginning "store_special" would match both.
        static constexpr const char* PageSpecials = "store_specials";
        static constexpr const char* PageFarts = "store_farts";
        static constexpr const char* PageMerch = "store_merch";

        // Fart effects.
        static constexpr const char* FartFlames = "fart-flames";
        // The nine effects correspond by name to the nine purchase flags that
        // SaveManager::ResetCustomFarts clears, from fart_flames_purchased to
        // fart_trash_purchased. A tenth effect would need its flag added to that list as well.
        static constexpr const char* FartBubbles = "fart-bubbles";
        static constexpr const char* FartGreenGas = "fart-greengas";
        static constexpr const char* FartRainbow = "fart-rainbow";
        static constexpr const char* FartEmoji = "fart-emoji";
        static constexpr const char* FartGoop = "fart-goop";
        static constexpr const char* FartStream = "fart-stream";
        static constexpr const char* FartRocket = "fart-rocket";
        static constexpr const char* FartTrash = "fart-trash";

        // Wheels and boosters (there is no rocket 5).
        static constexpr const char* HillWheel0 = "wheel-0";
        static constexpr const char* HillWheel1 = "wheel-1";
        static constexpr const char* HillWheel2 = "wheel-2";
        static constexpr const char* HillWheel3 = "wheel-3";
        // SaveManager::ResetHill2Purchases clears the flags wheel4purchased to wheel7purchased,
        // which carry the same numbers as this id and the next three. Wheels 0 to 3 have no flag
        // in that reset.
        static constexpr const char* HillWheel4 = "wheel-4";
        static constexpr const char* HillWheel5 = "wheel-5";
        static constexpr const char* HillWheel6 = "wheel-6";
        static constexpr const char* HillWheel7 = "wheel-7";
        static constexpr const char* HillRocket0 = "rocket-0";
        static constexpr const char* HillRocket1 = "rocket-1";
        static constexpr const char* HillRocket2 = "rocket-2";
        static constexpr const char* HillRocket3 = "rocket-3";
        static constexpr const char* HillRocket4 = "rocket-4";
        // The number jumps from 4 to 6, so code that counts through the boosters has to skip 5.
        // The flags in ResetHill2Purchases have the same gap: rocket4purchased, rocket6purchased
        // and rocket7purchased.
        static constexpr const char* HillRocket6 = "rocket-6";
        static constexpr const char* HillRocket7 = "rocket-7";

        // Launchers (there are no ramps 4 and 5).
        static constexpr const char* HillRamp0 = "ramp-0-stump";
        // A launcher id joins a number and a word, so it can't be built from the number alone:
        // ramp 1 is "ramp-1-trash", not "ramp-1". Wheels and boosters differ here, as their ids
        // end with the number.
        static constexpr const char* HillRamp1 = "ramp-1-trash";
        static constexpr const char* HillRamp2 = "ramp-2-ramp";
        static constexpr const char* HillRamp3 = "ramp-3-bigramp";
        // From this id on the launchers match the flags ramp6purchased to ramp9purchased in
        // ResetHill2Purchases, so the gap in the numbers falls between the two sets.
        static constexpr const char* HillRamp6 = "ramp-6-oven";
        static constexpr const char* HillRamp7 = "ramp-7-portal";
        static constexpr const char* HillRamp8 = "ramp-8-tvstump";
        static constexpr const char* HillRamp9 = "ramp-9-sticktire";

        // Explosives.
        static constexpr const char* HillBomb1 = "tnt-quarter";
        // The number is in the identifier only. Bombs 1 to 3 are the quarter, half and full "tnt",
        // and bombs 4 to 6 repeat those sizes for "ramp-bomb". The full size has no suffix, which
        // makes its id the beginning of the two smaller ones, so compare whole ids and not
        // prefixes.
        static constexpr const char* HillBomb2 = "tnt-half";
        static constexpr const char* HillBomb3 = "tnt";
        // Bombs 4 to 6 share their numbers with rampbomb4purchased to rampbomb6purchased, the
        // flags that ResetHill2Purchases clears.
        static constexpr const char* HillBomb4 = "ramp-bomb-quarter";
        static constexpr const char* HillBomb5 = "ramp-bomb-half";
        static constexpr const char* HillBomb6 = "ramp-bomb";

        // Upgrades and specials.
        static constexpr const char* Bean = "bean";
        static constexpr const char* Atomic = "atomic";
        static constexpr const char* Rubber = "rubber";
        static constexpr const char* BabyOil = "babyoil";
        // The star magnet has the bare id "magnet", while the ticket magnet spells out its kind. A
        // search for "magnet" inside an id therefore finds both.
        static constexpr const char* StarMagnet = "magnet";
        static constexpr const char* TicketMagnet = "ticketmagnet";
        static constexpr const char* LunchboxTreasure = "lunchboxtreasure";
        // This id and the next leave out the Rate of their identifiers, "flatchy" and "jellyfish",
        // whereas BirdCannonRate keeps it as "birdcannonrate".
        static constexpr const char* FlatchyRate = "flatchy";
        static constexpr const char* JellyRate = "jellyfish";
        static constexpr const char* BirdCannonRate = "birdcannonrate";
        // The saved side has two flags, asteroidcreampurchased and asteroidcream;
        // SaveManager::Continue sets the second at each start when the first is true. The next id
        // begins with this one, so match it in full.
        static constexpr const char* AsteroidCream = "asteroidcream";
        static constexpr const char* AsteroidCreamUpgrades = "asteroidcreamupgrades";
        static constexpr const char* Grinder = "grinder";
        static constexpr const char* SuperGrinder = "supergrinder";
        static constexpr const char* InfBean = "infinitebean";
        static constexpr const char* BikeTime = "biketime";

        // Rescue creatures.
        static constexpr const char* RescueShark = "rescue-shark";
        // Item ids use a hyphen, while the text keys built from Texts::RescueTitlePrefix use
        // underscores: the fly is "rescue-fly" as an item and "rescue_fly_title" as a title.
        static constexpr const char* RescueFly = "rescue-fly";
        static constexpr const char* RescueSlug = "rescue-slug";
        static constexpr const char* RescueHamster = "rescue-hamster";

        // Vehicles.
        static constexpr const char* TruckUnlock = "truckunlock";
        // Each vehicle has two ids, one for the unlock and one for the time, and neither is the
        // beginning of the other. The bike has a time id only, listed with the upgrades as
        // BikeTime.
        static constexpr const char* TruckTime = "trucktime";
        static constexpr const char* RocketShipUnlock = "rocketshipunlock";
        static constexpr const char* RocketShipTime = "rocketshiptime";

        // Others: the random-hat item, the merchandise placeholders and the sentinel for nothing equipped.
        static constexpr const char* HatRandom = "quartermachine";
        static constexpr const char* PlaceholderMerch = "merch_placeholder";
        static constexpr const char* PlaceholderShirt = "shirt_placeholder";
        // A real word and not an empty string, so a slot with nothing equipped can be told from
        // one that holds no text. No catalogue item may take this id.
        static constexpr const char* ItemNone = "none";

        // Shirt items of the merchandise page.
        struct Merch {
            // These ids start with "shirt-", with a hyphen. PlaceholderShirt is
            // "shirt_placeholder", with an underscore, so a test for "shirt-" leaves the
            // placeholder out.
            static constexpr const char* ShirtBike = "shirt-bike";
            static constexpr const char* ShirtTruck = "shirt-truck";
            static constexpr const char* ShirtCannonball = "shirt-cannonball";
            static constexpr const char* ShirtShark = "shirt-shark";
            static constexpr const char* ShirtFlatchy = "shirt-flatchy";
        };
    };

    // Sound names.
    struct SFX {
        static constexpr const char* Explosion = "explosion-other";
        static constexpr const char* ExplosionTiny = "explosion-tiny";
        static constexpr const char* StarCollect = "collect-star";
        static constexpr const char* StarCollectFast = "collect-star-multiple";
        // The one sound name here with an underscore: it stands between "ui" and "button", and a
        // hyphen comes before "tap".
        static constexpr const char* UITap = "ui_button-tap";
    };

    // Keys the game reads by name from the string tables (Localizer::GetLocalizedString). Keys built
    // from ids (store items and pages, achievements, tutorials, rescue creatures) follow the ids.
    struct Texts {
        // Store tiles, buttons and panels.
        static constexpr const char* StoreFree = "store_free";
        // Keys in this struct mix underscores and hyphens, and Try is a single bare word. They
        // must match the string tables as written, so don't bring them to one style on one side
        // only.
        static constexpr const char* ButtonBuy = "button_buy";
        static constexpr const char* ButtonEquip = "button_equip";
        static constexpr const char* ButtonGo = "button_go";
        static constexpr const char* Try = "try";
        // The shirt tile's texts; elements 2 and 3 are its left and right texts.
        static constexpr const char* StoreShirtPromo = "store_shirtpromo";
        static constexpr const char* ProcessingLoading = "processing_loading";
        // The hill names, one element per hill.
        static constexpr const char* WorldNames = "world_names";
        // Shares of a run's distance; the body is two texts around the distance.
        static constexpr const char* HighscoreShareTitle = "highscore-share-title";
        // The two share titles have a single body key between them, HighscoreShareBody; there is
        // no separate body for the end of a run.
        static constexpr const char* EndShareTitle = "end-share-title";
        static constexpr const char* HighscoreShareBody = "highscore-share-body";
        // Airstrike invitations, refusals, push messages and friend list.
        static constexpr const char* AirstrikeShareTitle = "airstrike-share-title";
        static constexpr const char* AirstrikeShareBody = "airstrike-share-body";
        static constexpr const char* AirstrikeNotYourself = "airstrike-not-yourself";
        static constexpr const char* AirstrikeMaxFriends = "airstrike-max-friends";
        // The friend limit has two texts, and this key begins with the whole of
        // AirstrikeMaxFriends, so look both up by full key and not by prefix.
        static constexpr const char* AirstrikeMaxFriendsOther = "airstrike-max-friends-other";
        static constexpr const char* AirstrikeNotificationInGame = "airstrike-notification-in-game";
        static constexpr const char* AirstrikeRecommendPush = "airstrike-recommend-push-notifications";
        // The text for removing a friend is split over two keys. This differs from StoreShirtPromo
        // and WorldNames, where one key leads to several elements.
        static constexpr const char* AirstrikeRemoveFriend1 = "airstrike-remove-friend-1";
        static constexpr const char* AirstrikeRemoveFriend2 = "airstrike-remove-friend-2";
        // Keys of the system notification that an airstrike push message shows on the friend's device.
        static constexpr const char* NotificationAirstrikeTitle = "notification_airstrike_title";
        // The system notification's keys use underscores, unlike the other airstrike keys above,
        // which use hyphens. AirstrikeNotificationInGame is a separate text with a key of its own.
        static constexpr const char* NotificationAirstrikeBody = "notification_airstrike_body";
        // The rescue offer's title: "rescue_" + the creature ("shark", "fly", "hamster", "slug") + "_title".
        static constexpr const char* RescueTitlePrefix = "rescue_";
        // Joined around a creature's name, the two parts give for example "rescue_" + "slug" +
        // "_title" = "rescue_slug_title". Being fragments and not complete keys, they are left out
        // of All. That array is filled by hand with the 22 fixed keys, so a key added to this
        // struct must be entered there too. It has to stay behind the constants it lists, because
        // a static member's initializer sees only names declared before it.
        static constexpr const char* RescueTitleSuffix = "_title";

        // Every fixed key above.
        static constexpr const char* All[] = {StoreFree,
                                              ButtonBuy,
                                              ButtonEquip,
                                              ButtonGo,
                                              Try,
                                              StoreShirtPromo,
                                              ProcessingLoading,
                                              WorldNames,
                                              HighscoreShareTitle,
                                              EndShareTitle,
                                              HighscoreShareBody,
                                              AirstrikeShareTitle,
                                              AirstrikeShareBody,
                                              AirstrikeNotYourself,
                                              AirstrikeMaxFriends,
                                              AirstrikeMaxFriendsOther,
                                              AirstrikeNotificationInGame,
                                              AirstrikeRecommendPush,
                                              AirstrikeRemoveFriend1,
                                              AirstrikeRemoveFriend2,
                                              NotificationAirstrikeTitle,
                                              NotificationAirstrikeBody};
    };

    // Remote-configuration keys; the last two are substrings that mark A/B keys.
    struct RemoteVars {
        // Remote keys have two styles, "economyJSON" with capitals and "store_order_pages" with
        // underscores. The names are shared with the remote configuration, so a rename has to
        // happen on both sides or the value is no longer found.
        static constexpr const char* BaseEconomy = "economyJSON";
        static constexpr const char* BasePatch = "patchJSON";
        static constexpr const char* StoreOrderPages = "store_order_pages";
        // This key and the next differ from the ids of the pages they name: "store_show_rescue" is
        // a setting, "store_rescue" the page. Both start with "store_", so that prefix alone does
        // not identify a page.
        static constexpr const char* StoreShowRescue = "store_show_rescue";
        static constexpr const char* StoreShowVehicles = "store_show_vehicles";
        static constexpr const char* FeaturedList = "featured_list";
        static constexpr const char* FartGroups = "fart_groups";
        static constexpr const char* DistanceToEnter = "distance_to_enter_sweepstakes";
        // Since this and the next value are looked for inside longer keys, no ordinary key may
        // contain them; none of the eight above does. The capital letter is part of the mark, so
        // "abcampaign" is a different string.
        static constexpr const char* ABCampaign = "abCampaign";
        static constexpr const char* ABVariant = "abVariant";
    };

    // Tutorial keys. Keys 1 to 15 are also preference keys; all 16 have a bit in the cloud value
    // "tutorial_flags".
    static constexpr const char* Tutorial_StartTap = "tutorial1";
    // The number belongs to the saved state and not to the order of play. Giving a number to
    // another tutorial would make players who have seen the old one count as having seen the new
    // one.
    static constexpr const char* Tutorial_SwipeBoost = "tutorial2";
    static constexpr const char* Tutorial_TiltBike = "tutorial3";
    static constexpr const char* Tutorial_Flatchy = "tutorial4";
    static constexpr const char* Tutorial_Stars = "tutorial5";
    static constexpr const char* Tutorial_Ticket = "tutorial6";
    // The rescue tutorials are not numbered in a row: the shark has 7, while the fly, hamster and
    // slug have 10, 11 and 12. Code that goes from a creature to its tutorial therefore needs a
    // mapping and not an offset.
    static constexpr const char* Tutorial_RescueShark = "tutorial7";
    static constexpr const char* Tutorial_NoBeans = "tutorial8";
    static constexpr const char* Tutorial_HitStump = "tutorial9";
    static constexpr const char* Tutorial_RescueFly = "tutorial10";
    static constexpr const char* Tutorial_RescueHamster = "tutorial11";
    static constexpr const char* Tutorial_RescueSlug = "tutorial12";
    static constexpr const char* Tutorial_MonsterTruck = "tutorial13";
    static constexpr const char* Tutorial_RocketShip = "tutorial14";
    static constexpr const char* Tutorial_BirdCannon = "tutorial15";
    // The one key of the sixteen without a counterpart in Prefs. ResetTutorialFlags writes no
    // preference for it; its state is cleared there through the cloud value tutorial_flags, which
    // the same method resets first.
    static constexpr const char* Tutorial_FirstDrop = "tutorial16";

    // Path of the plush-toy product page on the web shop; the shop's host is a deployment setting.
    static constexpr const char* Plush_URL_Path = "/collections/wobzel-wear/products/wobzel-plush-toy";
};
