#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

// The run scene's HUD controller. Every frame it turns the character's progress down the hill into
// the run distance the run object holds; it is also the one way the frozen world is resumed. The
// bean meter, the star and ticket counters and the tutorial popups answer here. One per run scene,
// reached through `instance`.
class GameUIManager : public engine::Component {
public:
    // Becomes the instance.
    void Awake() override;
    // Writes the run distance.
    void Update() override;
    void OnDestroy() override;
    std::string ClassName() const override { return "GameUIManager"; }

    // The HUD of the loaded run scene; none elsewhere.
    static engine::Handle<GameUIManager> instance;
    // Debug switch: hides the HUD and the achievement banners.
    static inline bool debugHideUI = false;

    // The run distance in feet for the character at scene x `x` (one world unit is two feet): counted
    // from the slope start, plus the distance carried over the last re-centring.
    static int RunDistance(float x, float slopeStart, int distanceTraveledOffset);

    // Unfreezes the world through the run object.
    void ResumeWorld();
    // Shows the beans held ("x" and the count, or the infinity sign with the infinite bean).
    void UpdateBeanCount(int count);
    // Fills the bean meter's lid to count / total.
    void UpdateBeanLid(int count, int total);
    // The run's star count.
    void SetStars(int value);
    // Shows or hides the ticket icon.
    void UpdateTicketCount(bool hasTicket, bool immediate);
    // Slides the bean meter in the first time.
    void ShowBeanUI();
    // Shows the tutorial popup `type` once, after `delay` seconds, with its icon.
    void RunTutorial(const std::string& type, const std::string& icon, float delay, bool centeredIcon);

    // Rides and boosts ask for these; the HUD fills them in.
    // Hides the bottom controls; `keepTruckPedals` leaves the truck's pedals.
    void HideBottomUI(bool keepTruckPedals);
    // Shows the bottom controls again; `withTruckPedals` includes the truck's pedals.
    void ShowBottomUI(bool withTruckPedals);
    void ShowTruckPedals();
    void HideTruckPedals();
    // Hides the starter bike's pedal prompt.
    void HidePedals();
    // Flashes the bean meter.
    void DoFlashBeans();
    // A bean flies into (true) or out of (false) the meter.
    void AnimateBean(bool gained);
};
