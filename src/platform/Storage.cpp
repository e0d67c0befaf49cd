/*
 * Maps caller paths to absolute ones and reads, writes, checks and removes files under a data and
 * a cache folder. File operations go through Resolve first, which creates the folder concerned on
 * demand, so even a query such as Exists can make a directory. Text and byte writes share
 * WriteAtomically, and ReadText is built on ReadBytes. The filesystem calls that touch the disk
 * use their error_code forms, and failure reaches the caller as false or an empty optional. One
 * process-wide instance sits behind Get and Install.
 */
#include "platform/Storage.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* appFolder = "tumblezot";

// Unset, empty and relative values all give an empty path, so callers need only test empty().
fs::path AbsoluteEnvironmentPath(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

// True when `inner` lies strictly below `outer`, element by element.
bool IsStrictlyInside(const fs::path& inner, const fs::path& outer)
{
    // Whole elements are compared, not characters, so /d/app2 does not count as inside /d/app
    // although the text begins the same.
    auto innerIt = inner.begin();
    for (auto outerIt = outer.begin(); outerIt != outer.end(); ++outerIt, ++innerIt) {
        // A trailing separator shows up as an empty last element.
        if (outerIt->empty() && std::next(outerIt) == outer.end()) {
            break;
        }
        if (innerIt == inner.end() || *innerIt != *outerIt) {
            return false;
        }
    }
    // Something non-empty must be left over: /d/app/ against /d/app leaves only an empty element,
    // so a folder is not inside itself.
    for (; innerIt != inner.end(); ++innerIt) {
        if (!innerIt->empty()) {
            return true;
        }
    }
    return false;
}

// Built on first use, so it does not depend on the order in which globals are initialised; the
// reference lets Install replace the pointer.
std::unique_ptr<Storage>& Installed()
{
    static std::unique_ptr<Storage> storage;
    return storage;
}

} // namespace

// Nothing is checked or created here; Folder tests the paths at each use.
Storage::Storage(StorageLocations folders) : locations(std::move(folders)) {}

StorageLocations Storage::LocationsFromEnvironment(const fs::path& dataOverride)
{
    StorageLocations result;
    fs::path home = AbsoluteEnvironmentPath("HOME");
    if (!dataOverride.empty()) {
        // Taken as given, even when relative; Folder refuses a relative one later. The cache
        // folder below still comes from the environment.
        result.data = dataOverride;
    } else if (fs::path xdg = AbsoluteEnvironmentPath("XDG_DATA_HOME"); !xdg.empty()) {
        result.data = xdg / appFolder;
    } else if (!home.empty()) {
        result.data = home / ".local" / "share" / appFolder;
    }
    if (fs::path xdg = AbsoluteEnvironmentPath("XDG_CACHE_HOME"); !xdg.empty()) {
        result.cache = xdg / appFolder;
    } else if (!home.empty()) {
        result.cache = home / ".cache" / appFolder;
    }
    return result;
}

Storage& Storage::Get()
{
    std::unique_ptr<Storage>& storage = Installed();
    // Also true after Install(nullptr), so the next call reads the environment afresh.
    if (!storage) {
        storage = std::make_unique<Storage>(LocationsFromEnvironment());
    }
    return *storage;
}

std::unique_ptr<Storage> Storage::Install(std::unique_ptr<Storage> storage)
{
    // The old object is handed over, not destroyed: references obtained from Get stay valid as
    // long as the caller keeps the result. It is null when nothing was installed or created
    // before.
    std::unique_ptr<Storage> previous = std::move(Installed());
    Installed() = std::move(storage);
    return previous;
}

std::optional<fs::path> Storage::Folder(const fs::path& folder, const char* what) const
{
    if (folder.empty() || !folder.is_absolute()) {
        engine::Log::Error(std::string("The ") + what + " folder is not set to an absolute path");
        return std::nullopt;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // This test decides, not the result of create_directories, which is also false for a folder
    // that already existed. A plain file at the path fails here.
    if (!fs::is_directory(folder, error)) {
        engine::Log::Error(std::string("The ") + what + " folder " + folder.string() + " cannot be created");
        return std::nullopt;
    }
    return folder;
}

std::optional<fs::path> Storage::DataFolder() const
{
    return Folder(locations.data, "data");
}

std::optional<fs::path> Storage::CacheFolder() const
{
    return Folder(locations.cache, "cache");
}

std::optional<fs::path> Storage::Resolve(const fs::path& path) const
{
    if (path.empty()) {
        return std::nullopt;
    }
    if (path.is_absolute()) {
        // The app's own folders come into being on first use, whichever way they are named.
        fs::path normal = path.lexically_normal();
        // The cache is tested first: if it is nested in the data folder, creating it makes the
        // data folder as well. A failed creation is only logged, and the path is still returned.
        if (!locations.cache.empty() && IsStrictlyInside(normal, locations.cache.lexically_normal())) {
            CacheFolder();
        } else if (!locations.data.empty() && IsStrictlyInside(normal, locations.data.lexically_normal())) {
            DataFolder();
        }
        return path;
    }
    // Normalised before the test, so "a/../b" passes as "b" while "a/../../b" becomes "../b" and
    // is refused. This works on the text alone and does not look at links.
    fs::path normal = path.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        engine::Log::Error("Refused a path that leaves the data folder: " + path.string());
        return std::nullopt;
    }
    std::optional<fs::path> data = DataFolder();
    if (!data) {
        return std::nullopt;
    }
    return *data / normal;
}

