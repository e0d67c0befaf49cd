#pragma once

// The run scene's sweepstakes bar as the character and the HUD see it: it slides out and in with the
// HUD and, in a run that takes part in the drawing, shows the run's result before the camera's last
// rise. The bar of the loaded run scene answers `Current`; the store installs how it is found.
class RunEntryBar {
public:
    virtual ~RunEntryBar() = default;

    // The bar of the loaded run scene; none elsewhere (or without the store).
    static RunEntryBar* Current() { return current != nullptr ? current() : nullptr; }
    // How the bar is found; the store installs it.
    static inline RunEntryBar* (*current)() = nullptr;

    // Decided when the run starts: whether the bar and the run's entry show in this run.
    virtual bool CanShow() const = 0;
    // Slides in with the HUD, and out with it, in `duration` seconds.
    virtual void ShowUI(float duration) = 0;
    virtual void HideUI(float duration) = 0;
    // Posts the run as an entry and, after `delay` seconds, presents the result; then hands the end back
    // to the character's last camera rise.
    virtual void ShowEndAnimation(float delay) = 0;
};
