/*
 * Plays start-up from the logo to the title against a scripted cloud and a clock the tests can
 * jump, and checks when alerts, the logo's fade and the title come. The watchdog tests script the
 * cloud's answers first, then call BootToStartGame, which returns once the cloud's initialise call
 * was made; from there they jump real time or run frames and read the log, the alerts and the
 * social events. Further tests cover the daily bests, pause, quit and resume, the ad overlay,
 * quality by screen size and the alert without a window.
 */
#include "StartupFixture.h"

#include "core/SplashAnimation.h"
#include "core/SplashUIManager.h"
#include "core/StringConst.h"
#include "platform/NativeAlert.h"

namespace tz {
namespace {

// The init and the load watchdog both show this text, so the tests tell them apart by the number
// of alerts and by the social event sent with each.
const std::string ProviderMessage =
    "Communicating with Google Play seems to be taking a while. Check your connection or try logging out of, "
    "and back into, Google Play.";

class StartupTest : public StartupFixture {
protected:
    // Loads the app's first scene and plays the logo until it starts the save manager's start-up.
    void BootToStartGame(int memoryMb = 4096)
    {
        // The size picks the loading path: with 4096 the title loads in the background and is held
        // behind the logo, with 1024 it opens through the "Loading" scene after the logo. It is
        // set before the first scene is built because it replaces the whole device.
        SetMemory(memoryMb);
        CoreScenes::LoadFirstScene(driver->engine());
        driver->Step();
        ASSERT_NE(SaveManager::instance, nullptr);
        // The first initialise call marks StartGame. It is due about 4.25 s in, so 6 s leaves room
        // for a late one.
        driver->RunUntil([this] { return cloud->initialiseCalls == 1; }, 6.0, "StartGame");
        startGameTime = driver->engine().clock().gameTime;
    }
    bool TitleShown() const
    {
        // Goes by the log, not by the loaded scenes; the line stays captured, so this remains true
        // once the title has shown.
        for (const auto& record : log.Records()) {
            if (record.text == "LOADER: Finishing load to Title") {
                return true;
            }
        }
        return false;
    }
    double startGameTime = 0.0;
};

TEST_F(StartupTest, TheLogoStartsTheCloudAfterItsSequence)
{
    BootToStartGame();
    // Two frames of slack at 60 frames a second, about 0.03 s.
    EXPECT_NEAR(startGameTime, 4.25, 2.0 / 60.0);
    EXPECT_TRUE(cloud->cloudSaving);
    EXPECT_TRUE(cloud->autoSignIn);
    EXPECT_TRUE(cloud->autoLoad);
    EXPECT_FALSE(cloud->periodicAutoLoad);
    EXPECT_TRUE(log.Contains("Quality: 1"));
    // A held background load of the title waits behind the logo.
    EXPECT_EQ(LoaderLines().back(), "LOADER: Starting background load to Title");
    EXPECT_EQ(SocialCount("Viewed Scene"), 1);
}

TEST_F(StartupTest, WithoutNetworkTheInitAlertComesAtTenSecondsAndTheTitleAfterIt)
{
    // The initialise call is counted but gets no answer, so the watchdog alone can move start-up
    // on.
    cloud->script.init = FakeCloudSave::Answer::Never;
    BootToStartGame(1024);
    driver->RunFor(2.0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(SaveManager::ReadyToContinue);
    EXPECT_NE(SplashAnimation::instance.Get(), nullptr);

    // The jump by itself covers the ten seconds, whatever the frames before it added.
    JumpAndStep(10.0);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "");
    EXPECT_EQ(alerts[0].button, "OK");
    EXPECT_EQ(alerts[0].message, ProviderMessage);
    EXPECT_EQ(SocialCount("Cloud Initialize Stalled"), 1);
    // The time-out itself loads the preferences and releases the logo, with no answer from the
    // cloud.
    EXPECT_TRUE(SaveManager::prefsLoaded);
    EXPECT_TRUE(SaveManager::ReadyToContinue);

    // The logo waits 0.5 s, fades over 0.5 s, then the title opens through "Loading".
    double ready = driver->engine().clock().gameTime;
    driver->RunUntil([this] { return log.Contains("LOADER: Starting normal load to Title"); }, 2.0,
                     "title load");
    // 0.5 s of waiting and 0.5 s of fading make 1.0 s, with three frames of slack.
    EXPECT_NEAR(driver->engine().clock().gameTime - ready, 1.0, 3.0 / 60.0);
    driver->RunUntil([this] { return TitleShown(); }, 2.0, "title");
    EXPECT_EQ(SplashAnimation::instance.Get(), nullptr);
    EXPECT_TRUE(SceneLoaded("Loading"));

    // No load was asked for, so no load watchdog runs.
    JumpAndStep(30.0);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(cloud->loadCalls, 0);
}

TEST_F(StartupTest, ALateInitWhoseLoadArrivesInTimeGivesNoSecondAlert)
{
    // Manual holds the answer back until the test calls AnswerInit, here after the init alert.
    cloud->script.init = FakeCloudSave::Answer::Manual;
    BootToStartGame();
    JumpAndStep(10.0);
    ASSERT_EQ(alerts.size(), 1u);
    cloud->AnswerInit();
    // The late init answer still sets off a load, which the fake answers without help, so the load
    // watchdog finds it done at the next jump.
    driver->Step(3);
    EXPECT_EQ(cloud->loadCalls, 1);
    EXPECT_TRUE(SaveManager::cloudDidLoad);
    EXPECT_TRUE(OnlineCheck::GetLastState());
    JumpAndStep(10.0);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(SocialCount("Cloud Load Stalled"), 0);
}

TEST_F(StartupTest, ALateInitWhoseLoadStallsAlertsAgainInTheTitle)
{
    cloud->script.init = FakeCloudSave::Answer::Manual;
    cloud->script.load = FakeCloudSave::Answer::Never;
    BootToStartGame(1024);
    JumpAndStep(10.0);
    // The init time-out has already let the title open, which is why the second alert is recorded
    // with the scene "Title".
    driver->RunUntil([this] { return TitleShown(); }, 3.0, "title");
    cloud->AnswerInit();
    driver->Step(2);
    EXPECT_TRUE(SaveManager::cloudDidInit);
    // The load has its own ten seconds, counted from when it began and not from StartGame.
    JumpAndStep(10.0);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].message, ProviderMessage);
    EXPECT_EQ(alerts[1].scene, "Title");
    EXPECT_EQ(SocialCount("Cloud Load Stalled"), 1);
}

