/*
 * Checks what the title's gift popup gives and how it looks while it does so. The rules for
 * choosing are tested on a popup built in memory, whose hat list and all-owned flag are filled by
 * hand and whose methods are called directly; the other tests run frames and read the popup's
 * scene objects. Both ways share the static values of SaveManager and EconomyLoader, so a test
 * sets ownership and chances before the gift is decided. The gift is granted when it is decided,
 * not when it is collected, so balances and owned hats are checked without or before a tap.
 */
#include "GiftPopupFixture.h"

#include <algorithm>
#include <map>

#include "core/EconomyLoader.h"
#include "engine/render/ParticleSystem.h"
#include "meta/GiftPopupManager.h"
#include "run_ui/VideoBonus.h"

namespace tz {
namespace {

class GiftPopupTest : public GiftPopupFixture {
protected:
    // Looks the object up anew on each call, because the chain removes it after the collect; null
    // means that it is not open.
    GiftPopupManager* Popup() const
    {
        engine::GameObject* object = Find(GiftPath);
        return object != nullptr ? object->GetComponent<GiftPopupManager>() : nullptr;
    }
    std::string Part(const std::string& path) const
    {
        return std::string(GiftPath) + "/Parallax/Container/" + path;
    }
    // A gift decided off screen: a popup without a template, the hats read as the opening reads them
    // (the manifest is read once per test: a table of many days would spend its time parsing it).
    std::unique_ptr<GiftPopupManager> Detached()
    {
        if (manifestHats.empty()) {
            manifestHats = GiftCollectBox::ManifestHats();
        }
        auto gift = std::make_unique<GiftPopupManager>();
        gift->hatList = manifestHats;
        // Ownership is a snapshot taken here, so OwnHats has to run before Detached. A hat granted
        // or taken back later does not change the flag of a gift already built.
        gift->allHatsEarned = std::all_of(gift->hatList.begin(), gift->hatList.end(),
                                          [this](const std::string& hat) { return Owns(hat); });
        return gift;
    }
    // Compares with the economy's current values instead of fixed numbers, so it follows a test
    // that changes them.
    bool IsDailyAmount(int stars) const
    {
        return stars == EconomyLoader::DailyEarnedLow || stars == EconomyLoader::DailyEarnedMed ||
               stars == EconomyLoader::DailyEarnedHigh;
    }

