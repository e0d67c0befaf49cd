#include "core/EconomyLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/base/Numbers.h"

namespace {

using engine::JsonValue;

// The members of the object a load is applying, by name, so that each of the several hundred keys the
// table and the registered tables read is found without a walk over the whole object (a walk per key
// made a load of the full economy quadratic). Built once per LoadEconomyFromData and held while it
// runs. Where a name repeats the first member is kept, as a walk finds it.
class MemberIndex {
public:
    explicit MemberIndex(const JsonValue& data) : object(&data), outer(active)
    {
        members.reserve(data.size());
        for (auto it = data.begin(); it != data.end(); ++it) {
            members.emplace(std::string_view(it.key()), &*it);
        }
        active = this;
    }
    ~MemberIndex() { active = outer; }
    MemberIndex(const MemberIndex&) = delete;
    MemberIndex& operator=(const MemberIndex&) = delete;

    // The index of `data` while a load of it runs, or nullptr.
    static const MemberIndex* Of(const JsonValue& data)
    {
        for (const MemberIndex* index = active; index != nullptr; index = index->outer) {
            if (index->object == &data) {
                return index;
            }
        }
        return nullptr;
    }

    // The member `key`, or nullptr when absent.
    const JsonValue* Find(std::string_view key) const
    {
        auto it = members.find(key);
        return it != members.end() ? it->second : nullptr;
    }

private:
    static inline const MemberIndex* active = nullptr;
    const JsonValue* object;
    const MemberIndex* outer;
    std::unordered_map<std::string_view, const JsonValue*> members;
};

// The member `key` of an object, or nullptr when absent.
const JsonValue* Member(const JsonValue& data, std::string_view key)
{
    if (!data.is_object()) {
        return nullptr;
    }
    if (const MemberIndex* index = MemberIndex::Of(data)) {
        return index->Find(key);
    }
    auto it = data.find(std::string(key));
    return it == data.end() ? nullptr : &*it;
}

// The tables of other folders, in registration order.
std::vector<std::pair<std::string, EconomyLoader::EconomyTable>>& EconomyTables()
{
    static std::vector<std::pair<std::string, EconomyLoader::EconomyTable>> tables;
    return tables;
}

bool Present(const JsonValue* data)
{
    return data != nullptr && !data->is_null();
}

// A value as the economy format's text: strings as they are, numbers in invariant decimal,
// true and false capitalised, anything else (arrays, objects, null) the empty text.
std::string ValueText(const JsonValue& value)
{
    if (value.is_string() || value.is_number() || value.is_boolean()) {
        return engine::JsonValueAsText(value);
    }
    return {};
}

// The number of a value: a JSON number as it is, anything else read from its text; 0 when that
// text is not a decimal number.
double ReadNumber(const JsonValue& value)
{
    if (value.is_number()) {
        return value.get<double>();
    }
    return engine::ParseDouble(ValueText(value)).value_or(0.0);
}

double NumberOfText(std::string_view text)
{
    return engine::ParseDouble(text).value_or(0.0);
}

void LogClamped(std::string_view key, double value, std::string_view kind, std::string_view result)
{
    std::string line = "Economy value " + engine::FormatInvariant(value);
    if (!key.empty()) {
        line += " of \"" + engine::LogQuote(key) + "\"";
    }
    line += " is outside the " + std::string(kind) + " range; clamped to " + std::string(result);
    engine::Log::Warning(line);
}

// A number narrowed to float; values beyond the float range are clamped (the narrowing would be
// undefined) and logged.
float ToFloat(double value, std::string_view key)
{
    constexpr double limit = std::numeric_limits<float>::max();
    if (std::isnan(value)) {
        return 0.0f;
    }
    if (value > limit || value < -limit) {
        float clamped = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
        LogClamped(key, value, "float", engine::FormatInvariant(clamped));
        return clamped;
    }
    return static_cast<float>(value);
}

// A number cut toward zero; values beyond the int range are clamped (the conversion would be
// undefined) and logged.
int ToInt(double value, std::string_view key)
{
    if (std::isnan(value)) {
        return 0;
    }
    double cut = std::trunc(value);
    constexpr double high = std::numeric_limits<int>::max();
    constexpr double low = std::numeric_limits<int>::min();
    if (cut > high || cut < low) {
        int clamped = cut > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        LogClamped(key, value, "int", std::to_string(clamped));
        return clamped;
    }
    return static_cast<int>(cut);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word)
{
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
           });
}

