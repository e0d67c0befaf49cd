/*
 * Turns animation JSON into library items, sequences, layers and key frames, and builds one child
 * object per layer position, shared by all sequences. Rebuild runs Clear, ParseJSON,
 * SetupSequences and Draw in that order, each relying on the state the one before it left. Items
 * and sequences are stored as parallel key and value lists, from which RestoreData derives the
 * tables that LibraryItem and Sequence search. Numbers out of range are clamped, and unusable
 * items or sequences are dropped with a warning. Operations that need a concrete renderer only
 * warn here; a derived class supplies them.
 */
#include "presentation/kivo/KivoBaseAnimator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Engine.h"
#include "presentation/kivo/KivoUtils.h"
#include "presentation/kivo/WaitForKivoAnimationComplete.h"

using engine::JsonReader;
using engine::Log;

namespace {

// Any text other than the two tested gives SingleFrame, without a warning.
KivoFrameLoopType FrameLoopFromText(const std::string& text)
{
    if (text == "loop") {
        return KivoFrameLoopType::Loop;
    }
    if (text == "once") {
        return KivoFrameLoopType::PlayOnce;
    }
    return KivoFrameLoopType::SingleFrame;
}

// Ranges of the numbers of the animation data. Authored data stays far inside them; beyond them a value
// could only overflow the frame arithmetic, spin the skew unwinding or hang the drawing.
constexpr double MaxItemFrames = 9999; // frame images are numbered with four digits
constexpr double MaxPixels = 1e6;      // positions and offsets, in authoring pixels
constexpr double MaxScale = 1e4;
constexpr double MaxSkew = 3600; // ten turns
constexpr double MaxCurveValue = 1e3;
constexpr double MinFps = 0.01;
constexpr double MaxFps = 1000;
// Together with MinFps this limits a duration to 1e6 / 0.01 = 1e8 seconds.
constexpr double MaxSequenceFrames = 1e6;
// Turns of one unwinding that are logged; further turns are made silently.
constexpr int MaxLoggedTurns = 10;

// Brings `next` within 180 degrees of `from` by whole turns, logging each turn.
float UnwindSkew(float from, float next, const char* axis, const std::string& layerName)
{
    // Differences of up to 180 degrees either way, 180 included, are left alone.
    const double difference = static_cast<double>(next) - static_cast<double>(from);
    if (std::fabs(difference) <= 180.0) {
        return next;
    }
    // The turns to take, counted at once: a value far away would take forever one turn at a time.
    double turns = std::floor(std::fabs(difference) / 360.0);
    // What remains after the full turns decides on one more. From 0 to 540: one turn, rest 180,
    // result 180. From 0 to 600: one turn, rest 240, so a second turn and the result -120.
    double rest = std::fabs(difference) - turns * 360.0;
    if (rest > 180.0) {
        turns += 1.0;
    }
    for (int i = 0; i < static_cast<int>(std::min(turns, static_cast<double>(MaxLoggedTurns))); ++i) {
        Log::Info(std::string("Adjusting ") + axis + " on layer: " + layerName +
                  ". This may produce unexpected results.");
    }
    // The turns take the sign of the difference, so the value moves toward `from` on both sides:
    // from 0, -350 becomes -350 + 360 = 10.
    return static_cast<float>(static_cast<double>(next) - std::copysign(turns * 360.0, difference));
}

} // namespace

KivoBaseAnimator::~KivoBaseAnimator() = default;

void KivoBaseAnimator::Awake()
{
    // The tables come first, because LibraryItem and Sequence find nothing until they are built.
    RestoreData();
    Draw(false);
}

void KivoBaseAnimator::Start()
{
    // An animator that is already playing by now keeps its sequence; the default is chosen only
    // while paused.
    if (shouldDefault && isPaused) {
        if (sequencesByNameKeys.empty()) {
            Log::Warning("KivoBaseAnimator: '" + gameObject()->name() + "' has no sequences to play");
        } else {
            int index = defaultSequenceIndex;
            if (index < 0 || index >= static_cast<int>(sequencesByNameKeys.size())) {
                Log::Warning("KivoBaseAnimator: default sequence " + std::to_string(index) + " of '" +
                             gameObject()->name() + "' does not exist, using the first one");
                index = 0;
            }
            SetSequence(sequencesByNameKeys[static_cast<std::size_t>(index)], 0.0f, true, false,
                        defaultLoopType, -1);
        }
    }
    // Comes after the default sequence is chosen, so that Play starts that one.
    if (playAutomatically) {
        Play();
    }
}