    std::vector<std::string> manifestHats;
};

// A gift type and what it gives: stars (a number, or any later-day amount for -1) or an unowned hat.
struct RegularCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    std::string name;
    std::string type;
    bool allHatsOwned;
    // False means that a hat id is expected; amount is then not looked at.
    bool stars;
    int amount;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside RegularCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const RegularCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegularGiftTest : public GiftPopupTest, public ::testing::WithParamInterface<RegularCase> {};

TEST_P(RegularGiftTest, AGiftTypeGivesItsStarsOrAnUnownedHat)
{
    const RegularCase& c = GetParam();
    BootManagers();
    // Two open hats leave the draw a real choice; 0 leaves none, which forces the answer for a
    // type without hats.
    OwnHats(c.allHatsOwned ? 0 : 2);
    auto gift = Detached();
    const std::string result = gift->DetermineRegularGift(c.type);
    if (!c.stars) {
        ASSERT_NE(result, "stars");
        EXPECT_NE(std::find(gift->hatList.begin(), gift->hatList.end(), result), gift->hatList.end());
        // The hat is still unowned after the call: choosing grants nothing, the granting is part
        // of FreeGift.
        EXPECT_FALSE(Owns(result));
        return;
    }
    EXPECT_EQ(result, "stars");
    if (c.amount >= 0) {
        EXPECT_EQ(gift->earnedStars, c.amount);
    } else {
        // With no hat left the amount comes from a random draw, so only its being one of the three
        // amounts can be checked.
        EXPECT_TRUE(IsDailyAmount(gift->earnedStars)) << gift->earnedStars;
    }
}

// The number after the dash is the amount, held at 5000 at most: stars-12000 gives 5000, stars-250
// gives 250. A missing, empty or unreadable amount ends at 5000 too, as do a second dash and
// 99999999999, which no 32-bit int can hold. Zero asks for a hat and gives 0 stars only when every
// hat is owned.
INSTANTIATE_TEST_SUITE_P(
    Types, RegularGiftTest,
    ::testing::Values(RegularCase{"CappedAt5000", "stars-12000", false, true, 5000},
                      RegularCase{"PlainAmount", "stars-250", false, true, 250},
                      RegularCase{"ZeroWithEveryHatOwned", "stars-0", true, true, 0},
                      RegularCase{"ZeroGivesAHatWhileOneIsLeft", "stars-0", false, false, 0},
                      RegularCase{"NoAmount", "stars", false, true, 5000},
                      RegularCase{"AmountNotANumber", "stars-x", false, true, 5000},
                      RegularCase{"SecondDash", "stars-1-2", false, true, 5000},
                      RegularCase{"EmptyAmount", "stars-", false, true, 5000},
                      RegularCase{"BeyondAnInteger", "stars-99999999999", false, true, 5000},
                      RegularCase{"Hat", "hat", false, false, 0},
                      RegularCase{"HatWithNoneLeftGivesStars", "hat", true, true, -1}),
    [](const ::testing::TestParamInfo<RegularCase>& param) { return param.param.name; });

// Only the first hat is left unowned, so each of the 20 random draws has one right answer, the
// front of the list. A draw that repeated until it met an unowned hat would never return with none
// left, so both that case and an empty list must give an empty string.
TEST_F(GiftPopupTest, ARandomHatIsAlwaysOneNotOwnedAndTheDrawEnds)
{
    BootManagers();
    OwnHats(1);
    auto gift = Detached();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(gift->DetermineRandomHatGift(), gift->hatList.front());
    }
    // The gift was built while a hat was still open, so allHatsEarned was set to false. The draw
    // has to learn from the current ownership that nothing is left.
    OwnHats(0);
    EXPECT_EQ(gift->DetermineRandomHatGift(), "");
    gift->hatList.clear();
    EXPECT_EQ(gift->DetermineRandomHatGift(), "");
}

TEST_F(GiftPopupTest, LaterDayAmountsAndTheHatChanceFollowTheirBounds)
{
    // The bounds add up and belong to the lower band: up to 0.1 gives 500, the next 0.15 up to
    // 0.25 gives 250, and the rest gives 100. The values just above, 0.1001 and 0.2501, show where
    // the next band begins.
    const std::vector<std::pair<float, int>> draws{{0.0f, 500},  {0.1f, 500},    {0.1001f, 250},
                                                   {0.25f, 250}, {0.2501f, 100}, {1.0f, 100}};
    for (const auto& [r, stars] : draws) {
        EXPECT_EQ(GiftPopupManager::DailyStarsForDraw(r), stars) << r;
    }
    EXPECT_TRUE(GiftPopupManager::DailyHatForDraw(0.25f));
    EXPECT_FALSE(GiftPopupManager::DailyHatForDraw(0.2501f));
    // The economy's values are the bounds.
    EconomyLoader::DailyHighChance = 0.5f;
    EconomyLoader::DailyEarnedHigh = 900;
    // A draw of 0.4 lay in the band for 100 before; with the bound at 0.5 it falls into the top
    // band and gives the changed amount, 900.
    EXPECT_EQ(GiftPopupManager::DailyStarsForDraw(0.4f), 900);
}

TEST_F(GiftPopupTest, LaterDailyGiftsAreHatsAboutAQuarterOfTheTimeAndStarsOtherwise)
{
    BootManagers();
    // Passing the full count as unowned takes every hat back, so no day is forced to stars.
    OwnHats(GiftCollectBox::ManifestHats().size());
    // With this set FreeGift treats the gift as a later daily one; otherwise the first day would
    // follow the rule for the first gift and use other texts.
    SaveManager::firstdaily.SetValue(true);
    std::map<std::string, int> gifts;
    constexpr int Days = 2000;
    for (int day = 0; day < Days; ++day) {
        auto gift = Detached();
        gift->FreeGift();
        EXPECT_EQ(gift->textsKey, "dailygift_popup");
        // All hats share one key and star gifts are counted under their amount, so the possible
        // keys are hat, 500, 250 and 100.
        ++gifts[gift->gift == "stars" ? std::to_string(gift->earnedStars) : "hat"];
        // Owned hats are taken back so that every day draws from all of them.
        if (gift->gift != "stars") {
            SaveManager::GetHatCloudBool(gift->gift)->SetValue(false);
        }
    }
    // The shares are random and need a margin. For 2000 days at 0.25 the standard deviation is
    // about 0.0097, so 0.03 is roughly three of them; fewer days would need wider margins.
    EXPECT_NEAR(gifts["hat"] / double(Days), 0.25, 0.03);
    // Of the star days: 500 one in ten, 250 three in twenty, 100 the rest.
    const double starDays = Days - gifts["hat"];
    EXPECT_NEAR(gifts["500"] / starDays, 0.10, 0.025);
    EXPECT_NEAR(gifts["250"] / starDays, 0.15, 0.03);
    EXPECT_NEAR(gifts["100"] / starDays, 0.75, 0.03);
    // The lookups above have created all four keys, so a size of 4 means that no fifth amount was
    // given.
    EXPECT_EQ(gifts.size(), 4u);
}

TEST_F(GiftPopupTest, WithEveryHatOwnedLaterDailyGiftsAreAlwaysStars)
{
    BootManagers();
    OwnHats(0);
    SaveManager::firstdaily.SetValue(true);
    // A chance of 1 makes each day ask for a hat, so the stars here come from there being none
    // left and not from luck.
    EconomyLoader::DailyHatChance = 1.0f;
    int stars = SaveManager::GetCurrency();
    for (int day = 0; day < 50; ++day) {
        auto gift = Detached();
        gift->FreeGift();
        ASSERT_EQ(gift->gift, "stars");
        ASSERT_TRUE(IsDailyAmount(gift->earnedStars));
        stars += gift->earnedStars;
    }
    // The sum was taken from the gifts themselves, so a gift credited twice or not at all in the
    // 50 days would show here.
    EXPECT_EQ(SaveManager::GetCurrency(), stars);
    EXPECT_EQ(SaveManager::hat.Value(), "none");
}

// The first daily gift and the first-time gift: their texts and what they give.
struct FirstGiftCase {
    std::string name;
    // True for the daily gift, false for the first-time gift.
    bool dailyMode;
    // Handed to OwnHats: 3 leaves the first three hats to be won, 0 leaves none.
    std::size_t unownedHats;
    std::string texts;
    bool hat;
};

void PrintTo(const FirstGiftCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstGiftTest : public GiftPopupTest, public ::testing::WithParamInterface<FirstGiftCase> {};

// One call of FreeGift has to choose, grant and report; no frame is run and nothing is tapped.
TEST_P(FirstGiftTest, PicksItsTextsAndGrantsAtOnce)
{
    const FirstGiftCase& c = GetParam();
    BootManagers();
    OwnHats(c.unownedHats);
    auto gift = Detached();
    gift->dailyMode = c.dailyMode;
    const int stars = SaveManager::GetCurrency();
    gift->FreeGift();
    EXPECT_EQ(gift->textsKey, c.texts);
    // The first-time gift must leave this unset, or the next daily gift would no longer count as
    // the first.
    EXPECT_EQ(SaveManager::firstdaily.Value(), c.dailyMode);
    // Only one side may change: a hat is flagged and worn while the balance stays, stars raise the
    // balance while the worn hat stays at none.
    if (c.hat) {
        EXPECT_TRUE(Owns(gift->gift)) << gift->gift;
        EXPECT_EQ(SaveManager::hat.Value(), gift->gift);
        EXPECT_EQ(SaveManager::GetCurrency(), stars);
    } else {
        EXPECT_EQ(gift->gift, "stars");
        EXPECT_EQ(SaveManager::GetCurrency(), stars + gift->earnedStars);
        EXPECT_EQ(SaveManager::hat.Value(), "none");
    }
    EXPECT_EQ(SocialCount("Earned Free Gift"), 1);
    // Ends the test before the dereference below if the event came without parameters.
    ASSERT_TRUE(LastSocial("Earned Free Gift")->parameters.has_value());
    EXPECT_EQ(*LastSocial("Earned Free Gift")->parameters,
              (platform::SocialParameters{{"Gift", platform::SocialValue(gift->gift)}}));
    int rewards = 0;
    // The sink can hold other events as well, so only those with this name are counted.
    for (const auto& event : platform::AnalyticsSink::Get().Events()) {
        rewards += event.name == "daily_reward" ? 1 : 0;
    }
    EXPECT_EQ(rewards, 1);
}

// The first daily gift is a hat and turns to stars, with texts of its own, once none is left. The
// first-time gift is stars here even with three hats open, since its type comes from the economy
// and not from ownership.
INSTANTIATE_TEST_SUITE_P(
    Gifts, FirstGiftTest,
    ::testing::Values(FirstGiftCase{"FirstDailyIsAHat", true, 3, "dailygift_first", true},
                      FirstGiftCase{"FirstDailyWithEveryHatOwnedIsStars", true, 0, "dailygift_first_stars",
                                    false},
                      FirstGiftCase{"FirstTimeGiftIsStars", false, 3, "firsttime_gift_stars", false}),
    [](const ::testing::TestParamInfo<FirstGiftCase>& param) { return param.param.name; });

TEST_F(GiftPopupTest, TheFirstTimeGiftOfAHatTypeSaysSo)
{
    BootManagers();
    OwnHats(2);
    // Changes the type of the first-time gift to one that gives a hat, which also moves the texts
    // from firsttime_gift_stars to firsttime_gift. Which hat is given is left open; it only has to
    // end up owned.
    EconomyLoader::FirstBonus = "crown";
    auto gift = Detached();
    gift->dailyMode = false;
    gift->FreeGift();
    EXPECT_EQ(gift->textsKey, "firsttime_gift");
    EXPECT_TRUE(Owns(gift->gift));
}

TEST_F(GiftPopupTest, ADueGiftOpensGrantedAndSavedBeforeAnyTap)
{
    BootManagers();
    // Set before the title opens, because the popup decides and grants its gift while opening.
    OwnHats(4);
    const int savesBefore = cloud->saveCalls;
    OpenWithGiftDue();
    GiftPopupManager* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(Find(GiftPath)->transform()->localPosition().z, -15.0f);
    EXPECT_EQ(Title()->giftpopup.Get(), Find(GiftPath));
    EXPECT_EQ(popup->manager.Get(), Title());
    EXPECT_EQ(SaveManager::giftdate.Value(), Now);
    EXPECT_TRUE(SaveManager::firstdaily.Value());
    // The first daily gift is a hat, flagged and worn; the date and the gift are in the cloud.
    EXPECT_TRUE(Owns(popup->gift));
    EXPECT_EQ(SaveManager::hat.Value(), popup->gift);
    // At least two more, one for the date and one for the gift; the opening may save for other
    // reasons too.
    EXPECT_GE(cloud->saveCalls, savesBefore + 2);
    EXPECT_EQ(TextIn(Part("Text")), "Thanks for playin!");
    EXPECT_EQ(TextIn(Part("SubText")),
              "Here's a free gift just for you! Come back each day to score more loot!");
    EXPECT_TRUE(ActiveIn(Part("CollectBox/Icon")));
    EXPECT_FALSE(ActiveIn(Part("CollectBox/StarIcon")));
    EXPECT_FALSE(ActiveIn(Part("CollectBox/Icon/Placeholder")));
    EXPECT_FALSE(ChainEnded());

    driver->RunFor(0.6);
    // The clip may have played before, so the tap is judged by the difference.
    const int yeehaws = Sounds("yeehaw");
    TapIn(GiftPath, "CollectButton");
    EXPECT_EQ(Sounds("yeehaw"), yeehaws + 1);
    RunUntilChainEnded();
    EXPECT_EQ(Find(GiftPath), nullptr);
    // The log gives the order of the chain: the gift popup is asked for once, and its collect
    // leads on to the end.
    EXPECT_EQ(Lines("NextPopup called: "),
              (std::vector<std::string>{"NextPopup called: RatePopup", "NextPopup called: GiftPopup",
                                        "NextPopup called: None"}));
}

TEST_F(GiftPopupTest, AStarGiftShowsItsCountAndTheTitleCountsToTheNewTotal)
{
    BootManagers();
    // With no hat left, the first daily gift has to be stars.
    OwnHats(0);
    SaveManager::EarnNormalCurrency(40);
    OpenWithGiftDue();
    GiftPopupManager* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->gift, "stars");
    EXPECT_EQ(SaveManager::GetCurrency(), 40 + popup->earnedStars);
    EXPECT_TRUE(ActiveIn(Part("CollectBox/StarIcon")));
    EXPECT_FALSE(ActiveIn(Part("CollectBox/Icon")));
    EXPECT_EQ(TextIn(Part("CollectBox/StarIcon/Text")), std::to_string(popup->earnedStars));
    EXPECT_EQ(TextIn(Part("Text")), "Thanks for playing!");

    // Worked out before the tap, because popup points to an object that is gone once the chain has
    // ended.
    const int total = 40 + popup->earnedStars;
    driver->RunFor(0.6);
    TapIn(GiftPath, "CollectButton");
    RunUntilChainEnded();
    // The title counts up over time, so its text is read only after this wait.
    driver->RunFor(0.6);
    EXPECT_EQ(TextIn("RightColumn/StarCounter/StarText"), std::to_string(total));
}

TEST_F(GiftPopupTest, TheBonusBoxShowsTheDayCountBeforeTheRaiseAndCountsTheBonusUp)
{
    BootManagers();
    SaveManager::dailydays.SetValue(4);
    SaveManager::dailyadbonus.SetValue(40);
    // Read before the opening, which raises dailyadbonus from 40 to 50 and with it this amount.
    const int oldBonus = VideoBonus::GetVideoBonusStarAmount();
    // The last gift lies two days back, 1760000000 - 172800 = 1759827200, which still fits an int.
    // That makes a new gift due and moves the day count from 4 to 5.
    OpenWithGiftDue(static_cast<int>(Now - 2 * 24 * 3600));
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(SaveManager::dailydays.Value(), 5);
    EXPECT_EQ(SaveManager::dailyadbonus.Value(), 50);
    const int newBonus = VideoBonus::GetVideoBonusStarAmount();
    EXPECT_EQ(newBonus, oldBonus + 10);
    // The box starts with the values from before the raise although the saved ones are already 5
    // and 50; the star text then counts up to the new bonus.
    EXPECT_EQ(TextIn(Part("AdBox/DayText")), "4");
    EXPECT_EQ(TextIn(Part("AdBox/StarText")), std::to_string(oldBonus));
    driver->RunFor(3.0);
    EXPECT_EQ(TextIn(Part("AdBox/StarText")), std::to_string(newBonus));
    EXPECT_NEAR(Find(Part("AdBox"))->transform()->localPosition().y, -457.0f, 0.5f);
    EXPECT_NEAR(Find(Part("Wobzel"))->transform()->localPosition().y, -593.0f, 0.5f);
    EXPECT_NEAR(Find(Part("Wobzel"))->transform()->localScale().x, 1.0f, 0.01f);
}

TEST_F(GiftPopupTest, TheCollectBoxGrowsWithTheBurstAfterAMomentAndPulsesLater)
{
    OpenWithGiftDue();
    engine::Transform* box = Find(Part("CollectBox"))->transform();
    auto* burst = Find(Part("CollectBox/StarBurst"))->GetComponent<engine::ParticleSystem>();
    EXPECT_NEAR(box->localScale().x, 0.0f, 0.01f);
    EXPECT_EQ(Sounds("poop"), 0);
    // Silent after 0.3 s and played after 0.5 s: the clip, the burst and the growth have to start
    // between these two moments.
    driver->RunFor(0.3);
    EXPECT_EQ(Sounds("poop"), 0);
    driver->RunFor(0.2);
    EXPECT_EQ(Sounds("poop"), 1);
    EXPECT_GT(burst->particleCount(), 0);
    driver->RunFor(1.5);
    EXPECT_NEAR(box->localScale().x, 1.0f, 0.01f);
    driver->RunFor(3.5);
    // About 5.5 s after the opening the box must be above its rest size of 1 but not above 1.05.
    // The moment is chosen to fall inside a pulse, so a change to the pulse's timing needs another
    // wait here.
    EXPECT_GT(box->localScale().x, 1.005f);
    EXPECT_LE(box->localScale().x, 1.05f + 1e-4f);
}

TEST_F(GiftPopupTest, TheSlowHideTakesNoTapsPutsTheBoxBackAndHidesTheFigure)
{
    OpenWithGiftDue();
    driver->RunFor(3.0);
    TapIn(GiftPath, "CollectButton");
    // Taken after the first tap, so the second one has to add nothing.
    const int taps = TapSounds();
    TapIn(GiftPath, "CollectButton");
    EXPECT_EQ(TapSounds(), taps);
    // A point in the middle of the hide: the box is back at 0 and the figure is off, but the popup
    // still exists for a little longer.
    driver->RunFor(0.55);
    EXPECT_NEAR(Find(Part("AdBox"))->transform()->localPosition().y, 0.0f, 0.5f);
    EXPECT_FALSE(ActiveIn(Part("Wobzel")));
    EXPECT_NE(Find(GiftPath), nullptr);
    RunUntilChainEnded(1.0);
    EXPECT_EQ(Find(GiftPath), nullptr);
}

TEST_F(GiftPopupTest, WithoutItsPanelThePopupSaysSoAndStillGrantsTheGift)
{
    OpenTitle(false);
    OwnHats(0);
    SaveManager::firstdaily.SetValue(true);
    const int stars = SaveManager::GetCurrency();
    // A bare object has none of the popup's children, so the component has to do without its
    // container. The gift must not depend on the panel being there.
    engine::GameObject* bare = driver->engine().CreateObject("GiftPopup");
    auto* popup = bare->AddComponent<GiftPopupManager>();
    driver->Step(2);
    EXPECT_TRUE(log.Contains("no container in gift popup"));
    EXPECT_EQ(popup->gift, "stars");
    EXPECT_EQ(SaveManager::GetCurrency(), stars + popup->earnedStars);
}

} // namespace
} // namespace tz
