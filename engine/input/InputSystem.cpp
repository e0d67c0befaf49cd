/*
 * Turns queued and scripted events into one stable input state per frame. Sources call Queue at
 * any point between pumps; OnPlatformPump clears the one-frame flags and then feeds each event
 * through Apply, device events before the script's. Held state such as the touch, its position and
 * the tilt carries over from frame to frame. A script that waits for log lines also has a log
 * sink, whose lifetime is tied to the script and to this object.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

InputSystem::~InputSystem()
{
    // The sink's lambda captures this, so it must be removed before the object goes away.
    StopListeningToLog();
}

InputSystem& InputSystem::Current()
{
    return Engine::Current().Service<InputSystem>();
}

std::shared_ptr<OnScreenKeyboard> InputSystem::OpenKeyboard(KeyboardOptions options)
{
    if (keyboard) {
        // Whoever still holds the earlier keyboard learns from this status that it was displaced.
        keyboard->Close(KeyboardStatus::LostFocus);
    }
    keyboard = std::make_shared<OnScreenKeyboard>(std::move(options));
    return keyboard;
}

std::shared_ptr<OnScreenKeyboard> InputSystem::ActiveKeyboard() const
{
    // The pointer is kept after a keyboard closes, so visibility decides whether it counts as
    // active.
    return keyboard && keyboard->IsVisible() ? keyboard : nullptr;
}

void InputSystem::Queue(InputEvent event)
{
    pending.push_back(std::move(event));
}

void InputSystem::SetScript(ScriptedInput value)
{
    // The old sink goes first; otherwise its id would be overwritten below and it could no longer
    // be removed.
    StopListeningToLog();
    script = std::move(value);
    if (script->WaitsForLog()) {
        logSink = Log::AddSink([this](const LogRecord& record) {
            if (script) {
                script->NoteLogLine(record.text);
            }
        });
    }
}

void InputSystem::ClearScript()
{
    StopListeningToLog();
    script.reset();
}

void InputSystem::StopListeningToLog()
{
    if (logSink >= 0) {
        Log::RemoveSink(logSink);
        // Going back to -1 makes repeated calls harmless, as when ClearScript is followed by the
        // destructor.
        logSink = -1;
    }
}

void InputSystem::Reset()
{
    pending.clear();
    // The script goes together with its log sink, but the probes set through SetScriptProbes are
    // kept.
    ClearScript();
    if (keyboard) {
        keyboard->Close(KeyboardStatus::LostFocus);
    }
    keyboard.reset();
    touchPosition = {};
    touchDownPosition = {};
    acceleration = Level;
    touchDown = touchHeld = touchUp = backDown = false;
    for (bool& held : arrows) {
        held = false;
    }
    primaryFinger = -1;
}

void InputSystem::OnPlatformPump()
{
    // These three flags last exactly from one pump to the next; touchHeld is left alone because it
    // describes a continuing state.
    touchDown = false;
    touchUp = false;
    backDown = false;
    // Device events first (they happened before this frame), then the script's events for the frame.
    std::vector<InputEvent> events;
    // Swapping empties the queue before anything is applied, so an event queued during Apply waits
    // for the next frame and cannot disturb this loop.
    events.swap(pending);
    for (const InputEvent& e : events) {
        Apply(e);
    }
    if (script) {
        for (const InputEvent& e : script->TakeFrame(scriptProbes)) {
            Apply(e);
        }
    }
}

void InputSystem::OnApplicationPause(bool paused)
{
    if (!paused) {
        return;
    }
    if (touchHeld) {
        InputEvent up;
        up.type = InputEventType::TouchUp;
        up.position = touchPosition;
        // The release is queued, not applied, so that touchUp is raised by the next pump and stays
        // visible for that whole frame; set here, that pump would clear it.
        Queue(std::move(up));
    }
    if (keyboard) {
        keyboard->Close(KeyboardStatus::LostFocus);
    }
}

void InputSystem::Apply(const InputEvent& e)
{
    switch (e.type) {
    case InputEventType::TouchDown:
        touchPosition = e.position;
        // A second press while held only moves the position. A press and release in the same frame
        // leave touchDown and touchUp both true and touchHeld false.
        if (!touchHeld) {
            touchDown = true;
            touchHeld = true;
            touchDownPosition = e.position;
        }
        break;
    case InputEventType::TouchMove:
        touchPosition = e.position;
        break;
    case InputEventType::TouchUp:
        touchPosition = e.position;
        // A release with nothing held updates the position but reports no touchUp, so duplicate
        // releases do no harm.
        if (touchHeld) {
            touchHeld = false;
            touchUp = true;
        }
        break;
    case InputEventType::Tilt:
        acceleration = e.acceleration;
        break;
    case InputEventType::Back:
        backDown = true;
        break;
    case InputEventType::KeyboardText:
        if (keyboard) {
            keyboard->SetText(e.text);
        }
        break;
    case InputEventType::KeyboardType:
        if (keyboard) {
            keyboard->Type(e.text);
        }
        break;
    case InputEventType::KeyboardDelete:
        if (keyboard) {
            keyboard->Backspace();
        }
        break;
    case InputEventType::KeyboardClose:
        if (keyboard) {
            keyboard->Close(e.status);
        }
        break;
    }
}

void InputSystem::UpdateArrowTilt()
{
    // Opposite arrows cancel out. Right alone gives x = 0.5 and z = -sqrt(0.75), about -0.866;
    // right and up together give z of about -0.707. The max below keeps the root's argument from
    // going negative if ArrowKeyTilt is raised.
    float x = (arrows[1] ? ArrowKeyTilt : 0.0f) - (arrows[0] ? ArrowKeyTilt : 0.0f);
    float y = (arrows[3] ? ArrowKeyTilt : 0.0f) - (arrows[2] ? ArrowKeyTilt : 0.0f);
    // The reading keeps a length of 1 g, as a device tilted in place would give.
    float z = -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
    InputEvent e;
    e.type = InputEventType::Tilt;
    e.acceleration = Vec3(x, y, z);
    // Going through the queue keeps the tilt in order with other events and constant within a
    // frame.
    Queue(std::move(e));
}

} // namespace engine
