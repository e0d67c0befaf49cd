/*
 * Drives the achievement manager through whole runs on fakes and checks what a report leaves
 * behind: currency, the saved flag, platform unlock requests, analytics events and banners. A
 * report is credited in the call itself, while banners take turns on screen, so the tests assert
 * the credit at once and then step frames to follow the queue. Timings build on a 0.5 s drop, a 3
 * s hold and a 0.5 s rise, which puts successive banners 4 s apart. The later tests cover the
 * catch-up with the platform, a restart from the cloud copy and the pixels of the rendered banner.
 */
#include "AchievementFixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"
#include "engine/base/Time.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"

namespace tz {
namespace {

using engine::AudioCall;

constexpr const char* StarsA = "achievement_stars_a";

// Banner appearances while the game runs: when each new banner object showed up and its title.
struct Appearance {
    // Seconds since the Watch call began, not since the scene started.
    double time;
    std::string title;
};

class AchievementManagerTest : public AchievementFixture {
protected:
    // Runs `seconds` of frames and notes every banner that appears, the one on screen now included.
    std::vector<Appearance> Watch(double seconds)
    {
        // A banner counts as new when its object differs from the one seen a frame earlier, so one
        // that stays on screen is noted once however many frames it lasts.
        std::vector<Appearance> seen;
        engine::GameObject* last = nullptr;
        const double start = Now();
        auto look = [&] {
            engine::GameObject* banner = Banner();
            if (banner != nullptr && banner != last) {
                seen.push_back({Now() - start, BannerText("Title")});
            }
            // Stored even when null: after a frame without a banner the next one counts as new,
            // even if its object reuses the old address.
            last = banner;
        };
        // Looks once before any frame runs, so a banner already on screen is recorded with time 0.
        look();
        // Rounded, because the division can land just below a whole number and truncating would
        // drop a frame.
        const int frames = static_cast<int>(std::lround(seconds / TestDriver::FrameTime));
        for (int i = 0; i < frames; ++i) {
            driver->Step(1);
            look();
        }
        return seen;
    }

