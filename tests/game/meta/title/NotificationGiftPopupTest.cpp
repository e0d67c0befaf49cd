/*
 * Checks the popup that hands out gifts sent by push message. A test leaves stars or a hat id on
 * the FirebaseManager instance and opens the title without a played run, so that the popup chain
 * gets to this popup. Unlike the daily gift, nothing is granted on opening: the collect tap reads
 * the waiting values again, grants them and clears them. Stars go first, and a hat still waiting
 * then makes the chain open the popup a second time.
 */
#include "GiftPopupFixture.h"

#include "meta/NotificationGiftPopupManager.h"

namespace tz {
namespace {

class NotificationGiftPopupTest : public GiftPopupFixture {
protected:
    // The waiting gifts live on this shared instance; the tests write them and the popup takes
    // them from here.
    FirebaseManager& Bridge() const { return FirebaseManager::instance(); }
    std::string Part(const std::string& path) const
    {
        return std::string(NotificationPath) + "/Parallax/Container/" + path;
    }
    // Opens the title (no run played, so no daily gift) and runs until the push-message gift is open.
    void OpenWithGiftsWaiting()
    {
        // Tests that set hats have booted the managers already, so a second boot has to keep what
        // they stored. A known gift must be waiting by now, or the wait below runs into its limit.
        BootManagers();
        OpenTitle(false);
        driver->RunUntil([this] { return Find(NotificationPath) != nullptr; }, 2.0, "the push-message gift");
        driver->Step(1);
    }
    // Taps collect once the popup is open and runs until it is gone.
    void Collect()
    {
        driver->RunFor(0.6);
        TapIn(NotificationPath, "CollectButton");
        // Remembers which object was tapped. With a hat following the stars, a new popup appears
        // under the same path, so waiting for an empty path could miss the change.
        engine::GameObject* shown = Find(NotificationPath);
        driver->RunUntil([&] { return Find(NotificationPath) != shown; }, 2.0, "the popup gone");
        driver->Step(1);
    }
    std::vector<std::string> Chain() const { return Lines("NextPopup called: "); }
};

TEST_F(NotificationGiftPopupTest, StarsAndAHatShowTwiceStarsFirstThenTheChainEnds)
{
    BootManagers();
    // Leaves the first three hats unowned, so the front one can still be given.
    OwnHats(3);
    const std::string hat = GiftCollectBox::ManifestHats().front();
    SaveManager::EarnNormalCurrency(20);
    Bridge().starsToGiftFromNotification = 300;
    Bridge().hatToGiftFromNotification = hat;
    const int saves = cloud->saveCalls;
    OpenWithGiftsWaiting();

    EXPECT_FLOAT_EQ(Find(NotificationPath)->transform()->localPosition().z, -15.0f);
    EXPECT_EQ(Title()->notificationpopup.Get(), Find(NotificationPath));
    EXPECT_EQ(TextIn(Part("Text")), "Thanks for playin!");
    EXPECT_EQ(TextIn(Part("SubText")), "Thanks for playing! Here's a bonus of 300 stars!");
    EXPECT_TRUE(ActiveIn(Part("CollectBox/StarIcon")));
    EXPECT_FALSE(ActiveIn(Part("CollectBox/Icon")));
    EXPECT_EQ(TextIn(Part("CollectBox/StarIcon/Text")), "300");
    // Nothing is handed out before the collect.
    EXPECT_EQ(SaveManager::GetCurrency(), 20);

    Collect();
    // The 20 from before plus the 300 waiting. The hat is not touched by this collect and stays
    // for the second showing.
    EXPECT_EQ(SaveManager::GetCurrency(), 320);
    EXPECT_EQ(Bridge().starsToGiftFromNotification, 0);
    EXPECT_FALSE(Owns(hat));
    EXPECT_GT(cloud->saveCalls, saves);
    // The chain shows it again for the hat.
    ASSERT_NE(Find(NotificationPath), nullptr);
    driver->Step(1);
    EXPECT_EQ(TextIn(Part("SubText")), "Here's a bonus hat!");
    EXPECT_TRUE(ActiveIn(Part("CollectBox/Icon")));
    EXPECT_FALSE(ActiveIn(Part("CollectBox/StarIcon")));
    EXPECT_FALSE(ActiveIn(Part("CollectBox/Icon/Placeholder")));

    Collect();
    EXPECT_TRUE(Owns(hat));
    EXPECT_EQ(SaveManager::hat.Value(), hat);
    EXPECT_TRUE(Bridge().hatToGiftFromNotification.empty());
    EXPECT_EQ(Find(NotificationPath), nullptr);
    // The notification popup is asked for twice in a row, once for each gift, before the chain
    // ends.
    EXPECT_EQ(Chain(),
              (std::vector<std::string>{"NextPopup called: RatePopup", "NextPopup called: GiftPopup",
                                        "NextPopup called: NotificationPopup",
                                        "NextPopup called: NotificationPopup", "NextPopup called: None"}));
    driver->RunFor(0.6);
    EXPECT_EQ(TextIn("RightColumn/StarCounter/StarText"), "320");
}

TEST_F(NotificationGiftPopupTest, AHatInCapitalsKnownOnlyInLowerCaseIsUnlockedAndWorn)
{
    BootManagers();
    OwnHats(3);
    const std::string hat = GiftCollectBox::ManifestHats()[1];
    std::string shouted = hat;
    for (char& c : shouted) {
        // toupper is undefined for negative values, hence the step through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    Bridge().hatToGiftFromNotification = shouted;
    OpenWithGiftsWaiting();
    // While the popup is open awardHat holds the manifest's spelling, not the one sent. Ownership
    // and the worn hat are then checked under that spelling.
    EXPECT_EQ(Find(NotificationPath)->GetComponent<NotificationGiftPopupManager>()->awardHat, hat);
    Collect();
    EXPECT_TRUE(Owns(hat));
    EXPECT_EQ(SaveManager::hat.Value(), hat);
    EXPECT_TRUE(ChainEnded());
}

TEST_F(NotificationGiftPopupTest, StarsArrivingWhileOpenAreCollectedWithTheShownOnes)
{
    Bridge().starsToGiftFromNotification = 300;
    OpenWithGiftsWaiting();
    EXPECT_EQ(TextIn(Part("CollectBox/StarIcon/Text")), "300");
    // The popup still shows 300, but the collect takes all that waits, 300 + 200 = 500, and leaves
    // nothing that would open it again.
    Bridge().starsToGiftFromNotification += 200;
    Collect();
    EXPECT_EQ(SaveManager::GetCurrency(), 500);
    EXPECT_TRUE(ChainEnded());
}

TEST_F(NotificationGiftPopupTest, ANewerHatWhileOpenIsTheOneGiven)
{
    BootManagers();
    OwnHats(3);
    const std::vector<std::string> hats = GiftCollectBox::ManifestHats();
    Bridge().hatToGiftFromNotification = hats[0];
    OpenWithGiftsWaiting();
    // The collect goes by the id waiting at the tap, not by the hat shown at the opening, so the
    // first hat stays unowned.
    Bridge().hatToGiftFromNotification = hats[2];
    Collect();
    EXPECT_TRUE(Owns(hats[2]));
    EXPECT_FALSE(Owns(hats[0]));
    EXPECT_EQ(SaveManager::hat.Value(), hats[2]);
}

// Ids that name no hat of the manifest: never unlocked, never worn, dropped with a warning.
class UnknownHatTest : public NotificationGiftPopupTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnknownHatTest, IsDroppedAndNeverWorn)
{
    // Set before the managers boot, so the boot has to leave the waiting id in place.
    Bridge().hatToGiftFromNotification = GetParam();
    BootManagers();
    OpenTitle(false);
    // The popup must not open for such an id, so this waits for the end of the chain and not for
    // the popup's path.
    RunUntilChainEnded();
    EXPECT_EQ(Find(NotificationPath), nullptr);
    EXPECT_EQ(SaveManager::hat.Value(), "none");
    EXPECT_TRUE(Bridge().hatToGiftFromNotification.empty());
    EXPECT_EQ(log.Count("Push-message gift names no known hat; dropped"), 1);
    EXPECT_FALSE(log.Contains("Hats/"));
}

// Each id misses the manifest in its own way: an unknown name, a path, the word used for no hat, a
// prefix and a leading space. None may be trimmed or shortened into a match.
INSTANTIATE_TEST_SUITE_P(Ids, UnknownHatTest,
                         ::testing::Values("nosuchhat", "../../secret", "none", "hat_crown", " crown"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name;
                             for (char c : param.param) {
                                 // Test names allow only letters, digits and underscores. The
                                 // index keeps ids apart that would look alike afterwards: the
                                 // last one, with its leading space, becomes _crown4.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name + std::to_string(param.index);
                         });

TEST_F(NotificationGiftPopupTest, AHatReplacedByAnUnknownOneWhileOpenIsNotWorn)
{
    BootManagers();
    OwnHats(3);
    Bridge().hatToGiftFromNotification = GiftCollectBox::ManifestHats()[0];
    OpenWithGiftsWaiting();
    Bridge().hatToGiftFromNotification = "nosuchhat";
    Collect();
    // Neither hat is given: the new id is unknown, and the one shown before is no longer waiting.
    // The chain still has to end.
    EXPECT_EQ(SaveManager::hat.Value(), "none");
    EXPECT_FALSE(Owns(GiftCollectBox::ManifestHats()[0]));
    EXPECT_TRUE(ChainEnded());
}

TEST_F(NotificationGiftPopupTest, AHatWithoutAPictureShowsThePlaceholder)
{
    OpenTitle(false);
    // Made directly, without a waiting gift, so that ShowHat can be called on its box with any id.
    engine::GameObject* popup = driver->engine().Instantiate("NotificationPopup");
    engine::Transform* box = popup->transform()->Find("Parallax/Container/CollectBox");
    GiftCollectBox::ShowHat(box, "nosuchhat");
    EXPECT_TRUE(box->Find("Icon")->gameObject()->activeSelf());
    EXPECT_TRUE(box->Find("Icon/Placeholder")->gameObject()->activeSelf());
    EXPECT_FALSE(box->Find("StarIcon")->gameObject()->activeSelf());
    // The same box is used again, so this call has to turn off the placeholder that the first one
    // turned on.
    GiftCollectBox::ShowHat(box, GiftCollectBox::ManifestHats().front());
    EXPECT_FALSE(box->Find("Icon/Placeholder")->gameObject()->activeSelf());
}

// The id is tried as it stands and then in lower case, while the list is never changed. CROWN
// becomes crown and is found; MIXED becomes mixed, which does not equal Mixed, so the answer is
// empty.
TEST_F(NotificationGiftPopupTest, ManifestHatReadsTheIdThenItsLowerCaseForm)
{
    const std::vector<std::string> hats{"crown", "Mixed"};
    EXPECT_EQ(NotificationGiftPopupManager::ManifestHat("crown", hats), "crown");
    EXPECT_EQ(NotificationGiftPopupManager::ManifestHat("CROWN", hats), "crown");
    EXPECT_EQ(NotificationGiftPopupManager::ManifestHat("Mixed", hats), "Mixed");
    EXPECT_EQ(NotificationGiftPopupManager::ManifestHat("MIXED", hats), "");
    EXPECT_EQ(NotificationGiftPopupManager::ManifestHat("", hats), "");
}

} // namespace
} // namespace tz
