/*
 * Checks two components that turn object positions into sound: one sets a looping sound's volume
 * from its distance to the character, the other plays an effect when two points move apart. The
 * position and pause state reach the emitter through static hooks that read the fixture's `wobzel`
 * and `paused`, so a test changes a field and steps the driver. Results are read from the sound
 * service's volumes and from the recorder's list of audio calls.
 */
#include "SoundFixture.h"

#include "presentation/SoundRelativeToWobzel.h"
#include "presentation/StretchSFX.h"

namespace tz {
namespace {

using engine::AudioCall;
using engine::GameObject;
using engine::Vec3;

class DistanceSoundTest : public SoundFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates the driver that MakeService needs.
        // MakeService also runs two seconds of frames, so a loop requested by an emitter is not
        // refused because the effect still counts as just started.
        SoundFixture::SetUp();
        MakeService();
        SoundRelativeToWobzel::wobzelPosition = [this]() -> std::optional<Vec3> { return wobzel; };
        SoundRelativeToWobzel::isPaused = [this] { return paused; };
    }

    void TearDown() override
    {
        // The hooks are static and capture this fixture, so they must be cleared before it goes
        // away, or a later test would call into a dead object.
        SoundRelativeToWobzel::wobzelPosition = nullptr;
        SoundRelativeToWobzel::isPaused = nullptr;
        SoundFixture::TearDown();
    }

    // The fields are set before any frame is stepped, so the emitter's start already sees the
    // final name and loop flag.
    SoundRelativeToWobzel* Emitter(Vec3 at, bool loop = true)
    {
        GameObject* object = driver->engine().CreateObject("Truck");
        object->transform()->SetPosition(at);
        auto* emitter = object->AddComponent<SoundRelativeToWobzel>();
        emitter->soundName = "engine-loop";
        emitter->loopSound = loop;
        return emitter;
    }

    std::optional<Vec3> wobzel = Vec3(2, 3, 0);
    bool paused = false;
};

// Between the distances 1 and 10 the volume falls in a straight line: at 5.5 it is (10 - 5.5) / 9
// = 0.5. The point (8, 11) is 6 across and 8 up from the character, which makes exactly 10.
TEST_F(DistanceSoundTest, VolumeFollowsTheDistanceInThePlane)
{
    struct Case {
        Vec3 at;
        float volume;
    };
    // The character is at (2, 3); depth does not count.
    const std::vector<Case> cases = {
        {Vec3(2.5f, 3, 5), 1.0f}, // 0.5: within the full-volume distance
        {Vec3(3, 3, 0), 1.0f},    // exactly 1
        {Vec3(2, 8.5f, 0), 0.5f}, // 5.5: half way
        {Vec3(8, 11, 0), 0.0f},   // 10: silent from there on
        {Vec3(14, 3, 0), 0.0f},   // 12
    };
    SoundRelativeToWobzel* emitter = Emitter(cases[0].at);
    driver->Step(1);
    EXPECT_TRUE(SoundManager::isPlayingSound("engine-loop"));
    for (const Case& c : cases) {
        emitter->transform()->SetPosition(c.at);
        driver->Step(1);
        EXPECT_NEAR(emitter->volume, c.volume, 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(SoundManager::getVolume("engine-loop"), c.volume, 1e-5f);
    }
}

TEST_F(DistanceSoundTest, PausedRunOrNoCharacterLeavesTheVolume)
{
    SoundRelativeToWobzel* emitter = Emitter(Vec3(2, 8.5f, 0));
    driver->Step(2);
    EXPECT_NEAR(SoundManager::getVolume("engine-loop"), 0.5f, 1e-5f);
    // The emitter now sits on the character, where an update would give volume 1. A volume still
    // at 0.5 therefore shows that no update took place, first because of the pause and then
    // because the position is empty.
    emitter->transform()->SetPosition(Vec3(2, 3, 0));
    paused = true;
    driver->Step(2);
    EXPECT_NEAR(SoundManager::getVolume("engine-loop"), 0.5f, 1e-5f);
    paused = false;
    wobzel.reset();
    driver->Step(2);
    EXPECT_NEAR(SoundManager::getVolume("engine-loop"), 0.5f, 1e-5f);
}

TEST_F(DistanceSoundTest, EmittersShareTheSourceAndAnyDestroyStopsIt)
{
    SoundRelativeToWobzel* near = Emitter(Vec3(2, 3, 0));
    SoundRelativeToWobzel* far = Emitter(Vec3(20, 3, 0));
    driver->Step(2);
    EXPECT_EQ(Recorder().Count(AudioCall::Play, "engine-loop"), 1);
    // Both set the shared volume each frame; the one updated last wins.
    EXPECT_FLOAT_EQ(SoundManager::getVolume("engine-loop"), far->volume);
    // The far emitter is still alive, yet the loop ends: the source belongs to the name, not to
    // one emitter.
    driver->engine().Destroy(near->gameObject());
    driver->Step(1);
    EXPECT_FALSE(SoundManager::isPlayingSound("engine-loop"));
}

TEST_F(DistanceSoundTest, OneShotEmitterPlaysOnceAtStart)
{
    Emitter(Vec3(2, 8.5f, 0), false);
    driver->Step(2);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "engine-loop"), 1);
    EXPECT_EQ(Recorder().Count(AudioCall::Play, "engine-loop"), 0);
}

