/*
 * Builds sprites from JSON descriptions without any image files. Parse checks the JSON and fills a
 * SpriteDescription, and Draw rasterises that into RGBA bytes, either as a list of parts or as one
 * shape, with an optional label on top. Shapes are signed distance functions in pixels, measured
 * from the image centre with y up, while image rows are stored top first. A distance becomes pixel
 * coverage through clamp(0.5 - distance, 0, 1), which gives edges one pixel of smoothing, and
 * Blend lays the colour down. OutlinePath describes the single shape as a polygon.
 */
#include "engine/render/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/render/FontFace.h"

namespace engine {

namespace {

// A point or a vector in pixels, y up.
struct Pt {
    float x;
    float y;
};

// Colours are packed as 0xRRGGBBAA, the form ParseColor returns and Unpack splits: "sun" is red
// 255, green 204, blue 51, alpha 255.
constexpr std::array<std::pair<const char*, std::uint32_t>, 16> palette{{
    {"sun", 0xffcc33ff},
    {"orange", 0xff8c2eff},
    {"berry", 0xe8456bff},
    {"cherry", 0xd62839ff},
    {"grape", 0x8e5bd6ff},
    {"sky", 0x5ab8f0ff},
    {"ocean", 0x2d6fd1ff},
    {"mint", 0x6fe3b5ff},
    {"grass", 0x6cc24aff},
    {"forest", 0x3a8a3cff},
    {"dirt", 0xa8743fff},
    {"cream", 0xfff1d0ff},
    {"snow", 0xffffffff},
    {"stone", 0x9aa5b1ff},
    {"ink", 0x3b2a20ff},
    {"night", 0x24305eff},
}};

float Length(Pt p)
{
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// Signed distance to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(Pt p, float halfW, float halfH, float radius)
{
    radius = std::min({radius, halfW, halfH});
    // For a box with half sizes 10 and 5 and radius 2, the point (12, 0) gives qx = 4 and qy = -3,
    // so the result is 4 + 0 - 2 = 2: two pixels beyond the right edge.
    const float qx = std::fabs(p.x) - halfW + radius;
    const float qy = std::fabs(p.y) - halfH + radius;
    const Pt outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
    return Length(outside) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Approximate signed distance to an axis-aligned ellipse, exact for circles.
float EllipseDistance(Pt p, float halfW, float halfH)
{
    const float k = Length({p.x / halfW, p.y / halfH});
    // At the centre k1 is zero as well and the division below would be 0 / 0. The distance there
    // is minus the shorter half axis.
    if (k == 0) {
        return -std::min(halfW, halfH);
    }
    // For a circle of radius r this reduces to |p| - r. Both half sizes must be non-zero;
    // PreparedPart raises them to 0.01 for that reason.
    const float k1 = Length({p.x / (halfW * halfW), p.y / (halfH * halfH)});
    return k * (k - 1.0f) / k1;
}

// Signed distance to a simple polygon (negative inside).
float PolygonDistance(Pt p, const std::vector<Pt>& poly)
{
    float best = 1e30f;
    bool inside = false;
    // j starts at the last corner, so the closing edge is included. An empty polygon skips the
    // loop and returns 1e30, which is zero coverage everywhere.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Pt a = poly[j];
        const Pt b = poly[i];
        const Pt e{b.x - a.x, b.y - a.y};
        const Pt w{p.x - a.x, p.y - a.y};
        const float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        best = std::min(best, Length({w.x - e.x * t, w.y - e.y * t}));
        // Even-odd test: each edge crossed by a ray from p towards +x flips inside. Comparing both
        // ends with the same > counts a corner shared by two edges once and also rules out a.y ==
        // b.y before the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

// Corners relative to the centre, y up. Shapes that are not polygons give an empty list, which
// OutlinePath relies on to recognise boxes.
std::vector<Pt> ShapePolygon(const SpriteDescription& d, float halfW, float halfH)
{
    std::vector<Pt> poly;
    if (d.shape == "triangle") {
        poly = {{0, halfH}, {halfW, -halfH}, {-halfW, -halfH}};
    } else if (d.shape == "diamond") {
        poly = {{0, halfH}, {halfW, 0}, {0, -halfH}, {-halfW, 0}};
    } else if (d.shape == "hexagon") {
        // The first corner lies at angle 0, so the tips point left and right. The flat top is at
        // sin 60 = 0.87 of halfH and does not reach the image edge.
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
            poly.push_back({halfW * std::cos(a), halfH * std::sin(a)});
        }
    } else if (d.shape == "star") {
        // The star alternates between tips and notches, starting straight up. Five tips make ten
        // corners 36 degrees apart, with the notches at 0.45 of the tip radius.
        const int tips = std::clamp(d.points, 3, 12);
        for (int i = 0; i < tips * 2; ++i) {
            const float a =
                3.14159265f / 2.0f + static_cast<float>(i) * 3.14159265f / static_cast<float>(tips);
            const float r = (i % 2 == 0) ? 1.0f : 0.45f;
            poly.push_back({halfW * r * std::cos(a), halfH * r * std::sin(a)});
        }
    }
    return poly;
}

// Splits 0xRRGGBBAA into red, green, blue and alpha, each still in 0..255, so that colours can be
// interpolated as floats.
void Unpack(std::uint32_t c, float out[4])
{
    out[0] = static_cast<float>((c >> 24) & 0xff);
    out[1] = static_cast<float>((c >> 16) & 0xff);
    out[2] = static_cast<float>((c >> 8) & 0xff);
    out[3] = static_cast<float>(c & 0xff);
}

// Alpha-composites src over the pixel at dst.
void Blend(std::uint8_t* dst, const float src[4], float coverage)
{
    const float sa = src[3] / 255.0f * coverage;
    // Leaving here also guarantees oa > 0 for the division below.
    if (sa <= 0) {
        return;
    }
    const float da = dst[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    for (int k = 0; k < 3; ++k) {
        // Stored colour is not multiplied by its alpha, hence the division by oa. On an empty
        // pixel da is 0 and the source colour comes through unchanged, with the coverage going
        // into alpha alone, so soft edges do not darken.
        const float mixed = (src[k] * sa + dst[k] * da * (1 - sa)) / oa;
        dst[k] = static_cast<std::uint8_t>(std::clamp(mixed + 0.5f, 0.0f, 255.0f));
    }
    dst[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
}

// A missing key counts as success and leaves out as it was, so the caller's default stands. False
// means the value is present but unusable, with error set. ReadPair and ReadNumber follow the same
// rule.
bool ReadColor(const nlohmann::json& json, const char* key, std::uint32_t& out, std::string& error)
{
    if (!json.contains(key)) {
        return true;
    }
    const auto& value = json.at(key);
    if (!value.is_string()) {
        error = std::string("'") + key + "' must be a colour string";
        return false;
    }
    auto parsed = PlaceholderArt::ParseColor(value.get<std::string>());
    if (!parsed) {
        error = std::string("'") + key + "' is not a colour: " + value.get<std::string>();
        return false;
    }
    out = *parsed;
    return true;
}

constexpr float Pi = 3.14159265f;

bool IsOneOf(const std::string& value, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return value == n; });
}

// Unknown keys are reported but do not make parsing fail. A null list means the caller wants no
// warnings.
void WarnUnknownKeys(const nlohmann::json& json, std::initializer_list<const char*> known,
                     const std::string& where, std::vector<std::string>* warnings)
{
    if (warnings == nullptr) {
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (!IsOneOf(key, known)) {
            warnings->push_back(where + "unknown key '" + key + "'");
        }
    }
}

bool ReadPair(const nlohmann::json& json, const char* key, float& a, float& b, std::string& error)
{
    if (!json.contains(key)) {
        return true;
    }
    const auto& v = json.at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        error = std::string("'") + key + "' must be [number, number]";
        return false;
    }
    // Nothing drawn lies further out than the largest picture.
    a = static_cast<float>(std::clamp(v[0].get<double>(), -4096.0, 4096.0));
    b = static_cast<float>(std::clamp(v[1].get<double>(), -4096.0, 4096.0));
    return true;
}

// A number outside lo..hi is clamped, not rejected; a value that is not a number is an error.
bool ReadNumber(const nlohmann::json& json, const char* key, float& out, double lo, double hi,
                std::string& error)
{
    if (!json.contains(key)) {
        return true;
    }
    if (!json.at(key).is_number()) {
        error = std::string("'") + key + "' must be a number";
        return false;
    }
    out = static_cast<float>(std::clamp(json.at(key).get<double>(), lo, hi));
    return true;
}

// Reads one part; its colours default to the sprite's. Nullopt with `error` set for a part to leave out.
std::optional<ArtPart> ReadPart(const nlohmann::json& json, const SpriteDescription& sprite,
                                std::string& error, bool& mirrored)
{
    ArtPart part;
    // Set before any key is read, so a part without its own fill or outline takes the sprite's.
    // Shade is not inherited.
    part.fill = sprite.fill;
    part.outline = sprite.outline;
    if (!json.is_object()) {
        error = "a part must be an object";
        return std::nullopt;
    }
    if (json.contains("kind")) {
        if (!json["kind"].is_string()) {
            error = "'kind' must be a string";
            return std::nullopt;
        }
        part.kind = json["kind"].get<std::string>();
    }
    // Also checks the default kind when the key is absent. PreparedPart::Distance treats whatever
    // is not an ellipse, rect or polygon as a stroke, so unknown names have to stop here.
    if (!IsOneOf(part.kind, {"ellipse", "rect", "polygon", "line", "arc"})) {
        error = "unknown part kind '" + part.kind + "'";
        return std::nullopt;
    }
    // The chain stops at the first failing key, so error names that one.
    if (!ReadPair(json, "at", part.x, part.y, error) ||
        !ReadPair(json, "size", part.width, part.height, error) ||
        !ReadNumber(json, "rotation", part.rotation, -3600, 3600, error) ||
        !ReadNumber(json, "radius", part.radius, 0, 2048, error) ||
        !ReadNumber(json, "lineWidth", part.lineWidth, 0, 2048, error) ||
        !ReadNumber(json, "from", part.from, -3600, 3600, error) ||
        !ReadNumber(json, "to", part.to, -3600, 3600, error) ||
        !ReadNumber(json, "outlineWidth", part.outlineWidth, 0, 2048, error) ||
        !ReadColor(json, "fill", part.fill, error) || !ReadColor(json, "shade", part.shade, error) ||
        !ReadColor(json, "outline", part.outline, error)) {
        return std::nullopt;
    }
    // ReadPair allows negative numbers because it also reads positions; a size must not go below
    // zero.
    part.width = std::max(part.width, 0.0f);
    part.height = std::max(part.height, 0.0f);
    if (json.contains("points")) {
        const auto& points = json["points"];
        if (!points.is_array() || points.size() > 256) {
            error = "'points' must be a list of at most 256 [x, y]";
            return std::nullopt;
        }
        for (const auto& point : points) {
            float px = 0;
            float py = 0;
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                error = "'points' must be a list of [x, y]";
                return std::nullopt;
            }
            px = static_cast<float>(std::clamp(point[0].get<double>(), -4096.0, 4096.0));
            py = static_cast<float>(std::clamp(point[1].get<double>(), -4096.0, 4096.0));
            part.points.emplace_back(px, py);
        }
    }
    // An arc gets its points from the angles and size later, so it needs none here.
    const std::size_t needed = part.kind == "polygon" ? 3 : part.kind == "line" ? 2 : 0;
    if (part.points.size() < needed) {
        error = "a " + part.kind + " needs at least " + std::to_string(needed) + " points";
        return std::nullopt;
    }
    mirrored = false;
    if (json.contains("mirror")) {
        if (!json["mirror"].is_boolean()) {
            error = "'mirror' must be true or false";
            return std::nullopt;
        }
        mirrored = json["mirror"].get<bool>();
    }
    return part;
}

// The part seen in a mirror standing on the image's vertical centre line.
ArtPart Mirrored(ArtPart part)
{
    // Works on its own copy. Flipping x turns rotation the other way round, and the caller draws
    // the result next to the original.
    part.x = -part.x;
    part.rotation = -part.rotation;
    for (auto& point : part.points) {
        point.first = -point.first;
    }
    // An angle a becomes 180 - a in the mirror, which reverses the sweep, so the ends swap to keep
    // their order: 0..90 becomes 90..180.
    const float from = part.from;
    part.from = 180.0f - part.to;
    part.to = 180.0f - from;
    return part;
}

// Signed distance to a polyline stroked `halfWidth` wide with round ends.
float StrokeDistance(Pt p, const std::vector<Pt>& line, float halfWidth)
{
    float best = 1e30f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Pt a = line[i - 1];
        const Pt e{line[i].x - a.x, line[i].y - a.y};
        const Pt w{p.x - a.x, p.y - a.y};
        const float len2 = e.x * e.x + e.y * e.y;
        // Two equal neighbouring points have no direction. With t = 0 the segment counts as a
        // single point, which the half width turns into a round dot.
        const float t = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Length({w.x - e.x * t, w.y - e.y * t}));
    }
    return best - halfWidth;
}

