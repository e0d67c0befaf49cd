/*
 * Drives the fart effect control directly and checks what it leaves in the scene. Fart copies the
 * selected effect's particle and trail templates under the spawn and plays two sounds, CheckFart
 * steers the running copy by the current velocity, and StopFart lets go of the parts and moves
 * them to short-lived holders, at once or after a fade. The fixture registers small templates with
 * known lifetimes and scales, so that the expected numbers can be worked out by hand. The last
 * test runs the control of the real character through the full list of effects.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "gameplay/FartEffectTemplates.h"
#include "gameplay/SpecialFartControl.h"

namespace tz {
namespace {

// An effect control on a spawn under a holder, with templates for "fart-goop" (particles with a part
// "Drip", lifetimes 1 to 2, and a trail of 3 s) and "fart-flames" (particles only).
class SpecialFartControlTest : public EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        eng().RegisterTemplate("TestGoop", [](engine::GameObject& root) {
            auto* main = root.AddComponent<engine::ParticleSystem>();
            main->main.startLifetimeMin = 1.0f;
            main->main.startLifetimeMax = 2.0f;
            // Nothing starts by itself, so a playing system later on proves that Fart started it.
            main->main.playOnAwake = false;
            main->emission.rateOverDistance = 3.0f;
            engine::GameObject* drip = engine::Engine::Current().CreateObject("Drip", &root);
            auto* part = drip->AddComponent<engine::ParticleSystem>();
            part->main.startLifetimeMin = 0.5f;
            part->main.startLifetimeMax = 0.5f;
            part->main.playOnAwake = false;
        });
        eng().RegisterTemplate("TestGoopTrail", [](engine::GameObject& root) {
            // The trail's time is also the length of its fade after StopFart, so the waits in the
            // fade test depend on this 3.
            root.AddComponent<engine::TrailRenderer>()->time = 3.0f;
        });
        eng().RegisterTemplate("TestFlames", [](engine::GameObject& root) {
            // A scale other than 1 shows that the copy keeps the template's scale and multiplies
            // it by the additional factor.
            root.transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
            root.AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
        });
        holder = eng().CreateObject("Holder");
        spawn = eng().CreateObject("Spawn", holder);
        control = spawn->AddComponent<SpecialFartControl>();
        control->ParticleSpawn = spawn;
        // The keys are effect ids and the values are template names. An effect may be missing from
        // the trail list, as the flames are, and then runs without a trail.
        control->FartParticleTemplates = {{"fart-goop", "TestGoop"}, {"fart-flames", "TestFlames"}};
        control->FartTrailTemplates = {{"fart-goop", "TestGoopTrail"}};
        control->selectedFart = "fart-goop";
        driver->Step(1);
        // Set after the step, so that the tests begin at sound 1 whatever the control does to its
        // counters when it starts.
        control->selectedFartSFX = 1;
        control->selectedFartScreamSFX = 1;
    }

    // StopFart makes the control let go of the effect, so a test that looks at the particles
    // afterwards has to fetch their object first.
    engine::ParticleSystem* Running() { return control->currentFartParticleSystem.Get(); }
    engine::ParticleSystem* Drip()
    {
        return Running()
            ->gameObject()
            ->transform()
            ->Find("Drip")
            ->gameObject()
            ->GetComponent<engine::ParticleSystem>();
    }
    // A part counts as parked when its direct parent has the holder's name; a part without a
    // parent does not.
    static bool Parked(const engine::GameObject* part)
    {
        const engine::Transform* parent = part->transform()->parent();
        return parent != nullptr && parent->gameObject()->name() == "TempParticleHold";
    }

    engine::GameObject* holder = nullptr;
    engine::GameObject* spawn = nullptr;
    SpecialFartControl* control = nullptr;
};

// One speed and the factor by which the lifetimes of the main system and its part must be
// multiplied at that speed.
struct SpeedCase {
    const char* name;
    float speed;
    float factor;
};

class FartLifetimeTest : public SpecialFartControlTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FartLifetimeTest, ParticleLifetimesShrinkWithSpeed)
{
    // The motion points down, so the factor has to follow the size of the velocity and not its
    // sign.
    control->velocitySimulation = {0.0f, -GetParam().speed};
    control->Fart();
    ASSERT_NE(Running(), nullptr);
    EXPECT_NEAR(Running()->main.startLifetimeMin, 1.0f * GetParam().factor, 1e-4f);
    EXPECT_NEAR(Running()->main.startLifetimeMax, 2.0f * GetParam().factor, 1e-4f);
    EXPECT_NEAR(Drip()->main.startLifetimeMax, 0.5f * GetParam().factor, 1e-4f);
    // Slowing down again brings back the lifetimes as created.
    control->velocitySimulation = {};
    // The lifetimes have to be worked out from the values stored at creation. Scaling the current
    // ones would leave an effect that once ran at full speed at a hundredth of its lifetime.
    control->CheckFart();
    EXPECT_FLOAT_EQ(Running()->main.startLifetimeMax, 2.0f);
}

// Up to 25 the factor is 1, from 200 on it is 0.01, and in between it falls in a straight line. At
// 112.5 the share is (112.5 - 25) / 175 = 0.5, which gives 1 - 0.5 * 0.99 = 0.505.
INSTANTIATE_TEST_SUITE_P(Speeds, FartLifetimeTest,
                         ::testing::Values(SpeedCase{"Standing", 0.0f, 1.0f}, SpeedCase{"Slow", 25.0f, 1.0f},
                                           SpeedCase{"Halfway", 112.5f, 0.505f},
                                           SpeedCase{"Fastest", 200.0f, 0.01f},
                                           SpeedCase{"BeyondFastest", 300.0f, 0.01f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SpecialFartControlTest, GoopPointsAgainstTheMotion)
{
    control->velocitySimulation = {10.0f, -10.0f};
    control->Fart();
    // The angle is the direction opposite to the motion, less 30 degrees. Motion along (10, -10)
    // is at -45, its opposite at 135, so 105 is expected.
    EXPECT_NEAR(Running()->transform()->eulerAngles().z, 105.0f, 1e-3f);
    control->velocitySimulation = {-10.0f, 0.0f};
    control->CheckFart();
    EXPECT_NEAR(Running()->transform()->eulerAngles().z, 330.0f, 1e-3f); // -30 degrees
}

TEST_F(SpecialFartControlTest, TheBodysVelocityWinsOverTheSimulatedOne)
{
    engine::GameObject* mover = eng().CreateObject("Mover");
    auto* body = mover->AddComponent<engine::Rigidbody2D>();
    // Without gravity the velocity set below stays exact.
    body->SetGravityScale(0.0f);
    driver->Step(1);
    body->SetVelocity({0.0f, 112.5f});
    control->velocitySimulation = {};
    EXPECT_FLOAT_EQ(control->GetVelocity().y, 0.0f);
    control->body = body;
    EXPECT_FLOAT_EQ(control->GetVelocity().y, 112.5f);
}

TEST_F(SpecialFartControlTest, FartCopiesTheTemplatesUnderTheSpawnAndPlaysOnce)
{
    control->additionalScaleFactor = 0.5f;
    control->selectedFart = "fart-flames";
    control->Fart();
    ASSERT_NE(Running(), nullptr);
    // The copy carries the effect's id and not the template's name. The preview lists rely on
    // this, since they name the main part by that id.
    EXPECT_EQ(Running()->gameObject()->name(), "fart-flames");
    EXPECT_EQ(Running()->transform()->parent(), spawn->transform());
    // The template's scale of 2 times the additional factor of 0.5.
    EXPECT_FLOAT_EQ(Running()->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(Running()->isPlaying());
    EXPECT_EQ(control->currentFartTrail.Get(), nullptr);
    EXPECT_EQ(Played("fart-flames-1"), 1);
    EXPECT_EQ(Played("fart-scream-1"), 1);
    // This holds the number of the scream just played, while selectedFartScreamSFX has moved on to
    // the next one.
    EXPECT_EQ(control->lastFartScreamSFX, 1);

    engine::ParticleSystem* first = Running();
    // While an effect is running, another call changes nothing: same system, still one child under
    // the spawn, and the sound total stays at the two from the first call.
    control->Fart();
    EXPECT_EQ(Running(), first);
    EXPECT_EQ(spawn->transform()->childCount(), 1);
    EXPECT_EQ(Played(""), 2);
}

TEST_F(SpecialFartControlTest, NoneFindsNoTemplateAndPlaysNothing)
{
    control->selectedFart = "none";
    control->Fart();
    EXPECT_FALSE(control->HasEffectTemplate());
    EXPECT_FALSE(control->HasRunningEffect());
    EXPECT_EQ(spawn->transform()->childCount(), 0);
    EXPECT_EQ(Played(""), 0);
    // Without a template the call ends before the counters move, and -1 shows that no scream has
    // been played yet.
    EXPECT_EQ(control->selectedFartSFX, 1);
    EXPECT_EQ(control->lastFartScreamSFX, -1);
}

TEST_F(SpecialFartControlTest, SoundCountersWrapAfterFourAndTwentyFour)
{
    control->selectedFart = "fart-flames";
    // Both counters start near their ends and count from 1, so four rounds go through 3, 4, 1, 2
    // and 23, 24, 1, 2.
    control->selectedFartSFX = 3;
    control->selectedFartScreamSFX = 23;
    for (int boost = 0; boost < 4; ++boost) {
        // Without this stop the next Fart would find an effect running and play nothing. In the
        // first round nothing runs yet, so stopping must also work on an idle control.
        control->StopFart();
        control->StopLastScreamSFX();
        control->Fart();
    }
    for (const char* sound : {"fart-flames-3", "fart-flames-4", "fart-flames-1", "fart-flames-2",
                              "fart-scream-23", "fart-scream-24", "fart-scream-1", "fart-scream-2"}) {
        EXPECT_EQ(Played(sound), 1) << sound;
    }
    EXPECT_EQ(control->selectedFartSFX, 3);
    EXPECT_EQ(control->selectedFartScreamSFX, 3);
    // The last scream played is 2, one behind the counter that now points at 3.
    EXPECT_EQ(control->lastFartScreamSFX, 2);
}

TEST_F(SpecialFartControlTest, StopFartFadesTheTrailAndStopsTheParticlesEarly)
{
    control->Fart();
    // Both objects are fetched now, because the control drops them in StopFart while they live on
    // in the scene.
    engine::GameObject* particles = Running()->gameObject();
    engine::GameObject* trail = control->currentFartTrail->gameObject();
    EXPECT_TRUE(control->currentFartTrail->emitting);
    control->StopFart();
    EXPECT_FALSE(control->HasRunningEffect());
    // The tween runs from 3 to 0 over 3 s, OutCubic: it reaches 0.25 at about 1.69 s.
    driver->RunFor(1.6);
    // At 1.6 s the trail's time is 3 * (1 - 1.6 / 3) cubed, about 0.30, still above 0.25. At 1.8 s
    // it is about 0.19, so the particles have been stopped in between.
    EXPECT_FALSE(Parked(particles));
    EXPECT_TRUE(particles->GetComponent<engine::ParticleSystem>()->isPlaying());
    driver->RunFor(0.2);
    EXPECT_TRUE(Parked(particles));
    EXPECT_FALSE(particles->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(Parked(trail));
    EXPECT_TRUE(trail->GetComponent<engine::TrailRenderer>()->emitting);
    // 1.6 + 0.2 + 1.3 = 3.1 s, just past the end of the fade, when the trail is parked too.
    driver->RunFor(1.3);
    ASSERT_TRUE(Parked(trail));
    EXPECT_FALSE(trail->GetComponent<engine::TrailRenderer>()->emitting);
    // Each part went under a holder of its own, next to the control, which goes 5 s later.
    EXPECT_NE(particles->transform()->parent(), trail->transform()->parent());
    EXPECT_EQ(trail->transform()->parent()->parent(), holder->transform());
    // The trail's holder is the younger one. Once its 5 s are over the particles' holder has gone
    // as well, so the search by name finds neither.
    driver->RunFor(5.1);
    EXPECT_EQ(driver->Find("TempParticleHold"), nullptr);
}

TEST_F(SpecialFartControlTest, DemoModeStopsBothAtOnce)
{
    control->demoMode = true;
    control->Fart();
    engine::GameObject* particles = Running()->gameObject();
    engine::GameObject* trail = control->currentFartTrail->gameObject();
    // Demo mode skips the fade: both parts are parked before the call returns, without a single
    // step.
    control->StopFart();
    EXPECT_TRUE(Parked(particles));
    EXPECT_TRUE(Parked(trail));
    EXPECT_FALSE(trail->GetComponent<engine::TrailRenderer>()->emitting);
}

TEST_F(SpecialFartControlTest, OnlyParticlesStopAndParkAtOnce)
{
    control->selectedFart = "fart-flames";
    control->Fart();
    engine::GameObject* particles = Running()->gameObject();
    // With no trail there is no fade to wait for, so the particles are parked inside this call.
    control->StopFart();
    EXPECT_TRUE(Parked(particles));
    EXPECT_FALSE(control->HasRunningEffect());
    // A stopped effect is not steered again.
    control->velocitySimulation = {0.0f, 300.0f};
    control->CheckFart();
    // At a speed of 300 a steered system would have its lifetime cut to a hundredth; this one
    // keeps it.
    EXPECT_FLOAT_EQ(particles->GetComponent<engine::ParticleSystem>()->main.startLifetimeMax, 1.0f);
}

TEST_F(SpecialFartControlTest, DemoModeAltersThePartsByTheLists)
{
    control->demoMode = true;
    // An entry has the form effect/part. The main system is listed under the effect's id twice,
    // because its object bears that id.
    control->previewModReduce = {"fart-goop/Drip"};
    control->previewModLowTime = {"fart-goop/fart-goop"};
    control->previewModLongTrail = {"fart-goop/fart-goop"};
    control->Fart();
    const engine::ParticleSystem& main = *Running();
    // Not reduced: speed + 25, then × 1.5 for the low time; gravity multiplier × 1.5.
    EXPECT_FLOAT_EQ(main.main.startSpeedMultiplier, 26.0f * 1.5f);
    EXPECT_FLOAT_EQ(main.main.gravityModifierMultiplier, 1.5f);
    // The low time entry also cuts the lifetime multiplier to a quarter. The main part is in that
    // list and not in the reduce list, while Drip is the other way round.
    EXPECT_FLOAT_EQ(main.main.startLifetimeMultiplier, 0.25f);
    EXPECT_FLOAT_EQ(main.emission.rateOverTime, 30.0f);
    EXPECT_FLOAT_EQ(main.shape.arc, 15.0f);
    // Reduced: speed + 10, gravity as it was, arc 5 turned by 45.
    const engine::ParticleSystem& drip = *Drip();
    // The multiplier starts at 1, so 1 + 10 = 11, with no factor for the low time.
    EXPECT_FLOAT_EQ(drip.main.startSpeedMultiplier, 11.0f);
    EXPECT_FLOAT_EQ(drip.main.gravityModifierMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(drip.shape.arc, 5.0f);
    EXPECT_FLOAT_EQ(drip.shape.rotation, 45.0f);
    // The long trail entry doubles the trail's 3 s.
    EXPECT_FLOAT_EQ(control->currentFartTrail->time, 6.0f);
}

TEST(SpecialFartControlLists, CheckListMatchesEffectAndPart)
{
    const std::vector<std::string> list = {"fart-goop/Drip", "fart-rocket/Fire/extra", "nopart",
                                           "fart-trash/"};
    // An entry is cut at its slashes and the first two pieces are compared; a third piece is
    // ignored, so "Fire/extra" cannot match as a part name.
    EXPECT_TRUE(SpecialFartControl::CheckList(list, "fart-goop", "Drip"));
    EXPECT_TRUE(SpecialFartControl::CheckList(list, "fart-rocket", "Fire"));
    EXPECT_FALSE(SpecialFartControl::CheckList(list, "fart-goop", "Fire"));
    // An entry without a slash matches nothing, not even an empty part name, whereas "fart-trash/"
    // does have an empty part and matches it.
    EXPECT_FALSE(SpecialFartControl::CheckList(list, "nopart", ""));
    EXPECT_FALSE(SpecialFartControl::CheckList(list, "fart-rocket", "Fire/extra"));
    EXPECT_TRUE(SpecialFartControl::CheckList(list, "fart-trash", ""));
}

TEST_F(SpecialFartControlTest, TheCharactersControlHasEveryEffectsTemplates)
{
    LoadRun();
    SpecialFartControl* effects = Wobzel::instance->FartEffects.Get();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->FartParticleTemplates.size(), FartEffectTemplates::Names.size());
    EXPECT_FALSE(effects->FartTrailTemplates.empty());
    for (std::string_view id : FartEffectTemplates::Names) {
        effects->selectedFart = std::string(id);
        // The effect of the previous round has to be stopped first, or Fart would keep it and the
        // name check below would fail.
        effects->StopFart();
        effects->Fart();
        EXPECT_TRUE(effects->HasRunningEffect()) << id;
        ASSERT_NE(effects->currentFartParticleSystem.Get(), nullptr) << id;
        EXPECT_EQ(effects->currentFartParticleSystem->gameObject()->name(), id);
        // The counter already points at the next sound, so this steps back by one within 1 to 4:
        // from 3 it gives 5 % 4 + 1 = 2, and from 1 it gives 3 % 4 + 1 = 4.
        EXPECT_EQ(Played(std::string(id) + "-" + std::to_string((effects->selectedFartSFX + 2) % 4 + 1)), 1)
            << id;
    }
}

} // namespace
} // namespace tz
