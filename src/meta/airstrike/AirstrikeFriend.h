#pragma once

#include <string>

#include "engine/scene/Component.h"

// One row of the airstrike screen's friend list: who the friend is on the backend and where their
// airstrikes go. The screen fills it when it builds the row and reads it when the row is tapped.
class AirstrikeFriend : public engine::Cloneable<AirstrikeFriend> {
public:
    // Sets the friend's user id, display name and push token.
    void Setup(const std::string& id, const std::string& displayName, const std::string& fcmToken);

    // Kept: operations callers may use, though nothing calls them yet.
    const std::string& GetFriendID() const { return friendId; }
    const std::string& GetDisplayName() const { return friendDisplayName; }
    const std::string& GetFCMToken() const { return friendFCMToken; }

    // The friend's user id on the backend.
    std::string friendId;
    // The name the friend chose; shown as plain text.
    std::string friendDisplayName;
    // The friend's push token; empty when the friend cannot receive airstrikes.
    std::string friendFCMToken;
};
