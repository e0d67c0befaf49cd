#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

// The endless hill of the run scene. When the run starts it builds its containers: "Physics" for
// hill objects with a body of their own, "ObstacleStorage" for parked pool objects, and the ground
// object "Chunk" with the surface lines, the object container and the four decoration layers under
// it. For now the ground is a drawn stand-in: the hill's line without its bumps, flat up to the slope
// start and then falling 0.75 units per unit, with a collider along it. The hill expects to sit at the
// scene origin, unrotated and unscaled. One per run scene, reached through `instance`.
class ProceduralTerrain : public engine::Component {
public:
    // Becomes the instance.
    void Awake() override;
    // Builds the containers and the ground.
    void Start() override;
    std::string ClassName() const override { return "ProceduralTerrain"; }

    // The hill of the run scene (it stays set after the scene is gone, reading none).
    static engine::Handle<ProceduralTerrain> instance;

    // Absolute x where the slope begins; the ground is flat before it.
    float slopeStart = 30.0f;
    // Absolute x of the run's start spot.
    float gameStart = -25.0f;
    // Total shift of the world's re-centrings (absolute = scene + offset).
    float worldOffsetX = 0.0f;
    float worldOffsetY = 0.0f;
    // Depth of the ground's bottom edge below the surface line.
    float groundOffset = 50.0f;
    // Absolute x range the stand-in ground covers.
    float standInGroundStart = -100.0f;
    float standInGroundEnd = 10100.0f;

    // Containers built at the start of the run.
    engine::Handle<engine::GameObject> physicsContainer; // "Physics"
    engine::Handle<engine::GameObject> obstacleStorage;  // "ObstacleStorage"
    engine::Handle<engine::GameObject> chunk;            // "Chunk": the ground
    engine::Handle<engine::GameObject> lineContainer;    // "Lines"
    engine::Handle<engine::GameObject> objectContainer;  // "Objects"
    engine::Handle<engine::GameObject> ffg;              // "FFG": nearest decoration layer
    engine::Handle<engine::GameObject> fg;               // "FG"
    engine::Handle<engine::GameObject> bg;               // "BG"
    engine::Handle<engine::GameObject> bgdark;           // "BGDark": dark trees
    // Every hill object in play.
    std::vector<engine::Handle<engine::GameObject>> ObjectList;

    // The hill's surface line without its bumps at absolute x: 0 up to the slope start, then falling
    // 0.75 units per unit of x.
    float BaseGroundHeight(float absoluteX) const;
    // Whether the hill's sample window follows the character (off for the free camera).
    void SetTrackCurrX(bool state) { trackCurrX = state; }
    bool trackCurrX = true;

private:
    engine::GameObject* MakeContainer(const std::string& name, engine::GameObject* parent, float z);
    void CreateBaseChunk();
    void BuildStandInGround();
};
