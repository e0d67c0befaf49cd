/*
 * Makes sort keys and display texts for names and strike times. NameLess compares the folded keys
 * that NameKey builds, while FormatStrikeTime converts a stamp to device time and leaves the
 * layout to FormatClock. The text is treated as UTF-8 bytes, and the table above the functions
 * covers just the two-byte letters that start with 0xC3.
 */
#include "meta/airstrike/AirstrikeText.h"

#include <array>
#include <chrono>

#include "presentation/QuarvelLocalizationItem.h"

namespace {

// Base letters of U+00C0..U+00FF after lower-casing (0 keeps the character as it is).
constexpr std::array<char, 64> LatinBase{
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // C0-CF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   0,   // D0-DF
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // E0-EF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y', // F0-FF
};

constexpr std::array<const char*, 12> MonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// The key is for comparing, not for showing. Bytes that are not folded are copied unchanged, so
// broken UTF-8 passes through without an error.
std::string AirstrikeText::NameKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
            continue;
        }
        if (c == 0xC3 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            // The low six bits of the second byte are the table index: "É" is C3 89, 0x89 & 0x3F
            // is 9, and entry 9 is 'e'.
            if ((next & 0xC0u) == 0x80u) {
                if (const char base = LatinBase[next & 0x3Fu]; base != 0) {
                    key.push_back(base);
                    // Skips the second byte, which the base letter already stands for.
                    ++i;
                    continue;
                }
            }
        }
        // For a table entry of 0 this copies the lead byte, and the next round copies the second
        // one.
        key.push_back(static_cast<char>(c));
    }
    return key;
}

bool AirstrikeText::NameLess(std::string_view a, std::string_view b)
{
    return NameKey(a) < NameKey(b);
}

std::string AirstrikeText::Upper(std::string_view text)
{
    return QuarvelLocalizationItem::ChangeCase(std::string(text), true);
}

std::string AirstrikeText::FormatClock(platform::LocalTime time)
{
    using namespace std::chrono;
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    // Flooring drops the seconds, so 5:07:59 reads 5:07.
    const hh_mm_ss<minutes> clock{floor<minutes>(time - day)};
    const int hour24 = static_cast<int>(clock.hours().count());
    // Hours 0 and 12 both show 12; 17 shows 5.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    const int minute = static_cast<int>(clock.minutes().count());
    const unsigned dayOfMonth = static_cast<unsigned>(date.day());
    std::string text = MonthNames[static_cast<unsigned>(date.month()) - 1];
    text += ' ';
    text += static_cast<char>('0' + dayOfMonth / 10);
    text += static_cast<char>('0' + dayOfMonth % 10);
    text += ", ";
    text += std::to_string(hour12);
    text += ':';
    text += static_cast<char>('0' + minute / 10);
    text += static_cast<char>('0' + minute % 10);
    text += hour24 < 12 ? "AM" : "PM";
    return text;
}

std::string AirstrikeText::FormatStrikeTime(std::int64_t seconds)
{
    return FormatClock(platform::TimeUtil::ToDeviceZone(platform::TimeUtil::FromUnixSeconds(seconds)));
}
