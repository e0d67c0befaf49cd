/*
 * Turns JSON text into documents and reads them back tolerantly. ParseJson drives a
 * DocumentBuilder with the library's parse events; it appends values in place and settles repeated
 * names as each object closes. JsonReader walks a finished document through a non-owning pointer,
 * and a failed lookup yields a null one that later lookups and conversions accept, so they chain
 * unchecked. AsInt clamps AsLong and AsFloat narrows AsDouble, on which AsLong also falls back.
 * OptionalJson and JsonBox own heap values; their members are defined here because the header only
 * forward-declares the JSON type, which must be complete to copy or destroy.
 */
#include "engine/base/Json.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Numbers.h"

namespace engine {

namespace {

// Builds a document from the parser's events as the library's own builder does, except that a member
// is appended to its object without first searching the object for its name: that search made an
// object of n members (the economy holds several hundred) cost n squared. Names that repeat are merged
// when the object closes, as the library's builder merges them: the member keeps the place of the
// first and takes the value of the last.
class DocumentBuilder {
public:
    using Members = JsonValue::object_t;

    // The builder writes straight into `root`, which must outlive it and holds a partial document
    // if parsing stops early.
    explicit DocumentBuilder(JsonValue& root) : root(root) {}

    bool null()
    {
        Add(nullptr);
        return true;
    }
    bool boolean(bool value)
    {
        Add(value);
        return true;
    }
    bool number_integer(JsonValue::number_integer_t value)
    {
        Add(value);
        return true;
    }
    bool number_unsigned(JsonValue::number_unsigned_t value)
    {
        Add(value);
        return true;
    }
    bool number_float(JsonValue::number_float_t value, const JsonValue::string_t&)
    {
        Add(value);
        return true;
    }
    bool string(JsonValue::string_t& value)
    {
        Add(value);
        return true;
    }
    // JSON text has no binary values; the member is here because the library's event interface
    // requires it.
    bool binary(JsonValue::binary_t& value)
    {
        Add(std::move(value));
        return true;
    }
    bool start_object(std::size_t)
    {
        // The pointer stays valid while the object is open: only the innermost container grows, so
        // the list holding this object can't reallocate until end_object pops it.
        open.push_back(Add(JsonValue::value_t::object));
        return true;
    }
    bool key(JsonValue::string_t& name)
    {
        // Going through the underlying vector skips the name search that the map's own insertion
        // makes.
        Members::Container& members = *open.back()->get_ptr<Members*>();
        // The null is a placeholder that the next value event overwrites through `member`.
        members.emplace_back(name, nullptr);
        member = &members.back().second;
        return true;
    }
    bool end_object()
    {
        // Merging must come before the pop, while the top of `open` is still this object. It may
        // replace the member list, leaving `member` stale; that does no harm, since the next key
        // event sets it again before a value in an object uses it.
        MergeRepeatedNames(*open.back()->get_ptr<Members*>());
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t)
    {
        open.push_back(Add(JsonValue::value_t::array));
        return true;
    }
    bool end_array()
    {
        open.pop_back();
        return true;
    }
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception&)
    {
        // Returning false makes the parser stop, and sax_parse then returns false as well.
        failed = true;
        return false;
    }

    bool Failed() const { return failed; }

private:
    // Places a value: the root, the next element of the open array, or the value of the member just
    // named in the open object.
    template <class Value> JsonValue* Add(Value&& value)
    {
        // Nothing is open only for the outermost value, which may also be a bare scalar such as
        // `12`.
        if (open.empty()) {
            root = JsonValue(std::forward<Value>(value));
            return &root;
        }
        if (open.back()->is_array()) {
            open.back()->get_ptr<JsonValue::array_t*>()->emplace_back(std::forward<Value>(value));
            return &open.back()->back();
        }
        *member = JsonValue(std::forward<Value>(value));
        // Reached only inside an object, where a key event has just pointed `member` at the slot
        // to fill.
        return member;
    }

    // Compares each name with those before it, so the cost is quadratic; the caller uses it for at
    // most 8 members, which is 28 comparisons.
    static bool HasRepeats(const Members::Container& members)
    {
        for (std::size_t i = 1; i < members.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (members[i].first == members[j].first) {
                    return true;
                }
            }
        }
        return false;
    }

