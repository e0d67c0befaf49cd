/*
 * Finds files by relative path under an ordered list of root folders and reads them as text, bytes
 * or JSON. The loaders share one search, Locate, which checks the path and then returns the first
 * regular file it meets; ListFolder walks the same roots on its own. The root list is state shared
 * by the whole process, filled on first use and replaced by SetRoots.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::vector<std::string>& RootSlot()
{
    static std::vector<std::string> roots = Resources::DefaultRoots();
    return roots;
}

// Order is priority within a root: a .json file wins over a .txt of the same name.
const char* const TextExtensions[] = {".json", ".txt", ".bytes", ""};
const char* const AnyExtensions[] = {"", ".bytes", ".png", ".jpg", ".json", ".txt", ".wav", ".ttf"};

std::optional<fs::path> Locate(std::string_view path, const char* const* extensions, size_t count)
{
    if (!Resources::IsSafePath(path)) {
        Log::Warning("Refused resource path: " + std::string(path));
        return std::nullopt;
    }
    // Roots outrank extensions: economy.txt in the first root is chosen before economy.json in the
    // second.
    for (const std::string& root : Resources::Roots()) {
        for (size_t i = 0; i < count; ++i) {
            fs::path candidate = fs::path(root) / (std::string(path) + extensions[i]);
            std::error_code ec;
            // The error-code form turns a failed check into no match instead of an exception.
            if (fs::is_regular_file(candidate, ec)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    // An empty file gives an empty string, not nullopt, which is kept for a file that can't be
    // opened.
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace

bool Resources::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Whole segments are compared: "a/../b" is refused, "a..b" is accepted.
        if (part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // File calls that take C strings end the name at a NUL, which would cut off the rest of the
    // path and the extension.
    return path.find('\0') == std::string_view::npos;
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    auto file = Locate(path, TextExtensions, std::size(TextExtensions));
    if (!file) {
        return std::nullopt;
    }
    return ReadFile(*file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path)
{
    auto file = Locate(path, AnyExtensions, std::size(AnyExtensions));
    if (!file) {
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view path)
{
    auto text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad input comes back as a discarded value.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("Malformed JSON resource: " + std::string(path));
        return std::nullopt;
    }
    return doc;
}

std::optional<std::string> Resources::FilePath(std::string_view path)
{
    auto file = Locate(path, AnyExtensions, std::size(AnyExtensions));
    if (!file) {
        return std::nullopt;
    }
    return file->string();
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, std::string_view extension)
{
    // The set both sorts the names and merges duplicates: tap.wav in two roots gives one "tap".
    std::set<std::string> names;
    if (!IsSafePath(folder)) {
        Log::Warning("Refused resource folder: " + std::string(folder));
        return {};
    }
    for (const std::string& root : Roots()) {
        fs::path dir = fs::path(root) / std::string(folder);
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                names.insert(entry.path().stem().string());
            }
        }
    }
    return {names.begin(), names.end()};
}

// Refers to the live list: SetRoots invalidates iterators and elements a caller still holds from
// it.
const std::vector<std::string>& Resources::Roots()
{
    return RootSlot();
}

void Resources::SetRoots(std::vector<std::string> roots)
{
    RootSlot() = std::move(roots);
}

std::vector<std::string> Resources::DefaultRoots()
{
    // First in the list, so its files win over those at the same path in a root added after it.
    std::vector<std::string> roots{TZ_RESOURCE_DIR};
#ifdef TZ_GENERATED_RESOURCE_DIR
    roots.emplace_back(TZ_GENERATED_RESOURCE_DIR);
#endif
    return roots;
}

} // namespace engine
