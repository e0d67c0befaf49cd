#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FontFace;

// One layer of a drawn picture, in pixels around the image centre (y up), drawn over the layers before it.
// "ellipse" and "rect" fill a width x height box (rect corners rounded by `radius`); "polygon" fills its
// points; "line" strokes its points `lineWidth` wide with round ends; "arc" strokes the part of the
// width x height ellipse from angle `from` to `to` (degrees, counter-clockwise from +x). The whole part is
// turned by `rotation` degrees (counter-clockwise) about its offset. In a description a part reads
// {"kind": "line", "at": [x, y], "size": [w, h], "points": [[x, y], ...], "lineWidth": 4, "fill": ...};
// "mirror": true adds its mirror image across the picture's vertical centre line. Colours default to
// the sprite's fill and outline.
struct ArtPart {
    std::string kind = "ellipse";
    float x = 0; // offset of the part's centre from the image centre
    float y = 0;
    float width = 16;
    float height = 16;
    float rotation = 0;
    float radius = 0;    // rect corners
    float lineWidth = 4; // line and arc strokes
    float from = 0;      // arc start and end angles
    float to = 180;
    std::vector<std::pair<float, float>> points; // polygon corners or line points, around the offset
    std::uint32_t fill = 0xffffffff;
    std::uint32_t shade = 0; // bottom colour of a vertical gradient over the part; 0 = flat fill
    std::uint32_t outline = 0x3b2a20ff;
    float outlineWidth = 0;
};

// How one placeholder sprite looks: a filled shape with an outline, an optional vertical shade and label.
// With `parts` the parts are the picture, ringed as one silhouette by `outline` `outlineWidth` wide, and the
// shape stays what touches and colliders read.
struct SpriteDescription {
    std::string name;
    // "rect", "rounded", "circle", "capsule", "triangle", "diamond", "star", "hexagon".
    std::string shape = "rounded";
    int width = 64;
    int height = 64;
    std::uint32_t fill = 0xffcc33ff; // 0xRRGGBBAA
    std::uint32_t shade = 0;         // bottom colour of a vertical gradient; 0 = flat fill
    std::uint32_t outline = 0x3b2a20ff;
    float outlineWidth = 3;
    float cornerRadius = 12;
    int points = 5; // star tips
    std::string label;
    std::uint32_t labelColor = 0xffffffff;
    int labelSize = 0; // label text size in pixels of the picture; 0 = the face the caller gives
    std::vector<ArtPart> parts;
};

// An RGBA image, row 0 at the top.
struct ArtImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws the game's placeholder art from small descriptions (there is no real art): friendly cartoon shapes
// with outlines, anti-aliased, and the magenta image shown for any sprite nobody described.
class PlaceholderArt {
public:
    // Reads one description; colours are "#rrggbb", "#rrggbbaa" or a palette name. Nullopt with `error` set
    // when a field has the wrong type or the size is out of 1..2048. Unknown keys, and parts of an unknown
    // kind or with a bad field (which are left out of the picture), are added to `warnings` when given.
    static std::optional<SpriteDescription> Parse(const std::string& name, const nlohmann::json& json,
                                                  std::string& error,
                                                  std::vector<std::string>* warnings = nullptr);
    // A palette colour by name ("sun", "sky", "grass", "berry", ...), or nullopt.
    static std::optional<std::uint32_t> PaletteColor(const std::string& name);
    // Parses "#rrggbb", "#rrggbbaa" or a palette name.
    static std::optional<std::uint32_t> ParseColor(const std::string& text);
    // Rasterises a description; the label needs a face (null = no label).
    static ArtImage Draw(const SpriteDescription& description, const FontFace* labelFace);
    // Outline of the shape in pixels around the image centre (y up), for polygon colliders; rounded shapes
    // are approximated with a few segments per corner.
    static std::vector<std::pair<float, float>> OutlinePath(const SpriteDescription& description);
    // The loud magenta-and-black image that stands in for a sprite nobody described.
    static ArtImage Missing(int width = 64, int height = 64);
};

} // namespace engine
