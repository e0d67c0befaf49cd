/*
 * Reads, checks and merges the JSON form of document fields. Decode() bounds the text's size and
 * depth before parsing, then WellFormed() walks the tree for misplaced tags. IsWritable() uses the
 * same walk but lets delete markers stand as member values. Merge() and WithoutDeleteMarkers()
 * then act on those markers, so that none of them reaches a stored map.
 */
#include "platform/BackendFields.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

constexpr const char* timestampTag = "$timestamp";
constexpr const char* deleteTag = "$delete";

// The deepest nesting of a JSON text, counted over brackets outside strings, without parsing it.
int NestingDepth(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string and
                // brackets after it stay uncounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // {"a":[1]} reaches 2: one for the map, one for the list.
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

bool IsReservedName(const std::string& name)
{
    return !name.empty() && name.front() == '$';
}

// Checks a value for tags: `allowDelete` lets a delete marker stand as this value.
bool WellFormed(const engine::JsonValue& value, bool allowDelete)
{
    if (value.is_array()) {
        for (const auto& item : value) {
            // A list item has no name to remove, and Merge() replaces lists whole, so a marker in
            // one would be stored.
            if (!WellFormed(item, false)) {
                return false;
            }
        }
        return true;
    }
    if (!value.is_object()) {
        return true;
    }
    // Both tags are tested before the member loop, which would refuse them for their own '$'
    // names. A malformed tag such as {"$timestamp": 5} falls through to that loop and fails there.
    if (BackendFields::IsTimestamp(value)) {
        return true;
    }
    if (BackendFields::IsDeleteMarker(value)) {
        return allowDelete;
    }
    for (const auto& [name, member] : value.items()) {
        if (IsReservedName(name) || !WellFormed(member, allowDelete)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<engine::JsonValue> BackendFields::Decode(std::string_view text)
{
    if (text.size() > MaxTextBytes || NestingDepth(text) > MaxDepth) {
        return std::nullopt;
    }
    std::optional<engine::JsonValue> fields = engine::ParseJson(text);
    // WellFormed() accepts a bare time stamp, which is no set of fields, so the top level is
    // tested separately.
    if (!fields || !fields->is_object() || IsTimestamp(*fields) || !WellFormed(*fields, false)) {
        return std::nullopt;
    }
    return fields;
}

std::string BackendFields::Encode(const engine::JsonValue& fields)
{
    return engine::DumpJson(fields);
}

engine::JsonValue BackendFields::Timestamp(std::int64_t seconds, std::int32_t nanos)
{
    engine::JsonValue stamp = engine::JsonValue::object();
    stamp[timestampTag] = {{"seconds", seconds}, {"nanos", nanos}};
    return stamp;
}

engine::JsonValue BackendFields::DeleteMarker()
{
    return {{deleteTag, true}};
}

bool BackendFields::IsTimestamp(const engine::JsonValue& value)
{
    if (!value.is_object() || value.size() != 1 || !value.contains(timestampTag)) {
        return false;
    }
    const engine::JsonValue& stamp = value[timestampTag];
    if (!stamp.is_object() || stamp.size() != 2 || !stamp.contains("seconds") || !stamp.contains("nanos")) {
        return false;
    }
    const engine::JsonValue& seconds = stamp["seconds"];
    const engine::JsonValue& nanos = stamp["nanos"];
    if (!seconds.is_number_integer() || !nanos.is_number_integer()) {
        return false;
    }
    // The JSON library keeps parsed non-negative integers as unsigned and those built from signed
    // values as signed, so both forms are handled. Unsigned seconds above INT64_MAX are refused
    // because they would not fit an int64.
    if (nanos.is_number_unsigned()) {
        return nanos.get<std::uint64_t>() <= 999999999u &&
               (!seconds.is_number_unsigned() || seconds.get<std::uint64_t>() <= INT64_MAX);
    }
    std::int64_t n = nanos.get<std::int64_t>();
    return n >= 0 && n <= 999999999 &&
           (!seconds.is_number_unsigned() || seconds.get<std::uint64_t>() <= INT64_MAX);
}

bool BackendFields::IsDeleteMarker(const engine::JsonValue& value)
{
    return value.is_object() && value.size() == 1 && value.contains(deleteTag) && value[deleteTag] == true;
}

bool BackendFields::IsWritable(const engine::JsonValue& fields)
{
    return fields.is_object() && !IsTimestamp(fields) && !IsDeleteMarker(fields) && WellFormed(fields, true);
}

// Laying {"a":{"x":{"$delete":true},"z":3}} over {"a":{"x":1,"y":2}} gives {"a":{"y":2,"z":3}}. An
// empty map in the patch leaves an existing map as it is.
void BackendFields::Merge(engine::JsonValue& into, const engine::JsonValue& patch)
{
    for (const auto& [name, value] : patch.items()) {
        if (IsDeleteMarker(value)) {
            into.erase(name);
            continue;
        }
        auto existing = into.find(name);
        if (value.is_object() && !IsTimestamp(value) && existing != into.end() && existing->is_object() &&
            !IsTimestamp(*existing)) {
            Merge(*existing, value);
        } else if (value.is_object() && !IsTimestamp(value)) {
            // There is no map to merge into, only a missing, plain or time stamp value, so the new
            // map replaces it and its markers have nothing to remove.
            into[name] = WithoutDeleteMarkers(value);
        } else {
            into[name] = value;
        }
    }
}

engine::JsonValue BackendFields::WithoutDeleteMarkers(const engine::JsonValue& fields)
{
    // Starting from an object rather than null makes a map of nothing but markers come out as {}.
    engine::JsonValue out = engine::JsonValue::object();
    for (const auto& [name, value] : fields.items()) {
        if (IsDeleteMarker(value)) {
            continue;
        }
        out[name] = value.is_object() && !IsTimestamp(value) ? WithoutDeleteMarkers(value) : value;
    }
    return out;
}

} // namespace platform
