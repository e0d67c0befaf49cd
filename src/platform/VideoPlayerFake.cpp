/*
 * Simulates playback with a flag and a clock: Open restarts the clock, while Close leaves the time
 * where it stood.
 */
#include "platform/VideoPlayerFake.h"

namespace platform {

void VideoPlayerFake::Open(const std::string& address, bool autoPlay)
{
    opens.push_back({address, autoPlay});
    playing = autoPlay;
    time = 0.0;
}

void VideoPlayerFake::Close()
{
    ++closes;
    playing = false;
}

void VideoPlayerFake::RaiseEvent(VideoEventType type, int errorCode)
{
    if (type == VideoEventType::FinishedPlaying || type == VideoEventType::Error) {
        playing = false;
    }
    // Raised last, so a listener asking IsPlaying() gets the new state.
    Raise(type, errorCode);
}

} // namespace platform
