#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "presentation/kivo/IKivoSprite.h"
#include "presentation/kivo/KivoData.h"

class WaitForKivoAnimationComplete;

// The layer's 2x2 affine matrix: a point (u, w) of the authoring space (y down) maps to
// (mA u + mC w, mB u + mD w).
struct KivoLayerMatrix {
    float mA = 1.0f;
    float mB = 0.0f;
    float mC = 0.0f;
    float mD = 1.0f;
};

// Plays a layered key-frame animation: a library of symbols and named sequences of layers, imported from
// JSON by Rebuild, which also makes one child layer object per layer position. It picks a sequence, runs
// its time forward or backward, loops it, raises events at triggers and at completion, and draws every
// layer through the layer's IKivoSprite renderer after every change and every frame. The renderers
// (KivoAnimator, KivoCanvasAnimator) override the layer operations.
class KivoBaseAnimator : public engine::Component {
public:
    KivoBaseAnimator() = default;
    ~KivoBaseAnimator() override;

    // Restores the lookup tables and draws the stored current sequence.
    void Awake() override;
    // Selects the default sequence unless one was chosen, and plays it when playAutomatically is set.
    void Start() override;
    // The per-frame step on the engine's frame time.
    void Update() override;

    // Import --------------------------------------------------------------------------------------

    // Imports jsonText with the current layerOffset.
    virtual void Rebuild();
    // The import: clears, sets layerOffset, parses jsonText, sets up the layer objects and draws.
    void Rebuild(float offset);
    // Destroys the layer objects at once and drops all imported data; pauses.
    void Clear();
    // Parses jsonText into jsonData, reads its library and sequences and restores the tables.
    void ParseJSON();
    void ParseLibrary(engine::JsonReader libraryNode);
    void ParseSequences(engine::JsonReader sequencesNode);
    // One sequence; none when it cannot be played (no layers' time base: fps or frames not above 0).
    std::optional<KivoSequenceData> ParseSequence(engine::JsonReader sequenceNode);
    KivoTriggerData ParseTrigger(engine::JsonReader triggerNode);
    // One layer with its key frames, skews unwound between tweening key frames.
    KivoLayerData ParseLayer(engine::JsonReader layerNode);
    KivoFrameData ParseFrame(engine::JsonReader frameNode);
    // Creates or reuses the layer objects and links them to the layers of every sequence.
    void SetupSequences();
    // Names the layer objects after the layers of the current sequence ("0-arm").
    void UpdateLayerNames();
    // Builds the lookup tables from the stored lists.
    void RestoreData();

    // Playback -------------------------------------------------------------------------------------

    // Selects a sequence (the first one, with a warning, when the name is unknown) and sets the whole
    // playback state; a negative loopCount loops endlessly. Draws.
    void SetSequence(const std::string& sequenceName, float startTime = 0.0f, bool pause = true,
                     bool reverse = false, KivoLoopType loopType = KivoLoopType::Once, int loopCount = -1);
    // Resumes the current sequence forward from its time (from 0 when it had reached its end).
    void Play();
    void Play(const std::string& sequenceName);
    void Play(float startTime);
    void Play(const std::string& sequenceName, float startTime);
    void Play(const std::string& sequenceName, float startTime, KivoLoopType loopType);
    void Play(const std::string& sequenceName, float startTime, KivoLoopType loopType, int loopCount);
    void Play(const std::string& sequenceName, KivoLoopType loopType);
    void Play(const std::string& sequenceName, KivoLoopType loopType, int loopCount);
    // Plays a known sequence backward from its end, Once; an unknown name does nothing.
    void PlayBackward(const std::string& sequenceName);
    // Selects the sequence paused at `percent` of its duration.
    void SetSequencePercent(const std::string& sequenceName, float percent);
    // Moves the current sequence to `percent` of its duration.
    void SetSequencePercent(float percent);
    // No draw.
    void Pause();
    // No draw.
    void Resume();
    // Pauses at time 0; no draw.
    void Stop();
    bool IsPlaying() const { return !isPaused; }
    bool IsPlayingSequence(const std::string& sequenceName) const;
    bool IsReverse() const { return isReverse; }

    // Seconds into the current sequence.
    float currentSequenceTime() const { return sequenceTime; }
    // Wraps (Loop) or clamps (Once) the time into the sequence, then draws.
    void SetCurrentSequenceTime(float value);
    // Animator-wide tint colour and strength (strength unclamped); writing draws.
    engine::Color tintColor() const { return storedTintColor; }
    void SetTintColor(engine::Color value);
    float tintPercent() const { return storedTintPercent; }
    void SetTintPercent(float value);

    // One per-frame step of dt seconds of frame time (before timeScale): advances, fires triggers,
    // checks the end of the sequence and draws.
    void StepFrame(float dt);

    // Layer switches, keyed by layer name --------------------------------------------------------

    void SetLayerVisibility(const std::string& name, bool isVisible);
    bool GetLayerVisibility(const std::string& name) const;
    // Clears the hidden and placeholder lists; no draw.
    void ResetLayerVisibility();
    void SetLayerPlaceholder(const std::string& name, bool placeholder);
    bool GetLayerPlaceholder(const std::string& name) const;
    // Clears the placeholder list; no draw.
    // Kept: an operation callers may use, though nothing calls it yet.
    void ResetLayerPlaceholder();
    void SetLayerShouldTint(const std::string& name, bool shouldTint);
    bool GetLayerShouldTint(const std::string& name) const;

    // An awaitable that ends at the next completion of any sequence.
    ::WaitForKivoAnimationComplete WaitForKivoAnimationComplete();

