// The rescue slug: its life from the spawn to the explosion, the smashing, the carts, and the crawl of
// its soft body under the run's physics.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RescueRideFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/rescue/RescueSlugSmashDetector.h"
#include "hill_objects/rescue/Slug.h"
#include "hill_objects/rescue/StickToGround.h"

namespace tz {
namespace {

// Tests about the ride begin with the fixture's `Rescue`, after which the character is attached.
// Tests about smashing, legs and crawling place a slug on ground of their own and call its methods
// directly.
class RescueSlugTest : public RescueRideFixture {
protected:
    // A scene of its own: flat ground at y 0 from x -50 to 250, and a slug standing on it.
    RescueSlug& SlugOnFlat()
    {
        ChainGround("Flat", {{-50, 0}, {250, 0}});
        return OnGround<RescueSlug>("RescueSlug", {0, 0.05f, 0});
    }

    // A drawn prop, with a body or without one.
    engine::GameObject* Prop(const std::string& name, bool withBody, bool withRenderer = true)
    {
        // Each prop starts at the same spot, x 30, well ahead of a slug at x 0. A test that needs
        // props apart or within reach must move them before the next step.
        engine::GameObject* prop = eng().CreateObject(name);
        prop->transform()->SetPosition({30, 1, 0});
        if (withRenderer) {
            prop->AddComponent<engine::ToolkitSprite>();
        }
        if (withBody) {
            prop->AddComponent<engine::Rigidbody2D>();
        }
        prop->AddComponent<engine::BoxCollider2D>();
        return prop;
    }

