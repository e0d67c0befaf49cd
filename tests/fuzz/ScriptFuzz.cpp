// Scripted input: a JSON list of timed touches, tilts, keys and keyboard events, played frame by frame.

#include <algorithm>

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
    // Plays the first frames; a script may reach far beyond what one input should take to run.
    const int last = std::min(script->LastFrame(), 2000);
    for (int frame = 0; frame <= last; ++frame) {
        (void)script->TakeFrame();
    }
    return 0;
}
