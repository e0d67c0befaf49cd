#pragma once

#include <string>
#include <vector>

#include "platform/AdMediation.h"

namespace tz {

// A scriptable ad-mediation service for tests. Init answers with init-completed (or never); a load fills at
// once, fails with "no fill" or never answers; a show queues the scripted events in their order (any order,
// or none at all). Events are delivered by Update() as in the real service. Calls are recorded.
class FakeAdMediation final : public platform::AdMediation {
public:
    using ShowScript = std::vector<platform::AdEventRecord>;

    enum class LoadAnswer {
        Fill,
        NoFill,
        Never
    };

    // The usual orders of a show's events.
    static ShowScript RewardedThenClosed();
    static ShowScript ClosedThenRewarded();
    static ShowScript ClosedOnly();
    static ShowScript ShowFailed(const std::string& description = "show failed");
    static ShowScript NoAnswer() { return {}; }

    void Init(const std::string& key) override;
    void SetManualLoadRewardedVideo(bool manual) override { manualLoad = manual; }
    // Fill makes a video ready at once and queues available; NoFill queues load failed "no fill".
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return available; }
    // Takes the ready video and queues showScript (opened first, as the orders above have it).
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    // Queues any event now (delivered by the next Update).
    void Raise(platform::AdEventKind kind, std::string description = {})
    {
        Post(kind, std::move(description));
    }

    // Script.
    bool answerInit = true;
    LoadAnswer loadAnswer = LoadAnswer::Fill;
    ShowScript showScript = RewardedThenClosed();
    // Whether a video is ready now (tests may set it directly).
    bool available = false;

    // Recorded calls.
    int initCalls = 0;
    int loadCalls = 0;
    int showCalls = 0;
    std::string appKey;
    bool manualLoad = false;
    std::vector<bool> pauses;
};

} // namespace tz
