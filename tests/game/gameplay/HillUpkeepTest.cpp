/*
 * Runs the hill's per-frame upkeep in a loaded run scene and checks its effects: shifting the
 * world back once the character passes x = 10000, lifting it from below the ground, counting trips
 * to space, colouring the sky and clearing away objects. A test usually places the character or
 * some objects by hand, steps the driver so that the hill reacts, and then compares. Clean-up and
 * area deletion are called directly, followed by one more step before the results are read. Test
 * objects go through Listed, since ObjectList and the parent container both decide what the hill
 * treats as its own. Handles show whether an object still exists.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/DecorationStats.h"
#include "gameplay/FollowWall.h"
#include "gameplay/ItemSwitches.h"
#include "hill_objects/creatures/ManBear.h"
#include "hill_objects/hazards/Asteroid.h"
#include "hill_objects/pickups/Star.h"
#include "hill_objects/rescue/RescueSlug.h"
#include "hill_objects/rides/Bike.h"
#include "meta/achievements/AchievementManager.h"

namespace tz {
namespace {

// The run scene with the character free; the hill's per-frame work runs as in play.
class HillUpkeepTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        LoadRun();
        hill = ProceduralTerrain::instance.Get();
        ASSERT_NE(hill, nullptr);
        // The hill places nothing along the way: what these tests watch is their own.
        for (const ItemSwitches::Switch& entry : ItemSwitches::Switches()) {
            *entry.value = false;
        }
    }

    Wobzel& W() { return *Wobzel::instance.Get(); }
    engine::Transform& WT() { return *W().transform(); }
    float X() { return WT().position().x; }

    // Puts the character `height` above the ground at scene x `x`, still.
    void PlaceCharacter(float x, float height)
    {
        // Without speed and gravity the character is still at the requested height when the next
        // frame's rules read it. A test that wants it to fall or roll has to set both again after
        // this call, not before.
        W().GetBody()->SetVelocity({});
        W().GetBody()->SetGravityScale(0.0f);
        WT().SetPosition({x, hill->GetGroundHeightAbsolute(x) + height, WT().position().z});
    }

    // A hill object at scene position `pos` under `parent`, listed as the factory lists it.
    engine::GameObject* Listed(const std::string& name, engine::GameObject* parent, engine::Vec3 pos)
    {
        engine::GameObject* object = eng().CreateObject(name, parent);
        // Set in scene space after the parent is given, so `pos` holds whatever the parent's own
        // position is.
        object->transform()->SetPosition(pos);
        hill->ObjectList.emplace_back(object);
        return object;
    }

    // Carries the character forward along the ground in steps of half a window, as fast play does.
    void CarryTo(float sceneX)
    {
        // One frame runs after each move of 20, which lets the hill build ground ahead before the
        // next one. The last stretch is at most 20 and no frame follows it: from 0 to 50 the stops
        // are 20, 40 and then 50, and the caller steps from there.
        while (X() + 20.0f < sceneX) {
            PlaceCharacter(X() + 20.0f, 1.0f);
            driver->Step(1);
        }
        PlaceCharacter(sceneX, 1.0f);
    }

    ProceduralTerrain* hill = nullptr;
};

TEST_F(HillUpkeepTest, RecentringAFreeCharacterKeepsAbsolutePositionsAndTheRunDistance)
{
    // Just short of 10000, so the figures noted below belong to the world before its shift.
    CarryTo(9990.0f);
    driver->Step(2);
    auto* run = GameManager::instance.Get();
    const int distanceBefore = run->distanceTraveled();
    // Scene x plus worldOffsetX is the position along the whole run. A shift changes both parts by
    // opposite amounts and must leave the sum as it was, for the character and for props alike.
    const float absoluteX = X() + hill->worldOffsetX;
    const float heightBefore = hill->GetGroundHeightRelativeWobzel();
    engine::GameObject* prop = Listed("Prop", hill->objectContainer.Get(), {X() + 5.0f, 3.0f, 0.0f});
    const float propAbsolute = prop->transform()->position().x + hill->worldOffsetX;
    const float propGround = hill->GetGroundHeightToObject(*prop);

    // Past 10000, so the next frame shifts the world by the character's own position: it lands at
    // slopeStart with y = 0, and the offsets take up the difference.
    PlaceCharacter(10001.0f, 1.0f);
    const engine::Vec3 before = WT().position();
    driver->Step(1);

    EXPECT_NEAR(WT().position().x, hill->slopeStart, 0.1f);
    EXPECT_NEAR(WT().position().y, 0.0f, 0.1f);
    EXPECT_NEAR(hill->worldOffsetX, before.x - hill->slopeStart, 0.1f);
    EXPECT_NEAR(hill->worldOffsetY, before.y, 0.1f);
    EXPECT_NEAR(prop->transform()->position().x + hill->worldOffsetX, propAbsolute, 0.01f);
    EXPECT_NEAR(hill->GetGroundHeightToObject(*prop), propGround, 0.01f);
    EXPECT_NEAR(hill->GetGroundHeightRelativeWobzel(), heightBefore, 0.6f);
    EXPECT_GT(absoluteX, 9000.0f);
    // At the shift the distance so far becomes the offset, and further travel counts on top of it.
    // If it were not carried over, the run distance would drop back to the start.
    EXPECT_EQ(run->distanceTraveledOffset(), run->distanceTraveled());
    EXPECT_GE(run->distanceTraveled(), distanceBefore);
    // The sum reduces to slopeStart: prevPos is shifted by the same amount as the character. Left
    // alone, it would make one frame look like a move of nearly 10000 units backwards.
    EXPECT_NEAR(W().prevPos.x, before.x + (hill->slopeStart - before.x), 0.1f) << "no jump in its speed";
    driver->Step(1);
    // The distance counts two per scene unit from about x = 30, so 10001 comes to 2 * 9971 =
    // 19942.
    EXPECT_NEAR(run->distanceTraveled(), 2 * (10001 - 30), 4) << "the run distance goes on without a jump";
    auto* wall = eng().FindObjectOfType<FollowWall>();
    ASSERT_NE(wall, nullptr);
    // The wall has to be shifted along with the rest, or it would be left thousands of units ahead
    // of the character instead of behind it.
    EXPECT_LT(wall->transform()->position().x, WT().position().x);
    // The hill, its containers and its ground stay at the origin: the ground lies under the character.
    EXPECT_EQ(hill->transform()->position(), engine::Vec3{});
    EXPECT_EQ(GameManager::instance->transform()->position(), engine::Vec3{});
}

TEST_F(HillUpkeepTest, RecentringOnAJointedRideMovesTheRideToTheSlopeStart)
{
    CarryTo(9995.0f);
    // A ride of two bodies: the wheel is a child of the bike but has a rigidbody of its own, held
    // by a fixed joint. Gravity is off for both, so the ride does not drop while the test moves it
    // along x.
    engine::GameObject* ride = eng().CreateObject("Bike", hill->physicsContainer.Get());
    ride->transform()->SetPosition(WT().position() + engine::Vec3{0.0f, 8.0f, 0.0f});
    ride->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    ride->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 0.5f});
    engine::GameObject* wheel = eng().CreateObject("Wheel", ride);
    wheel->transform()->SetLocalPosition({1.0f, -0.5f, 0.0f});
    wheel->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    wheel->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    wheel->AddComponent<engine::FixedJoint2D>()->SetConnectedBody(ride->GetComponent<engine::Rigidbody2D>());
    W().AttachWobzel(ride);
    driver->Step(2);
    // Still short of 10000, so the next frame is an ordinary one and gives the wheel offset and
    // the speed to compare with.
    ride->transform()->SetPosition({9999.9f, ride->transform()->position().y, 0.0f});
    ride->GetComponent<engine::Rigidbody2D>()->SetVelocity({3.0f, 0.0f});
    driver->Step(1);
    // Measured in the ride's own space, where a shift of the whole ride does not show. If the two
    // bodies were moved by different amounts, this offset would change.
    const engine::Vec3 offsetBefore =
        ride->transform()->InverseTransformPoint(wheel->transform()->position());
    const float speedBefore = ride->GetComponent<engine::Rigidbody2D>()->velocity().x;
    ride->transform()->SetPosition({10002.0f, ride->transform()->position().y, 0.0f});
    driver->Step(1);

    // While the character is attached it is a child of the ride, so it is the ride that is brought
    // to slopeStart and the rider comes with it.
    EXPECT_NEAR(ride->transform()->position().x, hill->slopeStart, 0.2f);
    EXPECT_NEAR(ride->transform()->position().y, 0.0f, 0.2f);
    const engine::Vec3 offset = ride->transform()->InverseTransformPoint(wheel->transform()->position());
    EXPECT_NEAR(offset.x, offsetBefore.x, 0.05f) << "the wheel stays on its joint";
    EXPECT_NEAR(offset.y, offsetBefore.y, 0.05f);
    EXPECT_NEAR(ride->GetComponent<engine::Rigidbody2D>()->velocity().x, speedBefore, 0.2f)
        << "speeds are kept";
    EXPECT_TRUE(W().isAttached);
    EXPECT_EQ(W().transform()->parent(), ride->transform());
}

TEST_F(HillUpkeepTest, ASlowCharacterStaysOnTheGroundAcrossARecentring)
{
    CarryTo(9999.0f);
    driver->Step(30);
    // Rolling slowly on the ground: less than a unit of gain per frame.
    PlaceCharacter(10000.2f, 0.4f);
    // PlaceCharacter has just switched gravity off and cleared the speed, so both are set after
    // it.
    W().GetBody()->SetGravityScale(1.0f);
    W().GetBody()->SetVelocity({2.0f, 0.0f});
    driver->Step(1);
    // Makes sure the shift took place in that frame; without it the checks below would say nothing
    // about re-centring.
    ASSERT_LT(X(), 100.0f) << "re-centred";
    const float afterShift = hill->GetGroundHeightRelativeWobzel();
    // Half a minute is not needed to see a bad landing: thirty frames of gravity are enough for a
    // character without ground to sink well past the limit of -0.5.
    driver->Step(30);
    const float later = hill->GetGroundHeightRelativeWobzel();
    EXPECT_GT(later, -0.5f) << "it did not fall through the ground";
    EXPECT_LT(later, afterShift + 1.0f) << "nor was it thrown up";
}

TEST_F(HillUpkeepTest, ACharacterThrownBackBehindItsFarthestPointLandsOnGround)
{
    CarryTo(400.0f);
    // This frame registers 400 as the farthest point before the character is moved back.
    driver->Step(1);
    // Thrown back past the ground of its farthest point, short of the follow wall 25 behind it.
    PlaceCharacter(X() - 24.0f, 3.0f);
    W().GetBody()->SetGravityScale(1.0f);
    W().GetBody()->SetVelocity({-2.0f, -5.0f});
    // Opened after the throw is set up, so it records the fall alone. The height check by itself
    // would also pass if the character sank and was lifted out again, which is why the log is
    // checked as well.
    engine::LogCapture capture;
    driver->Step(90);
    EXPECT_GT(hill->GetGroundHeightRelativeWobzel(), -0.5f) << "it landed on ground, not below it";
    EXPECT_EQ(capture.Count("below ground: lifted"), 0) << "nor was it put back by the below-ground rule";
}

// Carried below the ground, the character is lifted back out and let go, unless the holder is the slug
// (a rescue that may take it under).
TEST_F(HillUpkeepTest, BelowTheGroundTheSlugKeepsItsRiderAPlainHolderDoesNot)
{
    struct Case {
        const char* name;
        void (*add)(engine::GameObject& holder);
        bool lifted;
    };
    const Case cases[] = {
        {"Holder", [](engine::GameObject&) {}, true},
        {"RescueSlug", [](engine::GameObject& holder) { holder.AddComponent<RescueSlug>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* holder = eng().CreateObject(c.name);
        c.add(*holder);
        // Held (not seated: the hold alone is what the rule reads), 3 under the ground.
        W().isAttached = true;
        // Set by hand, without AttachWobzel, so the character is not parented to the holder.
        W().AttachedObject = holder;
        PlaceCharacter(100.0f, -3.0f);
        engine::LogCapture capture;
        driver->Step(1);
        EXPECT_EQ(capture.Count("below ground: lifted"), c.lifted ? 1 : 0);
        EXPECT_EQ(W().isAttached, !c.lifted);
        // The slug case is still attached at this point. Letting go, destroying the holder and
        // running a frame gives the next case a free character and no leftover holder.
        W().DetachWobzel();
        eng().Destroy(holder);
        driver->Step(1);
    }
}

TEST_F(HillUpkeepTest, SpaceLatchCountsOnceUntilTheCharacterComesBack)
{
    W().canDie = false;
    struct Step {
        float height;
        int didSpace;
        bool latched;
    };
    // The rows build on one another, so their order matters. 259 is too low; 260 counts the first
    // entry and clears the latch; 300, and 260 again after a drop to 150, add nothing because the
    // latch is still clear; 100 sets it again, and the next 260 makes 2.
    const std::vector<Step> steps = {{259.0f, 0, true},  {260.0f, 1, false}, {300.0f, 1, false},
                                     {150.0f, 1, false}, {260.0f, 1, false}, {100.0f, 1, true},
                                     {260.0f, 2, false}};
    for (const Step& s : steps) {
        PlaceCharacter(X(), s.height);
        driver->Step(1);
        SCOPED_TRACE(s.height);
        EXPECT_EQ(hill->didSpace, s.didSpace);
        EXPECT_EQ(hill->canHitSpace, s.latched);
    }
}

TEST_F(HillUpkeepTest, Hill2SpaceEntriesRaiseTheSavedCount)
{
    // Set after the scene is loaded, which works because the frame's space rule reads the world at
    // the time. On this hill the entry starts at 350, and it raises the saved count while didSpace
    // stays at 0.
    SaveManager::currentWorld = 1;
    W().canDie = false;
    PlaceCharacter(X(), 349.0f);
    driver->Step(1);
    EXPECT_EQ(SaveManager::lifetimeW2_SpaceEntry.Value(), 0);
    PlaceCharacter(X(), 350.0f);
    driver->Step(1);
    EXPECT_EQ(SaveManager::lifetimeW2_SpaceEntry.Value(), 1);
    EXPECT_EQ(hill->didSpace, 0);
}

TEST_F(HillUpkeepTest, SkyColourDarkensFrom50To250AboveTheGround)
{
    for (float h : {-5.0f, 0.0f, 50.0f}) {
        EXPECT_EQ(ProceduralTerrain::SkyColorAt(h, true), ProceduralTerrain::lowColor) << h;
    }
    for (float h : {250.0f, 400.0f}) {
        EXPECT_EQ(ProceduralTerrain::SkyColorAt(h, true), ProceduralTerrain::highColor) << h;
    }
    // 150 is halfway between 50 and 250, so the red is the mean of the low colour's 0.8901961 and
    // the high colour's 0.2. Outside that range the colour stays at the nearer end.
    EXPECT_NEAR(ProceduralTerrain::SkyColorAt(150.0f, true).r, (0.8901961f + 0.2f) / 2.0f, 1e-5f);
    EXPECT_EQ(ProceduralTerrain::SkyColorAt(100.0f, false), ProceduralTerrain::lowColor)
        << "hill 2 starts at 100";
    W().canDie = false;
    // The checks above call the function alone; this one runs a frame at a height past 250 to see
    // that the camera really receives the colour.
    PlaceCharacter(X(), 260.0f);
    driver->Step(1);
    auto* camera = hill->GameCamera->GetComponent<engine::Camera>();
    EXPECT_EQ(camera->backgroundColor(), ProceduralTerrain::highColor);
}

TEST_F(HillUpkeepTest, ACharacterBelowTheGroundIsPutBackUnlessInThePortal)
{
    W().canDie = false;
    PlaceCharacter(X(), -3.0f);
    W().isPortaling = true;
    driver->Step(1);
    EXPECT_NEAR(hill->GetGroundHeightRelativeWobzel(), -3.0f, 0.2f) << "the portal trick is left alone";
    // The character is not placed again: it is still 3 under the ground from before, and clearing
    // the flag is enough for the next frame to lift it.
    W().isPortaling = false;
    driver->Step(1);
    EXPECT_GT(hill->GetGroundHeightRelativeWobzel(), 4.0f);
}

// The clean-up's table, one case per kind of object.
TEST_F(HillUpkeepTest, CleanupParksDeletesOrKeepsByKind)
{
    CarryTo(500.0f);
    driver->Step(1);
    const float x = X();
    engine::GameObject* objects = hill->objectContainer.Get();
    engine::GameObject* physics = hill->physicsContainer.Get();

    // Both man-bears lie at the same spot 200 behind, so isTriggered alone accounts for one being
    // kept and the other parked.
    engine::GameObject* triggered = Listed("ManBear", objects, {x - 200.0f, 0.0f, 0.0f});
    triggered->AddComponent<ManBear>()->isTriggered = true;
    engine::GameObject* resting = Listed("ManBear", objects, {x - 200.0f, 0.0f, 0.0f});
    resting->AddComponent<ManBear>();

    engine::GameObject* star = Listed("Star", objects, {x - 100.0f, 0.0f, 0.0f});
    star->AddComponent<engine::ToolkitSprite>();
    star->AddComponent<Star>();
    engine::GameObject* junk = Listed("Junk", objects, {x - 100.0f, 0.0f, 0.0f});
    junk->AddComponent<engine::ToolkitSprite>();
    // The same kind of object as the one above but within bounds, to show that position decides
    // and not the kind.
    engine::GameObject* near = Listed("Junk", objects, {x + 10.0f, 0.0f, 0.0f});
    near->AddComponent<engine::ToolkitSprite>();

    const float deep = -1000.0f;
    // Makes a body far below the ground. `dx` is measured from the character, because the outcome
    // for a fallen body depends on whether it lies ahead or behind.
    auto fallen = [&](const char* name, float dx, engine::GameObject* parent) {
        engine::GameObject* object = Listed(name, parent, {x + dx, deep, 0.0f});
        object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        return object;
    };
    // Both asteroids are below the ground. The one ahead is kept although it is far beyond the 70
    // that IsInBounds allows, so asteroids have a range of their own.
    engine::GameObject* asteroidAhead = fallen("Asteroid", 1499.0f, physics);
    asteroidAhead->AddComponent<Asteroid>();
    engine::GameObject* asteroidBehind = fallen("Asteroid", -101.0f, physics);
    asteroidBehind->AddComponent<Asteroid>();
    engine::GameObject* bikeBehind = Listed("Bike", physics, {x - 5.0f, 0.0f, 0.0f});
    bikeBehind->AddComponent<Bike>();
    // The bike itself sits at y = 0 and just its wheel has fallen. The wheel is a child of the
    // bike, and its fall has to take the whole bike with it, not leave one without a wheel.
    fallen("Wheel", -5.0f, bikeBehind);
    engine::GameObject* bikeAhead = Listed("Bike", physics, {x + 5.0f, 0.0f, 0.0f});
    bikeAhead->AddComponent<Bike>();
    fallen("Wheel", 5.0f, bikeAhead);
    engine::GameObject* rubble = fallen("Rubble", 5.0f, physics);
    engine::GameObject* oldBike = Listed("Bike", physics, {x - 200.0f, 0.0f, 0.0f});
    oldBike->AddComponent<Bike>();
    oldBike->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    // The same place and collider as the old bike but no Bike component, which is what makes the
    // difference between deleted and kept.
    engine::GameObject* oldRock = Listed("Rock", physics, {x - 200.0f, 0.0f, 0.0f});
    oldRock->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    driver->Step(1);

    // Raw pointers to deleted objects must not be read, while a handle then gives null. The checks
    // below go by index, so this order has to match them: 0 is the triggered man-bear and 11 the
    // rock.
    std::vector<engine::Handle<engine::GameObject>> handles = {
        triggered,      resting,    star,      junk,   near,    asteroidAhead,
        asteroidBehind, bikeBehind, bikeAhead, rubble, oldBike, oldRock};
    hill->CleanupObjects(false);
    driver->Step(1);

    EXPECT_NE(handles[0].Get(), nullptr);
    EXPECT_TRUE(triggered->activeSelf()) << "a triggered man-bear stays in play";
    EXPECT_FALSE(triggered->GetComponent<ManBear>()->isTriggered)
        << "it is untriggered; without a head at once";
    EXPECT_FALSE(resting->activeSelf()) << "a resting man-bear is parked";
    EXPECT_EQ(resting->transform()->parent(), hill->obstacleStorage->transform());
    EXPECT_FALSE(star->activeSelf()) << "a star without a body is parked";
    // Parking a star has two halves, switching it off and queueing it; the reuse at the end of the
    // test depends on the second.
    ASSERT_FALSE(hill->starStorageQueue.empty());
    EXPECT_EQ(handles[3].Get(), nullptr) << "other art behind is deleted";
    EXPECT_NE(handles[4].Get(), nullptr) << "art in bounds stays";
    EXPECT_NE(handles[5].Get(), nullptr) << "a fallen asteroid 1499 ahead stays";
    EXPECT_EQ(handles[6].Get(), nullptr) << "one 101 behind goes";
    EXPECT_EQ(handles[7].Get(), nullptr) << "a wheel below the ground behind deletes its bike";
    EXPECT_NE(handles[8].Get(), nullptr) << "ahead, the bike stays";
    EXPECT_EQ(handles[9].Get(), nullptr) << "anything else fallen is deleted";
    EXPECT_EQ(handles[10].Get(), nullptr) << "a vehicle out of bounds behind is deleted";
    EXPECT_NE(handles[11].Get(), nullptr) << "a plain body behind stays";

    // The parked star is the factory's next star.
    eng().RegisterTemplate("Star", [](engine::GameObject& root) { root.AddComponent<Star>(); });
    ProceduralTerrain::TemplateListing["Star"] = HillTemplate{"Star"};
    hill->CreateObject("Star", objects, {x, 0.0f, 0.0f}, {}, 0.0f, false, false, false, false, true, -1,
                       1.0f);
    // The same pointer shows that the factory took the star from the queue and did not build
    // another from the template.
    EXPECT_EQ(hill->lastObjSpawned.Get(), star);
    EXPECT_TRUE(star->activeSelf());
}

TEST_F(HillUpkeepTest, ForcedCleanupDeletesWhatItWouldPark)
{
    const float x = X();
    engine::GameObject* star = Listed("Star", hill->objectContainer.Get(), {x - 100.0f, 0.0f, 0.0f});
    star->AddComponent<engine::ToolkitSprite>();
    star->AddComponent<Star>();
    engine::Handle<engine::GameObject> handle(star);
    // The star is as far behind as the one parked in the test above, so the flag is what turns
    // parking into deletion; the queue must stay empty.
    hill->CleanupObjects(true);
    driver->Step(1);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(hill->starStorageQueue.empty());
}

// Each clean-up judges what is under "Objects" and "Physics" at its own moment: art and bodies a
// clean-up saw before and that have since left the containers are not touched by the next one.
TEST_F(HillUpkeepTest, CleanupJudgesOnlyWhatIsUnderItsContainersNow)
{
    const float x = X();
    engine::GameObject* art = Listed("Junk", hill->objectContainer.Get(), {x + 10.0f, 0.0f, 0.0f});
    art->AddComponent<engine::ToolkitSprite>();
    engine::GameObject* body = Listed("Bike", hill->physicsContainer.Get(), {x + 10.0f, 0.0f, 0.0f});
    body->AddComponent<Bike>();
    body->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    engine::Handle<engine::GameObject> artHandle(art);
    engine::Handle<engine::GameObject> bodyHandle(body);
    driver->Step(1);
    // The first clean-up sees both objects in bounds and keeps them. It has to run, since the test
    // is about what a later one does with objects it has already seen.
    hill->CleanupObjects(false);
    driver->Step(1);
    ASSERT_NE(artHandle.Get(), nullptr) << "in bounds";
    ASSERT_NE(bodyHandle.Get(), nullptr) << "in bounds";

    for (engine::GameObject* moved : {art, body}) {
        // Out of the containers but still in ObjectList. At 200 behind, both would be deleted if
        // they were still under their old parents, so a list kept from the first clean-up would
        // show here.
        moved->transform()->SetParent(nullptr, true);
        moved->transform()->SetPosition({x - 200.0f, 0.0f, 0.0f});
    }
    hill->CleanupObjects(false);
    driver->Step(1);
    EXPECT_NE(artHandle.Get(), nullptr) << "art out of bounds, but no longer under Objects";
    EXPECT_NE(bodyHandle.Get(), nullptr) << "a vehicle out of bounds, but no longer under Physics";
}

TEST_F(HillUpkeepTest, InBoundsReaches30BehindAnd70Ahead)
{
    const float x = X();
    engine::GameObject* probe = eng().CreateObject("Probe");
    // Both ends are inclusive: exactly 30 behind and exactly 70 ahead still count, and half a unit
    // further does not. The probe is neither listed nor under a container, because the method
    // looks at position alone.
    for (auto [dx, inside] : {std::pair{-30.0f, true}, std::pair{-30.5f, false}, std::pair{70.0f, true},
                              std::pair{70.5f, false}}) {
        probe->transform()->SetPosition({x + dx, 0.0f, 0.0f});
        EXPECT_EQ(hill->IsInBounds(*probe), inside) << dx;
    }
}

TEST_F(HillUpkeepTest, DeleteInAreaTouchesOnlyListedObjects)
{
    // 75 above the character, which leaves the character itself well outside the area to be
    // emptied.
    const engine::Vec3 p = WT().position() + engine::Vec3{0.0f, 75.0f, 0.0f};
    // The two boxes share position, size and parent and differ in ObjectList alone, so nothing
    // else can explain why one goes and the other stays.
    auto boxAt = [&](const char* name, bool listed) {
        engine::GameObject* object = listed ? Listed(name, hill->physicsContainer.Get(), p)
                                            : eng().CreateObject(name, hill->physicsContainer.Get());
        object->transform()->SetPosition(p);
        object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        object->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
        return engine::Handle<engine::GameObject>(object);
    };
    auto listed = boxAt("Listed", true);
    auto other = boxAt("Other", false);
    driver->Step(1);
    hill->DeleteObjectsInArea({p.x, p.y}, 22.0f, 12.0f);
    driver->Step(1);
    EXPECT_EQ(listed.Get(), nullptr);
    EXPECT_NE(other.Get(), nullptr);
}

} // namespace
} // namespace tz
