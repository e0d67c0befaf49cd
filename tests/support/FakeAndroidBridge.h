#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/AndroidBridge.h"

namespace tz {

// A recording Android bridge for tests. Objects have a class: the one constructed, or the one scripted for
// the call that returned them. Answers are scripted per class and member (a class method, an instance method
// of that class's objects or a static field): a value, a fresh object of some class, or a failure. A missing
// class fails everything that touches it. Without a script a call asking for no result succeeds, one asking
// for an object gets a fresh "java.lang.Object", and the others fail. The current activity is there from the
// start (an "android.app.Activity"). Every call is recorded, and so is every release.
class FakeAndroidBridge final : public platform::AndroidBridge {
public:
    enum class CallKind {
        NewObject,
        CallMethod,
        CallStatic,
        GetStatic
    };

    struct Call {
        CallKind kind = CallKind::NewObject;
        // The class named, or the class of the object called.
        std::string className;
        // Method or field ("" for a constructor).
        std::string member;
        std::vector<platform::AndroidValue> args;
        // The object called (CallMethod only).
        platform::AndroidObject object;
    };

    static constexpr const char* ActivityClass = "android.app.Activity";

    FakeAndroidBridge();

    bool IsAndroid() const override { return android; }
    platform::AndroidResult NewObject(const std::string& className,
                                      const std::vector<platform::AndroidValue>& args) override;
    platform::AndroidResult CallMethod(platform::AndroidObject object, const std::string& method,
                                       platform::AndroidType result,
                                       const std::vector<platform::AndroidValue>& args) override;
    platform::AndroidResult CallStatic(const std::string& className, const std::string& method,
                                       platform::AndroidType result,
                                       const std::vector<platform::AndroidValue>& args) override;
    platform::AndroidResult GetStatic(const std::string& className, const std::string& field,
                                      platform::AndroidType result) override;
    void Release(platform::AndroidObject object) override;

    // Scripting.
    void Answer(const std::string& className, const std::string& member, platform::AndroidValue value);
    void AnswerObject(const std::string& className, const std::string& member,
                      const std::string& resultClass);
    void Fail(const std::string& className, const std::string& member, const std::string& message);
    // Drops the scripts of one member (it answers as unscripted again).
    void Unscript(const std::string& className, const std::string& member);

    // Calls of one class and member, in order.
    std::vector<Call> CallsOf(const std::string& className, const std::string& member) const;
    // The class of a live or released object ("" when unknown).
    std::string ClassOf(platform::AndroidObject object) const;
    // Objects made or returned and not yet released.
    int LiveObjects() const { return static_cast<int>(live.size()); }

    bool android = true;
    std::set<std::string> missingClasses;
    std::vector<Call> calls;
    // Releases of objects the bridge did not hold (twice, or never made).
    int strayReleases = 0;

private:
    struct Scripted {
        bool fails = false;
        std::string message;
        bool makesObject = false;
        std::string resultClass;
        platform::AndroidValue value;
    };

    platform::AndroidResult Respond(const std::string& className, const std::string& member,
                                    platform::AndroidType result);
    platform::AndroidObject Make(const std::string& className);

    std::map<std::pair<std::string, std::string>, Scripted> scripts;
    std::map<std::int64_t, std::string> classes;
    std::set<std::int64_t> live;
    std::int64_t nextId = 1;
};

} // namespace tz
