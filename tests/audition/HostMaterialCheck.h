// What the host has as its active material, read through the stand-in's
// control interface, and a comparison of two host materials field by field.
#pragma once
#include "hostsim/HostControl.h"

// Every property the host shows of a material, compared one by one.
void ExpectSameHostMaterial(const HsimMaterial& actual, const HsimMaterial& expected);
// The host's active material (all zero when there is none).
HsimMaterial ActiveHostMaterial();
