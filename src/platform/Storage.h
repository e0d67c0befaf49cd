#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where the app keeps its files: empty means "not available".
struct StorageLocations {
    std::filesystem::path data;
    std::filesystem::path cache;
};

// The app's persistent data folder and temporary cache folder, and file operations on them.
// A folder is usable only when its path is absolute and non-empty; otherwise calls on it fail.
// Relative paths are taken inside the data folder and may not climb out of it. Every write
// replaces the file atomically (temporary file, sync, rename), so a crash never leaves half a file.
class Storage {
public:
    // Folders as given (see LocationsFromEnvironment for the usual ones).
    explicit Storage(StorageLocations locations);

    // The data folder: `dataOverride` (the --data-dir flag), else $XDG_DATA_HOME/tumblezot, else
    // ~/.local/share/tumblezot; the cache folder: $XDG_CACHE_HOME/tumblezot, else ~/.cache/tumblezot.
    // Relative environment values are ignored, as the XDG rules require.
    static StorageLocations LocationsFromEnvironment(const std::filesystem::path& dataOverride = {});

    // The storage the game uses; installed by the app (a default from the environment otherwise).
    static Storage& Get();
    // Installs a storage (nullptr restores the default). Returns the previous one.
    static std::unique_ptr<Storage> Install(std::unique_ptr<Storage> storage);

    // The data folder, created when missing; none when unusable (logged).
    std::optional<std::filesystem::path> DataFolder() const;
    // The cache folder, created when missing; none when unusable (logged).
    std::optional<std::filesystem::path> CacheFolder() const;
    // An absolute path for `path`: relative ones inside the data folder. None when that is impossible.
    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& path) const;

    // True when a file or folder exists there.
    bool Exists(const std::filesystem::path& path) const;
    // True when a folder exists there.
    bool DirectoryExists(const std::filesystem::path& path) const;
    // The whole file, or none (logged) when it cannot be read.
    std::optional<std::string> ReadText(const std::filesystem::path& path) const;
    // The whole file as bytes, or none (logged) when it cannot be read.
    std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) const;
    // Replaces the file atomically with the text; false (logged) on failure, the old file intact.
    bool WriteText(const std::filesystem::path& path, std::string_view text) const;
    // Replaces the file atomically with the bytes; false (logged) on failure, the old file intact.
    bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) const;
    // Creates the folder and its parents; true when it exists afterwards.
    bool CreateDirectory(const std::filesystem::path& path) const;
    // Removes a file or folder with its contents. Refused (false, logged) unless the target lies
    // strictly inside the data or the cache folder once links are resolved. Missing targets count as removed.
    bool RemoveRecursive(const std::filesystem::path& path) const;

private:
    std::optional<std::filesystem::path> Folder(const std::filesystem::path& folder, const char* what) const;
    bool WriteAtomically(const std::filesystem::path& path, const char* data, std::size_t size) const;

    StorageLocations locations;
};

} // namespace platform
