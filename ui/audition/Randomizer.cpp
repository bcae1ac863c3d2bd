#include "ui/audition/Randomizer.h"

#include "ui/audition/AuditionStep.h"

#include <initializer_list>

namespace {

// The first of `toggles` that is down, or -1.
int FirstDown(const TAuditionSettings& settings, std::initializer_list<TTexturingToggle> toggles)
{
    for (TTexturingToggle t : toggles)
        if (settings.Texturing[t])
            return t;
    return -1;
}

}  // namespace

// C++ leaves the order of a call's arguments open: every draw below goes into
// a variable of its own first, so the sequence is consumed in the stated order.

TTfVector TRandomizer::NextVector()
{
    const float x = NextReal(10);
    const float y = NextReal(10);
    const float z = NextReal(10);
    return MakeVector(x, y, z);
}

// The end of every procedural step: a random placement and seed, then the texture type.
template <typename Group>
void TRandomizer::PlaceProcedural(TTfMaterial& work, int type, Group& group)
{
    group.Vector = NextVector();
    group.Seed = static_cast<int16_t>(FRandom.Below(32768));
    work.SetTextureType(type);
}

uint32_t TRandomizer::FreshOpaqueColor()
{
    const float red = NextReal();
    const float green = NextReal();
    const float blue = NextReal();
    return FloatsToColor(red, green, blue, 1.0f);
}

void TRandomizer::RandomizeColor(uint32_t& color, const TAuditionSettings& settings)
{
    const float red = NextReal();
    const float green = NextReal();
    const float blue = NextReal();
    const float transparency = NextReal();
    InterpolateColor(color, settings, red, green, blue, transparency);
}

void TRandomizer::PrepareRun(TTfMaterial& work, const TAuditionSettings& settings)
{
    switch (FirstDown(settings, {ttGranite, ttMarble, ttWood})) {
    case ttGranite:
        if (work.GetTextureType() != tsxTEXTURE_GRANITE)
            for (uint32_t* c : {&work.FGraniteProps.Color1, &work.FGraniteProps.Color2, &work.FGraniteProps.Color3,
                                &work.FGraniteProps.Color4})
                *c = FreshOpaqueColor();
        break;
    case ttMarble:
        if (work.GetTextureType() != tsxTEXTURE_MARBLE)
            for (uint32_t* c : {&work.FMarbleProps.Color1, &work.FMarbleProps.Color2})
                *c = FreshOpaqueColor();
        break;
    case ttWood:
        if (work.GetTextureType() != tsxTEXTURE_WOOD)
            for (uint32_t* c : {&work.FWoodProps.Color1, &work.FWoodProps.Color2})
                *c = FreshOpaqueColor();
        break;
    }
}

void TRandomizer::Step(TTfMaterial& work, const TAuditionSettings& settings)
{
    InterpolateSurface(work, settings, [this] { return static_cast<long double>(FRandom.Real()); });

    // Four draws for the colour whatever the toggles, so the sequence does not depend on them.
    const float red = NextReal();
    const float green = NextReal();
    const float blue = NextReal();
    const float transparency = NextReal();
    InterpolateMaterialColor(work, settings, red, green, blue, transparency);

    switch (FirstDown(settings, {ttBumps, ttTextures, ttGranite, ttMarble, ttWood})) {
    case ttBumps: RandomBumps(work, settings); break;
    case ttTextures: RandomTexture(work, settings); break;
    case ttGranite: RandomGranite(work, settings); break;
    case ttMarble: RandomMarble(work, settings); break;
    case ttWood: RandomWood(work, settings); break;
    }
}

// A folder without a matching file leaves both images, the parameters and the
// texture type as they are: removing the other image for nothing would only
// lose it. The file's draw is made all the same (below 0 is 0).

void TRandomizer::RandomBumps(TTfMaterial& work, const TAuditionSettings& settings)
{
    const std::vector<std::string> files = FListImages(settings.BumpPath, BumpFileMask);
    const uint32_t index = FRandom.Below(static_cast<uint32_t>(files.size()));
    if (files.empty())
        return;
    work.SetTextureFilename("");
    work.FBumpProps.URepeats = NextReal(4);
    work.FBumpProps.VRepeats = NextReal(4);
    work.FBumpProps.Amplitude = NextReal(2);
    work.FBumpProps.Flags = 2;
    work.SetBumpFilename(files[index]);
}

void TRandomizer::RandomTexture(TTfMaterial& work, const TAuditionSettings& settings)
{
    const std::vector<std::string> files = FListImages(settings.TexturePath, TextureFileMask);
    const uint32_t index = FRandom.Below(static_cast<uint32_t>(files.size()));
    if (files.empty())
        return;
    work.SetBumpFilename("");
    work.SetTextureType(tsxTEXTURE_NONE);
    work.FTextureProps.URepeats = NextReal(4);
    work.FTextureProps.VRepeats = NextReal(4);
    work.FTextureProps.Flags = 2;
    work.SetTextureFilename(files[index]);
}

void TRandomizer::RandomGranite(TTfMaterial& work, const TAuditionSettings& settings)
{
    TTfGraniteProps& g = work.FGraniteProps;
    for (uint32_t* c : {&g.Color1, &g.Color2, &g.Color3, &g.Color4})
        RandomizeColor(*c, settings);
    for (float* v : {&g.Value1, &g.Value2, &g.Value3, &g.Value4, &g.Value5})
        *v = NextReal();
    PlaceProcedural(work, tsxTEXTURE_GRANITE, g);
}

void TRandomizer::RandomMarble(TTfMaterial& work, const TAuditionSettings& settings)
{
    TTfMarbleProps& m = work.FMarbleProps;
    RandomizeColor(m.Color1, settings);
    RandomizeColor(m.Color2, settings);
    m.Word1 = static_cast<int16_t>(FRandom.Below(10));
    m.Value1 = NextReal();
    m.Word2 = static_cast<int16_t>(FRandom.Below(3));
    PlaceProcedural(work, tsxTEXTURE_MARBLE, m);
}

void TRandomizer::RandomWood(TTfMaterial& work, const TAuditionSettings& settings)
{
    TTfWoodProps& w = work.FWoodProps;
    RandomizeColor(w.Color1, settings);
    RandomizeColor(w.Color2, settings);
    w.Value1 = NextReal();
    w.Value2 = NextReal(10);
    w.Value3 = NextReal();
    w.Value4 = NextReal();
    w.Word1 = static_cast<int16_t>(FRandom.Below(3));
    PlaceProcedural(work, tsxTEXTURE_WOOD, w);
}