    // Drawing ------------------------------------------------------------------------------------

    // Draws every layer of the current sequence now; `forceDraw` makes the renderers rebuild geometry.
    void Draw(bool forceDraw);
    // Cubic ease value at `time` from the y values of the four points (time not clamped).
    static float TweenCurveValue(const std::array<engine::Vec2, 4>& curve, float time);
    // The layer matrix from scale and skews (degrees).
    static KivoLayerMatrix MatrixFromProps(float scaleX, float scaleY, float skewX, float skewY);

    // Layer operations, overridden by the renderers -----------------------------------------------

    virtual IKivoSprite* SpriteForLayer(const KivoLayerData& layer);
    // Switches every layer's drawing on or off by `visible`.
    virtual void AdjustLayerVisibility();
    virtual void UpdateSprite(IKivoSprite* sprite, const std::string& libraryItemName, int frameIndex);
    virtual void ResetSpriteOverrideNames();
    virtual IKivoSprite* GetLayerSprite(const std::string& name);
    virtual std::vector<IKivoSprite*> GetLayerSprites(const std::string& name);
    virtual std::vector<IKivoSprite*> GetLayerSpritesContaining(const std::string& name);
    // World bounds of what the current sequence shows.
    virtual engine::Bounds GetCurrentBounds();
    // A new child object of the animator with that name and an identity local pose.
    virtual engine::GameObject* SetupLayerObject(const std::string& objectName);
    virtual IKivoSprite* CreateSpriteForLayer(engine::GameObject& layerObject);
    virtual IKivoSprite* AssignLayerToSprite(const KivoLayerData& layer, IKivoSprite* sprite);
    virtual KivoLayerData AssignSpriteToLayer(IKivoSprite* sprite, KivoLayerData layer);

    // Events ---------------------------------------------------------------------------------------

    // A playing sequence completed.
    engine::Event<KivoBaseAnimator&, const KivoSequenceData&> AnimationCompleted;
    // Playback passed a trigger.
    engine::Event<KivoBaseAnimator&, const KivoSequenceData&, const KivoTriggerData&> AnimationEventTriggered;

    // Stored settings and data -------------------------------------------------------------------

    // The JSON the import reads; empty means none.
    std::string jsonText;
    int defaultSequenceIndex = 0;
    KivoLoopType defaultLoopType = KivoLoopType::Once;
    bool playAutomatically = false;
    // Eases advance in whole sequence frames.
    bool emulateFrameByFrame = false;
    engine::OptionalJson jsonData;
    std::vector<int> libraryItemsByIDKeys;
    std::vector<KivoLibraryItemData> libraryItemsByIDValues;
    std::vector<std::string> sequencesByNameKeys;
    std::vector<KivoSequenceData> sequencesByNameValues;
    // The layer objects, one per layer position.
    std::vector<engine::Handle<engine::GameObject>> layers;
    // Layers that the animator-wide tint leaves alone.
    std::vector<std::string> tintLayers;
    std::vector<std::string> invisibleLayers;
    std::vector<std::string> placeholderLayers;
    float timeScale = 1.0f;
    bool ignoreGlobalTimeScale = false;
    // Authoring pixels per world unit.
    float pixelsPerMeter = 1.0f;
    bool visible = true;
    float alpha = 1.0f;
    // Depth step between layer positions.
    float layerOffset = 0.01f;
    bool tint = false;
    KivoSequenceData currentSequence;
    KivoLoopType currentLoopType = KivoLoopType::Once;

    // Playback state ----------------------------------------------------------------------------------

    int currentLoopCount = 0;
    int currentLoopIndex = 0;

    // Lookups built by RestoreData.
    const KivoLibraryItemData* LibraryItem(int id) const;
    const KivoSequenceData* Sequence(const std::string& name) const;

protected:
    // The animator-wide tint, read and written through tintColor and tintPercent.
    engine::Color storedTintColor = engine::Color::White();
    float storedTintPercent = 1.0f;

    // Working values of the layer being drawn.
    // The layer being drawn (valid during a draw).
    const KivoLayerData* updateLayer = nullptr;
    KivoFrameData updateFrameA;
    KivoFrameData updateFrameB;
    float updateX = 0.0f;
    float updateY = 0.0f;
    float updateScaleX = 0.0f;
    float updateScaleY = 0.0f;
    float updateSkewX = 0.0f;
    float updateSkewY = 0.0f;
    float updateAlpha = 0.0f;
    engine::Color updateTintColor = engine::Color::White();
    float updateTintPercent = 0.0f;

private:
    // Logs "<operation> should be overridden!!!".
    static void WarnNotOverridden(const char* operation);
    void DrawLayer(const KivoLayerData& layer, bool forceDraw);

    float sequenceTime = 0.0f;
    bool isPaused = true;
    bool isReverse = false;
    bool shouldDefault = true;

    std::unordered_map<int, std::size_t> libraryItemsByID;
    std::unordered_map<std::string, std::size_t> sequencesByName;
    // The key lists the tables were last built from.
    std::vector<int> restoredLibraryKeys;
    std::vector<std::string> restoredSequenceKeys;
    bool tablesBuilt = false;
    // Symbol ids already reported missing, so a hidden layer warns once.
    std::set<int> reportedMissingSymbols;

    // The number `key` of a node, brought into lo..hi (a value that is not finite reads as `fallback`);
    // the first value of each key out of range in an import logs one warning.
    double BoundedNumber(engine::JsonReader node, const char* key, double lo, double hi, double fallback);
    // Keys already reported out of range in this import.
    std::set<std::string> reportedOutOfRange;
};
