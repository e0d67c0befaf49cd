#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/Preferences.h"

namespace platform {

// One stored preference: an int, a float or a text.
using PreferenceValue = std::variant<int, float, std::string>;

// A preference store kept in memory only: the default store, and the one tests use.
// Save() and Flush() do nothing; values live as long as the object.
class MemoryPreferences final : public Preferences {
public:
    int GetInt(const std::string& key, int defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    void SetFloat(const std::string& key, float value) override { values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    bool HasKey(const std::string& key) override { return values.count(key) > 0; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void DeleteAll() override { values.clear(); }
    void Save() override {}

private:
    std::map<std::string, PreferenceValue> values;
};

} // namespace platform
