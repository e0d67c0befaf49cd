#pragma once

#include <string>

// The regular spawn rows of the hill as data. A row names its spawn switch, what it tests before and
// after its chance is drawn, the template and how the factory places it; the hill evaluates its tables
// row by row, so each chance is drawn only when the parts of its condition before it hold and every
// draw comes in the same order for the same seed.

// Template names of the hill objects the rows place.
namespace SpawnTemplate {
inline constexpr const char* BowlingBall = "BowlingBall";
// Boulder1 to Boulder3.
inline constexpr const char* Boulder = "Boulder";
inline constexpr const char* Car = "Car";
inline constexpr const char* Mailbox = "Mailbox";
inline constexpr const char* Spike = "Spike";
// Fork1 and Fork2.
inline constexpr const char* Fork = "Fork";
inline constexpr const char* DroolDude = "DroolDude";
inline constexpr const char* ManBear = "ManBear";
inline constexpr const char* Eye = "Eye";
inline constexpr const char* Tire = "Tire";
inline constexpr const char* Board = "Board";
inline constexpr const char* Bomb = "Bomb";
inline constexpr const char* Bone = "Bone";
inline constexpr const char* ShoppingCart = "ShoppingCart";
inline constexpr const char* LunchboxTreasure = "LunchboxTreasure";
inline constexpr const char* PowerPoleGenerator = "PowerPoleGenerator";
inline constexpr const char* Foot = "Foot";
inline constexpr const char* Worm = "Worm";
inline constexpr const char* EyeballDude = "EyeballDude";
inline constexpr const char* TrashcanHill = "TrashcanHill";
inline constexpr const char* Ticket = "Ticket";
inline constexpr const char* CloudPunch = "CloudPunch";
inline constexpr const char* Jellyfish = "Jellyfish";
inline constexpr const char* Flatchy = "Flatchy";
inline constexpr const char* BirdCannon = "BirdCannon";
inline constexpr const char* Asteroid = "Asteroid";
inline constexpr const char* AsteroidTrash = "AsteroidTrash";
inline constexpr const char* Toaster = "Toaster_Dud";
inline constexpr const char* Umbrella = "Umbrella";
inline constexpr const char* CarDrive = "CarDrive";
inline constexpr const char* SpikeFence = "SpikeFence";
// Spork1 and Spork2.
inline constexpr const char* Spork = "Spork";
inline constexpr const char* PipeWide = "PipeWide";
inline constexpr const char* PipeTall = "PipeTall";
inline constexpr const char* PipeWideToaster = "PipeWideToaster";
inline constexpr const char* SpikeBall = "SpikeBall";
inline constexpr const char* CloudHook = "CloudHook";
inline constexpr const char* WhaleBird = "WhaleBird";
inline constexpr const char* Trampoline = "Trampoline";
} // namespace SpawnTemplate

// What a row's tests and chances read at one regeneration.
struct SpawnContext {
    // The run distance in feet at the regeneration.
    float d = 0.0f;
    // The hazard chance at that distance.
    float hazard = 0.0f;
    // The last ground points lie flat.
    bool flat = false;
    // The hill is hill 1.
    bool hill1 = false;
    bool trashUnlocked = false;
    bool ridingAnimal = false;
    bool hasTicket = false;
    // The hill's own frequencies of the jellyfish, the flatchy and the bird cannon.
    float jellyFrequency = 0.0f;
    float flatchyFrequency = 0.0f;
    float birdCannonFrequency = 0.0f;
};

// How the factory places a row's object at the newest ground point.
struct SpawnPlacement {
    // Where the object starts from: the ground point, the ground point at the depth of the props behind
    // the ground line, 4 nearer the viewer, or with the star or the bird-cannon offset.
    enum class Spot {
        Ground,
        Behind,
        Nearer,
        StarEffect,
        BirdCannon
    };
    // How the lift is had: as it stands, drawn from `offset` to `offsetMax`, or a whole number from
    // `offset` to `offsetMax` (both ends).
    enum class Lift {
        Fixed,
        Drawn,
        Whole
    };

    Spot spot = Spot::Ground;
    Lift lift = Lift::Fixed;
    // The lift along the ground normal (or straight up), in world units.
    float offset = 0.0f;
    float offsetMax = 0.0f;
    // The lift follows the ground normal rather than straight up.
    bool alongNormal = false;
    // The object moves under "Physics" with its own body.
    bool ownBody = false;
    // The object is turned to the lift's direction.
    bool turnToGround = false;
    // The object gets a random spin.
    bool randomSpin = false;
    // The live-body limit, the kind caps and a taken spot do not refuse it.
    bool forced = false;
    float scale = 1.0f;
};

// One spawn row: `switchOn` && [before-draw tests] && r < chance (or <= with `inclusive`) && [after-draw
// tests] places `templateName` (with a number 1 to `variants` drawn onto its name when `variants` > 0).
struct SpawnRule {
    // The spawn switch; none for a row that always tries.
    const bool* switchOn = nullptr;
    // Tests before the draw.
    bool needsFlat = false;
    bool needsTrashUnlocked = false;
    bool needsNoAnimal = false;
    bool needsNoTicket = false;
    // Only on hill 1, or only elsewhere.
    enum class Hill {
        Any,
        First,
        Other
    };
    Hill hill = Hill::Any;
    // The row's chance at this regeneration.
    float (*chance)(const SpawnContext&) = nullptr;
    bool inclusive = false;
    // The run distance (feet) the row waits for; none for no wait. Tested after the draw unless
    // `startBeforeDraw`.
    const int* startFeet = nullptr;
    bool startBeforeDraw = false;
    const char* templateName = "";
    int variants = 0;
    SpawnPlacement placement;
};
