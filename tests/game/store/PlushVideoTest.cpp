/*
 * Takes the store scene through its featured panel and the plush video overlay, from a tap on a
 * page to the clip's download, playback, failure and closing, and checks the screen's layout on
 * several shapes. Settings, routes and screen size shape what the scene does, so tests prepare
 * them before Open loads it. After that, Frames and Seconds move the engine and the network
 * together, while the tests raise the fake player's events by hand. The clip's file in the
 * temporary data folder links the showings: it decides whether one plays at once or downloads
 * first.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SaveManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/TempFolder.h"
#include "game/store/StoreFixture.h"
#include "platform/Device.h"
#include "platform/Storage.h"
#include "platform/video/VideoPlayerFake.h"
#include "platform/video/VideoView.h"
#include "presentation/StarCounterPlus.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreCanvasSidePanel.h"
#include "store/StoreScenes.h"
#include "support/ScreenLayout.h"

namespace tz {
namespace {

using platform::VideoEventType;

// Its last path segment is also the file name that CachedClip looks for in the data folder.
constexpr const char* VideoUrl = "https://videos.test/wobzel-plush-ad.mp4";
// Begins with the shop_host value that SetUp stores, so the two must change together.
constexpr const char* ShopPage = "https://shop.test/collections/wobzel-wear/products/wobzel-plush-toy";

TEST(PlushVideoLoader, ShowsThePercentageRoundedHalfToEven)
{
    // The fractions are exact in binary, so the halves are true ties: 0.125 gives 12.5 and goes
    // down to 12, 0.375 gives 37.5 and goes up to 38, and 0.625 gives 62.5 and goes down to 62.
    // Progress above 1 is held at 100.
    const std::pair<float, const char*> cases[] = {{0.0f, "Loading 0%"},    {0.125f, "Loading 12%"},
                                                   {0.375f, "Loading 38%"}, {0.625f, "Loading 62%"},
                                                   {1.0f, "Loading 100%"},  {7.0f, "Loading 100%"}};
    for (const auto& [progress, text] : cases) {
        EXPECT_EQ(StoreCanvasManager::LoaderTextFor(progress), text) << progress;
    }
}

// The store scene on a wide screen, its data folder in a fresh folder, the video player a fake and the
// clip's host on the fixture's scripted network.
class PlushVideoTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // Both storage locations lie in the test's own temporary folder, so a clip kept by one
        // test is not found by the next.
        platform::Storage::Install(std::make_unique<platform::Storage>(
            platform::StorageLocations{folder.Path() / "data", folder.Path() / "cache"}));
        platform::Settings::Get().Set("shop_host", "https://shop.test");
        // The view gets ownership of the fake, and player keeps a plain pointer to it for raising
        // events and reading calls. It stays null until a player is made, which is why the failed
        // fetches below allow for null.
        platform::VideoView::InstallPlayerFactory([this] {
            auto made = std::make_unique<platform::VideoPlayerFake>();
            player = made.get();
            return made;
        });
        ServerTime("{\"time\": 1700000000}");
    }
    void TearDown() override
    {
        // The factory captures this, so it is removed before the fixture goes away. The storage
        // follows while the folder it points into still exists, since members are destroyed after
        // TearDown.
        platform::VideoView::InstallPlayerFactory(nullptr);
        platform::Storage::Install(nullptr);
        StoreFixture::TearDown();
    }
    // Loads the store on a screen of the given size and leaves screen pointing at its canvas
    // manager. The default of 2340 by 1080 is wide enough for the featured panel.
    void Open(int width = 2340, int height = 1080, platform::SafeAreaInsets insets = {})
    {
        platform::DeviceOverrides overrides;
        overrides.screenWidth = width;
        overrides.screenHeight = height;
        overrides.safeArea = insets;
        // The device and the window get the same size, and both are in place before the scene
        // loads, because the layout and the choice of a panel depend on them.
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
        engine::Engine::Current().Service<engine::RenderService>().AttachWindow(
            engine::Window::OpenNull(width, height));
        // Spending the whole balance first makes it exactly 5000, whatever the save held before.
        SaveManager::SpendCurrency(SaveManager::GetCurrency());
        SaveManager::EarnNormalCurrency(5000);
        StoreScenes::Register(engine::Engine::Current());
        engine::Engine::Current().LoadScene("Store");
        // Half a second for the scene to start up and for the time request to be answered.
        Frames(30);
        screen = StoreCanvasManager::instance.Get();
        ASSERT_NE(screen, nullptr);
    }
    // Each frame advances the network by one poll, so a route's delayPolls can be read as a number
    // of frames.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            wrapperEngine->Step();
            platform::Http::Get().Poll();
        }
    }
    // Sixty frames make a second. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product that lands just under a whole number, say 35.999, still gives 36.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::filesystem::path CachedClip() const { return folder.Path() / "data" / "wobzel-plush-ad.mp4"; }
    // Puts a file where the store keeps its downloaded clip, as if an earlier showing had fetched
    // it. The bytes need not be a video, because the fake player does not depend on them.
    void KeepClip(const std::string& bytes = "clip")
    {
        std::filesystem::create_directories(CachedClip().parent_path());
        std::ofstream(CachedClip(), std::ios::binary) << bytes;
    }
    int Reported(const std::string& name) const
    {
        int count = 0;
        for (const auto& event : backend->Events()) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }
    // Counts by address, because the request list can also hold the store's time requests.
    int VideoRequests() const
    {
        int count = 0;
        for (const auto& request : http->Requests()) {
            count += request.url == VideoUrl ? 1 : 0;
        }
        return count;
    }
    std::string LoaderText() const { return screen->video.VideoLoaderText.Get()->text(); }
    bool CloseUsable() const { return screen->video.VideoCloseBtn.Get()->IsInteractable(); }
    // Shows the panel's page of that id.
    void ShowPage(const std::string& id)
    {
        StoreCanvasSidePanel* panel = screen->featured.merchPanel.Get();
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < panel->PageCount(); ++i) {
            if ((*panel->pageData)[static_cast<std::size_t>(i)].id == id) {
                panel->DisplayPage(i);
                return;
            }
        }
        FAIL() << "no page " << id;
    }

    TempFolder folder;
    platform::VideoPlayerFake* player = nullptr;
    StoreCanvasManager* screen = nullptr;
};

TEST_F(PlushVideoTest, AWideScreenShowsTheFeaturedPagesInListOrder)
{
    Open();
    EXPECT_TRUE(log.Contains("widescreen panel True"));
    EXPECT_TRUE(log.Contains("Special offer data: "));
    EXPECT_TRUE(log.Contains("Selected offer: store_powerups, magnet, upgrade"));
    StoreCanvasSidePanel* panel = screen->featured.merchPanel.Get();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> ids;
    for (const PageEntry& entry : *panel->pageData) {
        ids.push_back(entry.id);
    }
    // The order is part of the check: the plush page comes first and is therefore the one whose
    // button and icon are read below.
    EXPECT_EQ(ids, (std::vector<std::string>{"video://Plush", "magnet", "captain", "scene://Theatre"}));
    EXPECT_EQ(panel->headerDotObj->size(), 4u);
    EXPECT_EQ(panel->headerText.Get()->text(), "SPECIAL OFFERS");
    // The plush page: a go button without price, the big icon without its background.
    EXPECT_EQ(panel->buyText.Get()->text(), "GO");
    EXPECT_FALSE(panel->iconBG.Get()->gameObject()->activeSelf());
    EXPECT_NE(panel->icon.Get()->sprite(), nullptr);
    // The overlay starts hidden, above the panel.
    EXPECT_FALSE(screen->IsVideoAdShown());
    // Later siblings on a canvas are drawn over earlier ones, so the overlay needs the higher
    // index to cover the panel.
    EXPECT_LT(panel->transform()->GetSiblingIndex(),
              screen->video.VideoAdGroup.Get()->transform()->GetSiblingIndex());
}

TEST_F(PlushVideoTest, ASixteenByNineScreenHasNoPanel)
{
    // 1280 / 720 is about 1.78, just under the ratio of 1.8 from which the panel is shown.
    Open(1280, 720);
    EXPECT_TRUE(log.Contains("widescreen panel False"));
    EXPECT_FALSE(log.Contains("Selected offer: "));
    EXPECT_EQ(screen->featured.merchPanel.Get(), nullptr);
}

TEST_F(PlushVideoTest, APanelTapOpensTheFirstKindThatTakesThePageElseBuysItsItem)
{
    // Known prices for the four tiers make the cost of the first purchase exactly 100, which the
    // balance of 5000 covers.
    for (StoreData& record : StoreFunctions::StoreListing["store_powerups"]) {
        if (record.Type == "magnet") {
            record.CostTier = {100, 200, 300, 400};
        }
    }
    Open();
    StoreCanvasSidePanel* panel = screen->featured.merchPanel.Get();
    ASSERT_NE(panel, nullptr);

    ShowPage("scene://Theatre");
    panel->selfButton.Get()->Press();
    // The log shows the order of the kinds: URL, scene, video, then the item itself. This id is
    // refused as a URL and taken as a scene, so no scene refusal may appear yet; the video page's
    // tap below is what writes one.
    EXPECT_TRUE(log.Contains("item ID given (scene://Theatre) not recognized as URL"));
    EXPECT_FALSE(log.Contains("item ID given (scene://Theatre) not recognized as a Scene"));
    EXPECT_FALSE(screen->IsVideoAdShown());
    // A tap gives the page its longer or shorter interaction time again. No frame runs in between,
    // so the timer still holds the full value.
    EXPECT_FLOAT_EQ(panel->timeToNextPage, panel->interactedPageTime);

    // No video address is set in this test, so the kept clip is what the overlay has to play.
    KeepClip();
    ShowPage("video://Plush");
    panel->selfButton.Get()->Press();
    EXPECT_TRUE(log.Contains("item ID given (video://Plush) not recognized as a Scene"));
    EXPECT_TRUE(screen->IsVideoAdShown());
    EXPECT_EQ(Reported("wobzel_plush_featured_clicked_video"), 1);
    screen->HideVideoAd();

    // The magnet offer is bought like its tile; the page then shows the next tier.
    ShowPage("magnet");
    const int before = SaveManager::GetCurrency();
    panel->selfButton.Get()->Press();
    Frames(2);
    EXPECT_TRUE(log.Contains("item ID given (magnet) not recognized as a Video"));
    EXPECT_EQ(SaveManager::magnet.Value(), 1);
    EXPECT_EQ(SaveManager::GetCurrency(), before - 100);
    // The title already belongs to the next tier, which shows that the page was filled again after
    // the purchase and not only when it was opened.
    EXPECT_EQ(panel->titleText.Get()->text(), "Gravity Well");
}

TEST_F(PlushVideoTest, TheCachedClipPlaysWithoutADownloadAndTheLoaderGoesAtItsStart)
{
    KeepClip();
    // With an address set a download would be possible, so the count of zero requests at the end
    // shows that the kept file was preferred.
    platform::Settings::Get().Set("plush_video_url", VideoUrl);
    Open();
    // The second showing finds out whether the first one left anything behind in the loader, the
    // buttons or the player.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        screen->ShowVideoAd();
        EXPECT_TRUE(screen->IsVideoAdShown());
        EXPECT_EQ(LoaderText(), "Loading");
        Frames(3);
        EXPECT_EQ(LoaderText(), "Loading") << "no percentage without a download";
        ASSERT_NE(player, nullptr);
        ASSERT_FALSE(player->opens.empty());
        // The player gets the bare file name, not the full path in the data folder.
        EXPECT_EQ(player->opens.back().address, "wobzel-plush-ad.mp4");
        EXPECT_TRUE(player->opens.back().autoPlay);
        player->RaiseEvent(VideoEventType::Prepared);
        player->RaiseEvent(VideoEventType::Started);
        EXPECT_EQ(screen->video.VideoLoaderGroup.Get()->alpha(), 0.0f);
        Seconds(0.6);
        EXPECT_FLOAT_EQ(screen->video.VideoUIGroup.Get()->alpha(), 1.0f);
        EXPECT_TRUE(screen->video.VideoBuyBtn.Get()->IsInteractable());
        // Calls the handler directly, so the close button's wait of fifteen seconds plays no part
        // here.
        screen->HandleVideoCloseClick();
        EXPECT_FALSE(screen->IsVideoAdShown());
    }
    EXPECT_EQ(VideoRequests(), 0);
    EXPECT_EQ(Reported("wobzel_plush_video_ad_shown"), 2);
    // One line for each showing. If the first showing's listener were still attached, the second
    // start would be logged twice and the count would be 3.
    EXPECT_EQ(log.Count("Video Event: Started"), 2);
    EXPECT_EQ(log.Count("Video Event: Prepared"), 2);
}

TEST_F(PlushVideoTest, ADownloadShowsItsPercentageKeepsTheClipAndTheNextShowingUsesIt)
{
    platform::Settings::Get().Set("plush_video_url", VideoUrl);
    platform::FakeHttpRoute route;
    route.url = VideoUrl;
    route.body = "plush-clip-bytes";
    // The route answers after ten polls and reports 0.375 until then, which the loader rounds to
    // 38%. Three frames fall inside the wait; the twelve after them bring the total to fifteen and
    // pass its end.
    route.delayPolls = 10;
    route.waitingProgress = 0.375f;
    http->AddRoute(route);
    Open();
    screen->ShowVideoAd();
    EXPECT_TRUE(CloseUsable()) << "the overlay can be closed while the clip downloads";
    Frames(3);
    EXPECT_EQ(LoaderText(), "Loading 38%");
    EXPECT_TRUE(player->opens.empty());
    Frames(12);
    ASSERT_EQ(player->opens.size(), 1u);
    // Closing is allowed during the download and locked again when the clip opens, so the wait
    // counts from the clip and not from the moment the overlay appeared.
    EXPECT_FALSE(CloseUsable()) << "the playing clip's wait starts";
    std::ifstream in(CachedClip(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "plush-clip-bytes");
    // The second showing must open the player again without a second request, which proves that
    // the file just written is the one being used.
    screen->HideVideoAd();
    screen->ShowVideoAd();
    Frames(3);
    EXPECT_EQ(VideoRequests(), 1);
    EXPECT_EQ(player->opens.size(), 2u);
}

// One way for the fetch to fail. Without an address no route is added, so status and stall have no
// effect in that row.
struct FailingFetch {
    const char* name;
    bool withAddress;
    long status;
    bool stall;
};

class PlushVideoFetchFails : public PlushVideoTest, public ::testing::WithParamInterface<FailingFetch> {};

TEST_P(PlushVideoFetchFails, ClosesTheOverlayAndKeepsNoFile)
{
    const FailingFetch& c = GetParam();
    if (c.withAddress) {
        platform::Settings::Get().Set("plush_video_url", VideoUrl);
        platform::FakeHttpRoute route;
        route.url = VideoUrl;
        route.status = c.status;
        route.body = "broken";
        // A delay of -1 keeps the request waiting without an answer; otherwise the reply comes
        // after two polls, well inside the second that the test waits.
        route.delayPolls = c.stall ? -1 : 2;
        http->AddRoute(route);
    }
    Open();
    screen->ShowVideoAd();
    EXPECT_EQ(LoaderText(), "Loading");
    if (c.stall) {
        // A stall is measured in real time: frames for a second, 13 s at once, frames for half a second.
        Seconds(1.0);
        // Moves the real clock without running frames. By then 14.5 s of real time have passed but
        // only 1.5 s of frames, and the overlay is still loading; the next second takes it to 15.5
        // s and past the limit.
        wrapperEngine->JumpRealTime(13.0);
        Seconds(0.5);
        EXPECT_TRUE(screen->IsVideoAdShown()) << "still loading";
        EXPECT_TRUE(CloseUsable());
    }
    Seconds(1.0);
    EXPECT_FALSE(screen->IsVideoAdShown());
    EXPECT_FALSE(std::filesystem::exists(CachedClip()));
    // The shown event belongs to a clip that gets to play, so an overlay that closes on a failed
    // fetch reports nothing.
    EXPECT_EQ(Reported("wobzel_plush_video_ad_shown"), 0);
    EXPECT_TRUE(player == nullptr || player->opens.empty());
    if (c.stall) {
        // The stalled request has to be cancelled, or it would stay open after the overlay has
        // gone.
        EXPECT_EQ(http->Cancelled().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Fetches, PlushVideoFetchFails,
                         ::testing::Values(FailingFetch{"NoAddress", false, 200, false},
                                           FailingFetch{"ServerError", true, 500, false},
                                           FailingFetch{"Stalled", true, 200, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlushVideoTest, TheCloseButtonWaitsFifteenSecondsAndBuyOpensTheShopPage)
{
    KeepClip();
    Open();
    screen->ShowVideoAd();
    Frames(1);
    // The fake raises nothing by itself, so the test announces the start that hides the loader.
    player->RaiseEvent(VideoEventType::Started);
    // The checks fall at 9.9, 12.5, 14.9 and 15.1 s. The close control is hidden for about ten
    // seconds, then its ring fills over the last five: at 12.5 s that is 2.5 / 5 = 0.5. The
    // tolerance of 0.02 equals a tenth of a second and absorbs the odd frame.
    Seconds(9.9);
    EXPECT_EQ(screen->video.VideoCloseGroup.Get()->alpha(), 0.0f);
    Seconds(2.6);
    EXPECT_EQ(screen->video.VideoCloseGroup.Get()->alpha(), 1.0f);
    EXPECT_NEAR(screen->video.VideoFill.Get()->fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(CloseUsable());
    Seconds(2.4);
    EXPECT_FALSE(CloseUsable());
    Seconds(0.2);
    EXPECT_TRUE(CloseUsable());
    EXPECT_FLOAT_EQ(screen->video.VideoFill.Get()->fillAmount(), 1.0f);

    screen->video.VideoBuyBtn.Get()->Press();
    EXPECT_EQ(platform::UrlOpener::Get().Opened(), std::vector<std::string>{ShopPage});
    EXPECT_EQ(Reported("wobzel_plush_video_ad_clicked"), 1);
    EXPECT_FALSE(screen->IsVideoAdShown());
    // Leaving through the buy button must also close the player and detach the listener, or the
    // clip would run on behind the shop page.
    EXPECT_GE(player->closes, 1);
    EXPECT_EQ(player->ListenerCount(), 0);
}

TEST_F(PlushVideoTest, AKeptClipThatFailsIsDroppedSoTheNextShowingFetchesItAgain)
{
    KeepClip("not a video");
    Open();
    screen->ShowVideoAd();
    Frames(1);
    // The event carries its error code as a plain int, hence the cast.
    player->RaiseEvent(VideoEventType::Error, static_cast<int>(platform::VideoErrorCode::Unreadable));
    EXPECT_TRUE(log.Contains("Video Event: Error"));
    // A broken file left in place would be found and opened at the next showing too, and no
    // download would replace it.
    EXPECT_FALSE(std::filesystem::exists(CachedClip()));
    // The loader stays, and the overlay can still be closed after its wait.
    EXPECT_TRUE(screen->IsVideoAdShown());
    // Started was never raised here, so the close button's wait must not depend on it; otherwise a
    // clip that fails would trap the player in the overlay.
    Seconds(15.1);
    EXPECT_TRUE(CloseUsable());
}

// A screen shape with its unsafe edges in pixels. The name becomes the last part of the test's
// name, so it must be unique and hold only characters that GoogleTest accepts.
struct ScreenFit {
    const char* name;
    int width;
    int height;
    platform::SafeAreaInsets insets;
};

class StoreScreenFit : public PlushVideoTest, public ::testing::WithParamInterface<ScreenFit> {
protected:
    // Answers in world units. Callers pass the corners through the store camera before comparing
    // them with canvas rectangles, which are in screen pixels.
    engine::Bounds Bounds(const char* name) const
    {
        return wrapperEngine->Find(name)->GetComponent<engine::ToolkitSprite>()->WorldBounds();
    }
};

// The back and play buttons, the star balance, the featured panel and the page column stay on the screen
// and clear of its unsafe edges, and the panel clear of the buttons.
TEST_P(StoreScreenFit, TheLeftSideStaysInsideTheSafeArea)
{
    const ScreenFit& c = GetParam();
    Open(c.width, c.height, c.insets);
    // The usable width runs from the left inset to the screen's width less the right inset.
    // Vertically the buttons are held to the plain screen height.
    const float left = static_cast<float>(c.insets.left);
    const float right = static_cast<float>(c.width - c.insets.right);
    const float height = static_cast<float>(c.height);
    engine::Camera* camera = wrapperEngine->Find("Store Camera")->GetComponent<engine::Camera>();
    for (const char* name : {"BackButton", "PlayButton"}) {
        SCOPED_TRACE(name);
        const engine::Bounds bounds = Bounds(name);
        const engine::Vec3 low = camera->WorldToScreenPoint(bounds.min());
        const engine::Vec3 high = camera->WorldToScreenPoint(bounds.max());
        EXPECT_GE(low.x, left);
        EXPECT_LE(high.x, right);
        EXPECT_GE(low.y, 0.0f);
        EXPECT_LE(high.y, height);
    }
    const engine::Rect stars = screen->starCounter.Get()->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(stars.xMin(), left);
    // The narrower shapes have no panel, so its checks apply only where one was made.
    if (StoreCanvasSidePanel* panel = screen->featured.merchPanel.Get()) {
        const engine::Rect box = panel->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GE(box.xMin(), left);
        // Between the back and the play button.
        EXPECT_GE(box.yMin(), camera->WorldToScreenPoint(Bounds("PlayButton").max()).y);
        EXPECT_LE(box.yMax(), camera->WorldToScreenPoint(Bounds("BackButton").min()).y);
    }
    // The page column on the right.
    EXPECT_LE(screen->pager.headerRight.Get()->GetComponent<engine::RectTransform>()->WorldRect().xMax(),
              right);
    EXPECT_LE(screen->pager.scrollPosTarget.Get()->WorldRect().xMax(), right);
}

// The corner buttons, the star balance, the page header with its arrows, the page column, the figure and,
// on wide screens, the featured panel keep apart on every shape, the buttons inside the safe area.
TEST_P(StoreScreenFit, NothingOverlapsOnAnyShape)
{
    const ScreenFit& c = GetParam();
    Open(c.width, c.height, c.insets);
    const ScreenShape shape{c.name, c.width, c.height, c.insets};
    engine::Camera& camera = *wrapperEngine->Find("Store Camera")->GetComponent<engine::Camera>();
    // A part that is null fails the check by name and yields an empty rectangle, so the remaining
    // boxes are still collected and compared.
    auto canvas = [](const char* name, engine::Component* part, bool tappable) {
        EXPECT_NE(part, nullptr) << name;
        return ScreenBox{
            name, part != nullptr ? part->GetComponent<engine::RectTransform>()->WorldRect() : engine::Rect{},
            tappable};
    };
    std::vector<ScreenBox> boxes{
        {"BackButton", DrawnBox(camera, *wrapperEngine->Find("BackButton")), true},
        {"PlayButton", DrawnBox(camera, *wrapperEngine->Find("PlayButton")), true},
        {"StoreFigure", DrawnBox(camera, *wrapperEngine->Find("StoreFigure")), false},
        canvas("StarCounter", screen->starCounter.Get(), true),
        canvas("HeaderLeft", screen->pager.headerLeft.Get(), true),
        canvas("HeaderRight", screen->pager.headerRight.Get(), true),
        canvas("PageColumn", screen->pager.scrollPosTarget.Get(), false)};
    StoreCanvasSidePanel* panel = screen->featured.merchPanel.Get();
    // The panel must exist exactly from a ratio of 1.8 on. At a height of 720 that takes 1296
    // pixels, so 1280 is too narrow; at 1080 it takes 1944, so 2340 has one.
    EXPECT_EQ(panel != nullptr, static_cast<float>(c.width) >= 1.8f * static_cast<float>(c.height));
    if (panel != nullptr) {
        boxes.push_back(canvas("FeaturedPanel", panel, true));
    }
    ExpectLaidOut(boxes, shape);
}

INSTANTIATE_TEST_SUITE_P(Screens, StoreScreenFit,
                         ::testing::Values(ScreenFit{"FourByThree", 1024, 768, {}},
                                           ScreenFit{"SixteenByNine", 1280, 720, {}},
                                           ScreenFit{"WideWithNotches", 2340, 1080, {120, 0, 120, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlushVideoTest, ASwipeWhileTheOverlayIsUpTurnsThePageBehindIt)
{
    KeepClip();
    Open();
    const int page = screen->pager.curPage;
    screen->ShowVideoAd();
    // A leftward swipe of 1200 pixels over five frames. The ten frames below leave room for the
    // release and for the turn to the next page.
    engine::InputSystem::Current().SetScript(
        engine::ScriptedInput().Swipe(1, {1800.0f, 500.0f}, {600.0f, 500.0f}, 5));
    Frames(10);
    EXPECT_TRUE(screen->IsVideoAdShown());
    EXPECT_EQ(screen->pager.curPage, page + 1);
}

// Where the player touches a canvas element: the centre of its rectangle, in screen pixels.
engine::Vec2 Centre(const engine::Component* part)
{
    return part->gameObject()->GetComponent<engine::RectTransform>()->WorldRect().center();
}

struct CloseTouch {
    const char* name;
    // Where the release lands, from the press on the close control's centre.
    engine::Vec2 move;
};

class PlushVideoClose : public PlushVideoTest, public ::testing::WithParamInterface<CloseTouch> {};

// The overlay is opened by a tap on the panel's go button, far left of the close control: the touch that
// closes it is measured from its own press, and a touch on the close control is never a swipe.
TEST_P(PlushVideoClose, ClosingTheOverlayTurnsNoPage)
{
    KeepClip();
    // As in the app, the event system was made before the store and outlives scenes, so a tap's click
    // (which closes the overlay) comes before the store's own step of that frame.
    engine::Engine& eng = engine::Engine::Current();
    // Created before Open so that it steps ahead of the store's objects, and kept across the scene
    // load inside Open, which would otherwise destroy it.
    engine::GameObject* events = eng.CreateObject("EventSystem");
    events->AddComponent<engine::EventSystem>();
    eng.DontDestroyOnLoad(events);
    Open();
    ShowPage("video://Plush");
    const int page = screen->pager.curPage;
    const engine::Vec2 go = Centre(screen->featured.merchPanel.Get());
    engine::InputSystem::Current().SetScript(engine::ScriptedInput().Tap(1, go));
    Frames(4);
    ASSERT_TRUE(screen->IsVideoAdShown());
    player->RaiseEvent(VideoEventType::Started);
    // Just past the fifteen seconds after which the close button can be used.
    Seconds(15.2);
    ASSERT_TRUE(CloseUsable());

    const engine::Vec2 close = Centre(screen->video.VideoCloseBtn.Get());
    // Measured from the earlier tap on the go button, the closing touch would seem to have
    // travelled more than 1080 pixels, so a press position left over from that tap would look like
    // a long swipe.
    ASSERT_GT(close.x - go.x, 1.0f * 1080.0f) << "the close control sits far right of the go button";
    // The touch is centred on the control: a move of 115 pixels presses 57.5 to the left of its
    // centre and releases 57.5 to the right. A move of zero is a plain tap.
    const engine::Vec2 half = GetParam().move * 0.5f;
    engine::InputSystem::Current().SetScript(engine::ScriptedInput().Swipe(1, close - half, close + half, 4));
    Frames(8);
    EXPECT_FALSE(screen->IsVideoAdShown());
    // One touch must not do two things. The click closes the overlay first, and the store's own
    // step in the same frame must still not take the release for a swipe.
    EXPECT_EQ(screen->pager.curPage, page);
}

INSTANTIATE_TEST_SUITE_P(Touches, PlushVideoClose,
                         ::testing::Values(CloseTouch{"Tap", {0.0f, 0.0f}},
                                           CloseTouch{"SlideAcrossIt", {115.0f, 0.0f}}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace tz
