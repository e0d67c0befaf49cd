/*
 * Forwards each read to the backend installed at that moment and keeps no copy, so a newly
 * installed backend answers the next call.
 */
#include "platform/BackendRemoteConfig.h"

#include "platform/LocalBackend.h"

namespace platform {

bool BackendRemoteConfig::IsActivated() const
{
    return LocalBackend::Get().RemoteActivated();
}

std::optional<RemoteConfigValue> BackendRemoteConfig::GetValue(const std::string& key) const
{
    return LocalBackend::Get().RemoteValue(key);
}

std::vector<std::string> BackendRemoteConfig::Keys() const
{
    return LocalBackend::Get().RemoteKeys();
}

} // namespace platform
