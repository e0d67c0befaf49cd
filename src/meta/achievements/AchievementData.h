#pragma once

#include <string>
#include <utility>

// One achievement: its title, what earns it, and its star award. A value record: to change a
// record in a table, read a copy, change it and store it back under its id.
struct AchievementData {
    std::string Title;
    std::string Body;
    // Star award; 0 until an economy sets it.
    int Earnings = 0;

    AchievementData() = default;
    // A record with its built-in texts and no award.
    AchievementData(std::string title, std::string body) : Title(std::move(title)), Body(std::move(body)) {}

    bool operator==(const AchievementData&) const = default;
};
