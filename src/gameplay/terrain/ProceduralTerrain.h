#pragma once

#include <climits>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "gameplay/RunHill.h"

namespace engine {
class GameObject;
class Mesh;
class SlicedSprite;
class EdgeCollider2D;
class Collider2D;
class Renderer;
} // namespace engine

class CloudManager;
struct SpawnContext;
struct SpawnRule;
class DecorationStats;

// One sample of the hill's window: the ground surface, the bottom edge of the three meshes, the
// background and foreground ridges (all at the sample's scene x, z 0) and whether it lies in the start area.
struct SamplePoint {
    SamplePoint() = default;
    SamplePoint(engine::Vec3 top, engine::Vec3 bottom, engine::Vec3 background, engine::Vec3 foreground,
                bool startArea)
        : TopVertex(top), BottomVertex(bottom), BGVertex(background), FGVertex(foreground),
          StartArea(startArea)
    {}
    engine::Vec3 TopVertex;
    engine::Vec3 BottomVertex;
    engine::Vec3 BGVertex;
    engine::Vec3 FGVertex;
    bool StartArea = false;
};

// One hill-object template of the factory's listing: the engine template's name and the spacing data
// its root carries (its `ObjectStats` and horizontal scale), read once when the listing is built.
struct HillTemplate {
    std::string name;
    bool hasStats = false;
    float Width = 0.0f;
    std::string Layer = "Default";
    float scaleX = 1.0f;
};

// The endless hill of the run scene. It keeps a window of evenly spaced samples around `currX` that
// follows the character, and builds from them the ground mesh with its one-way edge collider, a
// background ridge, a foreground ridge (built, not drawn) and the surface line; it answers ground-height
// queries, keeps decorations on the ground, and creates every hill object through its factory
// (`CreateObject`), with the live-body limit, the per-kind caps, the spacing test and the pools. The
// hill expects to sit at the scene origin, unrotated and unscaled: it mixes its own positions with the
// scene positions of the character and the camera. One per run scene, reached through `instance`.
class ProceduralTerrain : public engine::Component, public RunHill {
public:
    // Becomes the instance.
    void Awake() override;
    // The start of the run: containers, listing, samples, the base chunk and the first regeneration.
    void Start() override;
    // The frame's running work (FrameUpkeep).
    void Update() override;

    // The hill of the run scene (it stays set after the scene is gone, reading none).
    static engine::Handle<ProceduralTerrain> instance;

    // Shape settings ------------------------------------------------------------------------------

    // Distance in x between two samples.
    float sampleWidth = 0.5f;
    // Width of the sample window.
    float chunkWidth = 40.0f;
    // Depth of the meshes' bottom edge below the base line.
    float groundOffset = 50.0f;
    // Height of the background and foreground ridges above the base line, before their noise.
    float bgOffset = 15.0f;
    float fgOffset = -10.0f;
    // Absolute x where the slope begins; the ground is flat before it.
    float slopeStart = 30.0f;
    // Absolute x of the run's start spot.
    float gameStart = -25.0f;
    // Height of the surface line sprites, in the line sprite's pixels.
    float lineThickness = 4.0f;
    // Offset of the surface line from the ground points.
    float lineOffsetX = 0.0f;
    float lineOffsetY = 0.0f;

    // Scene settings the hill reads: the ground's and the ridges' materials, the ground collider's
    // surface, the surface line template and the run camera.
    engine::Material mat;
    engine::Material bgmat;
    engine::PhysicsMaterial2DPtr physicsMat;
    std::string LineTemplate;
    engine::Handle<engine::GameObject> GameCamera;

    // Run state ------------------------------------------------------------------------------------

    // Shift of the Perlin input, drawn once at the start between 0 and 128.
    float seed = 0.0f;
    // Absolute x of the window centre, and the farthest centre reached so far.
    float currX = 0.0f;
    float farthestX = 0.0f;
    // Total shift of the world's re-centrings (absolute = scene + offset).
    float worldOffsetX = 0.0f;
    float worldOffsetY = 0.0f;
    // The camera's scene position when the run started.
    engine::Vec3 CamStart;
    // Whether the window follows the character (off for the free camera).
    bool trackCurrX = true;
    // Number of samples in the window (at least 5) and the window's arrays, allocated by InitSamples.
    int samples = 0;
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec3> bgvertices;
    std::vector<engine::Vec3> fgvertices;
    std::vector<int> triangles;
    std::vector<engine::Vec2> edgePoints;
    // The surface line sprites, one per pair of neighbouring samples.
    std::vector<engine::Handle<engine::SlicedSprite>> lines;

