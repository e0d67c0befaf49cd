#pragma once

#include "platform/cloud_save/CloudSave.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

// A typed cloud-saved value (flag, 32-bit integer or text) by key. The handle holds the key, the
// persistence, the initial value and the default; the value itself lives in the installed facility
// (CloudSave::Get()). Create() registers it; before that, reads give the initial value and writes
// are refused.
template <typename T> class CloudSaveVariable {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                  std::is_same_v<T, std::string>);

public:
    CloudSaveVariable(std::string key, CloudSavePersistence persistence, T initialValue, T defaultValue)
        : key(std::move(key)), persistence(persistence), initialValue(std::move(initialValue)),
          defaultValue(std::move(defaultValue))
    {}

    // The stored name (case-sensitive).
    const std::string& Key() const { return key; }
    CloudSavePersistence Persistence() const { return persistence; }
    const T& InitialValue() const { return initialValue; }
    const T& DefaultValue() const { return defaultValue; }
    static constexpr CloudSaveKind Kind()
    {
        if constexpr (std::is_same_v<T, bool>) {
            return CloudSaveKind::Bool;
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return CloudSaveKind::Int;
        } else {
            return CloudSaveKind::Text;
        }
    }

    // Registers the value with the facility; it starts from its locally kept copy, else the initial value.
    void Create() const
    {
        if constexpr (std::is_same_v<T, bool>) {
            CloudSave::Get().CreateBool(key, persistence, initialValue, defaultValue);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            CloudSave::Get().CreateInt(key, persistence, initialValue, defaultValue);
        } else {
            CloudSave::Get().CreateText(key, persistence, initialValue, defaultValue);
        }
    }

    // The value of the local copy.
    T Value() const
    {
        if constexpr (std::is_same_v<T, bool>) {
            return CloudSave::Get().GetBool(key, initialValue);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return CloudSave::Get().GetInt(key, initialValue);
        } else {
            return CloudSave::Get().GetText(key, initialValue);
        }
    }

    // Writes the local copy only; the cloud copy follows at the next CloudSave::Save().
    void SetValue(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            CloudSave::Get().SetBool(key, value);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            CloudSave::Get().SetInt(key, value);
        } else {
            CloudSave::Get().SetText(key, value);
        }
    }

    // Asks the facility to reset the value (it returns to its default).
    void Reset() { CloudSave::Get().Reset(key); }

private:
    std::string key;
    CloudSavePersistence persistence;
    T initialValue;
    T defaultValue;
};

using CloudBool = CloudSaveVariable<bool>;
using CloudInt = CloudSaveVariable<std::int32_t>;
using CloudText = CloudSaveVariable<std::string>;

} // namespace platform
