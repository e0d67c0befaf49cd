/*
 * Answers ad calls from the fields a test has set: each call is counted first, then its answer is
 * posted as events rather than returned. A load that fills marks a video ready, and a show uses
 * that video up and posts the show script in order. The static scripts differ in whether and when
 * the reward comes relative to the close.
 */
#include "support/FakeAdMediation.h"

namespace tz {

using platform::AdEventKind;

FakeAdMediation::ShowScript FakeAdMediation::RewardedThenClosed()
{
    return {{AdEventKind::RewardedVideoOpened, {}},
            {AdEventKind::RewardedVideoRewarded, {}},
            {AdEventKind::RewardedVideoClosed, {}}};
}

FakeAdMediation::ShowScript FakeAdMediation::ClosedThenRewarded()
{
    return {{AdEventKind::RewardedVideoOpened, {}},
            {AdEventKind::RewardedVideoClosed, {}},
            {AdEventKind::RewardedVideoRewarded, {}}};
}

FakeAdMediation::ShowScript FakeAdMediation::ClosedOnly()
{
    return {{AdEventKind::RewardedVideoOpened, {}}, {AdEventKind::RewardedVideoClosed, {}}};
}

FakeAdMediation::ShowScript FakeAdMediation::ShowFailed(const std::string& description)
{
    return {{AdEventKind::RewardedVideoShowFailed, description}};
}

void FakeAdMediation::Init(const std::string& key)
{
    ++initCalls;
    appKey = key;
    if (answerInit) {
        Post(AdEventKind::InitializationCompleted);
    }
}

void FakeAdMediation::LoadRewardedVideo()
{
    ++loadCalls;
    switch (loadAnswer) {
    case LoadAnswer::Fill:
        available = true;
        Post(AdEventKind::RewardedVideoAvailable);
        break;
    // Neither this answer nor Never touches the ready flag, so a video that was ready before stays
    // ready.
    case LoadAnswer::NoFill:
        Post(AdEventKind::RewardedVideoLoadFailed, "no fill");
        break;
    case LoadAnswer::Never:
        break;
    }
}

void FakeAdMediation::ShowRewardedVideo()
{
    ++showCalls;
    // Cleared before the events are posted, so a handler that asks during delivery finds no video
    // until another load fills. The script is posted whether or not a video was ready.
    available = false;
    for (const platform::AdEventRecord& event : showScript) {
        Post(event.kind, event.description);
    }
}

} // namespace tz
