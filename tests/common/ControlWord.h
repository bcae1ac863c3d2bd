#pragma once
// The x87 floating-point control word, read and set, for tests of which
// exceptions the module leaves masked.
#include <cstdint>

inline uint16_t ControlWord()
{
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void SetControlWord(uint16_t word)
{
    asm volatile("fldcw %0" : : "m"(word));
}
