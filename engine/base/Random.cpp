/*
 * Implements a seeded 32-bit generator and the static Random calls that forward to the running
 * engine's instance. Seed spreads one 64-bit value over the four state words, and every number
 * drawn afterwards comes from Next, which advances the state and the draw count. Integer ranges go
 * through Below to stay unbiased, so one call may take more than one draw. OsRandomBits stands
 * apart and does not touch the seeded state.
 */
#include "engine/base/Random.h"

#include "engine/scene/Engine.h"

#include <random>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x)
{
    // The reference advances x, so successive calls on the same variable give different words.
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline uint32_t Rotl(uint32_t x, int k)
{
    // k must lie in 1 to 31; at 0 the right shift would be by 32, which is undefined.
    return (x << k) | (x >> (32 - k));
}
} // namespace

uint64_t OsRandomBits()
{
    std::random_device source;
    return (static_cast<uint64_t>(source()) << 32) | static_cast<uint64_t>(source());
}

RandomSource::RandomSource(uint64_t seed)
{
    Seed(seed);
}

void RandomSource::Seed(uint64_t seed)
{
    uint64_t x = seed;
    uint64_t a = SplitMix(x);
    uint64_t b = SplitMix(x);
    s[0] = static_cast<uint32_t>(a);
    s[1] = static_cast<uint32_t>(a >> 32);
    s[2] = static_cast<uint32_t>(b);
    s[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would never leave zero, since Next changes it only by xor, shift and
    // rotation.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) {
        s[0] = 1;
    }
    draws = 0;
}

uint32_t RandomSource::Next()
{
    ++draws;
    // The result is taken from the state before the update below.
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomSource::Value()
{
    // 24 bits over (2^24 - 1) so that both 0 and 1 can come out.
    uint32_t bits = Next() >> 8;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float RandomSource::Range(float a, float b)
{
    if (a >= b) {
        return a;
    }
    float v = a + (b - a) * Value();
    // Float rounding can carry the sum slightly past b, so it is cut back to keep the range
    // closed.
    return v > b ? b : v;
}

uint32_t RandomSource::Below(uint32_t bound)
{
    // The high half of the 64-bit product is the result; the low half shows whether the draw falls
    // in the uneven remainder. For bound 6 the threshold is 2^32 mod 6 = 4, so low halves 0 to 3
    // are drawn again. The division runs only when low is below the bound.
    uint64_t m = static_cast<uint64_t>(Next()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(Next()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int RandomSource::RangeInt(int a, int b)
{
    if (a >= b) {
        return a;
    }
    // Subtracting in 64 bits avoids int overflow: from -2000000000 to 2000000000 the span is
    // 4000000000, which still fits uint32_t.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Below(span)));
}

int RandomSource::RangeIntInclusive(int a, int b)
{
    if (a >= b) {
        return a;
    }
    int64_t span = static_cast<int64_t>(b) - a + 1;
    // Only the full int range has a span of 2^32, which would become 0 as uint32_t; there a raw
    // draw already covers every value.
    if (span > 0xFFFFFFFFll) {
        return static_cast<int>(a + static_cast<int64_t>(Next()));
    }
    return static_cast<int>(a + static_cast<int64_t>(Below(static_cast<uint32_t>(span))));
}

size_t RandomSource::Choice(size_t count)
{
    if (count == 0) {
        return 0;
    }
    return static_cast<size_t>(Below(static_cast<uint32_t>(count)));
}

RandomSource& Random::Source()
{
    return Engine::Current().random();
}
float Random::Value()
{
    return Source().Value();
}
float Random::Range(float a, float b)
{
    return Source().Range(a, b);
}
int Random::RangeInt(int a, int b)
{
    return Source().RangeInt(a, b);
}
int Random::RangeIntInclusive(int a, int b)
{
    return Source().RangeIntInclusive(a, b);
}

} // namespace engine
