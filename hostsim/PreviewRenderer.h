// Renders a host material on a lit sphere over a checker background: the
// picture of the Material Preview Window. Colour, surface (ambience, highlight
// strength and size), transparency, shading, faceting, texture and bump images,
// environment reflection and the procedural textures all show. Deterministic.
#pragma once
#include "hostsim/HostControl.h"
#include "hostsim/PreviewImages.h"
#include "hostsim/RgbImage.h"

enum class TRenderPass {
    Coarse,  // blocks of CoarseBlock pixels: what a renderer shows first
    Final,
};

class TPreviewRenderer {
public:
    static const int CoarseBlock = 4;

    explicit TPreviewRenderer(TPreviewImages& images) : FImages(images) {}

    TRgbImage Render(const HsimMaterial& material, int width, int height, TRenderPass pass);
    // What the preview shows when the host has no active material.
    static TRgbImage RenderEmpty(int width, int height);

private:
    TPreviewImages& FImages;
};
