#pragma once

#include "platform/RemoteConfig.h"

namespace platform {

class LocalBackend;

// The remote configuration as the game reads it, answered by the installed backend: available from the
// moment the backend's dependency check succeeded, with the backend's active server values and its in-app
// defaults. The backend bridge installs it.
class BackendRemoteConfig final : public RemoteConfig {
public:
    bool IsAvailable() const override { return true; }
    bool IsActivated() const override;
    std::optional<RemoteConfigValue> GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
};

} // namespace platform