// A part ready to sample: its points in its own frame, its reach and the band its shade spans.
struct PreparedPart {
    // Not owned: the ArtPart must outlive this object and stay in place. DrawParts points into the
    // description's own list.
    const ArtPart* part = nullptr;
    std::vector<Pt> points;
    float reach = 0; // no pixel further than this from the offset is inside
    float top = 0;
    float bottom = 0;
    float cosA = 1;
    float sinA = 0;

    explicit PreparedPart(const ArtPart& p) : part(&p)
    {
        const float a = p.rotation * Pi / 180.0f;
        cosA = std::cos(a);
        sinA = std::sin(a);
        if (p.kind == "arc") {
            // The sweep is cut into 24 straight pieces whatever its length, so a full circle has
            // one corner every 15 degrees.
            constexpr int Steps = 24;
            for (int i = 0; i <= Steps; ++i) {
                const float t = (p.from + (p.to - p.from) * static_cast<float>(i) / Steps) * Pi / 180.0f;
                points.push_back({p.width * 0.5f * std::cos(t), p.height * 0.5f * std::sin(t)});
            }
        } else {
            for (const auto& [px, py] : p.points) {
                points.push_back({px, py});
            }
        }
        // Without points the extent comes from the size. The half diagonal is used as reach
        // because it holds for any rotation.
        if (points.empty()) {
            reach = Length({p.width * 0.5f, p.height * 0.5f});
            top = p.height * 0.5f;
            bottom = -top;
        } else {
            // Start values beyond any real coordinate, so the first point replaces both.
            top = -1e30f;
            bottom = 1e30f;
            for (const Pt& q : points) {
                reach = std::max(reach, Length(q));
                top = std::max(top, q.y);
                bottom = std::min(bottom, q.y);
            }
        }
        // The stroke extends half its width past the points on each side, so the reach and the
        // shade band grow with it.
        if (p.kind == "line" || p.kind == "arc") {
            reach += p.lineWidth * 0.5f;
            top += p.lineWidth * 0.5f;
            bottom -= p.lineWidth * 0.5f;
        }
    }