    // Containers built at the start of the run.
    engine::Handle<engine::GameObject> physicsContainer; // "Physics"
    engine::Handle<engine::GameObject> obstacleStorage;  // "ObstacleStorage"
    engine::Handle<engine::GameObject> chunk;            // "Chunk": the ground
    engine::Handle<engine::GameObject> bgchunk;          // "Background Chunk"
    engine::Handle<engine::GameObject> fgchunk;          // "Foreground Chunk"
    engine::Handle<engine::GameObject> lineContainer;    // "Lines"
    engine::Handle<engine::GameObject> objectContainer;  // "Objects"
    engine::Handle<engine::GameObject> ffg;              // "FFG": nearest decoration layer
    engine::Handle<engine::GameObject> fg;               // "FG"
    engine::Handle<engine::GameObject> bg;               // "BG"
    engine::Handle<engine::GameObject> bgdark;           // "BGDark": dark trees
    // The meshes of the three chunks (replaced in place at every regeneration).
    std::shared_ptr<engine::Mesh> meshfilter;
    std::shared_ptr<engine::Mesh> bgmeshfilter;
    std::shared_ptr<engine::Mesh> fgmeshfilter;
    // The sky bands of the scene, found at the start.
    std::vector<engine::Handle<CloudManager>> cloudManagers;

    // Factory state --------------------------------------------------------------------------------

    // Template names of the hill objects (scene setting); the listing is built from them.
    std::vector<std::string> Templates;
    // Template name -> template, built once per app run and kept across scenes.
    static std::map<std::string, HillTemplate> TemplateListing;
    // Spacing layer -> the layers its objects do not keep apart from ("All", "Self" or a list).
    static const std::map<std::string, std::string> IgnoredSamplerLayers;
    // Every hill object in play, and the per-kind lists of the caps (destroyed entries stay until cleaned).
    std::vector<engine::Handle<engine::GameObject>> ObjectList;
    std::vector<engine::Handle<engine::GameObject>> BikeList;
    std::vector<engine::Handle<engine::GameObject>> TicketList;
    std::vector<engine::Handle<engine::GameObject>> PowerPoleList;
    std::vector<engine::Handle<engine::GameObject>> FlatchyList;
    std::vector<engine::Handle<engine::GameObject>> PipeList;
    std::vector<engine::Handle<engine::GameObject>> JellyfishList;
    std::vector<engine::Handle<engine::GameObject>> CarDriveList;
    std::vector<engine::Handle<engine::GameObject>> BirdCannonList;
    std::vector<engine::Handle<engine::GameObject>> EyeStickList;
    // The object the latest CreateObject made, none when it made nothing.
    engine::Handle<engine::GameObject> lastObjSpawned;
    // Most live bodies under "Physics" for objects that count against it.
    int objectLimit = 12;
    // Most jellyfish at once.
    int JellyMax = 5;
    // A start explosive is equipped.
    bool isTNT = false;
    // Parked objects of the pools, oldest first.
    std::deque<engine::Handle<engine::GameObject>> starStorageQueue;
    std::deque<engine::Handle<engine::GameObject>> spikeStorageQueue;
    std::deque<engine::Handle<engine::GameObject>> wormStorageQueue;
    std::deque<engine::Handle<engine::GameObject>> manBearStorageQueue;

    // Spawning rules -------------------------------------------------------------------------------

