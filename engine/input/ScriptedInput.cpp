/*
 * Turns a JSON list or builder calls into input events keyed by frame, and hands them out frame by
 * frame. Parse checks the entries one by one and gives back a script only if they all pass. Events
 * with a fixed frame go into one ordered map; those that follow a waiting step stay in its block,
 * keyed by offset. TakeFrame, called once per frame, looks at the next waiting step and, once it
 * is met, moves its events into the shared map at real frames. Log steps also depend on
 * NoteLogLine being told of lines as they are written. A step that runs out of frames ends the
 * script.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/FileText.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Bounds of a script. Frames past this lie beyond any run (nearly three weeks of play); a hold or swipe
// longer than the frame range, or coordinates beyond these, are not input a device can give.
constexpr long long MaxFrame = 100000000;
// This also bounds what one entry can add before Parse compares the total with MaxEvents: a swipe
// of 3600 frames makes 3601 events.
constexpr double MaxSwipeFrames = 3600; // a minute of moves, one event per frame
constexpr double MaxPixel = 1e6;
constexpr double MaxTilt = 100.0; // in g
constexpr std::size_t MaxEvents = 1000000;
constexpr std::size_t MaxScriptBytes = 16u << 20;

// Names must match exactly, case included. Visible has no name here, since a closing event cannot
// leave the keyboard open.
std::optional<KeyboardStatus> StatusFromName(const std::string& name)
{
    if (name == "done") {
        return KeyboardStatus::Done;
    }
    if (name == "cancelled") {
        return KeyboardStatus::Cancelled;
    }
    if (name == "lostFocus") {
        return KeyboardStatus::LostFocus;
    }
    return std::nullopt;
}

bool IsNumber(const JsonValue& entry, const char* key)
{
    auto it = entry.find(key);
    return it != entry.end() && it->is_number();
}

// A missing key and a value that is not a number both give the fallback, so callers that require
// the key ask IsNumber first.
double Number(const JsonValue& entry, const char* key, double fallback = 0.0)
{
    auto it = entry.find(key);
    return (it != entry.end() && it->is_number()) ? it->get<double>() : fallback;
}

// True when every key present is a number within -limit..limit.
bool NumbersWithin(const JsonValue& entry, std::initializer_list<const char*> keys, double limit)
{
    // A missing key, or one that holds no number, reads as 0 and passes. Required keys therefore
    // need their own check.
    return std::all_of(keys.begin(), keys.end(), [&](const char* key) {
        const double value = Number(entry, key);
        return value >= -limit && value <= limit;
    });
}

// Gives an empty string both for a missing key and for a value of another type, so callers that
// need text only have to test for empty.
std::string Text(const JsonValue& entry, const char* key)
{
    auto it = entry.find(key);
    return (it != entry.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// A whole number of frames from 0 to MaxFrame under the key, when it is one.
std::optional<int> Frames(const JsonValue& entry, const char* key)
{
    auto it = entry.find(key);
    // The JSON library keeps 10.0 as a floating-point number, so it is refused although its value
    // is whole. The range is checked before the cast below, and MaxFrame fits an int.
    if (it == entry.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > MaxFrame) {
        return std::nullopt;
    }
    return static_cast<int>(it->get<long long>());
}

std::string FramesRule(const char* key)
{
    return std::string("\"") + key + "\" must be a whole number from 0 to " + std::to_string(MaxFrame);
}

// Reads a waiting step ("wait", or a tap on an "object"); false (with the reason) when it is malformed.
bool ReadWait(const JsonValue& entry, ScriptWait& wait, std::string& reason)
{
    if (entry.contains("frame")) {
        reason = "a waiting step plays in list order: it takes \"after\", not \"frame\"";
        return false;
    }
    if (entry.contains("after")) {
        wait.after = Frames(entry, "after");
        if (!wait.after) {
            reason = FramesRule("after");
            return false;
        }
    }
    if (entry.contains("limit")) {
        std::optional<int> limit = Frames(entry, "limit");
        // Zero is refused because the first look already uses up one frame of the limit.
        if (!limit || *limit < 1) {
            reason = "\"limit\" must be a whole number from 1 to " + std::to_string(MaxFrame);
            return false;
        }
        wait.limit = *limit;
    }
    if (entry.contains("object")) {
        // "object" is looked at before "wait", so an entry with both is read as a tap and needs
        // "type": "tap".
        wait.kind = ScriptWaitKind::ObjectTap;
        wait.name = Text(entry, "object");
        if (wait.name.empty()) {
            reason = "\"object\" must be the path of an object";
            return false;
        }
        if (Text(entry, "type") != "tap") {
            reason = "only a \"tap\" may name an \"object\"";
            return false;
        }
        const double hold = Number(entry, "hold", 1.0);
        // The upper bound has to be checked before the cast to int, because converting a double
        // that int cannot hold is undefined. Written as a negated comparison, the test would turn
        // down NaN as well.
        if (!(hold <= static_cast<double>(MaxFrame))) {
            reason = "\"hold\" must be at most " + std::to_string(MaxFrame) + " frames";
            return false;
        }
        // Fractions are cut off and small values raised: 2.7 gives 2 frames, while 0 or -5 gives
        // 1, so the release falls on a later frame than the press.
        wait.hold = std::max(1, static_cast<int>(std::max(hold, 1.0)));
        return true;
    }
    const std::string kind = Text(entry, "wait");
    // A log step keeps its text in the same field that the other kinds use for a name; only the
    // JSON key differs.
    const char* nameKey = kind == "log" ? "text" : "name";
    if (kind == "scene") {
        wait.kind = ScriptWaitKind::Scene;
    } else if (kind == "object") {
        wait.kind = ScriptWaitKind::Object;
    } else if (kind == "log") {
        wait.kind = ScriptWaitKind::Log;
    } else {
        reason = "\"wait\" must be \"scene\", \"object\" or \"log\"";
        return false;
    }
    wait.name = Text(entry, nameKey);
    if (wait.name.empty()) {
        reason = std::string("a \"") + kind + "\" wait needs a non-empty \"" + nameKey + "\"";
        return false;
    }
    return true;
}

// Adds one event entry at a frame; false (with the reason) when it is malformed.
bool AddEntry(ScriptedInput& script, const JsonValue& entry, int frame, std::string& reason)
{
    std::string type = Text(entry, "type");
    bool needsPoint = type == "down" || type == "move" || type == "up" || type == "tap" || type == "swipe";
    // Number would silently turn a missing coordinate into 0, so a touch without both is refused
    // here. The end point of a swipe is checked in its own branch.
    if (needsPoint && (!IsNumber(entry, "x") || !IsNumber(entry, "y"))) {
        reason = "\"x\" and \"y\" are needed";
        return false;
    }
    // Every type except tilt is held to the pixel range, whether or not it uses a position. The
    // check comes before the casts to float.
    if (type == "tilt" ? !NumbersWithin(entry, {"x", "y", "z"}, MaxTilt)
                       : !NumbersWithin(entry, {"x", "y", "toX", "toY"}, MaxPixel)) {
        reason = "a position or tilt is out of range";
        return false;
    }
    Vec2 point(static_cast<float>(Number(entry, "x")), static_cast<float>(Number(entry, "y")));
    if (type == "down") {
        script.TouchDown(frame, point);
    } else if (type == "move") {
        script.TouchMove(frame, point);
    } else if (type == "up") {
        script.TouchUp(frame, point);
    } else if (type == "tap") {
        const double hold = Number(entry, "hold", 1.0);
        if (!(hold <= static_cast<double>(MaxFrame))) {
            reason = "\"hold\" must be at most " + std::to_string(MaxFrame) + " frames";
            return false;
        }
        script.Tap(frame, point, std::max(1, static_cast<int>(std::max(hold, 1.0))));
    } else if (type == "swipe") {
        if (!IsNumber(entry, "toX") || !IsNumber(entry, "toY")) {
            reason = "\"toX\" and \"toY\" are needed";
            return false;
        }
        const double frames = Number(entry, "frames", 1.0);
        if (!(frames <= MaxSwipeFrames)) {
            reason = "\"frames\" must be at most " + std::to_string(static_cast<int>(MaxSwipeFrames));
            return false;
        }
        script.Swipe(frame, point,
                     Vec2(static_cast<float>(Number(entry, "toX")), static_cast<float>(Number(entry, "toY"))),
                     std::max(1, static_cast<int>(std::max(frames, 1.0))));
    } else if (type == "tilt") {
        // Missing axes get defaults, so a tilt entry with no numbers reads as (0, 0, -1).
        script.Tilt(frame,
                    Vec3(static_cast<float>(Number(entry, "x")), static_cast<float>(Number(entry, "y")),
                         static_cast<float>(Number(entry, "z", -1.0))));
    } else if (type == "back") {
        script.Back(frame);
    } else if (type == "text") {
        // A missing "text" is not an error: it is read as empty, so the event sets the keyboard's
        // text to nothing.
        script.KeyboardText(frame, Text(entry, "text"));
    } else if (type == "type") {
        // Typing and deleting have no builder method of their own, so their events are put
        // together here and go through Add directly.
        InputEvent e;
        e.type = InputEventType::KeyboardType;
        e.text = Text(entry, "text");
        script.Add(frame, std::move(e));
    } else if (type == "delete") {
        InputEvent e;
        e.type = InputEventType::KeyboardDelete;
        script.Add(frame, std::move(e));
    } else if (type == "keyboard") {
        auto status = StatusFromName(Text(entry, "status"));
        if (!status) {
            reason = "\"status\" must be \"done\", \"cancelled\" or \"lostFocus\"";
            return false;
        }
        script.KeyboardClose(frame, *status);
    } else {
        reason = "unknown type \"" + type + "\"";
        return false;
    }
    return true;
}

} // namespace

std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view json)
{
    std::optional<JsonValue> document = ParseJson(json);
    if (!document || !document->is_array()) {
        Log::Error("Input script: expected a JSON list of events");
        return std::nullopt;
    }
    ScriptedInput script;
    size_t index = 0;
    std::size_t count = 0;
    for (const JsonValue& entry : *document) {
        std::string reason;
        bool ok = entry.is_object();
        if (!ok) {
            reason = "not an object";
        } else if (entry.contains("wait") || entry.contains("object")) {
            // Waiting steps are picked out before the "frame" and "after" rules below, because for
            // them "after" is optional and ReadWait checks it.
            ScriptWait wait;
            ok = ReadWait(entry, wait, reason);
            if (ok) {
                script.Wait(std::move(wait));
                // Wait knows nothing of the file, so the entry's index is filled in afterwards.
                // Fail uses it to name the entry.
                script.blocks.back().entry = static_cast<int>(index);
                // Counts the press and release that an object tap will add when it is met. The
                // other kinds are counted the same way.
                count += 2;
            }
        } else if (entry.contains("frame") == entry.contains("after")) {
            // Equal answers mean that both keys are there or neither is; an ordinary event needs
            // exactly one.
            ok = false;
            reason = entry.contains("frame") ? "\"frame\" and \"after\" exclude each other"
                                             : FramesRule("frame") + " (or \"after\" one)";
        } else if (entry.contains("frame")) {
            std::optional<int> frame = Frames(entry, "frame");
            ok = frame.has_value();
            if (!ok) {
                reason = FramesRule("frame");
            } else {
                // One entry can add several events, two for a tap and "frames" + 1 for a swipe, so
                // the growth of the map is measured.
                const std::size_t before = script.events.size();
                ok = AddEntry(script, entry, *frame, reason);
                count += script.events.size() - before;
            }
        } else {
            std::optional<int> after = Frames(entry, "after");
            ok = after.has_value();
            if (!ok) {
                reason = FramesRule("after");
            } else {
                // Built apart at its offset, then added after the last waiting step.
                ScriptedInput relative;
                // A fresh script stands at frame 0, so Add takes every offset. A tap with "after":
                // 30 and "hold": 2 gives offsets 30 and 32, which After then attaches to the last
                // waiting step, or to the start of the script if there is none.
                ok = AddEntry(relative, entry, *after, reason);
                count += relative.events.size();
                for (auto& [offset, event] : relative.events) {
                    script.After(offset, std::move(event));
                }
            }
        }
        if (!ok) {
            Log::Error("Input script: entry " + std::to_string(index) + ": " + reason);
            return std::nullopt;
        }
        // Checked after each entry, so a list that is too long stops the parsing early instead of
        // being built in full.
        if (count > MaxEvents) {
            Log::Error("Input script: entry " + std::to_string(index) + ": more than " +
                       std::to_string(MaxEvents) + " events in all");
            return std::nullopt;
        }
        ++index;
    }
    return script;
}

std::optional<ScriptedInput> ScriptedInput::LoadFile(const std::string& path)
{
    std::string problem;
    std::optional<std::string> text = ReadFileText(path, MaxScriptBytes, problem);
    if (!text) {
        Log::Error("Input script: cannot read " + path + ": it " + problem);
        return std::nullopt;
    }
    return Parse(*text);
}

ScriptedInput& ScriptedInput::Add(int atFrame, InputEvent event)
{
    // TakeFrame has already gone past such a frame and would never return the event. The current
    // frame is still accepted.
    if (atFrame < currentFrame) {
        return *this;
    }
    // An equal key goes after those already there, so one frame's events keep their order.
    events.emplace(atFrame, std::move(event));
    return *this;
}

ScriptedInput& ScriptedInput::TouchDown(int atFrame, Vec2 position)
{
    InputEvent e;
    e.type = InputEventType::TouchDown;
    e.position = position;
    return Add(atFrame, std::move(e));
}

ScriptedInput& ScriptedInput::TouchMove(int atFrame, Vec2 position)
{
    InputEvent e;
    e.type = InputEventType::TouchMove;
    e.position = position;
    return Add(atFrame, std::move(e));
}

ScriptedInput& ScriptedInput::TouchUp(int atFrame, Vec2 position)
{
    InputEvent e;
    e.type = InputEventType::TouchUp;
    e.position = position;
    return Add(atFrame, std::move(e));
}

ScriptedInput& ScriptedInput::Tap(int atFrame, Vec2 position, int holdFrames)
{
    TouchDown(atFrame, position);
    return TouchUp(atFrame + std::max(1, holdFrames), position);
}

ScriptedInput& ScriptedInput::Swipe(int atFrame, Vec2 from, Vec2 to, int frames)
{
    // With 4 frames from x = 0 to x = 100, the touch goes down at 0, moves to 25, 50 and 75 on the
    // next three frames, and goes up at 100 on the fourth. With 1 frame there are no moves. The
    // minimum of 1 also keeps the division below from dividing by zero.
    frames = std::max(1, frames);
    TouchDown(atFrame, from);
    for (int i = 1; i < frames; ++i) {
        TouchMove(atFrame + i, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    return TouchUp(atFrame + frames, to);
}

ScriptedInput& ScriptedInput::Tilt(int atFrame, Vec3 acceleration)
{
    InputEvent e;
    e.type = InputEventType::Tilt;
    e.acceleration = acceleration;
    return Add(atFrame, std::move(e));
}

ScriptedInput& ScriptedInput::Back(int atFrame)
{
    InputEvent e;
    e.type = InputEventType::Back;
    return Add(atFrame, std::move(e));
}

ScriptedInput& ScriptedInput::KeyboardText(int atFrame, std::string text)
{
    InputEvent e;
    e.type = InputEventType::KeyboardText;
    e.text = std::move(text);
    return Add(atFrame, std::move(e));
}

ScriptedInput& ScriptedInput::KeyboardClose(int atFrame, KeyboardStatus status)
{
    InputEvent e;
    e.type = InputEventType::KeyboardClose;
    e.status = status;
    return Add(atFrame, std::move(e));
}

ScriptedInput& ScriptedInput::Wait(ScriptWait wait)
{
    // Scripts built in code do not pass through ReadWait, so the same lower bounds are applied
    // here.
    wait.limit = std::max(1, wait.limit);
    wait.hold = std::max(1, wait.hold);
    if (wait.after) {
        wait.after = std::max(0, *wait.after);
    }
    Block block;
    block.wait = std::move(wait);
    blocks.push_back(std::move(block));
    return *this;
}

ScriptedInput& ScriptedInput::After(int frames, InputEvent event)
{
    if (frames < 0) {
        return *this;
    }
    // With no waiting step yet, offsets count from frame 0 and the event can go straight into the
    // shared map. The frame is noted in lastScheduled so that a first waiting step without "after"
    // starts looking once these events have played. Events given to Add directly are not noted, so
    // waiting steps do not hold back for them.
    if (blocks.empty()) {
        lastScheduled = std::max<long long>(lastScheduled, frames);
        return Add(frames, std::move(event));
    }
    blocks.back().events.emplace(frames, std::move(event));
    return *this;
}

// Takes a long long because a frame plus an offset may not fit an int; the sum is checked before
// it is narrowed.
void ScriptedInput::Schedule(long long atFrame, InputEvent event)
{
    // Frames past the counter's range lie beyond any run.
    if (atFrame > std::numeric_limits<int>::max()) {
        return;
    }
    lastScheduled = std::max(lastScheduled, atFrame);
    Add(static_cast<int>(atFrame), std::move(event));
}

// Works out the first look from the step before. If that step was reached on frame 100 and its
// last event plays on 130, the look comes on 131; with no events it comes on 100 itself. With
// "after" set to 60 it comes on 160, whatever events are still to play.
void ScriptedInput::PlanNextWait()
{
    const ScriptWait& wait = blocks[nextBlock].wait;
    if (wait.after) {
        nextLook = static_cast<long long>(reachedFrame) + *wait.after;
    } else {
        nextLook = lastScheduled >= reachedFrame ? lastScheduled + 1 : reachedFrame;
    }
    lookPlanned = true;
}

// Tests the condition once, on the current frame. The tap point is filled in only for an
// ObjectTap, which is how TakeFrame knows that it has to add a press and a release.
bool ScriptedInput::Met(const ScriptWait& wait, const ScriptProbes& probes,
                        std::optional<Vec2>& tapPoint) const
{
    switch (wait.kind) {
    case ScriptWaitKind::Scene:
        return probes.sceneName && probes.sceneName() == wait.name;
    case ScriptWaitKind::Object:
        return probes.shownObject && probes.shownObject(wait.name).has_value();
    case ScriptWaitKind::Log:
        // The text was already compared in NoteLogLine when the line was written, so only the
        // result is read here.
        return logSeen;
    case ScriptWaitKind::ObjectTap:
        if (probes.shownObject) {
            tapPoint = probes.shownObject(wait.name);
        }
        return tapPoint.has_value();
    }
    return false;
}

// Ends the script. The message is never empty, and a non-empty failure is what makes Failed()
// true.
void ScriptedInput::Fail(std::size_t index)
{
    const Block& block = blocks[index];
    std::string what;
    switch (block.wait.kind) {
    case ScriptWaitKind::Scene:
        what = "the scene \"" + block.wait.name + "\"";
        break;
    case ScriptWaitKind::Object:
        what = "the object \"" + block.wait.name + "\" to be shown";
        break;
    case ScriptWaitKind::Log:
        what = "a log line with \"" + block.wait.name + "\"";
        break;
    case ScriptWaitKind::ObjectTap:
        what = "the object \"" + block.wait.name + "\" to be shown for a tap";
        break;
    }
    const std::string step =
        block.entry >= 0 ? "entry " + std::to_string(block.entry) : "waiting step " + std::to_string(index);
    failure = "Input script: " + step + " waited for " + what + " from frame " + std::to_string(nextLook) +
              " for " + std::to_string(block.wait.limit) + " frames in vain";
    Log::Error(failure);
    // Everything still scheduled is dropped, including events with a fixed frame that do not
    // depend on the step.
    events.clear();
}

void ScriptedInput::NoteLogLine(std::string_view text)
{
    // Only the step now waited for is compared, so a line meant for a later log step does not
    // count if it is written too early. A line does count when it comes before this step's first
    // look, for example during its "after" delay.
    if (nextBlock < blocks.size() && blocks[nextBlock].wait.kind == ScriptWaitKind::Log &&
        text.find(blocks[nextBlock].wait.name) != std::string_view::npos) {
        logSeen = true;
    }
}

bool ScriptedInput::WaitsForLog() const
{
    // Starts at the next unmet step, so the answer turns false once the last log step has been
    // met.
    return std::any_of(blocks.begin() + static_cast<std::ptrdiff_t>(nextBlock), blocks.end(),
                       [](const Block& b) { return b.wait.kind == ScriptWaitKind::Log; });
}

std::vector<InputEvent> ScriptedInput::TakeFrame(const ScriptProbes& probes)
{
    if (Failed()) {
        // The counter goes on after a failure, so frame() still follows the number of calls.
        ++currentFrame;
        return {};
    }
    // Waits first: the events right after a step met on this frame play on it.
    while (nextBlock < blocks.size()) {
        // The first look is planned once for each step; the limit below and the message in Fail
        // both count from it.
        if (!lookPlanned) {
            PlanNextWait();
        }
        if (currentFrame < nextLook) {
            break;
        }
        Block& block = blocks[nextBlock];
        std::optional<Vec2> tapPoint;
        if (!Met(block.wait, probes, tapPoint)) {
            // The first look counts as one frame. With a first look on frame 100 and a limit of 3,
            // the condition is tested on 100, 101 and 102, and the script fails on 102.
            if (currentFrame - nextLook + 1 >= block.wait.limit) {
                Fail(nextBlock);
                ++currentFrame;
                return {};
            }
            break;
        }
        reachedFrame = currentFrame;
        // Cleared before the scheduling below, so that lastScheduled ends up covering only the
        // events of this step.
        lastScheduled = -1;
        if (tapPoint) {
            InputEvent down;
            down.type = InputEventType::TouchDown;
            down.position = *tapPoint;
            InputEvent up = down;
            up.type = InputEventType::TouchUp;
            // The press is scheduled before the step's own events, so an event with offset 0 comes
            // after it on the same frame. The release counts as an event of this step too: met on
            // frame 50 with a hold of 1, it plays on 51, and a next step without "after" first
            // looks on 52.
            Schedule(currentFrame, std::move(down));
            Schedule(static_cast<long long>(currentFrame) + block.wait.hold, std::move(up));
        }
        for (auto& [offset, event] : block.events) {
            Schedule(static_cast<long long>(currentFrame) + offset, std::move(event));
        }
        block.events.clear();
        ++nextBlock;
        // The loop now plans the next step, which may be met on this very frame if this one
        // scheduled nothing and there is no delay.
        lookPlanned = false;
        // Forgets the matched line, so one log line cannot satisfy two log steps in a row.
        logSeen = false;
    }
    std::vector<InputEvent> out;
    // The range runs from the oldest event to the last one of this frame. Any event of an earlier
    // frame is erased below without being returned.
    auto last = events.upper_bound(currentFrame);
    for (auto it = events.begin(); it != last; ++it) {
        if (it->first == currentFrame) {
            out.push_back(std::move(it->second));
        }
    }
    // Played events are dropped so a long script stays cheap to step through.
    events.erase(events.begin(), last);
    // Moved on only at the end: Add refuses frames before the counter, so events scheduled above
    // for this frame would be lost if it had already advanced.
    ++currentFrame;
    return out;
}

bool ScriptedInput::Finished() const
{
    // Fail empties the events but leaves its step unmet, so a failed script does not count as
    // finished.
    return events.empty() && nextBlock == blocks.size() && !Failed();
}

int ScriptedInput::LastFrame() const
{
    // The map is sorted by frame, so its last key is the answer. Played events are gone from it,
    // so the result returns to -1 when nothing is left.
    return events.empty() ? -1 : events.rbegin()->first;
}

} // namespace engine