    // Pixel centre (image frame, y up) into the part's own frame.
    Pt Local(Pt q) const
    {
        // Moves to the part's offset, then turns back by its rotation. At 90 degrees, a pixel 5
        // above the offset lands at (5, 0) in the part's frame, so positive rotation is
        // counter-clockwise.
        const Pt d{q.x - part->x, q.y - part->y};
        return {d.x * cosA + d.y * sinA, -d.x * sinA + d.y * cosA};
    }

    float Distance(Pt local) const
    {
        if (part->kind == "ellipse") {
            return EllipseDistance(local, std::max(part->width * 0.5f, 0.01f),
                                   std::max(part->height * 0.5f, 0.01f));
        }
        if (part->kind == "rect") {
            return RoundedBoxDistance(local, part->width * 0.5f, part->height * 0.5f, part->radius);
        }
        if (part->kind == "polygon") {
            return PolygonDistance(local, points);
        }
        // Lines and arcs are both polylines by now and share the stroke distance.
        return StrokeDistance(local, points, part->lineWidth * 0.5f);
    }
};

// Calls visit(pixel index, pixel centre) for each image pixel within `margin` of the part's reach.
template <typename Visit>
void ForEachPixelNear(const PreparedPart& prepared, int width, int height, float margin, Visit visit)
{
    const float halfW = static_cast<float>(width) * 0.5f;
    const float halfH = static_cast<float>(height) * 0.5f;
    // The extra pixel makes room for the soft edge, which reaches half a pixel beyond the shape.
    const float r = prepared.reach + margin + 1.0f;
    // For a 64 pixel wide image, a part at x = 10 with reach 5 and no margin gives r = 6 and
    // columns 36 to 48. The limits are clipped to the image, and a part lying wholly outside
    // yields an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(prepared.part->x - r + halfW)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(prepared.part->x + r + halfW)));
    // Rows count downwards while y points up, so the part's y is subtracted from halfH.
    const int y0 = std::max(0, static_cast<int>(std::floor(halfH - prepared.part->y - r)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(halfH - prepared.part->y + r)));
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            visit(static_cast<std::size_t>(py) * width + px,
                  Pt{static_cast<float>(px) + 0.5f - halfW, halfH - static_cast<float>(py) - 0.5f});
        }
    }
}

