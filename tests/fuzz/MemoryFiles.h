#pragma once

// Files in memory for the harnesses of the SQLite stores: one table of files that SQLite reaches as its
// default file system and the stores reach for their own file operations (platform::StoreFiles), so a
// store opens, reads, commits, and sets damaged files aside just as on a disk, but without a system
// call. Locks always succeed (one process, one thread); a sync does nothing.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "SqliteHeap.h"
#include "platform/StoreFiles.h"

namespace fuzz {

class MemoryFiles final : public platform::StoreFiles {
public:
    using Bytes = std::vector<char>;

    // Installs the files as SQLite's default file system and as the stores' files, until destroyed.
    MemoryFiles()
    {
        // One thread, and no allocation statistics: SQLite then takes no lock around its allocations. Its
        // memory comes from free lists of our own (SqliteHeap). No lookaside buffers: each of the many
        // connections a harness opens would otherwise take a large block for them. (These settings take
        // effect only before SQLite's first use.)
        sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
        (void)SqliteHeap::Install();
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
        // Pages of up to 4 kB come from one block made once, not from an allocation (zeroed, tracked and
        // quarantined by the sanitizer) per page of every connection; larger pages still get their own.
        // Column values are not affected: SQLite hands them out of the page or of their own allocation.
        int header = 0;
        sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header);
        const int slot = 4096 + header;
        static std::vector<char> pages(static_cast<std::size_t>(slot) * pageSlots);
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, pages.data(), slot, pageSlots);
        Register();
    }
    ~MemoryFiles() override
    {
        platform::StoreFiles::Install(nullptr);
        sqlite3_vfs_unregister(&vfs);
    }
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    // The files of a harness, installed on first use for the rest of the process.
    static MemoryFiles& Get()
    {
        static MemoryFiles* files = new MemoryFiles();
        return *files;
    }

    // Replaces the file at `path` with `bytes`.
    void Write(const std::string& path, std::string_view bytes)
    {
        table[path] = std::make_shared<Bytes>(bytes.begin(), bytes.end());
    }
    // The bytes of the file at `path` (empty when there is none).
    std::string Read(const std::string& path) const
    {
        auto it = table.find(path);
        return it == table.end() ? std::string() : std::string(it->second->begin(), it->second->end());
    }
    // Removes every file.
    void Clear() { table.clear(); }

    bool Exists(const std::string& path) override { return table.count(path) > 0; }
    std::optional<std::uintmax_t> Size(const std::string& path) override
    {
        auto it = table.find(path);
        return it == table.end() ? std::nullopt : std::optional<std::uintmax_t>(it->second->size());
    }
    std::error_code Rename(const std::string& from, const std::string& to) override
    {
        auto it = table.find(from);
        if (it == table.end()) {
            return std::make_error_code(std::errc::no_such_file_or_directory);
        }
        std::shared_ptr<Bytes> bytes = it->second;
        table.erase(it);
        table[to] = std::move(bytes);
        return {};
    }
    std::error_code Copy(const std::string& from, const std::string& to) override
    {
        auto it = table.find(from);
        if (it == table.end()) {
            return std::make_error_code(std::errc::no_such_file_or_directory);
        }
        if (table.count(to) > 0) {
            return std::make_error_code(std::errc::file_exists);
        }
        table[to] = std::make_shared<Bytes>(*it->second);
        return {};
    }
    void Remove(const std::string& path) override { table.erase(path); }

