#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/hill_objects/HillObjectsFixture.h"
#include "gameplay/EffectObjects.h"
#include "hill_objects/hazards/Hook.h"
#include "platform/AnalyticsSink.h"

namespace tz {
namespace {

using engine::AudioCall;

// The free character in the run scene, with sounds recorded, tracked events recorded and the long
// hit-sound roll under the test's control.
class WobzelContactsTest : public HillObjectsFixture {
protected:
    void SetUp() override
    {
        HillObjectsFixture::SetUp();
        auto sink = std::make_unique<platform::AnalyticsSink>();
        sink->SetRecording(true);
        analytics = sink.get();
        platform::AnalyticsSink::Install(std::move(sink));
        EconomyLoader::LoadEconomyFromData(
            engine::JsonValue{{"track_functions", "floorSpikeHit,forkSpikeHit,floatingSpikeHit"}});
        Wobzel::hitSoundRoll = [] { return roll; };
        roll = 0.5f;
    }
    void TearDown() override
    {
        Wobzel::hitSoundRoll = &engine::Random::Value;
        HillObjectsFixture::TearDown();
        platform::AnalyticsSink::Install(nullptr);
    }

    engine::Rigidbody2D& Body() { return *W().GetBody(); }

    // The character held still by the test (no physics contacts of its own), moving at `v`.
    void Hold(engine::Vec2 v)
    {
        Body().SetBodyType(engine::RigidbodyType2D::Kinematic);
        Body().SetVelocity(v);
    }

    // An object of that name with a box collider (a trigger when asked) and a body.
    engine::GameObject* Thing(const std::string& name, bool trigger,
                              engine::RigidbodyType2D type = engine::RigidbodyType2D::Kinematic)
    {
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition(W().transform()->position() + engine::Vec3{0.0f, 2.0f, 0.0f});
        object->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(trigger);
        return object;
    }

    // The character's collision with `other` as the physics reports it.
    void Touch(engine::GameObject& other)
    {
        engine::Collision2D collision;
        collision.gameObject = &other;
        collision.collider = other.GetComponent<engine::Collider2D>();
        collision.rigidbody = other.GetComponent<engine::Rigidbody2D>();
        W().OnCollisionEnter2D(collision);
    }
    void Leave(engine::GameObject& other)
    {
        engine::Collision2D collision;
        collision.gameObject = &other;
        W().OnCollisionExit2D(collision);
    }

    // How often a tracked event was sent.
    int Tracked(const std::string& name) const
    {
        int count = 0;
        for (const platform::AnalyticsEvent& event : analytics->Events()) {
            for (const auto& [key, value] : event.parameters) {
                count += key == "function_called" && value == name ? 1 : 0;
            }
        }
        return count;
    }

    // The character's one-shot sounds, in order, of those whose names begin with `prefix`.
    std::vector<std::string> SoundsPlayed(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& record : eng().Service<engine::AudioService>().recorder().Records()) {
            if (record.call == AudioCall::PlayOneShot && record.clip.rfind(prefix, 0) == 0) {
                names.push_back(record.clip);
            }
        }
        return names;
    }
    engine::Engine& eng() const { return driver->engine(); }

    std::string Clip() const
    {
        const engine::SpriteAnimationClip* clip = Wobzel::instance.Get()->anim.Get()->CurrentClip();
        return clip != nullptr ? clip->name : std::string();
    }

