#pragma once

#include <functional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GraphicRaycaster;
class Image;
} // namespace engine

// The app's one scene loader, on a persistent object of the first scene. Every scene change goes
// through it: a full-screen overlay fades in before and out after, input is blocked meanwhile, assets no
// longer referenced are released and the change is reported to analytics. A plain load passes through
// the small scene "Loading"; a background load (devices with enough memory only) prepares the target
// while the current scene is still shown and holds its activation until UnlockBGLoad. Requests made
// while a change runs are dropped without a message.
class LoadingController : public engine::Component {
public:
    // Becomes the loader, survives scene changes and decides on background loading.
    void Awake() override;
    // Greys the overlay picture, hides the overlay and lets canvas input through.
    void Start() override;
    // Ends a finished load and activates a released background load.
    void Update() override;
    void OnDestroy() override;

    // The loader (none before the first scene created it).
    static engine::Handle<LoadingController> instance;
    // Hides the overlays of the folders above the core that a scene change must not keep (the
    // sweepstakes screen); installed by the app's registration.
    static inline std::function<void()> hideOverlays;
    // Memory from which a device loads scenes in the background, in MB.
    static constexpr int BackgroundLoadMemoryMb = 1700;
    // The scene every plain load passes through.
    static constexpr const char* LoadingSceneName = "Loading";

    // Plain load of `scene`: the overlay fades to `spinnerAlpha` over `animTime` s after `delay` s, then
    // "Loading" replaces every scene, assets are released and the target loads on top. Ignored while a
    // change runs.
    void StartLoad(const std::string& scene, float animTime, float spinnerAlpha, float delay);
    // StartLoad of "Title".
    void StartLoadTitle(float animTime, float spinnerAlpha, float delay);
    // Background load of `scene` with its activation held; only when background loading is possible and
    // no change runs.
    void StartBGLoad(const std::string& scene);
    // StartBGLoad of "Title".
    void StartBGLoadTitle();
    // Fades the overlay in (as StartLoad) and then lets a held background load activate; nothing when
    // none is held.
    void UnlockBGLoad(float animTime, float spinnerAlpha, float delay);
    // StartBGLoad, UnlockBGLoad, then StartLoad: a background load where the device allows it, else a
    // plain load.
    void StartHybridLoad(const std::string& scene, float animTime, float spinnerAlpha, float delay);
    // StartHybridLoad of "Store" with the usual fade (0.25 s to alpha 1).
    void StartLoadStore();

    // Overlay parts, set by the first scene.
    engine::Handle<engine::Image> loadingImg;
    engine::Handle<engine::CanvasGroup> loadingOverlay;
    engine::Handle<engine::GraphicRaycaster> raycaster;

    // The running overlay fade.
    engine::Tween loadOverlayTween;
    // The scene load in progress (none when idle or purging).
    engine::AsyncOperationPtr asyncLoad;
    // Target of the change in progress; empty when idle.
    std::string sceneName;
    // The last scene whose change finished; empty until the first change ends.
    std::string currSceneName;
    bool fastBGLoad = false;
    // A plain load, or the activation phase of a background load, is running.
    bool isLoading = false;
    // A background load is prepared and waits for its unlock.
    bool isBGLoading = false;
    // The background load waits for the overlay to fade in.
    bool waitToShowBGLoad = false;
    // Unreferenced assets were already released during this change.
    bool justClearedUnused = false;

private:
    // "Loading" replaces every scene, assets are released, then the target loads on top.
    engine::Routine PurgeRoutine();
    // After a background activation: releases assets, then finishes the change.
    engine::Routine ReleaseAndFinish();
    void EndLoad();
    void EndBGLoad();
    void FinishEndLoad();
    // Marks the screen covered for the texture painter once a fade to an opaque overlay is over.
    static void CoverIfOpaque(float alpha);
    // Waits (in a window only) for one drawn frame of the new scene, then until the texture painter is done
    // or a while has passed, and uncovers after one more drawn frame.
    engine::Routine FinishWhenPainted();
    // Ends the change: input back, the overlay fades out.
    void Uncover();
    // Stops the running fade and fades the overlay to `alpha`; `done` runs when the fade completes.
    void FadeOverlay(float alpha, float seconds, float delay, std::function<void()> done);
    void SetInputBlocked(bool blocked);
    // The analytics of a change, at its start.
    static void ReportSceneChange(const std::string& scene);

    // The asset release after a background activation is still running: the change is not over yet.
    bool releasingAfterActivation = false;
    // The change is over but the overlay stays up until the new scene's pictures are painted.
    bool awaitingPaint = false;
};
