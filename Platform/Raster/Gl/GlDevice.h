#pragma once

#include "Platform/Raster/Gl/GlProgram.h"
#include "Platform/Scene/StaticMesh.h"

#include <map>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;

// The one OpenGL context, and what all renderers share in it: programs, meshes and textures. Game thread only.
class GlDevice {
public:
    // Made on first use, and freed after the last. Null without OpenGL 3.3.
    static std::shared_ptr<GlDevice> Acquire();
    ~GlDevice();

    bool MakeCurrent();
    // OpenGL runs on the processor.
    bool IsSoftware() const { return bSoftware; }
    int GetMaxTextureSize() const { return MaxTextureSize; }
    bool HasBrokenShader() const { return bBrokenShader; }

    // Puts the shaders of two files below "/Project" to use. Defines are separated by blanks: "FINE LAMP_COUNT=4".
    GlProgram& UseProgram(const char* VertexFile, const char* FragmentFile, const std::string& Defines = {});
    // The same for a fragment shader that DrawScreen runs on every pixel.
    GlProgram& UseScreenProgram(const char* FragmentFile, const std::string& Defines = {});
    void DrawScreen() const;

    // Both upload on first use.
    void BindMesh(const std::shared_ptr<const UStaticMesh>& Mesh);
    const GlTexture& GetTexture(const std::shared_ptr<const UTexture2D>& Texture);
    // Frees the copies of meshes and textures that are gone.
    void CollectUnused();

private:
    struct FGpuMesh {
        GlVertexArray Layout;
        GlBuffer Vertices;
        GlBuffer Indices;
    };

    template <class Asset, class Copy>
    using CopyMap = std::map<std::weak_ptr<const Asset>, Copy, std::owner_less<>>;

    GlDevice(std::unique_ptr<QOffscreenSurface> InSurface, std::unique_ptr<QOpenGLContext> InContext);

    std::unique_ptr<QOffscreenSurface> Surface;
    std::unique_ptr<QOpenGLContext> Context;
    GlVertexArray NoVertices;
    std::map<std::string, GlProgram> Programs;
    CopyMap<UStaticMesh, FGpuMesh> Meshes;
    CopyMap<UTexture2D, GlTexture> Textures;
    GLint MaxTextureSize = 0;
    bool bSoftware = false;
    bool bBrokenShader = false;
};
