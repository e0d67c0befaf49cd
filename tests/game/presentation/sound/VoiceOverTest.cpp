/*
 * Drives the static voice-over calls of SoundManager and checks the lists, flags and sources they
 * leave behind. Each test calls MakeService first, and the ones that play something then load the
 * set "intro", whose lines sit under paths such as VoiceOver/intro/hello. Time moves only through
 * driver->Step, and a recorder counts PlayOneShot calls, which tells a line that was started again
 * from one that was left playing.
 */
#include "SoundFixture.h"

#include "engine/base/Log.h"

namespace tz {
namespace {

using engine::AudioCall;

using VoiceOverTest = SoundFixture;

TEST_F(VoiceOverTest, LoadAndUnloadASet)
{
    MakeService();
    int loads = 0;
    SoundManager::OnVOLoadFinishCallback = [&loads] { ++loads; };
    SoundManager::LoadVoiceOver("intro");
    SoundManager::LoadVoiceOver("intro"); // already loaded: nothing new, callback again
    EXPECT_EQ(loads, 2);
    // The second load of the same set must not list its lines twice.
    EXPECT_EQ(SoundManager::vo, (std::vector<std::string>{"bye", "hello"}));
    EXPECT_NE(Source("VoiceOver/intro/hello"), nullptr);
    EXPECT_EQ(SoundManager::timePlaying.count("VoiceOver/intro/hello"), 1u);
    // Voice-overs are in neither mute group.
    SoundManager::MuteSFX(true);
    EXPECT_FALSE(Source("VoiceOver/intro/hello")->mute());

    SoundManager::UnloadVoiceOver("intro");
    EXPECT_TRUE(SoundManager::vo.empty());
    EXPECT_EQ(SoundManager::timePlaying.count("VoiceOver/intro/hello"), 0u);
    // The lists are empty straight after the unload, but the set's object is only required to be
    // gone once a frame has run.
    driver->Step(1);
    EXPECT_EQ(Source("VoiceOver/intro"), nullptr);
}

TEST_F(VoiceOverTest, SetNamesThatAreNotPlainNamesLoadNothing)
{
    MakeService();
    engine::LogCapture log;
    SoundManager::LoadVoiceOver("../SFX");
    SoundManager::LoadVoiceOver("intro/..");
    EXPECT_TRUE(SoundManager::vo.empty());
    // A refused name must not leave an empty set object behind either.
    EXPECT_EQ(SoundManager::voiceover->children().size(), 0u);
    EXPECT_EQ(log.Count("not a voice-over set name"), 2);
}

TEST_F(VoiceOverTest, PlayCountsTheGapAndHonoursDontOverride)
{
    MakeService();
    SoundManager::LoadVoiceOver("intro");
    ASSERT_NE(SoundManager::PlayVoiceOver("hello", "intro"), nullptr);
    EXPECT_EQ(SoundManager::currentVoiceOver.Get(), Source("VoiceOver/intro/hello"));
    // With 1/60 s frames this is about 0.83 s: past the 0.5 s clip but short of the 1 s that clip
    // and gap take together.
    driver->Step(50); // past the clip, inside the gap
    EXPECT_TRUE(SoundManager::isPlayingVoiceover("hello", "intro"));
    EXPECT_FALSE(SoundManager::isPlayingSound("VoiceOver/intro/hello"));

    // Protected: the same line still playing is not started again...
    EXPECT_EQ(SoundManager::PlayVoiceOver("hello", "intro", 0.0f, true), Source("VoiceOver/intro/hello"));
    // The protected call returned the source that was already playing, so the count stays at one.
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "hello"), 1);
    // ...but another line takes over.
    EXPECT_EQ(SoundManager::PlayVoiceOver("bye", "intro", 0.0f, true), Source("VoiceOver/intro/bye"));
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "bye"), 1);
    // Now 70 frames after hello began, its clip and gap are both over, so the protected call below
    // may start it again.
    driver->Step(20);
    EXPECT_FALSE(SoundManager::isPlayingVoiceover("hello", "intro"));
    EXPECT_EQ(SoundManager::PlayVoiceOver("hello", "intro", 0.0f, true), Source("VoiceOver/intro/hello"));
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "hello"), 2);
}

TEST_F(VoiceOverTest, ChainPlaysEachEntryAfterTheLastHasPlayedOut)
{
    MakeService();
    SoundManager::LoadVoiceOver("intro");
    int finished = 0;
    SoundManager::OnVOFinishCallback = [&finished] { ++finished; };
    SoundManager::PlayVoiceOverChain({"hello", "bye"}, "intro");
    EXPECT_TRUE(SoundManager::isVoiceoverPlaying);

    driver->Step(1);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "hello"), 1);
    // 31 frames are about 0.52 s, so hello's clip has ended but its gap still holds bye back.
    driver->Step(30);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "bye"), 0);
    // hello: 0.5 s of clip and 0.5 s of gap, then one frame to move on and one to start bye.
    driver->Step(35);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "bye"), 1);
    // The finish callback belongs to the whole chain, not to each entry.
    EXPECT_EQ(finished, 0);
    driver->Step(70);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(SoundManager::isVoiceoverPlaying);
    EXPECT_TRUE(SoundManager::voiceoverChain.empty());
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "hello"), 1);
}

TEST_F(VoiceOverTest, RandomDrawsFromTheListAndSkipsAnEmptyOne)
{
    MakeService();
    SoundManager::LoadVoiceOver("intro");
    SoundManager::PlayVoiceOverRandom({}, "intro");
    EXPECT_EQ(SoundManager::currentVoiceOver.Get(), nullptr);
    // A list of one makes the random draw predictable.
    SoundManager::PlayVoiceOverRandom({"bye"}, "intro");
    EXPECT_EQ(SoundManager::currentVoiceOver.Get(), Source("VoiceOver/intro/bye"));
    SoundManager::StopVoiceOver();
    EXPECT_EQ(SoundManager::currentVoiceOver.Get(), nullptr);
    EXPECT_FALSE(Source("VoiceOver/intro/bye")->IsPlaying());
}

} // namespace
} // namespace tz