// Paints the parts in order over a dark ring around all of them together, so that the silhouette reads on
// any background.
void DrawParts(const SpriteDescription& d, ArtImage& image)
{
    std::vector<PreparedPart> prepared;
    prepared.reserve(d.parts.size());
    for (const ArtPart& part : d.parts) {
        prepared.emplace_back(part);
    }
    const float ring = d.outlineWidth;
    if (ring > 0) {
        // Coverage of all parts is merged with max and blended once below. Blending a ring per
        // part would build up extra opacity where soft or translucent rings overlap.
        std::vector<float> coverage(static_cast<std::size_t>(d.width) * d.height, 0.0f);
        for (const PreparedPart& p : prepared) {
            ForEachPixelNear(p, d.width, d.height, ring, [&](std::size_t i, Pt q) {
                // Subtracting ring grows the shape: with a ring of 2, a pixel 1.5 outside the part
                // is fully covered and one 2.5 outside is not covered.
                const float c = std::clamp(0.5f - (p.Distance(p.Local(q)) - ring), 0.0f, 1.0f);
                coverage[i] = std::max(coverage[i], c);
            });
        }
        float line[4];
        Unpack(d.outline, line);
        for (std::size_t i = 0; i < coverage.size(); ++i) {
            if (coverage[i] > 0) {
                Blend(&image.rgba[i * 4], line, coverage[i]);
            }
        }
    }
    // List order is paint order, so later parts cover earlier ones. The ring is already down and
    // stays visible where no part covers it.
    for (const PreparedPart& p : prepared) {
        float top[4];
        float bottom[4];
        float line[4];
        Unpack(p.part->fill, top);
        // A shade of 0 means no gradient: both ends get the fill colour.
        Unpack(p.part->shade != 0 ? p.part->shade : p.part->fill, bottom);
        Unpack(p.part->outline, line);
        // A part without height would otherwise divide by zero in the gradient.
        const float span = std::max(p.top - p.bottom, 1e-3f);
        const float outlineWidth = p.part->outlineWidth;
        ForEachPixelNear(p, d.width, d.height, 0.0f, [&](std::size_t i, Pt q) {
            const Pt local = p.Local(q);
            const float dist = p.Distance(local);
            const float shapeCoverage = std::clamp(0.5f - dist, 0.0f, 1.0f);
            if (shapeCoverage <= 0) {
                return;
            }
            // 0 at the part's top and 1 at its bottom, measured in the part's own frame, so the
            // gradient turns with the part.
            const float t = std::clamp((p.top - local.y) / span, 0.0f, 1.0f);
            float fill[4];
            for (int k = 0; k < 4; ++k) {
                fill[k] = top[k] + (bottom[k] - top[k]) * t;
            }
            std::uint8_t* dst = &image.rgba[i * 4];
            // The outline colour fills the whole shape and the fill then covers all but the rim.
            // With a width of 2, a pixel 1 inside the edge keeps the outline and one 3 inside gets
            // the fill. A translucent fill therefore lets the outline colour show through.
            if (outlineWidth > 0) {
                Blend(dst, line, shapeCoverage);
                Blend(dst, fill, std::clamp(0.5f - (dist + outlineWidth), 0.0f, 1.0f));
            } else {
                Blend(dst, fill, shapeCoverage);
            }
        });
    }
}