    // Counts the puffs alive now, not those ever spawned, so compare two counts only when no time
    // has run between them.
    int Puffs() const { return LiveCount("Explosion"); }
};

TEST_F(RescueSlugTest, ThePickUpLetsTheBodyLooseAndSeatsTheCharacter)
{
    RescueSlug& slug = Rescue<RescueSlug>("RescueSlug");
    EXPECT_EQ(RescueSlug::instance.Get(), &slug);
    EXPECT_TRUE(W().isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), slug.gameObject());
    EXPECT_TRUE(W().isRidingAnimal);
    for (const auto& held : slug.allBodies) {
        EXPECT_EQ(held->bodyType(), engine::RigidbodyType2D::Dynamic) << held->gameObject()->name();
        if (auto* stick = held->gameObject()->GetComponent<StickToGround>()) {
            EXPECT_TRUE(stick->enabled());
        }
        if (auto* detector = held->gameObject()->GetComponent<RescueSlugSmashDetector>()) {
            EXPECT_TRUE(detector->activeDetect);
            EXPECT_EQ(detector->pControl.Get(), &slug);
        }
    }
    // The crawl test leans on this top speed: twenty seconds at 30 units a second is about 600
    // units of hill.
    EXPECT_FLOAT_EQ(slug.slugControl->maxSpeed, 30.0f);
    EXPECT_FLOAT_EQ(slug.slugControl->acceleration, 70.0f);
    EXPECT_FLOAT_EQ(slug.slugControl->deceleration, 100.0f);
    EXPECT_FLOAT_EQ(slug.maxBoostTime, 5.0f);
    // From here on the first entry speaks for its whole list. `front()` needs a list with
    // something in it.
    EXPECT_TRUE(slug.wobzelObjects.front()->enabled());
    EXPECT_TRUE(slug.slugObjects.front()->enabled());
    EXPECT_FALSE(slug.staticObjects.front()->enabled());
    EXPECT_TRUE(slug.staticLegs.front()->enabled());
    EXPECT_FALSE(slug.physicsLegs.front()->enabled());
    EXPECT_EQ(Played("shark-fly-in"), 1);
    EXPECT_EQ(Voices("slug-vo-"), 1);
}

TEST_F(RescueSlugTest, FromSpawnToExplosionTheCharacterIsThrownOn)
{
    RescueSlug& slug = Rescue<RescueSlug>("RescueSlug");
    // The slug is destroyed during this test, which would leave a plain reference dangling. The
    // handle turns false instead, so the loop below can ask before it touches the slug.
    engine::Handle<RescueSlug> live(&slug);
    // Five seconds of holding end the ride.
    ASSERT_TRUE(driver->RunUntil(
        [&live] {
            // Holding means calling `Propel` again on each pass. The last step may have removed or
            // exploded the slug, so both are asked first.
            if (live && !live->exploded) {
                live->Propel();
            }
            return !live || live->exploded;
        },
        6.0));
    driver->Step(1);
    EXPECT_EQ(RescueSlug::instance.Get(), nullptr);
    EXPECT_FALSE(W().isAttached);
    EXPECT_GT(W().GetBody()->velocity().x, 5.0f) << "the crawl's speed goes to the character";
    EXPECT_EQ(LiveCount("SlugDebris"), 5);
    EXPECT_EQ(Played("shark-explode"), 1);
    EXPECT_EQ(MissingSounds(), 0);
    // Asks for one stop or more, so a loop that is stopped twice on the way out still passes.
    EXPECT_EQ(Calls(engine::AudioCall::Stop, "rescue-slug-move-loop") >= 1, true);
}

TEST_F(RescueSlugTest, ThirtySecondsAtRestEndTheRide)
{
    engine::Handle<RescueSlug> live(&Rescue<RescueSlug>("RescueSlug"));
    // Nothing calls `Propel` here. 29.5 s stays short of the limit, and the 0.6 s that follow make
    // 30.1 s, just past it.
    driver->RunFor(29.5);
    ASSERT_TRUE(live);
    EXPECT_FALSE(live->exploded);
    driver->RunFor(0.6);
    EXPECT_FALSE(live) << "gone after thirty seconds without holding";
    EXPECT_FALSE(W().isAttached);
}

TEST_F(RescueSlugTest, SmashingSparesWhatMustStay)
{
    RescueSlug& slug = SlugOnFlat();
    engine::GameObject* cart = Prop("Cart", true);
    // The handle and the sign post below are alike: child objects with a collider but no body or
    // sprite. Only their parents differ, since the cart has a body and the sign has none, and that
    // alone decides whether the parent goes.
    engine::GameObject* cartPart = eng().CreateObject("CartHandle", cart);
    cartPart->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* sign = Prop("Sign", false);
    engine::GameObject* signPost = eng().CreateObject("SignPost", sign);
    signPost->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* mailbox = Prop("Mailbox", false);
    // What goes when the front touches an object: nothing, the object, or the prop it belongs to.
    struct Case {
        const char* what;
        engine::GameObject* object;
        engine::GameObject* smashed;
    };
    // The star, the ticket and the character are built by `Prop` exactly as the mailbox is, so
    // only their names can spare them. The character here is a prop with that name, not the rider
    // of the run.
    const std::vector<Case> cases = {
        {"a star", Prop("Star", false), nullptr},
        {"a ticket", Prop("Ticket", false), nullptr},
        {"the character", Prop("Wobzel", false), nullptr},
        {"the hill", driver->Find("Chunk"), nullptr},
        {"the slug itself", slug.gameObject(), nullptr},
        {"its main body", slug.body->gameObject(), nullptr},
        {"its seat", slug.seatBody->gameObject(), nullptr},
        {"a bare part of a prop with a body", cartPart, nullptr},
        {"a bare part of a prop", signPost, sign},
        {"a plain prop", mailbox, mailbox},
    };
    // No step runs inside the loop, so a smashed object is only marked for destruction and its
    // pointer can still be read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Puffs();
        slug.DestroyObjectInFront(c.object);
        if (c.smashed != nullptr) {
            // Looks at `smashed`, not at `object`: touching the sign post must take the whole
            // sign.
            EXPECT_TRUE(c.smashed->IsDestroying());
            EXPECT_EQ(Puffs(), before + 1);
        } else {
            EXPECT_FALSE(c.object->IsDestroying());
            EXPECT_EQ(Puffs(), before);
        }
    }
    // Null must be accepted; the call passes by returning.
    slug.DestroyObjectInFront(nullptr);
}

TEST_F(RescueSlugTest, TheSmashSoundPlaysAtMostOnceInThreeQuartersOfASecond)
{
    RescueSlug& slug = SlugOnFlat();
    // Longer than the three quarters of a second between sounds, so a sound from the start can't
    // silence the first one below.
    driver->RunFor(1.0);
    const int before = Played("explosion-tiny");
    const int puffs = Puffs();
    // Four smashes in the same frame: one sound, four puffs.
    for (int i = 0; i < 4; ++i) {
        slug.SmallExplosion({30.0f + static_cast<float>(i), 1.0f, 0.0f});
    }
    EXPECT_EQ(Played("explosion-tiny"), before + 1);
    EXPECT_EQ(Puffs(), puffs + 4) << "every smash shows its puff";
    driver->RunFor(0.7);
    // At 0.7 s this smash is silent, and it must not start the wait anew. If it did, the smash at
    // 0.8 s would come only 0.1 s later and be silent too.
    slug.SmallExplosion({30, 1, 0});
    EXPECT_EQ(Played("explosion-tiny"), before + 1);
    driver->RunFor(0.1);
    slug.SmallExplosion({30, 1, 0});
    EXPECT_EQ(Played("explosion-tiny"), before + 2);
}

