/*
 * Overwrites the row's three fields with the given strings, empty ones included.
 */
#include "meta/airstrike/AirstrikeFriend.h"

void AirstrikeFriend::Setup(const std::string& id, const std::string& displayName,
                            const std::string& fcmToken)
{
    friendId = id;
    friendDisplayName = displayName;
    friendFCMToken = fcmToken;
}
