#pragma once

#include "Platform/Raster/Gl/GlObjects.h"

#include <optional>

// The textures that one picture is made in.
struct FFrameTargets {
    // What only a lit picture needs.
    struct FLit {
        FLit(QSize Size, const GlTexture& Depth)
            : Occlusion(GlFormats::Float2, HalfOf(Size)),
              Diffuse(GlFormats::Float4, HalfOf(Size)),
              Mirrored(GlFormats::Float4, HalfOf(Size)),
              Lamps(GlFormats::Float4, Size),
              Color(GlFormats::Color, Size, GL_LINEAR),
              ColorWithDepth(&Color, &Depth)
        {
        }

        static QSize HalfOf(QSize Size) { return {(Size.width() + 1) / 2, (Size.height() + 1) / 2}; }

        GlTexture Occlusion;
        GlTexture Diffuse;
        GlTexture Mirrored;
        GlTexture Lamps;
        GlTexture Color;
        GlFramebuffer OcclusionTarget{&Occlusion};
        GlFramebuffer AmbientTarget{&Diffuse, nullptr, &Mirrored};
        GlFramebuffer LampTarget{&Lamps};
        GlFramebuffer ColorTarget{&Color};
        GlFramebuffer ColorWithDepth;
    };

    explicit FFrameTargets(QSize InSize) : Size(InSize) {}

    FLit& GetLit() { return Lit ? *Lit : Lit.emplace(Size, Depth); }

    const QSize Size;
    // An unlit picture is finished in this one.
    GlTexture Albedo{GlFormats::Color, Size, GL_LINEAR};
    GlTexture Normal{GlFormats::Color, Size};
    GlTexture Depth{GlFormats::Depth, Size};
    // The mean of the smoothed pictures so far.
    GlTexture Mean{GlFormats::Color, Size, GL_LINEAR};
    GlFramebuffer SurfaceTarget{&Albedo, &Depth, &Normal};
    GlFramebuffer AlbedoTarget{&Albedo};
    GlFramebuffer AlbedoWithDepth{&Albedo, &Depth};
    GlFramebuffer MeanTarget{&Mean};

private:
    std::optional<FLit> Lit;
};
