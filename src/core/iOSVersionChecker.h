#pragma once

#include "engine/scene/Component.h"

#include <string>

// Answers version questions about the phone's other operating system; on this platform every
// question is answered false. The title and the store ask it before the sticker features.
class iOSVersionChecker : public engine::Component {
public:
    // Longest version text the check would read (unused on this platform).
    int maxSubstr = 9;

    // Always false here, with the log line "not an iOS platform".
    static bool VersionIsEqualOrGreaterThan(const std::string& minVersion, bool failOnParseError);
};
