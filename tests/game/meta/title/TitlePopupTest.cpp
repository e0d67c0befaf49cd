/*
 * Opens the title scene and checks its popups: when the rating prompt appears, what its buttons
 * record, how long a popup takes to leave, and that each copy of a template holds its own parts.
 * The start count and rating flags are written first and the title is opened last, because the
 * prompt is expected as soon as OpenTitle returns. The tests then let the slide-in run, raise a
 * button's clicked event and wait until the object is gone. The order in which popups follow each
 * other is read from the "NextPopup called" log lines.
 */
#include "TitleFixture.h"

#include <vector>

#include "core/StringConst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/GiftCollectBox.h"
#include "meta/GiftPopupManager.h"
#include "meta/NotificationGiftPopupManager.h"
#include "meta/RatePopupManager.h"
#include "meta/StickerPopupManager.h"
#include "meta/TitlePopup.h"

namespace tz {
namespace {

class TitlePopupTest : public TitleFixture {
protected:
    // Opens the title on the app start that is due for the rating prompt.
    void OpenDue()
    {
        // 3 is the lowest count that brings up the prompt; the cases below show that 2 is too few.
        // It must be stored before the title opens.
        platform::Preferences::Get().SetInt(StringConst::Prefs::RatedRemind, 3);
        OpenTitle(false);
    }
    engine::GameObject* Popup() const { return Find("MiddleContainer/RatePopup"); }
    engine::TappableItem* PopupItem(const std::string& name) const
    {
        // The result of Find is used without a null test, so call this only while the prompt
        // exists: after OpenDue, and before the popup has gone.
        return Find("MiddleContainer/RatePopup/Parallax/Container/" + name)
            ->GetComponent<engine::TappableItem>();
    }
    void TapPopup(const std::string& name)
    {
        engine::TappableItem* item = PopupItem(name);
        // Raises the event on the item itself, with no hit test, so the tap arrives even where
        // something covers the button. Whether a tap counts is then up to the popup alone.
        item->clicked.Raise(*item);
    }
    // Runs until the popup's object is gone; the seconds that took.
    double SecondsUntilGone(const std::string& path)
    {
        // The time is game time, not the machine's. Callers allow 2/60 s either way, so about 0.47
        // to 0.53 passes where 0.5 is expected.
        const double start = driver->engine().clock().gameTime;
        driver->RunUntil([&] { return Find(path) == nullptr; }, 2.0, path + " gone");
        return driver->engine().clock().gameTime - start;
    }
};

struct PromptCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    std::string name;
    int remind;
    // Either of the two flags is enough to hold the prompt back.
    bool ratedPreference;
    bool ratedCloud;
    bool shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in PromptCase's namespace.
// Without it a failure would show the case's raw bytes.
void PrintTo(const PromptCase& c, std::ostream* os)
{
    *os << c.name;
}

class RatePromptDueTest : public TitlePopupTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(RatePromptDueTest, ShowsOnlyForAnUnratedPlayerAfterEnoughStarts)
{
    const PromptCase& c = GetParam();
    BootManagers();
    platform::Preferences::Get().SetInt(StringConst::Prefs::RatedRemind, c.remind);
    // Written only when the case asks for it; otherwise the preference stays as the fixture left
    // it.
    if (c.ratedPreference) {
        platform::Preferences::Get().SetInt(StringConst::Prefs::Rated, 1);
    }
    SaveManager::has_rated.SetValue(c.ratedCloud);
    OpenTitle(false);
    EXPECT_EQ(Popup() != nullptr, c.shown);
    // A prompt that is not due is passed over at once, so its log line is there exactly when the
    // popup is not. A prompt on screen logs the line only when it closes.
    EXPECT_EQ(log.Contains("NextPopup called: RatePopup"), !c.shown);
    // Showing the prompt sets the count back to 0. Holding it back leaves the count alone:
    // RatedHere starts with 3 and still reads 3.
    EXPECT_EQ(platform::Preferences::Get().GetInt(StringConst::Prefs::RatedRemind), c.shown ? 0 : c.remind);
}

// The counts 2, 3 and 7 show that the rule is "at least 3", not "exactly 3". The last two cases
// keep the due count and set one flag each, so only that flag can be the reason for no prompt.
INSTANTIATE_TEST_SUITE_P(Starts, RatePromptDueTest,
                         ::testing::Values(PromptCase{"SecondStart", 2, false, false, false},
                                           PromptCase{"ThirdStart", 3, false, false, true},
                                           PromptCase{"LongPutOff", 7, false, false, true},
                                           PromptCase{"RatedHere", 3, true, false, false},
                                           PromptCase{"RatedOnAnotherDevice", 3, false, true, false}),
                         [](const ::testing::TestParamInfo<PromptCase>& param) { return param.param.name; });

TEST_F(TitlePopupTest, ThePromptSitsUnderTheMiddleContainerAndSlidesIn)
{
    OpenDue();
    engine::GameObject* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->transform()->localPosition().z, -20.0f);
    // The link is checked both ways: the prompt knows its title, and the title knows its prompt.
    EXPECT_EQ(popup->GetComponent<RatePopupManager>()->manager.Get(), Title());
    EXPECT_EQ(Title()->ratepopup.Get(), popup);
    EXPECT_TRUE(Find("InputBlocker")->activeSelf());