// The single outlined shape of a description without parts.
void DrawShape(const SpriteDescription& d, ArtImage& image)
{
    // The shape touches the image's outer pixel edges; pixels are sampled at their centres.
    const float halfW = static_cast<float>(d.width) * 0.5f;
    const float halfH = static_cast<float>(d.height) * 0.5f;
    // Empty for the box and circle shapes, which use their own distance functions below.
    const std::vector<Pt> poly = ShapePolygon(d, halfW, halfH);
    float fillTop[4];
    float fillBottom[4];
    float line[4];
    Unpack(d.fill, fillTop);
    Unpack(d.shade != 0 ? d.shade : d.fill, fillBottom);
    Unpack(d.outline, line);
    // Beyond half the shorter side the outline has already covered the whole shape.
    const float outlineWidth = std::min(d.outlineWidth, std::min(halfW, halfH));

    for (int py = 0; py < d.height; ++py) {
        // The gradient runs over image rows, from fill at the top to shade at the bottom. An image
        // one row high takes the top colour and avoids dividing by zero.
        const float t = d.height > 1 ? static_cast<float>(py) / static_cast<float>(d.height - 1) : 0.0f;
        float fill[4];
        for (int k = 0; k < 4; ++k) {
            fill[k] = fillTop[k] + (fillBottom[k] - fillTop[k]) * t;
        }
        for (int px = 0; px < d.width; ++px) {
            // Pixel centre relative to the image centre, y up.
            const Pt p{static_cast<float>(px) + 0.5f - halfW, halfH - static_cast<float>(py) - 0.5f};
            float dist = 0;
            if (d.shape == "rect") {
                dist = RoundedBoxDistance(p, halfW, halfH, 0);
            } else if (d.shape == "rounded") {
                dist = RoundedBoxDistance(p, halfW, halfH, d.cornerRadius);
            } else if (d.shape == "capsule") {
                // A radius of half the shorter side turns the short ends into half circles.
                dist = RoundedBoxDistance(p, halfW, halfH, std::min(halfW, halfH));
            } else if (d.shape == "circle") {
                dist = EllipseDistance(p, halfW, halfH);
            } else {
                // Triangle, diamond, star and hexagon arrive here; Parse rejects other names.
                dist = PolygonDistance(p, poly);
            }
            std::uint8_t* dst = &image.rgba[(static_cast<std::size_t>(py) * d.width + px) * 4];
            // A pixel whose centre lies on the edge gets 0.5, one half a pixel inside gets 1.
            const float shapeCoverage = std::clamp(0.5f - dist, 0.0f, 1.0f);
            if (shapeCoverage <= 0) {
                continue;
            }
            const float innerCoverage = std::clamp(0.5f - (dist + outlineWidth), 0.0f, 1.0f);
            if (outlineWidth > 0) {
                Blend(dst, line, shapeCoverage);
                Blend(dst, fill, innerCoverage);
            } else {
                Blend(dst, fill, shapeCoverage);
            }
        }
    }
}

} // namespace

