/*
 * Checks hazards and props of the hill: the colliders and clips their templates carry, what they
 * do to the character and to other bodies, and how spikes survive being parked and reused. Most
 * tests load a run, place an object to the right of the character and step frames. Foot and
 * umbrella act a short time after their trigger, so those tests call it twice, to show that the
 * repeat is ignored, and then count frames until the effect appears. The spike tests move one
 * object out of and back into the hill's pool and check its looks and collider each time.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "core/SaveManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/ObjectStats.h"
#include "hill_objects/creatures/EyeStickEye.h"
#include "hill_objects/creatures/EyeballDude.h"
#include "hill_objects/hazards/Foot.h"
#include "hill_objects/hazards/Fork.h"
#include "hill_objects/hazards/Spike.h"
#include "hill_objects/hazards/SpikeBall.h"
#include "hill_objects/hazards/Umbrella.h"

namespace tz {
namespace {

class GroundPropTest : public VehicleFixture {
protected:
    engine::Vec3 CharacterAt() const { return Wobzel::instance->transform()->position(); }

    // The looks of a spike that show.
    static std::vector<std::string> ShownLooks(const engine::GameObject* spike)
    {
        // Looks are the children Spike1 to Spike3. A missing or inactive one is left out, so a
        // spike in order gives a list of exactly one name.
        std::vector<std::string> shown;
        for (int n = 1; n <= 3; ++n) {
            const engine::Transform* look = spike->transform()->Find("Spike" + std::to_string(n));
            if (look != nullptr && look->gameObject()->activeSelf()) {
                shown.push_back(look->gameObject()->name());
            }
        }
        return shown;
    }

    // Frames until the character's horizontal speed turns negative (the kick), at most `frames`.
    int StepUntilKicked(int frames)
    {
        // The step comes before the check, so the result counts from 1. If no kick comes the
        // result is -1, which fails the caller's lower bound. The limit of -1 keeps a slight drift
        // to the left from passing as a kick.
        for (int i = 1; i <= frames; ++i) {
            driver->Step(1);
            if (W().GetBody()->velocity().x < -1.0f) {
                return i;
            }
        }
        return -1;
    }
};

// What the character's own contact handlers look for: an object of the name with a collider.
TEST_F(GroundPropTest, TemplatesCarryTheCollidersTheCharacterKnowsByName)
{
    // One row per template: the object that must hold the collider, which may be the template's
    // root or a child of it, and whether that collider is a trigger.
    struct Expect {
        const char* templateName;
        const char* colliderObject;
        bool trigger;
    };
    for (Expect e :
         {Expect{"Spike", "Spike", true}, Expect{"SpikeFence", "SpikeFence", true},
          Expect{"Fork1", "Fork1", true}, Expect{"Fork2", "Fork2", true}, Expect{"Spork1", "Spork1", true},
          Expect{"Spork2", "Spork2", true}, Expect{"SpikeBall", "SpikeBall", false},
          Expect{"EyeballDude", "EyeballDude", true}, Expect{"EyeStick", "EyeStick_Eye", false},
          Expect{"EyeStick_Stump", "EyeStick_Eye", false}, Expect{"Umbrella", "Umbrella", false},
          Expect{"Foot", "Foot", true}}) {
        SCOPED_TRACE(e.templateName);
        engine::GameObject* copy = eng().Instantiate(e.templateName);
        ASSERT_NE(copy, nullptr);
        // The root is compared by its own name first, and only otherwise is a child looked up:
        // "Spike" holds its collider itself, while for "EyeStick" it sits on the child
        // "EyeStick_Eye".
        engine::Transform* holder =
            copy->name() == e.colliderObject ? copy->transform() : copy->transform()->Find(e.colliderObject);
        ASSERT_NE(holder, nullptr);
        const auto* collider = holder->gameObject()->GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->isTrigger(), e.trigger);
        EXPECT_TRUE(collider->enabled());
        // Every picture of the object exists in its collection.
        for (auto* sprite : copy->GetComponentsInChildren<engine::ToolkitSprite>(true)) {
            EXPECT_FALSE(SpriteNameOf(sprite).empty()) << sprite->gameObject()->name();
        }
        eng().Destroy(copy);
    }
    EXPECT_NE(eng().Instantiate("Fork1")->GetComponent<Fork>(), nullptr);
    EXPECT_NE(eng()
                  .Instantiate("EyeStick")
                  ->transform()
                  ->Find("EyeStick_Eye")
                  ->gameObject()
                  ->GetComponent<EyeStickEye>(),
              nullptr);
    const auto* grubClip =
        eng().Instantiate("Grub")->GetComponent<engine::SpriteAnimator>()->GetClipByName("Grub");
    ASSERT_NE(grubClip, nullptr);
    EXPECT_GE(grubClip->frames.size(), 6u);
    engine::GameObject* boulder = eng().Instantiate("Boulder2");
    EXPECT_NE(boulder->GetComponent<engine::Rigidbody2D>(), nullptr) << "it rolls like the other boulders";
    // The boulder plays these clips by name when it opens and closes, so renaming one in the
    // collection has to fail here.
    for (const char* clip : {"Boulder2", "Boulder2_Close"}) {
        EXPECT_NE(boulder->GetComponent<engine::SpriteAnimator>()->GetClipByName(clip), nullptr) << clip;
    }
}

TEST_F(GroundPropTest, TheFootKicksEvenAFreeCharacterAndCountsLifetimeKicksOnHillTwoOnly)
{
    // Worlds count from zero, so world 1 is hill two and the only case in which the lifetime count
    // goes up.
    struct Case {
        int world;
        int lifetime;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.world);
        LoadRunPastFirstSecond();
        SaveManager::currentWorld = c.world;
        // This value belongs to the save data and not to the run, so loading a new run cannot be
        // relied on to clear it; each case starts it at 0.
        SaveManager::lifetimeW2_FootKick.SetValue(0);
        engine::GameObject* object = Place("Foot", CharacterAt() + engine::Vec3{30.0f, 0.0f, 0.0f});
        driver->Step(1);
        Foot& foot = *object->GetComponent<Foot>();
        engine::Rigidbody2D& body = *W().GetBody();
        ASSERT_FALSE(W().isAttached);
        // A speed to the right and upwards shows that the kick replaces the speed and does not add
        // to it. With a mass of 2 the result must be -60 / 2 = -30 give or take 1.5; added to the
        // old speed it would be -23 and fail.
        body.SetVelocity({7.0f, 2.0f});
        // Sounds are compared with the count before the kick, as the second case may start with
        // those of the first.
        const int kicks = Played("boot-kick");

        foot.Trigger();
        foot.Trigger();
        EXPECT_EQ(W().footKick, 1);
        EXPECT_EQ(Played("boot-kick"), kicks + 1);
        EXPECT_EQ(SaveManager::lifetimeW2_FootKick.Value(), c.lifetime);
        // A tenth of a second is 6 frames at 60 per second; the bounds 5 and 8 leave room for the
        // frame in which the delay starts or ends.
        const int frames = StepUntilKicked(20);
        EXPECT_GE(frames, 5) << "a tenth of a second after the touch";
        EXPECT_LE(frames, 8);
        EXPECT_NEAR(body.velocity().x, -60.0f / body.mass(), 0.05f * 60.0f / body.mass())
            << "the speed it had is gone";
        // Half a second lets the boot finish its swing before its angle is read.
        driver->RunFor(0.5);
        EXPECT_NEAR(object->transform()->Find("Kick")->localEulerAngles().z, 0.0f, 0.5f)
            << "the boot is upright";
    }
}

TEST_F(GroundPropTest, TheUmbrellaThrowsEverythingWithinThreeOutwardAndOpens)
{
    LoadRunPastFirstSecond();
    const engine::Vec3 at = CharacterAt() + engine::Vec3{30.0f, 0.0f, 0.0f};
    engine::GameObject* object = Place("Umbrella", at);
    // Makes a small body to be thrown. Without gravity, any speed it gains comes from the
    // umbrella, and the collider gives it a shape that can be found within the radius.
    auto box = [&](const char* name, engine::Vec3 offset) {
        engine::GameObject* crate = eng().CreateObject(name);
        crate->transform()->SetPosition(at + offset);
        crate->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        return crate->GetComponent<engine::Rigidbody2D>();
    };
    // Near is sqrt(1.5 * 1.5 + 1 * 1) = 1.8 from the umbrella and inside the radius of 3; Far is
    // sqrt(25 + 1) = 5.1 away and must not move.
    engine::Rigidbody2D* near = box("Near", {1.5f, 1.0f, 0.0f});
    engine::Rigidbody2D* far = box("Far", {5.0f, 1.0f, 0.0f});
    // One to the left and one up puts the character exactly on a diagonal, so the push splits
    // evenly between x and y. Gravity and speed are cleared so that nothing else shows in the
    // result.
    W().transform()->SetPosition(at + engine::Vec3{-1.0f, 1.0f, 0.0f});
    W().GetBody()->SetGravityScale(0.0f);
    W().GetBody()->SetVelocity({});
    // The character is tied to a holder first, because the test also has to show that the umbrella
    // releases him before it throws him.
    engine::GameObject* holder = eng().CreateObject("Holder");
    holder->transform()->SetPosition(W().transform()->position());
    W().AttachWobzel(holder);
    driver->Step(1);
    ASSERT_TRUE(W().isAttached);
    Umbrella& umbrella = *object->GetComponent<Umbrella>();
    ASSERT_FALSE(umbrella.umbrellaOpenCollider->enabled());

    umbrella.Trigger();
    umbrella.Trigger();
    int frames = 0;
    // objRB stays null until the umbrella opens, which makes it the sign to wait for. The limit of
    // 12 frames ends the loop if it never opens, and the checks below then fail.
    while (umbrella.objRB.Get() == nullptr && frames < 12) {
        driver->Step(1);
        ++frames;
    }
    EXPECT_GE(frames, 6) << "a tenth of a second after the touch";
    EXPECT_FALSE(W().isAttached) << "the umbrella ends the hold first";
    // The push of 20 along the diagonal gives 20 / 1.414 = 14.14 on each axis, divided by the
    // mass: 7.07 for a mass of 2, negative in x and positive in y.
    const float push = 20.0f / std::sqrt(2.0f) / W().GetBody()->mass();
    EXPECT_NEAR(W().GetBody()->velocity().x, -push, 1e-3f)
        << "the character is thrown away from the umbrella";
    EXPECT_NEAR(W().GetBody()->velocity().y, push, 1e-3f);
    EXPECT_GT(near->velocity().x, 1.0f);
    EXPECT_GT(near->velocity().y, 0.0f);
    EXPECT_NEAR(far->velocity().x, 0.0f, 1e-4f) << "out of reach";
    EXPECT_TRUE(umbrella.umbrellaOpenCollider->enabled());
    EXPECT_EQ(Played("umbrella-open"), 1);
    EXPECT_EQ(object->GetComponentInChildren<engine::SpriteAnimator>()->CurrentClip()->name, "UmbrellaOpen");
}

TEST_F(GroundPropTest, ASpikeShowsExactlyOneLookAfterEveryReuseFromTheHillsPool)
{
    LoadRunPastFirstSecond();
    ProceduralTerrain& hill = *ProceduralTerrain::instance.Get();
    engine::GameObject* objects = hill.objectContainer.Get();
    engine::GameObject* spike = Place("Spike", CharacterAt() + engine::Vec3{20.0f, 0.0f, 0.0f});
    // The spike must be among the hill's own objects, or CleanupObjects would not park it.
    spike->transform()->SetParent(objects->transform(), true);
    driver->Step(1);
    EXPECT_EQ(ShownLooks(spike).size(), 1u);
    // The order covers both changes of type as well as the same type twice running, since a reuse
    // may go wrong only after a certain predecessor.
    for (const char* type : {"SpikeFence", "Spike", "SpikeFence", "Spike", "Spike", "SpikeFence"}) {
        SCOPED_TRACE(type);
        // The listing is static and shared, so an entry is added only where none exists and one
        // already loaded is left as it is.
        if (ProceduralTerrain::TemplateListing.count(type) == 0) {
            ProceduralTerrain::TemplateListing[type] = HillTemplate{type};
        }
        // Far to the left and out of the window, so that the cleanup takes the spike away.
        spike->transform()->SetPosition(CharacterAt() + engine::Vec3{-400.0f, 0.0f, 0.0f});
        hill.CleanupObjects(false);
        driver->Step(1);
        ASSERT_FALSE(spike->activeSelf()) << "parked";
        EXPECT_FALSE(spike->GetComponent<Spike>()->spikeCollider->enabled());
        hill.CreateObject(type, objects, CharacterAt() + engine::Vec3{20.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                          0.0f, false, true, false, false, true, -1, 1.0f);
        // The same pointer proves that the pool handed the spike back and no new copy was made. It
        // is asserted because the checks after it read this very spike.
        ASSERT_EQ(hill.lastObjSpawned.Get(), spike) << "the parked spike serves both names";
        EXPECT_EQ(ShownLooks(spike).size(), 1u);
        EXPECT_TRUE(spike->GetComponent<Spike>()->spikeCollider->enabled());
        driver->Step(1);
    }
}

TEST_F(GroundPropTest, ASpikeWithoutLooksOnlyGetsItsColliderBackAndOneMissingItsLooksGoesWhenParked)
{
    LoadRunPastFirstSecond();
    engine::GameObject* plain = eng().CreateObject("Spike");
    // "Stake" is not one of the look names, so this spike has nothing to choose from.
    // SetRandomSpike must then leave the child showing and only turn the collider back on.
    eng().CreateObject("Stake", plain);
    auto* collider = plain->AddComponent<engine::BoxCollider2D>();
    collider->SetTrigger(true);
    auto* spike = plain->AddComponent<Spike>();
    driver->Step(1);
    collider->SetEnabled(false);
    spike->SetRandomSpike();
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(plain->transform()->Find("Stake")->gameObject()->activeSelf());

    engine::GameObject* whole = Place("Spike", CharacterAt() + engine::Vec3{20.0f, 0.0f, 0.0f});
    engine::GameObject* broken = Place("SpikeFence", CharacterAt() + engine::Vec3{25.0f, 0.0f, 0.0f});
    driver->Step(1);
    // One of the three looks goes while the spike is still active; the frame after it lets the
    // removal take effect before the spike is parked.
    eng().Destroy(broken->transform()->Find("Spike2")->gameObject());
    driver->Step(1);
    // Handles are kept because one of the two objects is about to be removed: a handle then reads
    // null, where the raw pointer would dangle.
    const engine::Handle<engine::GameObject> wholeHandle = whole;
    const engine::Handle<engine::GameObject> brokenHandle = broken;
    // Both are switched off in the same way, so the missing look is what decides which of them
    // survives the next frame.
    whole->SetActive(false);
    broken->SetActive(false);
    driver->Step(1);
    EXPECT_NE(wholeHandle.Get(), nullptr) << "a whole spike waits in the pool";
    EXPECT_EQ(brokenHandle.Get(), nullptr) << "a spike missing a look removes itself";
}

TEST_F(GroundPropTest, SpikeBallsDrawTheirSizeOnceTheyArePlaced)
{
    LoadRunPastFirstSecond();
    // Both start outside the allowed range of 0.6 to 1.3, so the first ball replaces both.
    float smallest = 10.0f;
    float largest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* ball =
            Place("SpikeBall", CharacterAt() + engine::Vec3{20.0f + 3.0f * i, 8.0f, 0.0f});
        // Set back to 1 after placing and before the first frame: a size drawn any earlier would
        // be overwritten, all twelve balls would read 1 and the spread at the end would be 0.
        ball->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        driver->Step(1);
        const engine::Vec3 scale = ball->transform()->localScale();
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        EXPECT_GE(scale.x, 0.6f);
        EXPECT_LE(scale.x, 1.3f);
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
    }
    // The range checks alone would pass if every ball kept the same size, so the spread over the
    // twelve has to be tested too.
    EXPECT_GT(largest - smallest, 0.1f) << "sizes differ";
}

} // namespace
} // namespace tz