void KivoBaseAnimator::Rebuild()
{
    // Clear does not reset layerOffset, so the present layer spacing carries over.
    Rebuild(layerOffset);
}

void KivoBaseAnimator::Rebuild(float offset)
{
    // This also resets the default sequence, the default loop type and playAutomatically, so a
    // caller has to set those after Rebuild, not before.
    Clear();
    layerOffset = offset;
    // Without JSON the animator stays cleared and paused, with no layers.
    if (jsonText.empty()) {
        return;
    }
    ParseJSON();
    SetupSequences();
    Draw(false);
}

// Returns the animator to a blank, paused state. jsonText and layerOffset are left alone because
// Rebuild still needs them.
void KivoBaseAnimator::Clear()
{
    for (auto& layer : layers) {
        if (engine::GameObject* object = layer.Get()) {
            // Immediate destruction keeps old layers from standing beside the new ones that
            // Rebuild creates in the same call.
            engine::Engine::Current().DestroyImmediate(object);
        }
    }
    layers.clear();
    sequenceTime = 0.0f;
    // currentSequence is a copy, so emptying the lists below would not clear it.
    currentSequence = KivoSequenceData{};
    defaultSequenceIndex = 0;
    defaultLoopType = KivoLoopType::Once;
    playAutomatically = false;
    libraryItemsByIDKeys.clear();
    libraryItemsByIDValues.clear();
    sequencesByNameKeys.clear();
    sequencesByNameValues.clear();
    tintLayers.clear();
    invisibleLayers.clear();
    placeholderLayers.clear();
    libraryItemsByID.clear();
    sequencesByName.clear();
    restoredLibraryKeys.clear();
    restoredSequenceKeys.clear();
    // Forces the next RestoreData to rebuild, even if the new keys equal the old ones.
    tablesBuilt = false;
    // Forgetting what was reported lets the next animation data warn afresh.
    reportedMissingSymbols.clear();
    reportedOutOfRange.clear();
    jsonData.reset();
    Pause();
}

void KivoBaseAnimator::ParseJSON()
{
    jsonData = engine::ParseJson(jsonText);
    // On a parse failure the lists stay as they were, which after Clear means empty, and the
    // tables are brought in line with them.
    if (!jsonData) {
        Log::Warning("KivoBaseAnimator: the animation JSON of '" + gameObject()->name() +
                     "' is not valid JSON");
        RestoreData();
        return;
    }
    const JsonReader root(*jsonData);
    ParseLibrary(root["library"]);
    ParseSequences(root["sequences"]);
    // Must follow both parsers, since the tables are made from the key lists they fill.
    RestoreData();
}

void KivoBaseAnimator::ParseLibrary(JsonReader libraryNode)
{
    libraryItemsByIDKeys.clear();
    libraryItemsByIDValues.clear();
    for (const JsonReader& node : libraryNode.Elements()) {
        KivoLibraryItemData item;
        item.id = node["id"].AsInt();
        item.name = node["name"].AsString();
        item.frames = node["frames"].AsInt();
        // A count of zero or less is not clamped: that would raise it to 1 and carry an item
        // without frames past the check below. A count of 20000 becomes 9999.
        if (item.frames > 0) {
            item.frames = static_cast<int>(BoundedNumber(node, "frames", 1, MaxItemFrames, 1));
        }
        item.offset =
            engine::Vec2(static_cast<float>(BoundedNumber(node, "offsetX", -MaxPixels, MaxPixels, 0)),
                         static_cast<float>(BoundedNumber(node, "offsetY", -MaxPixels, MaxPixels, 0)));
        // Frame numbers are taken modulo the frame count, and key frames find items by id: an item
        // without frames, or one whose id is taken, could only draw wrong.
        if (item.frames < 1) {
            Log::Warning("Ignoring library item [" + item.name + "] because it has no frames");
            continue;
        }
        // The first item with an id wins; later ones are dropped.
        if (std::find(libraryItemsByIDKeys.begin(), libraryItemsByIDKeys.end(), item.id) !=
            libraryItemsByIDKeys.end()) {
            Log::Warning("Ignoring library item [" + item.name + "] because its id " +
                         std::to_string(item.id) + " is already used");
            continue;
        }
        // Key and value are pushed together, because the same position in both lists must mean the
        // same item.
        libraryItemsByIDKeys.push_back(item.id);
        libraryItemsByIDValues.push_back(std::move(item));
    }
}

