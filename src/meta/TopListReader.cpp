/*
 * Turns the body of a top-list reply into rows plus one warning line. TopListReader::Read refuses
 * a body outright when it is too long, is not JSON or is not an array, and then returns no rows
 * and the reason. Otherwise it walks the elements in order, passing each score through WholeScore
 * and each accepted name through PlainName. Bad elements cost only themselves and are counted for
 * the warning.
 */
#include "meta/TopListReader.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"

namespace {

// The score as a whole number in the int range: an integer, or a number with nothing after the point.
std::optional<int> WholeScore(const engine::JsonValue& value)
{
    // A 32-bit int's limits are exact as doubles, so comparing against them does not round.
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Unsigned values are tested first because is_number_integer() is also true for them, and
    // reading a huge one as long long could wrap to a negative number.
    if (value.is_number_unsigned()) {
        auto number = value.get<unsigned long long>();
        if (number > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        auto number = value.get<long long>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // The range test has to come before the cast, since converting an out-of-range double to
        // int is undefined. 1200.0 and 1.2e3 both give 1200, while 12.5 and 1e12 give nothing.
        if (!std::isfinite(number) || number != std::floor(number) || number < lowest || number > highest) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    return std::nullopt;
}

// The name as one line of plain text, cut after MaxNameCharacters code points. The parser has already
// refused malformed UTF-8, so cutting before a lead byte keeps the text valid.
std::string PlainName(const std::string& raw)
{
    std::string out;
    std::size_t characters = 0;
    for (unsigned char c : raw) {
        const bool leadByte = (c & 0xC0) != 0x80;
        // Only lead bytes are counted, and the count before the increment is compared, so the 25th
        // character stops the loop with 24 complete ones copied. Thirty two-byte letters leave 48
        // bytes.
        if (leadByte && characters++ == TopListReader::MaxNameCharacters) {
            break;
        }
        out.push_back(c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c));
    }
    return out;
}

} // namespace

TopListReading TopListReader::Read(std::string_view body)
{
    TopListReading reading;
    if (body.size() > MaxBodyBytes) {
        reading.warning = "reply of " + std::to_string(body.size()) + " bytes is too long";
        return reading;
    }
    std::optional<engine::JsonValue> document = engine::ParseJson(body);
    if (!document) {
        reading.warning = "reply is not JSON";
        return reading;
    }
    if (!document->is_array()) {
        reading.warning = "reply is not a list";
        return reading;
    }
    std::size_t skipped = 0;
    std::size_t dropped = 0;
    std::size_t index = 0;
    for (const engine::JsonValue& element : *document) {
        // The place advances for skipped elements too: if element 0 is unusable, the first row has
        // index 1.
        const std::size_t place = index++;
        // Once the rows are full, later elements are counted as dropped without being examined, so
        // a malformed one there is not counted as skipped. With 105 elements and 2 bad ones among
        // the first 102, the warning reports 2 of 105 skipped and 3 dropped.
        if (reading.rows.size() == MaxRows) {
            ++dropped;
            continue;
        }
        const engine::JsonValue* name = nullptr;
        const engine::JsonValue* score = nullptr;
        if (element.is_object()) {
            auto nameIt = element.find("name");
            auto scoreIt = element.find("score");
            name = nameIt != element.end() && nameIt->is_string() ? &*nameIt : nullptr;
            score = scoreIt != element.end() ? &*scoreIt : nullptr;
        }
        std::optional<int> whole = score ? WholeScore(*score) : std::nullopt;
        if (name == nullptr || !whole) {
            ++skipped;
            continue;
        }
        reading.rows.push_back({place, PlainName(name->get<std::string>()), *whole});
    }
    if (skipped > 0) {
        reading.warning = std::to_string(skipped) + " of " + std::to_string(index) +
                          " entries have no text name or whole-number score";
    }
    if (dropped > 0) {
        std::string cut =
            std::to_string(dropped) + " entries after the first " + std::to_string(MaxRows) + " rows dropped";
        reading.warning = reading.warning.empty() ? cut : reading.warning + "; " + cut;
    }
    return reading;
}
