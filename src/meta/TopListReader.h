#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One entry of a hill's top list as the game web API sent it.
struct TopListEntry {
    // Place of the entry in the reply, from 0; the rank shown is index + 1.
    std::size_t index = 0;
    // The player's name as plain text: control characters turned into blanks, at most
    // TopListReader::MaxNameCharacters characters.
    std::string name;
    // Best distance in feet.
    int score = 0;
};

// What a top-list reply gave: the usable entries in reply order, and why anything was left out.
struct TopListReading {
    std::vector<TopListEntry> rows;
    // One line on what was not used ("" when the whole reply was used).
    std::string warning;
};

// Reads the body of a top-list reply: a JSON array of objects with a text "name" and a whole-number
// "score". Anything else is outside input the game does not trust: a body that is not such an array
// (an error page, an object, a truncated or oversized body) gives no rows, an element without a text
// name or a whole-number score is skipped while the others keep their index. Never throws.
class TopListReader {
public:
    TopListReader() = delete;

    // Bodies longer than this are refused unread (bytes).
    static constexpr std::size_t MaxBodyBytes = 256 * 1024;
    // Entries after this many are dropped.
    static constexpr std::size_t MaxRows = 100;
    // Names are cut to this many characters (code points).
    static constexpr std::size_t MaxNameCharacters = 24;

    static TopListReading Read(std::string_view body);
};
