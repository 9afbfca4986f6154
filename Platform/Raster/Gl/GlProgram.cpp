#include "Platform/Raster/Gl/GlProgram.h"

#include <QDebug>

namespace {

void Report(GLuint Object, void (*GetLog)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    std::array<GLchar, 2048> Log{};
    GetLog(Object, Log.size(), nullptr, Log.data());
    qWarning("A shader does not compile: %s", Log.data());
}

void Attach(GLuint Program, GLenum Stage, const QString& Source)
{
    const QByteArray Text = Source.toUtf8();
    const char* Start = Text.constData();
    const GLuint Shader = glCreateShader(Stage);
    glShaderSource(Shader, 1, &Start, nullptr);
    glCompileShader(Shader);
    GLint Status = GL_FALSE;
    glGetShaderiv(Shader, GL_COMPILE_STATUS, &Status);
    if (Status != GL_TRUE)
        Report(Shader, glGetShaderInfoLog);
    glAttachShader(Program, Shader);
    glDeleteShader(Shader);
}

} // namespace

GlProgram::GlProgram(const QString& VertexSource, const QString& FragmentSource)
{
    Attach(Name, GL_VERTEX_SHADER, VertexSource);
    Attach(Name, GL_FRAGMENT_SHADER, FragmentSource);
    glLinkProgram(Name);
    GLint Status = GL_FALSE;
    glGetProgramiv(Name, GL_LINK_STATUS, &Status);
    bLinked = Status == GL_TRUE;
    if (!bLinked)
        Report(Name, glGetProgramInfoLog);
}

void GlProgram::Set(const char* Uniform, std::span<const FVector4f> Values)
{
    glUniform4fv(Find(Uniform).Location, static_cast<GLsizei>(Values.size()), &Values.front().x);
}

void GlProgram::Set(const char* Uniform, const glm::mat3x2& Value)
{
    glUniformMatrix3x2fv(Find(Uniform).Location, 1, GL_FALSE, &Value[0].x);
}

void GlProgram::Set(const char* Uniform, const FMatrix& Value)
{
    const glm::mat4 Floats(Value);
    glUniformMatrix4fv(Find(Uniform).Location, 1, GL_FALSE, &Floats[0].x);
}

void GlProgram::Set(const char* Uniform, const GlTexture& Texture)
{
    FUniform& Sampler = Find(Uniform);
    if (Sampler.Location < 0)
        return;
    if (Sampler.Unit == 0)
        glUniform1i(Sampler.Location, Sampler.Unit = ++UnitCount);
    glActiveTexture(GL_TEXTURE0 + Sampler.Unit);
    Texture.Bind();
    // No shader reads unit 0, so making and filling textures never disturbs a draw.
    glActiveTexture(GL_TEXTURE0);
}

GlProgram::FUniform& GlProgram::Find(const char* Uniform)
{
    const auto [Entry, bNew] = Uniforms.try_emplace(Uniform);
    if (bNew && bLinked)
        Entry->second.Location = glGetUniformLocation(Name, Uniform);
    return Entry->second;
}
