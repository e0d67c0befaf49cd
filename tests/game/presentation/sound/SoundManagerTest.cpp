/*
 * Exercises the sound service through its static calls and checks the sources, the mixer's voices,
 * the log and the recorded audio calls. At start the service makes one source per clip, and later
 * calls find a source by name. Whether an effect counts as playing follows from its recorded start
 * time and clip length, or from a running loop, so many tests depend on how many frames have
 * passed. MakeService steps beyond the first two seconds, after which no effect counts as newly
 * started.
 */
#include "SoundFixture.h"

#include <functional>

#include "engine/base/Log.h"

namespace tz {
namespace {

using engine::AudioCall;
using engine::AudioSource;

using SoundManagerTest = SoundFixture;

// Music sources loop and start at volume 0, ready to be faded in, while effects do not loop and
// start at full volume. Only effects have an entry in `timePlaying`, and it is 0 until they are
// played.
TEST_F(SoundManagerTest, StartMakesOneSourcePerClipWithItsGroupSettings)
{
    SoundManager* service = MakeService();
    EXPECT_EQ(SoundManager::Instance.Get(), service);
    EXPECT_EQ(service->gameObject()->scene(), &driver->engine().PersistentScene());
    EXPECT_EQ(SoundManager::music, (std::vector<std::string>{"music_a", "music_b"}));
    EXPECT_EQ(SoundManager::sfx, (std::vector<std::string>{"boom", "engine-loop", "tap"}));
    EXPECT_NE(SoundManager::voiceover.Get(), nullptr);
    EXPECT_EQ(SoundManager::voiceover->name(), "VoiceOver");

    for (const std::string& name : SoundManager::music) {
        AudioSource* source = Source(name);
        ASSERT_NE(source, nullptr) << name;
        EXPECT_TRUE(source->loop());
        EXPECT_FLOAT_EQ(source->volume(), 0.0f);
        EXPECT_EQ(source->priority(), 126);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(SoundManager::timePlaying.count(name), 0u);
    }
    for (const std::string& name : SoundManager::sfx) {
        AudioSource* source = Source(name);
        ASSERT_NE(source, nullptr) << name;
        EXPECT_FALSE(source->loop());
        EXPECT_FLOAT_EQ(source->volume(), 1.0f);
        EXPECT_EQ(source->priority(), 127);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(SoundManager::timePlaying.at(name), 0.0);
    }
}

TEST_F(SoundManagerTest, BeforeStartCallsAreLoggedOrIgnored)
{
    // No frame is stepped, so the service's start has not run and there are no sources yet.
    SoundManager* service = MakeService(false);
    engine::LogCapture log;
    EXPECT_EQ(SoundManager::PlaySound("boom"), nullptr);
    SoundManager::StopSound("boom");
    service->PlayMusic("music_a");
    // One record comes from PlaySound and one from StopSound. The queries below return 0 or false
    // instead.
    EXPECT_EQ(log.Count("Sound Manager not initialized: boom"), 2);
    EXPECT_TRUE(log.Contains("Sound Manager not initialized: music_a"));
    EXPECT_FLOAT_EQ(SoundManager::getVolume("boom"), 0.0f);
    EXPECT_FALSE(SoundManager::isPlayingSound("boom"));
    EXPECT_FALSE(SoundManager::isLoopingSound("boom"));
    EXPECT_EQ(SoundManager::currentMusic, "");
}

TEST_F(SoundManagerTest, NameWithoutClipLogsOnceAndChangesNothing)
{
    SoundManager* service = MakeService();
    service->PlayMusic("music_a");
    // Twenty frames let the fade of music_a finish, and the recorder is then cleared, so any call
    // found later must come from the unknown names.
    driver->Step(20);
    Recorder().Clear();
    engine::LogCapture log;

    EXPECT_EQ(SoundManager::PlaySound("no-such-sound"), nullptr);
    SoundManager::StopSound("no-such-sound");
    SoundManager::changeVolume("no-such-sound", 0.5f);
    SoundManager::changePitch("no-such-sound", 2.0f);
    SoundManager::muteSound("no-such-sound");
    SoundManager::unmuteSound("no-such-sound");
    EXPECT_FLOAT_EQ(SoundManager::getVolume("no-such-sound"), 0.0f);
    EXPECT_FALSE(SoundManager::isLoopingSound("no-such-sound"));
    // An unknown track is refused before anything changes: music_a stays current and keeps
    // playing, with no fade-out begun.
    service->PlayMusic("no-such-track");
    driver->Step(20);

    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].text, "Cannot find sound: no-such-sound");
    EXPECT_EQ(log.Records()[1].text, "Cannot find music: no-such-track");
    EXPECT_TRUE(Recorder().Records().empty());
    EXPECT_EQ(SoundManager::currentMusic, "music_a");
    EXPECT_TRUE(Source("music_a")->IsPlaying());
    // A name is a child name, never a path: nothing outside the service's sources is reached.
    EXPECT_EQ(SoundManager::PlaySound("../boom"), nullptr);
    EXPECT_EQ(SoundManager::PlaySound(""), nullptr);
}

