#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// The seeded uniform random source (xoshiro128**), the same on every platform and library.
// Conventions: floats include both ends; integer ranges exclude the upper end unless named
// inclusive; a range with a >= b returns a without asserting. Draws happen in call order.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1);

    void Seed(uint64_t seed);
    // Uniform value in [0, 1], both ends included.
    float Value();
    // Uniform float in [a, b], both ends included; a when a >= b.
    float Range(float a, float b);
    // Uniform integer in [a, b - 1]; a when a >= b.
    int RangeInt(int a, int b);
    // Uniform integer in [a, b], both ends included; a when a >= b.
    int RangeIntInclusive(int a, int b);
    // Index of a uniformly chosen element of a container of the given size (0 when empty).
    size_t Choice(size_t count);
    // Fisher-Yates shuffle in place.
    template <class T> void Shuffle(std::vector<T>& items)
    {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Below(static_cast<uint32_t>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }
    // Number of draws taken since seeding (to catch changes in draw order).
    uint64_t DrawCount() const { return draws; }
    // Raw 32-bit draw.
    uint32_t Next();

private:
    // Uniform integer in [0, bound) without modulo bias.
    uint32_t Below(uint32_t bound);
    uint32_t s[4] = {};
    uint64_t draws = 0;
};

// 64 bits from the operating system's random source, never from the seeded one: for what must differ
// between installs and between runs whatever the seed (install and device ids, the seed of a window run).
uint64_t OsRandomBits();

// Static access to the running engine's random source.
class Random {
public:
    static float Value();
    static float Range(float a, float b);
    static int Range(int a, int b) { return RangeInt(a, b); }
    static int RangeInt(int a, int b);
    static int RangeIntInclusive(int a, int b);
    static RandomSource& Source();
};

} // namespace engine
