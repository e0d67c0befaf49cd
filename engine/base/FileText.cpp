/*
 * Reads a file into a string in fixed-size blocks under a byte limit. The file's type and size are
 * checked before it is opened, and the limit is enforced again on the bytes that really arrive.
 * Each failure sets `problem` and gives no text; on success `problem` is left as it was.
 */
#include "engine/base/FileText.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t maxBytes,
                                        std::string& problem)
{
    namespace fs = std::filesystem;
    try {
        std::error_code error;
        const fs::file_status status = fs::status(file, error);
        // Tested before the error code, since a missing file can set that too and would then be
        // reported as unreadable.
        if (status.type() == fs::file_type::not_found) {
            problem = "does not exist";
            return std::nullopt;
        }
        if (error) {
            problem = "cannot be read";
            return std::nullopt;
        }
        if (status.type() == fs::file_type::directory) {
            problem = "is a folder";
            return std::nullopt;
        }
        // Status follows symbolic links, so a link is judged by its target. Opening a pipe could
        // block, hence the check before fopen.
        if (status.type() != fs::file_type::regular) {
            problem = "is not a regular file";
            return std::nullopt;
        }
        const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
        const std::uintmax_t size = fs::file_size(file, error);
        // If the size cannot be had, reading goes on and the loop below applies the limit.
        if (!error && size > maxBytes) {
            problem = tooLarge;
            return std::nullopt;
        }
        std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
        if (!in) {
            problem = "cannot be read";
            return std::nullopt;
        }
        // The size may change while reading: never take in more than the limit.
        std::string text;
        char buffer[16384];
        while (true) {
            const std::size_t got = std::fread(buffer, 1, sizeof buffer, in.get());
            // The text never exceeds the limit, so this unsigned subtraction cannot wrap. With a
            // limit of 20000, a first block of 16384 leaves 3616, and a second block of 3617 or
            // more is refused.
            if (got > maxBytes - text.size()) {
                problem = tooLarge;
                return std::nullopt;
            }
            text.append(buffer, got);
            if (got < sizeof buffer) {
                break;
            }
        }
        // A short block means either the end of the file or a read error; only this check tells
        // them apart.
        if (std::ferror(in.get())) {
            problem = "cannot be read";
            return std::nullopt;
        }
        return text;
    } catch (const std::exception&) {
        problem = "cannot be read";
        return std::nullopt;
    }
}

} // namespace engine