    auto* fade = Find("MiddleContainer/RatePopup/Fade")->GetComponent<engine::ToolkitSprite>();
    engine::Transform* panel = popup->transform()->Find("Parallax/Container");
    // One frame into the show.
    EXPECT_LT(fade->alpha(), 0.3f);
    EXPECT_GT(panel->localPosition().y, 1000.0f);
    // The two moves end at different times: the fade has reached FadeAlpha after 0.25 s, while the
    // panel is given 0.5 s to come to rest at y 0.
    driver->RunFor(0.25);
    EXPECT_NEAR(fade->alpha(), TitlePopup::FadeAlpha, 0.01f);
    driver->RunFor(0.25);
    EXPECT_NEAR(panel->localPosition().y, 0.0f, 0.5f);
    // The fade covers the screen and catches the taps the panel misses.
    engine::TapDispatcher& taps = driver->engine().Service<engine::TapDispatcher>();
    // Two opposite corners, 10 px in from the edges, stand for the area outside the panel. Null
    // means that no item gets the tap, neither a button of the prompt nor one of the title behind
    // it.
    EXPECT_EQ(taps.HitTest({10.0f, 10.0f}), nullptr);
    EXPECT_EQ(taps.HitTest({1270.0f, 710.0f}), nullptr);
}

TEST_F(TitlePopupTest, SubmitRecordsTheRatingOpensTheStoreAndGoesOnAfterHalfASecond)
{
    OpenDue();
    // Longer than the 0.5 s slide-in, so the tap meets a panel at rest.
    driver->RunFor(0.6);
    const int sounds = TapSounds();
    TapPopup("SubmitButton");
    EXPECT_EQ(TapSounds(), sounds + 1);
    // The rating goes to two places, the device preference and the saved value. They are the same
    // two that hold the prompt back in the cases above.
    EXPECT_EQ(platform::Preferences::Get().GetInt(StringConst::Prefs::Rated), 1);
    EXPECT_TRUE(SaveManager::has_rated.Value());
    EXPECT_TRUE(SaveManager::GetHasRated());
    ASSERT_EQ(platform::UrlOpener::Get().Opened().size(), 1u);
    EXPECT_EQ(platform::UrlOpener::Get().Opened()[0], "https://store.test/tumblezot");

    // A second tap while it hides does nothing.
    TapPopup("LaterButton");
    // The unchanged sound count shows that the tap was dropped before any of its effects.
    EXPECT_EQ(TapSounds(), sounds + 1);
    EXPECT_NEAR(SecondsUntilGone("MiddleContainer/RatePopup"), 0.5, 2.0 / 60.0);
    // Exactly one: if the second tap were handled too, the chain could move on twice.
    EXPECT_EQ(log.Count("NextPopup called: RatePopup"), 1);
    EXPECT_TRUE(ChainEnded());
    EXPECT_FALSE(Find("InputBlocker")->activeSelf());
}

TEST_F(TitlePopupTest, LaterSavesNothingAndTheChainGoesOnTheSameWay)
{
    OpenDue();
    driver->RunFor(0.6);
    TapPopup("LaterButton");
    EXPECT_FALSE(SaveManager::GetHasRated());
    EXPECT_TRUE(platform::UrlOpener::Get().Opened().empty());
    EXPECT_NEAR(SecondsUntilGone("MiddleContainer/RatePopup"), 0.5, 2.0 / 60.0);
    // Comparing the whole list also catches a repeated, missing or misplaced step, which a search
    // for single lines would let pass.
    EXPECT_EQ(Lines("NextPopup called: "),
              (std::vector<std::string>{"NextPopup called: RatePopup", "NextPopup called: GiftPopup",
                                        "NextPopup called: None"}));
}

TEST_F(TitlePopupTest, WithoutAStorePageSubmitStillRecordsTheRating)
{
    platform::Settings::Get().Set("store_page_url", "");
    OpenDue();
    // Tapped right after opening, so the prompt must accept a tap while its panel is still sliding
    // in.
    TapPopup("SubmitButton");
    EXPECT_TRUE(SaveManager::GetHasRated());
    EXPECT_TRUE(platform::UrlOpener::Get().Opened().empty());
    EXPECT_EQ(log.Count("Setting \"store_page_url\" is missing: Store page is off"), 1);
    EXPECT_NEAR(SecondsUntilGone("MiddleContainer/RatePopup"), 0.5, 2.0 / 60.0);
}

// True when `part` lies in the tree under `root`.
bool IsUnder(const engine::Transform* part, const engine::GameObject* root)
{
    // The climb starts at the part itself, so the root's own transform counts as under the root. A
    // null part gives false.
    for (const engine::Transform* at = part; at != nullptr; at = at->parent()) {
        if (at == root->transform()) {
            return true;
        }
    }
    return false;
}

// The star icon, count, hat icon and placeholder a gift box's builder handed over; none for a box
// without them.
void AddBoxParts(const engine::Transform* box, std::vector<const engine::Transform*>& parts)
{
    const GiftCollectBox* held = box != nullptr ? box->gameObject()->GetComponent<GiftCollectBox>() : nullptr;
    if (held == nullptr) {
        // The null entry makes the caller's ASSERT_NE fail. Adding nothing would let a missing box
        // pass unseen.
        parts.push_back(nullptr);
        return;
    }
    parts.push_back(held->starIcon ? held->starIcon->transform() : nullptr);
    parts.push_back(held->starText ? held->starText->transform() : nullptr);
    parts.push_back(held->hatIcon ? held->hatIcon->transform() : nullptr);
    parts.push_back(held->placeholder ? held->placeholder->transform() : nullptr);
}

// Each popup is a copy of its template: the parts its builder handed to it must be the copy's own, so
// two copies shown one after the other never move each other's fade, panel or buttons.
TEST_F(TitlePopupTest, EveryPopupCopyHoldsItsOwnHandedParts)
{
    OpenTitle(false);
    for (const char* name :
         {"RatePopup", "StickerPopup", "GiftPopup", "NotificationPopup", "SettingsPopup"}) {
        SCOPED_TRACE(name);
        // Both copies live at the same time, so a handle that points into the wrong one can be
        // told from a right one.
        engine::GameObject* first = driver->engine().Instantiate(name);
        engine::GameObject* second = driver->engine().Instantiate(name);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        for (engine::GameObject* copy : {first, second}) {
            engine::GameObject* other = copy == first ? second : first;
            auto* popup = copy->GetComponent<TitlePopup>();
            ASSERT_NE(popup, nullptr);
            // The list starts with the parts that every TitlePopup has. A popup with none of the
            // three components looked up below is checked on these alone.
            std::vector<const engine::Transform*> parts{popup->frameContainer.Get()};
            parts.push_back(popup->frameFade ? popup->frameFade->transform() : nullptr);
            for (const auto& item : popup->items) {
                parts.push_back(item ? item->transform() : nullptr);
            }
            if (auto* sticker = copy->GetComponent<StickerPopupManager>()) {
                parts.push_back(sticker->closeButton ? sticker->closeButton->transform() : nullptr);
            }
            if (auto* gift = copy->GetComponent<GiftPopupManager>()) {
                parts.insert(parts.end(), {gift->container.Get(), gift->adBox.Get(), gift->wobzel.Get(),
                                           gift->collectBox.Get()});
                AddBoxParts(gift->collectBox.Get(), parts);
                parts.push_back(gift->fade ? gift->fade->transform() : nullptr);
                parts.push_back(gift->collectButton ? gift->collectButton->transform() : nullptr);
                // The loop runs over pointers to the handles, so *text is the handle and (*text)->
                // reaches the text itself.
                for (const auto* text : {&gift->titleText, &gift->subText, &gift->dayText, &gift->starText}) {
                    parts.push_back(*text ? (*text)->transform() : nullptr);
                }
            }
            if (auto* notice = copy->GetComponent<NotificationGiftPopupManager>()) {
                parts.push_back(notice->collectButton ? notice->collectButton->transform() : nullptr);
                parts.push_back(notice->collectBox.Get());
                AddBoxParts(notice->collectBox.Get(), parts);
                for (const auto* text : {&notice->titleText, &notice->subText}) {
                    parts.push_back(*text ? (*text)->transform() : nullptr);
                }
            }
            for (const engine::Transform* part : parts) {
                ASSERT_NE(part, nullptr);
                // A handle that still points into the template fails only this check; one that
                // points into the other copy fails both, which tells the two mistakes apart.
                EXPECT_TRUE(IsUnder(part, copy)) << part->gameObject()->name();
                EXPECT_FALSE(IsUnder(part, other)) << part->gameObject()->name();
            }
        }
        driver->engine().Destroy(first);
        driver->engine().Destroy(second);
        // Gives the engine a frame to clear the destroyed pair before the next name is made.
        driver->Step(1);
    }
}

// The rating prompt's builder gives each button it makes its action: none is dead.
TEST_F(TitlePopupTest, EveryButtonTheRatePromptBuildsHasAnAction)
{
    OpenTitle(false);
    engine::GameObject* prompt = driver->engine().Instantiate("RatePopup");
    auto* popup = prompt->GetComponent<RatePopupManager>();
    const auto buttons = prompt->GetComponentsInChildren<engine::TappableItem>(true);
    // Guards the loop below, which would pass without checking anything if no button were found.
    EXPECT_EQ(buttons.size(), 2u);
    for (engine::TappableItem* button : buttons) {
        // Actions are looked up by object name, so renaming a button without its action fails
        // here.
        EXPECT_TRUE(popup->HasButtonAction(button->gameObject()->name())) << button->gameObject()->name();
    }
    driver->engine().Destroy(prompt);
    driver->Step(1);
}

// A frame popup that leaves slowly, as the gift and settings popups do.
class SlowPopup : public TitlePopup {
public:
    SlowPopup() { hideStyle = HideStyle::Slow; }

protected:
    // Any item closes this popup, so the test needs no button of a particular name.
    void OnItemClicked(engine::TappableItem&) override { Hide(); }
};

TEST_F(TitlePopupTest, TheFrameClosesAfterItsFadeAndTakesNoTapsWhileHiding)
{
    OpenTitle(false);
    // The sticker popup as a scene places it: it shows itself, and only its close button closes it.
    engine::GameObject* sticker = driver->engine().Instantiate("StickerPopup");
    driver->Step(1);
    engine::Transform* panel = sticker->transform()->Find("Parallax/Container");
    driver->RunFor(0.5);
    EXPECT_NEAR(panel->localPosition().y, 0.0f, 0.5f);
    int sounds = TapSounds();
    engine::GameObject* panelArt = panel->Find("Panel")->gameObject();
    auto* stray = panelArt->AddComponent<engine::TappableItem>();
    // The popup does not know this item. The tap sounds but closes nothing: the popup is still
    // there after 0.6 s, longer than the 0.5 s its hide takes.
    sticker->GetComponent<StickerPopupManager>()->HandleClick(*stray);
    driver->RunFor(0.6);
    EXPECT_EQ(TapSounds(), sounds + 1);
    EXPECT_NE(Find("StickerPopup"), nullptr);
    auto* close = panel->Find("CloseButton")->gameObject()->GetComponent<engine::TappableItem>();
    close->clicked.Raise(*close);
    // The second tap comes in the same frame, after the hide has begun. The stray tap and the
    // first close tap make the two sounds; this one adds none.
    close->clicked.Raise(*close);
    EXPECT_EQ(TapSounds(), sounds + 2);
    EXPECT_NEAR(SecondsUntilGone("StickerPopup"), 0.5, 2.0 / 60.0);
    EXPECT_FALSE(log.Contains("NextPopup called: StickerPopup"));

    // The slow hide: the fade takes 1 s, the panel drops after 0.25 s.
    engine::GameObject* slow = driver->engine().Instantiate("StickerPopup");
    // A name of its own lets the lookup by path at the end follow this object.
    slow->SetName("SlowPopup");
    // The stand-in takes over the frame the sticker popup's builder handed to it.
    auto* replaced = slow->GetComponent<StickerPopupManager>();
    // Both handles are copied out before the component that holds them is destroyed.
    const engine::Handle<engine::ToolkitSprite> slowFade = replaced->frameFade;
    const engine::Handle<engine::Transform> slowFrame = replaced->frameContainer;
    driver->engine().Destroy(replaced);
    auto* frame = slow->AddComponent<SlowPopup>();
    frame->frameFade = slowFade;
    frame->frameContainer = slowFrame;
    auto* button = slow->transform()
                       ->Find("Parallax/Container/CloseButton")
                       ->gameObject()
                       ->GetComponent<engine::TappableItem>();
    frame->items.emplace_back(button);
    // The fade, frame and button were still unset when the component was added. Switching it off
    // and on runs its enable step again with all three in place.
    frame->SetEnabled(false);
    frame->SetEnabled(true);
    driver->RunFor(0.6);
    button->clicked.Raise(*button);
    engine::Transform* slowPanel = slow->transform()->Find("Parallax/Container");
    driver->RunFor(0.2);
    // 0.2 s into the hide the panel is still at rest, because its drop waits until 0.25 s.
    EXPECT_NEAR(slowPanel->localPosition().y, 0.0f, 0.5f);
    // The 0.2 s that ran before the measurement is added back: about 0.8 s measured makes 1.0 s.
    EXPECT_NEAR(SecondsUntilGone("SlowPopup") + 0.2, 1.0, 2.0 / 60.0);
}

} // namespace
} // namespace tz
