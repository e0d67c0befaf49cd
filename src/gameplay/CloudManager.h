#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Renderer;
} // namespace engine

class SkyMeteor;
class StarPickup;

// One object of the sky band: the object, where it was made, its height above the slope line, its
// renderer and its star or sky-meteorite component (none for clouds and star decorations), and for
// clouds and star decorations their width.
struct CloudData {
    engine::Handle<engine::GameObject> Cloud;
    float StartX = 0.0f;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    engine::Handle<engine::Renderer> CloudRenderer;
    engine::Handle<StarPickup> StarComponent;
    engine::Handle<SkyMeteor> MeteorComponent;
    // World width of a cloud's or star decoration's picture, read at the band's first update after
    // it was made (its sprite and scale are set by then) and kept: they never turn or change size.
    // Negative until read; stars and sky meteorites read theirs every frame.
    float Width = -1.0f;
};

// The sky band above the slope: columns of clouds and fading star decorations, and high above them
// columns of collectable stars and sky meteorites. The band keeps a fixed height over the slope line
// with a vertical parallax against the camera, and moves whatever falls behind its left bound to the
// front of its right bound. It becomes a child of the run object; the hill finds it at its start.
class CloudManager : public engine::Cloneable<CloudManager> {
public:
    // Fills the band.
    void Start() override;
    // Recycles and lifts the band's objects (also while the run is paused).
    void Update() override;

    // The game camera and the band's horizontal limits.
    engine::Handle<engine::GameObject> GameCamera;
    engine::Handle<engine::GameObject> LeftBound;
    engine::Handle<engine::GameObject> RightBound;
    // Templates of the four kinds of sky object.
    std::string CloudTemplate;
    std::string StarTemplate;
    std::string StarDecoTemplate;
    std::string MeteoriteSkyTemplate;
    // Uniform scale of clouds, star decorations and stars.
    float scale = 1.0f;
    // Vertical parallax factor against the camera's height above the slope line.
    float parallax = 0.0f;
    // Horizontal spacing of the cloud columns.
    float xOffsetAmount = 10.0f;
    // Height above the slope line where stars and meteorites begin (set at the start by the current hill).
    float baseYOffsetSpace = 300.0f;
    // Every sky object the band made.
    std::vector<CloudData> Clouds;

    // Height of the slope line at the band's local x.
    float FindHeight(float x) const;

private:
    // Makes one sky object at local (x, height above the line at x, z); none when the template fails.
    engine::GameObject* MakeObject(const std::string& templateName, const char* name, float x, float height,
                                   float z, float offsetY);
    void MakeCloudColumns(float left, float right);
    void MakeStarColumns(float left, float right);
    void MakeMeteoriteColumns(float left, float right);
};
