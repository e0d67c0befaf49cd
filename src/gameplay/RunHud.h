#pragma once

#include <optional>
#include <string>

#include "engine/base/Math.h"

// What the run asks of its screen: the HUD's slides, the bean can, the star counter, the ticket, the
// pedals, the tutorials and the end-of-run screens (death wheel, rescue offer, settlement). The run's
// own classes call the screen through this, so they need nothing of the screen's classes; the HUD of
// the loaded run scene answers `Current`.
class RunHud {
public:
    virtual ~RunHud() = default;

    // The screen of the loaded run scene; none elsewhere.
    static RunHud* Current() { return current != nullptr ? current() : nullptr; }
    // How the screen is found; the screen installs it.
    static inline RunHud* (*current)() = nullptr;

    // Slides the whole HUD out (the stars too when `hideStars`), and back in.
    virtual void HideUI(bool hideStars) = 0;
    virtual void ShowUI() = 0;
    // The bottom row out (the truck pedals too when `hideTruck`), and back in (with them when `showTruck`).
    virtual void HideBottomUI(bool hideTruck) = 0;
    virtual void ShowBottomUI(bool showTruck) = 0;
    virtual void ShowTruckPedals() = 0;
    virtual void HideTruckPedals() = 0;
    // The starter bike's pedal button out for the rest of the run.
    virtual void HidePedals() = 0;
    // The star counter in front of popups, or back.
    virtual void ShowStars() = 0;
    virtual void HideStars() = 0;
    // Shows the ticket (at once or sliding up) or hides it.
    virtual void UpdateTicketCount(bool hasTicket, bool immediate) = 0;
    // Unfreezes the world through the run object.
    virtual void ResumeWorld() = 0;
    // The bean can: in once, its count, its lid at count / total, beans flying in or out, a blink.
    virtual void ShowBeanUI() = 0;
    virtual void UpdateBeanCount(int count) = 0;
    virtual void UpdateBeanLid(int count, int total) = 0;
    virtual void AnimateBean(bool beansGoingIn) = 0;
    virtual void DoFlashBeans() = 0;
    // The death-clock bob with a swipe hint, and its end.
    virtual void ShakeBean() = 0;
    virtual void ShakeBeanOff() = 0;
    // Shows the run's star count.
    virtual void SetStars(int value) = 0;
    // Early in a run, once: an asteroid shower or a bomb next to the character; what was dropped, or none.
    virtual std::optional<std::string> AttemptHelpBoost() = 0;
    // The character is back from space: its asteroid hits of that trip start again from 0.
    virtual void DebugResetAsteroidHit() = 0;
    // Shows the tutorial popup `type` once, after `delay` seconds, with its icon.
    virtual void RunTutorial(const std::string& type, const std::string& icon, float delay,
                             bool centeredIcon) = 0;
    // The death wheel in, and out once it has paid.
    virtual void ShowDeathWheel() = 0;
    virtual void HideDeathWheel() = 0;
    // The rescue offer in, and closed.
    virtual void ShowRescueScreen() = 0;
    virtual void HideRescueScreen() = 0;
    // Settles the run once and reveals the end screen after `delay` seconds.
    virtual void ShowEndScreen(float delay) = 0;
};