void KivoBaseAnimator::ParseSequences(JsonReader sequencesNode)
{
    sequencesByNameKeys.clear();
    sequencesByNameValues.clear();
    for (const JsonReader& node : sequencesNode.Elements()) {
        std::optional<KivoSequenceData> sequence = ParseSequence(node);
        // A rejected sequence has already logged its reason, and the others are still read.
        if (!sequence) {
            continue;
        }
        // Sequences are looked up by name, so only the first of each name is kept.
        if (std::find(sequencesByNameKeys.begin(), sequencesByNameKeys.end(), sequence->name) !=
            sequencesByNameKeys.end()) {
            Log::Warning("Ignoring Duplicate Sequence! [" + sequence->name + "]");
            continue;
        }
        sequencesByNameKeys.push_back(sequence->name);
        sequencesByNameValues.push_back(std::move(*sequence));
    }
}

std::optional<KivoSequenceData> KivoBaseAnimator::ParseSequence(JsonReader sequenceNode)
{
    KivoSequenceData sequence;
    sequence.name = sequenceNode["name"].AsString();
    sequence.fps = sequenceNode["fps"].AsFloat();
    sequence.frames = sequenceNode["frames"].AsInt();
    // Time runs as frames / fps and loops wrap by the duration: both must be above 0.
    if (!(sequence.fps > 0.0f) || !std::isfinite(sequence.fps)) {
        // A NaN fps ends here too, since the negated comparison is true for it.
        Log::Warning("Ignoring sequence [" + sequence.name + "] because its fps is not above 0");
        return std::nullopt;
    }
    if (sequence.frames < 1) {
        Log::Warning("Ignoring sequence [" + sequence.name + "] because it has no frames");
        return std::nullopt;
    }
    if (sequence.fps < MinFps || sequence.fps > MaxFps || sequence.frames > MaxSequenceFrames) {
        Log::Warning("Ignoring sequence [" + sequence.name + "] because its fps or frames are out of range");
        return std::nullopt;
    }
    // 48 frames at 24 fps last 2 seconds.
    sequence.duration = static_cast<float>(sequence.frames) / sequence.fps;
    int index = 0;
    for (const JsonReader& layerNode : sequenceNode["layers"].Elements()) {
        KivoLayerData layer = ParseLayer(layerNode);
        // Counts layers without key frames too, so the index equals the layer's position in the
        // sequence and its slot in `layers`.
        layer.layerIndex = index++;
        sequence.layers.push_back(std::move(layer));
    }
    for (const JsonReader& triggerNode : sequenceNode["triggers"].Elements()) {
        sequence.triggers.push_back(ParseTrigger(triggerNode));
    }
    return sequence;
}

KivoTriggerData KivoBaseAnimator::ParseTrigger(JsonReader triggerNode)
{
    KivoTriggerData trigger;
    trigger.name = triggerNode["name"].AsString();
    trigger.frameIndex = triggerNode["frame"].AsInt();
    return trigger;
}

KivoLayerData KivoBaseAnimator::ParseLayer(JsonReader layerNode)
{
    KivoLayerData layer;
    layer.name = layerNode["name"].AsString();
    for (const JsonReader& frameNode : layerNode["frames"].Elements()) {
        layer.frames.push_back(ParseFrame(frameNode));
    }
    // A tween between two skews more than half a turn apart would spin the long way round.
    for (std::size_t i = 0; i + 1 < layer.frames.size(); ++i) {
        const KivoFrameData& from = layer.frames[i];
        // Without a tween nothing is interpolated toward the next key frame, so its skew may
        // differ by any amount.
        if (!from.tween) {
            continue;
        }
        // Changed in place, so a correction carries on to the next pair. With tweened skews 170,
        // -170 and -150, the second becomes 190, and the third, compared with 190, becomes 210.
        KivoFrameData& next = layer.frames[i + 1];
        next.skewX = UnwindSkew(from.skewX, next.skewX, "skewX", layer.name);
        next.skewY = UnwindSkew(from.skewY, next.skewY, "skewY", layer.name);
    }
    return layer;
}

