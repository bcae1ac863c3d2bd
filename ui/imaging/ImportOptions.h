// What the import options dialog decides: the values of its controls, set
// from the host's active material when the dialog opens, and the template
// material record built from them, which every imported image's material copies.
// The dialog only moves these values to and from its controls.
#pragma once
#include "host/MaterialData.h"
#include "host/TfMaterial.h"

#include <array>
#include <string>

// The items of the three lists, in the order the values below index them.
inline const std::array<const char*, 3> FacetItems = {"Faceted", "Auto Facet", "Smooth"};
inline const std::array<const char*, 3> ShadeItems = {"Flat ", "Phong", "Metal"};
inline const std::array<const char*, 3> ImportAsItems = {"Texture", "Bump", "Texture + Bump"};
enum : int { ImportAsTexture = 0, ImportAsBump = 1, ImportAsTextureAndBump = 2 };

// One value per control, named after it, with the dialog's defaults. The
// track bars run from 0 at the top to 100; a list's value is its item index,
// -1 for none.
struct TImportOptions {
    // Set anew from the host's active material each time the dialog opens.
    int AmbBar = 0, ShiBar = 0, RoughBar = 0, TransBar = 0, RefBar = 0;
    int FacetBox = -1;
    int ShadeBox = -1;
    // Kept from one import to the next.
    int USpin = 1, VSpin = 1;  // 1 to 10000
    std::string AmpEdit = "1.0";
    bool OverlayBox = false, AnimateBox = false;
    int ImportGroup = ImportAsTexture;
    bool FullPathsBox = true;
};

// When the dialog opens: hostMaterial takes a copy of the host's active
// material, and the seven material controls are set from it; when the host
// has none they take their defaults (bars 60, 80, 60, 100, 100, "Auto Facet",
// "Phong"). A host type the lists do not know leaves that list as it was.
void SetControlsFromActiveMaterial(TImportOptions& options, TTfMaterial& hostMaterial);

// After "&Apply": the surface values and index of refraction go into
// hostMaterial (the refraction index reaches its host material; it is never
// made the host's active material), and the template is read from it with
// the dialog's choices written over it. The amplitude is read with the
// user's decimal separator; text that is not a number gives 1.0.
TTfMaterialData MakeImportTemplate(TTfMaterial& hostMaterial, const TImportOptions& options, char decimalSeparator);
