#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace platform {

// An error the ad-mediation service reports, in its own words.
struct AdError {
    std::string description;
};

// What the ad-mediation service can tell the game.
enum class AdEventKind {
    InitializationCompleted,
    RewardedVideoAvailable,
    RewardedVideoUnavailable,
    RewardedVideoLoadFailed, // with an error
    RewardedVideoOpened,
    RewardedVideoShowFailed, // with an error
    RewardedVideoClicked,
    RewardedVideoClosed,
    RewardedVideoRewarded,
};

// One event as the service queued it.
struct AdEventRecord {
    AdEventKind kind = AdEventKind::InitializationCompleted;
    // The error's description (load and show failures only).
    std::string description;

    bool operator==(const AdEventRecord&) const = default;
};

// The ad-mediation service, used for rewarded videos only: start it with the app key, load a video, ask
// whether one is ready and show it. The service queues what happens (ready, opened, rewarded, closed,
// failures) and Update() delivers it to the event subscribers in the order it happened; Update is run once
// per frame by the game's ad wrapper, so nothing is ever delivered from the call that caused it.
// One service is installed for the app; main thread only; nothing here throws.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Starts the service with the mediation app key; InitializationCompleted follows.
    virtual void Init(const std::string& appKey) = 0;
    // With manual loading on, a rewarded video loads only when LoadRewardedVideo asks for one; with it off
    // the service keeps one loaded by itself.
    virtual void SetManualLoadRewardedVideo(bool manual) = 0;
    // Asks for a rewarded video; RewardedVideoAvailable or RewardedVideoLoadFailed follows.
    virtual void LoadRewardedVideo() = 0;
    // True when a rewarded video can be shown now.
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Shows the ready video: opened, then rewarded and closed (in the service's order), or show failed.
    virtual void ShowRewardedVideo() = 0;
    // The app lost (true) or regained (false) focus.
    virtual void OnApplicationPause(bool paused) = 0;

    // Advances the service, then delivers every event queued so far. Events queued by a subscriber during
    // the delivery wait for the next Update. A subscriber that throws is logged and stops nothing else.
    void Update();

    // The service's events.
    engine::Event<> onInitializationCompleted;
    engine::Event<> onRewardedVideoAvailable;
    engine::Event<> onRewardedVideoUnavailable;
    engine::Event<const AdError&> onRewardedVideoLoadFailed;
    engine::Event<> onRewardedVideoOpened;
    engine::Event<const AdError&> onRewardedVideoShowFailed;
    engine::Event<> onRewardedVideoClicked;
    engine::Event<> onRewardedVideoClosed;
    engine::Event<> onRewardedVideoRewarded;

    // Stays alive as long as this service; a subscriber keeps a weak copy to tell whether its subscriptions
    // still have a service to be taken back from.
    std::weak_ptr<const void> LifeToken() const { return life; }

    // The installed service (a local service that pays every video when none was installed).
    static AdMediation& Get();
    // Installs a service (nullptr restores the default). Returns the previous one.
    static std::unique_ptr<AdMediation> Install(std::unique_ptr<AdMediation> service);

protected:
    // The service's own work at the start of each Update (timers, the video on screen).
    virtual void OnUpdate() {}
    // Queues an event for delivery by Update.
    void Post(AdEventKind kind, std::string description = {});

private:
    void Deliver(const AdEventRecord& event);

    std::vector<AdEventRecord> queue;
    std::shared_ptr<const int> life = std::make_shared<const int>(0);
};

} // namespace platform
