#pragma once

#include "platform/cloud_save/CloudSave.h"

#include <cstdint>
#include <string>
#include <utility>

namespace platform {

// A cloud-saved currency counter by key: the facility sums the changes made on each device, so
// spending on one device and earning on another both count. Created without negative values it
// never goes below zero. The value lives in the installed facility (CloudSave::Get()).
class CloudSaveCurrency {
public:
    CloudSaveCurrency(std::string key, std::int32_t defaultValue, bool allowNegative = false)
        : key(std::move(key)), defaultValue(defaultValue), allowNegative(allowNegative)
    {}

    const std::string& Key() const { return key; }
    std::int32_t DefaultValue() const { return defaultValue; }
    bool AllowNegative() const { return allowNegative; }
    static constexpr CloudSaveKind Kind() { return CloudSaveKind::Currency; }

    // Registers the counter with the facility; it starts from its locally kept copy, else the default.
    void Create() const { CloudSave::Get().CreateCurrency(key, defaultValue, allowNegative); }
    // The summed value.
    std::int32_t Value() const { return CloudSave::Get().GetCurrency(key, defaultValue); }
    // Sets the value by recording the difference as this device's change (clamped at zero).
    void SetValue(std::int32_t value) { CloudSave::Get().SetCurrency(key, value); }
    // Clears every device's changes; the counter returns to its default.
    void Reset() { CloudSave::Get().Reset(key); }

private:
    std::string key;
    std::int32_t defaultValue;
    bool allowNegative;
};

using CloudCurrency = CloudSaveCurrency;

} // namespace platform
