#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Texture;
} // namespace engine

// The hat test bench: one character figure per hat of the hat manifest, side by side 2 units apart,
// each wearing its hat with the manifest's per-frame placement and the hat's frame pictures, so an
// author sees every hat on every frame at once. Lives in the "HatTest" scene only.
class TestHats : public engine::Cloneable<TestHats> {
public:
    // Units between two figures.
    static constexpr float FigureSpacing = 2.0f;
    // Frame pictures of a hat when the manifest does not say, and the most a hat may have.
    static constexpr int DefaultFrames = 13;
    static constexpr int MaxFrames = 64;
    // The picture worn on clips without frame pictures when the manifest does not say.
    static constexpr int DefaultPicture = 2;

    // Reads the manifest, makes the figures and loads the hats' pictures.
    void Start() override;
    // Holds or lets the figures animate, and places each hat whose figure changed frame.
    void LateUpdate() override;

    // Template of a figure: a sprite animator and a child "Hat" with a sprite renderer.
    std::string WobzelTemplate;
    // The frame (1-based) the figures hold while not playing.
    int frame = 1;
    // Let the figures animate.
    bool play = false;
    // The parsed hat manifest (an empty object when it could not be read).
    nlohmann::ordered_json hatJSON = nlohmann::ordered_json::object();
    bool manifestRead = false;
    // The frame pictures of every hat, by hat name (a missing picture is an empty entry).
    std::map<std::string, std::vector<std::shared_ptr<engine::Texture>>> StoredTextures;
    // The figures made, in manifest order.
    std::vector<engine::Handle<engine::GameObject>> WobzelClones;

private:
    // Places the figure's hat for its animator's current frame and gives it its picture.
    void UpdateFigure(engine::GameObject& figure, const nlohmann::ordered_json& entry);
};
