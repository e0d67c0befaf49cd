#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "online/QuarvelCardData.h"
#include "presentation/TapActions.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

class QuarvelMoreApps_Init;

// The more-apps panel: a full-screen overlay showing our other apps as a horizontal strip of cards. The
// panel's colours follow the current card; a swipe on the card band or a tap on a side card moves the
// strip, a tap on the current card opens its store page, and the buttons open our pages or close the
// panel (the back key closes it too). It waits for the loader's content (preloading it again once when
// it is missing) and stays in its loading state while there is nothing to show.
class QuarvelMoreApps : public engine::Component {
public:
    // One built card: its object and its record, in creation order.
    using CardEntry = std::pair<engine::Handle<engine::GameObject>, QuarvelCardData>;
    static constexpr const char* CardTemplateName = "QuarvelMoreApps_Card";
    // Card width on the strip, in canvas units.
    static constexpr float CardWidth = 1024.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // What a tap on one of the panel's buttons does. The panel's builder sets one per button object
    // name as it makes the button; a copy of the panel keeps them. Only the action counts here: the
    // panel's buttons have their own press look and no tap sound.
    using ButtonAction = TapAction<QuarvelMoreApps>;
    void SetButtonAction(const std::string& buttonName, ButtonAction action);
    // True when a tap on the button object named `buttonName` does something.
    bool HasButtonAction(const std::string& buttonName) const;
    // The tap handler of the buttons, under the name other code calls: it runs the action set for
    // `btnName`; other names do nothing.
    void HandleClick(const std::string& btnName);
    // A page button's action: opens the loader's address in `page` (only https and store pages).
    void OpenLoaderPage(std::string QuarvelMoreApps_Init::*page);
    void HandleCardClick(engine::GameObject* obj);
    void GoLeft();
    void GoRight();
    void SetNewCard();
    void SetupButtons();
    // Builds the cards; false when no card could be built.
    bool SetupCards();
    void SetColors();
    // Three comma-separated numbers 0-255 (red, green, blue) as a colour with alpha 1; none for any
    // other text.
    static std::optional<engine::Color> StringToColor(const std::string& colorString);
    // The screen's width / height, as two decimals, equals a slim reference ratio's.
    static bool isSlim(int screenWidth, int screenHeight);
    bool isSlim() const;
    void HotSwapPortrait();
    void CreateColliders();
    void ShowLoader();
    void HideLoader();
    void EnableMoreApps();
    void DisableMoreApps();
    void OnDown();
    void OnHold();
    void OnUp();
    void QuitMoreApps();
    engine::Routine Download();
    // The scale of a card at local x with centre scaling.
    float CenterScale(float localX) const;
    // The card object at a creation index, or nullptr.
    engine::GameObject* CardAt(int index) const;

    bool isLandscape = false;
    engine::Handle<engine::Image> BG;
    engine::Handle<engine::Image> FG;
    engine::Handle<engine::Image> Loader;
    engine::Handle<engine::RectTransform> Content;
    std::vector<engine::Handle<engine::Button>> Buttons;
    std::vector<engine::Handle<engine::Text>> AllAppsText;
    std::vector<engine::Handle<engine::Text>> SubscribeText;
    std::vector<engine::Handle<engine::Text>> WebsiteText;
    bool doesCenterScale = true;
    float cardCenterScale = 1.12f;
    float cardSpacing = 125.0f;
    std::vector<engine::Handle<engine::GameObject>> HotSwap;
    std::string CardTemplate;
    engine::Color currentBGColor{1, 1, 1, 1};
    engine::Color currentFGColor{1, 1, 1, 1};
    engine::Color currentFadeColor{1, 1, 1, 1};
    std::vector<CardEntry> CardContent;
    int currentCard = 0;
    float moveSpeed = 10.0f;
    float colorSpeed = 5.0f;
    float cardScale = 1.0f;
    float offset = 0.0f;
    bool isDown = false;
    bool didScroll = false;
    engine::Vec2 startPos;
    float moveThreshold = 0.03f;
    bool isEnabled = false;
    bool inputsEnabled = false;
    engine::Handle<engine::GameObject> collider3d;
    engine::Handle<engine::GameObject> collider2d;

private:
    // The card's hold: until this game time the per-frame glide leaves it where it was placed.
    bool IsMoving(const engine::GameObject* card) const;
    // Opens a page: only https and store addresses.
    static void OpenPage(const std::string& url);

    TapActionTable<QuarvelMoreApps> buttonActions;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::EventToken>> clickTokens;
    std::vector<std::pair<const engine::GameObject*, double>> movingUntil;
    // The frame in which the last swipe's press was released: that release's click is no tap.
    long long swipeReleaseFrame = -1;
    bool quitting = false;
};