    // The saved launcher ("ramp"), read at the start.
    int rampStyle = 0;
    // The trash-can launcher is owned ("ramp1purchased"): the hill's trash cans may appear.
    bool trashUnlocked = false;
    // The start sign and the start ramp (with its explosive) have been placed.
    bool skullSpawned = false;
    bool rampSpawned = false;
    // The hazard chance's ceiling and its distance divisor (feet) on the current hill.
    float hazardChanceMax = 0.15f;
    float hazardDistDiv = 1250.0f;
    // Chances per regeneration of a jellyfish, a flatchy and a bird cannon, from the saved upgrades.
    float JellyFrequency = 0.98f;
    float FlatchyFrequency = 0.98f;
    float birdCannonFreq = 0.02f;
    // The vehicles the hill may offer and their weights (the bike always, weight 1).
    std::vector<std::string> vehicleList;
    std::vector<float> vehicleWeights;
    // Hill 2's eye-stick countdown: 3 when a group starts, the group placed at 2, idle at 0 or below.
    int eyeSticksWillSpawn = 0;
    static constexpr int eyeSticksStartAt = 3;
    static constexpr int eyeSticksSpawnAt = 2;
    // A pipe was placed in this regeneration.
    bool pipeSpawned = false;
    // Run distance (feet) of the next star group; -1 for never.
    int nextStarGroupSpawn = -1;
    // Star lists of the economy that fell back to their built-in defaults (one warning each).
    unsigned starListFallbacks = 0;

    // Star shape name -> row texts, top row first ('1' a star), loaded once per app run.
    static std::map<std::string, std::vector<std::string>> StarFormShapes;

    // Decorations ----------------------------------------------------------------------------------

    // The decoration template (a sprite with `DecorationStats`) and the two hills' sprite sheets.
    std::string DecorationTemplate;
    std::string world1DecorationCollection;
    std::string world2DecorationCollection;

    // Shape ----------------------------------------------------------------------------------------

    // The four noises at absolute x `dx`.
    float Noise(float dx) const;
    float BGNoise(float dx) const;
    float FGNoise(float dx) const;
    float StartNoise(float dx) const;
    // Blend of the slope's bumps at absolute x: 0 up to the slope start, 1 half a window past it.
    float Blend(float absoluteX) const;
    // Base line at absolute x: 0 up to the slope start, then the halved main noise falling 0.75 per unit.
    float BaseLine(float absoluteX) const;
    // The slope line without any bumps at absolute x: 0 up to the slope start, then falling 0.75 per unit.
    float BaseGroundHeight(float absoluteX) const;
    // The ground at absolute x (without the start ripple).
    float GroundHeight(float absoluteX) const;
    // Sample `i` of the window around `currX`.
    SamplePoint GetSamplePoint(float i) const;
    // Sets `samples` (`value`, or the count the window width gives when `value` <= 0) and allocates the
    // window's arrays.
    void InitSamples(int value);
    // Builds the three chunks, the line sprites, the layers and the ground collider, once.
    void CreateBaseChunk();

    // Window ---------------------------------------------------------------------------------------

    // One regeneration: recompute the window, place objects at the newest sample, upload, clean up.
    void RegenChunk();
    // Recomputes the window's points and line sprites (before placement).
    void RebuildWindow();
    // Uploads the window to the collider and the meshes (after placement), then cleans up.
    void UploadWindow();
    // Uploads the window to the collider and the meshes.
    void UploadGround();
    // Moves the window on when the character reached new ground (or the free camera moved it).
    void AdvanceWindow();
    // Whether the window follows the character; `newVal` the smallest int (or `state` on) forces a
    // regeneration next frame, any other value is the new window centre.
    void SetTrackCurrX(bool state, int newVal = INT_MIN);

    // Ground queries -------------------------------------------------------------------------------

    // The ground's scene y under scene x `dx`.
    float GetGroundHeightAbsolute(float dx) const;
    // How high the character stands above the ground under it (negative below); 0 without a character.
    float GetGroundHeightRelativeWobzel() const override;
    // How high `obj` stands above the ground under it (negative below).
    float GetGroundHeightToObject(const engine::GameObject& obj) const override;
    // True when points start, start - 1, ..., start - samples all lie within `threshold` in y of
    // points[start]; false when start < samples.
    static bool HeightSampler(const std::vector<engine::Vec3>& points, int start, int samples,
                              float threshold);
    // Keeps the decorations of "FFG", "FG" and "BG" on the ground.
    void AlignObjects();
    void AlignLayer(engine::GameObject& layer);
    // Finds missing decoration layers again by name.
    void CheckChunkTransforms();

