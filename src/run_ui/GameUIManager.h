#pragma once

// The run screen's interface manager. For now only its hidden debug switch, which the achievement
// banner reads: while it is on, the run interface is hidden and banners run their course unseen.
class GameUIManager {
public:
    // True while the run interface is hidden by the debug switch; false at app start.
    static inline bool debugHideUI = false;
};