bool Storage::Exists(const fs::path& path) const
{
    std::optional<fs::path> resolved = Resolve(path);
    std::error_code error;
    return resolved && fs::exists(*resolved, error);
}

bool Storage::DirectoryExists(const fs::path& path) const
{
    std::optional<fs::path> resolved = Resolve(path);
    std::error_code error;
    return resolved && fs::is_directory(*resolved, error);
}

std::optional<std::string> Storage::ReadText(const fs::path& path) const
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Storage::ReadBytes(const fs::path& path) const
{
    std::optional<fs::path> resolved = Resolve(path);
    if (!resolved) {
        return std::nullopt;
    }
    std::error_code error;
    // Folders and other non-regular files are turned away along with missing ones.
    if (!fs::is_regular_file(*resolved, error)) {
        engine::Log::Warning("No file to read at " + resolved->string());
        return std::nullopt;
    }
    std::ifstream in(*resolved, std::ios::binary);
    // Bytes are copied unchanged, and an empty file gives an empty vector, not none. The extra
    // parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        engine::Log::Error("Could not read " + resolved->string());
        return std::nullopt;
    }
    return bytes;
}

bool Storage::WriteText(const fs::path& path, std::string_view text) const
{
    return WriteAtomically(path, text.data(), text.size());
}

bool Storage::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) const
{
    return WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Storage::WriteAtomically(const fs::path& path, const char* data, std::size_t size) const
{
    std::optional<fs::path> resolved = Resolve(path);
    // A path such as "saves/" names no file. Parent folders below the data folder are not created
    // here, so "saves/slot" needs "saves" to exist.
    if (!resolved || !resolved->has_filename()) {
        engine::Log::Error("Cannot write to " + path.string());
        return false;
    }
    // The process id separates processes and the counter separates calls and threads within one.
    // The name extends the target's, which keeps both in one folder, because rename cannot cross
    // file systems.
    static std::atomic<unsigned> counter{0};
    fs::path folder = resolved->parent_path();
    fs::path temporary = *resolved;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    auto fail = [&](const char* step) {
        engine::Log::Error("Could not write " + resolved->string() + " (" + step + ": " +
                           std::strerror(errno) + ")");
        ::unlink(temporary.c_str());
        return false;
    };
    // O_EXCL refuses a name already in use. The target ends up with this file's mode, 0644 less
    // the umask, not with the mode of the file it replaces.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("create");
    }
    std::size_t written = 0;
    // One call may take only part of the data: of 10000 bytes it may accept 4096, and the next
    // pass offers the other 5904. With size 0 the loop is skipped and an empty file results.
    while (written < size) {
        ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(fd);
            return fail("write");
        }
        written += static_cast<std::size_t>(n);
    }
    // Must precede the rename; otherwise a power loss could leave the final name on contents that
    // never reached the disk.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("sync");
    }
    // Some file systems report a delayed write error only on close, so the result matters before
    // the old file is replaced.
    if (::close(fd) != 0) {
        return fail("close");
    }
    // Readers see either the old file or the new one. If the target is a link, the link itself is
    // replaced.
    if (::rename(temporary.c_str(), resolved->c_str()) != 0) {
        return fail("rename");
    }
    // Make the rename itself durable.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new contents are already in place, so trouble syncing the folder does not turn the
    // result into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool Storage::CreateDirectory(const fs::path& path) const
{
    std::optional<fs::path> resolved = Resolve(path);
    if (!resolved) {
        return false;
    }
    std::error_code error;
    fs::create_directories(*resolved, error);
    if (!fs::is_directory(*resolved, error)) {
        engine::Log::Error("Could not create the folder " + resolved->string());
        return false;
    }
    return true;
}

bool Storage::RemoveRecursive(const fs::path& path) const
{
    std::optional<fs::path> resolved = Resolve(path);
    if (!resolved) {
        return false;
    }
    // Resolve links in the folders above the target but not the target itself: a link is removed
    // as a link, never followed out of the app's folders.
    fs::path normal = resolved->lexically_normal();
    // A trailing separator leaves an empty file name; dropping it makes "saves/" name the folder
    // "saves".
    if (!normal.has_filename()) {
        normal = normal.parent_path();
    }
    std::error_code error;
    // The weak form accepts parts that do not exist, so a missing target can still be judged
    // against the roots.
    fs::path target = fs::weakly_canonical(normal.parent_path(), error) / normal.filename();
    if (error || !normal.has_filename()) {
        engine::Log::Error("Refused to remove " + resolved->string() + ": " + error.message());
        return false;
    }
    bool allowed = false;
    for (const fs::path& root : {locations.data, locations.cache}) {
        if (root.empty() || !root.is_absolute()) {
            continue;
        }
        // The roots are resolved like the target; otherwise a data folder reached through a link
        // would not match. Either root is enough, and neither root can itself be removed.
        fs::path canonicalRoot = fs::weakly_canonical(root, error);
        if (!error && IsStrictlyInside(target, canonicalRoot)) {
            allowed = true;
        }
    }
    if (!allowed) {
        engine::Log::Error("Refused to remove " + resolved->string() +
                           ": it is not inside the app's folders");
        return false;
    }
    // A missing target is no error for remove_all, so it ends in true.
    fs::remove_all(target, error);
    if (error) {
        engine::Log::Error("Could not remove " + target.string() + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace platform
