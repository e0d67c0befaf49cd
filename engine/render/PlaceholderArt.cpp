#include "engine/render/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/FontFace.h"

namespace engine {

namespace {

struct Pt {
    float x;
    float y;
};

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
    const float qx = std::fabs(p.x) - halfW + radius;
    const float qy = std::fabs(p.y) - halfH + radius;
    const Pt outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
    return Length(outside) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Approximate signed distance to an axis-aligned ellipse, exact for circles.
float EllipseDistance(Pt p, float halfW, float halfH)
{
    const float k = Length({p.x / halfW, p.y / halfH});
    if (k == 0) {
        return -std::min(halfW, halfH);
    }
    const float k1 = Length({p.x / (halfW * halfW), p.y / (halfH * halfH)});
    return k * (k - 1.0f) / k1;
}

// Signed distance to a simple polygon (negative inside).
float PolygonDistance(Pt p, const std::vector<Pt>& poly)
{
    float best = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Pt a = poly[j];
        const Pt b = poly[i];
        const Pt e{b.x - a.x, b.y - a.y};
        const Pt w{p.x - a.x, p.y - a.y};
        const float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        best = std::min(best, Length({w.x - e.x * t, w.y - e.y * t}));
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

std::vector<Pt> ShapePolygon(const SpriteDescription& d, float halfW, float halfH)
{
    std::vector<Pt> poly;
    if (d.shape == "triangle") {
        poly = {{0, halfH}, {halfW, -halfH}, {-halfW, -halfH}};
    } else if (d.shape == "diamond") {
        poly = {{0, halfH}, {halfW, 0}, {0, -halfH}, {-halfW, 0}};
    } else if (d.shape == "hexagon") {
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
            poly.push_back({halfW * std::cos(a), halfH * std::sin(a)});
        }
    } else if (d.shape == "star") {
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
    if (sa <= 0) {
        return;
    }
    const float da = dst[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    for (int k = 0; k < 3; ++k) {
        const float mixed = (src[k] * sa + dst[k] * da * (1 - sa)) / oa;
        dst[k] = static_cast<std::uint8_t>(std::clamp(mixed + 0.5f, 0.0f, 255.0f));
    }
    dst[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
}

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

} // namespace

std::optional<std::uint32_t> PlaceholderArt::PaletteColor(const std::string& name)
{
    for (const auto& [key, value] : palette) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> PlaceholderArt::ParseColor(const std::string& text)
{
    if (text.empty() || text[0] != '#') {
        return PaletteColor(text);
    }
    const std::string digits = text.substr(1);
    if ((digits.size() != 6 && digits.size() != 8) || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        })) {
        return std::nullopt;
    }
    std::uint32_t value = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
    if (digits.size() == 6) {
        value = (value << 8) | 0xff;
    }
    return value;
}

std::optional<SpriteDescription> PlaceholderArt::Parse(const std::string& name, const nlohmann::json& json,
                                                       std::string& error)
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
        if (!(width >= 1 && height >= 1 && width < 2049 && height < 2049)) {
            error = "size out of range";
            return std::nullopt;
        }
        d.width = static_cast<int>(width);
        d.height = static_cast<int>(height);
    }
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
    return d;
}

ArtImage PlaceholderArt::Draw(const SpriteDescription& d, const FontFace* labelFace)
{
    ArtImage image;
    image.width = d.width;
    image.height = d.height;
    image.rgba.assign(static_cast<std::size_t>(d.width) * d.height * 4, 0);
    // The shape touches the image's outer pixel edges; pixels are sampled at their centres.
    const float halfW = static_cast<float>(d.width) * 0.5f;
    const float halfH = static_cast<float>(d.height) * 0.5f;
    const std::vector<Pt> poly = ShapePolygon(d, halfW, halfH);
    float fillTop[4];
    float fillBottom[4];
    float line[4];
    Unpack(d.fill, fillTop);
    Unpack(d.shade != 0 ? d.shade : d.fill, fillBottom);
    Unpack(d.outline, line);
    const float outlineWidth = std::min(d.outlineWidth, std::min(halfW, halfH));

    for (int py = 0; py < d.height; ++py) {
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
                dist = RoundedBoxDistance(p, halfW, halfH, std::min(halfW, halfH));
            } else if (d.shape == "circle") {
                dist = EllipseDistance(p, halfW, halfH);
            } else {
                dist = PolygonDistance(p, poly);
            }
            std::uint8_t* dst = &image.rgba[(static_cast<std::size_t>(py) * d.width + px) * 4];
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

    if (!d.label.empty() && labelFace != nullptr) {
        const GlyphImage text = labelFace->RenderText(d.label, d.labelColor);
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
                const float src[4] = {static_cast<float>(s[0]), static_cast<float>(s[1]),
                                      static_cast<float>(s[2]), 255.0f};
                Blend(&image.rgba[(static_cast<std::size_t>(dy) * d.width + dx) * 4], src, s[3] / 255.0f);
            }
        }
    }
    return image;
}

std::vector<std::pair<float, float>> PlaceholderArt::OutlinePath(const SpriteDescription& d)
{
    const float halfW = static_cast<float>(d.width) * 0.5f;
    const float halfH = static_cast<float>(d.height) * 0.5f;
    std::vector<std::pair<float, float>> path;
    if (d.shape == "circle") {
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
    image.width = std::max(width, 1);
    image.height = std::max(height, 1);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const int cell = std::max(4, std::min(image.width, image.height) / 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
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
