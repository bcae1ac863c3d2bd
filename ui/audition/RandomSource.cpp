#include "ui/audition/RandomSource.h"

TRandomSource RandomSource;

double TRandomSource::Real()
{
    Advance();
    return FSeed / 4294967296.0;
}

uint32_t TRandomSource::Below(uint32_t n)
{
    Advance();
    return static_cast<uint32_t>((static_cast<uint64_t>(FSeed) * n) >> 32);
}
