#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One value of the remote configuration: its text, and whether it came from the server (fetched and
// activated) rather than from an in-app default or the facility's empty default for an unknown key.
struct RemoteConfigValue {
    std::string text;
    bool fromServer = false;
};

// The hosted backend's remote configuration as the game reads it. The backend bridge starts the
// fetch and, once the fetched values are activated, hands them to the economy table; everyone else
// only reads. A facility that is not available answers nothing at all; one that is available answers
// what it holds at that moment, activated or not.
//
// The installed default is never available and never activated, so the game keeps its local order
// of economy sources (built-in, resource, backup). The online services install the real facility.
// Main thread only; nothing here throws.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // True once the facility has started (the backend's start-up got past its dependency check).
    virtual bool IsAvailable() const { return false; }
    // True once fetched values have been activated in this app run.
    virtual bool IsActivated() const { return false; }
    // The value of a key: the empty text, not from the server, for a key the facility does not hold;
    // none while the facility is not available.
    virtual std::optional<RemoteConfigValue> GetValue(const std::string& key) const;
    // Every key the facility holds, in its own order; empty while not available.
    virtual std::vector<std::string> Keys() const { return {}; }

    // Typed reads over GetValue --------------------------------------------------------------------

    // The value's text; none while not available.
    std::optional<std::string> GetString(const std::string& key) const;
    // The value read as a number, only when it came from the server and is a number; else none.
    std::optional<double> GetNumber(const std::string& key) const;
    // The value read as a boolean: 1, true, t, yes, y and on (any letter case) are true; everything
    // else, the empty text and an unavailable facility included, is false.
    bool GetBool(const std::string& key) const;

    // The installed facility (the never-available default when none was installed).
    static RemoteConfig& Get();
    // Installs a facility (nullptr restores the default). Returns the previous one.
    static std::unique_ptr<RemoteConfig> Install(std::unique_ptr<RemoteConfig> facility);
};

} // namespace platform