KivoFrameData KivoBaseAnimator::ParseFrame(JsonReader frameNode)
{
    KivoFrameData frame;
    // Reads a value limited alike on both sides of zero; one that is not finite becomes 0.
    auto number = [&](const JsonReader node, const char* key, double limit) {
        return static_cast<float>(BoundedNumber(node, key, -limit, limit, 0));
    };
    frame.frameIndex = static_cast<int>(BoundedNumber(frameNode, "frameIndex", 0, MaxSequenceFrames, 0));
    frame.symbolID = frameNode["id"].AsInt();
    frame.loop = FrameLoopFromText(frameNode["loop"].AsString());
    frame.firstFrame = static_cast<int>(BoundedNumber(frameNode, "firstFrame", 0, MaxSequenceFrames, 0));
    frame.alpha = static_cast<float>(BoundedNumber(frameNode, "alpha", 0, 1, 0));
    frame.visible = frameNode["visible"].AsBool();
    frame.x = number(frameNode, "x", MaxPixels);
    frame.y = number(frameNode, "y", MaxPixels);
    frame.scaleX = number(frameNode, "scaleX", MaxScale);
    frame.scaleY = number(frameNode, "scaleY", MaxScale);
    frame.skewX = number(frameNode, "skewX", MaxSkew);
    frame.skewY = number(frameNode, "skewY", MaxSkew);
    // The key's presence alone turns the tween on; its value supplies the curve points.
    if (frameNode.Has("tween")) {
        frame.tween = true;
        const JsonReader curve = frameNode["tween"];
        for (std::size_t k = 0; k < frame.tweenCurve.size(); ++k) {
            frame.tweenCurve[k] =
                engine::Vec2(number(curve[k], "x", MaxCurveValue), number(curve[k], "y", MaxCurveValue));
        }
    }
    if (frameNode.Has("tintColor")) {
        const std::string hex = frameNode["tintColor"].AsString();
        // The tint is switched on only when the colour can be read; otherwise the frame keeps its
        // untinted defaults and tintPercent is not looked at.
        if (std::optional<engine::Color> color = KivoUtils::HexToColor(hex)) {
            frame.tint = true;
            frame.tintColor = *color;
            frame.tintPercent = static_cast<float>(BoundedNumber(frameNode, "tintPercent", 0, 1, 0));
        } else {
            Log::Warning("Ignoring tintColor [" + hex + "] at frame " + std::to_string(frame.frameIndex) +
                         ": it is not six hexadecimal digits");
        }
    }
    return frame;
}

