#pragma once

#include "Platform/Raster/Gl/GlObjects.h"

#include <string_view>
#include <unordered_map>

// A vertex and a fragment shader. Uniform names are string literals; one that the shaders do not use is passed over.
class GlProgram {
public:
    GlProgram(const QString& VertexSource, const QString& FragmentSource);
    GlProgram(const GlProgram&) = delete;
    ~GlProgram() { glDeleteProgram(Name); }

    bool IsLinked() const { return bLinked; }
    void Use() const { glUseProgram(bLinked ? Name : 0); }

    // These need the program in use.
    void Set(const char* Uniform, float Value) { glUniform1f(Find(Uniform).Location, Value); }
    void Set(const char* Uniform, const FVector2f& Value) { glUniform2fv(Find(Uniform).Location, 1, &Value.x); }
    void Set(const char* Uniform, const FVector3f& Value) { glUniform3fv(Find(Uniform).Location, 1, &Value.x); }
    void Set(const char* Uniform, const FVector4f& Value) { Set(Uniform, std::span(&Value, 1)); }
    void Set(const char* Uniform, const FIntPoint& Value) { glUniform2iv(Find(Uniform).Location, 1, &Value.x); }
    void Set(const char* Uniform, const FIntVector& Value) { glUniform3iv(Find(Uniform).Location, 1, &Value.x); }
    void Set(const char* Uniform, std::span<const FVector4f> Values);
    void Set(const char* Uniform, const glm::mat3x2& Value);
    void Set(const char* Uniform, const FMatrix& Value);
    void Set(const char* Uniform, const GlTexture& Texture);

private:
    struct FUniform {
        GLint Location = -1;
        // Of a sampler, from its first use.
        int Unit = 0;
    };

    FUniform& Find(const char* Uniform);

    GLuint Name = glCreateProgram();
    bool bLinked = false;
    std::unordered_map<std::string_view, FUniform> Uniforms;
    int UnitCount = 0;
};
