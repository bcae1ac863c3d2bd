// The values a run gives the work material: a property between its start and
// end knobs by a factor, the colour channels whose toggles are down, and the
// change an audition step makes.
#pragma once
#include "host/TfMaterial.h"
#include "ui/audition/AuditionSettings.h"

#include <cstdint>
#include <functional>

// The steps of a run, each photographed into one grid cell.
constexpr int AuditionStepCount = 9;

// start + (end - start) x factor, from the knobs' 32-bit values, in extended precision.
long double Interpolate(const TPropertyRange& range, long double factor);

// Each colour channel whose toggle is down, in the order red, green, blue,
// transparency, becomes its interpolated value by its own factor (the
// transparency value times 255), rounded halves to even, of which the low
// eight bits are kept. Channels whose toggles are up keep their bytes.
void InterpolateColor(uint32_t& color, const TAuditionSettings& settings, float red, float green, float blue,
                      float transparency);

// Ambience, shininess and roughness (into the surface group) and refraction
// (SetIor, one more than the interpolated value), each only when its toggle is
// down and each by the next value of `factor`, asked in that order.
void InterpolateSurface(TTfMaterial& work, const TAuditionSettings& settings, const std::function<long double()>& factor);

// The colour through InterpolateColor with these factors; the host is told
// only when the colour changes.
void InterpolateMaterialColor(TTfMaterial& work, const TAuditionSettings& settings, float red, float green, float blue,
                              float transparency);

// Audition step `step` (0 to 8, factor step x 0.125: step 0 the start values,
// step 8 the end values) of the work material. The surface group reaches the
// host at the material's next Activate.
void ApplyAuditionStep(TTfMaterial& work, const TAuditionSettings& settings, int step);