TEST_F(StartupTest, InitAtNineSecondsAndNoLoadKeepsTheLogoUntilTheLoadTimeOut)
{
    cloud->script.init = FakeCloudSave::Answer::Manual;
    cloud->script.load = FakeCloudSave::Answer::Never;
    BootToStartGame();
    JumpAndStep(9.0);
    // An init answered just before its own limit starts a new count for the load, so the logo can
    // stay for about 9 + 10 = 19 s.
    cloud->AnswerInit();
    driver->Step(2);
    JumpAndStep(2.0); // 11 s: the init watchdog finds the init done
    driver->RunFor(2.0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(SaveManager::ReadyToContinue);
    EXPECT_NE(SplashAnimation::instance.Get(), nullptr);

    JumpAndStep(8.0); // 19 s after StartGame, 10 s after the load began
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(SocialCount("Cloud Load Stalled"), 1);
    EXPECT_TRUE(SaveManager::ReadyToContinue);
    driver->RunUntil([this] { return TitleShown(); }, 3.0, "title");
}

TEST_F(StartupTest, AFastCloudFadesTheLogoAtOnceAndOpensTheTitleASecondLater)
{
    BootToStartGame();
    // The first value is set and the second cleared, so the true read further down can only come
    // from start-up handling the load.
    SaveManager::asteroidcreampurchased.SetValue(true);
    SaveManager::asteroidcream.SetValue(false);
    driver->RunUntil([] { return SaveManager::ReadyToContinue; }, 1.0, "ready");
    double ready = driver->engine().clock().gameTime;
    driver->Step();
    EXPECT_FALSE(SplashAnimation::instance->isDone); // the fade started
    EXPECT_TRUE(SaveManager::asteroidcream.Value());
    driver->RunUntil([this] { return log.Contains("LOADER: Preparing to transition to Title"); }, 2.0,
                     "unlock");
    EXPECT_NEAR(driver->engine().clock().gameTime - ready, 1.0, 3.0 / 60.0);
    driver->RunUntil([this] { return TitleShown(); }, 2.0, "title");
    EXPECT_FALSE(SceneLoaded("Loading"));
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(OnlineCheck::GetLastState());
    // The title's report was made when the logo ended, before the title showed.
    EXPECT_EQ(SocialCount("Viewed Scene"), 1);
}

struct DailyCase {
    const char* name;
    bool storedDay;    // bests of an earlier day are on record
    bool serverBefore; // the server date arrives before StartGame (else after it)
    // Whether both daily bests read 0 after the check.
    bool bestsCleared;
};

// The case's name, so the test's full name reads the same in every build.
void PrintTo(const DailyCase& c, std::ostream* os)
{
    *os << c.name;
}

// StartupTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DailyResetTest : public StartupTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyResetTest, StartGameChecksTheDayKey)
{
    DailyCase c = GetParam();
    platform::Preferences& prefs = platform::Preferences::Get();
    if (c.storedDay) {
        prefs.SetString(StringConst::Prefs::LastDate, "0101");
    }
    prefs.SetInt(StringConst::Prefs::DailyScore1, 500);
    prefs.SetInt(StringConst::Prefs::DailyScore2, 700);
    SaveManager::ServerTimeDone answer;
    // Keeps the callback instead of answering, so each case can choose whether the date arrives
    // before or after StartGame.
    SaveManager::services.requestServerTime = [&answer](SaveManager::ServerTimeDone done) { answer = done; };
    auto serverDate = platform::TimeUtil::FromUnixSeconds(1'700'000'000); // 14 November 2023

    // BootToStartGame is spelled out here because the date must be able to arrive between the
    // first frames and StartGame.
    SetMemory(4096);
    CoreScenes::LoadFirstScene(driver->engine());
    driver->Step(2);
    ASSERT_TRUE(answer);
    if (c.serverBefore) {
        answer(serverDate);
    }
    driver->RunUntil([this] { return cloud->initialiseCalls == 1; }, 6.0, "StartGame");
    if (!c.serverBefore) {
        answer(serverDate);
    }
    driver->Step();
    // With the date in before StartGame, the stored key "0101" does not match 14 November, so the
    // 500 and 700 are cleared; with no key stored they are cleared as well.
    EXPECT_EQ(SaveManager::GetDailyScore(0) == 0 && SaveManager::GetDailyScore(1) == 0, c.bestsCleared);
    EXPECT_FALSE(SaveManager::DailyScoreExpired());
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailyResetTest,
    ::testing::Values(DailyCase{"DateBeforeStartGame", true, true, true},
                      // Checked against the stored key; the late date only moves the key.
                      DailyCase{"DateAfterStartGame", true, false, false},
                      DailyCase{"NoStoredDay", false, false, true}),
    [](const ::testing::TestParamInfo<DailyCase>& param) { return param.param.name; });

class SaveManagerAppEventsTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // The base set-up goes first, as Boot needs its driver and fakes. Just the save manager is
        // built, so no logo starts the cloud and the call counts begin at 0.
        Boot([] { CoreScenes::BuildSaveManager(); });
    }
    engine::GameObject* BlockFade() { return SaveManager::instance->BlockFade.Get(); }
    engine::GameObject* AdFade() { return SaveManager::instance->AdFade.Get(); }
};

