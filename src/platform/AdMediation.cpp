/*
 * Keeps the one installed ad service and turns its queued records into event calls. A service
 * calls Post when something happens; Update later takes the queue and hands each record to
 * Deliver, which picks the matching event. Get builds a local service on first use if the slot is
 * empty.
 */
#include "platform/AdMediation.h"

#include "engine/base/Guarded.h"
#include "platform/LocalAdMediation.h"

namespace platform {

namespace {

std::unique_ptr<AdMediation>& Installed()
{
    static std::unique_ptr<AdMediation> service;
    return service;
}

} // namespace

void AdMediation::Update()
{
    // Runs before the queue is taken, so what the service posts here still goes out in this
    // Update.
    OnUpdate();
    std::vector<AdEventRecord> ready;
    // Handlers may cause a Post, which would grow the vector under the loop; after the swap it
    // lands in the emptied queue instead.
    ready.swap(queue);
    for (const AdEventRecord& event : ready) {
        engine::RunGuarded("An ad event handler", [this, &event] { Deliver(event); });
    }
}

void AdMediation::Post(AdEventKind kind, std::string description)
{
    queue.push_back({kind, std::move(description)});
}

void AdMediation::Deliver(const AdEventRecord& event)
{
    // The description reaches subscribers for the two failure kinds alone; for other kinds it is
    // dropped.
    switch (event.kind) {
    case AdEventKind::InitializationCompleted:
        onInitializationCompleted.Raise();
        break;
    case AdEventKind::RewardedVideoAvailable:
        onRewardedVideoAvailable.Raise();
        break;
    case AdEventKind::RewardedVideoUnavailable:
        onRewardedVideoUnavailable.Raise();
        break;
    case AdEventKind::RewardedVideoLoadFailed:
        onRewardedVideoLoadFailed.Raise(AdError{event.description});
        break;
    case AdEventKind::RewardedVideoOpened:
        onRewardedVideoOpened.Raise();
        break;
    case AdEventKind::RewardedVideoShowFailed:
        onRewardedVideoShowFailed.Raise(AdError{event.description});
        break;
    case AdEventKind::RewardedVideoClicked:
        onRewardedVideoClicked.Raise();
        break;
    case AdEventKind::RewardedVideoClosed:
        onRewardedVideoClosed.Raise();
        break;
    case AdEventKind::RewardedVideoRewarded:
        onRewardedVideoRewarded.Raise();
        break;
    }
}

AdMediation& AdMediation::Get()
{
    // A reference to the slot itself, so the service built below stays installed.
    auto& service = Installed();
    if (!service) {
        service = std::make_unique<LocalAdMediation>();
    }
    return *service;
}

std::unique_ptr<AdMediation> AdMediation::Install(std::unique_ptr<AdMediation> service)
{
    // The old service is moved out first, as assigning over it would destroy it. It now belongs to
    // the caller and ends with the returned pointer.
    auto previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

} // namespace platform
