#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/OnScreenKeyboard.h"

namespace engine {

// What an input event does.
enum class InputEventType {
    TouchDown,      // the primary touch goes down at position
    TouchMove,      // the primary touch (or the mouse) moves to position
    TouchUp,        // the primary touch is released at position
    Tilt,           // the accelerometer reads acceleration
    Back,           // the back key is pressed
    KeyboardText,   // the open keyboard's text becomes text
    KeyboardType,   // text is typed into the open keyboard
    KeyboardDelete, // the last character of the open keyboard is deleted
    KeyboardClose,  // the open keyboard closes with status
};

// One event from an input source.
struct InputEvent {
    InputEventType type = InputEventType::TouchMove;
    // Pixels from the bottom-left corner.
    Vec2 position;
    // In g.
    Vec3 acceleration;
    std::string text;
    KeyboardStatus status = KeyboardStatus::Done;
};

// Input played by frame: events keyed to frames counted from the first pump after the script was set
// (frame 0). Built in code by tests or loaded from a JSON list for headless runs (--script FILE):
//   [{"frame": 10, "type": "down", "x": 640, "y": 360}, {"frame": 12, "type": "up", "x": 700, "y": 360},
//    {"frame": 20, "type": "swipe", "x": 100, "y": 300, "toX": 600, "toY": 300, "frames": 10},
//    {"frame": 30, "type": "tap", "x": 640, "y": 360}, {"frame": 40, "type": "tilt", "x": 0.5, "y": 0, "z":
//    -0.87},
//    {"frame": 50, "type": "back"}, {"frame": 60, "type": "text", "text": "Bob"},
//    {"frame": 61, "type": "keyboard", "status": "done"}]
// Types: down, move, up, tap (down, up a frame later), swipe (down, moves over "frames", then up), tilt,
// back, text (sets the keyboard's text), type (types into it), delete, keyboard (status: "done",
// "cancelled" or "lostFocus").
class ScriptedInput {
public:
    // Parses a JSON list; none (with an error line naming the entry) when anything is malformed.
    static std::optional<ScriptedInput> Parse(std::string_view json);
    // Reads and parses a script file; none with an error line when unreadable or malformed.
    static std::optional<ScriptedInput> LoadFile(const std::string& path);

    // Adds one event at a frame (negative frames are ignored).
    ScriptedInput& Add(int atFrame, InputEvent event);
    ScriptedInput& TouchDown(int atFrame, Vec2 position);
    ScriptedInput& TouchMove(int atFrame, Vec2 position);
    ScriptedInput& TouchUp(int atFrame, Vec2 position);
    // Down at atFrame, up at atFrame + holdFrames (at least one frame later).
    ScriptedInput& Tap(int atFrame, Vec2 position, int holdFrames = 1);
    // Down at `from` on atFrame, a move on each following frame closer to `to`, up at `to` on
    // atFrame + frames (frames at least 1).
    ScriptedInput& Swipe(int atFrame, Vec2 from, Vec2 to, int frames);
    ScriptedInput& Tilt(int atFrame, Vec3 acceleration);
    ScriptedInput& Back(int atFrame);
    ScriptedInput& KeyboardText(int atFrame, std::string text);
    ScriptedInput& KeyboardClose(int atFrame, KeyboardStatus status);

    // The events of the current frame, in the order added; then moves to the next frame.
    std::vector<InputEvent> TakeFrame();
    // The frame the next TakeFrame plays.
    int frame() const { return currentFrame; }
    // True once every event was played.
    bool Finished() const;
    // Last frame holding an event (-1 when empty).
    int LastFrame() const;

private:
    // Events by frame; those of one frame keep the order they were added in.
    std::multimap<int, InputEvent> events;
    int currentFrame = 0;
};

} // namespace engine
