/*
 * Feeds hand-made collisions to a HitSFX component and counts the one-shots that result, to pin
 * down when a hit is heard. Each hit passes through filters for ignored objects, layer, minimum
 * speed, a cooldown per hitting object and a spacing shared by all objects. Scripts of events
 * drive the table test, while the other tests call the collision handler directly. Time moves only
 * when the driver steps, at sixty frames a second, so hits without a step between them happen at
 * the same moment.
 */
#include "SoundFixture.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/HitSFX.h"

namespace tz {
namespace {

using engine::AudioCall;
using engine::GameObject;

// One thing that happens to the prop: a hit begins (at a relative speed), a touch goes on for a
// number of frames, or time passes.
struct Event {
    enum Kind {
        Enter,
        Rest,
        Wait
    } kind;
    int other = 0;      // which of the three hitting objects
    float value = 0.0f; // speed for Enter, frames for Rest and Wait
};

// The three limits are copied to the component before the events run. Both spacings are in seconds
// of game time, and `sounds` is the total number of one-shots expected at the end of the script.
struct HitCase {
    const char* what;
    float hitSpacing;
    float cooldownSpacing;
    float minVelocity;
    std::vector<Event> events;
    int sounds;
};

class HitSFXTest : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        MakeService();
        // The table test calls SetUp again on the same fixture, so pointers to balls of the engine
        // already torn down must be dropped here, and the voice count starts again from zero.
        others.clear();
        wobzelVoices = 0;
        HitSFX::wobzelHitSFX = [this] { ++wobzelVoices; };
        prop = driver->engine().CreateObject("Board");
        hit = prop->AddComponent<HitSFX>();
        hit->sfxNames = {"boom", "tap"};
        for (int i = 0; i < 3; ++i) {
            GameObject* ball = driver->engine().CreateObject("Ball" + std::to_string(i));
            auto* body = ball->AddComponent<engine::Rigidbody2D>();
            // Without gravity a ball gains no speed while frames pass, so its velocity stays what
            // With gave it.
            body->SetGravityScale(0.0f);
            others.push_back(ball);
        }
        // One frame lets the component's start run before the first hit is delivered.
        driver->Step(1);
    }

    void TearDown() override
    {
        // The hook is static and captures this fixture, so it must not outlive the test.
        HitSFX::wobzelHitSFX = nullptr;
        SoundFixture::TearDown();
    }

    // Builds a collision without any physics contact. The speed goes onto the ball's own body,
    // from which the component works out the relative speed, and it stays there after the call.
    // The index must be 0 to 2.
    engine::Collision2D With(int index, float speed)
    {
        engine::Collision2D collision;
        collision.gameObject = others[static_cast<size_t>(index)];
        collision.rigidbody = collision.gameObject->GetComponent<engine::Rigidbody2D>();
        collision.rigidbody->SetVelocity(engine::Vec2(speed, 0.0f));
        return collision;
    }

    void Play(const std::vector<Event>& events)
    {
        for (const Event& event : events) {
            if (event.kind == Event::Enter) {
                // A hit takes no time: two Enter events in a row fall into the same frame.
                hit->OnCollisionEnter2D(With(event.other, event.value));
                continue;
            }
            for (int frame = 0; frame < static_cast<int>(event.value); ++frame) {
                if (event.kind == Event::Rest) {
                    // The touch is reported before the frame is stepped, so a rest of 120 frames
                    // renews the contact 120 times over two seconds.
                    hit->OnCollisionStay2D(With(event.other, 0.0f));
                }
                driver->Step(1);
            }
        }
    }

    // Counts every name together, because the component picks either "boom" or "tap" for a hit.
    int Sounds() { return Recorder().Count(AudioCall::PlayOneShot); }

    GameObject* prop = nullptr;
    HitSFX* hit = nullptr;
    std::vector<GameObject*> others;
    int wobzelVoices = 0;
};

