// Feeds arbitrary push-inbox data and feed snapshots to the backend bridge: the data as the push layer
// reads it, then as a message's payloads (the pending stars never go below 0 and a held hat is
// never empty); the snapshot as the store's fields, then through the feed trim and the profile getters.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/base/Json.h"
#include "online/FirebaseManager.h"
#include "platform/BackendFields.h"
#include "platform/PushMessaging.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    const std::vector<std::string> parts = fuzz::Parts(data, size, 2);
    FirebaseManager& bridge = FirebaseManager::instance();

    // Push data: the inbox text, then the raw JSON as a payload map (any value kinds).
    auto pushData = platform::PushMessaging::DecodeData(parts[0]);
    if (pushData) {
        engine::JsonValue map = engine::JsonValue::object();
        for (const auto& [key, value] : *pushData) {
            map[key] = value;
        }
        bridge.HandleNotification("", map, true);
    }
    if (std::optional<engine::JsonValue> raw = engine::ParseJson(parts[0])) {
        bridge.HandleNotification("", *raw, true);
    }
    if (bridge.starsToGiftFromNotification < 0) {
        std::abort();
    }
    if (bridge.HasHatToAward() && bridge.HatToAward().empty()) {
        std::abort();
    }

    // A snapshot's fields: the trim names existing entries only, all but the newest fifteen.
    if (std::optional<engine::JsonValue> fields = platform::BackendFields::Decode(parts[1])) {
        engine::JsonValue removals = FirebaseManager::NotificationsToRemove(*fields);
        std::size_t count = fields->size();
        std::size_t expected = count >= FirebaseManager::MaxStoredNotifications
                                   ? count - FirebaseManager::MaxDisplayedNotifications
                                   : 0;
        if (removals.size() != expected) {
            std::abort();
        }
        for (const auto& entry : removals.items()) {
            if (!fields->contains(entry.key()) || !platform::BackendFields::IsDeleteMarker(entry.value())) {
                std::abort();
            }
        }
        for (const auto& entry : fields->items()) {
            FirebaseManager::GetDictProperty(&entry.value(), "Display Name", "WobzelUser");
            FirebaseManager::GetDictProperty(&entry.value(), "Can Receive", false);
        }
        bridge.CurrNotificationSnapshot =
            platform::BackendDocument{"users/x/data/notifications", true, *fields};
        bridge.CheckRemoveNotifications();
    }
    FirebaseManager::ResetInstance();
    return 0;
}
