// The host's granite, marble and wood textures: noise-based colour fields over
// a point of the surface, driven by the colours, values, vector and seed of the
// material's procedural record. Deterministic: the same record and point give
// the same colour.
#pragma once
#include "host/TsxApi.h"

struct TVec3 {
    double X = 0, Y = 0, Z = 0;
};

struct TColor3 {
    double R = 0, G = 0, B = 0;
};

// Value noise in 0..1 over a lattice hashed with the seed.
double LatticeNoise(const TVec3& p, int seed);
// Sum of `octaves` noise layers of doubling frequency and halving weight, 0..1.
double FractalNoise(const TVec3& p, int seed, int octaves);

// Colour of the procedural texture of the given type (1 granite, 2 marble,
// 3 wood) at a point of the unit sphere; false for any other type.
bool ProceduralColor(int type, const tsxPROCTEXTURE& texture, const TVec3& point, TColor3& color);
