#include "Platform/Raster/Passes/MeshDrawer.h"

namespace {

constexpr GLuint PlacementAttribute = 4;

auto KeyOf(const FSurface* Surface)
{
    return std::tuple(Surface->Mesh.get(), Surface->Section, Surface->Material.get(), Surface->bMirrored);
}

std::string DefinesOf(const FMaterialModel& Material)
{
    const std::pair<bool, const char*> Features[] = {{Material.BaseColorTexture != nullptr, " BASE_COLOR_TEXTURE"},
                                                     {Material.NormalTexture != nullptr, " NORMAL_TEXTURE"},
                                                     {Material.RoughnessTexture != nullptr, " ROUGHNESS_TEXTURE"},
                                                     {Material.bUseVertexColor, " VERTEX_COLOR"},
                                                     {Material.Blend == EBlendMode::Masked, " MASKED"}};
    std::string Defines;
    for (const auto& [bUsed, Define] : Features)
        if (bUsed)
            Defines += Define;
    return Defines;
}

} // namespace

FVector4f ToStored(const FVector4f& Linear)
{
    const FVector4f Clamped = glm::clamp(Linear, 0.0f, 1.0f);
    return {Colors::LinearToSrgb(Clamped.r), Colors::LinearToSrgb(Clamped.g), Colors::LinearToSrgb(Clamped.b),
            Clamped.a};
}

void MeshDrawer::Draw(const FSurfaceRefs& Surfaces, const FMatrix& ToClip, const ProgramChoice& Choose)
{
    DrawRuns(Surfaces, [&](const FSurface& Surface) {
        GlProgram& Program = Choose(Surface, DefinesOf(*Surface.Material));
        Program.Set("ToClip", ToClip);
        SetMaterial(Program, *Surface.Material);
        (Surface.Material->bTwoSided ? glDisable : glEnable)(GL_CULL_FACE);
        glFrontFace(Surface.bMirrored ? GL_CCW : GL_CW);
    });
}

void MeshDrawer::DrawSilhouettes(FSurfaceRefs Surfaces, const FMatrix& ToClip)
{
    GroupInstances(Surfaces);
    DrawRuns(Surfaces, [&](const FSurface& Surface) {
        const bool bMasked = Surface.Material->Blend == EBlendMode::Masked;
        GlProgram& Program =
            Device.UseProgram("Mesh.vert", "Silhouette.frag", bMasked ? DefinesOf(*Surface.Material) : "");
        Program.Set("ToClip", ToClip);
        if (bMasked)
            SetMaterial(Program, *Surface.Material);
    });
}

void MeshDrawer::GroupInstances(FSurfaceRefs& Surfaces)
{
    std::map<decltype(KeyOf(nullptr)), std::size_t> GroupOfKey;
    std::vector<FSurfaceRefs> Groups;
    for (const FSurface* Surface : Surfaces) {
        const auto [Entry, bNew] = GroupOfKey.try_emplace(KeyOf(Surface), Groups.size());
        (bNew ? Groups.emplace_back() : Groups[Entry->second]).push_back(Surface);
    }
    Surfaces.clear();
    for (const FSurfaceRefs& Group : Groups)
        Surfaces.insert(Surfaces.end(), Group.begin(), Group.end());
}

void MeshDrawer::DrawRuns(const FSurfaceRefs& Surfaces, const std::function<void(const FSurface&)>& Prepare)
{
    std::vector<glm::mat4x3> Matrices;
    for (const FSurface* Surface : Surfaces)
        Matrices.push_back(Surface->ToWorld);
    FillBuffer(GL_ARRAY_BUFFER, Placements, Matrices, GL_STREAM_DRAW);

    for (std::size_t First = 0, End = 0; First < Surfaces.size(); First = End) {
        const FSurface& Surface = *Surfaces[First];
        while (End < Surfaces.size() && KeyOf(Surfaces[End]) == KeyOf(&Surface))
            ++End;
        Prepare(Surface);
        Device.BindMesh(Surface.Mesh);
        glBindBuffer(GL_ARRAY_BUFFER, Placements);
        for (GLuint Column = 0; Column < 4; ++Column) {
            SetFloatAttribute(PlacementAttribute + Column, 3, sizeof(glm::mat4x3),
                              First * sizeof(glm::mat4x3) + Column * sizeof(FVector3f));
            glVertexAttribDivisor(PlacementAttribute + Column, 1);
        }
        const FMeshSection& Section = Surface.Mesh->GetSections()[Surface.Section];
        glDrawElementsInstanced(GL_TRIANGLES, Section.NumTriangles * 3, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(sizeof(std::uint32_t) * 3 * Section.FirstTriangle),
                                static_cast<GLsizei>(End - First));
    }
}

void MeshDrawer::SetMaterial(GlProgram& Program, const FMaterialModel& Material)
{
    constexpr float Smoothest = 0.06f;
    const bool bLit = Material.Shading == EShadingModel::Lit;
    FVector4f Color = ToRgba(Material.BaseColor) * FVector4f(1, 1, 1, Material.Opacity);
    // An opaque surface has room for one colour only, so a strong glow takes it over.
    const FVector3f Glow = ToRgb(Material.Emissive);
    if (const float Strength = std::max({Glow.r, Glow.g, Glow.b});
        bLit && Strength > 0 && Material.Blend != EBlendMode::Translucent)
        Color = {glm::mix(FVector3f(Color), Glow / Strength, std::min(std::sqrt(Strength), 1.0f)), Color.a};

    Program.Set("BaseColor", ToStored(Color));
    Program.Set("Roughness", bLit ? std::max(Smoothest, Material.Roughness) : 0.0f);
    Program.Set("UVTransform", Material.GetUVTransform());
    for (const auto& [Name, Texture] : {std::pair{"BaseColorTexture", &Material.BaseColorTexture},
                                        {"NormalTexture", &Material.NormalTexture},
                                        {"RoughnessTexture", &Material.RoughnessTexture}})
        if (*Texture)
            Program.Set(Name, Device.GetTexture(*Texture));
}
