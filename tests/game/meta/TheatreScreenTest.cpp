/*
 * Drives the theatre screen through whole visits and checks the poster shelf, episode playback,
 * the rewarded ad, the share buttons and the episode cache. A test sets the saved unlock count, ad
 * readiness or settings, opens the screen, clicks objects by name and runs the driver for a span
 * of frames. Results are read from the screen's fields and from fakes that record player opens, ad
 * shows and shares. The order matters: what the screen reads while opening has to be in place
 * before Open, and delayed effects need frames to run before they are checked. One fixture repeats
 * the playback flow for several video events, and another swaps the fake player for the real one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "TheatreScreenFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TextMesh.h"
#include "meta/theatre/TheatrePosterParts.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/video/VideoFilePlayer.h"
#include "presentation/StarCount.h"
#include "run_ui/VideoBonus.h"
#include "support/FakeAndroidBridge.h"

namespace tz {
namespace {

using platform::VideoEventType;

// The helpers keep no pointers of their own, so they stay usable after a test opens the screen a
// second time.
class TheatreScreenTest : public TheatreScreenFixture {
protected:
    // A poster counts as tappable when its clicked event has a handler and its parentItem is set;
    // either one missing gives false. The poster must carry a TappableItem, because the component
    // is used without a null check.
    bool TakesTaps(const std::string& poster)
    {
        auto* item = Poster(poster)->GetComponent<engine::TappableItem>();
        return item->clicked.Count() > 0 && item->parentItem.Get() != nullptr;
    }
    std::string SpriteOf(const std::string& poster)
    {
        return Poster(poster)->GetComponent<engine::ToolkitSprite>()->spriteName();
    }
    // Reads position(), while PulloutY reads localPosition(), so the two are not on a common
    // scale. Tests compare one X with another instead of with fixed numbers.
    float X(const std::string& name) { return driver->Find(name)->transform()->position().x; }
    float PulloutY() { return Screen()->Pullout.Get()->localPosition().y; }
    float CoverAlpha() { return Screen()->Fade.Get()->alpha(); }
    // Gives the address the player should be opened with. It is compared as an exact string, so
    // the directory, the single slash and the file name all have to match.
    std::string EpisodePath(const std::string& file) { return std::string(TZ_EPISODE_DIR) + "/" + file; }
    // The event is only queued here. A test has to run frames afterwards before the screen can
    // react to it.
    void Touch(engine::InputEventType type)
    {
        engine::InputSystem::Current().Queue({type, {4.0f, 360.0f}, {}, {}, {}});
    }

    // Opens the theatre with one episode unlocked and starts it from its poster.
    TheatreUIManager* PlayEpisode1()
    {
        SaveManager::postersunlocked.SetValue(1);
        TheatreUIManager* screen = Open();
        Click("episode1");
        // Playback starts half a second after the tap, so 0.6 seconds returns a screen that is
        // already playing.
        driver->RunFor(0.6);
        return screen;
    }
};

// Runs one visit per unlock count and compares the whole shelf with a table row: which posters
// take taps, which sprite each episode shows and what its lock text says.
TEST_F(TheatreScreenTest, ShelfByUnlockedCount)
{
    struct Case {
        int unlocked;
        std::set<std::string> tappable;
        // An empty lock string means the LockText object must be inactive, not active with a blank
        // text.
        std::string episode1Sprite, episode1Lock;
        std::string episode2Sprite, episode2Lock;
    };
    // The next locked episode shows its distance and a later one shows "COMING UP!". With count 0
    // that is 3000ft on episode1; with count 1 episode1 is open and episode2 moves on to 6000ft.
    const std::vector<Case> cases = {
        {0, {"Preview-Poster"}, "episode1-lock", "UNLOCK AT 3000ft", "episode2-lock", "COMING UP!"},
        {1, {"Preview-Poster", "episode1"}, "episode1", "", "episode2-lock", "UNLOCK AT 6000ft"},
        {2, {"Preview-Poster", "episode1", "episode2"}, "episode1", "", "episode2", ""},
        // A count beyond the unlock rule (another device, an edited save) still never opens the teaser.
        {7, {"Preview-Poster", "episode1", "episode2"}, "episode1", "", "episode2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("postersunlocked " + std::to_string(c.unlocked));
        // Each case expects exactly one readiness event, so events left from the previous visit
        // would raise the sum checked below to two.
        social->ClearEvents();
        SaveManager::postersunlocked.SetValue(c.unlocked);
        TheatreUIManager* screen = Open();
        ASSERT_NE(screen, nullptr);
        for (const std::string& name : screen->Posters) {
            // Counting in a set gives 0 or 1, so this compares two booleans and fails both for a
            // poster that wrongly takes taps and for one that wrongly refuses them.
            EXPECT_EQ(TakesTaps(name), c.tappable.count(name) == 1) << name;
        }
        EXPECT_EQ(SpriteOf("episode1"), c.episode1Sprite);
        EXPECT_EQ(SpriteOf("episode2"), c.episode2Sprite);
        EXPECT_EQ(ActiveAt(Poster("episode1"), "LockText"), !c.episode1Lock.empty());
        EXPECT_EQ(ActiveAt(Poster("episode2"), "LockText"), !c.episode2Lock.empty());
        if (!c.episode1Lock.empty()) {
            EXPECT_EQ(TextOf(Poster("episode1"), "LockText"), c.episode1Lock);
        }
        if (!c.episode2Lock.empty()) {
            EXPECT_EQ(TextOf(Poster("episode2"), "LockText"), c.episode2Lock);
        }
        // The teaser looks the same for every count in the table: its own sprite and no lock text,
        // although it never takes taps.
        EXPECT_FALSE(ActiveAt(Poster("ComingSoon-Poster"), "LockText"));
        EXPECT_EQ(SpriteOf("ComingSoon-Poster"), "ComingSoon-Poster");
        EXPECT_TRUE(ActiveAt(Poster("Preview-Poster"), "Starbox"));
        EXPECT_EQ(TextOf(Poster("Preview-Poster"), "Starbox/Text"), "+40");
        EXPECT_FALSE(ActiveAt(Poster("episode1"), "Starbox"));

        // Each visit counts every unlocked episode as seen, and reports the ad readiness once.
        EXPECT_EQ(platform::Preferences::Get().GetInt("postersviewed", -1), c.unlocked);
        // The case does not fix the ad's availability, so either event is accepted. The sum still
        // fails when both are sent, none is sent or one is sent twice.
        EXPECT_EQ(AppEvents("Theater Rewarded Ad Ready") + AppEvents("Theater Rewarded Ad Not Ready"), 1);
        EXPECT_EQ(screen->planks.size(), 12u);
        // Euler angles are read back in the range from 0 to 360, so a tilt of -5 degrees appears
        // as 360 - 5 = 355.
        EXPECT_NEAR(Poster("episode1")->transform()->eulerAngles().z, 355.0f, 0.01f)
            << "tilted by -5 degrees";
        EXPECT_NEAR(Poster("episode2")->transform()->eulerAngles().z, 0.0f, 0.01f);
    }
}

// Every poster on the shelf is a copy of the poster template: the star box and texts its builder handed
// over are that poster's own, so the preview's bonus and each locked episode's text land on it alone.
TEST_F(TheatreScreenTest, EveryPosterDressesItsOwnHandedParts)
{
    // With nothing unlocked both episodes are dressed as locked.
    SaveManager::postersunlocked.SetValue(0);
    TheatreUIManager* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Collects the addresses of the text objects, not their strings, so posters with equal texts
    // still count separately. One object shared by two posters would leave the set smaller than
    // the poster list.
    std::set<const engine::TextMesh*> lockTexts;
    for (const std::string& name : screen->Posters) {
        SCOPED_TRACE(name);
        engine::Transform* poster = Poster(name)->transform();
        auto* parts = poster->gameObject()->GetComponent<TheatrePosterParts>();
        ASSERT_NE(parts, nullptr);
        ASSERT_NE(parts->starbox.Get(), nullptr);
        ASSERT_NE(parts->starboxText.Get(), nullptr);
        ASSERT_NE(parts->lockText.Get(), nullptr);
        // The handed reference must be the very object found by path below this poster. A
        // reference that still led to the template or to a sibling would fail here even if its
        // text were right.
        EXPECT_EQ(parts->starbox->transform(), poster->Find("Starbox"));
        EXPECT_EQ(parts->starboxText->transform(), poster->Find("Starbox/Text"));
        EXPECT_EQ(parts->lockText->transform(), poster->Find("LockText"));
        EXPECT_EQ(parts->starbox->activeSelf(), name == "Preview-Poster");
        EXPECT_EQ(parts->starboxText->text(), name == "Preview-Poster" ? "+40" : "");
        lockTexts.insert(parts->lockText.Get());
    }
    EXPECT_EQ(lockTexts.size(), screen->Posters.size()) << "no two posters share a part";
}

// The autoplay flag is used up by the visit that honours it. With two episodes unlocked, the first
// visit plays episode2 without a tap and the second one behaves like an ordinary visit.
TEST_F(TheatreScreenTest, AutoPlayOpensTheLatestEpisodeOnceAndLeavesTheDrawerClosed)
{
    SaveManager::postersunlocked.SetValue(2);
    SaveManager::AutoPlayLatestVideo = true;
    TheatreUIManager* screen = Open();
    EXPECT_FALSE(SaveManager::AutoPlayLatestVideo);
    ASSERT_EQ(player->opens.size(), 1u);
    EXPECT_EQ(player->opens[0].address, EpisodePath("episode2.mp4"));
    EXPECT_TRUE(player->opens[0].autoPlay);
    EXPECT_TRUE(screen->isPlaying);
    EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
    // The same second is enough to open the drawer fully on the next visit, so a drawer still
    // closed after it was really held back and is not just late.
    driver->RunFor(1.0);
    EXPECT_FALSE(screen->isOpen);
    EXPECT_FLOAT_EQ(PulloutY(), TheatreUIManager::PulloutClosedY);

    // The next visit opens the drawer and plays nothing.
    screen = Open();
    // The first visit recorded one open, so an empty list here also shows that the record starts
    // afresh with the new visit.
    EXPECT_TRUE(player->opens.empty());
    driver->RunFor(1.0);
    EXPECT_TRUE(screen->isOpen);
    EXPECT_FLOAT_EQ(PulloutY(), TheatreUIManager::PulloutOpenY);
}

// A count of 9 is held to the last poster on the shelf, and the file name is that poster's name
// plus ".mp4". Autoplay can therefore reach the teaser's file although a tap on the teaser cannot.
TEST_F(TheatreScreenTest, AutoPlayWithACountBeyondTheShelfStaysOnIt)
{
    SaveManager::postersunlocked.SetValue(9);
    SaveManager::AutoPlayLatestVideo = true;
    Open();
    ASSERT_EQ(player->opens.size(), 1u);
    EXPECT_EQ(player->opens[0].address, EpisodePath("ComingSoon-Poster.mp4"));
}

TEST_F(TheatreScreenTest, PosterTapWaitsHalfASecondWithInputOffThenPlays)
{
    SaveManager::postersunlocked.SetValue(1);
    TheatreUIManager* screen = Open();
    Click("episode1");
    auto& taps = Eng().Service<engine::TapDispatcher>();
    // Taps are switched off for the length of the wait, which keeps a second tap from starting
    // something else before the episode opens.
    EXPECT_FALSE(taps.InputEnabled());
    EXPECT_EQ(OneShots(TheatreUIManager::TapSound), 1);
    // The two runs straddle the half second: nothing is open after 0.4 seconds, and the episode is
    // open after 0.4 + 0.2 = 0.6.
    driver->RunFor(0.4);
    EXPECT_TRUE(player->opens.empty());
    driver->RunFor(0.2);
    EXPECT_TRUE(taps.InputEnabled());
    ASSERT_EQ(player->opens.size(), 1u);
    EXPECT_EQ(player->opens[0].address, EpisodePath("episode1.mp4"));
    EXPECT_EQ(screen->nextMovie, "episode1.mp4");
    EXPECT_TRUE(screen->isPlaying);
    EXPECT_FALSE(screen->isOpen);
    EXPECT_TRUE(Screen()->FullscreenButton.Get()->activeSelf());
    EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
    EXPECT_EQ(player->ListenerCount(), 1);
}

// The name becomes part of the generated test's name, so it has to be unique and made of
// characters googletest accepts there. The ends flag says whether the event must finish the
// playback.
struct EventCase {
    const char* name;
    VideoEventType type;
    bool ends;
};

// The base is already a googletest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TheatreVideoEvents : public TheatreScreenTest, public ::testing::WithParamInterface<EventCase> {};

// Goes to full screen before raising the event, so that an ending event has enlargement, letterbox
// and muted sound to undo, and any other event can be seen to leave them alone.
TEST_P(TheatreVideoEvents, OnlyTheEndAndAFailureRestoreTheScreen)
{
    engine::LogCapture log;
    TheatreUIManager* screen = PlayEpisode1();
    Click("FullscreenButton");
    ASSERT_TRUE(player->IsEnlarged());
    driver->RunFor(0.6);
    // Only the Error case carries a non-zero code.
    player->RaiseEvent(GetParam().type, GetParam().type == VideoEventType::Error ? 5 : 0);
    // Gives the cover time to reach its final alpha: 1 once playback has ended, 0 while it goes
    // on.
    driver->RunFor(0.6);
    EXPECT_EQ(log.Count(std::string("Video Event: ") + platform::VideoEventName(GetParam().type)), 1);
    if (GetParam().ends) {
        EXPECT_FALSE(screen->isPlaying);
        EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
        EXPECT_FALSE(screen->FullscreenButton.Get()->activeSelf());
        EXPECT_FALSE(player->IsEnlarged());
        EXPECT_FALSE(screen->Letterbox.Get()->gameObject()->activeSelf());
        EXPECT_NEAR(CoverAlpha(), 1.0f, 1e-4f);
        // The screen must take its listener off when playback ends, or it would go on hearing
        // events of a player it has finished with.
        EXPECT_EQ(player->ListenerCount(), 0);
        EXPECT_FALSE(screen->isOpen) << "the drawer stays closed";
    } else {
        EXPECT_TRUE(screen->isPlaying);
        EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
        EXPECT_TRUE(player->IsEnlarged());
        EXPECT_NEAR(CoverAlpha(), 0.0f, 1e-4f);
        EXPECT_EQ(player->ListenerCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Events, TheatreVideoEvents,
                         ::testing::Values(EventCase{"Prepared", VideoEventType::Prepared, false},
                                           EventCase{"Started", VideoEventType::Started, false},
                                           EventCase{"FinishedPlaying", VideoEventType::FinishedPlaying,
                                                     true},
                                           EventCase{"Error", VideoEventType::Error, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Follows the button's alpha through touch, hold and fade. It is still opaque 1.9 seconds after
// the release and gone after 1.9 + 1.2 = 3.1, which leaves about one second for the fade once the
// two-second hold is over.
TEST_F(TheatreScreenTest, FullScreenButtonHoldsTwoSecondsAfterATouchThenFades)
{
    TheatreUIManager* screen = PlayEpisode1();
    // Reads the first fade target anew on each call, so FullscreenButtonFade must not be empty.
    auto alpha = [screen] { return screen->FullscreenButtonFade.front().Get()->alpha(); };
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    Click("FullscreenButton");
    EXPECT_TRUE(player->IsEnlarged());
    EXPECT_TRUE(screen->Letterbox.Get()->gameObject()->activeSelf());
    Touch(engine::InputEventType::TouchDown);
    driver->RunFor(0.5);
    // GE here and LE below let an alpha that runs slightly past 1 or 0 still pass.
    EXPECT_GE(alpha(), 1.0f) << "opaque while touched";
    Touch(engine::InputEventType::TouchUp);
    driver->RunFor(1.9);
    EXPECT_GE(alpha(), 1.0f) << "still opaque two seconds after";
    driver->RunFor(1.2);
    EXPECT_LE(alpha(), 0.0f) << "gone after three";
    Click("FullscreenButton");
    // A single frame is enough here: leaving full screen resets the alpha at once and does not
    // fade it back in.
    driver->Step();
    EXPECT_FALSE(player->IsEnlarged());
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "leaving full screen shows it at once";
    EXPECT_FALSE(screen->Letterbox.Get()->gameObject()->activeSelf());
}

// The isOpen flag flips with the click, while the drawer itself takes time to slide. The flag is
// therefore checked at once and the position only after 0.6 seconds.
TEST_F(TheatreScreenTest, TabTogglesTheDrawerWithItsOwnSound)
{
    TheatreUIManager* screen = Open();
    ASSERT_TRUE(screen->isOpen);
    Click("TabButton");
    EXPECT_FALSE(screen->isOpen);
    EXPECT_EQ(OneShots(TheatreUIManager::TabSound), 1);
    EXPECT_EQ(OneShots(TheatreUIManager::TapSound), 0);
    driver->RunFor(0.6);
    EXPECT_FLOAT_EQ(PulloutY(), TheatreUIManager::PulloutClosedY);
    Click("TabButton");
    driver->RunFor(0.6);
    EXPECT_FLOAT_EQ(PulloutY(), TheatreUIManager::PulloutOpenY);
}

// The posters stand 600 units apart. While the preview is hidden episode1 takes its place; when it
// appears, each later poster moves one step right, so the teaser goes from first + 1200 to first +
// 1800.
TEST_F(TheatreScreenTest, PosterZeroFollowsReadinessAndTheEpisodesCloseTheGap)
{
    // Has to be set before Open, because the shelf is already laid out for a missing ad when Open
    // returns.
    ads->available = false;
    TheatreUIManager* screen = Open();
    // The preview is inactive at this point, so the lookup by name must also find inactive
    // objects. Its position is the reference for all the others.
    const float first = X("Preview-Poster");
    EXPECT_FALSE(Poster("Preview-Poster")->activeSelf());
    EXPECT_FLOAT_EQ(X("episode1"), first);
    EXPECT_FLOAT_EQ(X("episode2"), first + 600.0f);
    EXPECT_FLOAT_EQ(X("ComingSoon-Poster"), first + 1200.0f);

    ads->available = true;
    // Readiness is polled, so the change shows up after a delay and not on the next frame.
    driver->RunFor(0.55);
    EXPECT_TRUE(screen->adIsCached);
    EXPECT_TRUE(Poster("Preview-Poster")->activeSelf());
    EXPECT_FLOAT_EQ(X("episode1"), first + 600.0f);
    EXPECT_FLOAT_EQ(X("ComingSoon-Poster"), first + 1800.0f);

    // Once ready the poll stops: readiness is asked again only after a result.
    ads->available = false;
    driver->RunFor(1.0);
    EXPECT_TRUE(Poster("Preview-Poster")->activeSelf());
}

TEST_F(TheatreScreenTest, OverlayShowsOnlyWhileTheDrawerIsClosedAndNothingPlays)
{
    ads->available = true;
    TheatreUIManager* screen = Open();
    // Reads the collider's enabled flag, which decides whether the overlay can be tapped,
    // separately from the screen's own previewEnabled flag and the sprite's alpha.
    auto takesTaps = [this] {
        return driver->Find("ScreenButton")->GetComponent<engine::TapCollider>()->enabled();
    };
    driver->Step();
    EXPECT_FALSE(screen->previewEnabled);
    EXPECT_FALSE(takesTaps());
    Click("TabButton");
    // The overlay gets 0.3 seconds to reach full alpha, while after the next click one frame must
    // be enough to make it deaf to taps.
    driver->RunFor(0.3);
    EXPECT_TRUE(screen->previewEnabled);
    EXPECT_TRUE(takesTaps());
    EXPECT_NEAR(driver->Find("ADPreview")->GetComponent<engine::ToolkitSprite>()->alpha(), 1.0f, 1e-4f);
    Click("TabButton");
    driver->Step();
    EXPECT_FALSE(takesTaps());
}

// Follows a rewarded ad from the tap to the end of the star total's slide. The balance is checked
// when the answer arrives and again after the slide, so a late second payment would be caught too.
TEST_F(TheatreScreenTest, RewardPaysOnceAndSlidesTheTotal)
{
    ads->available = true;
    TheatreUIManager* screen = Open();
    driver->RunFor(1.0);
    const int before = SaveManager::GetCurrency();
    Click("Preview-Poster");
    // The preview waits after its tap like an episode does, so the ad is showing only after this
    // run.
    driver->RunFor(0.5);
    EXPECT_TRUE(screen->isViewingAdvertisement);
    EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
    EXPECT_EQ(ads->showCalls, 1);
    // The ad service delivers its answer on the next frames.
    driver->RunUntil([screen] { return !screen->isViewingAdvertisement; }, 1.0, "the reward");
    EXPECT_EQ(SaveManager::GetCurrency(), before + VideoBonus::GetVideoBonusStarAmount());
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    EXPECT_TRUE(screen->isOpen);

    engine::Transform* total = screen->TotalStarText.Get()->transform();
    // The total is down 0.8 seconds after the reward and back up 1.3 seconds later, at 2.1
    // seconds, showing the new balance.
    driver->RunFor(0.8);
    EXPECT_NEAR(total->localPosition().y, TheatreUIManager::StarTextDownY, 0.5f);
    EXPECT_EQ(OneShots(TheatreUIManager::StarSound), 1);
    driver->RunFor(1.3);
    EXPECT_NEAR(total->localPosition().y, TheatreUIManager::StarTextUpY, 0.5f);
    EXPECT_EQ(screen->TotalStarText.Get()->text(), StarCount::Format(SaveManager::GetCurrency()));
    EXPECT_EQ(SaveManager::GetCurrency(), before + VideoBonus::GetVideoBonusStarAmount()) << "paid once";
}

TEST_F(TheatreScreenTest, FailedShowPaysNothingButRestores)
{
    ads->available = true;
    // The script decides how the fake answers a show, so it must be in place before the poster is
    // tapped.
    ads->showScript = FakeAdMediation::ShowFailed();
    TheatreUIManager* screen = Open();
    driver->RunFor(1.0);
    Click("Preview-Poster");
    driver->RunFor(0.5);
    driver->RunUntil([screen] { return !screen->isViewingAdvertisement; }, 1.0, "the answer");
    // A paid reward plays its star sound within 0.8 seconds, so silence after two seconds means
    // that no reward was started.
    driver->RunFor(2.0);
    EXPECT_EQ(SaveManager::GetCurrency(), 0);
    EXPECT_EQ(OneShots(TheatreUIManager::StarSound), 0);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    EXPECT_TRUE(screen->isOpen);
}

// Covers a callback that is thrown away without being called. The screen must notice this by
// itself, or it would stay muted and waiting.
TEST_F(TheatreScreenTest, ADroppedAnswerRestoresTheScreenUnpaid)
{
    ads->available = true;
    ads->showScript = FakeAdMediation::NoAnswer();
    TheatreUIManager* screen = Open();
    driver->RunFor(1.0);
    Click("Preview-Poster");
    driver->RunFor(0.6);
    ASSERT_TRUE(screen->isViewingAdvertisement);
    driver->RunFor(1.0);
    // About 1.6 seconds have passed since the tap, so waiting alone does not end the viewing state
    // within that time.
    EXPECT_TRUE(screen->isViewingAdvertisement) << "no answer yet: the screen waits";

    // Another show replaces the stored answer; the theatre's is dropped unanswered.
    ads->available = true;
    std::vector<bool> other;
    // The callback holds a reference to the local list, which therefore has to outlive the frames
    // run below.
    QuarvelAdsManager::ShowRewardedAd([&other](bool success) { other.push_back(success); });
    driver->Step(2);
    EXPECT_FALSE(screen->isViewingAdvertisement);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    EXPECT_TRUE(screen->isOpen);
    EXPECT_EQ(SaveManager::GetCurrency(), 0);
}

// Starting the ad has to close the episode and drop its listener first; otherwise the episode's
// end could restore sound and screen in the middle of the ad.
TEST_F(TheatreScreenTest, PosterZeroDuringAnEpisodeStopsItBeforeTheVideo)
{
    ads->available = true;
    TheatreUIManager* screen = PlayEpisode1();
    ASSERT_TRUE(screen->isPlaying);
    Click("Preview-Poster");
    driver->RunFor(0.55);
    // At least one close is required, not exactly one, so an additional close by the screen does
    // not fail the test.
    EXPECT_GE(player->closes, 1);
    EXPECT_EQ(player->ListenerCount(), 0);
    EXPECT_FALSE(screen->isPlaying);
    EXPECT_EQ(ads->showCalls, 1);
}

TEST_F(TheatreScreenTest, FeedShareUsesTheStorePageTextsAndAPictureOneToThree)
{
    Open();
    std::set<std::string> pictures;
    // The picture varies from share to share, so many shares are needed to see all three. If the
    // choice is even and independent, 24 shares miss one of them with a chance of about 3 *
    // (2/3)^24, or 0.0002.
    for (int i = 0; i < 24; ++i) {
        Click("FacebookButton");
        driver->Step();
    }
    ASSERT_EQ(social->shares.size(), 24u);
    for (const auto& share : social->shares) {
        EXPECT_EQ(share.link, "https://store.example/tumblezot");
        EXPECT_EQ(share.linkName, "Tumblezot");
        EXPECT_EQ(share.linkCaption, "Fartastic fun for everyone!");
        pictures.insert(share.picture);
    }
    // Comparing whole sets fails for a picture that never appears as well as for a number outside
    // 1 to 3.
    EXPECT_EQ(pictures, (std::set<std::string>{
                            "https://share.example/tumblezot-leaderboard/Tumblezot-Facebook-1.jpg",
                            "https://share.example/tumblezot-leaderboard/Tumblezot-Facebook-2.jpg",
                            "https://share.example/tumblezot-leaderboard/Tumblezot-Facebook-3.jpg"}));
    EXPECT_EQ(AppEvents("Shared Facebook"), 24);
    // A handler left behind would run again on the next success, and the number of events per
    // share would grow.
    EXPECT_EQ(QuarvelFacebook::OnFacebookFeedSuccessCallback.Count(), 0u)
        << "each success handler removes itself";
}

// No Android bridge is set up here, so the app counts as unavailable: the button is drawn at half
// alpha and its collider is off.
TEST_F(TheatreScreenTest, PhotoButtonIsGreyAndDeafWithoutThePhotoApp)
{
    TheatreUIManager* screen = Open();
    engine::ToolkitSprite* button = screen->InstagramButton.Get();
    EXPECT_FLOAT_EQ(button->alpha(), 0.5f);
    EXPECT_FALSE(button->gameObject()->GetComponent<engine::TapCollider>()->enabled());
}

TEST_F(TheatreScreenTest, PhotoShareSendsOneSharePictureAsPng)
{
    constexpr const char* PluginClass = "com.example.photoshare";
    platform::Settings::Get().Set(InstagramShare::PluginClassSetting, PluginClass);
    auto fake = std::make_unique<FakeAndroidBridge>();
    // Install takes ownership of the fake, so this plain pointer is kept for the checks and is
    // valid only as long as that bridge stays installed.
    FakeAndroidBridge* bridge = fake.get();
    platform::AndroidBridge::Install(std::move(fake));
    // Both answers must be ready before Open, since the button is expected to be enabled as soon
    // as the screen is open.
    bridge->AnswerObject(PluginClass, "instance", PluginClass);
    bridge->Answer(PluginClass, "isInstagramAvailable", true);

    TheatreUIManager* screen = Open();
    engine::ToolkitSprite* button = screen->InstagramButton.Get();
    EXPECT_FLOAT_EQ(button->alpha(), 1.0f);
    EXPECT_TRUE(button->gameObject()->GetComponent<engine::TapCollider>()->enabled());
    Click("InstagramButton");
    driver->Step(2);
    ASSERT_EQ(bridge->CallsOf(PluginClass, "postToInstagram").size(), 1u);
    EXPECT_EQ(AppEvents("Shared Instagram"), 1);
    const auto written = platform::Storage::Get().ReadBytes(InstagramShare::imagePath);
    ASSERT_TRUE(written.has_value());
    // A PNG file starts with a signature of eight bytes, so a real picture has to be longer than
    // that. Bytes 1 to 3 of the signature spell PNG.
    ASSERT_GT(written->size(), 8u);
    EXPECT_EQ((*written)[1], 'P');
    EXPECT_EQ((*written)[2], 'N');
    EXPECT_EQ((*written)[3], 'G');
}

TEST_F(TheatreScreenTest, BackButtonBringsTheSoundBack)
{
    PlayEpisode1();
    EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
    Click("BackButton");
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    // One tap sound comes from the poster that started the episode and one from the back button.
    EXPECT_EQ(OneShots(TheatreUIManager::TapSound), 2);
}

// The desktop player on the generated episodes.
class TheatreRealPlayerTest : public TheatreScreenTest {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which would otherwise run with the fake player still
        // chosen.
        fakePlayer = false;
        TheatreScreenTest::SetUp();
    }
};

TEST_F(TheatreRealPlayerTest, AnEpisodePlaysToItsEndAndIsCovered)
{
    engine::LogCapture log;
    SaveManager::postersunlocked.SetValue(1);
    TheatreUIManager* screen = Open();
    Click("episode1");
    // Half of this second goes to the wait after the tap; the rest lets the player open the file
    // and deliver its first picture.
    driver->RunFor(1.0);
    ASSERT_TRUE(screen->isPlaying);
    auto* view = screen->MoviePlayer.Get();
    ASSERT_NE(view->player()->Frame(), nullptr) << "the view shows the episode's pictures";
    // The episode's sound is one stream in the game's mixer. The count must return to 0 after the
    // end, or each episode played would leave a stream behind.
    EXPECT_EQ(Eng().Service<engine::AudioService>().mixer().StreamCount(), 1);
    // Ten seconds is the upper limit for the generated episode to finish, not its expected length.
    ASSERT_TRUE(driver->RunUntil([screen] { return !screen->isPlaying; }, 10.0, "the episode's end"));
    EXPECT_EQ(log.Count("Video Event: FinishedPlaying"), 1);
    EXPECT_EQ(log.Count("Video Event: Error"), 0);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    driver->RunFor(0.6);
    EXPECT_NEAR(CoverAlpha(), 1.0f, 1e-4f);
    EXPECT_EQ(Eng().Service<engine::AudioService>().mixer().StreamCount(), 0);
}

TEST_F(TheatreRealPlayerTest, AMissingEpisodeEndsAsAFailureWithTheSoundBack)
{
    // Points the media base at the test's own folder, which holds no episode. The slash is added
    // because the file name is appended directly to the base.
    platform::Settings::Get().Set(TheatreUIManager::MediaBaseSetting, folder.path.string() + "/");
    SaveManager::postersunlocked.SetValue(1);
    TheatreUIManager* screen = Open();
    Click("episode1");
    driver->RunFor(0.7);
    EXPECT_FALSE(screen->isPlaying);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
}

} // namespace
} // namespace tz

namespace tz {
namespace {

// Plays the same episode twice without a media host. Each attempt must restore the sound, but the
// missing setting is logged only the first time.
TEST_F(TheatreScreenTest, WithoutAMediaHostAnEpisodeEndsAtOnceSaidOnce)
{
    platform::Settings::Get().Set(TheatreUIManager::MediaBaseSetting, "");
    SaveManager::postersunlocked.SetValue(1);
    engine::LogCapture log;
    TheatreUIManager* screen = Open();
    for (int play = 0; play < 2; ++play) {
        Click("episode1");
        driver->RunFor(0.7);
        EXPECT_FALSE(screen->isPlaying);
        EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f) << "the game's sound is back";
    }
    EXPECT_TRUE(player->opens.empty()) << "no file of the data folder is opened in its place";
    EXPECT_EQ(log.Count("Setting \"media_base_url\" is missing: Theatre episodes is off"), 1);
}

// Walks through one download and two further requests: one for another episode while the first is
// running, and one for the same episode once it is stored.
TEST_F(TheatreScreenTest, EpisodeCacheDownloadsOnceAndRefusesASecondRequestMeanwhile)
{
    platform::Settings::Get().Set(TheatreUIManager::MediaBaseSetting, "https://media.example/");
    auto transport = std::make_unique<platform::FakeHttpTransport>();
    platform::FakeHttpRoute route;
    route.url = "https://media.example/episode1.mp4";
    route.status = 200;
    route.body = "episode bytes";
    // Holds the answer back for three polls, so the first download is still running when the
    // second request comes in.
    route.delayPolls = 3;
    transport->AddRoute(route);
    platform::Http::Install(std::make_unique<platform::Http>(std::move(transport)));
    engine::LogCapture log;
    TheatreUIManager* screen = Open();
    // Asks for playback as soon as the download completes. The screen clears the flag again after
    // opening the stored file, so a later download does not start playing by itself.
    screen->playingAfterCache = true;
    screen->CacheMovie("episode1.mp4");
    // Refused with a log line because one download is already running; the first request carries
    // on undisturbed.
    screen->CacheMovie("episode2.mp4");
    EXPECT_EQ(log.Count("VIDEO: caching operation already in progress, wait to start another"), 1);
    ASSERT_TRUE(driver->RunUntil([screen] { return !screen->isCaching; }, 2.0, "the download"));
    EXPECT_EQ(log.Count("VIDEO: cache of episode1.mp4 completed"), 1);
    EXPECT_TRUE(screen->IsMovieCached("episode1.mp4"));
    EXPECT_EQ(*platform::Storage::Get().ReadText(screen->CachePathOf("episode1.mp4")), "episode bytes");
    ASSERT_FALSE(player->opens.empty());
    EXPECT_EQ(player->opens.back().address, screen->CachePathOf("episode1.mp4"));
    EXPECT_FALSE(screen->playingAfterCache);
    // The file is already stored, so this call only logs that and leaves the download aside.
    screen->CacheMovie("episode1.mp4");
    EXPECT_EQ(log.Count("VIDEO: already cached episode1.mp4"), 1);
}

} // namespace
} // namespace tz
