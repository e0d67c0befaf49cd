#pragma once

// Shared set-up of the libFuzzer harnesses: quiet logging, a scratch folder for parsers that read files,
// and the split of one input into several texts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"

namespace fuzz {

// Logging stays on (every line is still built and handed to the sinks) but nothing reaches the console.
inline void QuietLog()
{
    engine::Log::SetConsoleEnabled(false);
}

// The bytes as a text.
inline std::string Text(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut at every zero byte into at most `count` texts (missing ones empty), so one input can
// feed a parser several values.
inline std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size, std::size_t count)
{
    std::vector<std::string> parts(count);
    if (size == 0) {
        return parts;
    }
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    for (std::size_t part = 0; part < count && start <= size; ++part) {
        // The last part takes the rest, zero bytes included.
        const void* zero = part + 1 < count ? std::memchr(text + start, 0, size - start) : nullptr;
        const std::size_t end =
            zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : size;
        parts[part].assign(text + start, end - start);
        start = end + 1;
    }
    return parts;
}

// A folder of this process's own, in memory (/dev/shm) where the machine has it so that the stores'
// syncs cost nothing, else under the temporary folder; removed at exit.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tz-fuzz-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) {
            path = made;
        } else {
            std::abort();
        }
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Writes the bytes to a file in the folder (sub-folders made), replacing it; returns its path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const
    {
        std::filesystem::path file = path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    // Empties the folder.
    void Clear() const
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }

private:
    std::filesystem::path path;
};

// The scratch folder of this process, made on first use.
inline const ScratchFolder& Scratch()
{
    static const ScratchFolder folder;
    return folder;
}

} // namespace fuzz
