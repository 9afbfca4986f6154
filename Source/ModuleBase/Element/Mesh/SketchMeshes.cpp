#include "ModuleBase/Element/Mesh/SketchMeshes.h"

#include "Platform/Core/Transform.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/StaticMesh.h"

std::map<EElementSketchType, std::shared_ptr<UStaticMesh>> MakeSketchMeshes()
{
    constexpr float HalfSize = 50;
    const auto Plaster =
        std::make_shared<UMaterialInterface>(FMaterialModel{.BaseColor = {0.75F, 0.74F, 0.72F}, .Roughness = 0.7F});
    const auto Standing = [&](const FMeshData& Shape) {
        FMeshData Raised;
        Raised.Append(Shape, FTransform{.Translation = {0, 0, HalfSize}}.ToMatrix());
        return std::make_shared<UStaticMesh>(std::move(Raised), FMaterialList{Plaster});
    };
    return {
        {EElementSketchType::Box, Standing(BasicShapes::Box(FVector3f(HalfSize)))},
        {EElementSketchType::Sphere, Standing(BasicShapes::Sphere(HalfSize))},
        {EElementSketchType::Cylinder, Standing(BasicShapes::Cylinder(HalfSize, HalfSize))},
    };
}
