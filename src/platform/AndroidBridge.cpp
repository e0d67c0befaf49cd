/*
 * Gives the base bridge its desktop behaviour and holds the one installed bridge. The virtual
 * calls ignore their arguments and return the same failure, so a derived bridge overrides those it
 * can serve. Get() and Install() work on a single owning pointer. The readers of a result turn a
 * failure, or a value of another kind, into a harmless default.
 */
#include "platform/AndroidBridge.h"

namespace platform {

namespace {

std::unique_ptr<AndroidBridge>& Installed()
{
    static std::unique_ptr<AndroidBridge> bridge;
    return bridge;
}

} // namespace

bool AndroidResult::AsBool() const
{
    // get_if answers null for another kind, where std::get would throw.
    const bool* flag = std::get_if<bool>(&value);
    return flag != nullptr && *flag;
}

std::string AndroidResult::AsText() const
{
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::string();
}

AndroidObject AndroidResult::AsObject() const
{
    const AndroidObject* object = std::get_if<AndroidObject>(&value);
    return object != nullptr ? *object : AndroidObject{};
}

AndroidResult AndroidBridge::NewObject(const std::string& /*className*/,
                                       const std::vector<AndroidValue>& /*args*/)
{
    return AndroidResult::Failure(NotAvailable);
}

AndroidResult AndroidBridge::CallMethod(AndroidObject /*object*/, const std::string& /*method*/,
                                        AndroidType /*result*/, const std::vector<AndroidValue>& /*args*/)
{
    return AndroidResult::Failure(NotAvailable);
}

AndroidResult AndroidBridge::CallStatic(const std::string& /*className*/, const std::string& /*method*/,
                                        AndroidType /*result*/, const std::vector<AndroidValue>& /*args*/)
{
    return AndroidResult::Failure(NotAvailable);
}

AndroidResult AndroidBridge::GetStatic(const std::string& /*className*/, const std::string& /*field*/,
                                       AndroidType /*result*/)
{
    return AndroidResult::Failure(NotAvailable);
}

void AndroidBridge::Release(AndroidObject /*object*/) {}

// Makes the desktop bridge on the first call and again after Install(nullptr), so there is an
// object to return in either case. The reference ends with the bridge, so fetch it anew after an
// Install().
AndroidBridge& AndroidBridge::Get()
{
    auto& bridge = Installed();
    if (!bridge) {
        bridge = std::make_unique<AndroidBridge>();
    }
    return *bridge;
}

std::unique_ptr<AndroidBridge> AndroidBridge::Install(std::unique_ptr<AndroidBridge> bridge)
{
    auto previous = std::move(Installed());
    Installed() = std::move(bridge);
    return previous;
}

} // namespace platform
