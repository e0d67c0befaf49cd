#include "engine/toolkit/SpriteLibrary.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePainter.h"
#include "engine/scene/Resources.h"
#include "engine/toolkit/SpriteCollection.h"

namespace engine {

namespace {

// Pages are drawn only once a sprite on them is shown, so smaller pages leave more unshown pictures
// undrawn; a picture larger than a page gets a page of its own size.
constexpr int PageSize = 1024;
constexpr int Padding = 2;

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

struct Placed {
    SpriteDescription description;
    // What the picture looks like: the description as written, so equal texts draw equal pictures.
    std::string look;
    // True when another picture on the same page looks the same.
    bool repeated = false;
    bool missing = false;
    int page = 0;
    int x = 0;
    int y = 0;
};

// Everything a description says about how its picture looks.
std::string PictureKey(const SpriteDescription& d)
{
    return d.name + "|" + d.shape + "|" + std::to_string(d.width) + "x" + std::to_string(d.height) + "|" +
           std::to_string(d.fill) + "|" + std::to_string(d.shade) + "|" + std::to_string(d.outline) + "|" +
           std::to_string(d.outlineWidth) + "|" + std::to_string(d.cornerRadius) + "|" +
           std::to_string(d.points) + "|" + std::to_string(d.labelColor) + "|" + d.label;
}

// The faces a collection's labels are drawn with. A face draws on one thread at a time, so each thread
// that paints pages (the main thread and a painter's) gets faces of its own, opened once it needs them;
// the main thread draws default-size labels with the library's face.
class LabelFaces {
public:
    const FontFace* For(const FontFace& standard, int size)
    {
        const int wanted = size > 0 ? size : standard.pixelSize();
        const bool onMain = !TexturePainter::OnPainterThread();
        if (onMain && wanted == standard.pixelSize()) {
            return &standard;
        }
        std::lock_guard<std::mutex> guard(lock);
        std::shared_ptr<const FontFace>& face = opened[{std::this_thread::get_id(), wanted}];
        if (!face) {
            face = std::shared_ptr<const FontFace>(FontFace::Open(FontFace::DefaultPath, wanted));
        }
        return face ? face.get() : (onMain ? &standard : nullptr);
    }

private:
    std::mutex lock;
    std::map<std::pair<std::thread::id, int>, std::shared_ptr<const FontFace>> opened;
};

// Where a collection's build reports bad entries: straight to the log, or kept to be logged later by the
// main thread when it was built on another.
class BuildNotes {
public:
    explicit BuildNotes(std::vector<LogRecord>* kept = nullptr) : kept(kept) {}

    void Write(LogLevel level, std::string text)
    {
        if (kept != nullptr) {
            kept->push_back({level, std::move(text)});
        } else {
            Log::Write(level, text);
        }
    }

private:
    std::vector<LogRecord>* kept;
};

// A collection from its document; what is wrong with it goes to `notes`. Touches nothing shared: safe on
// any thread.
std::shared_ptr<SpriteCollection> BuildCollection(const std::string& name, const nlohmann::json& document,
                                                  std::shared_ptr<const FontFace> labelFace,
                                                  BuildNotes& notes);

// A collection from its file's text, as Collection() loads it.
std::shared_ptr<SpriteCollection> ParseCollection(const std::string& name, const std::string& text,
                                                  std::shared_ptr<const FontFace> labelFace,
                                                  BuildNotes& notes)
{
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        notes.Write(LogLevel::Error, "SpriteLibrary: sprite collection '" + name + "' is not valid JSON");
        document = nlohmann::json::object();
    }
    return BuildCollection(name, document, std::move(labelFace), notes);
}

ArtImage Rasterise(const Placed& placed, const FontFace* face)
{
    return placed.missing ? PlaceholderArt::Missing(placed.description.width, placed.description.height)
                          : PlaceholderArt::Draw(placed.description, face);
}

} // namespace

// A collection laid out ahead and what its build had to say.
struct SpriteLibrary::Prepared {
    std::shared_ptr<SpriteCollection> collection;
    std::vector<LogRecord> notes;
};

SpriteLibrary::SpriteLibrary() = default;
SpriteLibrary::~SpriteLibrary() = default;

bool SpriteLibrary::HasCollection(const std::string& name) const
{
    return IsPlainName(name) && Resources::FilePath("Sprites/" + name).has_value();
}

