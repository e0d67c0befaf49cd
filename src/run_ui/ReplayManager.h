#pragma once

// The replay facade. Nothing is recorded on this platform; the flag tells the end screen whether
// share buttons that need a replay may show.
class ReplayManager {
public:
    // Replays switched on (the save manager's setting and the economy key "replayson" write it).
    static inline bool replaysEnabled = true;
};
