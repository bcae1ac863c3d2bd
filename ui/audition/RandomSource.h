// The module's one pseudo-random sequence, used by the randomizer. The seed is
// 0 when the module loads and is never reseeded, so every load of the module
// repeats the same sequence of randomizations.
#pragma once
#include <cstdint>

class TRandomSource {
public:
    // seed / 2^32 after advancing: uniform in [0, 1), never 1; exact in a double.
    double Real();
    // The upper half of the 64-bit product seed x n after advancing: 0 <= value < n, 0 when n is 0.
    uint32_t Below(uint32_t n);

private:
    void Advance() { FSeed = FSeed * 134775813u + 1u; }  // modulo 2^32
    uint32_t FSeed = 0;
};

// The module's sequence.
extern TRandomSource RandomSource;
