#include "Platform/Raster/Gl/GlObjects.h"

void SetFloatAttribute(GLuint Index, int Count, std::size_t Stride, std::size_t Offset)
{
    glEnableVertexAttribArray(Index);
    glVertexAttribPointer(Index, Count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(Stride),
                          reinterpret_cast<const void*>(Offset));
}

GlTexture::GlTexture(FGlFormat InFormat, QSize InSize, GLint Filter, const void* Pixels)
    : GlTexture(GL_TEXTURE_2D, InFormat, {InSize.width(), InSize.height(), 1}, Filter, Pixels)
{
}

GlTexture::GlTexture(GLenum InTarget, FGlFormat InFormat, FIntVector Extent, GLint Filter, const void* Pixels)
    : Target(InTarget), Format(InFormat), Size(Extent.x, Extent.y)
{
    Bind();
    if (Target == GL_TEXTURE_2D)
        glTexImage2D(Target, 0, Format.Internal, Extent.x, Extent.y, 0, Format.Layout, Format.Type, Pixels);
    else
        glTexImage3D(Target, 0, Format.Internal, Extent.x, Extent.y, Extent.z, 0, Format.Layout, Format.Type, Pixels);
    for (const GLenum Parameter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(Target, Parameter, Filter);
    for (const GLenum Parameter : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(Target, Parameter, GL_CLAMP_TO_EDGE);
}

void GlTexture::SetParameter(GLenum Parameter, GLint Value) const
{
    Bind();
    glTexParameteri(Target, Parameter, Value);
}

void GlTexture::FillLayer(int Layer, const void* Pixels) const
{
    Bind();
    glTexSubImage3D(Target, 0, 0, 0, Layer, Size.width(), Size.height(), 1, Format.Layout, Format.Type, Pixels);
}

GlFramebuffer::GlFramebuffer(const GlTexture* Color, const GlTexture* Depth, const GlTexture* SecondColor)
    : Size((Color ? Color : Depth)->GetSize())
{
    glBindFramebuffer(GL_FRAMEBUFFER, Name);
    std::vector<GLenum> Attachments;
    for (const GlTexture* Texture : {Color, SecondColor}) {
        if (!Texture)
            continue;
        Attachments.push_back(GL_COLOR_ATTACHMENT0 + Attachments.size());
        glFramebufferTexture2D(GL_FRAMEBUFFER, Attachments.back(), GL_TEXTURE_2D, Texture->GetName(), 0);
    }
    if (Depth)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Depth->GetName(), 0);
    glDrawBuffers(static_cast<GLsizei>(Attachments.size()), Attachments.data());
    glReadBuffer(Attachments.empty() ? GL_NONE : GL_COLOR_ATTACHMENT0);
}

void GlFramebuffer::Use() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, Name);
    glViewport(0, 0, Size.width(), Size.height());
    for (const GLenum Switch : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST})
        glDisable(Switch);
}

void GlFramebuffer::Read(FGlFormat Format, void* Pixels) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Name);
    glReadPixels(0, 0, Size.width(), Size.height(), Format.Layout, Format.Type, Pixels);
}

void GlFramebuffer::CopyTo(const GlFramebuffer& Target) const
{
    Target.Use();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Name);
    glBlitFramebuffer(0, 0, Size.width(), Size.height(), 0, 0, Target.Size.width(), Target.Size.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

namespace GlState {

void Scissor(const QRect& Rect)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(Rect.x(), Rect.y(), Rect.width(), Rect.height());
}

void Blend(GLenum SourceFactor, GLenum TargetFactor)
{
    glEnable(GL_BLEND);
    glBlendFunc(SourceFactor, TargetFactor);
}

void BlendOver()
{
    Blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void TestDepth(bool bWrite)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(bWrite);
}

void ClearColor(int Index, const FVector4f& Color)
{
    glClearBufferfv(GL_COLOR, Index, &Color.x);
}

void ClearDepth()
{
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace GlState