    // Dereferences the lookup directly, so the id has to be in the achievement tables.
    static std::string TitleOf(const std::string& id) { return AchievementFunctions::Find(id)->Title; }
};

// First, repeated and unknown reports: only the first report of one of the game's ids acts.
struct ReportCase {
    // Becomes part of the test's name, so gtest needs it unique within the suite and free of
    // spaces and punctuation.
    const char* name;
    std::vector<std::string> reports;
    // Counted from 0, while the event's hill is text counted from 1: world 0 is reported as "1"
    // and world 1 as "2".
    int currentWorld;
    // What the reports did, all together.
    bool credited;
    bool flagSet;
    int unlockRequests;
    const char* hill; // "" when no "achievement" event is expected
};

class AchievementReportTest : public AchievementManagerTest,
                              public ::testing::WithParamInterface<ReportCase> {};

TEST_P(AchievementReportTest, OnlyTheFirstReportActs)
{
    const ReportCase& c = GetParam();
    // Set before the reports, since the analytics event carries the hill the player is on when the
    // id is earned.
    SaveManager::currentWorld = c.currentWorld;
    const int before = SaveManager::GetCurrency();
    for (const std::string& id : c.reports) {
        manager->EarnedAchievement(id);
    }

    EXPECT_EQ(SaveManager::GetCurrency() - before, c.credited ? AwardOf(StarsA) : 0);
    EXPECT_EQ(SaveManager::achievement_stars_a.Value(), c.flagSet);
    // The parentheses pick the (count, value) constructor: 1 gives a list holding the id once, 0
    // gives an empty list.
    EXPECT_EQ(gameService->unlockRequests, std::vector<std::string>(c.unlockRequests, StarsA));
    using Events = std::vector<std::pair<std::string, std::string>>;
    const Events expected = std::string(c.hill).empty() ? Events{} : Events{{StarsA, c.hill}};
    EXPECT_EQ(AchievementEvents(), expected);
    // The one earned id is on screen at once and nothing waits behind it.
    EXPECT_EQ(Banner() != nullptr, c.credited);
    EXPECT_TRUE(manager->AchievementQueue.empty());
    EXPECT_EQ(BannersLogged().size(), c.credited ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, AchievementReportTest,
    ::testing::Values(ReportCase{"FirstOnHill1", {StarsA}, 0, true, true, 1, "1"},
                      ReportCase{"FirstOnHill2", {StarsA}, 1, true, true, 1, "2"},
                      ReportCase{"RepeatedThreeTimes", {StarsA, StarsA, StarsA}, 0, true, true, 1, "1"},
                      ReportCase{"UnknownId", {"achievement_moon_landing"}, 0, false, false, 0, ""},
                      ReportCase{"OtherLetterCase", {"Achievement_Stars_A"}, 0, false, false, 0, ""},
                      ReportCase{"Empty", {""}, 0, false, false, 0, ""}),
    [](const ::testing::TestParamInfo<ReportCase>& param) { return std::string(param.param.name); });

TEST_F(AchievementManagerTest, AnAlreadySetFlagPaysNothingAgain)
{
    // Sets the saved flag without any report in this session, which shows that the flag itself
    // blocks a second award, not a memory of earlier reports.
    SaveManager::achievement_stars_a.SetValue(true);
    const int before = SaveManager::GetCurrency();
    manager->EarnedAchievement(StarsA);
    EXPECT_EQ(SaveManager::GetCurrency(), before);
    EXPECT_TRUE(gameService->unlockRequests.empty());
    EXPECT_TRUE(AchievementEvents().empty());
    EXPECT_EQ(Banner(), nullptr);
}

TEST_F(AchievementManagerTest, IdsOutsideThePlatformSetAreCreditedAndShownWithoutARequest)
{
    for (const char* id : {"achievement_fly_whale", "achievement_slug_rides", "achievement_first_video"}) {
        SCOPED_TRACE(id);
        // Of the three ids this is the one bound to a platform achievement; the other two pay and
        // show a banner but send no unlock request.
        const bool bound = std::string(id) == "achievement_first_video";
        const int before = SaveManager::GetCurrency();
        // The fake's request list grows across the loop, so each pass compares against its size at
        // the start.
        const std::size_t requests = gameService->unlockRequests.size();
        manager->EarnedAchievement(id);
        EXPECT_EQ(SaveManager::GetCurrency() - before, AwardOf(id));
        EXPECT_EQ(gameService->unlockRequests.size() - requests, bound ? 1u : 0u);
        ASSERT_NE(Banner(), nullptr);
        EXPECT_EQ(BannerText("Title"), TitleOf(id));
        EXPECT_EQ(BannerText("Earnings"), std::to_string(AwardOf(id)));
        // Ends this banner now. Otherwise the next id would wait in the queue and the title check
        // would still read the old banner.
        manager->seq.Complete();
    }
}

TEST_F(AchievementManagerTest, ThePlatformIdComesFromTheDeploymentSettings)
{
    // The setting's key is "platform_" plus the id. The second id has no setting here, so its own
    // id is sent instead.
    platform::Settings::Get().Set("platform_achievement_stars_a", "CgkI-stars-a");
    manager->EarnedAchievement(StarsA);
    manager->EarnedAchievement("achievement_stars_b");
    EXPECT_EQ(gameService->unlockRequests, (std::vector<std::string>{"CgkI-stars-a", "achievement_stars_b"}));
}

TEST_F(AchievementManagerTest, BannerAnalyticsComeInTheirOrder)
{
    EconomyLoader::trackedEvents = {"achievementUnlocked"};
    manager->EarnedAchievement(StarsA);
    std::vector<std::string> names;
    for (const auto& event : social->Events()) {
        names.push_back(event.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Achievement Unlocked",
                                               platform::SocialNetwork::AchievementUnlockedEvent, "track"}));
    // Index 1 is the platform's standard unlock event, which carries the achievement id as its
    // description.
    auto parameters = FakeSocialNetwork::AsText(social->Events()[1].parameters);
    ASSERT_TRUE(parameters);
    EXPECT_EQ(*parameters,
              (FakeSocialNetwork::TextParameters{{platform::SocialNetwork::DescriptionParameter, StarsA}}));
}

TEST_F(AchievementManagerTest, ThreeInOneFrameAreCreditedAtOnceAndShownInTurn)
{
    const std::vector<std::string> ids = {"achievement_bean_a", StarsA, "achievement_fly_rides"};
    const int before = SaveManager::GetCurrency();
    for (const std::string& id : ids) {
        manager->EarnedAchievement(id);
    }
    // No frame has run yet, so this proves that payment does not wait for a banner's turn.
    EXPECT_EQ(SaveManager::GetCurrency() - before, AwardOf(ids[0]) + AwardOf(ids[1]) + AwardOf(ids[2]));
    // The first id has already left the queue for the screen, leaving two of the three.
    EXPECT_EQ(manager->AchievementQueue.size(), 2u);

    // Three banners of 4 s each end at 12 s, so 13 s also covers the last one's removal, checked
    // below.
    std::vector<Appearance> seen = Watch(13.0);
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].title, TitleOf(ids[i]));
        // Expected starts are 0, 4 and 8 s. The tolerance of two and a half frames allows for
        // hand-overs that happen on frame boundaries.
        EXPECT_NEAR(seen[i].time, 4.0 * static_cast<double>(i), 2.5 * TestDriver::FrameTime);
    }
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_EQ(BannersLogged(), ids);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "achievement"), 3);
}

