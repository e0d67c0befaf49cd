#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Json.h"

// Reads the two backend documents the airstrike screen lists: the player's friends and the strike log.
// Both come from other players' writes, so every entry is checked: an entry whose map lacks a field the
// list needs (or holds it in an unusable form) is left out, and a document that is no map lists nothing.
// Pure: no backend, no log.
class AirstrikeSnapshot {
public:
    AirstrikeSnapshot() = delete;

    // One friend of the friend list.
    struct Friend {
        std::string id;
        std::string displayName;
        // "Can Receive" read through its text as true or false (false when it reads as neither).
        bool canReceive = false;
        std::string fcmToken;
    };

    // One entry of the strike log.
    struct Strike {
        std::string displayName;
        // "sent" or "received" as stored (any letter case).
        std::string type;
        std::int64_t seconds = 0;
        std::int32_t nanos = 0;
    };

    // The entries of the friends document with "Display Name", "Can Receive" and "FCM Token", ordered
    // by display name (AirstrikeText::NameLess; equal names keep the document's order).
    static std::vector<Friend> Friends(const engine::JsonValue& fields);
    // The newest `keep` entries of the strike log with "Display Name", "Type" and a backend time stamp
    // "Timestamp", oldest first (seconds, then nanoseconds; equal stamps keep the document's order).
    static std::vector<Strike> Strikes(const engine::JsonValue& fields, std::size_t keep);
};
