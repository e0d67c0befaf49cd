#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "meta/TitlePopup.h"

namespace engine {
class ParticleSystem;
class TextMesh;
class ToolkitSprite;
class Transform;
} // namespace engine

// The daily gift "GiftPopup", the second popup of the title's start-up chain (the title opens it at most
// once a day, against the server's clock). When it opens it decides the gift and grants it at once: stars,
// or a hat the player does not own yet, which is also put on. In daily mode it also shows the bonus box with
// the day count and the stars a rewarded video pays, which grows with every gift day. "CollectButton"
// closes it with the slow hide; on closing the title's star total counts to the new balance and the chain
// goes on. Its template (Parallax/Container with Text, SubText, CollectBox, AdBox and Wobzel) is built by
// the title's popup templates.
class GiftPopupManager : public TitlePopup {
public:
    GiftPopupManager();

    // The opening: finds its parts, reads the hat list, shows itself, grows the collect box, decides and
    // grants the gift, fills the bonus box (daily mode) and asks for a cloud save.
    void Start() override;

    // Decides, grants and shows the gift.
    void FreeGift();
    // The gift of a gift type: "stars" (with earnedStars set) or a hat id. A type containing "stars" gives
    // the whole number after its first "-" (0 to MAX_FIRST_STARS), 5000 when that is no whole number, and
    // a hat (stars while every hat is owned) for 0; any other type gives a hat. When no hat is left to
    // give, the gift becomes stars drawn as for a later daily gift.
    std::string DetermineRegularGift(const std::string& chosenType);
    // A hat of hatList the player does not own, drawn uniformly among those; "" when every hat is owned.
    std::string DetermineRandomHatGift();
    // Fills the bonus box with the day count and the old bonus, raises both and counts the box up.
    void DailyBonus();
    // The sound "poop" and the star burst, as the collect box starts to grow.
    void Stars();
    // Writes the tally as a plain number.
    static void UpdateTally(engine::TextMesh* txt, int tally);
    // Hides the object (the figure at the end of the hide).
    static void HideObject(engine::GameObject* object);
    // Destroys the object.
    static void KillObject(engine::GameObject* object);

    // The stars of a later daily gift for a uniform draw r in [0, 1]: the high amount up to the high
    // chance, the medium amount up to the medium chance, else the low amount.
    static int DailyStarsForDraw(float r);
    // Whether a later daily gift is a hat for a uniform draw r in [0, 1] (r at most the hat chance).
    static bool DailyHatForDraw(float r);

    // Cap of the stars a gift type names.
    static constexpr int MAX_FIRST_STARS = 5000;

    // Scene references and state ------------------------------------------------------------------

    // The star burst when the collect box starts to grow.
    engine::Handle<engine::ParticleSystem> StarParticle;
    // Daily gifts with the bonus box; off gives the first-time gift without it.
    bool dailyMode = true;
    engine::Handle<engine::Transform> container;
    // The bonus box "AdBox", the figure "Wobzel" beside it and the gift display "CollectBox".
    engine::Handle<engine::Transform> adBox;
    engine::Handle<engine::Transform> wobzel;
    engine::Handle<engine::Transform> collectBox;
    engine::Handle<engine::ToolkitSprite> fade;
    // The popup's heading and the line under it, handed over by the popup's builder.
    engine::Handle<engine::TextMesh> titleText;
    engine::Handle<engine::TextMesh> subText;
    // The bonus box's day count and video star count, handed over by the popup's builder.
    engine::Handle<engine::TextMesh> dayText;
    engine::Handle<engine::TextMesh> starText;
    // The collect button, handed over by the popup's builder: a tap on it closes the popup.
    engine::Handle<engine::TappableItem> collectButton;
    // Stars of the current gift.
    int earnedStars = 0;
    // False while at least one hat of hatList is not owned.
    bool allHatsEarned = true;
    // Every hat of the hat manifest, in manifest order.
    std::vector<std::string> hatList;
    // The gift given: "stars" or the hat id ("" before the opening).
    std::string gift;
    // The string-table entry of the shown title and body.
    std::string textsKey;

protected:
    void OnItemClicked(engine::TappableItem& clickedItem) override;
    void OnHide() override;
    void OnKill() override;

private:
    // The title and body of a string-table entry into "Text" and "SubText".
    void ShowTexts(const std::string& key);
    // Stars of a later daily gift, drawn from the engine's source.
    int DrawDailyStars();
    // The gift display: the star count, or the hat's icon.
    void ShowGift();
};
