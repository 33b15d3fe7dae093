#include "engine/core/Random.h"

namespace gw {
namespace {
// xoshiro256** seeded through splitmix64: fast, well distributed and the
// same on every platform, unlike the standard distributions.
uint64_t s[4];
bool seeded = false;

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

__extension__ typedef unsigned __int128 u128;

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
    for (auto& w : s) w = splitmix(seed);
    seeded = true;
}

uint64_t Random::next() {
    if (!seeded) InitState(0x5eed);
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Multiply-shift keeps the bias below 2^-32 for any int span.
    const uint64_t r = uint64_t(u128(next()) * span >> 64);
    return int(int64_t(minInclusive) + int64_t(r));
}

float Random::value() {
    // 24 bits over 2^24 - 1 so both 0 and 1 can come out.
    return float(next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace gw
