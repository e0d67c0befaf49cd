/*
 * Follows smoke puffs through their life in a world advanced by the driver: a puff is spawned,
 * shrinks and fades for about a second, then waits in the pool's queue for the next spawn. SetUp
 * builds the pool, which hooks into the spawner through static state, so the tests spawn through
 * EffectObjects and watch the queue. Further tests cover the purge of idle puffs, a puff off
 * screen, a world without a pool and a paused one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/EffectTemplates.h"
#include "gameplay/Smoke.h"
#include "gameplay/SmokePool.h"

namespace tz {
namespace {

// A camera over the origin, the smoke pool wired to the spawner and the puff template.
class SmokePoolTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        engine::GameObject* cam = eng().CreateObject("Camera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
        pool = EffectTemplates::BuildSmokePool();
        driver->Step(1);
    }

    // The template name does not matter while the pool is wired in, because the pool supplies the
    // puff; without a pool a real template must be named.
    engine::GameObject* Puff(engine::Vec3 at = {}, float scale = 1.0f)
    {
        return EffectObjects::MakeSmokeObject("unused", at, {scale, scale, scale});
    }

    SmokePool* pool = nullptr;
};

TEST_F(SmokePoolTest, ThePoolFeedsTheSpawnerAndTakesFinishedPuffsBack)
{
    ASSERT_EQ(SmokePool::instance.Get(), pool);
    ASSERT_TRUE(EffectObjects::smokeFromPool);
    engine::GameObject* puff = Puff();
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->name(), "Smoke");
    ASSERT_NE(puff->GetComponent<Smoke>(), nullptr);
    driver->RunFor(1.1);
    EXPECT_FALSE(puff->activeSelf());
    ASSERT_EQ(pool->smokeQueue.size(), 1u);
    // The next puff is the parked one.
    EXPECT_EQ(Puff(), puff);
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_TRUE(pool->smokeQueue.empty());
}

TEST_F(SmokePoolTest, AReusedPuffShrinksAndFadesLikeANewOne)
{
    engine::GameObject* puff = Puff({}, 2.0f);
    // Ends the first life, so that the rounds below get this parked puff back and not a second
    // one.
    driver->RunFor(1.1);
    for (int use = 0; use < 10; ++use) {
        ASSERT_EQ(Puff({}, 2.0f), puff);
        auto* sprite = puff->GetComponent<engine::ToolkitSprite>();
        driver->Step(1);
        // Values left over from the last life, a small scale and a faded colour, would show up
        // here on the first step.
        EXPECT_NEAR(puff->transform()->localScale().x, 2.0f, 0.01f) << use;
        EXPECT_FLOAT_EQ(sprite->color().a, 1.0f) << use;
        driver->RunFor(0.5);
        // InCubic from 2 toward a quarter of the template's scale (0.25).
        const float half = puff->transform()->localScale().x;
        // Halfway through a life of about 1 s the eased share is 0.5 cubed, 0.125, so the scale is
        // near 2 - 1.75 * 0.125 = 1.78.
        EXPECT_LT(half, 2.0f) << use;
        EXPECT_GT(half, 1.5f) << use;
        EXPECT_FLOAT_EQ(sprite->color().a, 1.0f) << use;
        driver->RunFor(0.375);
        EXPECT_LT(sprite->color().a, 1.0f) << use;
        EXPECT_GT(sprite->color().a, 0.0f) << use;
        driver->RunFor(0.2);
        EXPECT_FALSE(puff->activeSelf()) << use;
    }
}

TEST_F(SmokePoolTest, IdlePuffsBeyondTwentyFiveGoAfterFiveSeconds)
{
    // Handles, not raw pointers: five of these objects are destroyed below, and their handles must
    // then read as null.
    std::vector<engine::Handle<engine::GameObject>> puffs;
    for (int i = 0; i < 30; ++i) {
        puffs.push_back(Puff());
    }
    driver->RunFor(1.1);
    ASSERT_EQ(pool->smokeQueue.size(), 30u);
    // Parked at about 1 s: the excess goes 5 s later.
    driver->RunFor(4.7);
    EXPECT_EQ(pool->smokeQueue.size(), 30u);
    // 1.1 + 4.7 = 5.8 s is still short of 1 + 5 s; these 0.3 s lead past it.
    driver->RunFor(0.3);
    EXPECT_EQ(pool->smokeQueue.size(), 25u);
    driver->Step(1);
    // The oldest five went.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(puffs[i].Get(), nullptr) << i;
    }
    ASSERT_NE(puffs[5].Get(), nullptr);
    EXPECT_EQ(pool->smokeQueue.front().Get(), puffs[5]->GetComponent<Smoke>());
}

TEST_F(SmokePoolTest, ThePurgeTimerStartsAgainWhenTheCountDrops)
{
    for (int i = 0; i < 27; ++i) {
        Puff();
    }
    driver->RunFor(1.1);
    driver->RunFor(3.0);
    // 27 puffs are two over the limit, so the timer has been running for about 3 s. Taking two out
    // leaves exactly 25, which no longer counts as excess.
    EXPECT_GT(pool->timeSincePurge, 2.5f);
    Puff();
    Puff(); // back to 25 idle
    driver->Step(1);
    EXPECT_FLOAT_EQ(pool->timeSincePurge, 0.0f);
    driver->RunFor(1.1); // both idle again: 27 from about now
    // Had the timer gone on from 3 s, the purge would fall within this wait.
    driver->RunFor(4.7);
    EXPECT_EQ(pool->smokeQueue.size(), 27u);
    driver->RunFor(0.3);
    EXPECT_EQ(pool->smokeQueue.size(), 25u);
}

TEST_F(SmokePoolTest, APuffOffScreenGoesBackAtOnce)
{
    engine::GameObject* puff = Puff({100.0f, 0.0f, 0.0f});
    driver->Step(1);
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_EQ(pool->smokeQueue.size(), 1u);
}

TEST_F(SmokePoolTest, WithoutAPoolAPuffDestroysItself)
{
    eng().Destroy(pool->gameObject());
    driver->Step(1);
    EXPECT_EQ(SmokePool::instance.Get(), nullptr);
    EXPECT_FALSE(EffectObjects::smokeFromPool);
    // With the spawner's flag cleared, the puff is built from the named template and has no queue
    // to return to.
    engine::GameObject* puff =
        EffectObjects::MakeSmokeObject(EffectTemplates::BlackSmokeTemplate, {}, {1, 1, 1});
    ASSERT_NE(puff, nullptr);
    driver->RunFor(1.1);
    EXPECT_EQ(driver->Find("Smoke"), nullptr);
}

TEST_F(SmokePoolTest, APausedWorldHoldsThePuff)
{
    Build("Paused", [] {
        engine::GameObject* cam = engine::Engine::Current().CreateObject("Camera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
        engine::Engine::Current().CreateObject("GameManager")->AddComponent<GameManager>();
        EffectTemplates::BuildSmokePool();
    });
    engine::GameObject* puff = Puff();
    driver->RunFor(0.3);
    GameManager::instance->PauseWorld();
    const float scale = puff->transform()->localScale().x;
    // Twice a puff's whole life: without the pause it would be parked by now.
    driver->RunFor(2.0);
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_NEAR(puff->transform()->localScale().x, scale, 0.02f);
    GameManager::instance->ResumeWorld();
    driver->RunFor(1.0);
    EXPECT_FALSE(puff->activeSelf());
}

} // namespace
} // namespace tz