    // Factory --------------------------------------------------------------------------------------

    // Creates hill object `type` under `p` at local `pos` + u × `offset` (u = `normal` with `useNormal`,
    // else up), turned to u with `rotateTowards`, to `forceRotate` degrees unless -1, or randomly with
    // `randomRotate` (each later rule wins), at uniform `scale`; with `isPhysics` it moves under
    // "Physics" at local z 0. Refuses over the live-body limit, the kind caps or on a taken spot unless
    // `forceSpawn`. The object, or none, is in `lastObjSpawned` afterwards.
    void CreateObject(const std::string& type, engine::GameObject* p, engine::Vec3 pos, engine::Vec3 normal,
                      float offset, bool isPhysics, bool useNormal, bool rotateTowards, bool randomRotate,
                      bool forceSpawn, int forceRotate, float scale);
    // Fills `TemplateListing` from `Templates` while it is empty.
    void GenerateDictionary();
    // True when the span of a template `os` at `pos` is free of other spans it keeps apart from.
    bool ObjectWidthSampler(engine::Vec3 pos, const HillTemplate& os) const;
    // True when the span left..right of an object of `layer` meets no span under "Chunk" it keeps
    // apart from (objects' `ObjectStats` by scene x, decorations' `DecorationStats` by local x).
    bool SpanIsFree(float left, float right, const std::string& layer) const;
    // True when spans of `statLayer` do not count for an object of `objLayer`.
    static bool IgnoreWidthLayer(const std::string& objLayer, const std::string& statLayer);
    // True when the spans lX..rX and leftX..rightX neither overlap nor touch.
    static bool PassWidthCheck(float lX, float rX, float leftX, float rightX);
    // Removes the entries of destroyed objects, keeping the order of the others.
    static void ListCleaner(std::vector<engine::Handle<engine::GameObject>>& objList);
    // Live 2D colliders under "Physics" on objects with a body, less the rescue creatures' allowance.
    int CountLiveBodies() const;

    // Start steps the spawning rules, the clean-up and the decorations fill in ------------------------

    // Takes the hazard limits of the current hill.
    void TakeHazardLimits();
    // Loads the star shapes.
    void LoadStarShapes();
    // Reads the saved launcher, explosive and upgrades and builds the vehicle choice.
    void ReadRunChoices();
    // Draws the distance of the first star group.
    void DrawFirstStarGroup();
    // Creates the pools of parked objects.
    void CreatePools();
    // Places the start trees of one sample: of the first window, or the newest of a start regeneration.
    void PlaceStartTrees(const SamplePoint& point, bool firstWindow = true);
    // What a regeneration places at the newest sample (in or past the start area).
    void PlaceObjects(bool startArea);
    // The clean-up after a regeneration.
    void CleanUp(bool forced);

    // Upkeep: the per-frame work, re-centring, clean-up, pools and prizes -----------------------------

    // The scene x beyond which the world moves back to the origin, and whether it does.
    static constexpr float worldChunk = 10000.0f;
    bool doWorldReposition = true;
    // The character's height above the ground, measured every frame.
    float groundDistance = 0.0f;
    // The space latch and this run's entries into space.
    bool canHitSpace = true;
    int didSpace = 0;
    // The airplane: armed, and the height above which an armed one may come.
    bool canAirplaneSpawn = false;
    int airplaneSpawnHeight = 25;
    static constexpr int airplaneSpawnReset = 10;
    static constexpr int airplaneSpawnMin = 25;
    static constexpr int airplaneSpawnMax = 40;
    // The asteroid rain in space: seconds to the next asteroid, and its period.
    float spaceAsteroidTimer = 0.0f;
    float spaceAsteroidTime = 0.2f;
    // Parallax factors of the decoration layers.
    float FFGParallax = 0.2f;
    float FGParallax = 0.1f;
    float BGParallax = 0.05f;
    // The sky's colour near the ground and high up.
    static const engine::Color lowColor;
    static const engine::Color highColor;
    static const engine::Vec3 asteroidOffset;
    static const engine::Vec3 birdCannonOffset;
    static const engine::Vec3 starEffectOffset;
    // Seconds to the next space-achievement check, and the wait between two.
    float nextAchievementCheck = 0.0f;
    static constexpr float delayBetweenAchievementChecks = 0.25f;
    // The follow wall's object (the scene sets it; found by name when missing).
    engine::Handle<engine::GameObject> followWall;
    // Parked decorations, oldest first.
    std::deque<engine::Handle<engine::GameObject>> decorationStorageQueue;