TEST_F(SoundManagerTest, EffectsCountAsStartedAtTimeZero)
{
    // The object is made by hand because MakeService would step two more seconds, well past the
    // one-second window examined here.
    engine::GameObject* object = driver->engine().CreateObject("SoundManager");
    object->AddComponent<SoundManager>();
    driver->Step(1);
    // Within its length of game time from the start, an effect counts as playing, so a loop
    // request for it starts nothing yet.
    EXPECT_TRUE(SoundManager::isPlayingSound("boom"));
    SoundManager::PlaySound("engine-loop", false, true);
    EXPECT_FALSE(Source("engine-loop")->IsPlaying());
    // Together with the first frame this makes 61 frames, just over the one second that both clips
    // last.
    driver->Step(60);
    EXPECT_FALSE(SoundManager::isPlayingSound("boom"));
    SoundManager::PlaySound("engine-loop", false, true);
    EXPECT_TRUE(Source("engine-loop")->IsPlaying());
}

// The request is stored as a function, because it must run after the service for its case has been
// created. Then `frames` frames pass before the query.
struct PlayingCase {
    const char* what;
    std::function<void()> request;
    const char* name;
    int frames;
    bool playing;
};

// At sixty frames a second "boom" lasts 60 frames, so 55 is inside and 65 is outside. With a delay
// of 0.5 it counts from the request until 30 + 60 = 90 frames, which lies between 85 and 95. The
// "tap" case is false after 10 frames although the clip lasts 30, because a main playback without
// loop does not renew the recorded start time.
TEST_F(SoundManagerTest, IsPlayingSoundCases)
{
    const std::vector<PlayingCase> cases = {
        {"one-shot within its length", [] { SoundManager::PlaySound("boom"); }, "boom", 55, true},
        {"one-shot past its length", [] { SoundManager::PlaySound("boom"); }, "boom", 65, false},
        {"delayed one-shot before it starts", [] { SoundManager::PlaySound("boom", true, true, 0.5f); },
         "boom", 20, true},
        {"delayed one-shot until its end", [] { SoundManager::PlaySound("boom", true, true, 0.5f); }, "boom",
         85, true},
        {"delayed one-shot after its end", [] { SoundManager::PlaySound("boom", true, true, 0.5f); }, "boom",
         95, false},
        {"loop long after its clip length", [] { SoundManager::PlaySound("engine-loop", false, true); },
         "engine-loop", 200, true},
        {"stopped loop",
         [] {
             SoundManager::PlaySound("engine-loop", false, true);
             SoundManager::StopSound("engine-loop");
         },
         "engine-loop", 1, false},
        {"a main playback without loop counts by its start time",
         [] { SoundManager::PlaySound("tap", false, false); }, "tap", 10, false},
        {"music never played", [] {}, "music_a", 1, false},
        {"unknown name", [] { SoundManager::PlaySound("nope"); }, "nope", 1, false},
        {"empty name", [] {}, "", 1, false},
    };
    for (const PlayingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine and service for each case keep start times and running loops of one case
        // out of the next.
        TearDown();
        SetUp();
        MakeService();
        c.request();
        driver->Step(c.frames);
        EXPECT_EQ(SoundManager::isPlayingSound(c.name), c.playing);
    }
}

TEST_F(SoundManagerTest, OneShotsOverlapAndStopSoundEndsThemWithTheMainPlayback)
{
    MakeService();
    SoundManager::PlaySound("boom");
    SoundManager::PlaySound("boom");
    SoundManager::PlaySound("boom", true, true, 0.25f); // main playback, after a delay
    SoundManager::PlaySound("engine-loop", false, true);
    // Two one-shots, the delayed main playback and the loop make four voices. The delayed one
    // counts already while it waits, and so its source reports that it is playing.
    EXPECT_EQ(Audio().mixer().ActiveVoiceCount(), 4);
    EXPECT_TRUE(Source("boom")->IsPlaying());

    SoundManager::StopSound("boom");
    // All three voices of "boom" end, including the one still waiting for its delay, while the
    // loop of the other source goes on.
    EXPECT_EQ(Audio().mixer().ActiveVoiceCount(), 1);
    EXPECT_FALSE(Source("boom")->IsPlaying());
    EXPECT_TRUE(Source("engine-loop")->IsPlaying());

    SoundManager::StopSound("engine-loop");
    EXPECT_EQ(Audio().mixer().ActiveVoiceCount(), 0);
    EXPECT_FALSE(SoundManager::isPlayingSound("engine-loop"));
}

