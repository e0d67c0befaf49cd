#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TimeUtil.h"

// How the airstrike screen orders and shows texts, without a collation library: names compare by their
// Latin letters with case and the Latin-1 accents folded away (other characters by their code), names
// and labels are upper-cased over the Latin letters, and strike times read "MMM dd, h:mmtt" in English.
// Pure functions; the device zone is the only outside fact (ToDeviceZone).
class AirstrikeText {
public:
    AirstrikeText() = delete;

    // The text a name sorts by: ASCII and Latin-1 letters lower-cased with their accents dropped
    // ("Élan" and "elan" give the same key).
    static std::string NameKey(std::string_view name);
    // True when `a` sorts before `b` by NameKey; equal keys are neither (a stable sort keeps their order).
    static bool NameLess(std::string_view a, std::string_view b);
    // Upper-cases the ASCII and Latin-1 letters; everything else stays.
    static std::string Upper(std::string_view text);
    // A wall-clock time as "MMM dd, h:mmtt": "Dec 29, 5:07AM", "Jan 01, 12:00PM".
    static std::string FormatClock(platform::LocalTime time);
    // A backend time stamp (Unix seconds) in the device's zone, formatted as FormatClock.
    static std::string FormatStrikeTime(std::int64_t seconds);
};
