#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/base/Log.h"

using engine::AudioClip;
using engine::AudioFormat;
using engine::AudioMixer;
using engine::SdlAudioDevice;
using engine::VoiceStart;

namespace {

// SDL's dummy output consumes buffers on its own thread like a real device, without sound hardware.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = SdlAudioDevice::Open(AudioFormat{22050, 2});
        ASSERT_TRUE(device) << "the dummy audio driver is missing";
    }

    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, PlaysTheAttachedMixerOnItsThreadAndDetachesOnClose)
{
    EXPECT_EQ(device->format(), (AudioFormat{22050, 2}));
    AudioMixer mixer(device->format());
    ASSERT_TRUE(device->Attach(mixer));
    EXPECT_TRUE(mixer.HasDevice());

    VoiceStart start;
    start.source = mixer.NewSourceId();
    start.clip = AudioClip::FromSamples("loop", mixer.format(), std::vector<float>(22050 * 2, 0.1f));
    start.main = true;
    start.loop = true;
    ASSERT_TRUE(mixer.StartVoice(start));

    // The device drives the voices; headless advancing stands aside.
    mixer.Advance(10.0);
    EXPECT_LT(*mixer.MainTime(start.source), 1.0);

    // Wait (without asserting any speed) for the device thread to move the voice on.
    for (int i = 0; i < 2000 && *mixer.MainTime(start.source) == 0.0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(*mixer.MainTime(start.source), 0.0);

    device.reset();
    EXPECT_FALSE(mixer.HasDevice());
    EXPECT_TRUE(mixer.IsMainPlaying(start.source));
}

TEST_F(SdlAudioDeviceTest, RefusesAMixerOfAnotherFormat)
{
    AudioMixer mixer(AudioFormat{44100, 1});
    engine::LogCapture capture;
    EXPECT_FALSE(device->Attach(mixer));
    EXPECT_FALSE(mixer.HasDevice());
    EXPECT_TRUE(capture.Contains("does not match"));
}

} // namespace
