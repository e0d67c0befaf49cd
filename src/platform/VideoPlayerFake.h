#pragma once

#include <string>
#include <vector>

#include "platform/VideoPlayer.h"

namespace platform {

// A video player for tests: it records what it was asked to do and raises events only when the test
// says so (RaiseEvent), through the same listener path as the real player.
class VideoPlayerFake : public VideoPlayer {
public:
    struct OpenCall {
        std::string address;
        bool autoPlay = false;
    };

    void Open(const std::string& address, bool autoPlay) override;
    void Play() override { playing = true; }
    void Close() override;
    void Update(double seconds) override { time += playing ? seconds : 0.0; }
    bool IsPlaying() const override { return playing; }
    double Time() const override { return time; }

    // Raises an event now; FinishedPlaying and Error also stop playback, as the real player does.
    void RaiseEvent(VideoEventType type, int errorCode = 0);

    // Every Open, in order; the number of Close calls.
    std::vector<OpenCall> opens;
    int closes = 0;

private:
    bool playing = false;
    double time = 0.0;
};

} // namespace platform