    // The frame's work in its order; nothing while the world is frozen.
    void FrameUpkeep(float dt);
    // Moves the world back so the character (or its ride) stands at (slopeStart, 0).
    void RepositionWorld();
    // The space latch, the ground rule, the airplane, the asteroid rain and the sky colour of a frame.
    void UpdateSpaceLatch();
    void KeepAboveGround();
    void UpdateAirplane();
    void UpdateSpaceAsteroids(float dt);
    void UpdateSkyColor();
    // The layers' parallax from the camera's travel since the start.
    void UpdateParallax();
    // Sets the layers' x from the camera; false when a layer or the camera is missing.
    bool SetLayerParallax();
    // The sky colour at a height above the ground on the current hill.
    static engine::Color SkyColorAt(float height, bool hill1);
    // The space achievements.
    void CheckAchievements();

    // Parks or deletes what is far behind or ahead, and removes bodies that fell below the ground.
    void CleanupObjects(bool forceDelete);
    // Whether the object's scene x lies from 0.75 windows behind the character to 1.75 ahead.
    bool IsInBounds(const engine::GameObject& objTrans) const override;
    // Removes a hill object from the list and destroys it.
    void DeleteObject(engine::GameObject* obj);

    // The hill as its objects see it.
    float SlopeStart() const override { return slopeStart; }
    engine::GameObject* PhysicsContainer() const override { return physicsContainer.Get(); }
    std::size_t ObjectCount() const override { return ObjectList.size(); }
    engine::GameObject* ObjectAt(std::size_t index) const override { return ObjectList[index].Get(); }
    void AddObject(engine::GameObject& object) override;
    // Parks a hill object inactive under "ObstacleStorage" at (-100, -100, -100).
    void RecycleObject(engine::GameObject* obj);
    // Deletes the listed, active hill objects of these colliders.
    void DeleteObjectsInColliderArray(const std::vector<engine::Collider2D*>& colliders);
    // Deletes the hill objects whose colliders overlap the circle, or the unrotated box centred at worldPos.
    void DeleteObjectsInArea(engine::Vec2 worldPos, float radius);
    void DeleteObjectsInArea(engine::Vec2 worldPos, float width, float height);
    // Deletes every hill object under "Objects" that is not seen; with nothing left to draw, the
    // asteroid and whale-bird art lets its textures go.
    void CheckForPurgeMemory();

    // Places a prize, help drop or rescue creature at the character.
    void SpawnObject(const std::string& type);

    // Spawning rules -------------------------------------------------------------------------------

    // The start sign, the start ramp and the start explosive at the newest sample of the start area.
    void PlaceStartObjects();
    // Every row of a regular regeneration at the newest sample.
    void PlaceRegularObjects();
    // Evaluates spawn rows in order at ground point `p` with normal `n`, placing each row that passes.
    void PlaceRows(std::span<const SpawnRule> rules, const SpawnContext& context, engine::Vec3 p,
                   engine::Vec3 n);
    // Places one row's object: its name (with a drawn number for a row of variants), then its lift.
    void PlaceRow(const SpawnRule& rule, engine::Vec3 p, engine::Vec3 n);
    // Hill 2's rows at ground point `p` with normal `n` (`pipeSpawned` set when a pipe was tried).
    void PlaceHill2Rows(engine::Vec3 p, engine::Vec3 n, bool flat, float d, float hazard);
    // A group of eye sticks and stumps around the last ground points.
    void PlaceEyeStickGroup(engine::Vec3 n);
    // A vehicle by the weights, or a golden bike when none was made; logs which.
    void PlaceVehicle(engine::Vec3 p, engine::Vec3 n);
    // A star group of a shape and height drawn by their chances, and the distance of the next one.
    void PlaceStarGroup(engine::Vec3 p, engine::Vec3 n, int d);
    // The hazard chance at run distance `d` (feet) with the character's bean count.
    float HazardChance(float d) const;
    // The live-body limit at run distance `d` (feet).
    static int ObjectLimitAt(float d);