TEST_F(SaveManagerAppEventsTest, PauseAndQuitWriteTheShareTimers)
{
    // The quit round uses 12.5 where the pause round used 30, so a value left over from the pause
    // cannot pass for one written at quit.
    for (bool quit : {false, true}) {
        SaveManager::FacebookTimer = quit ? 12.5f : 30.0f;
        SaveManager::InstagramTimer = 4.0f;
        if (quit) {
            driver->engine().BroadcastApplicationQuit();
        } else {
            driver->engine().BroadcastApplicationPause(true);
        }
        platform::Preferences& prefs = platform::Preferences::Get();
        EXPECT_FLOAT_EQ(prefs.GetFloat(StringConst::Prefs::FacebookTimer, -1), quit ? 12.5f : 30.0f);
        EXPECT_FLOAT_EQ(prefs.GetFloat(StringConst::Prefs::InstagramTimer, -1), 4.0f);
    }
    // Both events write local preferences and leave the cloud alone.
    EXPECT_EQ(cloud->saveCalls, 0);
}

TEST_F(SaveManagerAppEventsTest, ResumeReloadsTheCloudOnlyOnTheTitle)
{
    bool title = false;
    int refreshes = 0;
    SaveManager::services.titleShown = [&title] { return title; };
    SaveManager::services.refreshTitle = [&refreshes] { ++refreshes; };
    // Keeps the load pending, so the blocked screen and input can be checked before the answer
    // comes.
    cloud->script.load = FakeCloudSave::Answer::Manual;

    // A pause event with false is the resume.
    driver->engine().BroadcastApplicationPause(false);
    EXPECT_EQ(cloud->loadCalls, 0);

    title = true;
    driver->engine().BroadcastApplicationPause(false);
    EXPECT_EQ(cloud->loadCalls, 1);
    EXPECT_TRUE(BlockFade()->activeSelf());
    EXPECT_FALSE(InputEnabled());
    driver->RunFor(1.0);
    EXPECT_TRUE(BlockFade()->activeSelf()); // no time-out at resume

    // The answer lifts the overlay, gives input back and refreshes the title once.
    cloud->AnswerLoad(true);
    driver->Step();
    EXPECT_FALSE(BlockFade()->activeSelf());
    EXPECT_TRUE(InputEnabled());
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SaveManagerAppEventsTest, TheAdOverlayHidesItselfFifteenSecondsAfterEachShow)
{
    SaveManager& save = *SaveManager::instance;
    save.SetAdFade(true);
    EXPECT_TRUE(AdFade()->activeSelf());
    // 14 s is just short of the limit and the next jump makes 15, so the overlay has to outlast
    // the first and go at the second.
    JumpAndStep(14.0);
    EXPECT_TRUE(AdFade()->activeSelf());
    JumpAndStep(1.0);
    EXPECT_FALSE(AdFade()->activeSelf());
    EXPECT_EQ(save.adFadeBackupTimer, 0);

    // Hiding stops the timer: a later show is not cut short by the first one.
    save.SetAdFade(true);
    JumpAndStep(5.0);
    save.SetAdFade(false);
    JumpAndStep(5.0);
    save.SetAdFade(true);
    JumpAndStep(6.0); // 16 s after the first show, 6 s after the second
    EXPECT_TRUE(AdFade()->activeSelf());

    // Two shows in a row: the earlier timer still hides the overlay 15 s after it started.
    save.SetAdFade(false);
    save.SetAdFade(true);
    JumpAndStep(5.0);
    save.SetAdFade(true);
    // This is 15 s after the first of the two shows but 10 s after the second, so a timer
    // restarted by the second show would leave the overlay up.
    JumpAndStep(10.0);
    EXPECT_FALSE(AdFade()->activeSelf());
}

