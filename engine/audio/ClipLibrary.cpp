/*
 * Loads clips by folder and shares them by name. One map holds the clips, the other remembers only
 * the clip names each folder gave. LoadFolder answers from those maps when it can and otherwise
 * scans the roots. ReleaseUnused drops clips but leaves the folder's names behind, and a name
 * without its clip is what makes the next LoadFolder scan again.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

ClipLibrary::ClipLibrary(std::vector<std::filesystem::path> rootFolders, AudioFormat format)
    : roots(std::move(rootFolders)), clipFormat(format)
{}

// Walks the parts between slashes and refuses the folder at the first bad one. For "Sounds/SFX"
// the parts are 0-6 and 7-10; then `start` becomes 11, past the size of 10, and the loop ends. The
// last part has no slash after it, so the not-found position is cut down to the size.
bool ClipLibrary::IsValidFolder(std::string_view folder)
{
    if (folder.empty() || folder.front() == '/' || folder.back() == '/') {
        return false;
    }
    size_t start = 0;
    while (start <= folder.size()) {
        const size_t end = std::min(folder.find('/', start), folder.size());
        const std::string_view part = folder.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        // Only these characters pass, so backslashes, colons and non-ASCII bytes are refused along
        // with everything else unlisted.
        for (const char c : part) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '_' || c == '-' || c == '.' || c == ' ';
            if (!plain) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

std::vector<std::shared_ptr<const AudioClip>> ClipLibrary::LoadFolder(std::string_view folder,
                                                                      ClipStorage storage)
{
    std::vector<std::shared_ptr<const AudioClip>> result;
    if (!IsValidFolder(folder)) {
        Log::Error("Audio: refused clip folder \"" + std::string(folder) + "\"");
        return result;
    }
    auto known = folders.find(folder);
    if (known != folders.end()) {
        bool complete = true;
        // One released clip makes the whole folder reload; the clips gathered so far are then
        // thrown away so that the rescan does not list them twice.
        for (const std::string& name : known->second) {
            auto clip = clips.find(name);
            if (clip == clips.end()) {
                complete = false;
                break;
            }
            result.push_back(clip->second);
        }
        if (complete) {
            return result;
        }
        result.clear();
    }

    // Clip name -> file, first root first.
    std::map<std::string, std::filesystem::path> files;
    // The map is keyed by clip name, which gives the sorted result order across all roots.
    for (const std::filesystem::path& root : roots) {
        const std::filesystem::path dir = root / std::filesystem::path(std::string(folder));
        std::error_code error;
        if (!std::filesystem::is_directory(dir, error)) {
            continue;
        }
        // The error code overloads make an unreadable folder end its own scan instead of throwing.
        for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
             it.increment(error)) {
            const std::filesystem::path& path = it->path();
            if (path.extension() != ".wav" || !it->is_regular_file(error)) {
                continue;
            }
            // An emplace never replaces an existing entry, so the file from the earlier root
            // stays.
            if (!files.emplace(path.stem().string(), path).second) {
                Log::Warning("Audio: clip " + path.stem().string() + " also in " +
                             path.parent_path().string() + "; the first one is used");
            }
        }
    }

    std::vector<std::string> names;
    for (const auto& [name, path] : files) {
        std::shared_ptr<const AudioClip> clip;
        auto loaded = clips.find(name);
        // Clip names are shared by all folders: a name already loaded, even from another folder,
        // gives that same clip, and `storage` has no effect on it.
        if (loaded != clips.end()) {
            clip = loaded->second;
        } else {
            clip = AudioClip::LoadWav(path, clipFormat, storage);
            if (!clip) {
                // A file that fails to load is left out of the remembered names, so it does not
                // make the folder look incomplete later.
                continue;
            }
            clips.emplace(name, clip);
        }
        names.push_back(name);
        result.push_back(std::move(clip));
    }
    folders[std::string(folder)] = std::move(names);
    return result;
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) const
{
    auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

int ClipLibrary::ReleaseUnused()
{
    int freed = 0;
    for (auto it = clips.begin(); it != clips.end();) {
        // A count of 1 means this map holds the only reference.
        if (it->second.use_count() == 1) {
            it = clips.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

} // namespace engine
