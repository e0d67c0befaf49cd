/*
 * Checks the effect components in small scenes built by hand, from the smasher and the physics
 * cleanup to the line follower. Collision and trigger callbacks are mostly called directly, so a
 * case does not wait for the physics to find a contact. A typical test builds its objects, steps
 * the driver so the components are running, makes the call, then steps again before looking for
 * removed objects or new velocities. Sounds are read back from the audio service's recorder.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/DonutCollider2D.h"
#include "gameplay/EjectTrigger.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/LineFollower.h"
#include "gameplay/ObjectSmasher.h"
#include "gameplay/PhysicsCleanup.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/rides/Bike.h"

namespace tz {
namespace {

// Small scenes of their own under a camera over the origin (10 x 10 units).
class EffectComponentsTest : public EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        engine::GameObject* cam = eng().CreateObject("Camera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        // Orthographic size is half the height of the view, so 5 shows y from -5 to 5. The
        // off-screen tests rely on this when they put props at x = 50.
        cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    }

    // A drawn object at a place, with a static box collider unless given a body.
    engine::GameObject* Prop(const std::string& name, engine::Vec3 at = {}, bool body = false)
    {
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition(at);
        object->AddComponent<engine::ToolkitSprite>()->SetSprite("Wobzel", "wobzel-hat");
        object->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        if (body) {
            // Without gravity a prop stays where it was put, so a velocity measured later comes
            // from the component under test.
            object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        }
        return object;
    }

    // Builds a new Truck with the smasher as its child on each call. The explosion is later looked
    // up under the Truck, not under the smasher. An angle of 90 shoves straight up.
    ObjectSmasher* Smasher()
    {
        engine::GameObject* parent = eng().CreateObject("Truck");
        engine::GameObject* front = eng().CreateObject("Smasher", parent);
        front->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
        auto* smasher = front->AddComponent<ObjectSmasher>();
        smasher->explosionTemplate = HillObjectTemplates::ExplosionTemplate;
        smasher->explodeObjects = true;
        smasher->force = 50.0f;
        smasher->angle = 90.0f;
        return smasher;
    }

    // The result is dereferenced unchecked, so the object must carry a collider; one made by Prop
    // has its box.
    static engine::Collider2D& ColliderOf(engine::GameObject* object)
    {
        return *object->GetComponent<engine::Collider2D>();
    }
};

// These props are built just like the fence that is blown up in the next test, so the name is what
// protects them. The one called Wobzel has no Wobzel component either.
TEST_F(EffectComponentsTest, SmasherLeavesPickupsCharacterAndGroundAlone)
{
    ObjectSmasher* smasher = Smasher();
    driver->Step(1);
    for (const char* name : {"Chunk", "Wobzel", "Star", "Ticket"}) {
        engine::GameObject* object = Prop(name);
        smasher->OnTriggerEnter2D(ColliderOf(object));
        smasher->DestroyObjectInFront(object);
        driver->Step(1);
        EXPECT_NE(driver->Find(name), nullptr) << name;
    }
    EXPECT_EQ(Played("explosion-tiny"), 0);
}

TEST_F(EffectComponentsTest, SmasherBlowsUpAStaticFenceWithASmallExplosion)
{
    ObjectSmasher* smasher = Smasher();
    engine::GameObject* fence = Prop("Fence", {1.0f, 2.0f, 0.0f});
    driver->Step(1);
    smasher->OnTriggerEnter2D(ColliderOf(fence));
    driver->Step(1);
    EXPECT_EQ(driver->Find("Fence"), nullptr);
    EXPECT_EQ(Played("explosion-tiny"), 1);
    // The explosion hangs under the smasher's parent but stands in the world where the fence was,
    // at x = 1.
    engine::GameObject* boom = driver->Find("Truck/" + std::string(HillObjectTemplates::ExplosionTemplate));
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(boom->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(boom->transform()->localScale().x, 0.8f, 1e-4f);
}

struct SpacingCase {
    const char* name;
    double gap;
    int sounds;
};

class SmasherSoundTest : public EffectComponentsTest, public ::testing::WithParamInterface<SpacingCase> {};

// The gaps of 0.5 and 1.0 seconds lie on either side of the limit, giving one sound and two. The
// second fence goes in both cases: the limit mutes the sound and does not hold back the smashing.
TEST_P(SmasherSoundTest, TheSmallExplosionSoundsAtMostOnceInThreeQuartersOfASecond)
{
    ObjectSmasher* smasher = Smasher();
    engine::GameObject* first = Prop("Fence1");
    engine::GameObject* second = Prop("Fence2");
    driver->Step(1);
    smasher->OnTriggerEnter2D(ColliderOf(first));
    driver->RunFor(GetParam().gap);
    smasher->OnTriggerEnter2D(ColliderOf(second));
    driver->Step(1);
    EXPECT_EQ(driver->Find("Fence2"), nullptr);
    EXPECT_EQ(Played("explosion-tiny"), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Gaps, SmasherSoundTest,
                         ::testing::Values(SpacingCase{"HalfASecond", 0.5, 1},
                                           SpacingCase{"OneSecond", 1.0, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EffectComponentsTest, SmasherShovesLooseBodiesAndUnlocksBikes)
{
    ObjectSmasher* smasher = Smasher();
    engine::GameObject* crate = Prop("Crate", {}, true);
    auto* body = crate->GetComponent<engine::Rigidbody2D>();
    // Starts locked, so that a Dynamic body afterwards shows the hit released it. Having a body is
    // also what saves the crate from being destroyed like the fence.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    driver->Step(1);
    smasher->OnTriggerEnter2D(ColliderOf(crate));
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_NE(driver->Find("Crate"), nullptr);
    driver->Step(1);
    EXPECT_GT(body->velocity().y, 0.1f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);

    // A bike's part unlocks the whole bike.
    LoadRunOnBike();
    engine::GameObject* bike = Wobzel::instance->StartAttachObject.Get();
    ASSERT_NE(bike, nullptr);
    bike->GetComponent<Bike>()->PhysLockBike(true);
    ASSERT_EQ(bike->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
    ObjectSmasher* front = Smasher();
    front->OnTriggerEnter2D(*bike->GetComponentInChildren<engine::Collider2D>());
    EXPECT_EQ(bike->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
}

// Neither the handle nor the post has a sprite, so the decision falls on the parent. The cart is
// drawn and has a body, so cart and handle stay; the sign is drawn without a body and is removed.
TEST_F(EffectComponentsTest, SmasherSparesADrawnParentWithABody)
{
    ObjectSmasher* smasher = Smasher();
    engine::GameObject* cart = Prop("Cart", {}, true);
    engine::GameObject* handle = eng().CreateObject("Handle", cart);
    handle->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* sign = Prop("Sign");
    engine::GameObject* post = eng().CreateObject("Post", sign);
    driver->Step(1);
    smasher->DestroyObjectInFront(handle);
    smasher->DestroyObjectInFront(post);
    driver->Step(1);
    EXPECT_NE(driver->Find("Cart/Handle"), nullptr);
    EXPECT_EQ(driver->Find("Sign"), nullptr) << "the post's drawn parent goes";
}

// An empty sound means the prop must stay silent, and silence is then not used. Otherwise silence
// is how many seconds further hits are ignored after one that sounded.
struct HitCase {
    const char* name;
    std::string object;
    std::string sound; // a prefix for sounds with random takes
    float silence;
};

class CleanupSoundTest : public EffectComponentsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CleanupSoundTest, APropSoundsByNameAndThenKeepsQuiet)
{
    const HitCase& c = GetParam();
    engine::GameObject* prop = Prop(c.object, {}, true);
    auto* cleanup = prop->AddComponent<PhysicsCleanup>();
    driver->Step(1);
    ClearSounds();
    // The collision is empty, so the sound can depend only on the prop itself, here on its name.
    cleanup->OnCollisionEnter2D(engine::Collision2D{});
    if (c.sound.empty()) {
        EXPECT_EQ(Played(""), 0);
        return;
    }
    ASSERT_EQ(Played(""), 1);
    const auto calls = driver->engine().Service<engine::AudioService>().recorder().Records();
    EXPECT_EQ(calls.back().clip.rfind(c.sound, 0), 0u) << calls.back().clip;
    // With a silence of 0.5 the second hit comes at 0.4 seconds and is muted, the third at 0.55
    // and sounds. The muted hit must not restart the wait, or the third would come just 0.15
    // seconds into a new one.
    driver->RunFor(c.silence - 0.1);
    cleanup->OnCollisionEnter2D(engine::Collision2D{});
    EXPECT_EQ(Played(""), 1);
    driver->RunFor(0.15);
    cleanup->OnCollisionEnter2D(engine::Collision2D{});
    EXPECT_EQ(Played(""), 2);
}

// Some names share words to fix which rule wins: Toaster_Toast contains Toaster but gets a misc
// hit, while PipeWideToaster gets the toaster sound. ChainLink1 is silent though PipeChain_3 is
// not, and that chain alone keeps quiet for a full second.
INSTANTIATE_TEST_SUITE_P(Names, CleanupSoundTest,
                         ::testing::Values(HitCase{"Board", "Board", "wooden-planks", 0.5f},
                                           HitCase{"Boulder", "Boulder2", "boulder", 0.5f},
                                           HitCase{"Lunchbox", "LunchboxTreasure", "lunchbox-hit-", 0.5f},
                                           HitCase{"PipeChain", "PipeChain_3", "chain-hit-", 1.0f},
                                           HitCase{"Toaster", "PipeWideToaster", "toaster-hit-", 0.5f},
                                           HitCase{"Toast", "Toaster_Toast", "misc-hit-", 0.5f},
                                           HitCase{"ChainLink", "ChainLink1", "", 0.5f},
                                           HitCase{"Other", "Crate", "misc-hit-", 0.5f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EffectComponentsTest, CleanupMiscHitsTakeTurns)
{
    auto* cleanup = Prop("Crate", {}, true)->AddComponent<PhysicsCleanup>();
    // Starting at 4 reaches the wrap within three picks: 4, 5, then back to 1 and not to 0.
    cleanup->hitSFX = 4;
    std::vector<std::string> sounds;
    for (int i = 0; i < 3; ++i) {
        sounds.push_back(cleanup->PickHitSound("Crate").name);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"misc-hit-4", "misc-hit-5", "misc-hit-1"}));
}

TEST_F(EffectComponentsTest, CleanupRemovesAPropSevenSecondsOffScreen)
{
    engine::GameObject* prop = Prop("Crate", {50.0f, 0.0f, 0.0f}, true);
    prop->AddComponent<PhysicsCleanup>();
    engine::GameObject* kept = Prop("Tire", {50.0f, 0.0f, 0.0f}, true);
    kept->AddComponent<PhysicsCleanup>()->deleteOffScreen = false;
    engine::GameObject* onScreen = Prop("Board", {0.0f, 0.0f, 0.0f}, true);
    onScreen->AddComponent<PhysicsCleanup>();
    // 6.8 seconds is just short of the limit and 6.8 + 0.4 = 7.2 is just past it, so the removal
    // must fall in between.
    driver->RunFor(6.8);
    EXPECT_NE(driver->Find("Crate"), nullptr);
    driver->RunFor(0.4);
    EXPECT_EQ(driver->Find("Crate"), nullptr);
    EXPECT_NE(driver->Find("Tire"), nullptr);
    EXPECT_NE(driver->Find("Board"), nullptr);
    // Silent off screen.
    ClearSounds();
    kept->GetComponent<PhysicsCleanup>()->OnCollisionEnter2D(engine::Collision2D{});
    EXPECT_EQ(Played(""), 0);
}

TEST_F(EffectComponentsTest, CleanupNeverRemovesAPropHoldingTheCharacter)
{
    LoadRun();
    // With the follower off the camera does not chase the character, so the ride at x = 500 stays
    // out of view and would otherwise be due for removal.
    Wobzel::instance->Follower->TurnOff();
    engine::GameObject* ride = Prop("Crate", {500.0f, 0.0f, 0.0f}, true);
    ride->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* cleanup = ride->AddComponent<PhysicsCleanup>();
    Wobzel::instance->transform()->SetParent(ride->transform(), false);
    driver->RunFor(7.5);
    ASSERT_NE(driver->Find("Crate"), nullptr);
    // 7.5 seconds is longer than the removal limit, so a timer below 1 shows that the count itself
    // is held down while the character is aboard.
    EXPECT_LT(cleanup->lifeTimer, 1.0f);
}

TEST_F(EffectComponentsTest, DonutOfFourPointsIsTwoClosedDiamonds)
{
    engine::GameObject* ring = eng().CreateObject("Ring");
    ring->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    auto* donut = ring->AddComponent<DonutCollider2D>();
    donut->NumPoints = 4;
    donut->innerRadius = 1.0f;
    donut->outerRadius = 2.0f;
    driver->Step(1);
    auto* polygon = donut->polygonCollider.Get();
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->pathCount(), 2);
    for (int path = 0; path < 2; ++path) {
        const float r = path == 0 ? 1.0f : 2.0f;
        // The points start at the top and go clockwise, and the first is repeated to close the
        // ring, so 4 points give 5 entries. Path 0 has the inner radius, path 1 the outer.
        const std::vector<engine::Vec2> expected = {{0, r}, {r, 0}, {0, -r}, {-r, 0}, {0, r}};
        const std::vector<engine::Vec2>& got = polygon->GetPath(path);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, expected[i].x, 1e-5f) << path << "/" << i;
            EXPECT_NEAR(got[i].y, expected[i].y, 1e-5f) << path << "/" << i;
        }
    }
}

TEST_F(EffectComponentsTest, EjectPushesBodiesOutUnlessWhitelisted)
{
    // A small area; the bodies sit around it, so only the calls below push them.
    engine::GameObject* area = eng().CreateObject("Eject");
    area->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
    auto* eject = area->AddComponent<EjectTrigger>();
    eject->pushForce = 0.5f;
    eject->layerWhitelist = 1u << 3;
    // Matched as a part of the name, so Rock catches BigRock and overrides the whitelist, whose
    // bit 3 stands for layer 3.
    eject->namesToEject = {"Rock"};
    engine::GameObject* crate = Prop("Crate", {1.0f, 0.0f, 0.0f}, true);
    engine::GameObject* guest = Prop("Guest", {0.0f, 1.0f, 0.0f}, true);
    guest->SetLayer(3);
    engine::GameObject* rock = Prop("BigRock", {0.0f, -1.0f, 0.0f}, true);
    rock->SetLayer(3);
    driver->Step(1);
    EXPECT_TRUE(area->GetComponent<engine::BoxCollider2D>()->isTrigger());

    eject->OnTriggerEnter2D(ColliderOf(crate));
    // The push leads away from the area's centre: 1.0 + 0.5 = 1.5 for the crate, and -1.0 - 0.5 =
    // -1.5 for the rock below.
    EXPECT_NEAR(crate->GetComponent<engine::Rigidbody2D>()->position().x, 1.5f, 1e-4f);
    EXPECT_GT(crate->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.1f);
    EXPECT_FALSE(ColliderOf(crate).enabled()) << "off for a moment so it comes free";
    eject->OnTriggerStay2D(ColliderOf(guest));
    EXPECT_NEAR(guest->GetComponent<engine::Rigidbody2D>()->position().y, 1.0f, 1e-4f) << "whitelisted layer";
    eject->OnTriggerStay2D(ColliderOf(rock));
    EXPECT_NEAR(rock->GetComponent<engine::Rigidbody2D>()->position().y, -1.5f, 1e-4f)
        << "named: pushed anyway";
    driver->Step(2);
    EXPECT_TRUE(ColliderOf(crate).enabled());
}

TEST_F(EffectComponentsTest, LineFollowerJoinsItsEnds)
{
    engine::GameObject* from = eng().CreateObject("From");
    from->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    engine::GameObject* to = eng().CreateObject("To");
    to->transform()->SetPosition({4.0f, 5.0f, 6.0f});
    engine::GameObject* rope = eng().CreateObject("Rope");
    rope->transform()->SetPosition({0.0f, 0.0f, 9.0f});
    auto* line = rope->AddComponent<engine::LineRenderer>();
    auto* follower = rope->AddComponent<LineFollower>();
    follower->fromTransform = from->transform();
    follower->toTransform = to->transform();
    follower->xOffset = 0.5f;
    driver->Step(1);
    ASSERT_EQ(line->points.size(), 2u);
    // From's x of 1.0 plus the offset of 0.5. The other end gets no offset: its x later equals
    // To's 7.0.
    EXPECT_FLOAT_EQ(line->points[0].x, 1.5f);
    EXPECT_FLOAT_EQ(line->points[0].z, 9.0f);
    EXPECT_FLOAT_EQ(line->points[1].y, 5.0f);
    EXPECT_FLOAT_EQ(line->points[1].z, 9.0f);
    // Until now both ends took the rope's own z of 9. On its own this flag puts the first point on
    // To's z as well; with useFromZ also set, the first goes to 3 and the second keeps 6.
    follower->useToZ = true;
    to->transform()->SetPosition({7.0f, 5.0f, 6.0f});
    driver->Step(1);
    EXPECT_FLOAT_EQ(line->points[0].z, 6.0f);
    EXPECT_FLOAT_EQ(line->points[1].x, 7.0f);
    follower->useFromZ = true;
    driver->Step(1);
    EXPECT_FLOAT_EQ(line->points[0].z, 3.0f);
    EXPECT_FLOAT_EQ(line->points[1].z, 6.0f);
}

} // namespace
} // namespace tz
