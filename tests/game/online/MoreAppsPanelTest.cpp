/*
 * Drives the more-apps panel with input events, button presses and direct calls, and checks its
 * layout, colours, paging, page opening and closing. Most panel tests start with OpenBuilt, which
 * serves content, preloads it, opens the panel and waits until it takes input. Paging changes
 * currentCard and offset at once, while card positions are compared after the driver has run for a
 * while. Tests whose panel never finishes loading call Open themselves. The slim-screen and colour
 * checks call static functions and need no open panel.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MoreAppsFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/QuarvelMoreApps.h"
#include "online/QuarvelMoreAppsCard.h"

namespace tz {
namespace {

class MoreAppsPanelTest : public MoreAppsFixture {
protected:
    // Preloads three apps and opens the panel until its inputs are on.
    QuarvelMoreApps& OpenBuilt(const std::vector<engine::JsonValue>& apps = {Entry("AppA"), Entry("AppB"),
                                                                             Entry("AppC")})
    {
        // The order matters: routes must exist before the preload asks for them, and the preload
        // must have ended before Open, or the panel restarts the download itself.
        ServeContent(apps);
        Preload();
        panelObject = Loader().Open();
        // ASSERT macros need a function that returns void, so the checks in this helper are
        // non-fatal.
        EXPECT_NE(panelObject, nullptr);
        QuarvelMoreApps* panel = panelObject->GetComponent<QuarvelMoreApps>();
        // A list without one usable entry never enables the inputs and would run into the time
        // limit here.
        EXPECT_TRUE(
            driver->RunUntil([panel] { return panel->inputsEnabled; }, 2.0, "the panel is interactive"));
        return *panel;
    }

    // The index follows CardContent, not the child order: with three cards, CardAt(2) is the first
    // child of Content.
    engine::Transform* Card(QuarvelMoreApps& panel, int index) { return panel.CardAt(index)->transform(); }

    // Sends any one event, moves and releases included, and steps one frame so that the panel has
    // handled it when this returns.
    void Press(engine::Vec2 at, engine::InputEventType type)
    {
        engine::InputEvent event;
        event.type = type;
        event.position = at;
        engine::InputSystem::Current().Queue(event);
        driver->Step(1);
    }

    // Set by OpenBuilt only; it stays null in tests that call Open themselves.
    engine::GameObject* panelObject = nullptr;
};

TEST_F(MoreAppsPanelTest, OpenChoosesTheVariantByTheScreenShape)
{
    struct Shape {
        int width;
        int height;
        const char* name;
    };
    // The square screen counts as portrait, since landscape needs a width strictly greater than
    // the height.
    for (Shape shape :
         {Shape{1280, 720, "QuarvelMoreApps_Landscape"}, Shape{1000, 1000, "QuarvelMoreApps_Portrait"},
          Shape{720, 1280, "QuarvelMoreApps_Portrait"}}) {
        SetScreen(shape.width, shape.height);
        engine::GameObject* panel = Loader().Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->name(), shape.name);
        EXPECT_EQ(panel->transform()->parent(), Loader().transform());
        EXPECT_EQ(panel->GetComponent<QuarvelMoreApps>()->isLandscape, shape.width > shape.height);
        // Removed at once, so the next round opens its panel under the same loader with no earlier
        // one left.
        driver->engine().DestroyImmediate(panel);
    }
}

TEST_F(MoreAppsPanelTest, CardsSitAtTheirHomesAndTakeTheColoursOfTheCurrentOne)
{
    QuarvelMoreApps& panel = OpenBuilt({Entry("AppA"), Entry("AppB", "1,2,3"), Entry("AppC")});
    ASSERT_EQ(panel.CardContent.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // A gap of 125 stands before each card and each card adds 1024, so the homes are 125, 1274
        // and 2423.
        const float home = static_cast<float>(i + 1) * 125.0f + 1024.0f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(panel.CardContent[static_cast<std::size_t>(i)].second.homePos.x, home);
    }
    EXPECT_EQ(panel.CardContent[0].second.androidLink, "market://details?id=AppA");
    // The offset is the home of the current card.
    EXPECT_FLOAT_EQ(panel.offset, 125.0f);
    // Later cards are made as first children, so they are drawn under earlier ones.
    EXPECT_EQ(panel.Content.Get()->transform()->GetChild(0)->gameObject(), panel.CardAt(2));
    driver->RunFor(1.5);
    // A settled card stands at its home minus the offset: 125 - 125 = 0 for the first and 1274 -
    // 125 = 1149 for the second. The tolerances leave room for cards that are still closing in on
    // their place.
    EXPECT_NEAR(Card(panel, 0)->localPosition().x, 0.0f, 1.0f);
    EXPECT_NEAR(Card(panel, 1)->localPosition().x, 1149.0f, 1.0f);
    EXPECT_NEAR(Card(panel, 0)->localScale().x, 1.12f, 0.01f);
    // At a distance of 1149 the scale is 1.12 - 0.12 * 1149 / 1200, about 1.005, which is within
    // the tolerance.
    EXPECT_NEAR(Card(panel, 1)->localScale().x, 1.0f, 0.01f);
    EXPECT_EQ(Card(panel, 0)->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(), "App A");
    // AppB-caption is not in the string table, and an unknown key gives an empty text instead of
    // the key.
    EXPECT_EQ(Card(panel, 1)->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(), "");
    EXPECT_NEAR(panel.BG.Get()->color().r, 10.0f / 255.0f, 0.01f);

    panel.GoRight();
    EXPECT_EQ(panel.currentCard, 1);
    // Changes with the call itself; no frame has run since GoRight. The target background colour
    // switches to AppB's 1,2,3 just as early.
    EXPECT_FLOAT_EQ(panel.offset, 1274.0f);
    EXPECT_NEAR(panel.currentBGColor.r, 1.0f / 255.0f, 1e-4f);
    panel.GoRight();
    panel.GoRight();
    EXPECT_EQ(panel.currentCard, 2) << "clamped at the last card";
    panel.GoLeft();
    panel.GoLeft();
    panel.GoLeft();
    EXPECT_EQ(panel.currentCard, 0) << "clamped at the first card";

    // The first card is current again, so card 1 is a side card, and side cards carry the effect
    // almost at full strength.
    const engine::Material* material = panel.CardAt(1)->GetComponent<engine::Image>()->materialIfAny();
    ASSERT_NE(material, nullptr);
    EXPECT_GT(material->GetFloat("_EffectAmount"), 0.9f);
}

// Every card is a copy of the card template: the tint and caption its builder handed over are that
// card's own, so each card's caption and tint follow its own entry and place.
TEST_F(MoreAppsPanelTest, EveryCardColoursAndFillsItsOwnHandedParts)
{
    QuarvelMoreApps& panel = OpenBuilt();
    driver->RunFor(1.0);
    // Brings the tints in line with where the cards stand now; the alpha check below allows a
    // difference of only 1e-4.
    panel.SetColors();
    const char* const captions[] = {"App A", "", ""};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Transform* card = Card(panel, i);
        auto* parts = card->gameObject()->GetComponent<QuarvelMoreAppsCard>();
        ASSERT_NE(parts, nullptr);
        ASSERT_NE(parts->overlay.Get(), nullptr);
        ASSERT_NE(parts->caption.Get(), nullptr);
        // The handles must point into this very card. A copy that kept the template's parts would
        // colour and fill the wrong object.
        EXPECT_EQ(parts->overlay->transform(), card->Find("Overlay"));
        EXPECT_EQ(parts->caption->transform(), card->Find("Text"));
        EXPECT_EQ(parts->caption->text(), captions[i]);
        // The tint grows by 0.001 per unit of distance and is capped at 0.75, which is reached at
        // 750. The middle card at 0 gets none, and a neighbour at 1149 would get 1.149 and is held
        // at 0.75.
        const float alpha = std::min(std::fabs(card->localPosition().x) * 0.001f, 0.75f);
        EXPECT_NEAR(parts->overlay->color().a, alpha, 1e-4f);
    }
    EXPECT_GT(Card(panel, 1)->gameObject()->GetComponent<QuarvelMoreAppsCard>()->overlay->color().a, 0.5f)
        << "a side card is tinted, the middle one is not";
}

TEST_F(MoreAppsPanelTest, CentreScaleFallsWithTheDistance)
{
    // Belongs to no game object; CenterScale gives its result without an opened panel.
    QuarvelMoreApps panel;
    EXPECT_FLOAT_EQ(panel.CenterScale(0), 1.12f);
    EXPECT_FLOAT_EQ(panel.CenterScale(1200), 1.0f);
    EXPECT_FLOAT_EQ(panel.CenterScale(-1200), 1.0f);
    // The scale falls by 0.12 over 1200 units regardless of the side, so halfway, at 600, it is
    // 1.12 - 0.06 = 1.06.
    EXPECT_FLOAT_EQ(panel.CenterScale(600), 1.06f);
}

TEST_F(MoreAppsPanelTest, SlimScreensAreThoseOfTheReferenceRatios)
{
    struct Ratio {
        int width;
        int height;
        bool slim;
    };
    // The slim screens have a width-to-height ratio from about 0.46 (600x1300) to 0.625
    // (1000x1600); 768x1024 with 0.75 is already too wide. 1920x1080 is 1080x1920 turned around
    // and does not count.
    for (Ratio r : {Ratio{1080, 1920, true}, Ratio{750, 1334, true}, Ratio{1000, 1600, true},
                    Ratio{720, 1480, true}, Ratio{600, 1300, true}, Ratio{1000, 1000, false},
                    Ratio{768, 1024, false}, Ratio{1920, 1080, false}}) {
        EXPECT_EQ(QuarvelMoreApps::isSlim(r.width, r.height), r.slim) << r.width << "x" << r.height;
    }
}

TEST_F(MoreAppsPanelTest, PortraitLayoutsFollowTheSlimTest)
{
    struct Layout {
        int width;
        int height;
        float scale;
        float spacing;
        float contentY;
        float loaderY;
    };
    for (Layout l : {Layout{1080, 1920, 1.24f, 300, -925, -100}, Layout{768, 1024, 1, 50, -825, 0}}) {
        SetScreen(l.width, l.height);
        QuarvelMoreApps& panel = OpenBuilt();
        EXPECT_FALSE(panel.isLandscape);
        EXPECT_FLOAT_EQ(panel.cardScale, l.scale);
        EXPECT_FLOAT_EQ(panel.cardSpacing, l.spacing);
        EXPECT_FLOAT_EQ(panel.Content.Get()->anchoredPosition().y, l.contentY);
        EXPECT_FLOAT_EQ(panel.Loader.Get()->rectTransform()->anchoredPosition().y, l.loaderY);
        // The loader is shifted only in the slim layout (-100 against 0), so its position tells
        // which row is being checked. Of the two HotSwap objects exactly one is active.
        const bool slim = l.loaderY != 0;
        EXPECT_EQ(panel.HotSwap[0].Get()->activeSelf(), !slim);
        EXPECT_EQ(panel.HotSwap[1].Get()->activeSelf(), slim);
        // Two gaps and one card width: 2 * 300 + 1024 = 1624 on the slim screen and 2 * 50 + 1024
        // = 1124 on the other. cardScale does not enter the homes.
        EXPECT_FLOAT_EQ(panel.CardContent[1].second.homePos.x, 2 * l.spacing + 1024);
        panel.QuitMoreApps();
        driver->Step(2);
        // The next round needs a loader without preloaded content and an empty route table, as
        // OpenBuilt serves and preloads everything again.
        QuarvelMoreApps_Init::ResetInstance();
        net->ClearRoutes();
    }
}

TEST_F(MoreAppsPanelTest, SwipesOnTheBandMoveOneCardAndTapsDuringThemAreIgnored)
{
    QuarvelMoreApps& panel = OpenBuilt();
    // A touch is followed by its distance from this height: 0.3 * 720 = 216 away is too far, 10
    // away is on the band.
    const float bandY = panel.Content.Get()->transform()->position().y;
    // Far from the band: not followed.
    Press({640, bandY + 0.3f * 720}, engine::InputEventType::TouchDown);
    EXPECT_FALSE(panel.isDown);
    Press({300, bandY + 0.3f * 720}, engine::InputEventType::TouchMove);
    // The move of 340 to the left would be long enough, but the touch that began it was not
    // accepted.
    EXPECT_FALSE(panel.didScroll);
    Press({300, bandY + 0.3f * 720}, engine::InputEventType::TouchUp);
    EXPECT_EQ(panel.currentCard, 0);

    // On the band: a move left beyond the threshold is one step right.
    Press({640, bandY + 10}, engine::InputEventType::TouchDown);
    EXPECT_TRUE(panel.isDown);
    Press({600, bandY + 10}, engine::InputEventType::TouchMove);
    // A move of 40, from 640 to 600, is already past the threshold, and the card changes during
    // the move, not on release.
    EXPECT_TRUE(panel.didScroll);
    EXPECT_EQ(panel.currentCard, 1);
    // Another 500 to the left has no effect: didScroll stays set until the touch is released and
    // holds back both further steps and card taps.
    Press({100, bandY + 10}, engine::InputEventType::TouchMove);
    EXPECT_EQ(panel.currentCard, 1) << "one swipe moves one card";
    panel.HandleCardClick(panel.CardAt(2));
    EXPECT_EQ(panel.currentCard, 1) << "no taps during a swipe";
    Press({100, bandY + 10}, engine::InputEventType::TouchUp);
    EXPECT_FALSE(panel.didScroll);

    // A swipe right on the first card keeps it.
    panel.GoLeft();
    // GoLeft has brought the first card back. The move of 60 to the right asks for the card before
    // it, which does not exist.
    Press({640, bandY}, engine::InputEventType::TouchDown);
    Press({700, bandY}, engine::InputEventType::TouchMove);
    Press({700, bandY}, engine::InputEventType::TouchUp);
    EXPECT_EQ(panel.currentCard, 0);
}

TEST_F(MoreAppsPanelTest, ASideCardIsMadeCurrentAndTheCurrentOneOpensItsStorePage)
{
    QuarvelMoreApps& panel = OpenBuilt();
    // The same call does two things: on a side card it only pages to it, on the current card it
    // opens the store page. The entry's Android link is the one opened.
    panel.HandleCardClick(panel.CardAt(1));
    EXPECT_EQ(panel.currentCard, 1);
    EXPECT_TRUE(opener->Opened().empty());
    panel.HandleCardClick(panel.CardAt(1));
    EXPECT_EQ(opener->Opened(), std::vector<std::string>{"market://details?id=AppB"});
}

TEST_F(MoreAppsPanelTest, ButtonsOpenTheirPagesAndOnlySafeOnes)
{
    QuarvelMoreApps& panel = OpenBuilt();
    // Comes from the downloaded string table; the built-in text would be "All Apps".
    EXPECT_EQ(panel.AllAppsText[0].Get()->text(), "Every App");
    EXPECT_EQ(panel.WebsiteText[0].Get()->text(), "Site");
    for (engine::Handle<engine::Button>& button : panel.Buttons) {
        const std::string name = button.Get()->gameObject()->name();
        if (name != "CloseButton") {
            button.Get()->Press();
        }
    }
    // An unknown name must be ignored. The list below also fixes the order, which is that of the
    // presses in the loop.
    panel.HandleClick("NoSuchButton");
    // The link manifest's Facebook page, the deployment's store page; the mail address and the pages
    // without an address stay closed.
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{"https://social.example.test/manifest",
                                                          "market://search?q=pub:Deploy"}));
}

// The panel's builder gives every button it makes its action: none is dead.
TEST_F(MoreAppsPanelTest, EveryButtonThePanelBuildsHasAnAction)
{
    QuarvelMoreApps& panel = OpenBuilt();
    // A button added to the panel changes this count, and it needs an action under its object's
    // name to pass the loop.
    EXPECT_EQ(panel.Buttons.size(), 7u);
    for (engine::Handle<engine::Button>& button : panel.Buttons) {
        ASSERT_TRUE(button);
        const std::string& name = button->gameObject()->name();
        EXPECT_TRUE(panel.HasButtonAction(name)) << name;
    }
}

TEST_F(MoreAppsPanelTest, ABadColourSkipsItsCardAndNoCardKeepsTheLoader)
{
    // 300 is above 255 and "1,2" lacks a part, so AppA and AppC get no card. AppB is enough for
    // the panel to finish, and it takes index 0, as skipped entries leave no gap.
    QuarvelMoreApps& panel = OpenBuilt({Entry("AppA", "300,0,0"), Entry("AppB"), Entry("AppC", "1,2")});
    ASSERT_EQ(panel.CardContent.size(), 1u);
    EXPECT_EQ(panel.CardContent[0].second.appName, "AppB");
    EXPECT_EQ(log.Count("has a colour that is not three numbers 0-255"), 2);
    panel.QuitMoreApps();
    driver->Step(2);

    QuarvelMoreApps_Init::ResetInstance();
    net->ClearRoutes();
    ServeContent({Entry("AppA", "red")});
    Preload();
    // Opened directly, because OpenBuilt would wait for inputs that never come on. With its only
    // entry refused the panel stays in its loading state with the content hidden.
    engine::GameObject* stuck = Loader().Open();
    driver->RunFor(1.5);
    QuarvelMoreApps* loading = stuck->GetComponent<QuarvelMoreApps>();
    EXPECT_FALSE(loading->isEnabled);
    EXPECT_FALSE(loading->inputsEnabled);
    EXPECT_FALSE(loading->Content.Get()->gameObject()->activeSelf());
}

TEST_F(MoreAppsPanelTest, OfflineThePanelRetriesOnceStaysLoadingAndStillCloses)
{
    // Without settings there is no content host, so the preload ends without content and the panel
    // opens with nothing to show.
    platform::Settings::Install(nullptr);
    Preload();
    int closes = 0;
    QuarvelMoreApps_Init::OnCloseCallback.push_back([&closes] { ++closes; });
    // Finding nothing preloaded, the panel starts the download once more by itself, which ends
    // just as quietly.
    engine::GameObject* panel = Loader().Open();
    driver->RunFor(1.0);
    EXPECT_TRUE(log.Contains("Content Not Preloaded. Restarting Download..."));
    EXPECT_EQ(log.Count("Failed Manifest Download. Quitting..."), 0) << "offline, nothing is asked";
    QuarvelMoreApps* loading = panel->GetComponent<QuarvelMoreApps>();
    EXPECT_FALSE(loading->isEnabled);
    EXPECT_EQ(loading->AllAppsText[0].Get()->text(), "All Apps");
    // The input blockers exist while the panel is still loading, so a panel that never finishes
    // must be closable to give input back.
    ASSERT_NE(driver->Find("BlockInput3D"), nullptr);
    ASSERT_NE(driver->Find("BlockInput2D"), nullptr);
    engine::InputEvent back;
    back.type = engine::InputEventType::Back;
    engine::InputSystem::Current().Queue(back);
    // Within these two steps the back event has to reach the panel, raise the close handler once
    // and remove both panel and blocker.
    driver->Step(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(driver->Find("BlockInput3D"), nullptr);
    EXPECT_EQ(driver->Find("QuarvelMoreApps_Landscape"), nullptr);
}

// `name` becomes part of the test's name, so it must be unique and consist of letters, digits or
// underscores.
struct ColorCase {
    const char* name;
    const char* text;
    bool valid;
};

class StringToColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(StringToColorTest, ReadsThreeNumbersUpTo255)
{
    // Looks only at whether the text is accepted; the channel values are checked separately below.
    std::optional<engine::Color> color = QuarvelMoreApps::StringToColor(GetParam().text);
    EXPECT_EQ(color.has_value(), GetParam().valid);
}

// Blanks around a number are accepted, but empty parts, signs, fractions and words are not. "0001"
// is refused although its value 1 is in range, so the number of digits counts too.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringToColorTest,
    ::testing::Values(ColorCase{"Plain", "30,174,251", true}, ColorCase{"Blanks", " 1, 2 ,3 ", true},
                      ColorCase{"Zeros", "0,0,0", true}, ColorCase{"Max", "255,255,255", true},
                      ColorCase{"TooBig", "256,0,0", false}, ColorCase{"Negative", "-1,0,0", false},
                      ColorCase{"TwoParts", "1,2", false}, ColorCase{"FourParts", "1,2,3,4", false},
                      ColorCase{"Empty", "", false}, ColorCase{"EmptyPart", "1,,3", false},
                      ColorCase{"Word", "red", false}, ColorCase{"Fraction", "1.5,2,3", false},
                      ColorCase{"Long", "0001,2,3", false}),
    [](const ::testing::TestParamInfo<ColorCase>& param) { return std::string(param.param.name); });

TEST(StringToColorValueTest, ChannelsAreOutOf255WithAlphaOne)
{
    // 51 / 255 = 0.2 and 102 / 255 = 0.4. The text has no fourth part, so alpha is set to 1.
    engine::Color c = QuarvelMoreApps::StringToColor("51,102,255").value();
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

} // namespace
} // namespace tz