// A sound needs a change from relaxed to stretched. Staying beyond 2 adds nothing, as with the
// repeated (0, 2.5) step, while (1, 1), about 1.41 long, relaxes it so that (1, 3) sounds again.
TEST_F(DistanceSoundTest, StretchSoundsOncePerStretch)
{
    GameObject* rope = driver->engine().CreateObject("Rope");
    GameObject* a = driver->engine().CreateObject("A", rope);
    GameObject* b = driver->engine().CreateObject("B", rope);
    auto* stretch = rope->AddComponent<StretchSFX>();
    stretch->startPoint = a->transform();
    stretch->endPoint = b->transform();
    stretch->stretchThreshold = 2.0f;
    stretch->sfxNames = {"boom"};
    b->transform()->SetLocalPosition(Vec3(3, 0, 9)); // apart from the start: the first stretch sounds

    struct Step {
        Vec3 end;
        int sounds;
    };
    const std::vector<Step> steps = {
        {Vec3(3, 0, 9), 1},    {Vec3(4, 0, 0), 1},    {Vec3(2, 0, 0), 1}, // exactly at the threshold: relaxed
        {Vec3(0, 2.5f, 0), 2}, {Vec3(0, 2.5f, 0), 2}, {Vec3(1, 1, 0), 2}, {Vec3(1, 3, 0), 3},
    };
    for (const Step& step : steps) {
        b->transform()->SetLocalPosition(step.end);
        driver->Step(1);
        EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "boom"), step.sounds)
            << step.end.x << "," << step.end.y;
    }
}

// Both points have local position 0 under different parents, so their local distance is 0 while
// their world distance is 10. Only the world comparison exceeds the threshold of 2.
TEST_F(DistanceSoundTest, StretchCanCompareLocalPositions)
{
    GameObject* a = driver->engine().CreateObject("A");
    GameObject* holder = driver->engine().CreateObject("Holder");
    holder->transform()->SetPosition(Vec3(10, 0, 0));
    GameObject* b = driver->engine().CreateObject("B", holder);
    auto* stretch = a->AddComponent<StretchSFX>();
    stretch->startPoint = a->transform();
    stretch->endPoint = b->transform();
    stretch->stretchThreshold = 2.0f;
    stretch->useWorldSpace = false;
    stretch->sfxNames = {"boom"};
    driver->Step(2);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "boom"), 0);
    stretch->useWorldSpace = true;
    driver->Step(1);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "boom"), 1);
}

} // namespace
} // namespace tz
