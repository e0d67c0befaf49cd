#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// The file operations the SQLite stores make beside SQLite itself: whether a store file is there, its
// size, and keeping a damaged one under another name. They reach the disk unless a process installs
// other files together with a SQLite file system over the same files (the fuzz harnesses keep every
// store in memory this way); a store makes the same calls either way.
class StoreFiles {
public:
    virtual ~StoreFiles() = default;

    // True when something (a file or a folder) is at `path`.
    virtual bool Exists(const std::string& path) = 0;
    // The size in bytes of the regular file at `path`; none when there is no regular file.
    virtual std::optional<std::uintmax_t> Size(const std::string& path) = 0;
    // Renames `from` to `to`, replacing it.
    virtual std::error_code Rename(const std::string& from, const std::string& to) = 0;
    // Copies the file `from` to the new file `to` (an existing `to` is an error).
    virtual std::error_code Copy(const std::string& from, const std::string& to) = 0;
    // Removes the file at `path`, if any.
    virtual void Remove(const std::string& path) = 0;

    // The installed files; the disk when none is installed.
    static StoreFiles& Get()
    {
        StoreFiles* installed = Installed();
        return installed ? *installed : Disk();
    }
    // Installs `files` (not owned; null goes back to the disk).
    static void Install(StoreFiles* files) { Installed() = files; }

private:
    static StoreFiles*& Installed()
    {
        static StoreFiles* installed = nullptr;
        return installed;
    }
    static StoreFiles& Disk();
};

// The files on the disk.
class DiskStoreFiles final : public StoreFiles {
public:
    bool Exists(const std::string& path) override
    {
        std::error_code error;
        return std::filesystem::exists(path, error);
    }
    std::optional<std::uintmax_t> Size(const std::string& path) override
    {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return std::nullopt;
        }
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        return error ? std::nullopt : std::optional<std::uintmax_t>(size);
    }
    std::error_code Rename(const std::string& from, const std::string& to) override
    {
        std::error_code error;
        std::filesystem::rename(from, to, error);
        return error;
    }
    std::error_code Copy(const std::string& from, const std::string& to) override
    {
        std::error_code error;
        std::filesystem::copy_file(from, to, error);
        return error;
    }
    void Remove(const std::string& path) override
    {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
};

inline StoreFiles& StoreFiles::Disk()
{
    static DiskStoreFiles disk;
    return disk;
}

} // namespace platform
