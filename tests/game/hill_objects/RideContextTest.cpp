/*
 * Boards, flies, pauses and explodes a rocket ship through the `Ride` and `Rider` interfaces and
 * the run context, with no character present. The fixture builds a world with a rider object and a
 * ship, then gives the context a `TestRider`. When the ship is told to attach, it finds that rider
 * through the context, and the rider calls back into the ship's `Board`. What the ship then asks
 * of the rider lands in plain fields and an ordered list of calls, which the tests compare. The
 * context must let go of the rider before the rider is destroyed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StringConst.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/RunFixture.h"
#include "gameplay/Ride.h"
#include "gameplay/Rider.h"
#include "gameplay/RunContext.h"
#include "hill_objects/rides/RideProtocol.h"
#include "hill_objects/rides/RocketShip.h"

namespace tz {
namespace {

// A rider of a small world: no character, no run scene. It boards and leaves as the character does
// (the ride's `Board` on attach, `Leave` and `Left` on dismount) and records what the ride asks of it.
class TestRider : public Rider {
public:
    // Keeps a reference and owns nothing, so the object must outlive the rider.
    explicit TestRider(engine::GameObject& self) : self(self) {}

    bool IsAttached() const override { return ride != nullptr; }
    engine::GameObject* AttachedTo() const override { return ride; }
    void AttachTo(engine::GameObject& target) override
    {
        // A rider already on a ride stays there. To change rides it must dismount first.
        if (ride != nullptr) {
            return;
        }
        // Set before `Board` runs, so a ride that asks during boarding already finds the rider
        // attached to it.
        ride = &target;
        // An object without a `Ride` can be boarded too; it just gets no callbacks. The explosion
        // test uses one as the other ride.
        if (Ride* r = target.GetComponent<Ride>()) {
            r->Board(*this, target.transform()->Find("Seat"));
        }
    }
    // Adds to what was thrown before, while `PropelWobzel` below replaces it.
    void AddVelocity(engine::Vec2 force, float) override { thrown = thrown + force; }
    void PropelWobzel(float horPower, float verPower) override { thrown = {horPower, verPower}; }
    engine::GameObject& Self() override { return self; }
    engine::Rigidbody2D* Body() override { return self.GetComponent<engine::Rigidbody2D>(); }
    float Speed() const override { return 0.0f; }
    const engine::GameObject* StartRide() const override { return nullptr; }
    bool Portaling() const override { return false; }
    void Settle(bool gravityOff) override { calls.push_back(gravityOff ? "settle, no gravity" : "settle"); }
    void SetColliderEnabled(bool enabled) override { colliderOn = enabled; }
    bool SitOnSeat(engine::GameObject&, engine::Transform* seat, float) override
    {
        calls.push_back("sit");
        return seat != nullptr;
    }
    bool CopySeatPose(engine::GameObject&, engine::Transform* seat) override { return seat != nullptr; }
    void HatOnSeat(engine::Transform*, const std::string&) override {}
    void HideAll() override {}
    void VehiclePuffs() override { calls.push_back("puffs"); }
    void SetRiding(Riding kind) override { riding = kind; }
    void SetHeld(bool) override {}
    void LetGoHold() override {}
    void Dismount() override
    {
        // Remembered here because `ride` is cleared before the last callback.
        engine::GameObject* left = ride;
        if (left == nullptr) {
            return;
        }
        Ride* r = left->GetComponent<Ride>();
        if (r != nullptr) {
            // `Leave` comes while the rider is still attached and `Left` once it is free. A ride
            // may rely on that difference, so the clearing must stay between the two.
            r->Leave(*this);
        }
        ride = nullptr;
        riding = Riding::None;
        ++dismounts;
        if (r != nullptr) {
            r->Left();
        }
    }
    void PortalHold(engine::GameObject&) override {}
    void PlayAnim(const std::string& clip, bool) override { calls.push_back("clip " + clip); }
    void HoldAnimFrame() override {}
    void StopTuck() override {}
    void SetFrameRate(float) override {}
    void Tutorial(const char*, const char*, float, bool) override {}
    void ShowTruckControls() override {}
    void HideTruckControls() override {}
    void HideBikePedals() override {}
    // Hands out the counter itself, so the ride can raise it in place. Each `Counter` value used
    // must be below 16, the size of the array.
    int& Count(Counter counter) override { return counts[static_cast<std::size_t>(counter)]; }
    void EarnAchievement(const char* id) override { earned.emplace_back(id); }
    void EarnAchievementSteps(int count, const char* a, const char* b, const char* c) override
    {
        for (const char* id : {a, b, c}) {
            // Earns one name per count, in order: a count of 1 earns only `a`, 2 earns `a` and
            // `b`, 3 or more earn all three, and 0 earns none.
            if (count-- > 0) {
                earned.emplace_back(id);
            }
        }
    }

    engine::GameObject& self;
    engine::GameObject* ride = nullptr;
    Riding riding = Riding::None;
    bool colliderOn = true;
    int dismounts = 0;
    engine::Vec2 thrown;
    std::vector<std::string> calls;
    std::vector<std::string> earned;
    int counts[16] = {};
};

// The rocket ship alone in a small world: the ship's template, a rider object and the run context,
// without the run scene, its character or its run manager.
class RideContextTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Build("Small World", [this] {
            riderObject = eng().CreateObject("Rider");
            // Without gravity the rider's body does not fall while it waits for the ship.
            riderObject->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
            shipObject =
                eng().Instantiate("RocketShip", engine::Vec3{0.0f, 20.0f, 0.0f}, engine::Quat::Identity());
        });
        ASSERT_NE(shipObject, nullptr);
        // With a character in the scene, these tests could pass without the context's rider being
        // used at all.
        ASSERT_EQ(Wobzel::instance.Get(), nullptr) << "no character in a small world";
        rider = std::make_unique<TestRider>(*riderObject);
        RunContext::Current().SetRider(rider.get());
    }

    void TearDown() override
    {
        // The context was given a bare pointer. The rider is freed with the fixture's members,
        // after `TearDown`, so the pointer is cleared while the rider still lives.
        RunContext::Current().SetRider(nullptr);
        RunFixture::TearDown();
    }

    // Looks the ship up through `shipObject` on each call, so a test that puts a new ship there
    // gets the new one from then on.
    RocketShip& Ship() { return *shipObject->GetComponent<RocketShip>(); }
    Ride& AsRide() { return *shipObject->GetComponent<Ride>(); }

    engine::GameObject* riderObject = nullptr;
    engine::GameObject* shipObject = nullptr;
    std::unique_ptr<TestRider> rider;
};

TEST_F(RideContextTest, TheShipBoardsTheContextsRiderAsAVehicleAndCountsTheRide)
{
    Ship().AttachWobzel();
    ASSERT_EQ(rider->ride, shipObject);
    EXPECT_TRUE(Ship().hasWobzel);
    EXPECT_EQ(rider->riding, Rider::Riding::Vehicle);
    EXPECT_FALSE(rider->colliderOn);
    // The order counts as well as the content: an extra, lost or swapped call fails.
    EXPECT_EQ(rider->calls,
              (std::vector<std::string>{"clip Wobzel_MonsterTruck_Ride", "settle", "sit", "puffs"}));
    EXPECT_EQ(rider->Count(Rider::Counter::RocketRides), 1);
    // One ride so far, so only the first of the achievement's steps is earned.
    EXPECT_EQ(rider->earned, (std::vector<std::string>{StringConst::Achieve::rocket_rides_a}));

    // Boarded already: a second boarding changes nothing.
    Ship().AttachWobzel();
    EXPECT_EQ(rider->Count(Rider::Counter::RocketRides), 1);
}

TEST_F(RideContextTest, HoldAndReleaseBoostAndStopTheShip)
{
    Ship().AttachWobzel();
    AsRide().Hold(*rider);
    EXPECT_TRUE(Ship().isBoosting);
    AsRide().Release(*rider);
    EXPECT_FALSE(Ship().isBoosting);
}

TEST_F(RideContextTest, TheContextsPauseHoldsTheShipStill)
{
    Ship().AttachWobzel();
    RunContext::Current().SetPaused(true);
    auto* body = shipObject->GetComponent<engine::Rigidbody2D>();
    // Starts the pause from rest, so any speed found afterwards must have come from thrust.
    body->SetVelocity({});
    const engine::Vec3 at = shipObject->transform()->position();
    driver->RunFor(1.5);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f) << "no thrust while paused";

    RunContext::Current().SetPaused(false);
    driver->RunFor(1.5);
    // `at` was taken before the pause, so this is the way flown since then.
    EXPECT_GT(shipObject->transform()->position().x, at.x + 1.0f) << "flies on once the run goes on";
}

TEST_F(RideContextTest, AnExplodingShipLetsGoOnlyOfItsOwnRider)
{
    engine::GameObject* other = eng().CreateObject("OtherRide");
    // This ride is a bare object, and the ship has not been boarded at this point.
    rider->AttachTo(*other);
    Ship().Explode();
    EXPECT_EQ(rider->ride, other) << "an empty ship does not knock the rider off its new ride";
    EXPECT_EQ(rider->dismounts, 0);

    rider->Dismount();
    // The first ship has exploded, so boarding needs a new one. From here `Ship()` means this one.
    shipObject = eng().Instantiate("RocketShip", engine::Vec3{10.0f, 20.0f, 0.0f}, engine::Quat::Identity());
    driver->Step(1);
    Ship().AttachWobzel();
    ASSERT_EQ(rider->ride, shipObject);
    Ship().Explode();
    EXPECT_EQ(rider->ride, nullptr);
    // One dismount was made by hand above and one by the second explosion.
    EXPECT_EQ(rider->dismounts, 2);
}

} // namespace
} // namespace tz
