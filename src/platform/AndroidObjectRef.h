#pragma once

#include <utility>

#include "platform/AndroidBridge.h"

namespace platform {

// Owns one bridge object for a scope and releases it through the installed bridge at the end, so a call
// that stops early still gives back what it made.
class AndroidObjectRef {
public:
    AndroidObjectRef() = default;
    explicit AndroidObjectRef(AndroidObject held) : object(held) {}
    AndroidObjectRef(AndroidObjectRef&& other) noexcept : object(std::exchange(other.object, {})) {}
    AndroidObjectRef& operator=(AndroidObjectRef&& other) noexcept
    {
        if (this != &other) {
            Reset();
            object = std::exchange(other.object, {});
        }
        return *this;
    }
    AndroidObjectRef(const AndroidObjectRef&) = delete;
    AndroidObjectRef& operator=(const AndroidObjectRef&) = delete;
    ~AndroidObjectRef() { Reset(); }

    AndroidObject get() const { return object; }
    explicit operator bool() const { return static_cast<bool>(object); }
    // Releases the object now.
    void Reset()
    {
        if (object) {
            AndroidBridge::Get().Release(std::exchange(object, {}));
        }
    }

private:
    AndroidObject object;
};

} // namespace platform
