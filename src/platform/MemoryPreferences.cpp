/*
 * Reads typed values from one map of variants, where a key holds a single value whose type is that
 * of its last write.
 */
#include "platform/MemoryPreferences.h"

namespace platform {

int MemoryPreferences::GetInt(const std::string& key, int defaultValue)
{
    auto it = values.find(key);
    // Types are not converted: after SetInt("a", 3), GetFloat("a", 1.5f) gives 1.5. Testing the
    // type first also keeps std::get from throwing.
    if (it == values.end() || !std::holds_alternative<int>(it->second)) {
        return defaultValue;
    }
    return std::get<int>(it->second);
}

float MemoryPreferences::GetFloat(const std::string& key, float defaultValue)
{
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<float>(it->second)) {
        return defaultValue;
    }
    return std::get<float>(it->second);
}

std::string MemoryPreferences::GetString(const std::string& key, const std::string& defaultValue)
{
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) {
        return defaultValue;
    }
    return std::get<std::string>(it->second);
}

} // namespace platform