TEST_F(AchievementManagerTest, AnIdEarnedMidBannerWaitsItsTurn)
{
    manager->EarnedAchievement(StarsA);
    // One second in, the drop is over and the banner is in its hold.
    driver->RunFor(1.0);
    manager->EarnedAchievement("achievement_bean_a");
    EXPECT_EQ(BannerText("Title"), TitleOf(StarsA));
    EXPECT_EQ(manager->AchievementQueue.size(), 1u);
    // Reports while the banner shows keep it on screen.
    manager->EarnedAchievement(StarsA);
    EXPECT_EQ(BannerText("Title"), TitleOf(StarsA));

    // Starts 1 s into the first banner, which is therefore entry 0 at time 0; the second follows
    // after the remaining 4 - 1 = 3 s. Two entries in all also show that the repeated id was not
    // queued.
    std::vector<Appearance> seen = Watch(8.0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, TitleOf("achievement_bean_a"));
    EXPECT_NEAR(seen[1].time, 3.0, 2.5 * TestDriver::FrameTime);
}

// Where a banner drops to and ends, signed out and signed in.
struct HeightCase {
    const char* name;
    bool signedIn;
    // Local y while the banner is held; the field below is its local y at the end of the rise.
    float drop;
    float end;
};

class AchievementBannerHeightTest : public AchievementManagerTest,
                                    public ::testing::WithParamInterface<HeightCase> {};

