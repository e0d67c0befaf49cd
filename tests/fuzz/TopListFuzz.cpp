// libFuzzer harness of the top-list reader: any reply body must give rows or a warning, never a crash,
// a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "meta/TopListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TopListReading reading =
        TopListReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reading.rows.size() > TopListReader::MaxRows) {
        __builtin_trap();
    }
    for (const TopListEntry& entry : reading.rows) {
        if (entry.name.size() > TopListReader::MaxNameCharacters * 4) {
            __builtin_trap();
        }
    }
    return 0;
}
