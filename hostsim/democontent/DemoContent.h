// Prepares the demo host folder: the generated images in "textures",
// "bumps", "envirmnt" and three more folders, a Truespac.cfg whose texture
// folder line names two of them, the five sample libraries with thumbnails
// drawn by the preview renderer, and the librarian's state file showing them.
#pragma once
#include "hostsim/HostControl.h"
#include "hostsim/PreviewRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

class TTfLibMaterial;

// The folders the configuration file's "TextureDir" line names.
extern const char* const ConfiguredTextureFolders[2];

// How the host sees a folder of this machine: under Wine a Linux folder is
// drive Z: followed by its path with backslashes.
std::string HostViewOfFolder(const std::string& folder);
// A file of a host folder as the host names it.
std::string HostPath(const std::string& hostFolder, const std::string& name);
// The configuration file's text for a host folder as the host sees it.
std::string TrueSpaceConfig(const std::string& hostFolder);
// The 56 x 56 thumbnail of a material, as the librarian would photograph it
// from the preview window (the 74 x 74 block below the title strip, reduced).
void RenderThumbnail(TPreviewRenderer& renderer, const HsimMaterial& material, uint16_t* image);
// A library material of a host material as the librarian makes one: its
// record through a host material and the wrapper's GetData, its thumbnail
// rendered.
std::unique_ptr<TTfLibMaterial> MakeLibraryMaterial(const std::string& name, const HsimMaterial& material,
                                                    TPreviewRenderer& renderer);
// Writes everything into `folder` (created when missing); `hostFolder` is the
// same folder as the host program sees it. Raises on any failure.
void GenerateDemoContent(const std::string& folder, const std::string& hostFolder);
// The librarian's state file of the demo host: one page "Page 1" that shows
// the five sample libraries, so that a first start shows their thumbnails.
// Without this file the librarian starts as it does the very first time.
void WriteDemoState(const std::string& folder, const std::string& hostFolder);