TEST_F(RescueSlugTest, CrawlingIntoStaticPropsSmashesThem)
{
    RescueSlug& slug = SlugOnFlat();
    std::vector<engine::GameObject*> props;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* prop = Prop("Mailbox", false);
        // Puts the three at x 8, 11 and 14. From the first to the last is 6 units, a fifth of a
        // second at full speed.
        prop->transform()->SetPosition({8.0f + 3.0f * static_cast<float>(i), 0.6f, 0.0f});
        props.push_back(prop);
    }
    const int before = Played("explosion-tiny");
    // The condition does two jobs: each time it is asked it renews the hold, then it reports
    // whether the last mailbox is gone.
    ASSERT_TRUE(driver->RunUntil(
        [&] {
            slug.Propel();
            return LiveCount("Mailbox") == 0;
        },
        3.0));
    EXPECT_EQ(LiveCount("Mailbox"), 0);
    // A third sound would need at least 1.5 s between the first smash and the last, so one or two
    // are right here.
    EXPECT_LE(Played("explosion-tiny") - before, 2) << "three smashes within about half a second";
}

TEST_F(RescueSlugTest, ShovedCartsCountOncePerCart)
{
    RescueSlug& slug = Rescue<RescueSlug>("RescueSlug");
    // These carts have no colliders and hang far above the ground. No contact takes part, as the
    // hits are reported by hand below.
    auto cart = [this](engine::Vec3 at) {
        engine::GameObject* object = eng().CreateObject("ShoppingCart");
        object->transform()->SetPosition(at);
        return object->AddComponent<engine::Rigidbody2D>();
    };
    engine::Rigidbody2D* first = cart({100, 50, 0});
    engine::Rigidbody2D* second = cart({110, 50, 0});
    engine::GameObject* wheel = eng().CreateObject("Wheel", first->gameObject());
    // The wheel has a body of its own, so a count that only compared bodies would take it for a
    // second cart.
    engine::Rigidbody2D* wheelBody = wheel->AddComponent<engine::Rigidbody2D>();
    engine::GameObject* rock = eng().CreateObject("Rock");
    engine::Rigidbody2D* rockBody = rock->AddComponent<engine::Rigidbody2D>();

    struct Step {
        const char* what;
        engine::Rigidbody2D* body;
        int count;
    };
    // The steps build on each other and must keep their order: `count` is the running total after
    // the step, not what the step adds.
    for (const Step& s : {Step{"a cart", first, 1}, Step{"the same cart", first, 1},
                          Step{"a part of that cart", wheelBody, 1}, Step{"a rock", rockBody, 1},
                          Step{"another cart", second, 2}}) {
        slug.RegisterCartHit(*s.body);
        EXPECT_EQ(W().cartHitOnSlug, s.count) << s.what;
    }
    // Two carts are remembered; neither the wheel nor the rock was added.
    EXPECT_EQ(slug.cartRB.size(), 2u);
}

TEST_F(RescueSlugTest, TheSeatLosesItsColliderBeyondTwentyFromTheBody)
{
    RescueSlug& slug = SlugOnFlat();
    driver->Step(1);
    EXPECT_TRUE(slug.seatBodyCol->enabled());
    EXPECT_EQ(slug.seatBodyCol->gameObject()->name(), "wobzel-slug");
    // Gravity, forces and contacts don't move a kinematic body, so the seat stays at the heights
    // set below.
    slug.seatBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    slug.seatGoal = nullptr;
    // The seat keeps the body's x, so the distance is the difference in height alone. With the
    // body near the ground at y 0, a height of 25 is beyond twenty and 15 is within it.
    slug.seatBody->SetPosition({slug.body->position().x, 25});
    driver->Step(1);
    EXPECT_FALSE(slug.seatBodyCol->enabled());
    slug.seatBody->SetPosition({slug.body->position().x, 15});
    driver->Step(1);
    EXPECT_TRUE(slug.seatBodyCol->enabled());
}

