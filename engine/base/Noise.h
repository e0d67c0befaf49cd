#pragma once

#include <functional>

namespace engine {

// Deterministic 2D Perlin noise with values about 0..1; replaceable for tests.
class Noise {
public:
    using Function = std::function<float(float, float)>;

    // Noise at (x, y).
    static float Perlin(float x, float y);
    // Installs a replacement function (an empty one restores the built-in noise).
    static void Override(Function function);

private:
    static float BuiltIn(float x, float y);
};

} // namespace engine