std::optional<std::uint32_t> PlaceholderArt::PaletteColor(const std::string& name)
{
    // Names must match exactly, including case.
    for (const auto& [key, value] : palette) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> PlaceholderArt::ParseColor(const std::string& text)
{
    // Text without a leading '#' is a palette name; an empty string goes the same way, finds no
    // match and gives nullopt.
    if (text.empty() || text[0] != '#') {
        return PaletteColor(text);
    }
    const std::string digits = text.substr(1);
    // Checked before std::stoul, which would accept a sign or leading spaces and throws when it
    // finds no digits. Eight hex digits at most also keep the value within 32 bits.
    if ((digits.size() != 6 && digits.size() != 8) || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        })) {
        return std::nullopt;
    }
    std::uint32_t value = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
    // Six digits mean opaque: "#ff8800" becomes 0xff8800ff.
    if (digits.size() == 6) {
        value = (value << 8) | 0xff;
    }
    return value;
}

// A mistake in the sprite's own settings fails the whole description with error set, while a bad
// part costs just that part and a warning. Keys that are absent keep the defaults of
// SpriteDescription.
std::optional<SpriteDescription> PlaceholderArt::Parse(const std::string& name, const nlohmann::json& json,
                                                       std::string& error, std::vector<std::string>* warnings)
{
    SpriteDescription d;
    d.name = name;
    if (!json.is_object()) {
        error = "description must be an object";
        return std::nullopt;
    }
    if (json.contains("shape")) {
        if (!json["shape"].is_string()) {
            error = "'shape' must be a string";
            return std::nullopt;
        }
        d.shape = json["shape"].get<std::string>();
        static constexpr std::array<const char*, 8> shapes{"rect",     "rounded", "circle", "capsule",
                                                           "triangle", "diamond", "star",   "hexagon"};
        if (std::none_of(shapes.begin(), shapes.end(), [&](const char* s) { return d.shape == s; })) {
            error = "unknown shape '" + d.shape + "'";
            return std::nullopt;
        }
    }
    if (json.contains("size")) {
        const auto& size = json["size"];
        if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) {
            error = "'size' must be [width, height]";
            return std::nullopt;
        }
        // Checked as numbers first: a size beyond the int range cannot be cast.
        const double width = size[0].get<double>();
        const double height = size[1].get<double>();
        // Written as a negated range so that NaN is refused too. The upper bound is 2049 because
        // the casts below cut off fractions: 2048.9 becomes 2048.
        if (!(width >= 1 && height >= 1 && width < 2049 && height < 2049)) {
            error = "size out of range";
            return std::nullopt;
        }
        d.width = static_cast<int>(width);
        d.height = static_cast<int>(height);
    }
    // These must be read before the parts, which copy the sprite's fill and outline as their
    // defaults.
    if (!ReadColor(json, "fill", d.fill, error) || !ReadColor(json, "shade", d.shade, error) ||
        !ReadColor(json, "outline", d.outline, error) ||
        !ReadColor(json, "labelColor", d.labelColor, error)) {
        return std::nullopt;
    }
    auto number = [&](const char* key, float& out) {
        if (!json.contains(key)) {
            return true;
        }
        if (!json[key].is_number()) {
            error = std::string("'") + key + "' must be a number";
            return false;
        }
        // No outline, corner or tip count is wider than the largest picture.
        out = static_cast<float>(std::clamp(json[key].get<double>(), 0.0, 2048.0));
        return true;
    };
    // Takes the detour through float to share the number reader, then loses its fraction: 5.9
    // gives 5 tips. ShapePolygon applies the 3..12 limit.
    float points = static_cast<float>(d.points);
    if (!number("outlineWidth", d.outlineWidth) || !number("cornerRadius", d.cornerRadius) ||
        !number("points", points)) {
        return std::nullopt;
    }
    d.points = static_cast<int>(points);
    if (json.contains("label")) {
        if (!json["label"].is_string()) {
            error = "'label' must be a string";
            return std::nullopt;
        }
        d.label = json["label"].get<std::string>();
    }
    // Stays 0 when the key is absent, and 0 is stored as it is; a positive size is limited, so 3
    // becomes 6.
    float labelSize = 0;
    if (!number("labelSize", labelSize)) {
        return std::nullopt;
    }
    // Text smaller than a few pixels cannot be read and larger than a picture cannot be placed.
    d.labelSize = labelSize > 0 ? static_cast<int>(std::clamp(labelSize, 6.0f, 512.0f)) : 0;
    WarnUnknownKeys(json,
                    {"shape", "size", "fill", "shade", "outline", "outlineWidth", "cornerRadius", "points",
                     "label", "labelColor", "labelSize", "parts"},
                    "", warnings);
    if (json.contains("parts")) {
        const auto& parts = json["parts"];
        if (!parts.is_array() || parts.size() > 256) {
            error = "'parts' must be a list of at most 256 parts";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Prefixes each message with the part's index, counted from 0 in the JSON list;
            // mirrored copies do not shift it.
            const std::string where = "part " + std::to_string(i) + ": ";
            std::string problem;
            bool mirrored = false;
            std::optional<ArtPart> part = ReadPart(parts[i], d, problem, mirrored);
            if (!part) {
                // One bad part leaves a gap, not a magenta picture.
                if (warnings != nullptr) {
                    warnings->push_back(where + problem + ", left out");
                }
                continue;
            }
            WarnUnknownKeys(parts[i],
                            {"kind", "at", "size", "rotation", "radius", "lineWidth", "from", "to", "points",
                             "fill", "shade", "outline", "outlineWidth", "mirror"},
                            where, warnings);
            // The mirrored copy follows its original directly, so it is painted over it and below
            // the next part. The list can thus grow to 512 entries from 256 in the JSON.
            d.parts.push_back(*part);
            if (mirrored) {
                d.parts.push_back(Mirrored(*part));
            }
        }
    }
    return d;
}

