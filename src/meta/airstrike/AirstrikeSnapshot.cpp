/*
 * Turns two backend maps into sorted rows for display. Both readers follow the same path: a
 * document that is no map gives an empty list, HasAll drops incomplete entries before their fields
 * are read, and a stable sort sets the final order. Strikes also trims its list, which works only
 * after the sort has put the oldest rows in front.
 */
#include "meta/airstrike/AirstrikeSnapshot.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "meta/airstrike/AirstrikeText.h"
#include "online/FirebaseManager.h"
#include "platform/BackendFields.h"

namespace {

// Looks only for the keys, so a name stored with a null value still counts as present.
bool HasAll(const engine::JsonValue& entry, std::initializer_list<const char*> names)
{
    return entry.is_object() && std::all_of(names.begin(), names.end(),
                                            [&entry](const char* name) { return entry.contains(name); });
}

} // namespace

std::vector<AirstrikeSnapshot::Friend> AirstrikeSnapshot::Friends(const engine::JsonValue& fields)
{
    std::vector<Friend> friends;
    if (!fields.is_object()) {
        return friends;
    }
    for (const auto& [id, entry] : fields.items()) {
        if (!HasAll(entry, {"Display Name", "Can Receive", "FCM Token"})) {
            continue;
        }
        Friend row;
        row.id = id;
        row.displayName = FirebaseManager::GetDictProperty(&entry, "Display Name", "");
        row.canReceive = FirebaseManager::GetDictProperty(&entry, "Can Receive", false);
        row.fcmToken = FirebaseManager::GetDictProperty(&entry, "FCM Token", "");
        friends.push_back(std::move(row));
    }
    std::stable_sort(friends.begin(), friends.end(), [](const Friend& a, const Friend& b) {
        return AirstrikeText::NameLess(a.displayName, b.displayName);
    });
    return friends;
}

std::vector<AirstrikeSnapshot::Strike> AirstrikeSnapshot::Strikes(const engine::JsonValue& fields,
                                                                  std::size_t keep)
{
    std::vector<Strike> strikes;
    if (!fields.is_object()) {
        return strikes;
    }
    for (const auto& [id, entry] : fields.items()) {
        // HasAll has to come first: indexing a const JSON object with a missing key is undefined,
        // and the short circuit prevents that.
        if (!HasAll(entry, {"Display Name", "Type", "Timestamp"}) ||
            !platform::BackendFields::IsTimestamp(entry["Timestamp"])) {
            continue;
        }
        // The stamp is wrapped in a map, and its first member holds the seconds and nanos.
        const engine::JsonValue& stamp = entry["Timestamp"].begin().value();
        Strike strike;
        strike.displayName = FirebaseManager::GetDictProperty(&entry, "Display Name", "");
        strike.type = FirebaseManager::GetDictProperty(&entry, "Type", "");
        strike.seconds = stamp["seconds"].get<std::int64_t>();
        strike.nanos = stamp["nanos"].get<std::int32_t>();
        strikes.push_back(std::move(strike));
    }
    // Nanos decide only between equal seconds: (10, 5), (10, 7), (11, 0) is in order.
    std::stable_sort(strikes.begin(), strikes.end(), [](const Strike& a, const Strike& b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.nanos < b.nanos;
    });
    // With 5 strikes and keep 3 the first 2 go. The size check keeps end minus keep from falling
    // before begin.
    if (strikes.size() > keep) {
        strikes.erase(strikes.begin(), strikes.end() - static_cast<std::ptrdiff_t>(keep));
    }
    return strikes;
}
