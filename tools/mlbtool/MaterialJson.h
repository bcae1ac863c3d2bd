// The JSON form of a library material that `mlbtool list --json` prints.
#pragma once
#include <cstdint>
#include <string>

#include "matlib/LibMaterial.h"

// The CRC-32 of zlib and PNG over the thumbnail's 6272 bytes, pixels
// little-endian.
uint32_t ThumbnailCrc32(const TTfLibMaterial& material);

// The shortest decimal that reads back to the same 32-bit float; JSON has no
// NaN or infinity, so those become the strings "NaN", "Infinity", "-Infinity".
std::string JsonFloat(float value);
// A JSON string of 8-bit text; bytes above 127 are taken as Latin-1.
std::string JsonString(const std::string& text);
// The same appended to out.
void AppendJsonString(std::string& out, const std::string& text);

// Where a command found a material, as its lines name it: LIBRARY INDEX "NAME".
void AppendMaterialPlace(std::string& out, const std::string& library, int index, const std::string& name);
// The same as the first members of a JSON object: "library", "index" and "name".
void AppendMaterialPlaceJson(std::string& out, const std::string& library, int index, const std::string& name);

// One object with the keys name, shading, faceting, autofacetAngle, color,
// ambience, shininess, roughness, ior, environ, texture, bump, procType and
// thumbnailCrc32.
std::string MaterialToJson(const TTfLibMaterial& material);
