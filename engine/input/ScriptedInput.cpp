#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <initializer_list>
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
constexpr double MaxSwipeFrames = 3600; // a minute of moves, one event per frame
constexpr double MaxPixel = 1e6;
constexpr double MaxTilt = 100.0; // in g
constexpr std::size_t MaxEvents = 1000000;
constexpr std::size_t MaxScriptBytes = 16u << 20;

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

double Number(const JsonValue& entry, const char* key, double fallback = 0.0)
{
    auto it = entry.find(key);
    return (it != entry.end() && it->is_number()) ? it->get<double>() : fallback;
}

// True when every key present is a number within -limit..limit.
bool NumbersWithin(const JsonValue& entry, std::initializer_list<const char*> keys, double limit)
{
    return std::all_of(keys.begin(), keys.end(), [&](const char* key) {
        const double value = Number(entry, key);
        return value >= -limit && value <= limit;
    });
}

std::string Text(const JsonValue& entry, const char* key)
{
    auto it = entry.find(key);
    return (it != entry.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Adds one script entry; false (with the reason) when it is malformed.
bool AddEntry(ScriptedInput& script, const JsonValue& entry, std::string& reason)
{
    if (!entry.is_object()) {
        reason = "not an object";
        return false;
    }
    auto frameIt = entry.find("frame");
    if (frameIt == entry.end() || !frameIt->is_number_integer() || frameIt->get<long long>() < 0 ||
        frameIt->get<long long>() > MaxFrame) {
        reason = "\"frame\" must be a whole number from 0 to " + std::to_string(MaxFrame);
        return false;
    }
    int frame = static_cast<int>(frameIt->get<long long>());
    std::string type = Text(entry, "type");
    bool needsPoint = type == "down" || type == "move" || type == "up" || type == "tap" || type == "swipe";
    if (needsPoint && (!IsNumber(entry, "x") || !IsNumber(entry, "y"))) {
        reason = "\"x\" and \"y\" are needed";
        return false;
    }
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
        script.Tilt(frame,
                    Vec3(static_cast<float>(Number(entry, "x")), static_cast<float>(Number(entry, "y")),
                         static_cast<float>(Number(entry, "z", -1.0))));
    } else if (type == "back") {
        script.Back(frame);
    } else if (type == "text") {
        script.KeyboardText(frame, Text(entry, "text"));
    } else if (type == "type") {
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
    for (const JsonValue& entry : *document) {
        std::string reason;
        if (!AddEntry(script, entry, reason)) {
            Log::Error("Input script: entry " + std::to_string(index) + ": " + reason);
            return std::nullopt;
        }
        if (script.events.size() > MaxEvents) {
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

std::vector<InputEvent> ScriptedInput::TakeFrame()
{
    std::vector<InputEvent> out;
    auto last = events.upper_bound(currentFrame);
    for (auto it = events.begin(); it != last; ++it) {
        if (it->first == currentFrame) {
            out.push_back(std::move(it->second));
        }
    }
    // Played events are dropped so a long script stays cheap to step through.
    events.erase(events.begin(), last);
    ++currentFrame;
    return out;
}

bool ScriptedInput::Finished() const
{
    return events.empty();
}

int ScriptedInput::LastFrame() const
{
    return events.empty() ? -1 : events.rbegin()->first;
}

} // namespace engine
