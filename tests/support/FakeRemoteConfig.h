#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/RemoteConfig.h"

namespace tz {

// A remote configuration whose values the test sets: `available` and `activated` as the test says,
// values by key (with their source) in insertion order.
class FakeRemoteConfig final : public platform::RemoteConfig {
public:
    bool IsAvailable() const override { return available; }
    bool IsActivated() const override { return activated; }
    std::optional<platform::RemoteConfigValue> GetValue(const std::string& key) const override
    {
        if (!available) {
            return std::nullopt;
        }
        auto it = values.find(key);
        return it == values.end() ? platform::RemoteConfigValue{} : it->second;
    }
    std::vector<std::string> Keys() const override { return available ? order : std::vector<std::string>{}; }

    // A value fetched from the server.
    void Server(const std::string& key, std::string text) { Put(key, {std::move(text), true}); }
    // An in-app default only.
    void Default(const std::string& key, std::string text) { Put(key, {std::move(text), false}); }

    bool available = true;
    bool activated = true;

private:
    void Put(const std::string& key, platform::RemoteConfigValue value)
    {
        if (values.count(key) == 0) {
            order.push_back(key);
        }
        values[key] = std::move(value);
    }

    std::map<std::string, platform::RemoteConfigValue> values;
    std::vector<std::string> order;
};

} // namespace tz