std::shared_ptr<SpriteCollection> SpriteLibrary::Collection(const std::string& name)
{
    auto found = collections.find(name);
    if (found != collections.end()) {
        return found->second;
    }
    if (auto ahead = reading.find(name); ahead != reading.end()) {
        // Taken off the list first: should its build have thrown, the next use loads it plainly.
        const std::shared_future<std::shared_ptr<const Prepared>> ready = ahead->second;
        reading.erase(ahead);
        std::shared_ptr<const Prepared> prepared = ready.get();
        for (const LogRecord& note : prepared->notes) {
            Log::Write(note.level, note.text);
        }
        collections[name] = prepared->collection;
        return prepared->collection;
    }
    if (!labelFace) {
        labelFace = std::shared_ptr<const FontFace>(FontFace::Open(FontFace::DefaultPath, 18));
    }
    // The name only ever selects a file of the Sprites folder: anything but a plain name is refused.
    std::optional<std::string> text;
    if (IsPlainName(name)) {
        text = Resources::LoadText("Sprites/" + name);
    }
    BuildNotes notes;
    std::shared_ptr<SpriteCollection> collection;
    if (!text) {
        Log::Warning("SpriteLibrary: no sprite collection '" + name + "', its sprites show as placeholders");
        collection = BuildCollection(name, nlohmann::json::object(), labelFace, notes);
    } else {
        collection = ParseCollection(name, *text, labelFace, notes);
    }
    collections[name] = collection;
    return collection;
}

