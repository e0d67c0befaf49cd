#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "presentation/TapActions.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
class TappableItem;
} // namespace engine

class ShakeControl;
class StarCounterPlus;
class StoreCanvasCoreItem;
class StoreFunctions;
class StoreItemSpriteReference;
class WobzelDemoContainer;
class WobzelDollStore;
class WobzelEffectDemo;

// Base of the store screen: what does not depend on how the catalogue is laid out. It holds the hand-over of
// the page to open, the screen's fade and input block, the star counter, the dressed figure with its effect
// demo, the screen's fixed toolkit buttons (back and play) and the tap flows that preview, buy and equip hats
// and upgrades. The concrete screen derives from it and calls the Core lifecycle steps from its own.
class StoreCanvasCore : public engine::Component {
public:
    // The kinds of store tile.
    enum class ItemType {
        // Tiles of the hat grid.
        ITEM_HAT,
        // Tiles of the upgrade pages.
        ITEM_UPGRADE,
        // Tiles of a page the screen has no rules for: a tap only logs.
        ITEM_OTHER
    };

    // Id of the page the next store screen opens on; empty for none. The star counter's plus button may set
    // it before it loads the store; the entry jump empties it.
    static std::string initCatJump;
    // The store screen of the current scene; none once it is gone.
    static engine::Handle<StoreCanvasCore> coreinstance;
    // Seconds the screen waits before the entry jump.
    static constexpr float catJumpDelay = 0.25f;

    static void SetLoadNavCategory(const std::string& category) { initCatJump = category; }
    static void ClearLoadNavCategory() { initCatJump.clear(); }

    // Counts the star counter to the balance with the collect sound; after every star purchase.
    virtual void UpdateStarCounter();
    // Refreshes the screen after a change; the base only logs.
    virtual void UpdateStore();
    // Turns to a page by id; the base only logs.
    virtual void JumpToCategory(const std::string& category);

    // Lifecycle steps, called by the concrete screen --------------------------------------------------

    // Registers the screen, finds (or adds) the rules and the canvas group, reads the page order.
    void CoreAwake();
    // Input on, fade in, store entry, the balance, the sprites and the demo holder.
    void CoreStart();
    // Wires the fixed buttons (clicks and press feedback).
    void CoreOnEnable();
    void CoreOnDisable();
    // Reports the fart effect equipped on leaving; clears a pending entry jump.
    void CoreOnDestroy();
    // The entry jump, late every frame: waits catJumpDelay, then jumps to initCatJump and empties it.
    void HandleInitCatJump(float deltaTime);

    // Screen ----------------------------------------------------------------------------------------

    // The screen's group from alpha 0 to 1 over 0.25 s; DoFadeOut the other way.
    void DoFadeIn();
    void DoFadeOut();
    // Blocks or frees the screen's input: the canvas group, the canvas wait overlay and the toolkit one.
    void SetUIBlocker(bool state);
    void SetUIBlockerCanvas(bool state);
    void SetUIOverlayCanvas(bool state);
    void SetUIBlockerTK(bool state);
    bool IsAnyUIBlocked() const;
    std::shared_ptr<engine::Sprite> GetItemIcon(const std::string& spriteName) const;
    std::shared_ptr<engine::Sprite> GetHatIcon(const std::string& spriteName) const;
    // Dresses the figure from the saved choices, then the demo figure's hat.
    void UpdateWobzelForStore();
    void UpdateRemainingWobzelHats();
    // Puts a hat on both figures; "none" takes it off, an unknown name or none leaves it.
    void SetAllWornHats(const std::optional<std::string>& hatName);
    // Clears the hat preview (the figure wears the saved hat again) or the fart preview.
    void ResetHatTapped();
    void ResetFartTapped();

    // Tap flows ---------------------------------------------------------------------------------------

    // A hat tile (or the featured panel acting as one): preview on the first tap, buy on the second, equip or
    // take off an owned hat.
    void HatButtonPress(StoreCanvasCoreItem& item);
    // An upgrade tile: equip an owned item, demo then buy a fart effect, buy anything else.
    void UpgradeButtonPress(StoreCanvasCoreItem& item);
    void EquipOwnedHat(const std::string& hatName);
    void BuyHatStars(StoreCanvasCoreItem& item);
    void EquipOwnedUpgrade(const std::string& itemId);
    void BuyUpgradeAttempt(StoreCanvasCoreItem& item);
    void RunDemo(const std::string& itemId);
    // The shirt tile: the tap sound, then the shop's shirt page.
    void ShirtButtonPress();
    void ShowDemoStart();
    void ShowDemoDone() {}
    // The price of a hat by its place in the grid: the base price, raised every few hats.
    static int HatPrice(const StoreCanvasCoreItem& item);

    // What a tap on one of the fixed toolkit buttons (back and play) does. The screen's builder sets one
    // per button object name as it makes the button. Only the action counts here: every fixed button
    // shrinks while pressed, and the actions play their own tap sound.
    using ButtonAction = TapAction<StoreCanvasCore>;
    void SetButtonAction(const std::string& buttonName, ButtonAction action);
    // True when a tap on the button object named `buttonName` does something.
    bool HasButtonAction(const std::string& buttonName) const;
    // The routing of the fixed toolkit buttons by object name, under the name other code calls: it runs
    // the action set for the tapped button's name; other names do nothing.
    void CoreHandleClick(engine::TappableItem& item);
    // Asks the web API for its time and calls `callback` once it answered.
    engine::Routine GetTimeDownload(std::function<void()> callback);
    // The content position that brings `child` (under the scroll view's content) into view.
    static engine::Vec2 GetSnapToPositionToBringChildIntoView(engine::ScrollRect& scroll,
                                                              engine::RectTransform& child);

    // Scene references -------------------------------------------------------------------------------

    engine::Handle<WobzelDollStore> wobzelDoll;
    engine::Handle<WobzelDemoContainer> wobzelDemoDoll;
    engine::Handle<ShakeControl> demoShakeControl;
    engine::Handle<StarCounterPlus> starCounter;
    // The toolkit buttons of the screen (back and play).
    std::vector<engine::Handle<engine::TappableItem>> tkButtons;
    engine::Handle<engine::GameObject> waitOverlayCanvas;
    engine::Handle<engine::GameObject> waitOverlayTK;
    engine::Handle<StoreItemSpriteReference> itemSpriteRef;
    // Tier pip sprites: on, then off.
    std::vector<std::shared_ptr<engine::Sprite>> tierOnOffSprites;
    engine::Handle<StoreFunctions> storeFunctions;
    engine::Handle<engine::CanvasGroup> selfGroup;
    bool uiIsBlocked = false;
    // The previewed hat, which a second tap buys; empty, "none" or none when nothing is previewed.
    std::optional<std::string> lastHatTapped = std::string();
    // The previewed fart effect, which a second tap buys; empty or "none" when nothing is previewed.
    std::string lastFartTapped;
    engine::Handle<WobzelEffectDemo> wobzelEffectDemo;
    std::vector<std::string> storePageOrder;
    // Seconds waited for the entry jump.
    float initCatJumpTimer = 0.0f;

private:
    // The fixed buttons' actions by button object name, set by the screen's builder.
    TapActionTable<StoreCanvasCore> buttonActions;
    // The buttons' tap subscriptions and press feedback, taken back when the screen is disabled.
    engine::SubscriptionList buttonHooks;
};
