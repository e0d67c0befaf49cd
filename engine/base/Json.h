#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// JSON documents keep their members in document (insertion) order. This header declares the type
// only; code that builds or walks values includes <nlohmann/json.hpp> itself.
using JsonValue = nlohmann::ordered_json;

// Parses a JSON text; gives none for malformed input. Never throws.
std::optional<JsonValue> ParseJson(std::string_view text);

// Compact text of a value ("{"a":1}"), strings escaped; invalid UTF-8 is replaced, never thrown.
std::string DumpJson(const JsonValue& value);

// A value as display text: strings as they are, numbers in invariant decimal ("0.5", "12"),
// bools "True"/"False", null as "", objects and arrays as compact JSON.
std::string JsonValueAsText(const JsonValue& value);

// A read-only view over a parsed document with forgiving reads: an absent key or index gives an
// absent view, which reads as 0, false and "". The viewed document must outlive the view.
class JsonReader {
public:
    // An absent value.
    JsonReader() = default;
    // A view of the value (not copied).
    explicit JsonReader(const JsonValue& value) : value(&value) {}

    // The member `key` of an object, or an absent view.
    JsonReader operator[](std::string_view key) const;
    // The element `index` of an array, or an absent view.
    JsonReader operator[](std::size_t index) const;

    // Type tests; an absent view is none of these.
    bool Exists() const { return value != nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsBool() const;
    // True when the object has the member.
    bool Has(std::string_view key) const;

    // The number; a text holding an invariant number is read too, a bool as 1/0; 0 otherwise.
    double AsDouble() const;
    // AsDouble narrowed to float; a number beyond the float range reads as an infinity.
    float AsFloat() const;
    // The number truncated toward zero (clamped to the int range); a whole-number text is read too; 0
    // otherwise.
    int AsInt() const;
    // As AsInt, over the long long range.
    long long AsLong() const;
    // The bool; a number reads true when non-zero, a text when it is "true" in any letter case.
    bool AsBool() const;
    // The text of a string value; "" for anything else.
    std::string AsString() const;
    // The value as display text (see JsonValueAsText); "" when absent.
    std::string AsText() const;

    // Elements of an array or members of an object; 0 otherwise.
    std::size_t Size() const;
    // Member names in document order; empty for non-objects.
    std::vector<std::string> Keys() const;
    // Members in document order; empty for non-objects.
    std::vector<std::pair<std::string, JsonReader>> Members() const;
    // Elements in order; empty for non-arrays.
    std::vector<JsonReader> Elements() const;

    // The viewed value, or nullptr when absent.
    const JsonValue* Raw() const { return value; }

private:
    const JsonValue* value = nullptr;
};

// An optional JSON value kept on the heap, so that a class can hold one in its header without the
// whole JSON library; it reads and assigns like std::optional<JsonValue>, copies included.
class OptionalJson {
public:
    OptionalJson();
    OptionalJson(const OptionalJson& other);
    OptionalJson(OptionalJson&& other) noexcept;
    ~OptionalJson();
    OptionalJson& operator=(const OptionalJson& other);
    OptionalJson& operator=(OptionalJson&& other) noexcept;
    OptionalJson& operator=(std::nullopt_t);
    OptionalJson& operator=(const JsonValue& other);
    OptionalJson& operator=(JsonValue&& other);
    OptionalJson& operator=(const std::optional<JsonValue>& other);
    OptionalJson& operator=(std::optional<JsonValue>&& other);

    bool has_value() const { return held != nullptr; }
    explicit operator bool() const { return held != nullptr; }
    // The value; only when has_value().
    JsonValue& operator*() { return *held; }
    const JsonValue& operator*() const { return *held; }
    JsonValue* operator->() { return held.get(); }
    const JsonValue* operator->() const { return held.get(); }
    // Drops the value.
    void reset();

private:
    std::unique_ptr<JsonValue> held;
};

// A JSON value kept on the heap, so that a class can hold a document in its header without the whole
// JSON library. It copies like a value, starts as an empty object and is never empty of a value: a
// moved-from box holds an empty object again. Read and write it through * and ->.
class JsonBox {
public:
    // An empty object.
    JsonBox();
    // A copy of the value (implicit, so a document can stand where a box is asked for).
    JsonBox(const JsonValue& value);
    JsonBox(JsonValue&& value);
    JsonBox(const JsonBox& other);
    JsonBox(JsonBox&& other);
    ~JsonBox();
    JsonBox& operator=(const JsonBox& other);
    JsonBox& operator=(JsonBox&& other);

    JsonValue& operator*() { return *held; }
    const JsonValue& operator*() const { return *held; }
    JsonValue* operator->() { return held.get(); }
    const JsonValue* operator->() const { return held.get(); }

private:
    std::unique_ptr<JsonValue> held;
};

} // namespace engine
