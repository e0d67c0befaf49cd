#pragma once

// A terminating signal (SIGTERM, SIGINT) asks the program to quit like closing its window does: the frame
// loop ends after the current frame and the game's own quit path runs, so buffered preferences and the
// cloud copy reach their files. A second signal, while that quit path runs, ends the program at once.
class QuitSignal {
public:
    // Takes over SIGTERM and SIGINT; call once, before the first frame.
    static void Install();
    // True once a terminating signal arrived.
    static bool Requested();
    // The signal that arrived (0 when none).
    static int Number();
};
