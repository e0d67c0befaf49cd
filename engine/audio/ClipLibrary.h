#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

namespace engine {

// The sound clips the app carries, loaded by resource folder ("Sounds/Music", "Sounds/SFX",
// "Sounds/VoiceOver/<set>") from one or more root folders (the repository's resources and the
// generated placeholders), and found again by exact clip name. Names are table keys only: no
// name is ever turned into a path.
class ClipLibrary {
public:
    // Roots are searched in order; a clip name found under an earlier root wins.
    ClipLibrary(std::vector<std::filesystem::path> roots, AudioFormat format);

    // Loads every .wav of a resource folder across the roots, in sorted order of clip name, and
    // returns them in that order. A folder already loaded returns its clips again without reading
    // the disk. Folders are relative paths of plain names ("..", "." , absolute paths, backslashes
    // and empty parts are refused with an error). A missing folder gives no clips. `storage` says how
    // the folder's newly loaded clips keep their samples (music streams from its files).
    std::vector<std::shared_ptr<const AudioClip>> LoadFolder(std::string_view folder,
                                                             ClipStorage storage = ClipStorage::Memory);
    // The loaded clip of exactly this name, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    // Forgets clips nobody else holds (their folder reloads from disk on the next LoadFolder).
    // Returns how many were freed.
    int ReleaseUnused();

    const AudioFormat& format() const { return clipFormat; }
    // True when `folder` is a relative path of plain names that LoadFolder accepts.
    static bool IsValidFolder(std::string_view folder);

private:
    std::vector<std::filesystem::path> roots;
    AudioFormat clipFormat;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::map<std::string, std::vector<std::string>, std::less<>> folders;
};

} // namespace engine