// Lays a loaded list over the current one by the key's merge rule.
template <class T>
void MergeList(std::vector<T>& current, std::vector<T> loaded, EconomyLoader::ListMerge merge, bool present)
{
    using ListMerge = EconomyLoader::ListMerge;
    switch (merge) {
    case ListMerge::PrefixOverwrites:
        if (loaded.size() < current.size()) {
            std::copy(loaded.begin(), loaded.end(), current.begin());
        } else {
            current = std::move(loaded);
        }
        break;
    case ListMerge::NonEmptyReplaces:
        if (!loaded.empty()) {
            current = std::move(loaded);
        }
        break;
    case ListMerge::FollowsGroups: {
        // The chances always end as long as the star-group list now in force.
        std::size_t groups = EconomyLoader::HillStarshapeGroup.size();
        if (loaded.size() < groups && current.size() == groups) {
            std::copy(loaded.begin(), loaded.end(), current.begin());
        } else {
            loaded.resize(groups);
            current = std::move(loaded);
        }
        break;
    }
    case ListMerge::PresentReplaces:
    case ListMerge::TextPresentReplaces:
        if (present) {
            current = std::move(loaded);
        }
        break;
    case ListMerge::None:
        break;
    }
}

} // namespace

float EconomyLoader::GetValue(const JsonValue* data, float defaultValue)
{
    if (!Present(data)) {
        return defaultValue;
    }
    return ToFloat(ReadNumber(*data), "");
}

int EconomyLoader::GetValue(const JsonValue* data, int defaultValue, std::string_view key)
{
    if (!Present(data)) {
        return defaultValue;
    }
    return ToInt(ReadNumber(*data), key);
}

bool EconomyLoader::GetValue(const JsonValue* data, bool defaultValue)
{
    if (!Present(data)) {
        return defaultValue;
    }
    if (data->is_boolean()) {
        return data->get<bool>();
    }
    std::string text = ValueText(*data);
    if (text.empty()) {
        return false;
    }
    std::string_view word = text;
    while (!word.empty() && IsBlank(word.front())) {
        word.remove_prefix(1);
    }
    while (!word.empty() && IsBlank(word.back())) {
        word.remove_suffix(1);
    }
    if (EqualsIgnoringCase(word, "false")) {
        return false;
    }
    // "true" in any case, and every other non-empty text, reads as true.
    return true;
}