ArtImage PlaceholderArt::Draw(const SpriteDescription& d, const FontFace* labelFace)
{
    ArtImage image;
    image.width = d.width;
    image.height = d.height;
    // Zero bytes are transparent, which Blend needs as its starting point.
    image.rgba.assign(static_cast<std::size_t>(d.width) * d.height * 4, 0);
    // Any part at all replaces the single shape; a description whose parts were all left out falls
    // back to it.
    if (!d.parts.empty()) {
        DrawParts(d, image);
    } else {
        DrawShape(d, image);
    }

    if (!d.label.empty() && labelFace != nullptr) {
        // RenderText is given no size here, so d.labelSize has no effect in this function.
        const GlyphImage text = labelFace->RenderText(d.label, d.labelColor);
        // Centres the text. A label wider or taller than the image gives a negative start, and the
        // test in the loop clips it evenly on both sides.
        const int x0 = (d.width - text.width) / 2;
        const int y0 = (d.height - text.height) / 2;
        for (int y = 0; y < text.height; ++y) {
            for (int x = 0; x < text.width; ++x) {
                const int dx = x0 + x;
                const int dy = y0 + y;
                if (dx < 0 || dy < 0 || dx >= d.width || dy >= d.height) {
                    continue;
                }
                const std::uint8_t* s = &text.rgba[(static_cast<std::size_t>(y) * text.width + x) * 4];
                // The glyph's alpha goes in as coverage while the source alpha is 255; passing it
                // in both places would apply it twice.
                const float src[4] = {static_cast<float>(s[0]), static_cast<float>(s[1]),
                                      static_cast<float>(s[2]), 255.0f};
                Blend(&image.rgba[(static_cast<std::size_t>(dy) * d.width + dx) * 4], src, s[3] / 255.0f);
            }
        }
    }
    return image;
}

