/*
 * Shows every hat of a manifest on its own figure, side by side. Start reads the manifest, creates
 * one figure per entry and loads that hat's numbered pictures. LateUpdate then visits the figures
 * and, whenever a figure's animation frame has changed, UpdateFigure places the hat and picks its
 * picture. Figures and manifest entries are matched by index, and pictures are found by hat name.
 */
#include "gameplay/TestHats.h"

#include <algorithm>
#include <string>

#include "core/ResourceLoader.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/character/TestWobzel.h"

namespace {

constexpr const char* HatManifest = "Hats/manifest";
// A hat's depth and turn when its placement does not give them.
constexpr float DefaultHatDepth = -0.01f;
constexpr float DefaultHatTurn = 0.0f;

// Hat names become parts of resource paths: letters, digits, '-' and '_' only.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

// A number of the manifest, written as a number or as text; `fallback` when absent or empty.
float NumberOr(const nlohmann::ordered_json& object, const char* key, float fallback)
{
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (found->is_number()) {
        return found->get<float>();
    }
    // Text that does not parse as a number also ends at the fallback.
    if (found->is_string()) {
        if (std::optional<double> parsed = engine::ParseDouble(found->get<std::string>())) {
            return static_cast<float>(*parsed);
        }
    }
    return fallback;
}

// A value outside 0 to `most` is replaced by the fallback, not clamped, and a fraction is cut off:
// 2.9 gives 2. The range is tested before the cast, so NaN and huge numbers never reach it.
int IntOr(const nlohmann::ordered_json& object, const char* key, int fallback, int most)
{
    const float value = NumberOr(object, key, static_cast<float>(fallback));
    return value >= 0.0f && value <= static_cast<float>(most) ? static_cast<int>(value) : fallback;
}

// An entry that is no object, or whose name is missing or not text, yields an empty name, which
// IsPlainName then refuses.
std::string NameOf(const nlohmann::ordered_json& entry)
{
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    return name != entry.end() && name->is_string() ? name->get<std::string>() : std::string();
}

} // namespace

void TestHats::Start()
{
    std::optional<nlohmann::ordered_json> manifest = engine::Resources::LoadJson(HatManifest);
    manifestRead = manifest.has_value() && manifest->is_object();
    if (!manifestRead) {
        engine::Log::Warning(std::string("hat bench: the hat manifest \"") + HatManifest +
                             "\" is missing or unreadable");
        return;
    }
    hatJSON = std::move(*manifest);
    const auto data = hatJSON.find("Data");
    if (data == hatJSON.end() || !data->is_array()) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    int n = 0;
    for (const nlohmann::ordered_json& entry : *data) {
        const std::string name = NameOf(entry);
        engine::GameObject* figure = eng.Instantiate(WobzelTemplate);
        // A template that cannot be copied ends the whole setup; figures made so far stay.
        if (figure == nullptr) {
            return;
        }
        figure->SetName(name);
        figure->transform()->SetPosition({FigureSpacing * static_cast<float>(n), 0.0f, 0.0f});
        figure->GetOrAddComponent<TestWobzel>();
        // Added before the name is checked, so an entry with a refused name still takes its slot
        // and figure i keeps matching entry i in LateUpdate.
        WobzelClones.push_back(figure);
        ++n;
        if (!IsPlainName(name)) {
            engine::Log::Warning("hat bench: hat name \"" + name + "\" is no plain name; no pictures");
            continue;
        }
        std::vector<std::shared_ptr<engine::Texture>>& textures = StoredTextures[name];
        const int frames = IntOr(entry, "frames", DefaultFrames, MaxFrames);
        // Files count from 1 and the list from 0, so "3.png" sits at index 2. A missing file is
        // stored as nullptr to keep the later pictures at their index.
        for (int k = 1; k <= frames; ++k) {
            const std::string path = "Hats/" + name + "/" + std::to_string(k) + ".png";
            textures.push_back(engine::Resources::FilePath(path)
                                   ? ResourceLoader::TextureFromBytes(path, true, TextureWrap::Clamp)
                                   : nullptr);
        }
    }
}

void TestHats::LateUpdate()
{
    const auto data = hatJSON.find("Data");
    for (std::size_t i = 0; i < WobzelClones.size(); ++i) {
        engine::GameObject* figure = WobzelClones[i].Get();
        if (figure == nullptr) {
            continue;
        }
        // While `play` is off, the chosen frame is set again on every call. `frame` counts from 1
        // and the animator from 0.
        if (auto* animator = figure->GetComponent<engine::SpriteAnimator>(); animator != nullptr && !play) {
            animator->SetFrame(frame - 1);
            animator->Stop();
        }
        // The bounds test covers a manifest without a usable list.
        if (manifestRead && data != hatJSON.end() && i < data->size()) {
            UpdateFigure(*figure, (*data)[i]);
        }
    }
}

void TestHats::UpdateFigure(engine::GameObject& figure, const nlohmann::ordered_json& entry)
{
    auto* animator = figure.GetComponent<engine::SpriteAnimator>();
    auto* marker = figure.GetComponent<TestWobzel>();
    const engine::SpriteAnimationClip* clip = animator != nullptr ? animator->CurrentClip() : nullptr;
    // Nothing is redone while the figure stays on the frame handled last, which avoids a new
    // sprite on every call.
    if (clip == nullptr || marker == nullptr || animator->CurrentFrame() == marker->lastFrame) {
        return;
    }
    const int current = animator->CurrentFrame();
    marker->lastFrame = current;
    engine::Transform* hat = figure.transform()->Find("Hat");
    if (hat == nullptr) {
        return;
    }
    const auto animations = hatJSON.find("Animations");
    if (animations != hatJSON.end() && animations->is_object()) {
        const auto byClip = animations->find(clip->name);
        if (byClip != animations->end() && byClip->is_object()) {
            // Placements are keyed by clip name and a frame number from 1, so animator frame 0
            // reads "1". Without a placement the hat stays where it was last put.
            const auto place = byClip->find(std::to_string(current + 1));
            if (place != byClip->end() && place->is_object()) {
                hat->SetLocalPosition({NumberOr(*place, "x", 0.0f), NumberOr(*place, "y", 0.0f),
                                       NumberOr(*place, "z", DefaultHatDepth)});
                hat->SetLocalEulerAngles({0.0f, 0.0f, NumberOr(*place, "rot", DefaultHatTurn)});
            }
        }
    }
    const auto stored = StoredTextures.find(NameOf(entry));
    if (stored == StoredTextures.end()) {
        return;
    }
    const bool framePictures = clip->name == "Wobzel_4" || clip->name == "Wobzel_5";
    // In these two clips the picture follows the animation: frame 3 shows index 3, which is
    // "4.png". Elsewhere the entry's "default" is used directly as an index from 0, so 2 shows
    // "3.png".
    const int index = framePictures ? current : IntOr(entry, "default", DefaultPicture, MaxFrames);
    if (index < 0 || index >= static_cast<int>(stored->second.size()) || stored->second[index] == nullptr) {
        return; // no picture: the figure keeps the hat it shows
    }
    if (auto* display = hat->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        display->SetSprite(engine::Sprite::Create(stored->second[index]));
        // The picture takes the place of the figure's placeholder hat.
        if (auto* placeholder = hat->gameObject()->GetComponent<engine::ToolkitSprite>()) {
            // Reached only once a real picture has been set, so a hat without pictures keeps its
            // placeholder.
            placeholder->SetEnabled(false);
        }
    }
}
