#pragma once

#include <functional>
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

// What a waiting step of a script waits for.
enum class ScriptWaitKind {
    Scene,     // the scene the player sees is `name`
    Object,    // the object at the '/' path `name` is shown (see ScriptProbes)
    Log,       // a log line containing `name` was written since the step before was reached
    ObjectTap, // the object at `name` is shown; then it is tapped where it lies on the screen
};

// A step of a script that holds the script's steps after it until its condition holds.
struct ScriptWait {
    ScriptWaitKind kind = ScriptWaitKind::Scene;
    std::string name;
    // Frames the condition is looked for, from the step's first look; past them the script fails.
    int limit = 3600;
    // Frames after the step before was reached at which the first look comes; none: just after the
    // events of the step before were played (at once when there were none).
    std::optional<int> after;
    // ObjectTap: frames between the touch going down and up (at least 1).
    int hold = 1;
};

// What a script's waiting steps ask of the running program. The app fills them in from its scenes and
// objects; an unset probe never satisfies its waits.
struct ScriptProbes {
    // The name of the scene the player is on now ("" while none is).
    std::function<std::string()> sceneName;
    // Where a tap on the object at a '/' path lands, in pixels from the bottom-left corner, when the
    // object is shown (active, on the screen and reached by a tap there); none otherwise.
    std::function<std::optional<Vec2>(const std::string& path)> shownObject;
};

// Input played by frame, and steps that wait for what the program shows. Events are keyed to frames counted
// from the first pump after the script was set (frame 0), or to frames after the last waiting step was met.
// Built in code by tests or loaded from a JSON list for headless runs (--script FILE):
//   [{"frame": 10, "type": "down", "x": 640, "y": 360}, {"frame": 12, "type": "up", "x": 700, "y": 360},
//    {"frame": 20, "type": "swipe", "x": 100, "y": 300, "toX": 600, "toY": 300, "frames": 10},
//    {"frame": 30, "type": "tap", "x": 640, "y": 360}, {"frame": 40, "type": "tilt", "x": 0.5, "y": 0, "z":
//    -0.87},
//    {"frame": 50, "type": "back"}, {"frame": 60, "type": "text", "text": "Bob"},
//    {"frame": 61, "type": "keyboard", "status": "done"},
//    {"wait": "scene", "name": "Title", "limit": 1200}, {"after": 30, "type": "tap", "x": 640, "y": 185},
//    {"wait": "log", "text": "LOADER: Finishing load to Game"}, {"type": "tap", "object": "Pedal"},
//    {"wait": "object", "name": "Bottom/ContinueButton", "after": 60}]
// Types: down, move, up, tap (down, up a frame later), swipe (down, moves over "frames", then up), tilt,
// back, text (sets the keyboard's text), type (types into it), delete, keyboard (status: "done",
// "cancelled" or "lostFocus").
// "frame": N plays an event on frame N whatever the waits do; "after": N plays it N frames after the last
// waiting step above it was met (frame N of the script when there is none). Waiting steps run in list order:
// "wait" is "scene", "object" (with "name") or "log" (with "text"); "limit" (default 3600) is the frames
// it may take, after which the script fails; "after" delays its first look. A tap with "object" instead of
// "x" and "y" is a waiting step too: it waits for the object to be shown and taps it there.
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

    // Adds a waiting step after those already added; events added with After() from now on play relative
    // to the frame it is met on.
    ScriptedInput& Wait(ScriptWait wait);
    // Adds an event `frames` frames after the last waiting step added so far is met (after the script's
    // start when there is none). Negative frames are ignored.
    ScriptedInput& After(int frames, InputEvent event);

    // Looks at the waiting steps due on the current frame (met ones let the events after them play from
    // this frame on), then returns the events of the current frame in the order added and moves to the
    // next frame. Once the script failed, it returns nothing more.
    std::vector<InputEvent> TakeFrame(const ScriptProbes& probes = {});
    // A log line was written; the waiting step for a log line looks for it.
    void NoteLogLine(std::string_view text);
    // True when the script has a step waiting for a log line (so the log must be listened to).
    bool WaitsForLog() const;
    // The frame the next TakeFrame plays.
    int frame() const { return currentFrame; }
    // True once every event was played and every waiting step was met.
    bool Finished() const;
    // True once a waiting step was not met within its limit; Failure() says which (the error line logged).
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }
    // Last frame holding an event scheduled so far (-1 when none); waiting steps not yet met add more.
    int LastFrame() const;

private:
    // A waiting step with the events that play after it, keyed by frames after it is met.
    struct Block {
        ScriptWait wait;
        std::multimap<int, InputEvent> events;
        // Its entry in the script file (-1 when built in code).
        int entry = -1;
    };

    // Sets the next waiting step's first look from the frame the step before was reached on.
    void PlanNextWait();
    bool Met(const ScriptWait& wait, const ScriptProbes& probes, std::optional<Vec2>& tapPoint) const;
    // Schedules an event a number of frames after the frame the last step was reached on.
    void Schedule(long long atFrame, InputEvent event);
    void Fail(std::size_t index);

    // Events by frame; those of one frame keep the order they were added in.
    std::multimap<int, InputEvent> events;
    // The waiting steps in order and the index of the next one to be met.
    std::vector<Block> blocks;
    std::size_t nextBlock = 0;
    // Frame of the next waiting step's first look, and the frame the step before it was reached on.
    long long nextLook = 0;
    bool lookPlanned = false;
    int reachedFrame = 0;
    // The last frame holding an event that plays after the step reached last (-1: none).
    long long lastScheduled = -1;
    // A line the next log wait looks for was written since the step before it was reached.
    bool logSeen = false;
    std::string failure;
    int currentFrame = 0;
};

} // namespace engine
