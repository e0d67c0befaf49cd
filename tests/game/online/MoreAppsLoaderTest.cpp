/*
 * Checks what the more-apps loader asks the network for and what it keeps from the replies. The
 * preloading tests prepare routes or settings, run Preload to its end, and then compare the
 * loader's fields, the requests and the log. Texts and links that fail or make no sense leave the
 * defaults in place and the preload goes on, while an unusable app manifest ends it. The other
 * tests cover the cache breaker, the close handlers and the settings parser, which needs no
 * engine.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "MoreAppsFixture.h"

namespace tz {
namespace {

class MoreAppsLoaderTest : public MoreAppsFixture {};

TEST_F(MoreAppsLoaderTest, TheCacheBreakerIsTheLocalTimeAsDigitsAndDiffersWithinASecond)
{
    EXPECT_EQ(QuarvelMoreApps_Init::CacheBreaker(), "?2026030405060708");
    // Only the milliseconds change. They are padded to at least two digits, so 9 gives 09 and 123
    // stays 123, and the text grows from sixteen digits to seventeen.
    clock->local.millisecond = 9;
    const std::string first = QuarvelMoreApps_Init::CacheBreaker();
    clock->local.millisecond = 123;
    EXPECT_EQ(first, "?2026030405060709");
    EXPECT_EQ(QuarvelMoreApps_Init::CacheBreaker(), "?20260304050607123");
}

TEST_F(MoreAppsLoaderTest, APreloadReadsTextsLinksManifestAndPicturesInTurn)
{
    Loader().Settings.CurrentGameName = "Tumblezot";
    // Three entries lead to two picture requests and one stored picture: Tumblezot is the running
    // app, AppB is answered with 404 and only AppA succeeds. The failed picture does not stop the
    // preload.
    ServeContent({Entry("AppA"), Entry("Tumblezot"), Entry("AppB")}, {"AppB"});
    Preload();
    EXPECT_TRUE(log.Contains("Content Not Preloaded. Starting Preload..."));
    EXPECT_TRUE(log.Contains("Failed Image Download"));
    EXPECT_TRUE(log.Contains("Content Preloaded!"));
    EXPECT_TRUE(Loader().isContentPreloaded);
    // One at a time, in order; this app's own entry asks for no picture.
    EXPECT_EQ(Asked(), (std::vector<std::string>{std::string(Host) + "/localization/strings/en_strings.json",
                                                 std::string(Host) + "/localization/LinkManifest.json",
                                                 std::string(Host) + "/localization/Manifest.json",
                                                 std::string(PictureHost) + "AppA.png",
                                                 std::string(PictureHost) + "AppB.png"}));
    const std::vector<platform::HttpRequestData>& requests = net->Requests();
    // The first three requests are the JSON files. The clock stands still during the preload, so
    // all of them carry the same breaker.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].url.substr(requests[i].url.find('?')), "?2026030405060708") << requests[i].url;
    }
    EXPECT_EQ(requests[3].url.find('?'), std::string::npos) << "pictures carry no cache breaker";
    EXPECT_EQ(Loader().ImageDownloads.size(), 1u);
    ASSERT_TRUE(Loader().ImageDownloads.count("AppA"));
    EXPECT_EQ(QuarvelMoreApps_Init::Field(Loader().strings, "all-apps"), "Every App");
    EXPECT_EQ(Loader().facebookURL, "https://social.example.test/manifest");
    EXPECT_EQ(Loader().subscribeURL, "mailto:x@example.test");
    EXPECT_EQ(Loader().allappsURLandroid, "market://search?q=pub:Deploy") << "absent keys keep their value";
}

TEST_F(MoreAppsLoaderTest, FailedTextsAndLinksKeepTheDefaultsAndAFailedManifestStops)
{
    net->AddRoute(std::string(Host) + "/localization/strings/*", 404, "");
    net->AddRoute(std::string(Host) + "/localization/LinkManifest.json", 500, "{}");
    net->AddRoute(std::string(Host) + "/localization/Manifest.json", 503, "[]");
    Preload();
    EXPECT_EQ(QuarvelMoreApps_Init::Field(Loader().strings, "all-apps"), "All Apps");
    EXPECT_EQ(QuarvelMoreApps_Init::Field(Loader().strings, "website"), "Website");
    // The address from the settings is the default that survives a failed link manifest.
    EXPECT_EQ(Loader().facebookURL, "https://social.example.test/deploy");
    EXPECT_TRUE(log.Contains("Failed Manifest Download. Quitting..."));
    EXPECT_FALSE(log.Contains("Content Preloaded!"));
    EXPECT_FALSE(Loader().isContentPreloaded);
    // The texts and links failed without stopping the sequence, but after the manifest no picture
    // is asked for.
    EXPECT_EQ(net->Requests().size(), 3u);
}

TEST_F(MoreAppsLoaderTest, BadRepliesAreReadAsNothingAndKeepWhatWasThere)
{
    net->AddRoute(std::string(Host) + "/localization/strings/en_strings.json", 200, "not json");
    // Keys are judged one by one: the number 7 is ignored and the earlier Facebook address stays,
    // while the Twitter address from the same reply is taken.
    net->AddRoute(std::string(Host) + "/localization/LinkManifest.json", 200,
                  R"({"facebookURL":7,"twitterURL":"https://social.example.test/t"})");
    // Well-formed JSON, but an object where a list is expected, so it counts as a failed manifest.
    net->AddRoute(std::string(Host) + "/localization/Manifest.json", 200, R"({"name":"x"})");
    Preload();
    EXPECT_EQ(QuarvelMoreApps_Init::Field(Loader().strings, "all-apps"), "All Apps");
    EXPECT_EQ(Loader().facebookURL, "https://social.example.test/deploy");
    EXPECT_EQ(Loader().twitterURL, "https://social.example.test/t");
    EXPECT_TRUE(log.Contains("Failed Manifest Download. Quitting..."));

    // Entries that are no objects, and pictures at addresses that are not https, give no card.
    engine::JsonValue plain = Entry("Plain");
    plain["image"] = "http://pictures.example.test/Plain.png";
    // Takes the place of the reply registered above, so the second preload on the same loader gets
    // a list.
    net->AddRoute(std::string(Host) + "/localization/Manifest.json", 200,
                  engine::JsonValue::array({7, "text", plain, Entry("AppA")}).dump());
    net->AddRoute(std::string(PictureHost) + "AppA.png", 200, "not a picture");
    Preload();
    EXPECT_TRUE(Loader().isContentPreloaded);
    EXPECT_TRUE(Loader().ImageDownloads.empty());
    // One line comes from Plain, whose address is not https, and one from AppA, whose bytes are no
    // picture. The entries 7 and "text" are dropped without such a line, and the content still
    // counts as preloaded.
    EXPECT_EQ(log.Count("Failed Image Download"), 2);
}

TEST_F(MoreAppsLoaderTest, WithoutAContentHostNothingIsAskedAndTheDefaultsHold)
{
    // Takes away all settings, the host address among them, before this test first uses the
    // loader.
    platform::Settings::Install(nullptr);
    Preload();
    EXPECT_TRUE(net->Requests().empty());
    EXPECT_TRUE(log.Contains("Content Not Preloaded. Starting Preload..."));
    EXPECT_FALSE(log.Contains("Failed Manifest Download. Quitting...")) << "nothing was asked, nothing failed";
    EXPECT_FALSE(Loader().isContentPreloaded);
    EXPECT_EQ(QuarvelMoreApps_Init::Field(Loader().strings, "subscribe"), "Subscribe");
    EXPECT_EQ(Loader().Settings.CurrentGameName, "Tumblezot");
    EXPECT_EQ(Loader().Settings.ColliderLayer, "Default");
}

TEST_F(MoreAppsLoaderTest, CloseRaisesTheHandlersUntilTheyAreCleaned)
{
    int closes = 0;
    // The handler refers to a local counter, so it has to be removed before the test returns. The
    // second Close finds the list empty, which keeps the count at 1.
    QuarvelMoreApps_Init::OnCloseCallback.push_back([&closes] { ++closes; });
    Loader().Close();
    QuarvelMoreApps_Init::CleanAllCallbacks();
    Loader().Close();
    EXPECT_EQ(closes, 1);
}

TEST(MoreAppsSettingsTest, WrongKindsKeepTheirDefaults)
{
    // "9" is a string where a number is needed, 1e300 is a number too large for a float, and 3 is
    // no string. Each falls back alone; the valid game name beside them is still read.
    QuarvelMoreApps_Settings read = QuarvelMoreApps_Settings::FromJson(engine::JsonValue::parse(
        R"({"CanvasSortingOrder":"9","ColliderDepth":1e300,"ColliderLayer":3,"CurrentGameName":"Me"})"));
    EXPECT_EQ(read.CanvasSortingOrder, 0);
    EXPECT_EQ(read.ColliderDepth, 0.0f);
    EXPECT_EQ(read.ColliderLayer, "Default");
    EXPECT_EQ(read.CurrentGameName, "Me");
    QuarvelMoreApps_Settings good = QuarvelMoreApps_Settings::FromJson(
        engine::JsonValue::parse(R"({"CanvasSortingOrder":12,"ColliderDepth":-5.5,"ColliderLayer":"UI"})"));
    EXPECT_EQ(good.CanvasSortingOrder, 12);
    // -5.5 has an exact binary form, so an exact comparison is sound here.
    EXPECT_EQ(good.ColliderDepth, -5.5f);
    EXPECT_EQ(good.ColliderLayer, "UI");
}

} // namespace
} // namespace tz
