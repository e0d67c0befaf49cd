// Scripted input: a JSON list of timed touches, tilts, keys and keyboard events, and steps that wait for
// scenes, objects and log lines, played frame by frame.

#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<engine::ScriptedInput> script = engine::ScriptedInput::Parse(fuzz::Text(data, size));
    if (!script) {
        return 0;
    }
    // A program whose scene and shown objects change from frame to frame, so waits are met at odd times.
    int frame = 0;
    engine::ScriptProbes probes;
    probes.sceneName = [&frame] { return frame % 3 == 0 ? std::string("Title") : std::string(); };
    probes.shownObject = [&frame](const std::string& path) -> std::optional<engine::Vec2> {
        if ((path.size() + static_cast<std::size_t>(frame)) % 2 == 0) {
            return engine::Vec2(static_cast<float>(path.size()), 1.0f);
        }
        return std::nullopt;
    };
    // Plays the first frames; a script may reach far beyond what one input should take to run.
    for (; frame <= 2000 && !script->Finished() && !script->Failed(); ++frame) {
        if (frame % 7 == 0) {
            script->NoteLogLine("LOADER: Finishing load to Title");
        }
        (void)script->TakeFrame(probes);
    }
    return 0;
}