    static void MergeRepeatedNames(Members& object)
    {
        // The members as the list they are stored in (the map's own [] takes a name).
        Members::Container& members = object;
        const std::size_t count = members.size();
        if (count < 2) {
            return;
        }
        // A few members are compared with each other directly.
        constexpr std::size_t few = 8;
        if (count <= few && !HasRepeats(members)) {
            return;
        }
        // Each name's first position; the stored names stay where they are until the object is merged.
        std::unordered_map<std::string_view, std::size_t> first;
        first.reserve(count);
        // For the first member of each name, the position whose value it ends with; others are dropped.
        constexpr std::size_t dropped = static_cast<std::size_t>(-1);
        // Example: {"a":1,"b":2,"a":3} starts with source[0]=0 and source[1]=1; the second "a"
        // sets source[0]=2 and leaves source[2] dropped. The merged object is {"a":3,"b":2}.
        std::vector<std::size_t> source(count, dropped);
        bool repeated = false;
        for (std::size_t i = 0; i < count; ++i) {
            auto [at, added] = first.emplace(std::string_view(members[i].first), i);
            if (added) {
                source[i] = i;
            } else {
                source[at->second] = i;
                repeated = true;
            }
        }
        // Larger objects without repeats leave here untouched, having cost one hash insertion per
        // member.
        if (!repeated) {
            return;
        }
        Members::Container merged;
        merged.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (source[i] != dropped) {
                // The name is copied because stored names are const and the views in `first` still
                // refer to them; the value can be moved, as each position is the source of at most
                // one member.
                merged.emplace_back(members[i].first, std::move(members[source[i]].second));
            }
        }
        members.swap(merged);
    }

    JsonValue& root;
    // The open arrays and objects, innermost last.
    std::vector<JsonValue*> open;
    // The value of the member last named in the innermost open object.
    JsonValue* member = nullptr;
    bool failed = false;
};

} // namespace

// The whole text must be one JSON value: anything but whitespace after it is an error. On failure
// the partly built value is discarded with the local.
std::optional<JsonValue> ParseJson(std::string_view text)
{
    JsonValue value;
    DocumentBuilder builder(value);
    const bool parsed = JsonValue::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed || builder.Failed()) {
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

// A member that is present but null gives a view that exists and whose IsNull is true, unlike an
// absent one. The search is linear in the number of members, so keep the returned view rather than
// repeating a lookup in a large object.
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
    // NaN fails the comparison above and comes through as NaN.
    return static_cast<float>(number);
}

long long JsonReader::AsLong() const
{
    if (!value) {
        return 0;
    }
    // Integers bypass double, which is exact only up to 2^53: 9007199254740993 would come back as
    // 9007199254740992. The test holds for signed and unsigned storage, so unsigned values above
    // the signed maximum are clamped first.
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
    // Floats, bools and texts that ParseInteger gave nothing for arrive here; null, objects and
    // arrays become 0.
    double number = AsDouble();
    // Clamp before converting: a float outside the range would be undefined behaviour.
    if (!(number > -9.2e18)) {
        return number < 0 ? std::numeric_limits<long long>::min() : 0;
    }
    if (number >= 9.2e18) {
        return std::numeric_limits<long long>::max();
    }
    // Truncation goes toward zero, so 2.7 gives 2 and -2.7 gives -2.
    return static_cast<long long>(std::trunc(number));
}

int JsonReader::AsInt() const
{
    // Clamps instead of wrapping: 3000000000 reads as 2147483647.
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
    // Only the word counts here: the text "1" reads false, although AsInt may read a number from
    // text.
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        if (text.size() != 4) {
            return false;
        }
        const char* lower = "true";
        for (std::size_t i = 0; i < 4; ++i) {
            char c = text[i];
            // Folds ASCII letters by hand, so the result doesn't depend on the locale.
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
    // The type test matters because the library reports size 1 for a string, number or bool.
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

// Names are copied but the readers point into the document, so they must not be used after it is
// changed or destroyed.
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
// Goes by how the number is stored, so 2.0 is not an integer here although its value is whole.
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

// The source is left without a value, whereas a moved-from std::optional would still report one.
OptionalJson::OptionalJson(OptionalJson&& other) noexcept = default;

OptionalJson::~OptionalJson() = default;

OptionalJson& OptionalJson::operator=(const OptionalJson& other)
{
    // Without this test, self-assignment would swap in a fresh copy and leave references taken
    // through * dangling.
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
    // The copy is complete before the old value is freed, so `other` may be a part of the document
    // held now.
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

// Relies on every box holding a value, since the pointer is dereferenced unchecked.
JsonBox::JsonBox(const JsonBox& other) : held(std::make_unique<JsonValue>(*other.held)) {}

// The moved-from box takes the other's empty object, so neither is ever without a value.
JsonBox::JsonBox(JsonBox&& other) : held(std::make_unique<JsonValue>(JsonValue::object()))
{
    // The allocation above can throw, so this move isn't noexcept, and a growing std::vector
    // copies its boxes instead of moving them.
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
    // Essential here: a box moved onto itself would otherwise end up reset to an empty object,
    // losing its document.
    if (this != &other) {
        *held = std::move(*other.held);
        *other.held = JsonValue::object();
    }
    return *this;
}

} // namespace engine