    // Stars ----------------------------------------------------------------------------------------

    // One star through the factory at `pos` + `starEffectOffset`, lifted by `offset` (along `normal`
    // with `useNormal`, else straight up).
    void CreateStar(engine::Vec3 pos, engine::Vec3 normal, float offset, bool useNormal, bool forceSpawn);
    // A `width` x `height` block of stars `spacing` apart, centred on `centerPos`.
    void CreateStarBlock(engine::Vec3 centerPos, engine::Vec3 normal, float offset, int width, int height,
                         float spacing);
    // A star group of a named shape (or "block"); its left edge lies half its width right of
    // `centerPos` and its top row below it.
    void CreateStarShape(engine::Vec3 centerPos, engine::Vec3 normal, float offset, const std::string& shape,
                         float spacing);
    // Reads the star shapes from a "starform" text (the table must be empty).
    static void ReadStarShapes(const std::string& text);
    // The economy's star-group lists as the hill uses them.
    struct StarGroupLists {
        std::vector<int> distance;
        std::vector<float> height;
        std::vector<float> heightChance;
        std::vector<std::string> group;
        std::vector<float> groupChance;
    };
    // The star-group lists in force; an empty list, or a distance pair shorter than two, is taken from
    // the built-in defaults instead, with one warning per list and hill.
    StarGroupLists CurrentStarGroupLists();

    // Decorations ----------------------------------------------------------------------------------

    // A decoration named `type` showing `spriteName` (from `collection`, or hill 1's sheet when empty)
    // under `p` at local `pos` raised by a height drawn `minY`..`maxY`, at a scale drawn
    // `minScale`..`maxScale`; with `offsetZByHeight` it comes up to 0.1 nearer the higher it stands.
    // Taken from the pool when it holds one. Nothing when its spot is taken (unless
    // `ignoreWidthSample`). Returns the decoration or none.
    engine::GameObject* CreateDecoration(const std::string& type, const std::string& spriteName,
                                         engine::GameObject* p, engine::Vec3 pos, float minY, float maxY,
                                         float minScale, float maxScale, engine::Color spriteColor,
                                         const std::string& layer, bool ignoreWidthSample,
                                         const std::string& collection, bool offsetZByHeight);
    // True when a decoration of `spriteName` at scale `spriteScale` and local `pos` keeps apart from
    // every span of the layers `spriteLayer` keeps apart from.
    bool DecorationWidthSampler(engine::Vec3 pos, const DecorationStats& ds, const std::string& spriteName,
                                const std::string& spriteLayer, float spriteScale) const;
    // The decoration template's spacing data (a parked copy made on first use), or none.
    const DecorationStats* TemplateDecorationStats();
    // The regular trees of the newest sample, corrected for the layers' parallax.
    void PlaceRegularTrees();
    // A cloud at the newest ground point, by its chance.
    void PlaceCloud();
    // The start sign at the slope start, on the ground at height `groundY`, depth `z`.
    void PlaceSkull(float groundY, float z);

private:
    engine::GameObject* MakeContainer(const std::string& name, engine::GameObject* parent, float z);
    void CheckPlacement() const;
    // The kind list `type` counts in and its cap, or none.
    std::vector<engine::Handle<engine::GameObject>>* KindList(const std::string& type, int* cap);
    engine::GameObject* TakeFromPools(const std::string& type, bool* fromManBearPool);

    // The clean-up's lists, kept between calls so that a clean-up allocates nothing once they are
    // large enough (a clean-up started inside another one takes fresh lists).
    std::vector<engine::Handle<engine::Renderer>> cleanupRenderers;
    std::vector<engine::Handle<engine::Collider2D>> cleanupColliders;

    engine::Handle<engine::EdgeCollider2D> edgeCollider;
    engine::Handle<engine::GameObject> decorationPrototype;
    bool decorationTemplateReported = false;
};
