#include "engine/base/Json.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Numbers.h"

namespace engine {

std::optional<JsonValue> ParseJson(std::string_view text)
{
    // The non-throwing parse returns a discarded value on failure.
    JsonValue value = JsonValue::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

std::string DumpJson(const JsonValue& value)
{
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

std::string JsonValueAsText(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::value_t::string:
        return value.get_ref<const std::string&>();
    case JsonValue::value_t::boolean:
        return value.get<bool>() ? "True" : "False";
    case JsonValue::value_t::number_integer:
        return std::to_string(value.get<long long>());
    case JsonValue::value_t::number_unsigned:
        return std::to_string(value.get<unsigned long long>());
    case JsonValue::value_t::number_float:
        return FormatInvariant(value.get<double>());
    case JsonValue::value_t::null:
    case JsonValue::value_t::discarded:
        return "";
    default:
        return DumpJson(value);
    }
}

JsonReader JsonReader::operator[](std::string_view key) const
{
    if (!IsObject()) {
        return JsonReader();
    }
    auto it = value->find(key);
    if (it == value->end()) {
        return JsonReader();
    }
    return JsonReader(*it);
}

JsonReader JsonReader::operator[](std::size_t index) const
{
    if (!IsArray() || index >= value->size()) {
        return JsonReader();
    }
    return JsonReader((*value)[index]);
}

bool JsonReader::Has(std::string_view key) const
{
    return IsObject() && value->find(key) != value->end();
}

double JsonReader::AsDouble() const
{
    if (!value) {
        return 0.0;
    }
    if (value->is_number()) {
        return value->get<double>();
    }
    if (value->is_boolean()) {
        return value->get<bool>() ? 1.0 : 0.0;
    }
    if (value->is_string()) {
        return ParseDouble(value->get_ref<const std::string&>()).value_or(0.0);
    }
    return 0.0;
}

float JsonReader::AsFloat() const
{
    const double number = AsDouble();
    // Narrowing a double beyond the float range is undefined: give the infinity it would round to.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return number < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(number);
}

long long JsonReader::AsLong() const
{
    if (!value) {
        return 0;
    }
    if (value->is_number_integer()) {
        if (value->is_number_unsigned() &&
            value->get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
            return std::numeric_limits<long long>::max();
        }
        return value->get<long long>();
    }
    if (value->is_string()) {
        if (auto whole = ParseInteger(value->get_ref<const std::string&>())) {
            return *whole;
        }
    }
    double number = AsDouble();
    // Clamp before converting: a float outside the range would be undefined behaviour.
    if (!(number > -9.2e18)) {
        return number < 0 ? std::numeric_limits<long long>::min() : 0;
    }
    if (number >= 9.2e18) {
        return std::numeric_limits<long long>::max();
    }
    return static_cast<long long>(std::trunc(number));
}

int JsonReader::AsInt() const
{
    long long whole = AsLong();
    if (whole > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (whole < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(whole);
}

bool JsonReader::AsBool() const
{
    if (!value) {
        return false;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        return value->get<double>() != 0.0;
    }
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        if (text.size() != 4) {
            return false;
        }
        const char* lower = "true";
        for (std::size_t i = 0; i < 4; ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != lower[i]) {
                return false;
            }
        }
        return true;
    }
    return false;
}

std::string JsonReader::AsString() const
{
    return IsString() ? value->get<std::string>() : std::string();
}

std::size_t JsonReader::Size() const
{
    return (IsObject() || IsArray()) ? value->size() : 0;
}

std::vector<std::string> JsonReader::Keys() const
{
    std::vector<std::string> keys;
    if (IsObject()) {
        for (auto it = value->begin(); it != value->end(); ++it) {
            keys.push_back(it.key());
        }
    }
    return keys;
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const
{
    std::vector<std::pair<std::string, JsonReader>> members;
    if (IsObject()) {
        for (auto it = value->begin(); it != value->end(); ++it) {
            members.emplace_back(it.key(), JsonReader(*it));
        }
    }
    return members;
}

std::vector<JsonReader> JsonReader::Elements() const
{
    std::vector<JsonReader> elements;
    if (IsArray()) {
        for (const JsonValue& element : *value) {
            elements.emplace_back(element);
        }
    }
    return elements;
}

bool JsonReader::IsNull() const
{
    return value && value->is_null();
}
bool JsonReader::IsObject() const
{
    return value && value->is_object();
}
bool JsonReader::IsArray() const
{
    return value && value->is_array();
}
bool JsonReader::IsString() const
{
    return value && value->is_string();
}
bool JsonReader::IsNumber() const
{
    return value && value->is_number();
}
bool JsonReader::IsInteger() const
{
    return value && value->is_number_integer();
}
bool JsonReader::IsBool() const
{
    return value && value->is_boolean();
}

std::string JsonReader::AsText() const
{
    return value ? JsonValueAsText(*value) : std::string();
}

OptionalJson::OptionalJson() = default;

OptionalJson::OptionalJson(const OptionalJson& other)
    : held(other.held ? std::make_unique<JsonValue>(*other.held) : nullptr)
{}

OptionalJson::OptionalJson(OptionalJson&& other) noexcept = default;

OptionalJson::~OptionalJson() = default;

OptionalJson& OptionalJson::operator=(const OptionalJson& other)
{
    if (this != &other) {
        held = other.held ? std::make_unique<JsonValue>(*other.held) : nullptr;
    }
    return *this;
}

OptionalJson& OptionalJson::operator=(OptionalJson&& other) noexcept = default;

OptionalJson& OptionalJson::operator=(std::nullopt_t)
{
    held.reset();
    return *this;
}

OptionalJson& OptionalJson::operator=(const JsonValue& other)
{
    held = std::make_unique<JsonValue>(other);
    return *this;
}

OptionalJson& OptionalJson::operator=(JsonValue&& other)
{
    held = std::make_unique<JsonValue>(std::move(other));
    return *this;
}

OptionalJson& OptionalJson::operator=(const std::optional<JsonValue>& other)
{
    held = other ? std::make_unique<JsonValue>(*other) : nullptr;
    return *this;
}

OptionalJson& OptionalJson::operator=(std::optional<JsonValue>&& other)
{
    held = other ? std::make_unique<JsonValue>(std::move(*other)) : nullptr;
    return *this;
}

void OptionalJson::reset()
{
    held.reset();
}

JsonBox::JsonBox() : held(std::make_unique<JsonValue>(JsonValue::object())) {}

JsonBox::JsonBox(const JsonValue& value) : held(std::make_unique<JsonValue>(value)) {}

JsonBox::JsonBox(JsonValue&& value) : held(std::make_unique<JsonValue>(std::move(value))) {}

JsonBox::JsonBox(const JsonBox& other) : held(std::make_unique<JsonValue>(*other.held)) {}

// The moved-from box takes the other's empty object, so neither is ever without a value.
JsonBox::JsonBox(JsonBox&& other) : held(std::make_unique<JsonValue>(JsonValue::object()))
{
    held.swap(other.held);
}

JsonBox::~JsonBox() = default;

JsonBox& JsonBox::operator=(const JsonBox& other)
{
    if (this != &other) {
        *held = *other.held;
    }
    return *this;
}

JsonBox& JsonBox::operator=(JsonBox&& other)
{
    if (this != &other) {
        *held = std::move(*other.held);
        *other.held = JsonValue::object();
    }
    return *this;
}

} // namespace engine
