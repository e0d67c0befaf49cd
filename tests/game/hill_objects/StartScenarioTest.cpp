/*
 * Plays each listed start of a run on the bike, and checks that the names the start objects rely
 * on can be resolved. The parameterized test writes one saved ramp and explosive pair, loads the
 * run, taps at a fixed rhythm and samples the character after each step, then compares what it saw
 * with the ending listed for that pair. The second test looks up templates, sprites, clips, smoke
 * objects and sounds directly, so a missing name is reported by itself and not as a ride that went
 * wrong.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/hazards/TrashDebris.h"
#include "presentation/SoundManagerNames.h"

namespace tz {
namespace {

// How a start piece ends the ride on the starter bike.
enum class Ends {
    // Launched off the bike (stumps, trash can, first-kind explosives).
    ThrownOff,
    // Launched while the rider stays on (plain ramps, the portal).
    RidesOn,
    // Not launched by the piece (no ramp, boost bombs): only a tilt may throw the rider.
    NotLaunched
};

// One start: the saved ramp and explosive, and how the start ends.
struct Start {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    int ramp;
    int tnt;
    Ends ends;
};

class StartScenarioTest : public HillObjectsFixture, public ::testing::WithParamInterface<Start> {};

// The loop only records; the checks come after it, so a ride that goes wrong part way still
// reports its position, lowest height and speed together.
TEST_P(StartScenarioTest, TappingFourTimesASecondEndsTheStartAsEquipped)
{
    const Start& start = GetParam();
    // The choice must be in the save before the run loads; nothing later in the test passes it on.
    SaveManager::ramp.SetValue(start.ramp);
    SaveManager::tnt.SetValue(start.tnt);
    LoadRunOnBike();
    ProceduralTerrain& hill = *ProceduralTerrain::instance.Get();
    const float slope = hill.slopeStart;
    driver->RunFor(0.6);
    float speedBeforeSlope = 0.0f;
    bool launched = false;
    bool attachedAtLaunch = false;
    // Starts far above any real height, so the first sampled frame replaces it.
    float lowest = 1e9f;
    // Up to 20 s of taps at four a second, until the character is well past the slope start.
    for (int frame = 0; frame < 1200; ++frame) {
        // Presses on frames 0, 15, 30 and so on, and releases two frames later. At 60 frames a
        // second that makes four taps a second, each held for two steps.
        if (frame % 15 == 0) {
            Touch(engine::InputEventType::TouchDown, {640, 600});
        } else if (frame % 15 == 2) {
            Touch(engine::InputEventType::TouchUp, {640, 600});
        }
        driver->Step(1);
        const engine::Vec3 at = W().transform()->position();
        // Frames spent in the portal are left out, so the lowest height speaks only for the ride
        // outside it.
        if (!W().isPortaling) {
            lowest = std::min(lowest, hill.GetGroundHeightToObject(*W().gameObject()));
        }
        // Measured before the farthest start piece (the portal, 6.2 before the slope start).
        if (W().isAttached && at.x < slope - 10.0f) {
            // Overwritten on each such frame, so the last attached frame short of the mark counts.
            // It stays 0 if there was none, and the speed check then fails.
            speedBeforeSlope = W().CurrentSpeed;
        }
        // Only the first launch counts, and the attachment is read in that same frame: a rider who
        // stays on at launch may still come off later, which must not turn RidesOn into ThrownOff.
        if (W().isLaunched && !launched) {
            launched = true;
            attachedAtLaunch = W().isAttached;
        }
        // Leaves early once the start is well behind, but not in the middle of a portal trip. A
        // character that never gets this far uses up all 1200 frames and fails the position check.
        if (at.x > slope + 30.0f && !W().isPortaling) {
            break;
        }
    }
    EXPECT_GT(W().transform()->position().x, slope + 30.0f) << "the start is behind the character";
    EXPECT_GT(lowest, -0.5f) << "never through the ground";
    EXPECT_GT(speedBeforeSlope, 0.12f) << "four taps a second reach the start fast enough";
    switch (start.ends) {
    case Ends::ThrownOff:
        EXPECT_TRUE(launched);
        EXPECT_FALSE(attachedAtLaunch) << "thrown off the bike";
        break;
    case Ends::RidesOn:
        EXPECT_TRUE(launched);
        EXPECT_TRUE(attachedAtLaunch) << "launched while riding on";
        EXPECT_TRUE(W().isRampLaunched);
        break;
    case Ends::NotLaunched:
        // A launch as such is allowed here, since a tilt can cause one. It must not be a ramp
        // launch, and the rider must already be off the bike in the frame it shows.
        EXPECT_FALSE(W().isRampLaunched);
        EXPECT_FALSE(launched && attachedAtLaunch) << "only a tilt throws the rider";
        break;
    }
    // A missing sound or object that does not stop the ride still fails the test through its log
    // message.
    EXPECT_EQ(LogCount("Cannot find sound: "), 0);
    EXPECT_EQ(LogCount("CREATEOBJECT ERROR"), 0);
}

// Ramps 0 to 9 run without an explosive, then explosives 1 to 6 run with ramp 4, sixteen starts in
// all. Ramp 4 alone is listed as NotLaunched, so a launch in the later rows comes from the
// explosive.
INSTANTIATE_TEST_SUITE_P(
    Starts, StartScenarioTest,
    ::testing::Values(Start{"Stump", 0, 0, Ends::ThrownOff}, Start{"Trashcan", 1, 0, Ends::ThrownOff},
                      Start{"Ramp", 2, 0, Ends::RidesOn}, Start{"BigRamp", 3, 0, Ends::RidesOn},
                      Start{"NoRamp4", 4, 0, Ends::NotLaunched}, Start{"NoRamp5", 5, 0, Ends::NotLaunched},
                      Start{"RampOven", 6, 0, Ends::RidesOn}, Start{"PortalRamp", 7, 0, Ends::RidesOn},
                      Start{"TVStump", 8, 0, Ends::ThrownOff}, Start{"RampStickTire", 9, 0, Ends::RidesOn},
                      Start{"TNT", 4, 1, Ends::ThrownOff}, Start{"TNT_Half", 4, 2, Ends::ThrownOff},
                      Start{"TNT_Quarter", 4, 3, Ends::ThrownOff},
                      Start{"Boost_Bomb", 4, 4, Ends::NotLaunched},
                      Start{"Boost_Bomb_Half", 4, 5, Ends::NotLaunched},
                      Start{"Boost_Bomb_Quarter", 4, 6, Ends::NotLaunched}),
    [](const ::testing::TestParamInfo<Start>& param) { return std::string(param.param.name); });

// Every template these objects are placed by, and every sprite and clip name they use, exists.
TEST_F(HillObjectsFixture, EveryStartObjectNameResolves)
{
    for (const char* name : {"Bike",
                             "Stump",
                             "TVStump",
                             "Ramp",
                             "BigRamp",
                             "RampOven",
                             "Trashcan",
                             "PortalRamp",
                             "RampStickTire",
                             "Trampoline",
                             "BootRamp",
                             "CatapultRamp",
                             "TNT",
                             "TNT_Half",
                             "TNT_Quarter",
                             "Boost_Bomb",
                             "Boost_Bomb_Half",
                             "Boost_Bomb_Quarter",
                             "Bomb",
                             "Eye",
                             "TrashcanHill",
                             "Toaster_Dud",
                             "Explosion",
                             HillObjectTemplates::DebrisTemplate,
                             HillObjectTemplates::TrashTemplate,
                             HillObjectTemplates::SmokeTemplate}) {
        EXPECT_TRUE(eng().HasTemplate(name)) << name;
    }
    auto art = eng().Service<engine::SpriteLibrary>().Collection(HillObjectTemplates::ArtCollection);
    // Stops the test here if the collection is missing, because the sprite loop dereferences it.
    ASSERT_NE(art, nullptr);
    std::vector<std::string> sprites;
    // The wheels count from 0, while the debris and trash sprites below count from 1.
    for (int i = 0; i <= 7; ++i) {
        sprites.push_back("Wheel_" + std::to_string(i));
    }
    // The names come from TrashDebris itself, so the test follows its way of writing the number.
    for (int i = 1; i <= 5; ++i) {
        sprites.push_back(TrashDebris::SpriteName("TNTDebris", i));
    }
    for (int i = 1; i <= 18; ++i) {
        sprites.push_back(TrashDebris::SpriteName("Trash_", i));
    }
    for (const std::string& sprite : sprites) {
        // Id 0 is a valid sprite; only a negative id counts as not found.
        EXPECT_GE(art->GetSpriteIdByName(sprite), 0) << sprite;
    }
    // The clips and smoke objects are read from a live bike, so the run is loaded only now.
    LoadRunOnBike();
    // An empty path stands for the animator on the bike object itself, any other for one on the
    // child at that path.
    auto clipsOf = [&](const char* path) {
        return path[0] == '\0'
                   ? BikeObject()->GetComponent<engine::SpriteAnimator>()
                   : BikeObject()->transform()->Find(path)->GetComponent<engine::SpriteAnimator>();
    };
    struct Clip {
        const char* path;
        const char* clip;
    };
    for (Clip c : {Clip{"", "Idle_Frame"}, Clip{"", "Bike_Frame"}, Clip{"", "Bike_Frame_Golden"},
                   Clip{"LegFront", "Idle_LegFront"}, Clip{"LegBack", "Idle_LegBack"},
                   Clip{"ArmFront", "Bike_ArmFront"}, Clip{"ArmBack", "Bike_ArmBack"},
                   Clip{"LegFront", "Bike_LegFront"}, Clip{"LegBack", "Bike_LegBack"},
                   Clip{"Rocket", "Rocket_1"}, Clip{"Rocket", "Rocket_2"}, Clip{"Rocket", "Rocket_3"},
                   Clip{"Rocket", "Rocket_4"}, Clip{"Rocket", "Rocket_6"}, Clip{"Rocket", "Rocket_7"}}) {
        const engine::SpriteAnimationClip* clip = clipsOf(c.path)->GetClipByName(c.clip);
        ASSERT_NE(clip, nullptr) << c.clip;
        // Finding the clip is not enough: a frame whose sprite did not resolve would carry a
        // negative id.
        for (const auto& frame : clip->frames) {
            EXPECT_GE(frame.spriteId, 0) << c.clip;
        }
    }
    // The same numbers as the rocket clips above, which also go from 4 to 6.
    for (int id : {1, 2, 3, 4, 6, 7}) {
        EXPECT_NE(BikeObject()->transform()->Find("Rocket/Rocket-" + std::to_string(id) + "-Smoke"), nullptr)
            << id;
    }
    const std::vector<std::string> sfx = SoundManagerNames::SFX();
    // In a set a name counts 0 or 1, so a sound listed twice still passes.
    std::set<std::string> sounds(sfx.begin(), sfx.end());
    for (const char* sound : {"bike-pedal-1",      "bike-pedal-5",
                              "whistling-pete",    "rocket-booster",
                              "jet-engine",        "whoopie-cushion-4",
                              "rocket-booster-2",  "jet-engine-2",
                              "whoopie-cushion-1", "whoopie-cushion-3",
                              "explosion-other",   "explosion-bomb",
                              "explosion-tiny",    "nuke",
                              "trash-can",         "trampoline-bounce",
                              "toaster-pop",       "teleporter-1",
                              "teleporter-2",      "teleporter-3"}) {
        EXPECT_EQ(sounds.count(sound), 1u) << sound;
    }
}

} // namespace
} // namespace tz