    static inline float roll = 0.5f;
    platform::AnalyticsSink* analytics = nullptr;
};

// A hook's catch: the hazard's collider goes, the character hangs on a hinge at the hook's attach point
// and, with no boost to free it, the run ends 3.75 + 2.75 s later.
TEST_F(WobzelContactsTest, AHookCatchHangsTheCharacterAndEndsTheRunUnlessInTheSpikeGrace)
{
    LoadRun();
    driver->RunFor(0.6);
    engine::GameObject* hook = Thing("Hook", false);
    hook->AddComponent<engine::ToolkitSprite>();
    hook->AddComponent<Hook>();
    engine::GameObject* attach = eng().CreateObject("HookWobzelAttach", hook);
    attach->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    engine::GameObject* split = eng().CreateObject("Hook_Split", hook);
    split->transform()->SetLocalPosition({0.0f, 0.0f, -2.0f});
    split->SetActive(false);

    W().spikeGrace = true;
    Touch(*hook);
    EXPECT_FALSE(W().isAttached) << "the boost's grace lets the character pass";
    EXPECT_TRUE(hook->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(Tracked("floatingSpikeHit"), 0);
    W().spikeGrace = false;

    const engine::Vec3 before = W().transform()->position();
    const engine::Vec3 point = attach->transform()->position();
    Touch(*hook);
    EXPECT_TRUE(W().isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), hook);
    EXPECT_FALSE(hook->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FALSE(hook->GetComponent<engine::Renderer>()->enabled());
    EXPECT_TRUE(split->activeSelf());
    EXPECT_NEAR(W().transform()->position().x, before.x + (point.x - before.x) * 0.65f, 1e-3f);
    EXPECT_NEAR(W().transform()->position().y, before.y + (point.y - before.y) * 0.65f, 1e-3f);
    auto* hinge = W().GetComponent<engine::HingeJoint2D>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->connectedBody(), hook->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(Played("fishing-hook-hit"), 1);
    EXPECT_EQ(W().hookHit, 1);
    EXPECT_TRUE(W().isSpike && W().forceDeath && W().isDeathClock);
    EXPECT_FLOAT_EQ(W().deathTime, 2.75f);
    EXPECT_FLOAT_EQ(W().deathDelay, 3.75f);
    EXPECT_EQ(Clip(), "Wobzel_Flop");
    EXPECT_EQ(Tracked("floatingSpikeHit"), 1);

    const double start = engine::Time::time();
    ASSERT_TRUE(driver->RunUntil([&] { return W().isGameOver; }, 8.0, "the run ends on the hook"));
    EXPECT_NEAR(engine::Time::time() - start, 6.5, 0.1);
}

struct SpikeCase {
    const char* name;
    const char* trigger;
    float vy;
    bool impales;
    const char* event;
};

class WobzelSpikeTest : public WobzelContactsTest, public ::testing::WithParamInterface<SpikeCase> {};

// Forks impale only a fall faster than 10, spikes any fall; every touch outside the grace is tracked.
TEST_P(WobzelSpikeTest, ImpalesOnlyAFallFastEnough)
{
    const SpikeCase& c = GetParam();
    LoadRun();
    Hold({0.0f, c.vy});
    engine::GameObject* spike = Thing(c.trigger, true);
    auto* collider = spike->GetComponent<engine::Collider2D>();
    W().OnTriggerEnter2D(*collider);
    const bool fork = std::string(c.event) == "forkSpikeHit";
    EXPECT_EQ(fork ? W().forkLand : W().spikeLand, c.impales ? 1 : 0);
    EXPECT_EQ(W().isSpike, c.impales);
    EXPECT_EQ(collider->enabled(), !c.impales);
    EXPECT_EQ(Played("impaled-1"), c.impales ? 1 : 0);
    if (c.impales) {
        EXPECT_EQ(Body().velocity(), engine::Vec2{});
        EXPECT_FLOAT_EQ(W().deathDelay, 0.0f);
    }
    EXPECT_EQ(Tracked(c.event), 1);

    // Within the grace after a boost nothing happens, not even the count.
    engine::GameObject* second = Thing(c.trigger, true);
    Hold({0.0f, c.vy});
    W().isSpike = false;
    W().spikeGrace = true;
    W().OnTriggerEnter2D(*second->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(second->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(Tracked(c.event), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, WobzelSpikeTest,
    ::testing::Values(SpikeCase{"ForkFallingFast", "Fork1", -10.1f, true, "forkSpikeHit"},
                      SpikeCase{"SporkFallingFast", "Spork3", -10.1f, true, "forkSpikeHit"},
                      SpikeCase{"ForkFallingSlowly", "Fork2", -9.9f, false, "forkSpikeHit"},
                      SpikeCase{"ForkRising", "Fork1", 12.0f, false, "forkSpikeHit"},
                      SpikeCase{"SpikeFallingSlowly", "Spike", -0.1f, true, "floorSpikeHit"},
                      SpikeCase{"SpikeFenceRising", "SpikeFence", 0.5f, false, "floorSpikeHit"}),
    [](const ::testing::TestParamInfo<SpikeCase>& param) { return std::string(param.param.name); });

// Hard landings step the ground cycle at most once a second, but always after an air clip; the dirt
// sound follows the horizontal speed.
TEST_F(WobzelContactsTest, HardLandingsStepTheGroundCycleOnceASecondUnlessFromTheAir)
{
    LoadRun();
    engine::GameObject* chunk = Thing("Chunk", false, engine::RigidbodyType2D::Static);
    W().currAnim = 0;
    W().groundSFXDelay = 0.0f;
    W().groundSFX = 3;
    Hold({-4.0f, 6.0f});
    Touch(*chunk);
    EXPECT_EQ(W().groundSFX, 4);
    const auto dirt = eng().Service<engine::AudioService>().recorder().CallsFor("dirt-hit-3");
    ASSERT_FALSE(dirt.empty());
    EXPECT_FLOAT_EQ(dirt.back().value, 0.2f) << "volume 4 x 0.05";
    EXPECT_EQ(W().currAnim, 1);
    EXPECT_EQ(Clip(), "Wobzel_5");
    EXPECT_TRUE(W().didTouchGround);
    Leave(*chunk);

    driver->RunFor(0.5);
    Hold({-4.0f, 6.0f});
    Touch(*chunk);
    EXPECT_EQ(W().currAnim, 1) << "a second landing within a second";
    Leave(*chunk);

    W().isPlayingAirAnimation = true;
    Touch(*chunk);
    EXPECT_EQ(W().currAnim, 2) << "from an air clip it always steps";
    EXPECT_FALSE(W().isPlayingAirAnimation);
    Leave(*chunk);

    driver->RunFor(1.1);
    Hold({-4.0f, 6.0f});
    Touch(*chunk);
    EXPECT_EQ(W().currAnim, 0) << "wraps to the first clip";
    // A soft landing does not step.
    Leave(*chunk);
    driver->RunFor(1.1);
    Hold({-4.0f, 2.0f});
    Touch(*chunk);
    EXPECT_EQ(W().currAnim, 0);
}

// The short hit sounds play 1 to 20 in turn at most every 0.5 s; a long one blocks the next for 2 s.
TEST_F(WobzelContactsTest, HitSoundsPlayInTurnAndALongOneBlocksForTwoSeconds)
{
    LoadRun();
    for (int i = 0; i < 21; ++i) {
        W().hitSFXDelay = 0.0f;
        W().HitSFX();
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) {
        expected.push_back("hit-" + std::to_string(i));
    }
    expected.push_back("hit-1");
    std::vector<std::string> shortHits;
    for (const std::string& name : SoundsPlayed("hit-")) {
        if (name.rfind("hit-long-", 0) != 0 && name.rfind("hit-powerline-", 0) != 0) {
            shortHits.push_back(name);
        }
    }
    EXPECT_EQ(shortHits, expected);
    EXPECT_FLOAT_EQ(W().hitSFXDelay, 0.5f);

    roll = 0.9f;
    W().hitSFXDelay = 0.0f;
    W().HitSFX();
    EXPECT_EQ(Played("hit-long-1"), 1);
    driver->RunFor(1.9);
    W().HitSFX();
    EXPECT_EQ(Played("hit-long-2"), 0) << "still blocked";
    driver->RunFor(0.2);
    W().HitSFX();
    EXPECT_EQ(Played("hit-long-2"), 1);
}

// A fast fall plays the fall clip with the scream and smokes; a boost effect or exactly -65 does not.
TEST_F(WobzelContactsTest, AFastFallScreamsAndSmokes)
{
    LoadRun();
    // Past the sound service's first moments, in which every effect counts as playing.
    driver->RunFor(1.7);
    Hold({0.0f, -65.0f});
    driver->Step(2);
    EXPECT_NE(Clip(), "Wobzel_Fall") << "exactly -65 is not fast enough";
    Hold({0.0f, -70.0f});
    driver->Step(1);
    EXPECT_EQ(Clip(), "Wobzel_Fall");
    EXPECT_EQ(Played("long-scream"), 1);
    EXPECT_EQ(eng().Service<engine::AudioService>().recorder().Count(AudioCall::Pitch, "long-scream"), 1)
        << "at pitch 1.1";
    // The puffs are counted as the smoke pool hands them out (pooled puffs go as soon as no camera
    // sees them).
    std::vector<engine::Handle<engine::GameObject>> puffs;
    auto pool = EffectObjects::smokeFromPool;
    EffectObjects::smokeFromPool = [&puffs, this]() {
        engine::GameObject* puff = eng().CreateObject("Puff");
        puffs.emplace_back(puff);
        return puff;
    };
    driver->Step(5);
    EffectObjects::smokeFromPool = pool;
    EXPECT_GE(puffs.size(), 5u) << "a puff every 0.015 s, at most one a frame";
    for (const auto& handle : puffs) {
        const engine::GameObject* puff = handle.Get();
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(puff->name(), "Smoke");
        const float size = puff->transform()->localScale().x;
        EXPECT_GE(size, 0.5f);
        EXPECT_LE(size, 0.75f);
    }
    EXPECT_NEAR(puffs.back()->transform()->position().z, W().transform()->position().z + 0.1f, 1e-3f);
    // A hit stops the scream.
    auto& recorder = eng().Service<engine::AudioService>().recorder();
    const int stops = recorder.Count(AudioCall::Stop, "long-scream");
    W().hitSFXDelay = 0.0f;
    W().HitSFX();
    EXPECT_EQ(recorder.Count(AudioCall::Stop, "long-scream"), stops + 1);
    // Rising fast after touching the ground steps the air cycle.
    W().didTouchGround = true;
    W().airBeanDelay = 0.0f;
    Hold({0.0f, 31.0f});
    driver->Step(1);
    EXPECT_TRUE(W().isPlayingAirAnimation);
    EXPECT_EQ(Clip(), "Wobzel_4");
}

// Rides finishing their lead-in clips go on to their resting clips; the flip brings its layers.
TEST_F(WobzelContactsTest, ClipChainsAndTheFlipLayers)
{
    LoadRun();
    W().PlayAnim("Wobzel_RescueShark_TransitionRide", true);
    ASSERT_TRUE(driver->RunUntil([&] { return Clip() == "Wobzel_RescueShark_Ride"; }, 1.0, "ride clip"));
    W().PlayAnim("Wobzel_Flip", false);
    EXPECT_TRUE(W().uprightAnim.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(W().armAnim.Get()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(W().uprightAnim.Get()->transform()->localPosition().y, 0.5f);
    EXPECT_FALSE(W().selfRenderer.Get()->enabled());
    W().PlayAnim("Wobzel_2", false);
    EXPECT_FALSE(W().uprightAnim.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(W().armAnim.Get()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(W().uprightAnim.Get()->transform()->localPosition().y, 0.0f);
    EXPECT_TRUE(W().selfRenderer.Get()->enabled());
}

} // namespace
} // namespace tz
