#include "ui/audition/AuditionStep.h"

#include <cmath>

namespace {

void SetChannel(uint32_t& color, int channel, long double value)
{
    // Halves to even under the default rounding mode; the conversion keeps the low eight bits.
    const auto byte = static_cast<uint8_t>(std::llrint(value));
    const int shift = 8 * channel;
    color = (color & ~(0xFFu << shift)) | uint32_t(byte) << shift;
}

}  // namespace

long double Interpolate(const TPropertyRange& range, long double factor)
{
    const long double start = range.Start;
    return start + (static_cast<long double>(range.End) - start) * factor;
}

void InterpolateColor(uint32_t& color, const TAuditionSettings& settings, float red, float green, float blue,
                      float transparency)
{
    // Channels by their byte in the packed colour, red lowest.
    const TAuditionProperty channels[4] = {apRed, apGreen, apBlue, apTransparency};
    const float factors[4] = {red, green, blue, transparency};
    for (int i = 0; i < 4; ++i) {
        const TPropertyRange& range = settings[channels[i]];
        if (!range.Down)
            continue;
        long double value = Interpolate(range, factors[i]);
        if (channels[i] == apTransparency)
            value *= 255;
        SetChannel(color, i, value);
    }
}

void InterpolateSurface(TTfMaterial& work, const TAuditionSettings& settings, const std::function<long double()>& factor)
{
    float* fields[3] = {&work.FSurfaceProps.Ambience, &work.FSurfaceProps.Shininess, &work.FSurfaceProps.Roughness};
    const TAuditionProperty properties[3] = {apAmbience, apShininess, apRoughness};
    for (int i = 0; i < 3; ++i)
        if (settings[properties[i]].Down)
            *fields[i] = static_cast<float>(Interpolate(settings[properties[i]], factor()));
    if (settings[apRefraction].Down)
        work.SetIor(static_cast<float>(Interpolate(settings[apRefraction], factor()) + 1));
}

void InterpolateMaterialColor(TTfMaterial& work, const TAuditionSettings& settings, float red, float green, float blue,
                              float transparency)
{
    const uint32_t before = work.GetColor();
    uint32_t color = before;
    InterpolateColor(color, settings, red, green, blue, transparency);
    if (color != before)
        work.SetColor(color);
}

void ApplyAuditionStep(TTfMaterial& work, const TAuditionSettings& settings, int step)
{
    const long double factor = step * 0.125L;
    InterpolateSurface(work, settings, [factor] { return factor; });
    const auto f = static_cast<float>(factor);
    InterpolateMaterialColor(work, settings, f, f, f, f);
}
