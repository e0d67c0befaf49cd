#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace platform {

// The fields of a backend document as JSON, the form the local store keeps in its "fields" column.
// Values are text, bool, whole numbers (int64), doubles, maps, null and time stamps; a time stamp is
// tagged as {"$timestamp": {"seconds": S, "nanos": N}}. Writes may also carry the field-delete marker
// {"$delete": true}, which removes the field and is never stored. Member names starting with '$' are
// reserved for these tags. Nothing here throws.
class BackendFields {
public:
    // Longest stored fields text the decoder accepts, in bytes.
    static constexpr std::size_t MaxTextBytes = 1 << 20;
    // Deepest nesting of maps and lists the decoder accepts.
    static constexpr int MaxDepth = 32;

    // Reads a stored fields text: an object whose tags are all well formed (no delete markers, nanos in
    // 0..999999999). None for anything else: too long, too deep, not JSON, not an object, a bad tag.
    static std::optional<engine::JsonValue> Decode(std::string_view text);
    // The stored text of a fields object (compact, in insertion order).
    static std::string Encode(const engine::JsonValue& fields);

    // A time stamp value.
    static engine::JsonValue Timestamp(std::int64_t seconds, std::int32_t nanos = 0);
    // The field-delete marker for set and merge writes.
    static engine::JsonValue DeleteMarker();
    static bool IsTimestamp(const engine::JsonValue& value);
    static bool IsDeleteMarker(const engine::JsonValue& value);
    // True when `fields` is an object that a write may carry: well-formed tags, delete markers allowed
    // only as member values.
    static bool IsWritable(const engine::JsonValue& fields);

    // Lays `patch` over `into`: maps merge member by member into nested maps, delete markers remove
    // their member, every other value replaces. Both must be objects.
    static void Merge(engine::JsonValue& into, const engine::JsonValue& patch);
    // `fields` with every delete marker dropped (a whole-document set).
    static engine::JsonValue WithoutDeleteMarkers(const engine::JsonValue& fields);
};

} // namespace platform
