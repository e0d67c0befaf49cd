#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/OnScreenKeyboard.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/EngineService.h"

union SDL_Event;

namespace engine {

// The device input of one frame: the primary touch (the left mouse button or the first finger on the
// desktop), the accelerometer, the back key and the on-screen keyboard. Sources (SDL events, a script)
// queue events; the platform pump at the start of each frame applies them in order, so every reader in the
// frame sees the same state. Positions are pixels with the origin at the bottom-left. Obtained with
// Engine::Service<InputSystem>() or InputSystem::Current(); main thread only.
class InputSystem final : public EngineService {
public:
    // Accelerometer reading of a device lying level, in g.
    static constexpr Vec3 Level{0.0f, 0.0f, -1.0f};
    // Tilt in g that one arrow key gives on the desktop.
    static constexpr float ArrowKeyTilt = 0.5f;

    InputSystem() = default;
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The running engine's input.
    static InputSystem& Current();

    // State of the current frame --------------------------------------------------------------------

    // The primary touch went down this frame.
    bool GetTouchDown() const { return touchDown; }
    // The primary touch is down (held) now.
    bool GetTouch() const { return touchHeld; }
    // The primary touch was released this frame.
    bool GetTouchUp() const { return touchUp; }
    // Last known position of the primary touch, in pixels from the bottom-left corner.
    Vec2 TouchPosition() const { return touchPosition; }
    // Where the primary touch last went down. A quick flick can go down, move and come up within one
    // frame: TouchPosition() then already reads the release, and this still reads the press.
    Vec2 TouchDownPosition() const { return touchDownPosition; }
    // Accelerometer x, y, z in g.
    Vec3 Acceleration() const { return acceleration; }
    // The back key (Escape on the desktop) went down this frame.
    bool GetBackKeyDown() const { return backDown; }

    // On-screen keyboard ------------------------------------------------------------------------------

    // Opens the keyboard; an earlier one still open loses focus.
    std::shared_ptr<OnScreenKeyboard> OpenKeyboard(KeyboardOptions options);
    // The open keyboard, or nullptr.
    std::shared_ptr<OnScreenKeyboard> ActiveKeyboard() const;

    // Sources -------------------------------------------------------------------------------------------

    // Queues an event for the next platform pump.
    void Queue(InputEvent event);
    // Plays a script from the next pump on (its frame 0); replaces any earlier script. A script that
    // waits for log lines listens to the log from now on.
    void SetScript(ScriptedInput script);
    void ClearScript();
    // What the script's waiting steps ask the program (the app sets them; tests may).
    void SetScriptProbes(ScriptProbes probes) { scriptProbes = std::move(probes); }
    // Frames the script has been played for so far.
    int ScriptFrame() const { return script ? script->frame() : 0; }
    // True once a waiting step of the script was not met within its limit (an error line said which).
    bool ScriptFailed() const { return script && script->Failed(); }
    // Drops everything queued and returns to rest (touch up, level, no keyboard).
    void Reset();

    // SDL (desktop; defined with the SDL backend). The app calls this for every SDL event it polls, before
    // Engine::Frame; window coordinates are converted to pixels with the origin at the bottom-left.
    void HandleSdlEvent(const SDL_Event& event);

    // Applies the queued and scripted events for this frame (phase 2).
    void OnPlatformPump() override;
    // A lost focus releases the touch and closes the keyboard as having lost focus.
    void OnApplicationPause(bool paused) override;

private:
    void Apply(const InputEvent& event);
    void UpdateArrowTilt();
    void StopListeningToLog();

    std::vector<InputEvent> pending;
    std::optional<ScriptedInput> script;
    ScriptProbes scriptProbes;
    // The log sink that feeds the script's log waits (-1: none).
    int logSink = -1;
    std::shared_ptr<OnScreenKeyboard> keyboard;
    Vec2 touchPosition;
    Vec2 touchDownPosition;
    Vec3 acceleration = Level;
    bool touchDown = false;
    bool touchHeld = false;
    bool touchUp = false;
    bool backDown = false;
    // Desktop arrow keys held (left, right, down, up) and the finger standing for the primary touch.
    bool arrows[4] = {false, false, false, false};
    long long primaryFinger = -1;
};

} // namespace engine