// Points are in pixels from the image centre, y up. The path follows the shape name even when the
// sprite is drawn from parts. Circles and boxes run counter-clockwise, but the triangle and
// diamond run clockwise, so callers cannot count on one winding.
std::vector<std::pair<float, float>> PlaceholderArt::OutlinePath(const SpriteDescription& d)
{
    const float halfW = static_cast<float>(d.width) * 0.5f;
    const float halfH = static_cast<float>(d.height) * 0.5f;
    std::vector<std::pair<float, float>> path;
    if (d.shape == "circle") {
        // Sixteen corners, 22.5 degrees apart, lying on the ellipse that fills the image.
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
            path.emplace_back(halfW * std::cos(a), halfH * std::sin(a));
        }
        return path;
    }
    const std::vector<Pt> poly = ShapePolygon(d, halfW, halfH);
    if (!poly.empty()) {
        for (const Pt& p : poly) {
            path.emplace_back(p.x, p.y);
        }
        return path;
    }
    // Boxes, rounded or not: the box itself is close enough for touching and colliding.
    return {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
}

ArtImage PlaceholderArt::Missing(int width, int height)
{
    ArtImage image;
    // At least one pixel each way, so a zero or negative size still gives a valid image.
    image.width = std::max(width, 1);
    image.height = std::max(height, 1);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // A quarter of the shorter side but no less than 4, which keeps the divisions below away from
    // zero: 64 x 32 gives cells of 8, 10 x 10 gives 4.
    const int cell = std::max(4, std::min(image.width, image.height) / 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Neighbouring cells differ in the parity of column plus row, which makes an opaque
            // magenta and black checkerboard.
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}

} // namespace engine