TEST_F(SoundManagerTest, PlaySoundKeepsItsQuirks)
{
    MakeService();
    // A delayed one-shot restarts the main playback at the source's own volume: the volume
    // argument is not applied.
    SoundManager::PlaySound("boom", true, true, 0.5f, 0.3f);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayDelayed, "boom"), 1);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "boom"), 0);
    EXPECT_FLOAT_EQ(Source("boom")->volume(), 1.0f);

    // An undelayed one-shot plays at volume times the source's volume.
    SoundManager::changeVolume("tap", 0.5f);
    SoundManager::PlaySound("tap", true, true, 0.0f, 0.3f);
    const auto calls = Recorder().CallsFor("tap");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().call, AudioCall::PlayOneShot);
    // The recorded value is the argument alone. The source's own 0.5 is not multiplied in here;
    // the product would be 0.15.
    EXPECT_FLOAT_EQ(calls.back().value, 0.3f);

    // The pitch stays on the source until the next PlaySound of that name.
    SoundManager::PlaySound("tap", true, true, 0.0f, 1.0f, 1.3f);
    // Sixty frames are twice the length of "tap", so the pitch is seen to outlast the sound it was
    // set for.
    driver->Step(60);
    EXPECT_FLOAT_EQ(Source("tap")->pitch(), 1.3f);
    SoundManager::PlaySound("tap");
    EXPECT_FLOAT_EQ(Source("tap")->pitch(), 1.0f);

    // A loop request for a playing loop, or for an effect whose last one-shot is still young,
    // starts nothing.
    SoundManager::PlaySound("engine-loop", false, true);
    SoundManager::PlaySound("engine-loop", false, true);
    EXPECT_EQ(Recorder().Count(AudioCall::Play, "engine-loop"), 1);
    // The one-shot of "tap" a few lines above was started in this same frame, so the request is
    // dropped before the source is switched to looping.
    SoundManager::PlaySound("tap", false, true);
    EXPECT_EQ(Recorder().Count(AudioCall::Play, "tap"), 0);
    EXPECT_FALSE(Source("tap")->loop());
    EXPECT_TRUE(SoundManager::isLoopingSound("engine-loop"));
}

TEST_F(SoundManagerTest, GroupMutesKeepThePlaybackRunning)
{
    SoundManager* service = MakeService();
    service->PlayMusic("music_a");
    // Half a second is long enough for the fade to end, so the volume is a steady 0.4 before the
    // mute.
    driver->Step(30);
    SoundManager::MuteMusic(true);
    EXPECT_TRUE(SoundManager::musicMuted);
    EXPECT_TRUE(Source("music_a")->mute());
    EXPECT_TRUE(Source("music_b")->mute());
    EXPECT_FALSE(Source("boom")->mute());

    const double before = Source("music_a")->time();
    driver->Step(30);
    EXPECT_TRUE(Source("music_a")->IsPlaying());
    const double reached = Source("music_a")->time();
    // Thirty frames are 0.5 seconds of playback, which went on while muted. The tolerance is a
    // little more than one frame.
    EXPECT_NEAR(reached - before, 0.5, 0.02);

    SoundManager::MuteMusic(false);
    EXPECT_FALSE(Source("music_a")->mute());
    // Unmuting neither seeks nor fades: the position is exactly the one reached, and the volume is
    // untouched because mute is a separate flag on the source.
    EXPECT_DOUBLE_EQ(Source("music_a")->time(), reached);
    EXPECT_FLOAT_EQ(Source("music_a")->volume(), 0.4f);

    SoundManager::MuteSFX(true);
    EXPECT_TRUE(SoundManager::sfxMuted);
    for (const std::string& name : SoundManager::sfx) {
        EXPECT_TRUE(Source(name)->mute()) << name;
    }
    EXPECT_FALSE(Source("music_a")->mute());
    // A single effect can be unmuted while its group is muted, since this call changes the flag of
    // that one source.
    SoundManager::unmuteSound("boom");
    EXPECT_FALSE(Source("boom")->mute());
    SoundManager::muteSound("boom");
    EXPECT_TRUE(Source("boom")->mute());
}

} // namespace
} // namespace tz