// Returns the number under `key` when it lies in lo..hi, both ends included. A finite value
// outside goes to the nearer end, so an alpha of 1.5 becomes 1. NaN and the infinities give the
// fallback.
double KivoBaseAnimator::BoundedNumber(JsonReader node, const char* key, double lo, double hi,
                                       double fallback)
{
    const double value = node[key].AsDouble();
    if (value >= lo && value <= hi) {
        return value;
    }
    // insert reports true only for a key not yet in the set, so each key warns once until Clear,
    // however many frames carry bad values.
    if (reportedOutOfRange.insert(key).second) {
        Log::Warning("KivoBaseAnimator: \"" + std::string(key) + "\" of '" + gameObject()->name() +
                     "' is out of range (" + engine::FormatInvariant(lo) + " to " +
                     engine::FormatInvariant(hi) + "); such values are clamped");
    }
    return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

// Links the layers of every sequence to objects by position: layer 2 of each sequence uses
// layers[2], which the first sequence with key frames there creates. Needs freshly parsed
// sequences and, to avoid leaving old objects behind, a preceding Clear.
void KivoBaseAnimator::SetupSequences()
{
    // This drops only the handles; destroying the objects is Clear's work.
    layers.clear();
    tintLayers.clear();
    for (std::size_t s = 0; s < sequencesByNameKeys.size() && s < sequencesByNameValues.size(); ++s) {
        KivoSequenceData& sequence = sequencesByNameValues[s];
        for (std::size_t i = 0; i < sequence.layers.size(); ++i) {
            // A working copy, written back into the sequence once it is linked.
            KivoLayerData layer = sequence.layers[i];
            if (layer.frames.empty()) {
                Log::Warning("Removing layer [" + layer.name +
                             "] because it has no frames. Make sure the Flash layer contains a symbol.");
                // The layer stays in the sequence without an object, so the positions of the
                // layers after it do not shift.
                continue;
            }
            engine::GameObject* layerObject = nullptr;
            IKivoSprite* sprite = nullptr;
            if (i < layers.size()) {
                layerObject = layers[i].Get();
            }
            if (layerObject != nullptr) {
                // The object was made for an earlier sequence and has its renderer already; only
                // the links are renewed.
                sprite = layerObject->GetComponent<IKivoSprite>();
            } else {
                layerObject = SetupLayerObject("layer_" + std::to_string(i));
                const KivoFrameData& first = layer.frames.front();
                // The data's y points down and the scene's up, hence the minus. Depth grows with
                // the index: with layerOffset 0.1, layer 3 sits at z 0.3.
                layerObject->transform()->SetLocalPosition(
                    engine::Vec3(first.x, -first.y, layerOffset * static_cast<float>(layer.layerIndex)));
                // New layer objects start inactive, and nothing in this setup turns them on.
                layerObject->SetActive(false);
                sprite = CreateSpriteForLayer(*layerObject);
                // A position whose layer had no frames in earlier sequences keeps an empty slot, so
                // position i always holds the object of layer i.
                if (i < layers.size()) {
                    layers[i] = layerObject;
                } else {
                    // With one object made and i at 3, this adds empty slots 1 and 2, and the new
                    // object lands in slot 3.
                    layers.resize(i);
                    layers.emplace_back(layerObject);
                }
            }
            // The sprite receives the layer before the links are filled in; the layer then
            // receives the sprite, and last its object.
            sprite = AssignLayerToSprite(layer, sprite);
            KivoLayerData linked = AssignSpriteToLayer(sprite, layer);
            linked.layerObject = layerObject;
            sequence.layers[i] = std::move(linked);
            SetLayerShouldTint(layer.name, true);
        }
    }
    if (!sequencesByNameValues.empty()) {
        // Copied only after the loop, so that the layers of currentSequence carry their objects
        // and sprites. The clamp keeps the index inside the list.
        const int index =
            std::clamp(defaultSequenceIndex, 0, static_cast<int>(sequencesByNameValues.size()) - 1);
        currentSequence = sequencesByNameValues[static_cast<std::size_t>(index)];
    }
    // Uses currentSequence, so it has to come after the copy above.
    UpdateLayerNames();
    engine::GameObject* own = gameObject();
    engine::GameObject* parent = own->parent();
    // Done after the layer objects exist, so they take on the same rendering layer as the
    // animator: the parent's, or its own when it has no parent.
    own->SetLayerRecursively(parent != nullptr ? parent->layer() : own->layer());
}

// The objects are shared between sequences, so their names follow the current one: layer 2 called
// "arm" names its object "2-arm".
void KivoBaseAnimator::UpdateLayerNames()
{
    for (std::size_t i = 0; i < currentSequence.layers.size(); ++i) {
        if (engine::GameObject* object = currentSequence.layers[i].layerObject.Get()) {
            object->SetName(std::to_string(i) + "-" + currentSequence.layers[i].name);
        }
    }
}

void KivoBaseAnimator::RestoreData()
{
    // The tables map keys to positions in the stored lists; they change only when the key lists do.
    if (tablesBuilt && restoredLibraryKeys == libraryItemsByIDKeys &&
        restoredSequenceKeys == sequencesByNameKeys) {
        return;
    }
    // The tables hold positions, not pointers, so they stay right when values are replaced under
    // unchanged keys.
    libraryItemsByID.clear();
    // Stops at the shorter list, so a key without a value gets no entry.
    for (std::size_t i = 0; i < libraryItemsByIDKeys.size() && i < libraryItemsByIDValues.size(); ++i) {
        libraryItemsByID[libraryItemsByIDKeys[i]] = i;
    }
    sequencesByName.clear();
    for (std::size_t i = 0; i < sequencesByNameKeys.size() && i < sequencesByNameValues.size(); ++i) {
        sequencesByName[sequencesByNameKeys[i]] = i;
    }
    // Kept as copies for the comparison at the top of the next call.
    restoredLibraryKeys = libraryItemsByIDKeys;
    restoredSequenceKeys = sequencesByNameKeys;
    tablesBuilt = true;
}

// Null for an unknown id. The pointer leads into the stored list, so it must not be kept across a
// Clear or a new parse.
const KivoLibraryItemData* KivoBaseAnimator::LibraryItem(int id) const
{
    auto found = libraryItemsByID.find(id);
    // The second test covers a list that has become shorter since the tables were built.
    if (found == libraryItemsByID.end() || found->second >= libraryItemsByIDValues.size()) {
        return nullptr;
    }
    return &libraryItemsByIDValues[found->second];
}

// Null for an unknown name; as with LibraryItem, the pointer lasts only until the list changes.
const KivoSequenceData* KivoBaseAnimator::Sequence(const std::string& name) const
{
    auto found = sequencesByName.find(name);
    if (found == sequencesByName.end() || found->second >= sequencesByNameValues.size()) {
        return nullptr;
    }
    return &sequencesByNameValues[found->second];
}

::WaitForKivoAnimationComplete KivoBaseAnimator::WaitForKivoAnimationComplete()
{
    // The leading :: names the class, which this method of the same name hides here.
    return ::WaitForKivoAnimationComplete(*this);
}

// Layer operations without a renderer ------------------------------------------------------------------

void KivoBaseAnimator::WarnNotOverridden(const char* operation)
{
    // The defaults below log through this and return a neutral value, so a call that reaches them
    // does not stop the program.
    Log::Warning(std::string(operation) + " should be overridden!!!");
}

IKivoSprite* KivoBaseAnimator::SpriteForLayer(const KivoLayerData&)
{
    WarnNotOverridden("SpriteForLayer");
    return nullptr;
}

void KivoBaseAnimator::AdjustLayerVisibility()
{
    WarnNotOverridden("AdjustLayerVisibility");
}

void KivoBaseAnimator::UpdateSprite(IKivoSprite*, const std::string&, int)
{
    WarnNotOverridden("UpdateSprite");
}

void KivoBaseAnimator::ResetSpriteOverrideNames()
{
    WarnNotOverridden("ResetSpriteOverrideNames");
}

IKivoSprite* KivoBaseAnimator::GetLayerSprite(const std::string&)
{
    WarnNotOverridden("GetLayerSprite");
    return nullptr;
}

std::vector<IKivoSprite*> KivoBaseAnimator::GetLayerSprites(const std::string&)
{
    WarnNotOverridden("GetLayerSprites");
    return {};
}

std::vector<IKivoSprite*> KivoBaseAnimator::GetLayerSpritesContaining(const std::string&)
{
    WarnNotOverridden("GetLayerSpritesContaining");
    return {};
}

engine::Bounds KivoBaseAnimator::GetCurrentBounds()
{
    WarnNotOverridden("GetCurrentBounds");
    // A box of no size at the animator's position, since nothing is known here about what the
    // layers draw.
    return engine::Bounds{transform()->position(), engine::Vec3()};
}

engine::GameObject* KivoBaseAnimator::SetupLayerObject(const std::string& objectName)
{
    // Created as a child of the animator, so the layers move with it; the identity pose makes
    // later local values relative to the animator alone.
    engine::GameObject* object = engine::Engine::Current().CreateObject(objectName, gameObject());
    engine::Transform* t = object->transform();
    t->SetLocalPosition(engine::Vec3());
    t->SetLocalRotation(engine::Quat::Identity());
    t->SetLocalScale(engine::Vec3::One());
    return object;
}

IKivoSprite* KivoBaseAnimator::CreateSpriteForLayer(engine::GameObject&)
{
    WarnNotOverridden("CreateSpriteForLayer");
    // SetupSequences passes this null on to AssignLayerToSprite and AssignSpriteToLayer, so
    // overrides of those must accept it.
    return nullptr;
}

IKivoSprite* KivoBaseAnimator::AssignLayerToSprite(const KivoLayerData&, IKivoSprite* sprite)
{
    WarnNotOverridden("AssignLayerToSprite");
    // Setup goes on with the returned sprite, so it is handed back unchanged.
    return sprite;
}

KivoLayerData KivoBaseAnimator::AssignSpriteToLayer(IKivoSprite*, KivoLayerData layer)
{
    WarnNotOverridden("AssignSpriteToLayer");
    // Setup stores the returned layer in the sequence, so returning an empty one would lose the
    // key frames.
    return layer;
}