struct QualityCase {
    int width;
    int height;
    int quality;
};

// "1024x768 gives quality 0"
void PrintTo(const QualityCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height << " gives quality " << c.quality;
}

class SplashQualityTest : public StartupFixture, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(SplashQualityTest, PicksTheQualityFromTheScreenSize)
{
    QualityCase c = GetParam();
    platform::Device::Get().SetScreenSize(c.width, c.height);
    // The frame rate and sleep setting start as the opposite of what the splash must leave, so the
    // checks below cannot pass on untouched values.
    platform::Device::Get().SetTargetFrameRate(30);
    platform::Device::Get().SetScreenSleepAllowed(true);
    // The splash manager works from the screen size as it starts, so the device has to be set up
    // before this.
    Boot([] { engine::Engine::Current().CreateObject("Splash")->AddComponent<SplashUIManager>(); });
    EXPECT_EQ(platform::Device::Get().QualityLevel(), c.quality);
    EXPECT_EQ(SaveManager::lowResMode, c.quality == 0);
    // The longer side counts as the width in either orientation: 768x1024 gives 1024 and 768.
    EXPECT_EQ(SaveManager::res_width, std::max(c.width, c.height));
    EXPECT_EQ(SaveManager::res_height, std::min(c.width, c.height));
    EXPECT_EQ(platform::Device::Get().TargetFrameRate(), 60);
    EXPECT_FALSE(platform::Device::Get().ScreenSleepAllowed());
    EXPECT_TRUE(log.Contains("Quality: " + std::to_string(c.quality)));
}

// The cases sit around the limit: 1024x768 is low quality either way round, while 1025x600 passes
// it on the longer side alone and 800x769 on the shorter side alone, so one side over is enough
// for quality 1.
INSTANTIATE_TEST_SUITE_P(Screens, SplashQualityTest,
                         ::testing::Values(QualityCase{1024, 768, 0}, QualityCase{768, 1024, 0},
                                           QualityCase{1025, 600, 1}, QualityCase{800, 769, 1},
                                           QualityCase{1280, 720, 1}),
                         [](const ::testing::TestParamInfo<QualityCase>& param) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so an "x" joins the two sizes.
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

TEST(NativeAlertTest, WithoutAWindowTheAlertIsALogLine)
{
    // The capture has to exist before the alert is shown, or its line would be missed; no engine
    // is needed.
    engine::LogCapture log;
    platform::NativeAlert::Get().Show("", "Check your connection.", "OK");
    EXPECT_TRUE(log.Contains("Check your connection."));
    EXPECT_TRUE(log.Contains("[OK]"));
}

} // namespace
} // namespace tz
