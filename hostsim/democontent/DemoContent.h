// Prepares the demo host folder: the generated images in "textures",
// "bumps", "envirmnt" and three more folders, the five sample libraries with
// thumbnails drawn by the preview renderer, and the demo's own content for
// the folder (DemoFolder.h): a Truespac.cfg whose texture folder line names
// two of the image folders and the librarian's state file showing the
// libraries.
#pragma once
#include "hostsim/DemoFolder.h"
#include "hostsim/HostControl.h"
#include "hostsim/PreviewRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

class TTfLibMaterial;

// How the host sees a folder of this machine: under Wine a Linux folder is
// drive Z: followed by its path with backslashes.
std::string HostViewOfFolder(const std::string& folder);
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