std::vector<std::string> EconomyLoader::SplitStringArray(std::string_view input, std::string_view splitter)
{
    if (splitter.empty()) {
        return {std::string(input)};
    }
    // One pass: each splitter followed by one blank becomes the splitter alone.
    std::string joined;
    std::string padded = std::string(splitter) + " ";
    std::size_t pos = 0;
    while (pos < input.size()) {
        if (input.compare(pos, padded.size(), padded) == 0) {
            joined += splitter;
            pos += padded.size();
        } else {
            joined += input[pos];
            ++pos;
        }
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    const char cut = splitter.front();
    for (std::size_t i = 0; i <= joined.size(); ++i) {
        if (i == joined.size() || joined[i] == cut) {
            pieces.push_back(joined.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::vector<int> EconomyLoader::GetValueArrayInt(const JsonValue* data, std::string_view splitter)
{
    std::vector<int> list;
    if (!Present(data)) {
        return list;
    }
    if (data->is_array()) {
        for (const JsonValue& element : *data) {
            list.push_back(ToInt(ReadNumber(element), ""));
        }
    } else {
        for (const std::string& piece : SplitStringArray(ValueText(*data), splitter)) {
            list.push_back(ToInt(NumberOfText(piece), ""));
        }
    }
    return list;
}

std::vector<float> EconomyLoader::GetValueArrayFloat(const JsonValue* data, std::string_view splitter)
{
    std::vector<float> list;
    if (!Present(data)) {
        return list;
    }
    if (data->is_array()) {
        for (const JsonValue& element : *data) {
            list.push_back(ToFloat(ReadNumber(element), ""));
        }
    } else {
        for (const std::string& piece : SplitStringArray(ValueText(*data), splitter)) {
            list.push_back(ToFloat(NumberOfText(piece), ""));
        }
    }
    return list;
}

std::vector<std::string> EconomyLoader::GetValueArrayString(const JsonValue* data, std::string_view splitter)
{
    std::vector<std::string> list;
    if (!Present(data)) {
        return list;
    }
    if (data->is_array()) {
        for (const JsonValue& element : *data) {
            list.push_back(ValueText(element));
        }
    } else {
        list = SplitStringArray(ValueText(*data), splitter);
    }
    return list;
}

void EconomyLoader::LoadEconomyFromData(const JsonValue& data)
{
    if (!data.is_object()) {
        return;
    }
    const MemberIndex index(data);
    for (const KeyDescriptor& descriptor : Keys()) {
        const JsonValue* value = Member(data, descriptor.key);
        const bool present = Present(value);
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, float*>) {
                    if (present) {
                        *field = ToFloat(ReadNumber(*value), descriptor.key);
                    }
                } else if constexpr (std::is_same_v<Field, int*>) {
                    *field = GetValue(value, *field, descriptor.key);
                } else if constexpr (std::is_same_v<Field, bool*>) {
                    *field = GetValue(value, *field);
                } else if constexpr (std::is_same_v<Field, BoolAccessor>) {
                    if (present) {
                        field.set(GetValue(value, field.get()));
                    }
                } else if constexpr (std::is_same_v<Field, std::string*>) {
                    if (present) {
                        *field = ValueText(*value);
                    }
                } else if constexpr (std::is_same_v<Field, std::vector<int>*>) {
                    MergeList(*field, GetValueArrayInt(value, ","), descriptor.merge, present);
                } else if constexpr (std::is_same_v<Field, std::vector<float>*>) {
                    MergeList(*field, GetValueArrayFloat(value, ","), descriptor.merge, present);
                } else if constexpr (std::is_same_v<Field, std::vector<std::string>*>) {
                    std::vector<std::string> loaded;
                    if (descriptor.merge == ListMerge::TextPresentReplaces) {
                        if (present) {
                            loaded = SplitStringArray(ValueText(*value), ",");
                        }
                    } else {
                        loaded = GetValueArrayString(value, ",");
                    }
                    MergeList(*field, std::move(loaded), descriptor.merge, present);
                }
            },
            descriptor.field);
    }
    for (const auto& [name, table] : EconomyTables()) {
        if (table.apply) {
            table.apply(data);
        }
    }
}

const JsonValue* EconomyLoader::FindMember(const JsonValue& data, std::string_view key)
{
    return Member(data, key);
}

void EconomyLoader::RegisterEconomyTable(const std::string& name, EconomyTable table)
{
    auto& tables = EconomyTables();
    auto it = std::find_if(tables.begin(), tables.end(),
                           [&name](const auto& entry) { return entry.first == name; });
    if (it != tables.end()) {
        it->second = std::move(table);
    } else {
        tables.emplace_back(name, std::move(table));
    }
}

std::string EconomyLoader::EconomyTablesBackupMembers()
{
    std::string text;
    for (const auto& [name, table] : EconomyTables()) {
        if (table.backupMembers) {
            text += table.backupMembers();
        }
    }
    return text;
}

void EconomyLoader::LoadEconomyTablesRemote()
{
    for (const auto& [name, table] : EconomyTables()) {
        if (table.loadRemote) {
            table.loadRemote();
        }
    }
}

void EconomyLoader::ResetEconomyTables()
{
    for (const auto& [name, table] : EconomyTables()) {
        if (table.reset) {
            table.reset();
        }
    }
}
