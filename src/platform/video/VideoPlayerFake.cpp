/*
 * Stands in for a real player by recording calls and replaying a scripted timeline. Open rewinds
 * the timeline but keeps its entries, Update moves along it even while playback is stopped, and
 * each event goes out through RaiseEvent.
 */
#include "platform/video/VideoPlayerFake.h"

#include <algorithm>

namespace platform {

void VideoPlayerFake::Open(const std::string& address, bool autoPlay)
{
    opens.push_back({address, autoPlay});
    playing = autoPlay;
    time = 0.0;
    sinceOpen = 0.0;
    nextScripted = 0;
    isOpen = true;
}

void VideoPlayerFake::Close()
{
    ++closes;
    playing = false;
    isOpen = false;
}

void VideoPlayerFake::Update(double seconds)
{
    time += playing ? seconds : 0.0;
    if (!isOpen) {
        return;
    }
    sinceOpen += seconds;
    // Each event of the timeline once, in order; a listener may close or reopen meanwhile.
    while (isOpen && nextScripted < script.size() && script[nextScripted].atSeconds <= sinceOpen) {
        // Copied and counted before the call, because a listener may grow the script or reopen,
        // which resets nextScripted.
        const Scripted due = script[nextScripted++];
        RaiseEvent(due.type, due.errorCode);
    }
}

void VideoPlayerFake::Script(double atSeconds, VideoEventType type, int errorCode)
{
    script.push_back({atSeconds, type, errorCode});
    // Stable, so events scripted for the same second keep the order they were added in.
    std::stable_sort(script.begin(), script.end(),
                     [](const Scripted& a, const Scripted& b) { return a.atSeconds < b.atSeconds; });
}

void VideoPlayerFake::RaiseEvent(VideoEventType type, int errorCode)
{
    // Cleared first, so listeners already see IsPlaying as false.
    if (type == VideoEventType::FinishedPlaying || type == VideoEventType::Error) {
        playing = false;
    }
    Raise(type, errorCode);
}

} // namespace platform