void SpriteLibrary::ReadAhead(const std::vector<std::string>& names)
{
    struct Job {
        std::string name;
        std::string text;
        std::promise<std::shared_ptr<const Prepared>> done;
    };
    std::vector<Job> jobs;
    for (const std::string& name : names) {
        if (collections.count(name) > 0 || reading.count(name) > 0 ||
            std::any_of(jobs.begin(), jobs.end(), [&name](const Job& job) { return job.name == name; }) ||
            !IsPlainName(name)) {
            continue;
        }
        // A collection without a file is left to Collection(), which says so when it is first used.
        std::optional<std::string> text = Resources::LoadText("Sprites/" + name);
        if (text) {
            jobs.push_back({name, std::move(*text), {}});
        }
    }
    if (jobs.empty()) {
        return;
    }
    if (!labelFace) {
        labelFace = std::shared_ptr<const FontFace>(FontFace::Open(FontFace::DefaultPath, 18));
    }
    std::vector<std::pair<std::string, std::shared_future<std::shared_ptr<const Prepared>>>> futures;
    for (Job& job : jobs) {
        futures.emplace_back(job.name, job.done.get_future().share());
    }
    auto work = [jobs = std::make_shared<std::vector<Job>>(std::move(jobs)), face = labelFace] {
        for (Job& job : *jobs) {
            auto prepared = std::make_shared<Prepared>();
            BuildNotes notes(&prepared->notes);
            try {
                prepared->collection = ParseCollection(job.name, job.text, face, notes);
                job.done.set_value(std::move(prepared));
            } catch (...) {
                job.done.set_exception(std::current_exception());
            }
        }
        FontFace::EndThread();
    };
    std::erase_if(readers, [](const std::future<void>& reader) {
        return reader.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    try {
        readers.push_back(std::async(std::launch::async, std::move(work)));
    } catch (const std::system_error&) {
        // No thread to spare: each collection is loaded when first used, as without reading ahead.
        return;
    }
    for (auto& [name, future] : futures) {
        reading.emplace(name, std::move(future));
    }
}

void SpriteLibrary::UnloadTextures(const std::string& name)
{
    auto found = collections.find(name);
    if (found != collections.end()) {
        found->second->UnloadTextures();
    }
}

void SpriteLibrary::OnReleaseUnusedAssets()
{
    for (auto& entry : collections) {
        entry.second->UnloadTextures();
    }
}

std::shared_ptr<Texture> SpriteLibrary::SharedPicture(const SpriteDescription& description)
{
    const std::string key = PictureKey(description);
    auto found = pictures.find(key);
    if (found != pictures.end()) {
        if (std::shared_ptr<Texture> alive = found->second.lock()) {
            return alive;
        }
    }
    std::erase_if(pictures, [](const auto& entry) { return entry.second.expired(); });
    auto picture = Texture::Painted(description.name, description.width, description.height, [description] {
        return PlaceholderArt::Draw(description, nullptr).rgba;
    });
    pictures[key] = picture;
    return picture;
}

void SpriteLibrary::ReportMissing(const std::string& collection, const std::string& sprite)
{
    if (reported.insert(collection + "/" + sprite).second) {
        Log::Warning("SpriteLibrary: sprite '" + sprite + "' missing from collection '" + collection +
                     "', drawing a placeholder");
    }
}

std::shared_ptr<SpriteCollection> SpriteLibrary::Build(const std::string& name,
                                                       const nlohmann::json& document,
                                                       std::shared_ptr<const FontFace> labelFace)
{
    BuildNotes notes;
    return BuildCollection(name, document, std::move(labelFace), notes);
}

namespace {

std::shared_ptr<SpriteCollection> BuildCollection(const std::string& name, const nlohmann::json& document,
                                                  std::shared_ptr<const FontFace> labelFace,
                                                  BuildNotes& notes)
{
    float ppu = 100.0f;
    if (document.is_object() && document.contains("ppu") && document["ppu"].is_number() &&
        document["ppu"].get<float>() > 0) {
        ppu = document["ppu"].get<float>();
    }
    std::vector<Placed> placed;
    if (document.is_object() && document.contains("sprites") && document["sprites"].is_object()) {
        for (const auto& [spriteName, entry] : document["sprites"].items()) {
            std::string error;
            std::vector<std::string> warnings;
            auto description = PlaceholderArt::Parse(spriteName, entry, error, &warnings);
            for (const std::string& warning : warnings) {
                notes.Write(LogLevel::Warning,
                            "SpriteLibrary: sprite '" + spriteName + "' of '" + name + "': " + warning);
            }
            Placed p;
            if (description) {
                p.description = *description;
                p.look = entry.dump();
            } else {
                notes.Write(LogLevel::Error,
                            "SpriteLibrary: sprite '" + spriteName + "' of '" + name + "': " + error);
                p.description.name = spriteName;
                p.missing = true;
            }
            placed.push_back(std::move(p));
        }
    }
    Placed placeholder;
    placeholder.description.name = "";
    placeholder.missing = true;
    placed.push_back(placeholder);
    for (Placed& p : placed) {
        if (p.missing) {
            p.look =
                "missing " + std::to_string(p.description.width) + "x" + std::to_string(p.description.height);
        }
    }

    // Shelf packing onto pages, tallest pictures first so each shelf wastes little height (the pages'
    // pixels are most of the game's memory); ties keep document order, so a reload lands every picture
    // where it was.
    std::vector<std::size_t> packOrder(placed.size());
    for (std::size_t i = 0; i < packOrder.size(); ++i) {
        packOrder[i] = i;
    }
    std::stable_sort(packOrder.begin(), packOrder.end(), [&placed](std::size_t a, std::size_t b) {
        const SpriteDescription& da = placed[a].description;
        const SpriteDescription& db = placed[b].description;
        return da.height != db.height ? da.height > db.height : da.width > db.width;
    });
    int page = 0;
    int penX = Padding;
    int penY = Padding;
    int shelf = 0;
    std::vector<int> pageHeights(1, 0);
    for (std::size_t index : packOrder) {
        Placed& p = placed[index];
        const int w = p.description.width;
        const int h = p.description.height;
        if (penX + w + Padding > PageSize && penX > Padding) {
            penX = Padding;
            penY += shelf + Padding;
            shelf = 0;
        }
        if (penY + h + Padding > PageSize && (penX > Padding || penY > Padding)) {
            ++page;
            pageHeights.push_back(0);
            penX = Padding;
            penY = Padding;
            shelf = 0;
        }
        p.page = page;
        p.x = penX;
        p.y = penY;
        penX += w + Padding;
        shelf = std::max(shelf, h);
        pageHeights[static_cast<std::size_t>(page)] =
            std::max(pageHeights[static_cast<std::size_t>(page)], penY + h + Padding);
    }
    std::map<std::pair<int, std::string>, int> looks;
    for (const Placed& p : placed) {
        ++looks[{p.page, p.look}];
    }
    for (Placed& p : placed) {
        p.repeated = looks[{p.page, p.look}] > 1;
    }
    std::vector<int> pageWidths(pageHeights.size(), 1);
    for (const Placed& p : placed) {
        int& w = pageWidths[static_cast<std::size_t>(p.page)];
        w = std::max(w, p.x + p.description.width + Padding);
    }

    std::vector<SpriteDefinition> definitions;
    for (const Placed& p : placed) {
        const float pw = static_cast<float>(pageWidths[static_cast<std::size_t>(p.page)]);
        const float ph = static_cast<float>(pageHeights[static_cast<std::size_t>(p.page)]);
        SpriteDefinition d;
        d.name = p.description.name;
        d.page = p.page;
        d.pixelsPerUnit = ppu;
        d.pixelSize = Vec2(static_cast<float>(p.description.width), static_cast<float>(p.description.height));
        const float halfW = d.pixelSize.x / ppu * 0.5f;
        const float halfH = d.pixelSize.y / ppu * 0.5f;
        d.positions = {{-halfW, -halfH, 0}, {halfW, -halfH, 0}, {halfW, halfH, 0}, {-halfW, halfH, 0}};
        const float u0 = static_cast<float>(p.x) / pw;
        const float u1 = static_cast<float>(p.x + p.description.width) / pw;
        // Rows are stored top first; v is up.
        const float v1 = 1.0f - static_cast<float>(p.y) / ph;
        const float v0 = 1.0f - static_cast<float>(p.y + p.description.height) / ph;
        d.uvs = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        d.uvRect = Rect::MinMax(u0, v0, u1, v1);
        d.indices = {0, 1, 2, 0, 2, 3};
        d.bounds = Bounds{Vec3(0, 0, 0), Vec3(halfW, halfH, 0)};
        std::vector<Vec2> path;
        for (const auto& [x, y] : PlaceholderArt::OutlinePath(p.description)) {
            path.emplace_back(x / ppu, y / ppu);
        }
        d.colliderPaths.push_back(std::move(path));
        definitions.push_back(std::move(d));
    }

    auto layout = std::make_shared<std::vector<Placed>>(std::move(placed));
    auto faces = std::make_shared<LabelFaces>();
    auto builder = [layout, labelFace, faces, pageWidths, pageHeights, name](int index) {
        const int w = pageWidths[static_cast<std::size_t>(index)];
        const int h = pageHeights[static_cast<std::size_t>(index)];
        // The page is painted when a renderer first takes it (or ahead of that on a painter's thread), and
        // again only should something ask for its pixels after the renderer let go of them. A software
        // renderer paints only the sprites in the rows its draws read, each sprite whole.
        auto paint = [layout, labelFace, faces, index](std::uint8_t* pixels, int pitch, int firstRow,
                                                       int endRow) {
            auto faceFor = [&](const Placed& p) {
                if (labelFace == nullptr || p.description.label.empty()) {
                    return labelFace.get();
                }
                return faces->For(*labelFace, p.description.labelSize);
            };
            // Pictures that look alike are drawn once per page.
            std::map<std::string, ArtImage> repeats;
            for (const Placed& p : *layout) {
                if (p.page != index || p.y >= endRow || p.y + p.description.height <= firstRow) {
                    continue;
                }
                ArtImage own;
                const ArtImage* image = &own;
                if (p.repeated) {
                    auto found = repeats.find(p.look);
                    if (found == repeats.end()) {
                        found = repeats.emplace(p.look, Rasterise(p, faceFor(p))).first;
                    }
                    image = &found->second;
                } else {
                    own = Rasterise(p, faceFor(p));
                }
                for (int y = 0; y < image->height; ++y) {
                    std::copy_n(image->rgba.begin() + static_cast<std::ptrdiff_t>(y) * image->width * 4,
                                image->width * 4,
                                pixels + static_cast<std::ptrdiff_t>(p.y + y) * pitch +
                                    static_cast<std::ptrdiff_t>(p.x) * 4);
                }
            }
        };
        return Texture::PaintedInRows(name + "#" + std::to_string(index), w, h, std::move(paint));
    };
    return std::make_shared<SpriteCollection>(name, std::move(definitions),
                                              static_cast<int>(pageHeights.size()), builder);
}

} // namespace

} // namespace engine
