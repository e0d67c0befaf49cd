/*
 * Tests the sweepstakes overlay from the offer to the sign-up, the entered view with its
 * countdown, and the rules list. The fixture installs a device zone and a remote switch, registers
 * the canvas template, and then has the controller build its overlay from it. Tests put player
 * records into the bridge, open the overlay and read which view, texts and flags the scene shows.
 * Records must be in place before the overlay is shown, and a time server before it is set up,
 * because those are the moments when they are used. The last tests call the pure distance and
 * progress functions without a fixture.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/OnlineFixture.h"
#include "platform/Device.h"
#include "platform/RemoteConfig.h"
#include "platform/TimeUtil.h"
#include "store/sweepstakes/SweepstakesCanvasTemplate.h"
#include "store/sweepstakes/SweepstakesController.h"
#include "store/sweepstakes/SweepstakesGameBar.h"
#include "store/sweepstakes/SweepstakesOverlayParts.h"
#include "store/sweepstakes/SweepstakesPopup.h"
#include "store/sweepstakes/SweepstakesToggle.h"
#include "store/sweepstakes/SweepstakesView_Entered.h"
#include "store/sweepstakes/SweepstakesView_Rules.h"
#include "store/sweepstakes/SweepstakesView_SignUp.h"

namespace tz {
namespace {

// A remote configuration that has fetched, with only the sweepstakes switch set.
class SwitchConfig : public platform::RemoteConfig {
public:
    explicit SwitchConfig(std::optional<std::string> active) : active(std::move(active)) {}
    bool IsAvailable() const override { return true; }
    bool IsActivated() const override { return true; }
    std::optional<platform::RemoteConfigValue> GetValue(const std::string& key) const override
    {
        // Any other key, and this one when no value was given, gets no answer, which is how a test
        // stands for a switch that is absent rather than off.
        if (key == "sweepstakes_active" && active) {
            return platform::RemoteConfigValue{*active, true};
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> active;
};

// Gives each overlay test the conditions under which the drawing is offered: a zone in the
// Americas, the switch on and the default distance. A test that needs something else replaces that
// part before it calls Overlay().
class SweepstakesOverlayTest : public OnlineFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the device and configuration installed after it are the
        // ones in force. The template has to be registered before Overlay() calls Setup, which
        // copies it.
        OnlineFixture::SetUp();
        UseZone("America/Boise");
        platform::RemoteConfig::Install(std::make_unique<SwitchConfig>("true"));
        SweepstakesController::DISTANCE_TO_ENTER = SweepstakesController::DefaultDistanceToEnter;
        SweepstakesCanvasTemplate::Register(driver->engine());
    }
    void TearDown() override
    {
        // The distance is a static value that outlives the test, so it is put back here as well as
        // in SetUp.
        SweepstakesController::DISTANCE_TO_ENTER = SweepstakesController::DefaultDistanceToEnter;
        OnlineFixture::TearDown();
    }

    // Replaces the whole device, not just its zone. The id is the same each time, so a change of
    // zone does not look like a change of device.
    void UseZone(const std::string& zone)
    {
        platform::DeviceOverrides overrides;
        overrides.uniqueId = "test-device-id";
        overrides.timeZone = zone;
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
    }

    // Builds the overlay if it is not there yet and runs two frames, so that the copied objects
    // are started before a test looks at them.
    SweepstakesController& Overlay()
    {
        SweepstakesController& controller = SweepstakesController::instance();
        controller.Setup();
        driver->Step(2);
        return controller;
    }

    // Looks a view up by its path under the controller and gives null if no such object exists.
    engine::GameObject* View(SweepstakesController& c, const char* name)
    {
        engine::Transform* t = c.transform()->Find(std::string("SweepstakesCanvas/Viewport/") + name);
        return t != nullptr ? t->gameObject() : nullptr;
    }

    // A missing view answers -1, which can be mistaken neither for a hidden view (0) nor for a
    // shown one (1).
    float ViewAlpha(SweepstakesController& c, const char* name)
    {
        engine::GameObject* view = View(c, name);
        return view != nullptr ? view->GetComponent<engine::CanvasGroup>()->alpha() : -1.0f;
    }

    // Joins the names of all fully opaque views. Two views at once would give
    // "SignUpViewEnteredView" and none at all an empty string, so comparing with a single name
    // also checks that the others are hidden.
    std::string ShownView(SweepstakesController& c)
    {
        std::string shown;
        for (const char* name : {"SignUpView", "EnteredView", "WinnerView", "RulesView"}) {
            if (ViewAlpha(c, name) == 1.0f) {
                shown += name;
            }
        }
        return shown;
    }

    // Replaces all three player records at once, so nothing from an earlier table row is left
    // over. ShowSweepstakes picks its view from them.
    void Records(engine::JsonValue marketing, engine::JsonValue sweepstakes, engine::JsonValue winners)
    {
        Bridge().UserMarketing = std::move(marketing);
        Bridge().UserSweepstakes = std::move(sweepstakes);
        Bridge().UserSweepstakesWinners = std::move(winners);
    }

    // Reads the object's own flag, whatever its parents are set to. A path that is not found also
    // counts as inactive.
    bool Active(engine::GameObject* view, const char* path)
    {
        engine::Transform* t = view->transform()->Find(path);
        return t != nullptr && t->gameObject()->activeSelf();
    }

    // Built with the fixture and so listening before SetUp runs. The Info level is needed because
    // the success messages are counted as well as the errors.
    engine::LogCapture log{engine::LogLevel::Info};
};

// An active without a value means that the configuration lacks the key.
struct AvailabilityCase {
    std::string name;
    std::string zone;
    std::optional<std::string> active;
    bool available;
};

TEST_F(SweepstakesOverlayTest, TheDrawingIsOfferedInTheAmericasWithTheSwitchOn)
{
    // Both conditions must hold. Honolulu is refused though it lies in the United States, and Sao
    // Paulo is accepted, so the country is not what decides. A zone that does not exist is refused
    // like one outside the Americas.
    const std::vector<AvailabilityCase> cases{
        {"Boise", "America/Boise", "true", true},
        {"SaoPaulo", "America/Sao_Paulo", "true", true},
        {"Honolulu", "Pacific/Honolulu", "true", false},
        {"London", "Europe/London", "true", false},
        {"UnknownZone", "Not/AZone", "true", false},
        {"SwitchOff", "America/Boise", "false", false},
        {"SwitchAbsent", "America/Boise", std::nullopt, false},
    };
    // The same controller answers for all rows, so its answer has to follow the device and
    // configuration installed at that moment and not one remembered from the row before.
    for (const AvailabilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseZone(c.zone);
        platform::RemoteConfig::Install(std::make_unique<SwitchConfig>(c.active));
        EXPECT_EQ(SweepstakesController::instance().IsSweepstakesAvailable(), c.available);
    }
    // Not fetched: the installed default answers nothing.
    UseZone("America/Boise");
    platform::RemoteConfig::Install(nullptr);
    EXPECT_FALSE(SweepstakesController::instance().IsSweepstakesAvailable());

    // Case does not matter, but a code with a region does not pass for its language.
    EXPECT_TRUE(SweepstakesController::IsLanguageOffered("en"));
    EXPECT_TRUE(SweepstakesController::IsLanguageOffered("EN"));
    EXPECT_FALSE(SweepstakesController::IsLanguageOffered("pt"));
    EXPECT_FALSE(SweepstakesController::IsLanguageOffered("en-us"));
}

// canShowBar is the answer expected from CanShowSweepstakes for the same records.
struct ViewCase {
    std::string name;
    engine::JsonValue marketing;
    engine::JsonValue sweepstakes;
    engine::JsonValue winners;
    std::string shown;
    bool canShowBar;
};

TEST_F(SweepstakesOverlayTest, TheOverlayOpensOnTheViewThatFitsThePlayer)
{
    const engine::JsonValue none = engine::JsonValue::object();
    const engine::JsonValue signedUp{{"Email", "p@example.com"}, {"Opt In Marketing", true}};
    const engine::JsonValue winner{{"Email", "p@example.com"}};
    // Without an email in the marketing record the sign-up opens, even for a winner, as the last
    // row shows. With one, a winner's record leads to the winner view and its absence to the
    // entered view. The bar is allowed in a single case: signed up, not yet entered and no winner.
    // An "Entered" stored as the text "true" counts like the boolean.
    const std::vector<ViewCase> cases{
        {"NoRecords", none, none, none, "SignUpView", false},
        {"SignedUp", signedUp, none, none, "EnteredView", true},
        {"Entered", signedUp, {{"Entered", true}}, none, "EnteredView", false},
        {"EnteredAsText", signedUp, {{"Entered", "true"}}, none, "EnteredView", false},
        {"Winner", signedUp, none, winner, "WinnerView", false},
        {"OptedOutWinner", none, none, winner, "SignUpView", false},
    };
    // One overlay serves all rows, so each opening has to choose its view afresh and hide the one
    // left from the row before.
    SweepstakesController& c = Overlay();
    for (const ViewCase& v : cases) {
        SCOPED_TRACE(v.name);
        Records(v.marketing, v.sweepstakes, v.winners);
        c.ShowSweepstakes();
        EXPECT_EQ(ShownView(c), v.shown);
        EXPECT_EQ(c.canvasGroup->alpha(), 1.0f);
        EXPECT_TRUE(c.inputBlocker->activeSelf());
        EXPECT_EQ(c.CanShowSweepstakes(), v.canShowBar);
        c.HideSweepstakes();
        EXPECT_EQ(c.canvasGroup->alpha(), 0.0f);
        // Being transparent is not enough: a hidden overlay must also stop catching the taps meant
        // for the screen below it.
        EXPECT_FALSE(c.canvasGroup->blocksRaycasts);
        EXPECT_FALSE(c.inputBlocker->activeSelf());
    }
}

TEST_F(SweepstakesOverlayTest, SetupBuildsTheOverlayOnceAndWithoutATimeServerTheTimerStaysUnsetQuietly)
{
    SweepstakesController& c = Overlay();
    // Overlay() has already called Setup, so this second call must add nothing: one log message
    // and still four views.
    c.Setup();
    driver->Step(5);
    EXPECT_EQ(log.Count("Sweepstakes Controller Setup!"), 1);
    EXPECT_EQ(log.Count("Setup Timer Error"), 0) << "no time server was asked: nothing failed";
    EXPECT_FALSE(View(c, "EnteredView")->GetComponent<SweepstakesView_Entered>()->IsTimerSetup());
    engine::GameObject* blocker = c.inputBlocker.Get();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->name(), "Input Blocker");
    EXPECT_EQ(blocker->transform()->localPosition().z, -50.0f);
    EXPECT_EQ(c.viewGroups.size(), 4u);
    EXPECT_EQ(c.loader->alpha(), 0.0f);
    engine::Text* time = c.transform()
                             ->Find("SweepstakesCanvas/Viewport/EnteredView/Panel/Timer/TimeText")
                             ->gameObject()
                             ->GetComponent<engine::Text>();
    // The placeholder stays as long as no server time has set the timer.
    EXPECT_EQ(time->text(), "--:--:--");
}

// The overlay is a copy of its template: the viewport, loader and caption its builder handed over, and
// the consent toggle's "On" and "Off", are the copy's own, so the views, the loader text and the toggle
// state land on what the player sees.
TEST_F(SweepstakesOverlayTest, TheOverlayCopyUsesItsOwnHandedParts)
{
    SweepstakesController& c = Overlay();
    engine::Transform* canvas = c.transform()->Find("SweepstakesCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* parts = canvas->gameObject()->GetComponent<SweepstakesOverlayParts>();
    ASSERT_NE(parts, nullptr);
    ASSERT_NE(parts->viewport.Get(), nullptr);
    ASSERT_NE(parts->loaderCaption.Get(), nullptr);
    // These checks compare pointers with what is found under the copy itself. A reference still
    // pointing into the template would be a different object, and text or alpha set through it
    // would never reach the screen.
    EXPECT_EQ(parts->viewport.Get(), canvas->Find("Viewport"));
    EXPECT_EQ(parts->loader.Get(), c.loader.Get());
    EXPECT_EQ(c.loader->transform(), canvas->Find("Loader"));
    EXPECT_EQ(parts->loaderCaption->transform(), canvas->Find("Loader/Text"));
    ASSERT_EQ(c.viewGroups.size(), 4u);
    // Each view the controller fades must hang directly under the copy's viewport.
    for (const auto& group : c.viewGroups) {
        EXPECT_EQ(group->transform()->parent(), parts->viewport.Get()) << group->gameObject()->name();
    }
    // Goes through the controller and reads the result from the copy's caption, which joins the
    // two ends.
    c.ShowLoader("Signing Up...");
    EXPECT_EQ(parts->loaderCaption->text(), "Signing Up...");
    EXPECT_EQ(c.loader->alpha(), 1.0f);

    SweepstakesToggle* toggle =
        View(c, "SignUpView")->GetComponent<SweepstakesView_SignUp>()->ToggleBtn.Get();
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(toggle->On.Get(), nullptr);
    ASSERT_NE(toggle->Off.Get(), nullptr);
    EXPECT_EQ(toggle->On->transform(), toggle->transform()->Find("On"));
    EXPECT_EQ(toggle->Off->transform(), toggle->transform()->Find("Off"));
    toggle->SetToggled(false);
    EXPECT_FALSE(toggle->On->activeSelf());
    EXPECT_TRUE(toggle->Off->activeSelf());
}

// The overlay is built at start-up, so its views check the timer and listen for results as before, but
// its pictures (most of its memory) are drawn only once it is shown.
TEST_F(SweepstakesOverlayTest, TheOverlaysPicturesAreDrawnOnlyOnceItIsShownAndThePanelsAreOnePicture)
{
    // The window gives the frames a target to be drawn to, so that a paint count of 0 further down
    // says something about the overlay.
    driver->engine().Service<engine::RenderService>().AttachWindow(engine::Window::OpenHeadless(320, 180));
    SweepstakesController& c = Overlay();
    driver->Step(3);
    // Sets of pointers count a texture once however many images share it, so four panels with one
    // picture give a size of 1.
    std::set<engine::Texture*> pictures;
    std::set<engine::Texture*> panels;
    for (engine::Image* image : c.transform()
                                    ->Find(SweepstakesController::CanvasTemplate)
                                    ->gameObject()
                                    ->GetComponentsInChildren<engine::Image>(true)) {
        if (image->sprite() && image->sprite()->texture()) {
            pictures.insert(image->sprite()->texture().get());
            // Takes the panels at Viewport/<view>/Panel; an object of the same name at another
            // depth is left out.
            if (image->gameObject()->name() == "Panel" &&
                image->transform()->parent()->parent()->gameObject()->name() == "Viewport") {
                panels.insert(image->sprite()->texture().get());
            }
        }
    }
    // With no pictures found, the check for zero painted ones would pass without proving anything.
    ASSERT_GT(pictures.size(), 5u);
    // Reads the paint counts anew at each call, so the same lambda serves before and after the
    // overlay is shown.
    auto painted = [&pictures] {
        return std::count_if(pictures.begin(), pictures.end(),
                             [](const engine::Texture* t) { return t->paintCount() > 0; });
    };
    EXPECT_EQ(painted(), 0) << "nothing is drawn while the overlay is hidden";
    EXPECT_EQ(panels.size(), 1u) << "the four views' panels are one picture";

    // Empty records open the sign-up view.
    Records(engine::JsonValue::object(), engine::JsonValue::object(), engine::JsonValue::object());
    c.ShowSweepstakes();
    driver->Step(1);
    EXPECT_GT(painted(), 0);
    // The count is exactly 1 because the views share the panel and it must not be drawn again for
    // each of them.
    EXPECT_EQ((*panels.begin())->paintCount(), 1);
    EXPECT_FALSE((*panels.begin())->HoldsPixels()) << "the renderer holds the drawn panel";
}

TEST_F(SweepstakesOverlayTest, RulesComeBackToTheViewThatOpenedThemAndListTheRulesText)
{
    SweepstakesController& c = Overlay();
    // An email alone is enough to open the entered view, which is then where the rules must lead
    // back to.
    Records({{"Email", "p@example.com"}}, engine::JsonValue::object(), engine::JsonValue::object());
    c.ShowSweepstakes();
    // The caller names the view it comes from, and ShowPrevView returns to that one.
    SweepstakesView::HandleRulesFrom(e_SweepstakesView::EnteredView);
    EXPECT_EQ(ShownView(c), "RulesView");
    engine::Transform* content =
        c.transform()->Find("SweepstakesCanvas/Viewport/RulesView/Panel/Scroll View/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_GT(content->gameObject()->children().size(), 0u);
    c.ShowPrevView();
    EXPECT_EQ(ShownView(c), "EnteredView");

    // A missing "rules" key and text that is no JSON both give an empty list instead of an
    // exception.
    EXPECT_TRUE(SweepstakesView_Rules::ParseRules(R"({"other": []})").empty());
    EXPECT_TRUE(SweepstakesView_Rules::ParseRules("not json").empty());
    // A rule lacking its header or body keeps an empty string in that half. The 3, which is no
    // object, still takes a place, hence a size of 3.
    auto rules = SweepstakesView_Rules::ParseRules(R"({"rules": [{"header": "H"}, {"body": "B"}, 3]})");
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0], std::make_pair(std::string("H"), std::string()));
    EXPECT_EQ(rules[1], std::make_pair(std::string(), std::string("B")));
}

TEST_F(SweepstakesOverlayTest, ASwipeUpTheRulesReachesTheLastRule)
{
    // Passes the scripted touches on to the widgets; without it the swipes would not reach the
    // list.
    driver->engine().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    SweepstakesController& c = Overlay();
    c.ShowSweepstakes();
    SweepstakesView::HandleRulesFrom(e_SweepstakesView::SignUpView);
    driver->Step(2);
    engine::Transform* list = c.transform()->Find("SweepstakesCanvas/Viewport/RulesView/Panel/Scroll View");
    ASSERT_NE(list, nullptr);
    engine::Transform* content = list->Find("Content");
    ASSERT_GE(content->gameObject()->children().size(), 5u);
    auto* last = content->gameObject()->children().back()->GetComponent<engine::RectTransform>();
    // Measured once, because the frame of the list stays where it is while its content moves.
    const engine::Rect view = list->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
    // World y grows upwards, so a top edge under the view's lower edge means that the rule is
    // wholly out of sight.
    EXPECT_LT(last->WorldRect().yMax(), view.yMin()) << "the last rule starts below the list";

    // Three swipes up the middle of the list, each followed by a rest.
    const engine::Vec2 centre = view.center();
    for (int swipe = 0; swipe < 3; ++swipe) {
        // Runs from 40% of the list's height below the centre to 40% above it, so each swipe
        // covers 80% of the height and stays inside the list.
        engine::InputSystem::Current().SetScript(engine::ScriptedInput().Swipe(
            1, {centre.x, centre.y - view.height * 0.4f}, {centre.x, centre.y + view.height * 0.4f}, 20));
        driver->Step(120);
    }
    const engine::Rect shown = last->WorldRect();
    // Both edges are checked, so the whole rule has to be in view. One unit of slack allows for
    // where the scrolling comes to rest.
    EXPECT_GE(shown.yMin(), view.yMin() - 1.0f) << "the last rule is not scrolled into view";
    EXPECT_LE(shown.yMax(), view.yMax() + 1.0f);
    engine::Text* header = last->transform()->Find("Header")->gameObject()->GetComponent<engine::Text>();
    // Searching backwards from position 0 can match nowhere but at the start, so this asks whether
    // the header begins with "5.".
    EXPECT_EQ(header->text().rfind("5.", 0), 0u) << header->text();
}

// fill is the expected fill of the bar, shownFlag the path of the one message that must be active,
// and timer whether the countdown is still shown.
struct ProgressCase {
    std::string name;
    engine::JsonValue sweepstakes;
    float fill;
    const char* shownFlag;
    bool timer;
};

TEST_F(SweepstakesOverlayTest, TheEnteredViewShowsTheBestRunAgainstTheDistance)
{
    // The messages change at 65% of the distance, 0.65 * 25000 = 16250, and at the full distance.
    // The rows stand on both sides of each limit: 16249 still says to keep going and 24999 is not
    // yet there. A player marked as entered gets a full bar even with a best run of 10.
    const std::vector<ProgressCase> cases{
        {"KeepGoing", {{"Furthest Distance", 16249.0}}, 16249.0f / 25000.0f, "Panel/KeepGoing", true},
        {"AlmostThere", {{"Furthest Distance", 16250.0}}, 0.65f, "Panel/AlmostThere", true},
        {"JustShort", {{"Furthest Distance", 24999.0}}, 24999.0f / 25000.0f, "Panel/AlmostThere", true},
        {"Reached", {{"Furthest Distance", 25000.0}}, 1.0f, "Panel/YouDidIt", false},
        {"EnteredWhateverTheDistance",
         {{"Furthest Distance", 10.0}, {"Entered", true}},
         1.0f,
         "Panel/YouDidIt",
         false},
        {"NoRecord", engine::JsonValue::object(), 0.0f, "Panel/KeepGoing", true},
    };
    SweepstakesController& c = Overlay();
    engine::GameObject* view = View(c, "EnteredView");
    for (const ProgressCase& p : cases) {
        SCOPED_TRACE(p.name);
        Records({{"Email", "p@example.com"}}, p.sweepstakes, engine::JsonValue::object());
        c.ShowSweepstakes();
        // The tolerance is tight enough to tell 24999 / 25000 = 0.99996 from a full bar.
        EXPECT_NEAR(view->transform()
                        ->Find("Panel/Bar/BarFill")
                        ->gameObject()
                        ->GetComponent<engine::Image>()
                        ->fillAmount(),
                    p.fill, 1e-6);
        EXPECT_TRUE(Active(view, p.shownFlag));
        EXPECT_EQ(Active(view, "Panel/Timer"), p.timer);
        // The success text takes the place of the timer, so exactly one of the two is active.
        EXPECT_EQ(Active(view, "Panel/SuccessText"), !p.timer);
        // The booleans add up as 0 or 1, so the sum shows that no second message was left on by an
        // earlier row.
        int flags = Active(view, "Panel/KeepGoing") + Active(view, "Panel/AlmostThere") +
                    Active(view, "Panel/YouDidIt");
        EXPECT_EQ(flags, 1);
        // No title: no play button.
        EXPECT_FALSE(Active(view, "Panel/PlayBtn"));
    }
    // This is the distance to reach, not the player's best: the last row has no record and the
    // text still reads 25,000.
    EXPECT_EQ(
        view->transform()->Find("Panel/DistanceText")->gameObject()->GetComponent<engine::Text>()->text(),
        "25,000");
}

struct CountdownCase {
    std::string name;
    std::string utc; // a web date
    std::string shown;
};

TEST_F(SweepstakesOverlayTest, TheCountdownRunsToTheNextEightOClockInBoise)
{
    // Boise is UTC-6 in summer and UTC-7 in winter.
    const std::vector<CountdownCase> cases{
        {"OneSecondBefore", "Tue, 07 Jul 2026 13:59:59 GMT", "00:00:01"},
        {"AtEight", "Tue, 07 Jul 2026 14:00:00 GMT", "00:00:00"},
        {"OneSecondAfter", "Tue, 07 Jul 2026 14:00:01 GMT", "23:59:59"},
        {"HalfPast", "Tue, 07 Jul 2026 14:30:00 GMT", "23:30:00"},
        {"Winter", "Mon, 05 Jan 2026 14:59:59 GMT", "00:00:01"},
        // 08:00:01 on the Saturday before the spring change: the night loses an hour.
        {"SpringForward", "Sat, 07 Mar 2026 15:00:01 GMT", "22:59:59"},
        // 08:00:01 on the Saturday before the autumn change: the night gains an hour.
        {"FallBack", "Sat, 31 Oct 2026 14:00:01 GMT", "24:59:59"},
    };
    // At 13:59:59 GMT in July it is 07:59:59 in Boise, hence one second. Eight sharp gives zero,
    // not a full day, and a second later the target is the next morning. On the spring row the
    // next eight o'clock is 14:00:00 GMT on Sunday, 22:59:59 after 15:00:01 on Saturday. On the
    // autumn row it is 15:00:00 GMT, 24:59:59 after 14:00:01.
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<platform::UtcTime> now = platform::TimeUtil::ParseHttpDate(c.utc);
        ASSERT_TRUE(now.has_value());
        EXPECT_EQ(SweepstakesView_Entered::Countdown(*now), c.shown);
    }
}

TEST_F(SweepstakesOverlayTest, ATimeServerThatGivesNoTimeIsATimerErrorSaidOnce)
{
    // Must come before Overlay(), since setting up the overlay is what asks for the time.
    UseTimeServer(std::nullopt);
    SweepstakesController& c = Overlay();
    // A second leaves room for the answer and for a repeated message, so a count of 1 shows that
    // the error is not logged again each frame.
    driver->RunFor(1.0);
    EXPECT_EQ(log.Count("Setup Timer Error: "), 1);
    EXPECT_FALSE(View(c, "EnteredView")->GetComponent<SweepstakesView_Entered>()->IsTimerSetup());
}

TEST_F(SweepstakesOverlayTest, TheTimerCountsFromTheServerTimeOnTheGameClock)
{
    // Ten seconds before 14:00:00 GMT, which is eight o'clock in Boise in July.
    UseTimeServer("Tue, 07 Jul 2026 13:59:50 GMT");
    SweepstakesController& c = Overlay();
    // The answer arrives some frames after the set-up, so the test waits for it, for 3 seconds at
    // most.
    ASSERT_TRUE(driver->RunUntil(
        [&] { return View(c, "EnteredView")->GetComponent<SweepstakesView_Entered>()->IsTimerSetup(); }, 3.0,
        "the timer set up"));
    EXPECT_EQ(log.Count("Setup Timer Success!"), 1);
    Records({{"Email", "p@example.com"}}, engine::JsonValue::object(), engine::JsonValue::object());
    c.ShowSweepstakes();
    driver->Step(1);
    engine::Text* time = View(c, "EnteredView")
                             ->transform()
                             ->Find("Panel/Timer/TimeText")
                             ->gameObject()
                             ->GetComponent<engine::Text>();
    std::string first = time->text();
    // Some time passes between the server's answer and this reading, so the display may already
    // have dropped from 10 to 9.
    EXPECT_TRUE(first == "00:00:10" || first == "00:00:09") << first;
    driver->RunFor(5.0);
    // Five seconds on the driver's clock take 10 to 5, or 9 to 4, with the same allowance as
    // above.
    EXPECT_TRUE(time->text() == "00:00:05" || time->text() == "00:00:04") << time->text();
}

TEST_F(SweepstakesOverlayTest, SignUpSendsOnlyAnAddressWithAnAtAndTheConsentShown)
{
    MakePlayer("a");
    // The cast is not checked at run time; it relies on the fixture having installed a
    // FakeBackend.
    FakeBackend& backend = static_cast<FakeBackend&>(platform::LocalBackend::Get());
    SweepstakesController& c = Overlay();
    c.ShowSweepstakes();
    ASSERT_EQ(ShownView(c), "SignUpView");
    engine::GameObject* view = View(c, "SignUpView");
    auto* signUp = view->GetComponent<SweepstakesView_SignUp>();
    auto* field = signUp->EmailField.Get();
    auto* popupText = SweepstakesPopup::instance->PopupText.Get();
    // Writes are compared with this starting count, as making the player may already have caused
    // some.
    const int sets = backend.Count("set");

    field->SetText("");
    signUp->HandleSubmit();
    EXPECT_EQ(popupText->text(), "Email address cannot be blank.");
    field->SetText("abc");
    signUp->HandleSubmit();
    EXPECT_EQ(popupText->text(), "Please enter a valid email address.");
    // A request sent by mistake gets a few frames to reach the backend before the count is read.
    driver->Step(3);
    EXPECT_EQ(backend.Count("set"), sets);
    EXPECT_TRUE(EventNames({"sweepstakes_clicked_sign_up_submit"}).empty());

    // The toggle shows "On" from the start; a tap sends the shown "Off".
    SweepstakesToggle* toggle = signUp->ToggleBtn.Get();
    EXPECT_TRUE(Active(toggle->gameObject(), "On"));
    EXPECT_FALSE(Active(toggle->gameObject(), "Off"));
    toggle->HandleTap();
    EXPECT_FALSE(toggle->IsToggled());
    EXPECT_TRUE(Active(toggle->gameObject(), "Off"));

    // The check asks for an "@" and nothing more, so an address without a domain is accepted.
    field->SetText("a@");
    signUp->HandleSubmit();
    EXPECT_EQ(c.loader->alpha(), 1.0f);
    // The loader goes up with the request and comes down with its result, so its alpha returning
    // to 0 marks the end of the exchange.
    ASSERT_TRUE(driver->RunUntil([&] { return c.loader->alpha() == 0.0f; }, 3.0, "the sign-up result"));
    // The email and the consent go out together in a single write.
    EXPECT_EQ(backend.Count("set"), sets + 1);
    EXPECT_EQ(Bridge().GetMarketingProperty("Email", ""), "a@");
    // The fallback is true, so an answer of false shows that the consent was really stored.
    EXPECT_FALSE(Bridge().GetMarketingProperty("Opt In Marketing", true));
    EXPECT_EQ(ShownView(c), "EnteredView");

    // The opt-out reaches both views' handlers and leads back to the sign-up.
    SweepstakesView::HandleOptOutRequest();
    ASSERT_TRUE(driver->RunUntil([&] { return c.loader->alpha() == 0.0f; }, 3.0, "the opt-out result"));
    EXPECT_EQ(ShownView(c), "SignUpView");
    // After the opt-out the email gives its empty fallback, which is why the overlay is back at
    // the sign-up.
    EXPECT_EQ(Bridge().GetMarketingProperty("Email", ""), "");
}

// The sign-up invitation is the game's own rich text: its tags style the drawn characters and none of
// them is laid out as text.
TEST_F(SweepstakesOverlayTest, TheSignUpInvitationIsStyledByItsMarkup)
{
    SweepstakesController& c = Overlay();
    c.ShowSweepstakes();
    ASSERT_EQ(ShownView(c), "SignUpView");
    engine::Text* info = View(c, "SignUpView")->GetComponent<SweepstakesView_SignUp>()->InfoText.Get();
    ASSERT_NE(info, nullptr);
    // Parses the text at once, so that the characters can be read without waiting for a frame.
    info->Rebuild();

    std::string shown;
    std::string gold;
    std::string small;
    const engine::Color highlight = engine::Color::FromBytes(0xbb, 0xac, 0x63);
    for (const engine::RichChar& ch : info->characters()) {
        // Makes the casts to char below lossless.
        ASSERT_LT(ch.code, 0x80u) << "the invitation is plain ASCII";
        shown.push_back(static_cast<char>(ch.code));
        if (ch.hasColor) {
            EXPECT_EQ(ch.color, highlight) << static_cast<char>(ch.code);
            gold.push_back(static_cast<char>(ch.code));
        }
        // A scale of 1 is ordinary text; any other must be the 0.7 of the small print.
        if (ch.sizeScale != 1.0f) {
            EXPECT_FLOAT_EQ(ch.sizeScale, 0.7f);
            small.push_back(static_cast<char>(ch.code));
        }
    }
    EXPECT_EQ(shown, "Drop more than 25,000 ft\nin a single run and we'll enter you to win* a\n"
                     "Tumblezot Screamin' Plush\nin our daily drawing!");
    // Coloured characters are collected without what lies between them, so the three highlighted
    // parts run together here.
    EXPECT_EQ(gold, "25,000 ftTumblezot Screamin' Plushdaily drawing!");
    EXPECT_EQ(small, "*");

    // Every laid-out character comes from the styled text, none from a tag.
    const engine::TextLayoutResult& result = info->layout();
    EXPECT_FALSE(result.chars.empty());
    for (const engine::PlacedChar& placed : result.chars) {
        // The index points into characters(), so its range is checked before it is used there.
        ASSERT_LT(placed.index, info->characters().size());
        EXPECT_NE(info->characters()[placed.index].code, U'<');
    }
}

TEST_F(SweepstakesOverlayTest, AFailedSignUpKeepsTheView)
{
    SweepstakesController& c = Overlay();
    c.ShowSweepstakes();
    auto* signUp = View(c, "SignUpView")->GetComponent<SweepstakesView_SignUp>();
    signUp->EmailField->SetText("a@b");
    // The loader is raised by hand, because the failure is handed straight to the result handler
    // without a request. The handler has to close it and leave the typed address in the field for
    // another try.
    c.ShowLoader("Signing Up...");
    signUp->SweepstakesSignedUp(false);
    EXPECT_EQ(c.loader->alpha(), 0.0f);
    EXPECT_EQ(ShownView(c), "SignUpView");
    EXPECT_EQ(signUp->EmailField->text(), "a@b");
}

TEST(SweepstakesDistance, ARemoteDistanceThatIsNoPositiveNumberKeepsTheDefault)
{
    engine::LogCapture log{engine::LogLevel::Warning};
    EXPECT_EQ(SweepstakesController::CheckedDistanceToEnter(30000.0), 30000.0f);
    EXPECT_EQ(SweepstakesController::CheckedDistanceToEnter(0.5), 0.5f);
    // The last two are positive as doubles but not usable as floats: 1e300 is beyond the largest
    // float and 1e-300 falls to 0. The value therefore has to be judged as the float it becomes.
    for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e300, 1e-300}) {
        EXPECT_EQ(SweepstakesController::CheckedDistanceToEnter(bad), 25000.0f) << bad;
    }
    EXPECT_EQ(SweepstakesView::FormatDistance(25000.0f), "25,000");
    // The fraction is dropped, and below a thousand no comma appears.
    EXPECT_EQ(SweepstakesView::FormatDistance(999.4f), "999");
    EXPECT_EQ(SweepstakesView::FormatDistance(1234567.0f), "1,234,567");
}

TEST(SweepstakesGameBarRules, TheRunsProgressAndHoldFollowTheEntryDistance)
{
    // Progress is the run over the entry distance, kept between 0 and 1: 90000 / 25000 = 3.6 gives
    // 1 and a negative run gives 0. A distance of 0 also gives 0 instead of a division by it.
    EXPECT_EQ(SweepstakesGameBar::Progress(25000.0f, 25000.0f), 1.0f);
    EXPECT_EQ(SweepstakesGameBar::Progress(90000.0f, 25000.0f), 1.0f);
    EXPECT_FLOAT_EQ(SweepstakesGameBar::Progress(16250.0f, 25000.0f), 0.65f);
    EXPECT_LT(SweepstakesGameBar::Progress(24999.0f, 25000.0f), 1.0f);
    EXPECT_EQ(SweepstakesGameBar::Progress(100.0f, 0.0f), 0.0f);
    EXPECT_EQ(SweepstakesGameBar::Progress(-5.0f, 25000.0f), 0.0f);
    // The long hold belongs to a full bar alone. 24999 / 25000 = 0.99996 gets 1 second, not 3,
    // which is why Progress must not round a run that falls just short up to 1.
    EXPECT_EQ(SweepstakesGameBar::HoldSeconds(1.0f), 3.0f);
    EXPECT_EQ(SweepstakesGameBar::HoldSeconds(0.99996f), 1.0f);
}

} // namespace
} // namespace tz
