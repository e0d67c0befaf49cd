#pragma once

// The more-apps panel: our other games, opened from the title and the settings. The panel itself is
// a hosted page that is not on this machine, so opening it does nothing here. One loader per app run,
// created on first use.
class QuarvelMoreApps_Init {
public:
    // The loader; created on first use and kept for the app run.
    static QuarvelMoreApps_Init& instance();

    // Opens the panel (landscape on wide screens); nothing to open on this machine.
    void Open() {}
};
