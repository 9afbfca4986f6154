#pragma once

#include "Platform/Scene/Texture2D.h"

#include <memory>

// A mesh whose first material is Sky is not drawn: its base colour texture becomes the panorama behind everything.
enum class EShadingModel { Lit, Unlit, Sky };
// Masked cuts away what is less than half opaque. Translucent and lit is glass: it lets light through.
enum class EBlendMode { Opaque, Masked, Translucent };

// The one material model that every renderer understands. A plain value: copy it to take it to another thread.
struct FMaterialModel {
    EShadingModel Shading = EShadingModel::Lit;
    EBlendMode Blend = EBlendMode::Opaque;

    // Multiplies the texture. An unlit material shows exactly this colour, untouched by exposure and tone curve.
    FLinearColor BaseColor{0.7f, 0.7f, 0.7f};
    float Metallic = 0;
    float Roughness = 0.6f;
    // Multiplies the alpha of the base colour, its texture and the vertex colour.
    float Opacity = 1;
    // 1 is about as bright as a white wall in daylight.
    FLinearColor Emissive = Colors::Black;

    std::shared_ptr<const UTexture2D> BaseColorTexture;
    // In tangent space: red towards +U, green towards +V.
    std::shared_ptr<const UTexture2D> NormalTexture;
    // Its green channel multiplies Roughness.
    std::shared_ptr<const UTexture2D> RoughnessTexture;
    // Texture coordinates are scaled, turned (degrees) and then shifted.
    FVector2f UVScale{1};
    float UVRotation = 0;
    FVector2f UVOffset{0};

    bool bTwoSided = false;
    bool bUseVertexColor = false;
    // Among translucent surfaces, a higher priority is drawn later.
    int SortPriority = 0;

    glm::mat3x2 GetUVTransform() const;

    bool operator==(const FMaterialModel&) const = default;
};

// A material that many meshes share.
class UMaterialInterface {
public:
    explicit UMaterialInterface(FMaterialModel InModel = {}) : Model(std::move(InModel)) {}
    virtual ~UMaterialInterface() = default;

    // What a slot without a material shows: plain light grey.
    static const std::shared_ptr<UMaterialInterface>& GetDefault();

    const FMaterialModel& GetModel() const { return Model; }

    // The value of GetLatestRevision when this material last changed.
    std::uint64_t GetRevision() const { return Revision; }
    // Rises whenever any material changes.
    static std::uint64_t GetLatestRevision();

protected:
    void SetModel(FMaterialModel NewModel);

private:
    FMaterialModel Model;
    std::uint64_t Revision = 0;
};

// A copy of a material whose parameters change while it is shown. Names ignore case; an unknown one gives false.
class UMaterialInstanceDynamic : public UMaterialInterface {
public:
    using UMaterialInterface::SetModel;
    using UMaterialInterface::UMaterialInterface;

    // A null parent stands for the default material.
    static std::shared_ptr<UMaterialInstanceDynamic> Create(const std::shared_ptr<const UMaterialInterface>& Parent);

    // "Metallic", "Roughness", "Opacity", "UVRotation".
    bool SetScalarParameterValue(const QString& Name, float Value);
    // "Color" and "GizmoColor" (the base colour as it is), "BaseColor" (alpha is how much it tints: 0 leaves the
    // texture alone), "Emissive", "UVScale" and "UVOffset" (red and green).
    bool SetVectorParameterValue(const QString& Name, const FLinearColor& Value);
    // "Diffuse" and "基础色" (the base colour), "Normal", "Roughness".
    bool SetTextureParameterValue(const QString& Name, const std::shared_ptr<const UTexture2D>& Value);
};
