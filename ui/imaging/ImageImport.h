// The rules of the image import that need no window: which files of a folder
// the import window lists, the progress title of the import, and the material
// each imported image becomes.
#pragma once
#include "host/MaterialData.h"
#include "matlib/LibMaterial.h"

#include <memory>
#include <string>
#include <vector>

// Bare names of a folder's .bmp, .tga and .jpg files (the masks match
// without regard to letter case), sorted by name without regard to letter
// case. A folder that cannot be listed to the end gives what was listed.
std::vector<std::string> ListImageFiles(const std::string& folder);

// "a.bmp (1 of 3)": the image the import is at and how far it has come.
std::string ImportProgressTitle(const std::string& name, int number, int total);

// How a material names its image: the full path, or the bare file name.
std::string ImportFileReference(const std::string& path, bool storeFullPath);

// The material of one imported image, without its thumbnail: named after the
// file, with a copy of the template whose texture and bump take the image
// where the template has them in use (their flags include 2).
std::unique_ptr<TTfLibMaterial> MakeImportedMaterial(const std::string& name, const TTfMaterialData& templ,
                                                     const std::string& fileReference);