TEST_P(AchievementBannerHeightTest, DropsHoldsAndRises)
{
    const HeightCase& c = GetParam();
    // Has to be in place before the report, because the banner's heights depend on the sign-in
    // state.
    gameService->signedIn = c.signedIn;
    manager->EarnedAchievement(StarsA);
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(Banner()->name(), "Achievement");
    EXPECT_EQ(Banner()->transform()->parent(), manager->transform());
    // The start height is 150 in both cases, even though a signed-in banner rises to 300 at the
    // end.
    EXPECT_FLOAT_EQ(BannerY(), 150.0f);
    EXPECT_FLOAT_EQ(Banner()->transform()->localPosition().x, 100.0f);

    driver->RunFor(0.5 + TestDriver::FrameTime);
    EXPECT_NEAR(BannerY(), c.drop, 0.01f);
    // About 3.4 s in all, still short of the 3.5 s mark where the rise begins, so the height must
    // not have changed.
    driver->RunFor(2.9);
    EXPECT_NEAR(BannerY(), c.drop, 0.01f);

    // The last move ends at its height; the banner goes with the sequence's end.
    engine::Handle<engine::GameObject> banner = manager->obj;
    manager->seq.Complete();
    // Completing the sequence leaves the object alive until the next frame, which is what lets the
    // end height be read. The handle copied above then turns empty once the object is destroyed.
    ASSERT_TRUE(banner);
    EXPECT_FLOAT_EQ(banner->transform()->localPosition().y, c.end);
    driver->Step(1);
    EXPECT_FALSE(banner);
    EXPECT_EQ(Banner(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Heights, AchievementBannerHeightTest,
                         ::testing::Values(HeightCase{"SignedOut", false, -150.0f, 150.0f},
                                           HeightCase{"SignedIn", true, -300.0f, 300.0f}),
                         [](const ::testing::TestParamInfo<HeightCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(AchievementManagerTest, WithTheRunInterfaceHiddenBannersRunTheirCourseUnseen)
{
    GameUIManager::debugHideUI = true;
    manager->EarnedAchievement(StarsA);
    manager->EarnedAchievement("achievement_bean_a");
    ASSERT_NE(Banner(), nullptr);
    // Hiding works by a zero scale: the banner object still exists, moves, plays its sound and
    // hands over to the next on the usual schedule.
    EXPECT_EQ(Banner()->transform()->localScale(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    driver->RunFor(1.0);
    EXPECT_NEAR(BannerY(), -150.0f, 0.01f);

    std::vector<Appearance> seen = Watch(8.0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1].time, 3.0, 2.5 * TestDriver::FrameTime);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "achievement"), 2);
}

// The first-drop award follows the bean's tier and prices.
struct FirstDropCase {
    const char* name;
    int beanTier;
    bool prices;
    int award;
};

class AchievementFirstDropTest : public AchievementManagerTest,
                                 public ::testing::WithParamInterface<FirstDropCase> {};

TEST_P(AchievementFirstDropTest, CreditsAndShowsTheAward)
{
    const FirstDropCase& c = GetParam();
    SaveManager::bean.SetValue(c.beanTier);
    if (!c.prices) {
        // Without a catalogue the bean has no price to take the award from, so the fallback of 200
        // applies.
        StoreFunctions::ResetCatalogue();
    }
    // The economy's own award for the id is not used.
    AchievementFunctions::AchievementsGlobal["achievement_first_drop"].Earnings = 7;
    const int before = SaveManager::GetCurrency();
    manager->EarnedAchievement("achievement_first_drop");
    EXPECT_EQ(SaveManager::GetCurrency() - before, c.award);
    EXPECT_EQ(BannerText("Earnings"), std::to_string(c.award));
    EXPECT_EQ(BannerText("Title"), "First Drop");

    // Copied from the table, so the direct call below rewrites this record and not the table's
    // entry.
    AchievementData record = *AchievementFunctions::Find("achievement_first_drop");
    AchievementManager::HandleFirstDropStarCount(record);
    EXPECT_EQ(record.Earnings, c.award);
}

// The bean's first price of 150 is the award only at tier 0 with prices loaded; tier 1 or an empty
// catalogue gives 200. None of the cases yields the 7 written into the table.
INSTANTIATE_TEST_SUITE_P(
    Awards, AchievementFirstDropTest,
    ::testing::Values(FirstDropCase{"TierZeroWithPrices", 0, true, AchievementFixture::BeanFirstPrice},
                      FirstDropCase{"TierOne", 1, true, 200}, FirstDropCase{"NoPrices", 0, false, 200}),
    [](const ::testing::TestParamInfo<FirstDropCase>& param) { return std::string(param.param.name); });

TEST_F(AchievementManagerTest, CatchUpUnlocksOnlyBoundEarnedAndLockedIds)
{
    // With no flag set there is nothing to catch up on, so no request goes out.
    AchievementManager::SyncUnlockedAchievementsWithSystem();
    EXPECT_TRUE(gameService->unlockRequests.empty());

    // Six flags are set, but three requests follow: the whale and slug ids are not bound to the
    // platform, and stars_b is already unlocked there.
    for (platform::CloudBool* flag :
         {&SaveManager::achievement_stars_a, &SaveManager::achievement_stars_b,
          &SaveManager::achievement_poseidon, &SaveManager::achievement_hill2unlocks,
          &SaveManager::achievement_fly_whale, &SaveManager::achievement_slug_rides}) {
        flag->SetValue(true);
    }
    gameService->unlocked = {"achievement_stars_b"};
    AchievementManager::SyncUnlockedAchievementsWithSystem();
    EXPECT_EQ(gameService->unlockRequests,
              (std::vector<std::string>{StarsA, "achievement_poseidon", "achievement_hill2unlocks"}));
    EXPECT_EQ(Banner(), nullptr);
    EXPECT_TRUE(AchievementEvents().empty());

    // Once the platform knows them, a second catch-up asks for nothing.
    AchievementManager::SyncUnlockedAchievementsWithSystem();
    // The list accumulates, so a size still at 3 means the second pass added nothing.
    EXPECT_EQ(gameService->unlockRequests.size(), 3u);
}

TEST_F(AchievementManagerTest, FlagAndStarsGoWithTheNextCloudSaveAndSurviveARestart)
{
    manager->EarnedAchievement(StarsA);
    const int balance = SaveManager::GetCurrency();
    // Earning changes the saved variables but does not trigger a cloud save by itself.
    EXPECT_EQ(cloud->saveCalls, 0);
    cloud->Save();
    // Taken by value, because installing the next facility replaces this fake and repoints the
    // cloud member.
    const platform::CloudSaveData saved = cloud->cloud;

    // A new app start on another install of the same player: the cloud copy is loaded and merged.
    driver.reset();
    ResetStatics();
    auto facility = std::make_unique<FakeCloudSave>("other-device", [this] { return clock->utcMillis++; });
    // The saved copy has to be in the new fake before Load asks for it.
    facility->cloud = saved;
    StartApp(std::move(facility));
    // Resetting the statics dropped the prices and awards as well, so they are set again before
    // the scene starts.
    SetPrices();
    cloud->Load();
    // No driver exists at this point, so the test pumps the facility by hand until the loaded copy
    // has been merged.
    cloud->Pump();
    cloud->Pump();
    EXPECT_TRUE(SaveManager::achievement_stars_a.Value());
    EXPECT_EQ(SaveManager::GetCurrency(), balance);

    // Replaces the manager pointer too, which was left dangling when the old driver was destroyed.
    StartScene();
    manager->EarnedAchievement(StarsA);
    EXPECT_EQ(SaveManager::GetCurrency(), balance);
    EXPECT_EQ(Banner(), nullptr);
}

TEST_F(AchievementManagerTest, QueuedIdsGoWithTheSceneUnseen)
{
    manager->EarnedAchievement(StarsA);
    manager->EarnedAchievement("achievement_bean_a");
    driver->RunFor(1.0);
    Eng().Destroy(manager->gameObject());
    driver->Step(1);
    EXPECT_FALSE(AchievementManager::instance);
    // The second banner was due 3 s after the destruction, so 5 s is long enough to show that it
    // does not come.
    driver->RunFor(5.0);
    EXPECT_EQ(BannersLogged(), (std::vector<std::string>{StarsA}));
    // Both events are present because they are recorded when an id is earned, unlike the banner
    // record, which is written when a banner is shown.
    EXPECT_EQ(AchievementEvents().size(), 2u);
}

TEST_F(AchievementManagerTest, EveryBoundIdHasItsPlatformSettingInTheExampleFile)
{
    std::ifstream in(std::string(TZ_RESOURCE_DIR) + "/settings.example.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto document = engine::ParseJson(text);
    // A missing file reads as empty text and stops the test here, before the document is used.
    ASSERT_TRUE(document && document->is_object());
    // Guards the loop below, which would pass without checking anything if the set were empty.
    ASSERT_EQ(AchievementFunctions::PlatformBoundIds().size(), 82u);
    for (const std::string& id : AchievementFunctions::PlatformBoundIds()) {
        EXPECT_TRUE(document->contains("platform_" + id)) << id;
    }
    EXPECT_FALSE(document->contains("platform_achievement_fly_whale"));
}

TEST_F(AchievementManagerTest, TheTemplateRegistersItselfAndTheLocalisedTexts)
{
    EXPECT_EQ(AchievementManager::instance.Get(), manager);
    EXPECT_EQ(manager->AchievementPrefab, "Achievement");
    EXPECT_FLOAT_EQ(manager->animTime, 0.5f);
    EXPECT_FLOAT_EQ(manager->viewTime, 3.0f);

    // The localizer has to exist before the second manager is placed, since placing it is what
    // sets the two localised flags checked below.
    Localizer::Initialize();
    AchievementManager* second = MetaTemplates::PlaceAchievementManager();
    ASSERT_NE(second, nullptr);
    // The newest manager takes over the shared instance, although the first one is still in the
    // scene.
    EXPECT_EQ(AchievementManager::instance.Get(), second);
    EXPECT_TRUE(Localizer::instance()->achievementDataLocalized);
    EXPECT_TRUE(Localizer::instance()->achievementDataLocalizedGlobal);
}

} // namespace
} // namespace tz

namespace tz {
namespace {

// The banner as a player sees it on a 1280x720 screen, drawn by the software renderer.
class AchievementScreenTest : public AchievementManagerTest {
protected:
    static constexpr int Width = 1280;
    static constexpr int Height = 720;

    void SetUp() override
    {
        // Goes first, because the base creates the engine that the next two lines use.
        AchievementManagerTest::SetUp();
        Render().AttachWindow(engine::Window::OpenHeadless(Width, Height));
        Eng().FindObject("Camera")->GetComponent<engine::Camera>()->SetBackgroundColor(Sky);
    }

    engine::RenderService& Render() { return Eng().Service<engine::RenderService>(); }

    // Whether the pixel at a screen point (origin bottom-left) shows the background.
    bool IsBackground(const std::vector<std::uint8_t>& pixels, int x, int y) const
    {
        // Rows are stored from the top, so y is flipped, with 4 bytes per pixel. For (40, 570) the
        // row is 720 - 1 - 570 = 149 and the index (149 x 1280 + 40) x 4 = 763040.
        const std::size_t i =
            (static_cast<std::size_t>(Height - 1 - y) * Width + static_cast<std::size_t>(x)) * 4;
        const engine::Color c = Sky;
        // Allows each colour channel to be off by less than 8 of 255 and ignores alpha. Red is
        // 0.53 x 255 = 135.15, so values from 128 to 143 pass.
        return std::abs(pixels[i] - c.r * 255.0f) < 8 && std::abs(pixels[i + 1] - c.g * 255.0f) < 8 &&
               std::abs(pixels[i + 2] - c.b * 255.0f) < 8;
    }

    std::vector<std::uint8_t> Shot(const std::string& name)
    {
        // Renders first, so that the saved picture and the returned pixels both show the current
        // state of the scene.
        Render().RenderFrame();
        const auto dir = std::filesystem::path(testing::TempDir()) / "achievement_screen";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(Render().SaveScreenshot((dir / (name + ".png")).string()));
        return Render().device().ReadPixels();
    }

    static constexpr engine::Color Sky{0.53f, 0.78f, 0.92f, 1.0f};
};

TEST_F(AchievementScreenTest, TheBannerDropsIntoTheTopLeftCorner)
{
    const auto before = Shot("before");
    // One of the longest bodies: it wraps inside the panel.
    manager->EarnedAchievement("achievement_hill2unlocks");
    driver->RunFor(1.0);
    const auto shown = Shot("shown");
    // The panel spans x 20..620 and hangs 80..220 pixels below the top edge once dropped.
    for (const auto& [x, y] : {std::pair{40, 570}, std::pair{600, 600}, std::pair{600, 510}}) {
        // The same points must be background beforehand, or the check after the drop would prove
        // nothing. They lie 150, 120 and 210 pixels below the top edge, all within the panel.
        EXPECT_TRUE(IsBackground(before, x, y)) << x << "," << y;
        EXPECT_FALSE(IsBackground(shown, x, y)) << x << "," << y;
    }
    // 40 pixels to the right of the panel; the next point is 720 - 470 = 250 pixels down, below
    // its lower edge.
    EXPECT_TRUE(IsBackground(shown, 660, 570));
    EXPECT_TRUE(IsBackground(shown, 300, 470));

    manager->seq.Complete();
    GameUIManager::debugHideUI = true;
    manager->EarnedAchievement("achievement_bean_a");
    driver->RunFor(1.0);
    const auto hidden = Shot("hidden");
    // Makes sure that a banner exists, so the empty screen comes from hiding it and not from its
    // absence.
    ASSERT_NE(Banner(), nullptr);
    // The grid runs over x 0 to 680 and y 420 to 700, which takes in the whole panel area and a
    // margin around it.
    for (int x = 0; x < 700; x += 20) {
        for (int y = 420; y < Height; y += 20) {
            ASSERT_TRUE(IsBackground(hidden, x, y)) << x << "," << y;
        }
    }
}

} // namespace
} // namespace tz
