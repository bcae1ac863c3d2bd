#include "ui/imaging/ImportOptions.h"

#include "host/TfApi.h"
#include "ui/controls/KnobText.h"

#include <cmath>

namespace {

constexpr int BarMax = 100;

// A track bar keeps its position within its range; a value that is not a
// number puts it at the top.
int BarPosition(double value)
{
    if (!(value > 0))
        return 0;
    return value < BarMax ? static_cast<int>(value) : BarMax;
}

// round(value * 100), halves to even, kept in double until the bar's range applies.
double Percent(float value)
{
    return std::nearbyint(double(value) * 100);
}

// bar * 0.01 as the class library computes it: in extended precision, then stored as a float.
float Hundredths(int bar)
{
    return static_cast<float>(bar * 0.01L);
}

// The list item of a host faceting or shading type: 1, 2 and 4 are the first, second and third.
int ItemOfHostType(int type, int current)
{
    switch (type) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    default:
        return current;
    }
}

// The record's character for a list item: the first, the third, or the one for any other.
char ItemLetter(int item, char first, char third, char other)
{
    return item == 0 ? first : item == 2 ? third : other;
}

}  // namespace

void SetControlsFromActiveMaterial(TImportOptions& options, TTfMaterial& hostMaterial)
{
    hostMaterial.CopyActive();
    if (!TfApi->FScene.ActiveMaterial().IsValid()) {
        options.AmbBar = 60, options.ShiBar = 80, options.RoughBar = 60, options.TransBar = 100, options.RefBar = 100;
        options.FacetBox = 1, options.ShadeBox = 1;
        return;
    }
    const TTfSurfaceProps& surface = hostMaterial.FSurfaceProps;
    options.AmbBar = BarPosition(BarMax - Percent(surface.Ambience));
    options.ShiBar = BarPosition(BarMax - Percent(surface.Shininess));
    options.RoughBar = BarPosition(BarMax - Percent(surface.Roughness));
    options.TransBar = BarPosition(hostMaterial.GetColor() >> 24);
    options.RefBar = BarPosition(200 - Percent(hostMaterial.GetIor()));
    options.FacetBox = ItemOfHostType(hostMaterial.GetFacetingType(), options.FacetBox);
    options.ShadeBox = ItemOfHostType(hostMaterial.GetShadingType(), options.ShadeBox);
}

TTfMaterialData MakeImportTemplate(TTfMaterial& hostMaterial, const TImportOptions& options, char decimalSeparator)
{
    hostMaterial.FSurfaceProps.Ambience = Hundredths(BarMax - options.AmbBar);
    hostMaterial.FSurfaceProps.Shininess = Hundredths(BarMax - options.ShiBar);
    hostMaterial.FSurfaceProps.Roughness = Hundredths(BarMax - options.RoughBar);
    hostMaterial.SetIor(Hundredths(200 - options.RefBar));

    TTfMaterialData data;
    hostMaterial.GetData(data);
    data.Bump.Amplitude = ParseKnobValue(options.AmpEdit, decimalSeparator).value_or(1.0f);
    data.Color[3] = Hundredths(options.TransBar);
    data.Faceting = ItemLetter(options.FacetBox, 'f', 's', 'a');
    data.Shading = ItemLetter(options.ShadeBox, 'f', 'm', 'p');

    const bool texture = options.ImportGroup == ImportAsTexture || options.ImportGroup == ImportAsTextureAndBump;
    const bool bump = options.ImportGroup == ImportAsBump || options.ImportGroup == ImportAsTextureAndBump;
    const uint8_t animate = options.AnimateBox ? 4 : 0;
    data.Bump.Flags = 0;
    data.Bump.FileName.clear();
    if (bump) {
        data.Bump.Flags = 2 | animate;
        data.Bump.URepeats = float(options.USpin);
        data.Bump.VRepeats = float(options.VSpin);
    }
    data.Texture.Flags = 0;
    data.Texture.FileName.clear();
    if (texture) {
        data.Texture.Flags = 2 | animate | (options.OverlayBox ? 1 : 0);
        data.Texture.URepeats = float(options.USpin);
        data.Texture.VRepeats = float(options.VSpin);
    }
    data.Environ.Flags = 0;
    data.Environ.FileName.clear();
    return data;
}
