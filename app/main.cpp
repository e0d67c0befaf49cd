#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Options.h"
#include "QuitSignal.h"
#include "app/Registration.h"
#include "core/CoreScenes.h"
#include "core/LoadingController.h"
#include "core/SplashAnimation.h"
#include "engine/audio/AudioService.h"
#include "engine/base/FrameTimeReport.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TapTarget.h"
#include "engine/render/RenderService.h"
#include "engine/render/TexturePainter.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FramePhaseClock.h"
#include "engine/toolkit/TouchBridge.h"
#include "platform/DesktopPlatform.h"
#include "platform/Device.h"
#include "run_ui/GameUIManager.h"

namespace {

// Says which signal ended the frame loop, when one did.
void ReportSignal()
{
    if (QuitSignal::Requested()) {
        engine::Log::Info("Quitting on signal " + std::to_string(QuitSignal::Number()));
    }
}

// What the input script's waiting steps see: the scene the player is on once its change has ended, and
// objects by path (or, for a bare name, by name) where a tap would reach them.
engine::ScriptProbes ScriptProbesOf(engine::Engine& eng)
{
    engine::ScriptProbes probes;
    probes.sceneName = [&eng]() -> std::string {
        if (const LoadingController* loader = LoadingController::instance.Get()) {
            if (!loader->sceneName.empty()) {
                return std::string();
            }
            if (!loader->currSceneName.empty()) {
                return loader->currSceneName;
            }
        }
        return eng.ActiveSceneName();
    };
    probes.shownObject = [&eng](const std::string& path) -> std::optional<engine::Vec2> {
        // A bare name is the first active object of that name (a template of that name may lie inactive).
        engine::GameObject* object =
            path.find('/') == std::string::npos ? eng.FindObject(path) : eng.FindByPath(path);
        return object != nullptr ? engine::ShownTapPoint(*object) : std::nullopt;
    };
    return probes;
}

// A waiting step of the input script not met in time ends the run as failed.
bool ScriptFailed()
{
    return engine::InputSystem::Current().ScriptFailed();
}

// Runs fixed 1/60 s frames without a window and prints a one-line summary.
int RunHeadless(engine::Engine& eng, const Options& options)
{
    auto& render = eng.Service<engine::RenderService>();
    int width = platform::Device::Get().ScreenWidth();
    int height = platform::Device::Get().ScreenHeight();
    if (!options.screenshotDir.empty()) {
        // The software renderer draws the same picture the window shows.
        auto surface = engine::Window::OpenHeadless(width, height);
        if (!surface) {
            std::fprintf(stderr, "tumblezot: cannot draw offscreen for screenshots\n");
            return 1;
        }
        render.AttachWindow(std::move(surface));
        render.SetScreenshots(options.screenshotDir, options.screenshotEvery);
    } else {
        render.AttachWindow(engine::Window::OpenNull(width, height));
    }
    auto wallStart = std::chrono::steady_clock::now();
    int frames = options.frames < 0 ? 600 : options.frames;
    int ran = 0;
    while (ran < frames && !QuitSignal::Requested() && !ScriptFailed()) {
        eng.Frame(1.0 / 60.0);
        ++ran;
    }
    ReportSignal();
    eng.BroadcastApplicationQuit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("headless: %d frames, %.3f s simulated, %.3f s wall, scene %s\n", ran, eng.clock().gameTime,
                wall, eng.ActiveSceneName().c_str());
    if (ScriptFailed()) {
        std::fprintf(stderr, "tumblezot: the input script failed after %d frames\n", ran);
        return 1;
    }
    return 0;
}

// One line on where a long window frame's time went: the events, each phase of the engine's frame and,
// within the render phase, the pictures painted and handed to the renderer and the present.
std::string LongFrameLine(long long frame, const std::string& scene, double frameSeconds, double eventSeconds,
                          const engine::RenderDevice::FrameCosts& costs)
{
    static const char* const names[] = {"time",     "pump",   "starts", "fixed",  "update",
                                        "routines", "tweens", "late",   "render", "flush"};
    static_assert(std::size(names) == engine::FramePhaseClock::PhaseCount);
    const auto ms = [](double seconds) {
        char text[32];
        std::snprintf(text, sizeof(text), "%.1f", seconds * 1000.0);
        return std::string(text);
    };
    std::string line = "Long frame " + std::to_string(frame) + " (" + scene + "): " + ms(frameSeconds) +
                       " ms: events " + ms(eventSeconds);
    const engine::FramePhaseClock::Seconds& phases = engine::FramePhaseClock::LastFrame();
    for (std::size_t i = 0; i < phases.size(); ++i) {
        line += std::string(", ") + names[i] + " " + ms(phases[i]);
        if (static_cast<engine::FramePhase>(i) == engine::FramePhase::Render) {
            line += " (paint " + ms(costs.paintSeconds) + ", upload " + ms(costs.uploadSeconds) + " in " +
                    std::to_string(costs.uploads) + ", present " + ms(costs.presentSeconds) + ")";
        }
    }
    if (!engine::FramePhaseClock::LastSlowestStep().empty()) {
        line += "; slowest step: " + engine::FramePhaseClock::LastSlowestStep() + " " +
                ms(engine::FramePhaseClock::LastSlowestStepSeconds()) + " ms";
    }
    return line;
}

// Runs the game in a window until it is closed.
int RunWindow(engine::Engine& eng, const Options& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "No display available (%s); run with --headless to play without a window.\n",
                     SDL_GetError());
        return 1;
    }
    auto window = engine::Window::Open("Tumblezot", options.screenWidth, options.screenHeight);
    if (!window) {
        std::fprintf(stderr, "No display available (%s); run with --headless to play without a window.\n",
                     SDL_GetError());
        return 1;
    }
    eng.Service<engine::RenderService>().AttachWindow(std::move(window));
    // Sprite pages are painted on these threads from when they are built until first drawn, instead of
    // all at once in the first frame that draws them; a frame that shows new pages paints them here side
    // by side. Headless runs paint as they draw.
    engine::TexturePainter painter(3);
    if (!options.screenshotDir.empty()) {
        eng.Service<engine::RenderService>().SetScreenshots(options.screenshotDir, options.screenshotEvery);
    }
    if (!platform::Device::Get().ScreenSleepAllowed()) {
        SDL_DisableScreenSaver();
    }
    eng.Service<engine::AudioService>().OpenDevice();
    // TZ_FRAME_REPORT=1 prints the window's frame times at exit.
    const char* reportSetting = std::getenv("TZ_FRAME_REPORT");
    const bool reportFrames = reportSetting != nullptr && std::string(reportSetting) == "1";
    engine::FrameTimeReport frameReport;
    // The report also says where each long frame's time went, as it happens.
    engine::FramePhaseClock::SetEnabled(reportFrames);
    const double counterSeconds = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running && !QuitSignal::Requested() && !ScriptFailed()) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            engine::InputSystem::Current().HandleSdlEvent(event);
            if (event.type == SDL_QUIT) {
                running = false;
            } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                platform::Device::Get().SetScreenSize(event.window.data1, event.window.data2);
            } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                eng.BroadcastApplicationPause(true);
            } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                eng.BroadcastApplicationPause(false);
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        eng.Frame(dt);
        if (reportFrames) {
            const double frameSeconds =
                static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * counterSeconds;
            frameReport.Add(frameSeconds, eng.ActiveSceneName());
            if (frameSeconds * 1000.0 > engine::FrameTimeReport::LongFrameMs) {
                engine::Log::Info(
                    LongFrameLine(static_cast<long long>(eng.clock().frameCount), eng.ActiveSceneName(),
                                  frameSeconds, static_cast<double>(now - frameStart) * counterSeconds,
                                  eng.Service<engine::RenderService>().device().LastFrameCosts()));
            }
        }
    }
    ReportSignal();
    eng.BroadcastApplicationQuit();
    for (const std::string& line : frameReport.Lines()) {
        std::printf("%s\n", line.c_str());
    }
    return ScriptFailed() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QuitSignal::Install();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tumblezot: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    engine::EngineConfig config;
    // Headless runs reproduce with the default seed; in a window every drop differs unless --seed is given.
    config.seed = options->headless || options->seedGiven ? options->seed : engine::OsRandomBits();
    engine::Engine eng(config);
    eng.openUrl = options->openUrl;
    platform::DesktopPlatformConfig platformConfig;
    platformConfig.headless = options->headless;
    platformConfig.settingsFile = options->settingsFile;
    platformConfig.deviceFlags = options->deviceFlags;
    platformConfig.adsMode = options->adsMode;
    if (!platform::InstallDesktopPlatform(platformConfig)) {
        std::fprintf(stderr, "%s", UsageText().c_str());
        return 2;
    }
    // Input first, so touches reach the toolkit's tappable items in the same platform pump.
    engine::InputSystem::Current();
    eng.Service<engine::TouchBridge>();
    if (!options->script.empty()) {
        auto script = engine::ScriptedInput::LoadFile(options->script);
        if (!script) {
            std::fprintf(stderr, "tumblezot: cannot use the input script %s\n", options->script.c_str());
            return 2;
        }
        engine::InputSystem::Current().SetScriptProbes(ScriptProbesOf(eng));
        engine::InputSystem::Current().SetScript(std::move(*script));
        // A scripted run ends its drops by the back key in every build, so one script plays the same game
        // in debug, optimised and sanitizer builds.
        GameUIManager::debugEndOnBackKey = true;
    }
    Registration::RegisterGame(eng);
    if (!options->scene.empty()) {
        if (!eng.HasScene(options->scene) || options->scene == CoreScenes::FirstSceneName) {
            std::fprintf(stderr, "tumblezot: no scene named %s\n", options->scene.c_str());
            return 2;
        }
        SplashAnimation::handOverScene = options->scene;
    }
    eng.RunStartupHooks(engine::StartupStage::BeforeSplash);
    eng.RunStartupHooks(engine::StartupStage::BeforeFirstScene);
    CoreScenes::LoadFirstScene(eng);
    int code = options->headless ? RunHeadless(eng, *options) : RunWindow(eng, *options);
    platform::ShutdownDesktopPlatform();
    return code;
}
