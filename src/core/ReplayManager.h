#pragma once

// The replay facade. Nothing is recorded on this platform: no replay is ever available, and its start,
// stop, pause, resume, share and show do nothing. The flag follows the settings and changes nothing
// while no replay is available.
class ReplayManager {
public:
    // Replays switched on (the save manager's setting and the economy key "replayson" write it).
    static inline bool replaysEnabled = true;

    // Whether a replay of the last run can be shown or shared: never here.
    static bool ReplayAvailable() { return false; }
    // Kept: an operation callers may use, though nothing calls it yet.
    static void StartRecording() {}
    static void StopRecording() {}
    static void PauseRecording() {}
    static void ResumeRecording() {}
    static void ShareReplay() {}
    static void ShowLastReplay() {}
};
