/*
 * Checks how stars, tickets and lunchboxes are collected: by touch, by being in range, and by the
 * magnet's pull. The character is held still at Spot, so the distance to a pickup is its offset
 * and doesn't change unless the pickup moves. Tests set the magnet ranges on the character, step
 * the run and read its star and ticket counts. Ways of collecting are often combined on one
 * pickup, since it must count once however many of them happen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "hill_objects/pickups/Lunchbox_Treasure.h"
#include "hill_objects/pickups/Star.h"
#include "hill_objects/pickups/Ticket.h"

namespace tz {
namespace {

// The run with the character held in the air at a fixed spot, so pickups can be placed at exact
// distances from it.
class PickupTest : public HillObjectsFixture {
protected:
    // The order matters: the sound service and the tutorial settings come before the run is
    // loaded, and Hold needs the character that the run creates.
    void SetUp() override
    {
        HillObjectsFixture::SetUp();
        LoadRun();
        Hold();
    }

    void Hold()
    {
        engine::Rigidbody2D* body = W().GetBody();
        // A kinematic body isn't moved by gravity or contacts, so with its velocity cleared the
        // character stays at Spot for the whole test.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        W().transform()->SetPosition(Spot);
    }

    // The offset is taken from Spot and not from the character, which is the same place as long as
    // the character is held.
    engine::GameObject* PlaceAt(const std::string& name, engine::Vec2 offset)
    {
        return Place(name, {Spot.x + offset.x, Spot.y + offset.y, 0.0f});
    }

    Star& StarOf(engine::GameObject* object) { return *object->GetComponent<Star>(); }
    engine::Collider2D& WobzelCollider() { return *W().pCollider.Get(); }
    const engine::SpriteAnimationClip* ClipOf(engine::GameObject* object)
    {
        // The result may be null when no clip was played, so the tests that aren't sure of one
        // check it first.
        return object->GetComponent<engine::SpriteAnimator>()->CurrentClip();
    }
    // Flung stars under the hill's physics container that still exist.
    int FlungStars() { return static_cast<int>(PiecesUnderPhysics("Star").size()); }

    // Distances in the tests are measured from here.
    const engine::Vec3 Spot{0.0f, 8.0f, 0.0f};
};

struct RangeCase {
    const char* name;
    float distance;
    bool collected;
};

class StarRangeTest : public PickupTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(StarRangeTest, CollectsWithinItsRange)
{
    // 0.6 and 0.8 are the sides of a right triangle with a long side of 1, so the star lies at
    // exactly the given distance on a slant: 1.5 becomes (0.9, 1.2). A check along one axis only
    // would collect the star at 1.51 too.
    engine::GameObject* star = PlaceAt("Star", {GetParam().distance * 0.6f, GetParam().distance * 0.8f});
    driver->Step(2);
    EXPECT_EQ(StarOf(star).isTriggered, GetParam().collected);
    EXPECT_EQ(W().StarCount, GetParam().collected ? 1 : 0);
}

// The range is 1.5 units with the edge included, so the last two cases differ by only a hundredth
// of a unit.
INSTANTIATE_TEST_SUITE_P(Distances, StarRangeTest,
                         ::testing::Values(RangeCase{"Inside", 1.0f, true},
                                           RangeCase{"AtTheEdge", 1.5f, true},
                                           RangeCase{"JustOutside", 1.51f, false}),
                         [](const ::testing::TestParamInfo<RangeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PickupTest, TouchRangeAndPullTogetherCountTheStarOnce)
{
    W().magnetRange = 3.0f;
    // At 1 unit the star is inside both the plain range of 1.5 and the magnet's range of 3, so all
    // ways of collecting meet on one star.
    engine::GameObject* star = PlaceAt("Star", {1.0f, 0.0f});
    driver->Step(1);
    StarOf(star).OnTriggerEnter2D(WobzelCollider());
    StarOf(star).Collected();
    driver->RunFor(0.5);
    EXPECT_EQ(W().StarCount, 1);
    EXPECT_EQ(Played("collect-star"), 1);
}

TEST_F(PickupTest, ATouchedStarBurstsThenGoesAPulledOneGoesAtOnce)
{
    // Touched: the burst plays and a placed star is hidden for the pool when it ends.
    engine::GameObject* placed = PlaceAt("Star", {5.0f, 0.0f});
    driver->Step(1);
    StarOf(placed).OnTriggerEnter2D(WobzelCollider());
    ASSERT_NE(ClipOf(placed), nullptr);
    EXPECT_EQ(ClipOf(placed)->name, "StarExplode");
    EXPECT_TRUE(placed->GetComponent<engine::Renderer>()->enabled());
    driver->RunFor(0.5);
    EXPECT_FALSE(placed->GetComponent<engine::Renderer>()->enabled());
    EXPECT_FALSE(placed->IsDestroying()) << "placed stars are parked, not destroyed";

    // A flung star is destroyed when its burst ends.
    engine::GameObject* flung = PlaceAt("StarFall", {-5.0f, 0.0f});
    driver->Step(1);
    // A flung star is solid, so it is touched through a collision and not a trigger. Only the
    // object that was hit is filled in, and the lambda builds it in place.
    StarOf(flung).OnCollisionEnter2D([&] {
        engine::Collision2D touch;
        touch.gameObject = W().gameObject();
        return touch;
    }());
    EXPECT_EQ(flung->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
    // A handle gives null once its object is destroyed, while the raw pointer must not be used
    // after that.
    engine::Handle<engine::GameObject> flungHandle = flung;
    driver->RunFor(0.5);
    EXPECT_EQ(flungHandle.Get(), nullptr);

    // Pulled: no burst, hidden on arrival.
    W().magnetRange = 3.0f;
    // 2.5 units is outside the touch range of 1.5 and inside the magnet's 3, so this star can only
    // be pulled.
    engine::GameObject* pulled = PlaceAt("Star", {2.5f, 0.0f});
    driver->Step(1);
    EXPECT_TRUE(StarOf(pulled).isMagnetized);
    EXPECT_FALSE(pulled->GetComponent<engine::Collider2D>()->enabled())
        << "the pull switches the collider off";
    driver->RunFor(0.3);
    EXPECT_TRUE(StarOf(pulled).isTriggered);
    EXPECT_NE(ClipOf(pulled)->name, "StarExplode");
    EXPECT_FALSE(pulled->GetComponent<engine::Renderer>()->enabled());
    // One each for the touched, the flung and the pulled star.
    EXPECT_EQ(W().StarCount, 3);
}

TEST_F(PickupTest, TheMagnetPullsOnlyWithARangeAndAfterTheDelay)
{
    engine::GameObject* star = PlaceAt("Star", {2.5f, 0.0f});
    // Without a magnet range the star must neither be marked as pulled nor drift, even after a
    // full second.
    driver->RunFor(1.0);
    EXPECT_FALSE(StarOf(star).isMagnetized) << "magnet level 0 never pulls";
    EXPECT_NEAR(star->transform()->position().x, Spot.x + 2.5f, 1e-4f);

    W().magnetRange = 3.0f;
    StarOf(star).SetMagnetDelay(0.25f);
    // The two waits lie on either side of the delay: 0.2 s is before 0.25 s, and 0.3 s in total is
    // after it.
    driver->RunFor(0.2);
    EXPECT_FALSE(StarOf(star).isMagnetized) << "held for 0.25 s";
    driver->RunFor(0.1);
    EXPECT_TRUE(StarOf(star).isMagnetized);
}

TEST_F(PickupTest, APullUnderWayDuringAPauseStillCollects)
{
    W().magnetRange = 3.0f;
    engine::GameObject* star = PlaceAt("Star", {2.5f, 0.0f});
    driver->Step(1);
    // The pull has to be running before the pause, because a pause blocks only the start of a new
    // one.
    ASSERT_TRUE(StarOf(star).isMagnetized);
    GameManager::instance->PauseWorld();
    driver->RunFor(0.5);
    EXPECT_TRUE(StarOf(star).isTriggered);
    EXPECT_EQ(W().StarCount, 1);
    // No new pull starts while paused.
    engine::GameObject* later = PlaceAt("Star", {-2.5f, 0.0f});
    driver->RunFor(0.5);
    EXPECT_FALSE(StarOf(later).isMagnetized);
}

TEST_F(PickupTest, HidingAndShowingAllStarsKeepsAHiddenStarHidden)
{
    engine::GameObject* shown = PlaceAt("Star", {5.0f, 0.0f});
    engine::GameObject* hidden = PlaceAt("Star", {-5.0f, 0.0f});
    driver->Step(1);
    // This star is hidden by its own renderer, as a collected one is. Showing all stars again must
    // bring back only those that SetHidden had hidden.
    hidden->GetComponent<engine::Renderer>()->SetEnabled(false);
    Star::SetHidden(true);
    EXPECT_FALSE(shown->GetComponent<engine::Renderer>()->enabled());
    Star::SetHidden(false);
    EXPECT_TRUE(shown->GetComponent<engine::Renderer>()->enabled());
    EXPECT_FALSE(hidden->GetComponent<engine::Renderer>()->enabled());
}

TEST_F(PickupTest, AReusedStarIdlesAndCanBeCollectedAgain)
{
    engine::GameObject* star = PlaceAt("Star", {1.0f, 0.0f});
    driver->RunFor(0.5);
    ASSERT_TRUE(StarOf(star).isTriggered);
    // The star is moved out of range before TurnOn, so that it isn't collected again before its
    // idle state can be checked.
    star->transform()->SetPosition({Spot.x + 5.0f, Spot.y, 0.0f});
    StarOf(star).TurnOn();
    EXPECT_EQ(ClipOf(star)->name, "StarIdle");
    EXPECT_TRUE(star->GetComponent<engine::Renderer>()->enabled());
    star->transform()->SetPosition({Spot.x + 1.0f, Spot.y, 0.0f});
    // Back in range, one frame is enough; a count of 2 shows that TurnOn cleared the mark of the
    // first collection.
    driver->Step(1);
    EXPECT_EQ(W().StarCount, 2);
}

TEST_F(PickupTest, ATicketCountsOnceAndGoesAfterItsFlourish)
{
    engine::GameObject* ticket = PlaceAt("Ticket", {1.5f, 0.0f});
    engine::Handle<engine::GameObject> handle = ticket;
    // At 1.5 units the ticket is taken by range in this frame. The touch and the direct call after
    // it must change nothing.
    driver->Step(1);
    EXPECT_TRUE(W().hasTicket);
    ticket->GetComponent<Ticket>()->OnTriggerEnter2D(WobzelCollider());
    ticket->GetComponent<Ticket>()->Collected();
    EXPECT_EQ(W().ticketCollects, 1);
    EXPECT_EQ(Played("ticket-grab"), 1);
    // The waits add up to 0.3, 0.9 and 1.1 s after collection: grown to double size, still there
    // while shrinking, and gone.
    driver->RunFor(0.3);
    EXPECT_NEAR(ticket->transform()->localScale().x, 2.0f, 0.1f) << "grown";
    driver->RunFor(0.6);
    ASSERT_NE(handle.Get(), nullptr) << "still shrinking";
    driver->RunFor(0.2);
    EXPECT_EQ(handle.Get(), nullptr) << "gone about 1 s after collection";
    EXPECT_EQ(W().ticketCollects, 1);

    // Without a starburst it goes at once.
    engine::GameObject* plain = PlaceAt("Ticket", {5.0f, 0.0f});
    // The starburst is removed before the first frame, so collecting has no flourish to wait for.
    plain->GetComponent<Ticket>()->starburst = nullptr;
    driver->Step(1);
    plain->GetComponent<Ticket>()->Collected();
    EXPECT_TRUE(plain->IsDestroying());
}

TEST_F(PickupTest, TheTicketMagnetPullsFromFartherAndKeepsTheCollider)
{
    engine::GameObject* ticket = PlaceAt("Ticket", {2.5f, 0.0f});
    driver->RunFor(0.5);
    EXPECT_FALSE(ticket->GetComponent<Ticket>()->isMagnetized) << "no ticket magnet";
    // Tickets have a range of their own, so the star magnet plays no part. The pull begins in the
    // very next frame, and the collider stays on.
    W().ticketmagnetRange = 3.0f;
    driver->Step(1);
    EXPECT_TRUE(ticket->GetComponent<Ticket>()->isMagnetized) << "no delay";
    EXPECT_TRUE(ticket->GetComponent<engine::Collider2D>()->enabled());
    driver->RunFor(0.3);
    EXPECT_TRUE(W().hasTicket);
}

TEST_F(PickupTest, ALunchboxThrowsItsStarsOnceAfterItOpens)
{
    // Equal bounds make the number of stars certain, so exact counts can be checked.
    EconomyLoader::HillLunchboxStarSpawnMin = 3;
    EconomyLoader::HillLunchboxStarSpawnMax = 3;
    // The magnet reaches far past the box at 6 units, so only their delay can keep the new stars
    // from being pulled at once.
    W().magnetRange = 20.0f;
    engine::GameObject* box = PlaceAt("LunchboxTreasure", {6.0f, 0.0f});
    driver->Step(1);
    auto* lunchbox = box->GetComponent<Lunchbox_Treasure>();
    lunchbox->OnTriggerEnter2D(WobzelCollider());
    EXPECT_EQ(ClipOf(box)->name, "Lunchbox_Treasure");
    EXPECT_EQ(Played("lunchbox-open"), 1);
    // The stars come 0.2 s after the touch: none at 0.15 s, all of them at 0.25 s.
    driver->RunFor(0.15);
    EXPECT_EQ(FlungStars(), 0) << "the stars wait 0.2 s";
    driver->RunFor(0.1);
    ASSERT_EQ(FlungStars(), 3);
    engine::Transform* container = ProceduralTerrain::instance->physicsContainer->transform();
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject* star = container->GetChild(i)->gameObject();
        if (star->name() == "Star") {
            EXPECT_FALSE(star->GetComponent<Star>()->isMagnetized) << "clear of the magnet at first";
            EXPECT_GT(star->GetComponent<Star>()->magnetDelay, 0.0f);
            EXPECT_FLOAT_EQ(star->transform()->localPosition().z, 0.0f);
        }
    }
    // A second throw would raise the star count past 3 in the next half second, as its stars would
    // be pulled in as well.
    lunchbox->OnTriggerEnter2D(WobzelCollider());
    driver->RunFor(0.5);
    EXPECT_EQ(Played("lunchbox-open"), 1) << "a second touch does nothing";
    EXPECT_EQ(W().StarCount, 3) << "pulled in once their delay is over";
}

TEST_F(PickupTest, ALunchboxThrowsBetweenTheEconomyBoundsBothIncluded)
{
    // One slot for each count from 0 to 10, so the number of stars thrown is also the index.
    std::vector<int> counts(11, 0);
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* box = PlaceAt("LunchboxTreasure", {6.0f, 0.0f});
        driver->Step(1);
        // Called directly, so the stars exist at once, without the touch and its 0.2 s wait.
        box->GetComponent<Lunchbox_Treasure>()->SpawnStars();
        const int made = FlungStars();
        // Stops the test on a count outside 5 to 10, also because a larger one would write past
        // the end of counts.
        ASSERT_GE(made, 5);
        ASSERT_LE(made, 10);
        ++counts[static_cast<std::size_t>(made)];
        eng().Destroy(box);
        engine::Transform* container = ProceduralTerrain::instance->physicsContainer->transform();
        // The loop goes up by index, which relies on destroyed children staying in the container
        // until the next step. The container must be empty before the next box, or its count would
        // include old stars.
        for (int c = 0; c < container->childCount(); ++c) {
            eng().Destroy(container->GetChild(c)->gameObject());
        }
        driver->Step(1);
    }
    // With six equally likely counts, 40 boxes miss a given one less than once in a thousand runs,
    // so an empty slot means a bound was left out.
    EXPECT_GT(counts[5], 0);
    EXPECT_GT(counts[10], 0);
}

} // namespace
} // namespace tz
