// libFuzzer harness of the airstrike screen's readers of the friend list and the strike log, documents that
// other players write: any JSON must give checked rows, never a crash, a hang or unbounded memory. The
// first byte picks how many strike-log entries are kept.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"
#include "meta/airstrike/AirstrikeSnapshot.h"
#include "meta/airstrike/AirstrikeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t keep = data[0] % 32;
    const std::optional<engine::JsonValue> fields =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!fields) {
        return 0;
    }
    const auto friends = AirstrikeSnapshot::Friends(*fields);
    if (friends.size() > fields->size()) {
        __builtin_trap();
    }
    for (std::size_t i = 1; i < friends.size(); ++i) {
        if (AirstrikeText::NameLess(friends[i].displayName, friends[i - 1].displayName)) {
            __builtin_trap();
        }
    }
    const auto strikes = AirstrikeSnapshot::Strikes(*fields, keep);
    if (strikes.size() > keep) {
        __builtin_trap();
    }
    for (const AirstrikeSnapshot::Strike& strike : strikes) {
        if (AirstrikeText::FormatStrikeTime(strike.seconds).empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
