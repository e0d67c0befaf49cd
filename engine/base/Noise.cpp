/*
 * Produces smooth 2D gradient noise in the range 0 to 1. A call goes to the replacement function
 * if one is set, and otherwise to the built-in generator, which hashes the four corners of the
 * surrounding grid cell through a fixed shuffled table and blends their gradients.
 */
#include "engine/base/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The permutation table of classic improved noise, generated once from a fixed seed.
const std::array<int, 512>& Permutation()
{
    static const std::array<int, 512> table = [] {
        std::array<int, 256> p{};
        for (int i = 0; i < 256; ++i) {
            p[i] = i;
        }
        uint32_t state = 0x2545F491u;
        // Fisher-Yates shuffle: swapping keeps each value 0..255 present exactly once, and the
        // fixed seed gives the same table on every run.
        for (int i = 255; i > 0; --i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            int j = static_cast<int>(state % static_cast<uint32_t>(i + 1));
            std::swap(p[i], p[j]);
        }
        // Stored twice over so that lookups up to 255 + 255 + 1 = 511 need no wrapping.
        std::array<int, 512> out{};
        for (int i = 0; i < 512; ++i) {
            out[i] = p[i & 255];
        }
        return out;
    }();
    return table;
}

float Fade(float t)
{
    // Runs from 0 to 1 with zero slope at both ends, which hides the seams between cells.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float LerpF(float a, float b, float t)
{
    return a + t * (b - a);
}
float Grad(int hash, float x, float y)
{
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

Noise::Function& OverrideSlot()
{
    static Noise::Function function;
    return function;
}

} // namespace

float Noise::Perlin(float x, float y)
{
    const Function& f = OverrideSlot();
    return f ? f(x, y) : BuiltIn(x, y);
}

void Noise::Override(Function function)
{
    // An empty function brings the built-in noise back.
    OverrideSlot() = std::move(function);
}

float Noise::BuiltIn(float x, float y)
{
    const auto& p = Permutation();
    float fx = std::floor(x);
    float fy = std::floor(y);
    // The mask repeats the pattern every 256 units and also maps negative cells into range: -1
    // becomes 255.
    int xi = static_cast<int>(fx) & 255;
    int yi = static_cast<int>(fy) & 255;
    float xf = x - fx;
    float yf = y - fy;
    float u = Fade(xf);
    float v = Fade(yf);
    int aa = p[p[xi] + yi];
    int ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi];
    int bb = p[p[xi + 1] + yi + 1];
    // Each corner's gradient is applied to the offset from that corner. At whole-number
    // coordinates the result is 0, hence a final value of 0.5.
    float x1 = LerpF(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    float x2 = LerpF(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    float n = LerpF(x1, x2, v); // about -1..1
    float value = (n + 1.0f) * 0.5f;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace engine
