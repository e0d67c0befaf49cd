#pragma once

#include <optional>
#include <string>

// Which of the game's tutorials the player has seen. A tutorial is named by a key "tutorial" + N and
// counts as seen when the device preference under its key is non-zero or bit N (mod 32) of the saved
// "tutorial_flags" is set. These are the operations other code has always called as ManagerUtilities'
// HasClearedTutorial and TutorialTypeToInt; they keep those names here. Static only.
class TutorialProgress {
public:
    // Whether the tutorial named by the key ("tutorial7") has been seen, by preference or cloud bit.
    static bool HasClearedTutorial(const std::string& type);
    // The tutorial's number ("tutorial7" gives 7); 0 without digits, for too many digits, or (with a
    // warning) for an absent key.
    static int TutorialTypeToInt(const std::optional<std::string>& type);
};
