/*
 * Checks the photo sharing, alert and notification status bridges against a fake Android bridge
 * that records calls and a desktop alert that records texts. A test scripts answers, failures or
 * missing classes by class and member name, calls the static bridge functions, and then inspects
 * the recorded calls, their arguments, the log and the number of references still held. SetUp
 * scripts a working photo plugin, so a test begins from success and breaks one thing at a time.
 * InstagramShare keeps its plugin object and handshake in static state, which is why it is reset
 * around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DeviceFeedback.h"
#include "engine/base/Log.h"
#include "game/platform/TempFolder.h"
#include "online/AndroidNotificationStatus.h"
#include "online/InstagramShare.h"
#include "online/NativeAlerts.h"
#include "platform/AndroidBridge.h"
#include "platform/NativeAlert.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "support/FakeAndroidBridge.h"

namespace tz {
namespace {

using platform::AndroidObject;
using platform::AndroidValue;

// Each name is used both as a setting's value and as the key for scripting and finding calls on
// the fake, so the two uses must agree.
constexpr const char* InstagramClass = "com.quarvelhaus.instagramshare.InstagramShare";
constexpr const char* AlertsClass = "com.quarvelhaus.nativealerts.NativeAlerts";
constexpr const char* CheckerClass = "com.quarvelhaus.notificationstatuschecker.NotificationStatusChecker";

// Records the desktop alerts instead of showing them.
class RecordingAlert final : public platform::NativeAlert {
public:
    // Only a reference is held, so the vector must outlive the alert; TearDown uninstalls the
    // alert before the fixture's members are destroyed.
    explicit RecordingAlert(std::vector<std::string>& into) : shown(into) {}
    void Show(const std::string& title, const std::string& message, const std::string& button) override
    {
        shown.push_back(title + "|" + message + "|" + button);
    }

private:
    std::vector<std::string>& shown;
};

// The three plugin bridges over the recording Android bridge, with the plugin classes set as a deployment
// would, the cache folder in a fresh folder and the desktop alert recorded.
class PluginBridgesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstagramShare::ResetState();
        auto settings = std::make_unique<platform::Settings>();
        settings->Set(InstagramShare::PluginClassSetting, InstagramClass);
        settings->Set(NativeAlerts::PluginClassSetting, AlertsClass);
        settings->Set(AndroidNotificationStatus::NOTIFICATION_STATUS_CLASS, CheckerClass);
        platform::Settings::Install(std::move(settings));
        platform::Storage::Install(std::make_unique<platform::Storage>(
            platform::StorageLocations{folder.Path() / "data", CacheFolder()}));
        auto fake = std::make_unique<FakeAndroidBridge>();
        // Taken before the move, since the installed service owns the fake from then on; the
        // pointer is good until TearDown.
        bridge = fake.get();
        platform::AndroidBridge::Install(std::move(fake));
        platform::NativeAlert::Install(std::make_unique<RecordingAlert>(desktopAlerts));
        // The static "instance" call returns an object of the same class, so calls on that object
        // are recorded under InstagramClass as well.
        bridge->AnswerObject(InstagramClass, "instance", InstagramClass);
        bridge->Answer(InstagramClass, "isInstagramAvailable", true);
    }

    void TearDown() override
    {
        // Comes first because the static state may still hold a plugin object obtained from the
        // bridge that is uninstalled below.
        InstagramShare::ResetState();
        platform::NativeAlert::Install(nullptr);
        platform::AndroidBridge::Install(nullptr);
        platform::Storage::Install(nullptr);
        platform::Settings::Install(nullptr);
    }

    std::filesystem::path CacheFolder() const { return folder.Path() / "cache"; }

    std::string TempPng() const
    {
        auto bytes = platform::Storage::Get().ReadBytes(CacheFolder() / "temp.png");
        // A missing file reads as "(none)", which keeps it apart from an empty one, read as "".
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
    }

    TempFolder folder;
    FakeAndroidBridge* bridge = nullptr;
    std::vector<std::string> desktopAlerts;
    engine::LogCapture log;
};

TEST_F(PluginBridgesTest, WithoutAndroidTheStubsAnswer)
{
    bridge->android = false;
    // SetUp scripted "true" for this question, so false can only come from the stub.
    EXPECT_FALSE(InstagramShare::IsInstagramAvailable());
    InstagramShare::PostToInstagram("Tumblezot", std::vector<std::uint8_t>{1, 2, 3});
    EXPECT_TRUE(AndroidNotificationStatus::GetNotificationsEnabled());
    AndroidNotificationStatus::OpenSettings();
    NativeAlerts::ShowAlertOneButton("Cloud", "Check your connection.", "OK");

    // The post has left neither a plugin call nor a cached picture, and the alert has gone to the
    // desktop recorder instead.
    EXPECT_TRUE(bridge->calls.empty());
    EXPECT_FALSE(platform::Storage::Get().Exists(CacheFolder() / "temp.png"));
    EXPECT_EQ(desktopAlerts, (std::vector<std::string>{"Cloud|Check your connection.|OK"}));
    EXPECT_EQ(log.Count("NativeAlerts.ShowAlertOneButton: method called"), 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);

    // The desktop bridge itself refuses everything.
    platform::AndroidBridge desktop;
    EXPECT_FALSE(desktop.IsAndroid());
    EXPECT_EQ(desktop.CurrentActivity().error, platform::AndroidBridge::NotAvailable);
    EXPECT_EQ(desktop.NewObject(AlertsClass, {}).error, platform::AndroidBridge::NotAvailable);
}

TEST_F(PluginBridgesTest, TheHandshakeRunsOnceAndIsRetriedAfterAFailure)
{
    // The failure lies between getting the plugin object and asking it anything, so the object is
    // held while the handshake is still open.
    bridge->Fail(InstagramClass, "setContext", "plugin not ready");
    EXPECT_FALSE(InstagramShare::IsInstagramAvailable());
    EXPECT_FALSE(InstagramShare::HasHandshook);
    EXPECT_TRUE(log.Contains("plugin not ready"));
    EXPECT_TRUE(InstagramShare::instagramShare) << "the plugin object obtained stays held";

    bridge->Unscript(InstagramClass, "setContext");
    EXPECT_TRUE(InstagramShare::IsInstagramAvailable());
    EXPECT_TRUE(InstagramShare::HasHandshook);
    // Neither this second question nor the post below may repeat the handshake, which the call
    // counts then confirm.
    EXPECT_TRUE(InstagramShare::IsInstagramAvailable());
    InstagramShare::PostToInstagram("Tumblezot", std::vector<std::uint8_t>{7});

    EXPECT_EQ(bridge->CallsOf(InstagramClass, "instance").size(), 1u);
    auto contexts = bridge->CallsOf(InstagramClass, "setContext");
    ASSERT_EQ(contexts.size(), 2u) << "the failed one and its retry";
    EXPECT_EQ(bridge->ClassOf(std::get<AndroidObject>(contexts[1].args.at(0))),
              FakeAndroidBridge::ActivityClass);
    // Three questions were asked but two reached the plugin: the first stopped at the failed
    // handshake. The post adds none, so it doesn't ask for availability itself.
    EXPECT_EQ(bridge->CallsOf(InstagramClass, "isInstagramAvailable").size(), 2u);
    EXPECT_EQ(InstagramShare::imagePath, CacheFolder().string() + "/temp.png");
}

TEST_F(PluginBridgesTest, TwoPostsOverwriteTheCachedPictureBeforeEachCall)
{
    bridge->android = true;
    InstagramShare::PostToInstagram("Tumblezot", std::vector<std::uint8_t>{'f', 'i', 'r', 's', 't'});
    EXPECT_EQ(TempPng(), "first");
    InstagramShare::PostToInstagram("Tumblezot", std::vector<std::uint8_t>{'2'});
    // The second picture is shorter on purpose: writing over the old bytes without truncating
    // would leave "2irst".
    EXPECT_EQ(TempPng(), "2");

    auto posts = bridge->CallsOf(InstagramClass, "postToInstagram");
    ASSERT_EQ(posts.size(), 2u);
    std::string path = CacheFolder().string() + "/temp.png";
    // The plugin receives a path, not the bytes, and both posts use the same path, so the file has
    // to be rewritten before the plugin is called.
    EXPECT_EQ(posts[1].args, (std::vector<AndroidValue>{std::string("Tumblezot"), path}));
}

TEST_F(PluginBridgesTest, FailingPhotoCallsWarnAndAnswerSafely)
{
    // An empty failingMember means that the whole class is missing; available is the answer
    // expected from IsInstagramAvailable under that failure.
    struct Case {
        std::string name;
        std::string failingMember;
        bool available;
    };
    // Only the last case expects true, because its failure comes after the availability question
    // has been answered.
    const Case cases[] = {
        {"plugin class missing", "", false},
        {"handshake", "instance", false},
        {"availability", "isInstagramAvailable", false},
        {"post", "postToInstagram", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the plugin object and finished handshake of an earlier case would be
        // reused, and the step this case breaks would never run.
        InstagramShare::ResetState();
        log.Clear();
        if (c.failingMember.empty()) {
            bridge->missingClasses.insert(InstagramClass);
        } else {
            bridge->Fail(InstagramClass, c.failingMember, "plugin error in " + c.failingMember);
        }
        EXPECT_EQ(InstagramShare::IsInstagramAvailable(), c.available);
        // Called even when the answer was false, since a caller may post without asking and must
        // not meet an exception.
        InstagramShare::PostToInstagram("Tumblezot", std::vector<std::uint8_t>{1});
        // A lower bound, because the question and the post may each warn, depending on which step
        // is broken.
        EXPECT_GE(log.CountLevel(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(c.failingMember.empty() ? "ClassNotFoundException" : "plugin error in"));
        // Restores the working plugin for the next case. Scripting an answer again replaces a
        // scripted failure of that member; the post has no scripted answer, so its failure is
        // removed instead.
        bridge->missingClasses.clear();
        bridge->AnswerObject(InstagramClass, "instance", InstagramClass);
        bridge->Answer(InstagramClass, "isInstagramAvailable", true);
        bridge->Unscript(InstagramClass, "postToInstagram");
    }
}

TEST_F(PluginBridgesTest, AnAlertUsesANewPluginObjectEachTime)
{
    NativeAlerts::ShowAlertOneButton("Cloud", "Check your connection.", "OK");
    NativeAlerts::ShowAlertOneButton("", "Again", "Fine");

    auto shows = bridge->CallsOf(AlertsClass, "showAlertOneButton");
    ASSERT_EQ(shows.size(), 2u);
    // Different objects show that the plugin object is made afresh for each alert and not kept,
    // unlike the one for photo sharing.
    EXPECT_NE(shows[0].object, shows[1].object);
    EXPECT_EQ(bridge->ClassOf(std::get<AndroidObject>(shows[0].args.at(0))),
              FakeAndroidBridge::ActivityClass);
    // The first argument is the activity, checked above for the first alert, so the comparison
    // starts at the second. The empty title must arrive as it is, not dropped or replaced.
    EXPECT_EQ(std::vector<AndroidValue>(shows[1].args.begin() + 1, shows[1].args.end()),
              (std::vector<AndroidValue>{std::string(""), std::string("Again"), std::string("Fine")}));
    EXPECT_EQ(log.Count("NativeAlerts.Android_ShowAlertOneButton: method called"), 2);
    EXPECT_EQ(bridge->LiveObjects(), 0) << "both references go back after each alert";
    EXPECT_TRUE(desktopAlerts.empty());
}

TEST_F(PluginBridgesTest, AMissingAlertPluginGivesTwoWarningsAndTheCallerGoesOn)
{
    bridge->missingClasses.insert(AlertsClass);
    // With this hook empty, ShowAlertBox ends up in NativeAlerts, as the warnings below show.
    DeviceFeedback::services.showAlertOneButton = nullptr;
    DeviceFeedback::ShowAlertBox("Cloud", "Check your connection.", "OK");

    std::vector<std::string> warnings;
    for (const auto& record : log.Records()) {
        if (record.level == engine::LogLevel::Warning) {
            warnings.push_back(record.text);
        }
    }
    ASSERT_EQ(warnings.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the exception's own text open.
    EXPECT_EQ(warnings[0].rfind("NativeAlerts.JavaRefCouple.Populate resulted in exception: ", 0), 0u);
    EXPECT_EQ(warnings[1].rfind("NativeAlerts.Android_ShowAlertOneButton resulted in exception: ", 0), 0u);
    EXPECT_TRUE(bridge->CallsOf(AlertsClass, "showAlertOneButton").empty());
    EXPECT_TRUE(desktopAlerts.empty());

    // The two-button form only logs.
    log.Clear();
    NativeAlerts::ShowAlertTwoButtons("T", "M", "Yes", "No");
    EXPECT_TRUE(log.Contains("T | M [Yes] [No]"));
    // An empty member name stands for a constructor call, and failed attempts are recorded too.
    // The count of one is the alert above, so the two-button form made no object.
    EXPECT_EQ(bridge->CallsOf(AlertsClass, "").size(), 1u) << "only the earlier attempt";
}

TEST_F(PluginBridgesTest, TheNotificationCheckAsksThePluginWithTheActivity)
{
    // The false round is the telling one: true is also the answer when something fails, so only
    // false proves that the plugin's reply is used.
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        bridge->Answer(CheckerClass, "areNotificationsEnabled", enabled);
        EXPECT_EQ(AndroidNotificationStatus::GetNotificationsEnabled(), enabled);
    }
    auto made = bridge->CallsOf(CheckerClass, "");
    // One checker object for each of the two questions; none is kept between them.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(bridge->ClassOf(std::get<AndroidObject>(made[0].args.at(0))), FakeAndroidBridge::ActivityClass);
    EXPECT_EQ(bridge->LiveObjects(), 0);

    // Whatever fails, notifications count as enabled (no popup) and a warning tells why.
    bridge->Fail(CheckerClass, "areNotificationsEnabled", "SecurityException");
    // Here the checker exists and its method fails; in the next check the class is missing, so it
    // fails earlier, at construction. Each adds one of the two warnings.
    EXPECT_TRUE(AndroidNotificationStatus::GetNotificationsEnabled());
    bridge->missingClasses.insert(CheckerClass);
    EXPECT_TRUE(AndroidNotificationStatus::GetNotificationsEnabled());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 2);
    EXPECT_EQ(bridge->LiveObjects(), 0);
}

TEST_F(PluginBridgesTest, TheSettingsPageOpensThroughTheTabledIntent)
{
    // The two scripted replies feed the later steps: the package name goes into the Uri, and the
    // Uri goes into the intent.
    bridge->Answer(FakeAndroidBridge::ActivityClass, "getPackageName",
                   std::string("com.quarvelhaus.tumblezot"));
    bridge->AnswerObject("android.net.Uri", "fromParts", "android.net.Uri");
    AndroidNotificationStatus::OpenSettings();

    std::vector<std::string> steps;
    for (const auto& call : bridge->calls) {
        // A constructor has an empty member name, so making the intent appears in the list as
        // "android.content.Intent." with a trailing dot.
        steps.push_back(call.className + "." + call.member);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{
                         std::string(platform::AndroidBridge::PlayerClass) + ".currentActivity",
                         "android.app.Activity.getPackageName",
                         "android.net.Uri.fromParts",
                         "android.content.Intent.",
                         "android.content.Intent.addCategory",
                         "android.content.Intent.setFlags",
                         "android.app.Activity.startActivity",
                     }));
    // The indices below follow the list just checked, for example 2 for fromParts and 3 for the
    // intent's constructor, so a change to the steps shifts them.
    const auto& calls = bridge->calls;
    // The empty variant is the null fragment, the last of the three parts that Uri.fromParts
    // takes.
    EXPECT_EQ(calls[2].args,
              (std::vector<AndroidValue>{std::string("package"), std::string("com.quarvelhaus.tumblezot"),
                                         std::monostate{}}));
    EXPECT_EQ(std::get<std::string>(calls[3].args.at(0)), "android.settings.APPLICATION_DETAILS_SETTINGS");
    EXPECT_EQ(bridge->ClassOf(std::get<AndroidObject>(calls[3].args.at(1))), "android.net.Uri");
    EXPECT_EQ(calls[4].args, (std::vector<AndroidValue>{std::string("android.intent.category.DEFAULT")}));
    // Variants compare the held type as well as the value, so the flags must be passed as a 64-bit
    // integer to match.
    EXPECT_EQ(calls[5].args, (std::vector<AndroidValue>{std::int64_t{268435456}}));
    EXPECT_EQ(bridge->ClassOf(std::get<AndroidObject>(calls[6].args.at(0))), "android.content.Intent");
    EXPECT_EQ(bridge->LiveObjects(), 0) << "every reference goes back";

    // A failing step stops the rest, with a warning, and still gives back what it made.
    bridge->calls.clear();
    // By this step the activity has already been obtained, so the final count of zero shows that
    // the early exit releases it too.
    bridge->Fail("android.net.Uri", "fromParts", "no such package");
    AndroidNotificationStatus::OpenSettings();
    EXPECT_TRUE(bridge->CallsOf(FakeAndroidBridge::ActivityClass, "startActivity").empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_EQ(bridge->LiveObjects(), 0);
}

} // namespace
} // namespace tz