private:
    // An open file: SQLite's header first, then the bytes it reads and writes (kept alive by the open
    // file even after the name is removed, as on a disk).
    struct OpenFile {
        sqlite3_file base;
        MemoryFiles* owner;
        std::shared_ptr<Bytes>* bytes;
        std::string* deleteOnClose;
    };

    static MemoryFiles& Self(sqlite3_vfs* vfs) { return *static_cast<MemoryFiles*>(vfs->pAppData); }
    static Bytes& BytesOf(sqlite3_file* file) { return **reinterpret_cast<OpenFile*>(file)->bytes; }
    static sqlite3_vfs* System() { return sqlite3_vfs_find("unix"); }

    void Register()
    {
        methods.iVersion = 1;
        methods.xClose = [](sqlite3_file* file) {
            auto* open = reinterpret_cast<OpenFile*>(file);
            if (open->deleteOnClose) {
                open->owner->table.erase(*open->deleteOnClose);
                delete open->deleteOnClose;
            }
            delete open->bytes;
            return SQLITE_OK;
        };
        methods.xRead = [](sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
            const Bytes& bytes = BytesOf(file);
            const auto start = static_cast<std::size_t>(offset);
            const std::size_t wanted = static_cast<std::size_t>(amount);
            const std::size_t got = start < bytes.size() ? std::min(wanted, bytes.size() - start) : 0;
            if (got > 0) {
                std::memcpy(out, bytes.data() + start, got);
            }
            if (got < wanted) {
                std::memset(static_cast<char*>(out) + got, 0, wanted - got);
                return SQLITE_IOERR_SHORT_READ;
            }
            return SQLITE_OK;
        };
        methods.xWrite = [](sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
            Bytes& bytes = BytesOf(file);
            const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(amount);
            if (bytes.size() < end) {
                bytes.resize(end);
            }
            std::memcpy(bytes.data() + offset, data, static_cast<std::size_t>(amount));
            return SQLITE_OK;
        };
        methods.xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
            BytesOf(file).resize(static_cast<std::size_t>(size));
            return SQLITE_OK;
        };
        methods.xSync = [](sqlite3_file*, int) { return SQLITE_OK; };
        methods.xFileSize = [](sqlite3_file* file, sqlite3_int64* size) {
            *size = static_cast<sqlite3_int64>(BytesOf(file).size());
            return SQLITE_OK;
        };
        methods.xLock = [](sqlite3_file*, int) { return SQLITE_OK; };
        methods.xUnlock = [](sqlite3_file*, int) { return SQLITE_OK; };
        methods.xCheckReservedLock = [](sqlite3_file*, int* reserved) {
            *reserved = 0;
            return SQLITE_OK;
        };
        methods.xFileControl = [](sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; };
        methods.xSectorSize = [](sqlite3_file*) { return 4096; };
        methods.xDeviceCharacteristics = [](sqlite3_file*) { return 0; };

        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(OpenFile));
        vfs.mxPathname = 1024;
        vfs.zName = "fuzz-memory";
        vfs.pAppData = this;
        vfs.xOpen = [](sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags, int* outFlags) {
            MemoryFiles& files = Self(self);
            auto* open = reinterpret_cast<OpenFile*>(file);
            open->base.pMethods = nullptr;
            std::shared_ptr<Bytes> bytes;
            std::string* deleteOnClose = nullptr;
            if (name == nullptr) {
                // A temporary file of SQLite's own: nameless, gone at close.
                bytes = std::make_shared<Bytes>();
            } else {
                auto it = files.table.find(name);
                if (it != files.table.end()) {
                    if ((flags & SQLITE_OPEN_EXCLUSIVE) != 0) {
                        return SQLITE_CANTOPEN;
                    }
                    bytes = it->second;
                } else if ((flags & SQLITE_OPEN_CREATE) != 0) {
                    bytes = std::make_shared<Bytes>();
                    files.table[name] = bytes;
                } else {
                    return SQLITE_CANTOPEN;
                }
                if ((flags & SQLITE_OPEN_DELETEONCLOSE) != 0) {
                    deleteOnClose = new std::string(name);
                }
            }
            open->owner = &files;
            open->bytes = new std::shared_ptr<Bytes>(std::move(bytes));
            open->deleteOnClose = deleteOnClose;
            open->base.pMethods = &files.methods;
            if (outFlags) {
                *outFlags = flags;
            }
            return SQLITE_OK;
        };
        vfs.xDelete = [](sqlite3_vfs* self, const char* name, int) {
            return Self(self).table.erase(name) > 0 ? SQLITE_OK : SQLITE_IOERR_DELETE_NOENT;
        };
        vfs.xAccess = [](sqlite3_vfs* self, const char* name, int, int* result) {
            *result = Self(self).table.count(name) > 0 ? 1 : 0;
            return SQLITE_OK;
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            sqlite3_snprintf(size, out, "%s", name);
            return SQLITE_OK;
        };
        vfs.xDlOpen = nullptr;
        vfs.xDlError = nullptr;
        vfs.xDlSym = nullptr;
        vfs.xDlClose = nullptr;
        vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) {
            return System()->xRandomness(System(), size, out);
        };
        vfs.xSleep = [](sqlite3_vfs*, int microseconds) { return System()->xSleep(System(), microseconds); };
        vfs.xCurrentTime = [](sqlite3_vfs*, double* now) { return System()->xCurrentTime(System(), now); };
        vfs.xGetLastError = [](sqlite3_vfs*, int, char*) { return 0; };
        vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
            return System()->xCurrentTimeInt64(System(), now);
        };
        if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) {
            std::abort();
        }
        platform::StoreFiles::Install(this);
    }

    // Pages held at once by all connections together before SQLite allocates more.
    static constexpr int pageSlots = 1024;

    std::map<std::string, std::shared_ptr<Bytes>> table;
    sqlite3_io_methods methods{};
    sqlite3_vfs vfs{};
};

} // namespace fuzz
