/*
 * Logs a line and returns false on every call, ignoring both arguments, so no version text is
 * parsed.
 */
#include "core/iOSVersionChecker.h"

#include "engine/base/Log.h"

bool iOSVersionChecker::VersionIsEqualOrGreaterThan(const std::string& /*minVersion*/,
                                                    bool /*failOnParseError*/)
{
    engine::Log::Info("not an iOS platform");
    return false;
}
