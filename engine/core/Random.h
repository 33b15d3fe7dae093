#pragma once

#include <cstdint>

namespace gw {

// The game's one random generator. Seedable so tests and scenarios replay
// exactly; the draw rules below are the ones the game's texts state.
class Random {
public:
    static void InitState(uint64_t seed);
    // [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends inclusive.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1], inclusive.
    static float value();

private:
    static uint64_t next();
};

}  // namespace gw
