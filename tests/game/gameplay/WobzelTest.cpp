/*
 * Drives the character through a loaded run and checks the state it ends in: saved upgrades, touch
 * input, rides, launches, flight alignment and swipes. The usual path is to save settings, call
 * LoadRun, put the character on a ride with Ride(), queue touches and step the driver, since
 * queued input and per-frame work take effect in a step. Direct calls such as CheckLaunch act at
 * once, so their results are read without one. Touches in the first half second after a load do
 * not count, so tests that need them wait first. The parameterised suites reuse the same fixture
 * and run one row per test.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Preferences.h"

#include "RunFixture.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/Ride.h"
#include "gameplay/Rider.h"
#include "gameplay/RunPhysics.h"
#include "gameplay/SwipeGesture.h"
#include "hill_objects/creatures/BirdCannon.h"
#include "hill_objects/creatures/Flatchy.h"
#include "hill_objects/creatures/WhaleBird.h"
#include "hill_objects/hazards/Hook.h"
#include "hill_objects/hazards/MeteoriteSticky.h"
#include "hill_objects/hazards/SpikeBall.h"
#include "hill_objects/rescue/RescueShark.h"
#include "hill_objects/rides/Bike.h"
#include "hill_objects/rides/RocketShip.h"
#include "meta/achievements/AchievementManager.h"

namespace tz {
namespace {

using engine::InputEventType;

// Adds the character and its rides to the run fixture. Nothing is cached here, so a test may call
// LoadRun several times and go on using the helpers.
class WobzelTest : public RunFixture {
protected:
    // Reads the static instance on each call, so it follows the current character after a reload.
    // It dereferences the result, so a scene with a character has to be built first.
    Wobzel& W() { return *Wobzel::instance.Get(); }
    engine::Rigidbody2D& Body() { return *W().GetBody(); }

    // A ride of that name carrying the character, with the ride component of that name.
    engine::GameObject* Ride(const std::string& name, bool starterBike = false)
    {
        // The name does two jobs: it names the object and picks the component. A name that matches
        // no branch gives a plain object, which is still attached below.
        engine::GameObject* ride = eng().CreateObject(name);
        // Placed on the character before attaching, so boarding does not move it across the hill.
        ride->transform()->SetPosition(W().transform()->position());
        if (name == "Bike") {
            // A golden bike is one the hill placed to be picked up; the starter bike is not.
            Bike* bike = ride->AddComponent<Bike>();
            bike->starterBike = starterBike;
            // The two flags are opposites here: the starter bike cannot be picked up again, a
            // golden one can.
            bike->canAttach = !starterBike;
        } else if (name == "RocketShip") {
            ride->AddComponent<RocketShip>();
        } else if (name == "RescueShark") {
            ride->AddComponent<RescueShark>();
        } else if (name == "BirdCannon") {
            ride->AddComponent<BirdCannon>();
        } else if (name == "Flatchy") {
            ride->AddComponent<Flatchy>();
        } else if (name == "Hook") {
            ride->AddComponent<Hook>();
        } else if (name.find("SpikeBall") != std::string::npos) {
            // Matched by substring, unlike the other names, so that a numbered name such as
            // SpikeBall_2 also gets the component.
            ride->AddComponent<SpikeBall>();
        } else if (name == "WhaleBird") {
            ride->AddComponent<WhaleBird>();
        } else if (name == "MeteoriteSticky") {
            ride->AddComponent<MeteoriteSticky>();
        }
        // Attach comes after the component is added, because the character looks for a ride
        // component on the object to decide whether it is seated.
        W().AttachWobzel(ride);
        // Held still on the ride, as a ride holds its rider.
        Body().SetBodyType(engine::RigidbodyType2D::Kinematic);
        // A kinematic body ignores forces but still moves with its velocity, so any speed left
        // from before the attach would carry the rider off the ride.
        Body().SetVelocity({});
        Body().SetAngularVelocity(0.0f);
        return ride;
    }

    // Lets the input-enable wait run out.
    void WaitForInput() { driver->RunFor(0.6); }

    // Press and release fall in separate frames, so the character sees a touch that is down for
    // one frame and then lifted. Queuing both before one step is a different case, covered by the
    // flick test.
    void Tap(engine::Vec2 at = {640.0f, 360.0f})
    {
        Touch(InputEventType::TouchDown, at);
        driver->Step(1);
        Touch(InputEventType::TouchUp, at);
        driver->Step(1);
    }
};

// One row of the upgrade table: an action that writes the save, then the values the character must
// hold after the load.
struct UpgradeCase {
    const char* name;
    // Runs inside the test body, not when the row is built, so the write happens after the fixture
    // has been set up for that test.
    std::function<void()> save;
    int beans;
    float magnet;
    float ticketMagnet;
    float bounciness;
    float friction;
    bool grinder;
    bool superGrinder;
    bool infiniteBean;
};

// WithParamInterface adds GetParam without bringing in a second test base class, which is why it
// can sit beside the existing fixture.
class WobzelUpgradeTest : public WobzelTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(WobzelUpgradeTest, SavedUpgradesSetTheRun)
{
    const UpgradeCase& c = GetParam();
    // Must come before LoadRun: the upgrades are applied while the run is built, and the
    // expectations read the result without a further step.
    c.save();
    LoadRun();
    Wobzel& w = W();
    EXPECT_EQ(w.BeanCount, c.beans);
    EXPECT_EQ(w.MaxBeanCount, c.beans);
    EXPECT_FLOAT_EQ(w.magnetRange, c.magnet);
    EXPECT_FLOAT_EQ(w.ticketmagnetRange, c.ticketMagnet);
    EXPECT_NEAR(w.pCollider->bounciness(), c.bounciness, 1e-5f);
    EXPECT_NEAR(w.pCollider->friction(), c.friction, 1e-5f);
    EXPECT_EQ(w.isGrinder, c.grinder);
    EXPECT_EQ(w.isSuperGrinder, c.superGrinder);
    // A static member, so it outlives a single character. Rows without the upgrade expect false,
    // which also catches a value left over from another run.
    EXPECT_EQ(Wobzel::hasInfiniteBean, c.infiniteBean);
    // From here on the values are the same for each row: no saved upgrade in the table may change
    // them.
    EXPECT_EQ(w.RescueCost, 50);
    EXPECT_EQ(w.RescueIncrement, 50);
    EXPECT_EQ(w.EarnBean, EconomyLoader::GetCurrentBeanStars());
    EXPECT_EQ(w.StarCount, 0);
    EXPECT_FALSE(w.hasTicket);
}

// The first row is the baseline, and the others change one upgrade (Magnets two) while repeating
// the baseline elsewhere, so a side effect on another value fails too. Bean level 2 gives 1 + 2 =
// 3 beans. Grinder level 2 turns the super grinder on and the plain one off, so the two flags
// exclude each other. Row names become part of the test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Saved, WobzelUpgradeTest,
    ::testing::Values(UpgradeCase{"None", [] {}, 1, 0.0f, 0.0f, 0.7f, 0.7f, false, false, false},
                      UpgradeCase{"BabyOil4", [] { SaveManager::babyoil.SetValue(4); }, 1, 0.0f, 0.0f, 0.7f,
                                  0.1f, false, false, false},
                      UpgradeCase{"Rubber3", [] { SaveManager::rubber.SetValue(3); }, 1, 0.0f, 0.0f, 0.85f,
                                  0.7f, false, false, false},
                      UpgradeCase{"Bean2", [] { SaveManager::bean.SetValue(2); }, 3, 0.0f, 0.0f, 0.7f, 0.7f,
                                  false, false, false},
                      UpgradeCase{"Magnets",
                                  [] {
                                      // Two separate saves with separate ranges: level 2 of one
                                      // gives 3.0, level 1 of the other gives 1.5.
                                      SaveManager::magnet.SetValue(2);
                                      SaveManager::ticketmagnet.SetValue(1);
                                  },
                                  1, 3.0f, 1.5f, 0.7f, 0.7f, false, false, false},
                      UpgradeCase{"Grinder1", [] { SaveManager::grinder.SetValue(1); }, 1, 0.0f, 0.0f, 0.7f,
                                  0.7f, true, false, false},
                      UpgradeCase{"Grinder2", [] { SaveManager::grinder.SetValue(2); }, 1, 0.0f, 0.0f, 0.7f,
                                  0.7f, false, true, false},
                      UpgradeCase{"InfiniteBean", [] { SaveManager::infinitebean.SetValue(true); }, 1, 0.0f,
                                  0.0f, 0.7f, 0.7f, false, false, true}),
    [](const ::testing::TestParamInfo<UpgradeCase>& param) { return std::string(param.param.name); });

TEST_F(WobzelTest, AsteroidCreamChargesFollowThePurchase)
{
    // The purchase flag and the upgrade level are separate saves. Both are set before the load,
    // and level 2 gives 30 uses.
    SaveManager::asteroidcreampurchased.SetValue(true);
    SaveManager::asteroidcreamupgrades.SetValue(2);
    LoadRun();
    EXPECT_TRUE(W().asteroidCreamIsActive);
    EXPECT_EQ(W().asteroidCreamUsesLeft, 30);
}

// Each pass owns three of the four items and leaves out a different one, so a check that forgot an
// item would grant the unlock in that item's pass.
TEST_F(WobzelTest, Hill2UnlockNeedsAllFourItems)
{
    const std::set<std::string> all = {"wheel-7", "rocket-7", "ramp-7-portal", "ramp-bomb"};
    for (const std::string& missing : all) {
        std::set<std::string> owned = all;
        owned.erase(missing);
        Own(owned);
        LoadRun();
        EXPECT_FALSE(SaveManager::achievement_hill2unlocks.Value()) << "without " << missing;
    }
    // The full set is tried last, so no missing-item check runs after the saved flag has been
    // granted.
    Own(all);
    LoadRun();
    EXPECT_TRUE(SaveManager::achievement_hill2unlocks.Value());
}

TEST_F(WobzelTest, OptionalLayersStartHidden)
{
    LoadRun();
    EXPECT_FALSE(driver->Find("AnimatedUpright")->activeSelf());
    EXPECT_FALSE(driver->Find("AnimatedArm")->activeSelf());
    // The layers are inactive but still wired up: the character must hold their animators from the
    // start to be able to show them later.
    EXPECT_NE(W().uprightAnim.Get(), nullptr);
    EXPECT_NE(W().uprightHat.Get(), nullptr);
    EXPECT_NE(W().armAnim.Get(), nullptr);
    EXPECT_FALSE(W().inDebugScene());
}

TEST_F(WobzelTest, InputIsIgnoredForHalfASecond)
{
    LoadRun();
    // The bike tutorial has been seen: its popup would pause the world and take the taps.
    platform::Preferences::Get().SetInt("tutorial3", 1);
    Bike* bike = Ride("Bike", true)->GetComponent<Bike>();
    driver->RunFor(0.3);
    Touch(InputEventType::TouchDown, {640.0f, 360.0f});
    driver->Step(1);
    EXPECT_FALSE(W().inputEnabled);
    EXPECT_TRUE(bike->isIdle) << "a tap before 0.5 s does not pedal (the still figure rests)";
    // The ignored touch is lifted, so the later press is a new touch and not the old one still
    // held.
    Touch(InputEventType::TouchUp, {640.0f, 360.0f});
    driver->Step(1);

    driver->RunFor(0.2);
    EXPECT_TRUE(W().inputEnabled);
    Touch(InputEventType::TouchDown, {640.0f, 360.0f});
    driver->Step(1);
    EXPECT_FALSE(bike->isIdle) << "a tap pedals and wakes the figure";
}

TEST_F(WobzelTest, PauseReleasesTheHeldRide)
{
    LoadRun();
    WaitForInput();
    RocketShip* rocket = Ride("RocketShip")->GetComponent<RocketShip>();
    Touch(InputEventType::TouchDown, {640.0f, 360.0f});
    driver->Step(2);
    // Asserted so that the checks after the pause cannot pass merely because the boost never
    // began.
    ASSERT_TRUE(rocket->isBoosting);
    ASSERT_TRUE(W().isInput);

    GameManager::instance->PauseWorld();
    driver->Step(1);
    EXPECT_FALSE(rocket->isBoosting);
    EXPECT_FALSE(W().isInput);
    GameManager::instance->ResumeWorld();
    // No release was sent, so the finger still counts as down through these frames.
    driver->Step(3);
    EXPECT_FALSE(rocket->isBoosting) << "the finger still down boosts nothing until the next touch";
}

TEST_F(WobzelTest, TapHoldAndReleaseByRide)
{
    LoadRun();
    WaitForInput();
    RescueShark* shark = Ride("RescueShark")->GetComponent<RescueShark>();
    Tap();
    EXPECT_EQ(shark->flops, 1);
    // Detached before the next ride is attached, so the cannon does not receive the character
    // while the shark still carries it.
    W().DetachWobzel();

    BirdCannon* cannon = Ride("BirdCannon")->GetComponent<BirdCannon>();
    Touch(InputEventType::TouchDown, {640.0f, 360.0f});
    // Two frames of holding show that neither the press nor the hold arms the shot; that is left
    // to the release.
    driver->Step(2);
    EXPECT_FALSE(cannon->shotArmed);
    Touch(InputEventType::TouchUp, {640.0f, 360.0f});
    driver->Step(1);
    EXPECT_TRUE(cannon->shotArmed) << "the release arms the cannon";
}

// A ride the character has never heard of: it records what the character asks of it.
class LoggingRide : public engine::Cloneable<LoggingRide>, public Ride {
public:
    // Backed by a field so that one object can act first as a seat and later as a mere hold.
    bool Seats() const override { return seats; }
    void Board(Rider& rider, engine::Transform* seat) override
    {
        // Records whether a seat transform was handed over, which the expected call list then
        // checks.
        calls.push_back(seat != nullptr ? "board on seat" : "board");
        rider.Settle(false);
        // The ride itself sets the riding state through the Rider interface, and the test reads it
        // back as isRidingVehicle.
        rider.SetRiding(Rider::Riding::Vehicle);
    }
    bool Ridden(Rider&) override
    {
        // Frames and holds are counted instead of logged, because they repeat and would make the
        // exact call list depend on the number of frames stepped.
        ++frames;
        return true;
    }
    void Tap(Rider&) override { calls.push_back("tap"); }
    void Hold(Rider&) override { ++holds; }
    void Release(Rider&) override { calls.push_back("release"); }
    void Leave(Rider&) override { calls.push_back("leave"); }
    void Left() override { calls.push_back("left"); }
    bool AllowsSwipe() const override { return false; }

    bool seats = true;
    std::vector<std::string> calls;
    int frames = 0;
    int holds = 0;
};

TEST_F(WobzelTest, TheCharacterAsksItsRideWhateverTheRideIsCalled)
{
    LoadRun();
    WaitForInput();
    engine::GameObject* cart = eng().CreateObject("SomeNewRide");
    cart->transform()->SetPosition(W().transform()->position());
    // The child must exist before the attach, because boarding is where the seat is passed on.
    eng().CreateObject("Seat", cart);
    auto* ride = cart->AddComponent<LoggingRide>();
    W().AttachWobzel(cart);
    EXPECT_TRUE(W().isSeated);
    EXPECT_TRUE(W().isRidingVehicle);
    EXPECT_EQ(Body().bodyType(), engine::RigidbodyType2D::Kinematic);
    driver->Step(3);
    EXPECT_GE(ride->frames, 3) << "asked every frame";

    Touch(InputEventType::TouchDown, {640.0f, 360.0f});
    driver->Step(3);
    Touch(InputEventType::TouchUp, {640.0f, 360.0f});
    driver->Step(1);
    EXPECT_GE(ride->holds, 3);
    W().DetachWobzel();
    // The order is part of the contract: the press arrives as a tap, then the release, and
    // detaching calls Leave before Left.
    EXPECT_EQ(ride->calls, (std::vector<std::string>{"board on seat", "tap", "release", "leave", "left"}));
    EXPECT_FALSE(W().isRidingVehicle);
    EXPECT_FALSE(W().isSeated);

    // A hold does not seat the character; an object with no ride component only carries it along,
    // whatever its name.
    ride->seats = false;
    // The same object is attached again, so the flag is the one difference from the seated case
    // above.
    W().AttachWobzel(cart);
    EXPECT_FALSE(W().isSeated);
    W().DetachWobzel();
    engine::GameObject* named = eng().CreateObject("RocketShip");
    W().AttachWobzel(named);
    EXPECT_TRUE(W().isAttached);
    EXPECT_FALSE(W().isSeated);
    EXPECT_FALSE(W().isRidingVehicle);
    // Attached but not seated leaves the body dynamic, whereas a seat makes it kinematic.
    EXPECT_EQ(Body().bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(WobzelTest, StumpLaunchNeedsSpeed)
{
    struct Case {
        float speed;
        bool launches;
    };
    // Power is speed times 30, so the two cases give 3.501 and 3.498. The limit lies between them.
    for (Case c : {Case{0.1167f, true}, Case{0.1166f, false}}) {
        SCOPED_TRACE(c.speed);
        LoadRun();
        Ride("Bike", true);
        // Written by hand and used before any step, because stepping a frame recomputes the speed
        // from the last frames' movement.
        W().CurrentSpeed = c.speed;
        W().CheckLaunch("Stump");
        EXPECT_EQ(W().isLaunched, c.launches);
        // A ride that is too slow keeps the rider on and dooms it; a fast one throws it off. Both
        // flags are therefore the inverse of the launch.
        EXPECT_EQ(W().isAttached, !c.launches);
        EXPECT_EQ(W().forceDeath, !c.launches);
        if (c.launches) {
            float power = c.speed * 30.0f;
            // The power is an impulse, so dividing by the mass gives the velocity. The upward
            // share is 0.6 of the forward one.
            EXPECT_NEAR(Body().velocity().x, power / RunPhysics::WobzelMass, 1e-3f);
            EXPECT_NEAR(Body().velocity().y, 0.6f * power / RunPhysics::WobzelMass, 1e-3f);
            EXPECT_FLOAT_EQ(Body().angularVelocity(), -180.0f);
            EXPECT_FLOAT_EQ(W().BeanTimer, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(W().deathTime, 1.0f);
        }
    }
}

TEST_F(WobzelTest, RampsLaunchOnceAndKeepTheRider)
{
    LoadRun();
    Ride("Bike", true);
    W().CheckLaunch("RampOven");
    EXPECT_TRUE(W().isLaunched);
    EXPECT_TRUE(W().isRampLaunched);
    EXPECT_TRUE(W().isAttached);
    EXPECT_FLOAT_EQ(W().BeanTimer, 1.0f);
    // Cleared so that a second launch would show up by setting the timer again.
    W().BeanTimer = 0.0f;
    W().CheckLaunch("Ramp");
    EXPECT_FLOAT_EQ(W().BeanTimer, 0.0f) << "a second start object does nothing";

    // A fresh run clears the launched state. No ride is attached this time, so the stump has no
    // bike rider to throw.
    LoadRun();
    W().CheckLaunch("Stump");
    EXPECT_FALSE(W().isLaunched) << "a stump off the bike does nothing";
}

TEST_F(WobzelTest, ExplosiveThrowsBySpeedTimesItsPower)
{
    LoadRun();
    Ride("Bike", true);
    W().CurrentSpeed = 0.3f;
    W().CheckTNT(2.0f);
    // 0.3 * 60 * 2 = 36 forward, and three quarters of that, 27, upward. The velocity is read
    // before a step, so gravity has not yet changed it.
    float power = 0.3f * 60.0f * 2.0f;
    EXPECT_FALSE(W().isAttached);
    EXPECT_TRUE(W().isLaunched);
    EXPECT_NEAR(Body().velocity().x, power / RunPhysics::WobzelMass, 1e-3f);
    EXPECT_NEAR(Body().velocity().y, 0.75f * power / RunPhysics::WobzelMass, 1e-3f);
}

TEST_F(WobzelTest, FirstDetachIsTheLaunch)
{
    LoadRun();
    Ride("Bike", true);
    W().DetachWobzel();
    EXPECT_TRUE(W().isLaunched);
    EXPECT_FLOAT_EQ(W().BeanTimer, 0.5f);
    // Leaving the ride puts the character back under the run's root object, so it no longer moves
    // with the bike.
    EXPECT_EQ(W().transform()->parent()->gameObject()->name(), "GameManager");
    EXPECT_FLOAT_EQ(W().transform()->localPosition().z, -5.0f);
}

// IsTippedOver is static, so no run is loaded. Angles run from 0 to 360 and both limits still
// count as upright: 80 and 270 keep the rider, 80.1 and 269.9 do not. An angle of 350 is just a 10
// degree lean the other way.
TEST(WobzelTipOver, BikeTiltBeyondEightyThrowsTheRiderOff)
{
    struct Case {
        float degrees;
        bool tipped;
    };
    for (Case c : {Case{0.0f, false}, Case{80.0f, false}, Case{80.1f, true}, Case{180.0f, true},
                   Case{269.9f, true}, Case{270.0f, false}, Case{350.0f, false}}) {
        EXPECT_EQ(Bike::IsTippedOver(c.degrees), c.tipped) << c.degrees;
    }
}

TEST_F(WobzelTest, TippedStarterBikeDropsTheRider)
{
    LoadRun();
    engine::GameObject* bike = Ride("Bike", true);
    driver->Step(2);
    EXPECT_TRUE(W().isAttached) << "an upright bike keeps its rider";
    // 120 degrees lies well inside the tipped range, and the tilt is acted on in the next frame.
    bike->transform()->SetRotation(engine::Quat::AngleZ(120.0f));
    driver->Step(1);
    EXPECT_FALSE(W().isAttached);
    EXPECT_TRUE(W().isLaunched);
}

TEST_F(WobzelTest, ClipRateFollowsSpeed)
{
    LoadRun();
    // The rows fit 60 times the speed, held between 0.001 and 30: 0.25 gives 15, while 1.0 would
    // give 60 and is capped. The lower bound keeps the rate above zero.
    for (auto [speed, rate] : {std::pair{0.0f, 0.001f}, std::pair{0.25f, 15.0f}, std::pair{1.0f, 30.0f}}) {
        W().SetFrameRate(speed);
        EXPECT_FLOAT_EQ(W().anim->ClipFps(), rate) << speed;
    }
}

TEST_F(WobzelTest, SpeedIsTheMeanOfTheLastFiveFrames)
{
    LoadRun();
    // Without gravity the speed stays constant, so the mean has one exact expected value.
    Body().SetGravityScale(0.0f);
    Body().SetPosition({-25.0f, 4.0f});
    Body().SetVelocity({6.0f, 0.0f}); // 0.1 units per frame
    // Eight frames are more than the five kept, so the jump made by SetPosition has dropped out of
    // the mean by the time it is read.
    driver->Step(8);
    EXPECT_EQ(W().Speeds.size(), 5u);
    EXPECT_NEAR(W().CurrentSpeed, 0.1f, 1e-3f);
}

// One flight: the clip played, the velocity, and whether the body must lock its rotation and at
// which angle.
struct AlignCase {
    const char* name;
    const char* clip; // "" plays nothing
    engine::Vec2 velocity;
    bool frozen;
    float degrees; // expected z rotation (0..360) when frozen
};

class WobzelAlignTest : public WobzelTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(WobzelAlignTest, BodyTurnsAlongItsFlightInAirClips)
{
    const AlignCase& c = GetParam();
    LoadRun();
    // Gravity would bend the flight during the three frames and shift the expected angle.
    Body().SetGravityScale(0.0f);
    Body().SetPosition({-25.0f, 6.0f});
    Body().SetVelocity(c.velocity);
    if (!std::string(c.clip).empty()) {
        W().PlayAnim(c.clip, true);
    }
    driver->Step(3);
    EXPECT_EQ(Body().freezeRotation(), c.frozen);
    // The angle is checked just for locked bodies; a free one may turn as physics decides, so its
    // row's angle is not used.
    if (c.frozen) {
        EXPECT_NEAR(W().transform()->eulerAngles().z, c.degrees, 0.05f);
    }
}

// A velocity of {30, 30} heads at 45 degrees. Wobzel_1 takes that angle, while Wobzel_3 and
// Wobzel_4 sit a quarter turn behind: 45 - 90 gives 315, and straight up gives 90 - 90 = 0. The
// fall clip heads at 315 and ends a quarter turn further on, at 45. A speed of about 0.85 is too
// slow to align even with an air clip.
INSTANTIATE_TEST_SUITE_P(
    Clips, WobzelAlignTest,
    ::testing::Values(AlignCase{"AlongFlight", "Wobzel_1", {30.0f, 30.0f}, true, 45.0f},
                      AlignCase{"AcrossFlight", "Wobzel_3", {30.0f, 30.0f}, true, 315.0f},
                      AlignCase{"AcrossFlightFourth", "Wobzel_4", {0.0f, 30.0f}, true, 0.0f},
                      AlignCase{"AgainstFall", "Wobzel_Fall", {30.0f, -30.0f}, true, 45.0f},
                      AlignCase{"GroundClipFree", "Wobzel_2", {30.0f, 30.0f}, false, 0.0f},
                      AlignCase{"SlowFree", "Wobzel_1", {0.6f, 0.6f}, false, 0.0f},
                      AlignCase{"NoClipFree", "", {30.0f, 30.0f}, false, 0.0f}),
    [](const ::testing::TestParamInfo<AlignCase>& param) { return std::string(param.param.name); });

struct SwipeCase {
    const char* name;
    const char* ride; // "" rides nothing
    bool starterBike;
    float fingerTravel; // pixels on the 720-high test screen
    // True when the move ends the touch as input, so that the finger still down no longer counts
    // as a hold.
    bool usedUp;
};

class WobzelSwipeTest : public WobzelTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(WobzelSwipeTest, LongSwipesUseUpTheTouchWhereASwipeCounts)
{
    const SwipeCase& c = GetParam();
    LoadRun();
    WaitForInput();
    if (!std::string(c.ride).empty()) {
        Ride(c.ride, c.starterBike);
    }
    Touch(InputEventType::TouchDown, {400.0f, 300.0f});
    driver->Step(1);
    // Without this, a press that never registered would look the same as a swipe that used up the
    // touch.
    ASSERT_TRUE(W().isInput);
    Touch(InputEventType::TouchMove, {400.0f + c.fingerTravel, 300.0f});
    driver->Step(1);
    EXPECT_EQ(W().isInput, !c.usedUp);
}

// The limit is strict: 100 pixels is still a hold and 101 is a swipe. The ride rows use 150, well
// past it, so a false there means that the ride does not take swipes. The two Bike rows differ
// just in the starter flag.
INSTANTIATE_TEST_SUITE_P(Rides, WobzelSwipeTest,
                         ::testing::Values(SwipeCase{"FreeShort", "", false, 100.0f, false},
                                           SwipeCase{"FreeLong", "", false, 101.0f, true},
                                           SwipeCase{"StarterBike", "Bike", true, 150.0f, true},
                                           SwipeCase{"GoldenBike", "Bike", false, 150.0f, false},
                                           SwipeCase{"Flatchy", "Flatchy", false, 150.0f, false},
                                           SwipeCase{"RocketShip", "RocketShip", false, 150.0f, false},
                                           SwipeCase{"Hook", "Hook", false, 150.0f, true},
                                           SwipeCase{"SpikeBall", "SpikeBall_2", false, 150.0f, true},
                                           SwipeCase{"WhaleBird", "WhaleBird", false, 150.0f, true},
                                           SwipeCase{"StickyMeteor", "MeteoriteSticky", false, 150.0f, true}),
                         [](const ::testing::TestParamInfo<SwipeCase>& param) {
                             return std::string(param.param.name);
                         });

// Both events are queued before a single step, so there is no frame in which the finger is seen
// moving. The swipe has to be recognised from the press and release points.
TEST_F(WobzelTest, AFlickPressedAndReleasedInOneFrameIsASwipe)
{
    struct Case {
        const char* what;
        float fingerTravel; // pixels on the 720-high test screen
        bool boosts;
    };
    const Case cases[] = {
        {"a long flick boosts", 200.0f, true},
        {"a short flick is a tap", 80.0f, false},
    };
    LoadRun();
    WaitForInput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The launch flag and the beans are set again for each flick, so both passes start from
        // the same state within one run.
        W().isLaunched = true;
        W().BeanCount = 3;
        const int boosts = W().beanBoost;
        driver->RunFor(0.4); // the boosts' own spacing
        Touch(InputEventType::TouchDown, {400.0f, 300.0f});
        Touch(InputEventType::TouchUp, {400.0f + c.fingerTravel, 300.0f});
        driver->Step(1);
        // Compared as a difference because the counter carries over from the first pass.
        EXPECT_EQ(W().beanBoost - boosts, c.boosts ? 1 : 0);
        EXPECT_FALSE(W().isInput);
    }
}

TEST(SwipeGestureTest, LengthsAreReferencePixelsAndDirectionsWorldUnits)
{
    // Lengths are scaled to a 720-high screen: 200 * 720 / 1440 = 100. At 720 the scale is 1, so
    // {60, 80} keeps its length of 100.
    EXPECT_FLOAT_EQ(SwipeGesture::ReferenceDistance({0.0f, 0.0f}, {0.0f, 200.0f}, 1440.0f), 100.0f);
    EXPECT_FLOAT_EQ(SwipeGesture::ReferenceDistance({0.0f, 0.0f}, {60.0f, 80.0f}, 720.0f), 100.0f);
    // A screen height of zero gives zero instead of a division by zero.
    EXPECT_FLOAT_EQ(SwipeGesture::ReferenceDistance({0.0f, 0.0f}, {60.0f, 80.0f}, 0.0f), 0.0f);
    // The difference is {3, 4} with length 5, which normalises to {0.6, 0.8}.
    engine::Vec2 direction = SwipeGesture::Direction({1.0f, 1.0f}, {4.0f, 5.0f});
    EXPECT_FLOAT_EQ(direction.x, 0.6f);
    EXPECT_FLOAT_EQ(direction.y, 0.8f);
    // Points that nearly coincide give a zero vector, so callers must expect a direction without
    // unit length.
    EXPECT_EQ(SwipeGesture::Direction({1.0f, 1.0f}, {1.0f, 1.000001f}), engine::Vec2{});
}

// The scene has a manager and a character but no hill, which is enough for the character to treat
// it as a debug scene.
TEST_F(WobzelTest, TestScenesDropTheBikeAndTheTimeOut)
{
    Build("DropTest", [] {
        engine::Engine& e = engine::Engine::Current();
        engine::GameObject* run = e.CreateObject("GameManager");
        run->AddComponent<GameManager>();
        GameplayScenes::BuildWobzel(run, -25.0f);
    });
    driver->Step(1);
    ASSERT_TRUE(W().inDebugScene());
    Bike* bike = Ride("Bike", true)->GetComponent<Bike>();
    // Set to a large value first, so that the zero below proves the frame cleared it.
    W().sameScoreTimer = 30.0f;
    driver->Step(1);
    EXPECT_FALSE(W().isAttached);
    // Ride() already leaves this false for a starter bike, so the check is that the forced drop
    // does not make the bike available again.
    EXPECT_FALSE(bike->canAttach);
    EXPECT_EQ(W().sameScoreTimer, 0.0f);
}

} // namespace
} // namespace tz
