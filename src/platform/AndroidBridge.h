#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// An Android object held through the bridge; id 0 is none.
struct AndroidObject {
    std::int64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const AndroidObject&) const = default;
};

// An argument or result of a bridge call: none, flag, whole number, text or object.
using AndroidValue = std::variant<std::monostate, bool, std::int64_t, std::string, AndroidObject>;

// The result type a call asks for.
enum class AndroidType {
    None,
    Bool,
    Text,
    Object
};

// The outcome of a bridge call: a value of the asked type, or the failure's message.
struct AndroidResult {
    bool ok = false;
    AndroidValue value;
    std::string error;

    static AndroidResult Success(AndroidValue v) { return {true, std::move(v), {}}; }
    static AndroidResult Failure(std::string message) { return {false, {}, std::move(message)}; }
    // The value as a flag, text or object (false, "" or none when it is of another kind).
    bool AsBool() const;
    std::string AsText() const;
    AndroidObject AsObject() const;
};

// The bridge to the Android system and its plugins: create an object of a class by name, call instance and
// class methods by name with typed results, read a class's static field and release what was made. Android
// system calls (package address, intents, starting an activity) go through the same calls. On the desktop
// there is no Android system: every call fails with "not available on this platform". Calls are
// synchronous; failures are returned, never thrown. Main thread only.
class AndroidBridge {
public:
    // The failure of every call where there is no Android system.
    static constexpr const char* NotAvailable = "not available on this platform";
    // The engine's Android player class and its static field holding the current activity.
    static constexpr const char* PlayerClass = "com.quarvelhaus.engine.GamePlayer";
    static constexpr const char* CurrentActivityField = "currentActivity";

    virtual ~AndroidBridge() = default;

    // True where the Android system is there to call.
    virtual bool IsAndroid() const { return false; }
    // Creates an object of the class with the constructor taking these arguments.
    virtual AndroidResult NewObject(const std::string& className, const std::vector<AndroidValue>& args);
    // Calls an instance method.
    virtual AndroidResult CallMethod(AndroidObject object, const std::string& method, AndroidType result,
                                     const std::vector<AndroidValue>& args);
    // Calls a class method.
    virtual AndroidResult CallStatic(const std::string& className, const std::string& method,
                                     AndroidType result, const std::vector<AndroidValue>& args);
    // Reads a static field.
    virtual AndroidResult GetStatic(const std::string& className, const std::string& field,
                                    AndroidType result);
    // Releases an object made or returned by the bridge; none is ignored.
    virtual void Release(AndroidObject object);

    // The app's current activity (the player class's static field).
    AndroidResult CurrentActivity()
    {
        return GetStatic(PlayerClass, CurrentActivityField, AndroidType::Object);
    }

    // The installed bridge (the desktop one when none was installed).
    static AndroidBridge& Get();
    // Installs a bridge (nullptr restores the desktop one). Returns the previous one.
    static std::unique_ptr<AndroidBridge> Install(std::unique_ptr<AndroidBridge> bridge);
};

} // namespace platform
