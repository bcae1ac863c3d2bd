#include "matlib/LibMaterial.h"

uint16_t Pack565(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

uint32_t Unpack565(uint16_t pixel)
{
    uint32_t red = (pixel >> 11) << 3;
    uint32_t green = ((pixel >> 5) & 63) << 2;
    uint32_t blue = (pixel & 31) << 3;
    return red | green << 8 | blue << 16;
}
