#include "core/LoadingController.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "core/AnalyticsAdjust.h"
#include "core/AnalyticsEvents.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/render/TexturePainter.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "platform/Device.h"

engine::Handle<LoadingController> LoadingController::instance;

namespace {

// The overlay picture's grey.
const engine::Color OverlayGrey{103.0f / 255.0f, 103.0f / 255.0f, 103.0f / 255.0f, 1.0f};
// The fade-out after every change, in seconds.
constexpr float FadeOutSeconds = 0.25f;
// The longest the overlay stays up after a change waiting for the new scene's pictures to be painted.
constexpr std::chrono::milliseconds MaxPaintWait{1500};

// Tells the texture painter, where there is one, whether the overlay hides the screen.
void SetScreenCovered(bool covered)
{
    if (engine::TexturePainter* painter = engine::TexturePainter::Current()) {
        painter->SetCovered(covered);
    }
}

} // namespace

void LoadingController::Awake()
{
    instance = this;
    engine::Engine& eng = engine::Engine::Current();
    if (gameObject()->parent() == nullptr) {
        eng.DontDestroyOnLoad(gameObject());
    }
    fastBGLoad = platform::Device::Get().MemoryMb() >= BackgroundLoadMemoryMb;
    engine::Log::Info(std::string("LOADER: Background loading availability: ") +
                      (fastBGLoad ? "True" : "False"));
}

void LoadingController::Start()
{
    if (engine::Image* image = loadingImg.Get()) {
        image->SetColor(OverlayGrey);
    }
    if (engine::CanvasGroup* overlay = loadingOverlay.Get()) {
        overlay->SetAlpha(0.0f);
    }
    if (engine::GraphicRaycaster* catcher = raycaster.Get()) {
        catcher->SetEnabled(false);
    }
}

