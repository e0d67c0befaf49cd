#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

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

float Number(const JsonValue& entry, const char* key, float fallback = 0.0f)
{
    auto it = entry.find(key);
    return (it != entry.end() && it->is_number()) ? it->get<float>() : fallback;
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
        frameIt->get<long long>() > 100000000) {
        reason = "\"frame\" must be a whole number from 0";
        return false;
    }
    int frame = static_cast<int>(frameIt->get<long long>());
    std::string type = Text(entry, "type");
    bool needsPoint = type == "down" || type == "move" || type == "up" || type == "tap" || type == "swipe";
    if (needsPoint && (!IsNumber(entry, "x") || !IsNumber(entry, "y"))) {
        reason = "\"x\" and \"y\" are needed";
        return false;
    }
    Vec2 point(Number(entry, "x"), Number(entry, "y"));
    if (type == "down") {
        script.TouchDown(frame, point);
    } else if (type == "move") {
        script.TouchMove(frame, point);
    } else if (type == "up") {
        script.TouchUp(frame, point);
    } else if (type == "tap") {
        script.Tap(frame, point, std::max(1, static_cast<int>(Number(entry, "hold", 1.0f))));
    } else if (type == "swipe") {
        if (!IsNumber(entry, "toX") || !IsNumber(entry, "toY")) {
            reason = "\"toX\" and \"toY\" are needed";
            return false;
        }
        int frames = static_cast<int>(Number(entry, "frames", 1.0f));
        script.Swipe(frame, point, Vec2(Number(entry, "toX"), Number(entry, "toY")), std::max(1, frames));
    } else if (type == "tilt") {
        script.Tilt(frame, Vec3(Number(entry, "x"), Number(entry, "y"), Number(entry, "z", -1.0f)));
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
        ++index;
    }
    return script;
}

std::optional<ScriptedInput> ScriptedInput::LoadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Input script: cannot read " + path);
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return Parse(contents.str());
}

ScriptedInput& ScriptedInput::Add(int atFrame, InputEvent event)
{
    if (atFrame < currentFrame) {
        return *this;
    }
    // Kept ordered by frame; events of one frame keep the order they were added in.
    auto pos = std::upper_bound(events.begin(), events.end(), atFrame,
                                [](int f, const Timed& t) { return f < t.frame; });
    events.insert(pos, Timed{atFrame, std::move(event)});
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
    auto first = std::lower_bound(events.begin(), events.end(), currentFrame,
                                  [](const Timed& t, int f) { return t.frame < f; });
    auto last = first;
    while (last != events.end() && last->frame == currentFrame) {
        out.push_back(std::move(last->event));
        ++last;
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
    return events.empty() ? -1 : events.back().frame;
}

} // namespace engine
