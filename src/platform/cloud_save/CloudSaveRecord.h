#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace platform {

// Kind of a cloud-saved value.
enum class CloudSaveKind {
    Bool = 0,
    Int = 1,
    Text = 2,
    Currency = 3
};

// How a value is merged when the local copy meets the cloud copy.
// Latest: the newer write wins. Highest: the larger value wins (a set flag beats a cleared one).
// Currency counters ignore it: their per-device changes are summed.
enum class CloudSavePersistence {
    Latest = 0,
    Highest = 1
};

// The changes one device made to a currency counter since its last reset.
struct CloudSaveDelta {
    std::int64_t amount = 0;
    // Milliseconds (UTC) of the device's last change.
    std::int64_t writeTime = 0;

    bool operator==(const CloudSaveDelta&) const = default;
};

// One stored value as the local copy and the cloud copy keep it.
struct CloudSaveRecord {
    CloudSaveKind kind = CloudSaveKind::Int;
    CloudSavePersistence persistence = CloudSavePersistence::Latest;
    // Flag (0 or 1) or integer; for a currency counter the base the device changes are added to.
    std::int64_t number = 0;
    std::string text;
    // Milliseconds (UTC) of the last write or reset; 0 when never written.
    std::int64_t writeTime = 0;
    // Milliseconds (UTC) of the last reset; 0 when never reset. Writes older than it no longer count.
    std::int64_t resetTime = 0;
    // Currency counters: the counter never goes below zero.
    bool nonNegative = true;
    // Currency counters: device id -> that device's summed changes.
    std::map<std::string, CloudSaveDelta> deltas;

    // The counter's value: base plus every device's changes (clamped at zero when non-negative). The sum
    // is held at the 64-bit limits, so no stored amounts can make it overflow.
    std::int64_t CurrencyTotal() const;
    // The base plus every device's changes, without the clamp at zero (held at the 64-bit limits).
    std::int64_t RawCurrencyTotal() const;

    // a + b, held at the 64-bit limits instead of overflowing.
    static std::int64_t AddSaturated(std::int64_t a, std::int64_t b);

    bool operator==(const CloudSaveRecord&) const = default;
};

} // namespace platform