void LoadingController::OnDestroy()
{
    SetScreenCovered(false);
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void LoadingController::Update()
{
    if (isLoading && asyncLoad && asyncLoad->isDone()) {
        EndLoad();
    }
    if (isBGLoading && !waitToShowBGLoad) {
        EndBGLoad();
    }
}

void LoadingController::StartLoad(const std::string& scene, float animTime, float spinnerAlpha, float delay)
{
    if (isLoading || isBGLoading || releasingAfterActivation || awaitingPaint) {
        return;
    }
    engine::Log::Info("LOADER: Starting normal load to " + scene);
    asyncLoad.reset();
    isLoading = true;
    SetInputBlocked(true);
    sceneName = scene;
    justClearedUnused = false;
    ReportSceneChange(scene);
    FadeOverlay(spinnerAlpha, animTime, delay, [this, spinnerAlpha] {
        CoverIfOpaque(spinnerAlpha);
        StartRoutine(PurgeRoutine());
    });
}

void LoadingController::StartLoadTitle(float animTime, float spinnerAlpha, float delay)
{
    StartLoad(StringConst::Scenes::Title, animTime, spinnerAlpha, delay);
}

engine::Routine LoadingController::PurgeRoutine()
{
    engine::Engine& eng = engine::Engine::Current();
    eng.LoadScene(LoadingSceneName);
    engine::AsyncOperationPtr release = eng.ReleaseUnusedAssets();
    co_await *release;
    justClearedUnused = true;
    if (hideOverlays) {
        hideOverlays();
    }
    asyncLoad = eng.LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
}

void LoadingController::StartBGLoad(const std::string& scene)
{
    if (!fastBGLoad || isLoading || isBGLoading || releasingAfterActivation || awaitingPaint) {
        return;
    }
    engine::Log::Info("LOADER: Starting background load to " + scene);
    justClearedUnused = false;
    isBGLoading = true;
    waitToShowBGLoad = true;
    sceneName = scene;
    asyncLoad = engine::Engine::Current().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
    asyncLoad->allowSceneActivation = false;
    ReportSceneChange(scene);
}

void LoadingController::StartBGLoadTitle()
{
    StartBGLoad(StringConst::Scenes::Title);
}

void LoadingController::UnlockBGLoad(float animTime, float spinnerAlpha, float delay)
{
    if (!isBGLoading) {
        return;
    }
    engine::Log::Info("LOADER: Preparing to transition to " + sceneName);
    SetInputBlocked(true);
    FadeOverlay(spinnerAlpha, animTime, delay, [this, spinnerAlpha] {
        CoverIfOpaque(spinnerAlpha);
        waitToShowBGLoad = false;
    });
}

void LoadingController::StartHybridLoad(const std::string& scene, float animTime, float spinnerAlpha,
                                        float delay)
{
    StartBGLoad(scene);
    UnlockBGLoad(animTime, spinnerAlpha, delay);
    StartLoad(scene, animTime, spinnerAlpha, delay);
}

void LoadingController::StartLoadStore()
{
    StartHybridLoad(StringConst::Scenes::Store, 0.25f, 1.0f, 0.0f);
}

void LoadingController::EndBGLoad()
{
    if (hideOverlays) {
        hideOverlays();
    }
    isLoading = true;
    isBGLoading = false;
    if (asyncLoad) {
        asyncLoad->allowSceneActivation = true;
    }
}

void LoadingController::EndLoad()
{
    engine::Log::Info("LOADER: Finishing load to " + sceneName);
    isLoading = false;
    engine::Engine& eng = engine::Engine::Current();
    // The target becomes the active scene, so objects created from now on go with it.
    if (engine::Scene* target = eng.FindScene(sceneName)) {
        eng.SetActiveScene(target);
    }
    if (justClearedUnused) {
        FinishEndLoad();
    } else {
        releasingAfterActivation = true;
        StartRoutine(ReleaseAndFinish());
    }
}

engine::Routine LoadingController::ReleaseAndFinish()
{
    engine::AsyncOperationPtr release = engine::Engine::Current().ReleaseUnusedAssets();
    co_await *release;
    releasingAfterActivation = false;
    FinishEndLoad();
}

void LoadingController::CoverIfOpaque(float alpha)
{
    if (alpha >= 1.0f) {
        SetScreenCovered(true);
    }
}

engine::Routine LoadingController::FinishWhenPainted()
{
    // The new scene is drawn once behind the overlay first: that draw hands the pages it shows to the
    // painter (a plain load ends in the first frame after the scene came, before anything drew it).
    co_await engine::EndOfFrame{};
    const auto start = std::chrono::steady_clock::now();
    co_await engine::WaitUntil{[start] {
        engine::TexturePainter* painter = engine::TexturePainter::Current();
        return painter == nullptr || !painter->Busy() ||
               std::chrono::steady_clock::now() - start > MaxPaintWait;
    }};
    // One more covered frame draws what was painted, so handing it to the renderer falls there too.
    co_await engine::EndOfFrame{};
    awaitingPaint = false;
    Uncover();
}

void LoadingController::FinishEndLoad()
{
    // In a window the new scene's pictures are painted on the painter's threads while the overlay still
    // hides them; the overlay lifts once they are ready. Without a painter nothing waits.
    engine::TexturePainter* painter = engine::TexturePainter::Current();
    if (painter != nullptr && painter->Covered()) {
        awaitingPaint = true;
        StartRoutine(FinishWhenPainted());
        return;
    }
    Uncover();
}

void LoadingController::Uncover()
{
    SetScreenCovered(false);
    SetInputBlocked(false);
    currSceneName = sceneName;
    sceneName.clear();
    FadeOverlay(0.0f, FadeOutSeconds, 0.0f, nullptr);
}

void LoadingController::FadeOverlay(float alpha, float seconds, float delay, std::function<void()> done)
{
    loadOverlayTween.Kill();
    // The fade runs on real time: a change asked for while the game is slowed or stopped still happens.
    if (engine::CanvasGroup* overlay = loadingOverlay.Get()) {
        loadOverlayTween = engine::Tweens::Fade(overlay, alpha, seconds)
                               .SetEase(engine::Ease::OutCubic)
                               .SetDelay(delay)
                               .SetUnscaled();
        if (done) {
            loadOverlayTween.OnComplete(std::move(done));
        }
    } else if (done) {
        loadOverlayTween = engine::Tweens::DelayedCall(delay + seconds, std::move(done), true);
    } else {
        loadOverlayTween = engine::Tween();
    }
}

void LoadingController::SetInputBlocked(bool blocked)
{
    engine::Engine::Current().Service<engine::TapDispatcher>().SetInputEnabled(!blocked);
    if (engine::GraphicRaycaster* catcher = raycaster.Get()) {
        catcher->SetEnabled(blocked);
    }
}

void LoadingController::ReportSceneChange(const std::string& scene)
{
    std::string hill = std::to_string(SaveManager::currentWorld + 1);
    AnalyticsEvents::Parameters viewed{{"Scene", scene}};
    if (scene == StringConst::Scenes::Game) {
        viewed.emplace_back("Hill", hill);
    }
    AnalyticsEvents::LogEventFacebook("Viewed Scene", viewed);
    AnalyticsEvents::LogEventDDNA("Viewed Scene", viewed);
    AnalyticsAdjust::LogEvent("screen_view", AnalyticsAdjust::Parameters{{"screen", scene}, {"hill", hill}});
}
