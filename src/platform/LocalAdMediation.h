#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Handle.h"
#include "platform/AdMediation.h"

namespace platform {

class AdVideoOverlay;

// The ad-mediation service on this machine. A requested video is ready about a second of real time later.
// A show puts the rewarded-video overlay over every scene for five seconds of real time, counting down, and
// then pays and closes; the overlay's Skip button (or Escape) closes it at once without the reward. The
// mode (the --ads option) makes the other outcomes playable: every video skipped after half a second, every
// show failing, or no video ever filling. The countdown holds while the app is paused.
class LocalAdMediation final : public AdMediation {
public:
    // How shows end.
    enum class Mode {
        Reward, // the video runs its five seconds and pays, unless skipped
        Skip,   // every video closes after half a second without the reward
        Fail,   // every show fails
        None,   // no video ever fills: every load fails with "no fill"
    };

    // Real seconds from a load request to the ready video.
    static constexpr double LoadSeconds = 1.0;
    // Real seconds a video runs before it pays.
    static constexpr double VideoSeconds = 5.0;
    // Real seconds after which the Skip mode closes a video.
    static constexpr double SkipModeSeconds = 0.5;

    // "reward", "skip", "fail" or "none"; none for any other text.
    static std::optional<Mode> ParseMode(std::string_view text);

    explicit LocalAdMediation(Mode mode = Mode::Reward);
    ~LocalAdMediation() override;
    LocalAdMediation(const LocalAdMediation&) = delete;
    LocalAdMediation& operator=(const LocalAdMediation&) = delete;

    // Accepts any key, the empty one included.
    void Init(const std::string& appKey) override;
    void SetManualLoadRewardedVideo(bool manual) override { manualLoad = manual; }
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override { isPaused = paused; }

    // Closes the video on screen without the reward (the overlay's Skip button and Escape).
    void Skip();
    // True from a show until its video closes.
    bool IsShowing() const { return showing; }
    // Real seconds the video on screen still runs (0 when none is).
    double SecondsLeft() const { return showing ? secondsLeft : 0.0; }
    Mode mode() const { return showMode; }

protected:
    void OnUpdate() override;

private:
    static double Now();
    void StartLoad();
    void CloseVideo(bool rewarded);

    Mode showMode;
    bool initialised = false;
    bool manualLoad = false;
    bool loading = false;
    bool available = false;
    bool showing = false;
    bool isPaused = false;
    // Real time at which the requested video is ready.
    double loadDue = 0.0;
    // Real seconds the shown video still runs, and the real time it was last counted at.
    double secondsLeft = 0.0;
    double lastTick = 0.0;
    engine::Handle<AdVideoOverlay> overlay;
};

} // namespace platform
