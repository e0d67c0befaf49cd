/*
 * Checks the templates from which the hill makes its objects: that they exist under the expected
 * names, carry the parts other code looks up, and give way to a real object of the same name. Most
 * tests copy a template, switch the copy off and inspect its components without running the game.
 * The decoration test compares the sprite sheets with the width table, and the last test rides
 * down the hill and searches the log for failed creations. Templates, sprites and log belong to
 * the fixture's engine, so the order in which templates are registered matters.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "gameplay/DecorationStats.h"
#include "gameplay/ObjectStats.h"
#include "gameplay/PhysicsCleanup.h"
#include "hill_objects/common/HillStandInTemplates.h"
#include "hill_objects/creatures/ManBear.h"
#include "hill_objects/creatures/Worm.h"
#include "hill_objects/hazards/Spike.h"
#include "hill_objects/power_lines/PowerPoleGen.h"
#include "hill_objects/rides/MonsterTruck3.h"
#include "hill_objects/rides/RocketShip.h"
#include "presentation/SoundManagerNames.h"

namespace tz {
namespace {

class StandInTest : public HillObjectsFixture {
protected:
    // A copy of a template, out of play.
    engine::GameObject* Copy(const std::string& name)
    {
        // The result can be null for an unknown name. It is handed back as it is, so the caller
        // can report which name failed.
        engine::GameObject* copy = eng().Instantiate(name);
        if (copy != nullptr) {
            // A copy left active would take part in the scene and could change before it is
            // inspected.
            copy->SetActive(false);
        }
        return copy;
    }
};

// The prizes, help drops and rescue creatures come with the run's end and its prizes.
bool IsPrize(const std::string& name)
{
    // Static, so the set is built on the first call and not for each name in the loop.
    static const std::set<std::string> prizes = {"StarFall",   "Skull",         "Money",
                                                 "MoneyEx",    "Poop",          "RescueFly",
                                                 "RescueSlug", "RescueHamster", "RescueShark"};
    return prizes.count(name) > 0;
}

TEST_F(StandInTest, EveryHillObjectNameHasATemplateOfThatNameWithItsArt)
{
    auto& sprites = eng().Service<engine::SpriteLibrary>();
    for (const std::string& name : GameplayScenes::HillTemplateNames()) {
        if (IsPrize(name)) {
            // Prizes are passed over before the lookup, so a missing prize template is no failure
            // here.
            continue;
        }
        ASSERT_TRUE(eng().HasTemplate(name)) << name;
        engine::GameObject* copy = Copy(name);
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(copy->name(), name);
        // An object may be built without a sprite of its own and still pass. If it has one, the
        // name must not be empty.
        if (const auto* sprite = copy->GetComponent<engine::ToolkitSprite>()) {
            EXPECT_FALSE(sprite->spriteName().empty()) << name << " shows the placeholder";
        }
    }
    for (const char* collection : {HillStandInTemplates::StandInArt, HillStandInTemplates::PropArt}) {
        EXPECT_TRUE(sprites.HasCollection(collection)) << collection;
    }
}

TEST_F(StandInTest, StandInsCarryTheBodyAndClassTheHillKnowsThemBy)
{
    struct Expect {
        const char* name;
        bool body;
    };
    for (Expect e :
         {Expect{"Asteroid", true}, Expect{"Flatchy", true}, Expect{"MonsterTruck", true},
          Expect{"ShoppingCart", true}, Expect{"Umbrella", true}, Expect{"PowerPoleGenerator", false}}) {
        engine::GameObject* copy = Copy(e.name);
        ASSERT_NE(copy, nullptr) << e.name;
        EXPECT_EQ(copy->GetComponent<engine::Rigidbody2D>() != nullptr, e.body) << e.name;
        EXPECT_EQ(copy->GetComponent<engine::Collider2D>() != nullptr, e.body) << e.name;
        ASSERT_NE(copy->GetComponent<ObjectStats>(), nullptr) << e.name;
        // A width of zero would pass a mere null check, so the value is tested too.
        EXPECT_GT(copy->GetComponent<ObjectStats>()->Width, 0.0f) << e.name;
    }
    EXPECT_NE(Copy("Spike")->GetComponent<Spike>(), nullptr);
    EXPECT_NE(Copy("SpikeFence")->GetComponent<Spike>(), nullptr);
    EXPECT_NE(Copy("Worm")->GetComponent<Worm>(), nullptr);
    EXPECT_NE(Copy("ManBear")->GetComponent<ManBear>(), nullptr);
    EXPECT_NE(Copy("MonsterTruck")->GetComponent<MonsterTruck3>(), nullptr);
    EXPECT_NE(Copy("RocketShip")->GetComponent<RocketShip>(), nullptr);
    EXPECT_NE(Copy("PowerPoleGenerator")->GetComponent<PowerPoleGen>(), nullptr);
    // The missing ObjectStats is intended. Adding one would give the eye sticks a width and change
    // how they are spaced.
    EXPECT_EQ(Copy("EyeStick")->GetComponent<ObjectStats>(), nullptr) << "eye sticks stand close together";
}

TEST_F(StandInTest, AnObjectOfTheSameNameTakesOverFromItsStandIn)
{
    for (const char* name : {"Jellyfish", "Tire"}) {
        eng().RegisterTemplate(
            name, [](engine::GameObject& root) { engine::Engine::Current().CreateObject("Real", &root); });
    }
    // Runs after the two names are taken, so it has to leave them alone. If it replaced them, the
    // copies would have ObjectStats and no Real child.
    HillStandInTemplates::Register(eng());
    for (const char* name : {"Jellyfish", "Tire"}) {
        engine::GameObject* copy = Copy(name);
        EXPECT_NE(copy->transform()->Find("Real"), nullptr) << name;
        EXPECT_EQ(copy->GetComponent<ObjectStats>(), nullptr) << name;
    }
}

TEST_F(StandInTest, PlainPropsAreBodiesThatSoundWhenHit)
{
    const std::vector<std::string> sfx = SoundManagerNames::SFX();
    // Copied into a set for quick lookup by name, since each prop's sound is checked against the
    // full list.
    const std::set<std::string> sounds(sfx.begin(), sfx.end());
    for (const char* name :
         {"BowlingBall", "Boulder1", "Boulder3", "Car", "Mailbox", "Tire", "Board", "Bone"}) {
        engine::GameObject* prop = Copy(name);
        ASSERT_NE(prop, nullptr) << name;
        EXPECT_NE(prop->GetComponent<engine::Rigidbody2D>(), nullptr) << name;
        const auto* collider = prop->GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << name;
        // The collider needs a physics material of its own.
        EXPECT_NE(collider->sharedMaterial(), nullptr) << name;
        auto* cleanup = prop->GetComponent<PhysicsCleanup>();
        ASSERT_NE(cleanup, nullptr) << name;
        // The prop's name goes in and a sound name comes out. It has to be one the sound list
        // knows and must not start with the general misc-hit- prefix.
        const std::string sound = cleanup->PickHitSound(name).name;
        EXPECT_EQ(sounds.count(sound), 1u) << name << ": " << sound;
        EXPECT_EQ(sound.rfind("misc-hit-", 0), std::string::npos) << name << " has a sound of its own";
    }
    EXPECT_GT(Copy("BowlingBall")->GetComponent<engine::Rigidbody2D>()->mass(),
              Copy("Tire")->GetComponent<engine::Rigidbody2D>()->mass())
        << "a bowling ball outweighs a tire";
}

TEST_F(StandInTest, DecorationTemplateKnowsTheWidthOfEverySpriteOfBothSheets)
{
    LoadRunOnBike();
    ProceduralTerrain& hill = *ProceduralTerrain::instance.Get();
    engine::GameObject* decoration = Copy(hill.DecorationTemplate);
    ASSERT_NE(decoration, nullptr);
    const auto* stats = decoration->GetComponent<DecorationStats>();
    ASSERT_NE(stats, nullptr);
    auto& sprites = eng().Service<engine::SpriteLibrary>();
    auto world1 = sprites.Collection(hill.world1DecorationCollection);
    auto world2 = sprites.Collection(hill.world2DecorationCollection);
    // Holds plain pointers to the sheets, so world1 and world2 must stay alive until the loop
    // below has finished.
    std::vector<std::pair<std::string, engine::SpriteCollection*>> names;
    // The two loops and the two skulls make 15 + 12 + 2 = 29 names, each paired with the sheet of
    // its own world.
    for (int i = 1; i <= 5; ++i) {
        names.emplace_back("Tree" + std::to_string(i), world1.get());
        names.emplace_back("FGTree" + std::to_string(i), world1.get());
        names.emplace_back("big-cactai-" + std::to_string(i), world2.get());
    }
    for (int i = 1; i <= 6; ++i) {
        names.emplace_back("cactus-" + std::to_string(i), world2.get());
        names.emplace_back("Cloud" + std::to_string(i), world1.get());
    }
    names.emplace_back("Skull", world1.get());
    names.emplace_back("cowskull", world2.get());
    for (const auto& [name, sheet] : names) {
        // An id of 0 is a valid sprite; a negative one means the name is not on the sheet.
        EXPECT_GE(sheet->GetSpriteIdByName(name), 0) << name;
        EXPECT_GT(stats->FindWidth(name), 0.0f) << name;
    }
}

// A run ridden from the start for 25 s: the hill fills with objects, stars and decorations, every one
// of them made from a template of its name.
TEST_F(StandInTest, ARunDownTheHillPlacesEverythingFromItsTemplates)
{
    // Set before loading, so the run is built with this ramp.
    SaveManager::ramp.SetValue(2);
    LoadRunOnBike();
    // 1500 steps at 60 a second are the 25 s of the ride.
    for (int frame = 0; frame < 1500; ++frame) {
        // Touch goes down on frame 0 of each 15 and up on frame 2, which gives four short taps a
        // second, 100 in the whole ride.
        if (frame % 15 == 0) {
            Touch(engine::InputEventType::TouchDown, {1160, 600});
        } else if (frame % 15 == 2) {
            Touch(engine::InputEventType::TouchUp, {1160, 600});
        }
        driver->Step(1);
    }
    ProceduralTerrain& hill = *ProceduralTerrain::instance.Get();
    EXPECT_GT(W().transform()->position().x, hill.slopeStart + 100.0f) << "the run got going";
    // Failed creations, missing sprites and unknown sounds are reported in the log and do not stop
    // the run, so they have to be looked for there.
    EXPECT_EQ(LogCount("CREATEOBJECT ERROR"), 0);
    EXPECT_EQ(LogCount("missing from collection"), 0);
    EXPECT_EQ(LogCount("Cannot find sound: "), 0);
    int stars = 0;
    for (const auto& entry : hill.ObjectList) {
        // Entries can outlive their object, so each is checked for null before its name is read.
        stars += entry.Get() != nullptr && entry->name() == "Star" ? 1 : 0;
    }
    EXPECT_GT(stars, 0);
    EXPECT_GT(hill.ObjectList.size(), 10u);
}

} // namespace
} // namespace tz
