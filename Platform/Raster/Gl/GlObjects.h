#pragma once

#define GL_GLEXT_PROTOTYPES
#include "Platform/Core/Math.h"

#include <QRect>
#include <qopengl.h>

#include <span>
#include <utility>

// Owns one OpenGL object. The context must be current when it is made and when it goes.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class GlName {
public:
    GlName() { Generate(1, &Name); }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { Delete(1, &Name); }

    operator GLuint() const { return Name; }

private:
    GLuint Name = 0;
};

using GlBuffer = GlName<glGenBuffers, glDeleteBuffers>;
using GlVertexArray = GlName<glGenVertexArrays, glDeleteVertexArrays>;

template <class T>
void FillBuffer(GLenum Target, const GlBuffer& Buffer, const std::vector<T>& Data, GLenum Usage)
{
    glBindBuffer(Target, Buffer);
    glBufferData(Target, static_cast<GLsizeiptr>(Data.size() * sizeof(T)), Data.data(), Usage);
}

// Feeds an attribute with floats from the bound array buffer.
void SetFloatAttribute(GLuint Index, int Count, std::size_t Stride, std::size_t Offset);

struct FGlFormat {
    GLint Internal;
    GLenum Layout;
    GLenum Type;
};

namespace GlFormats {

// In the byte order of our images.
inline constexpr FGlFormat Color{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
inline constexpr FGlFormat Bytes{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
inline constexpr FGlFormat Shorts{GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT};
inline constexpr FGlFormat Float1{GL_R32F, GL_RED, GL_FLOAT};
inline constexpr FGlFormat Float2{GL_RG32F, GL_RG, GL_FLOAT};
inline constexpr FGlFormat Float4{GL_RGBA32F, GL_RGBA, GL_FLOAT};
inline constexpr FGlFormat Depth{GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT};

} // namespace GlFormats

// A texture that is clamped at its edges.
class GlTexture {
public:
    GlTexture(FGlFormat InFormat, QSize InSize, GLint Filter = GL_NEAREST, const void* Pixels = nullptr);
    // A volume or an array of layers.
    GlTexture(GLenum InTarget, FGlFormat InFormat, FIntVector Extent, GLint Filter, const void* Pixels = nullptr);

    void Bind() const { glBindTexture(Target, Name); }
    void SetParameter(GLenum Parameter, GLint Value) const;
    void FillLayer(int Layer, const void* Pixels) const;

    GLuint GetName() const { return Name; }
    QSize GetSize() const { return Size; }
    // One texel as a share of the whole.
    FVector2f GetTexelSize() const { return 1.0f / FVector2f(Size.width(), Size.height()); }

private:
    GlName<glGenTextures, glDeleteTextures> Name;
    GLenum Target;
    FGlFormat Format;
    QSize Size;
};

// Textures of one size to draw into.
class GlFramebuffer {
public:
    explicit GlFramebuffer(const GlTexture* Color, const GlTexture* Depth = nullptr,
                           const GlTexture* SecondColor = nullptr);

    // Draws into all of it from now on, without depth test, culling or blending.
    void Use() const;
    // The whole of the first colour texture.
    void Read(FGlFormat Format, void* Pixels) const;
    void CopyTo(const GlFramebuffer& Target) const;
    QRect GetRect() const { return {QPoint(), Size}; }

private:
    GlName<glGenFramebuffers, glDeleteFramebuffers> Name;
    QSize Size;
};

// Each holds until the next GlFramebuffer::Use.
namespace GlState {

void Scissor(const QRect& Rect);
void Blend(GLenum SourceFactor, GLenum TargetFactor);
// For premultiplied colours.
void BlendOver();
void TestDepth(bool bWrite);

void ClearColor(int Index, const FVector4f& Color);
void ClearDepth();

} // namespace GlState
