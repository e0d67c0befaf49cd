/*
 * Plays the Java side of the bridge from a table of scripts keyed by class and member. Each call
 * is first recorded, then checked against the missing classes and the scripts; method calls and
 * static reads share one path for this, while construction has its own. Objects are just numbers:
 * one map remembers the class of each number for good, and a set holds those not yet released.
 * Scripting a member again replaces its earlier script whole.
 */
#include "support/FakeAndroidBridge.h"

namespace tz {

using platform::AndroidObject;
using platform::AndroidResult;
using platform::AndroidType;
using platform::AndroidValue;

namespace {

// Tells whether a scripted value fits the type the caller asked for. None accepts anything,
// because the caller then gets an empty value anyway.
bool HoldsType(const AndroidValue& value, AndroidType type)
{
    switch (type) {
    case AndroidType::None:
        return true;
    case AndroidType::Bool:
        return std::holds_alternative<bool>(value);
    case AndroidType::Text:
        return std::holds_alternative<std::string>(value);
    case AndroidType::Object:
        return std::holds_alternative<AndroidObject>(value);
    }
    return false;
}

} // namespace

FakeAndroidBridge::FakeAndroidBridge()
{
    // Each read of this field makes a new activity object with its own id, which counts as live
    // until it is released.
    AnswerObject(PlayerClass, CurrentActivityField, ActivityClass);
}

AndroidResult FakeAndroidBridge::NewObject(const std::string& className,
                                           const std::vector<AndroidValue>& args)
{
    // Recorded before any check, so calls that fail show up in the list too.
    calls.push_back({CallKind::NewObject, className, "", args, {}});
    if (missingClasses.count(className) != 0) {
        return AndroidResult::Failure("ClassNotFoundException: " + className);
    }
    // Constructors are scripted under an empty member name. A failure is the one kind of script
    // that counts here; a scripted value or object is passed over and a new object of the named
    // class is made.
    auto script = scripts.find({className, ""});
    if (script != scripts.end() && script->second.fails) {
        return AndroidResult::Failure(script->second.message);
    }
    return AndroidResult::Success(Make(className));
}

AndroidResult FakeAndroidBridge::CallMethod(AndroidObject object, const std::string& method,
                                            AndroidType result, const std::vector<AndroidValue>& args)
{
    // The class is still known after a release, so a call on a released object is recorded under
    // its class before it fails below.
    std::string className = ClassOf(object);
    calls.push_back({CallKind::CallMethod, className, method, args, object});
    if (!object || live.count(object.id) == 0) {
        return AndroidResult::Failure("NullPointerException: " + method + " on no object");
    }
    return Respond(className, method, result);
}

AndroidResult FakeAndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                            AndroidType result, const std::vector<AndroidValue>& args)
{
    calls.push_back({CallKind::CallStatic, className, method, args, {}});
    return Respond(className, method, result);
}

AndroidResult FakeAndroidBridge::GetStatic(const std::string& className, const std::string& field,
                                           AndroidType result)
{
    calls.push_back({CallKind::GetStatic, className, field, {}, {}});
    return Respond(className, field, result);
}

void FakeAndroidBridge::Release(AndroidObject object)
{
    if (!object) {
        return;
    }
    // Erasing nothing means the object was released before or never made here, and that is counted
    // rather than reported to the caller.
    if (live.erase(object.id) == 0) {
        ++strayReleases;
    }
}

void FakeAndroidBridge::Answer(const std::string& className, const std::string& member, AndroidValue value)
{
    Scripted script;
    script.value = std::move(value);
    scripts[{className, member}] = std::move(script);
}

void FakeAndroidBridge::AnswerObject(const std::string& className, const std::string& member,
                                     const std::string& resultClass)
{
    Scripted script;
    script.makesObject = true;
    script.resultClass = resultClass;
    scripts[{className, member}] = std::move(script);
}

void FakeAndroidBridge::Fail(const std::string& className, const std::string& member,
                             const std::string& message)
{
    Scripted script;
    script.fails = true;
    script.message = message;
    scripts[{className, member}] = std::move(script);
}

void FakeAndroidBridge::Unscript(const std::string& className, const std::string& member)
{
    scripts.erase({className, member});
}

std::vector<FakeAndroidBridge::Call> FakeAndroidBridge::CallsOf(const std::string& className,
                                                                const std::string& member) const
{
    std::vector<Call> out;
    for (const Call& call : calls) {
        if (call.className == className && call.member == member) {
            out.push_back(call);
        }
    }
    return out;
}

std::string FakeAndroidBridge::ClassOf(AndroidObject object) const
{
    auto found = classes.find(object.id);
    return found == classes.end() ? std::string() : found->second;
}

AndroidResult FakeAndroidBridge::Respond(const std::string& className, const std::string& member,
                                         AndroidType result)
{
    // A missing class wins over any script for its members, so a test can take a class away
    // without removing its answers.
    if (missingClasses.count(className) != 0) {
        return AndroidResult::Failure("ClassNotFoundException: " + className);
    }
    auto found = scripts.find({className, member});
    if (found == scripts.end()) {
        // Unscripted members succeed where a neutral answer exists, nothing or a plain object. A
        // bool or text has none, so the call fails and names the member that needs a script.
        if (result == AndroidType::None) {
            return AndroidResult::Success({});
        }
        if (result == AndroidType::Object) {
            return AndroidResult::Success(Make("java.lang.Object"));
        }
        return AndroidResult::Failure("no answer scripted for " + className + "." + member);
    }
    const Scripted& script = found->second;
    if (script.fails) {
        return AndroidResult::Failure(script.message);
    }
    if (script.makesObject) {
        // An object script fails for every other requested type, None included, so no object is
        // made that the caller would not know to release.
        if (result != AndroidType::Object) {
            return AndroidResult::Failure(className + "." + member + " gives an object");
        }
        return AndroidResult::Success(Make(script.resultClass));
    }
    if (!HoldsType(script.value, result)) {
        return AndroidResult::Failure(className + "." + member + " gives another type");
    }
    // A caller that wants no result gets an empty value even when one is scripted.
    return AndroidResult::Success(result == AndroidType::None ? AndroidValue{} : script.value);
}

AndroidObject FakeAndroidBridge::Make(const std::string& className)
{
    // Ids count up from 1 and are not reused, so a stale handle cannot reach a newer object: after
    // 1 is released the next one made is still 2.
    AndroidObject object{nextId++};
    classes[object.id] = className;
    live.insert(object.id);
    return object;
}

} // namespace tz
