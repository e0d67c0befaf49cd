#pragma once

#include <string>
#include <vector>

#include "platform/video/VideoPlayer.h"

namespace platform {

// A video player for tests: it records what it was asked to do and raises events when the test says so
// (RaiseEvent), or on a scripted timeline (Script: seconds after each Open, delivered by Update),
// through the same listener path as the real player.
class VideoPlayerFake : public VideoPlayer {
public:
    struct OpenCall {
        std::string address;
        bool autoPlay = false;
    };

    void Open(const std::string& address, bool autoPlay) override;
    void Play() override { playing = true; }
    void Close() override;
    void Update(double seconds) override;
    bool IsPlaying() const override { return playing; }
    double Time() const override { return time; }

    // Raises an event now; FinishedPlaying and Error also stop playback, as the real player does.
    void RaiseEvent(VideoEventType type, int errorCode = 0);
    // After every later Open, raises the event once `atSeconds` of Update time have passed since it.
    void Script(double atSeconds, VideoEventType type, int errorCode = 0);

    // Every Open, in order; the number of Close calls.
    std::vector<OpenCall> opens;
    int closes = 0;

private:
    struct Scripted {
        double atSeconds = 0.0;
        VideoEventType type = VideoEventType::Prepared;
        int errorCode = 0;
    };
    bool playing = false;
    double time = 0.0;
    // The timeline, and how far the open media has come along it.
    std::vector<Scripted> script;
    std::size_t nextScripted = 0;
    double sinceOpen = 0.0;
    bool isOpen = false;
};

} // namespace platform