TEST_F(RescueSlugTest, TheLegsSwitchBetweenRestAndMotionAtMostEveryHalfSecond)
{
    RescueSlug& slug = SlugOnFlat();
    // Lets more than one half second pass, so the legs are free to switch as soon as the slug
    // moves.
    driver->RunFor(0.6);
    EXPECT_TRUE(slug.legSwitchStatic || slug.staticLegs.front()->enabled());
    ASSERT_TRUE(driver->RunUntil(
        [&] {
            slug.Propel();
            return !slug.legSwitchStatic;
        },
        2.0));
    EXPECT_EQ(slug.spriteAnim->curAnim, slug.spriteAnim->GetAnimIndex("slug"));
    EXPECT_TRUE(slug.physicsLegs.front()->enabled());
    EXPECT_FALSE(slug.staticLegs.front()->enabled());
    // The switch to motion has only just happened, so its half second is still running when the
    // slug stops. One step later the legs must still be those of motion.
    slug.Stop();
    driver->Step(1);
    EXPECT_FALSE(slug.legSwitchStatic) << "the switch waits out its half second";
    ASSERT_TRUE(driver->RunUntil([&] { return slug.legSwitchStatic; }, 2.0));
    EXPECT_EQ(slug.spriteAnim->curAnim, slug.spriteAnim->GetAnimIndex("idle"));
    EXPECT_TRUE(slug.staticLegs.front()->enabled());
}

TEST_F(RescueSlugTest, TheSlugCrawlsTwentySecondsOnAChainGroundInOnePiece)
{
    // A long hill falling to the right with rises and dips along the way.
    std::vector<engine::Vec2> ground;
    for (int i = -10; i <= 800; ++i) {
        const float x = static_cast<float>(i);
        // The slope swings between about -0.47 and -0.03, since the sine adds at most 2/9 either
        // way to -0.25. Points lie one unit apart.
        ground.push_back({x, -0.25f * x + 2.0f * std::sin(x / 9.0f)});
    }
    ChainGround("Hill", ground);
    // Twenty seconds of holding would outlast the five seconds of boost seen in the pick-up test,
    // so the time is raised before the slug is made.
    EconomyLoader::RescueSlugBoostTime = 100.0f;
    // The points begin at x -10, so index 10 is the one at x 0, where the slug starts.
    RescueSlug& slug = OnGround<RescueSlug>("RescueSlug", {0, ground[10].y + 0.05f, 0});
    float worstSeat = 0.0f;
    float worstSink = 0.0f;
    float worstTilt = 0.0f;
    float worstGap = 0.0f;
    std::vector<engine::Transform*> segments;
    // The order is that of the chain, because the gap is measured between neighbours in this list.
    for (const char* name : {"Segment1", "Segment2", "Segment3", "Segment4", "Head"}) {
        segments.push_back(slug.transform()->Find(name));
        ASSERT_NE(segments.back(), nullptr) << name;
    }
    for (int frame = 0; frame < 20 * 60; ++frame) {
        slug.Propel();
        driver->Step(1);
        const engine::Vec2 main = slug.body->position();
        // The worst value of the whole crawl is kept and judged after the loop, so a failure shows
        // how far it went.
        worstSeat = std::max(worstSeat, (slug.seatBody->position() - main).Length());
        for (const auto& held : slug.allBodies) {
            const engine::Vec2 p = held->position();
            // Must stay the same formula as the ground points above. The chain runs straight
            // between points and leaves this curve by about 0.003 at most, far less than the 0.5
            // allowed.
            const float groundY = -0.25f * p.x + 2.0f * std::sin(p.x / 9.0f);
            worstSink = std::max(worstSink, groundY - p.y);
        }
        for (std::size_t i = 1; i < segments.size(); ++i) {
            worstGap = std::max(worstGap, (segments[i]->position() - segments[i - 1]->position()).Length());
        }
        // The shortest turn to upright counts, so a rotation of 350 degrees is a tilt of 10 and
        // full turns add nothing.
        worstTilt = std::max(worstTilt, std::fabs(engine::DeltaAngle(slug.seatBody->rotation(), 0.0f)));
    }
    EXPECT_FALSE(slug.exploded);
    // Asks for an average of 20 units a second, which leaves room for the start and for slower
    // stretches.
    EXPECT_GT(slug.body->position().x, 400.0f) << "crawled at about 30 units a second";
    // Twenty is also the distance beyond which the seat loses its collider.
    EXPECT_LE(worstSeat, 20.0f) << "the seat stays on the back";
    EXPECT_LT(worstSink, 0.5f) << "no part sinks through the hill";
    EXPECT_LT(worstTilt, 90.0f) << "the seat never flips";
    EXPECT_LT(worstGap, 1.5f) << "the segments never part";
}

} // namespace
} // namespace tz