TEST_F(HitSFXTest, Cases)
{
    // Examples in frames, with 60 to the second: in the renewing case the hits fall at 0, 40 and
    // 80. The last is 80 frames after the one that sounded, but only 40 after the silent one,
    // which restarted the cooldown. In the last case object 1 is silenced at 0 by the spacing; at
    // 40 the spacing of 30 frames is over, but its own cooldown of 60 is not.
    const std::vector<HitCase> cases = {
        {"no limits: every hit sounds",
         0,
         0,
         0,
         {{Event::Enter, 0, 5}, {Event::Enter, 0, 5}, {Event::Enter, 1, 5}},
         3},
        {"cooldown: a bounce within it is silent",
         0,
         1,
         0,
         {{Event::Enter, 0, 5}, {Event::Wait, 0, 30}, {Event::Enter, 0, 5}},
         1},
        {"cooldown: a hit after it sounds",
         0,
         1,
         0,
         {{Event::Enter, 0, 5}, {Event::Wait, 0, 66}, {Event::Enter, 0, 5}},
         2},
        {"cooldown: a bounce renews it",
         0,
         1,
         0,
         {{Event::Enter, 0, 5},
          {Event::Wait, 0, 40},
          {Event::Enter, 0, 5},
          {Event::Wait, 0, 40},
          {Event::Enter, 0, 5}},
         1},
        {"cooldown: resting keeps it from running out",
         0,
         1,
         0,
         {{Event::Enter, 0, 5}, {Event::Rest, 0, 120}, {Event::Wait, 0, 30}, {Event::Enter, 0, 5}},
         1},
        {"cooldown: sounds again a second after leaving",
         0,
         1,
         0,
         {{Event::Enter, 0, 5}, {Event::Rest, 0, 120}, {Event::Wait, 0, 66}, {Event::Enter, 0, 5}},
         2},
        {"cooldown is per object",
         0,
         1,
         0,
         {{Event::Enter, 0, 5}, {Event::Enter, 1, 5}, {Event::Enter, 2, 5}},
         3},
        {"spacing: three objects within it sound once",
         0.5f,
         0,
         0,
         {{Event::Enter, 0, 5},
          {Event::Wait, 0, 10},
          {Event::Enter, 1, 5},
          {Event::Wait, 0, 10},
          {Event::Enter, 2, 5}},
         1},
        {"spacing: a hit after it sounds",
         0.5f,
         0,
         0,
         {{Event::Enter, 0, 5}, {Event::Wait, 0, 32}, {Event::Enter, 1, 5}},
         2},
        {"minimum speed: exactly at it sounds", 0, 0, 2, {{Event::Enter, 0, 2.0f}}, 1},
        {"minimum speed: below it is silent", 0, 0, 2, {{Event::Enter, 0, 1.99f}}, 0},
        {"minimum speed: a slow hit still starts the cooldown",
         0,
         1,
         2,
         {{Event::Enter, 0, 1.99f}, {Event::Wait, 0, 10}, {Event::Enter, 0, 5}, {Event::Enter, 1, 5}},
         1},
        {"silent spacing hit still books the cooldown",
         0.5f,
         1,
         0,
         {{Event::Enter, 0, 5}, {Event::Enter, 1, 5}, {Event::Wait, 0, 40}, {Event::Enter, 1, 5}},
         1},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new engine, so that no cooldown, spacing or recorded call carries over.
        // The pair leaves the fixture set up, as the framework's own final TearDown expects.
        TearDown();
        SetUp();
        hit->hitSpacing = c.hitSpacing;
        hit->cooldownSpacing = c.cooldownSpacing;
        hit->minVelocity = c.minVelocity;
        Play(c.events);
        EXPECT_EQ(Sounds(), c.sounds);
    }
}

// The count adds up through the whole test, so an unchanged number means that the latest hit was
// silent.
TEST_F(HitSFXTest, IgnoredObjectsLayerFilterAndEmptyList)
{
    hit->ignoreObjects = {others[0]};
    hit->OnCollisionEnter2D(With(0, 5));
    EXPECT_EQ(Sounds(), 0);

    auto& layers = driver->engine().Service<engine::PhysicsWorld>().layers();
    layers.SetLayerName(9, "Wobzel");
    hit->specificLayer = "Wobzel";
    hit->OnCollisionEnter2D(With(1, 5));
    EXPECT_EQ(Sounds(), 0);
    // Ball 1 stayed on its original layer and was filtered out; ball 2 passes once it is on the
    // layer that carries the configured name.
    others[2]->SetLayer(9);
    hit->OnCollisionEnter2D(With(2, 5));
    EXPECT_EQ(Sounds(), 1);

    hit->sfxNames.clear();
    hit->OnCollisionEnter2D(With(2, 5));
    EXPECT_EQ(Sounds(), 1);
}

TEST_F(HitSFXTest, CharacterVoiceFollowsTheChance)
{
    hit->chanceToPlayWobzelSFX = 1.0f;
    hit->OnCollisionEnter2D(With(0, 5));
    hit->OnCollisionEnter2D(With(1, 5));
    EXPECT_EQ(wobzelVoices, 2);

    hit->chanceToPlayWobzelSFX = 0.0f;
    // Taken after the hits with chance 1, so that the difference covers just the one hit that
    // follows.
    const uint64_t draws = driver->engine().random().DrawCount();
    hit->OnCollisionEnter2D(With(2, 5));
    EXPECT_EQ(wobzelVoices, 2);
    // With no chance, no number is drawn for it (only the sound name is).
    EXPECT_EQ(driver->engine().random().DrawCount(), draws + 1);
}

TEST_F(HitSFXTest, OwnBodyVelocityCountsInTheRelativeSpeed)
{
    auto* own = prop->AddComponent<engine::Rigidbody2D>();
    own->SetGravityScale(0.0f);
    // The body was added after the first frame had already run the component's start, so Start is
    // called again by hand with the body in place.
    hit->Start();
    hit->minVelocity = 2.0f;
    own->SetVelocity(engine::Vec2(4.0f, 0.0f));
    // The prop moves at 4 in the same direction as the ball, so the ball's speed of 5 leaves 1,
    // below the minimum of 2. The next ball, at 1, is slower than the prop and still counts as 3,
    // since the size of the difference matters and not its sign.
    hit->OnCollisionEnter2D(With(0, 5.0f)); // relative speed 1
    EXPECT_EQ(Sounds(), 0);
    hit->OnCollisionEnter2D(With(1, 1.0f)); // relative speed 3
    EXPECT_EQ(Sounds(), 1);
}

} // namespace
} // namespace tz
