/*
 * Keeps the listener list that video players share and delivers events to it. Tokens count up from
 * 1 and are not reused after a removal, so Raise can tell by token whether a listener is still
 * registered.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace platform {

const char* VideoEventName(VideoEventType type)
{
    switch (type) {
    case VideoEventType::Prepared:
        return "Prepared";
    case VideoEventType::Started:
        return "Started";
    case VideoEventType::FinishedPlaying:
        return "FinishedPlaying";
    case VideoEventType::Error:
        return "Error";
    }
    // Reached only by a value that is none of the enumerators.
    return "Unknown";
}

int VideoPlayer::AddListener(Listener listener)
{
    if (!listener) {
        // 0 is never given to a real listener, so passing it to RemoveListener removes nothing.
        return 0;
    }
    // The shared pointer keeps a callable alive through Raise's copy even when it removes itself
    // while running.
    listeners.push_back({++lastToken, std::make_shared<Listener>(std::move(listener))});
    return lastToken;
}

void VideoPlayer::RemoveListener(int token)
{
    std::erase_if(listeners, [token](const Entry& entry) { return entry.token == token; });
}

void VideoPlayer::RemoveAllListeners()
{
    listeners.clear();
}

void VideoPlayer::Raise(VideoEventType type, int errorCode)
{
    // A copy, so a listener that removes listeners (or itself) leaves the walk intact; one removed
    // meanwhile is not called.
    const std::vector<Entry> present = listeners;
    // A listener added during the walk is not in the copy and first hears the next event.
    for (const Entry& entry : present) {
        const bool stillThere = std::any_of(listeners.begin(), listeners.end(),
                                            [&entry](const Entry& e) { return e.token == entry.token; });
        if (stillThere) {
            (*entry.call)(*this, type, errorCode);
        }
    }
}

} // namespace platform
