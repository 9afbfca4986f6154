#include "Platform/Scene/PrimitiveDrawInterface.h"

#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/Lights.h"

void FPrimitiveDrawInterface::DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color,
                                       EDepthGroup Group, float Thickness)
{
    const FLine Line{Start, End, Color, Thickness, Group};
    DrawLines({&Line, 1});
}

void FPrimitiveDrawInterface::DrawLines(std::span<const FLine> NewLines)
{
    for (const FLine& Line : NewLines)
        if (Math::IsFinite(Line.Start + Line.End + double{Line.Thickness}))
            Lines.push_back(Line);
}

void FPrimitiveDrawInterface::DrawBillboard(FBillboard Billboard)
{
    if (Billboard.Sprite && !Billboard.Sprite->IsEmpty())
        Billboards.push_back(std::move(Billboard));
}

void FPrimitiveDrawInterface::DrawMesh(const FMeshData& Mesh, const FMatrix& ToWorld,
                                       const UMaterialInterface& Material, EDepthGroup Group)
{
    const FMaterialModel& Model = Material.GetModel();
    const bool bTranslucent = Model.Blend == EBlendMode::Translucent;
    const FVector4f Tint = ToRgba(Model.BaseColor) * FVector4f(1, 1, 1, Model.Opacity);
    const bool bMirrored = glm::determinant(ToWorld) < 0;
    std::vector<FCorner>& Target = Triangles[static_cast<int>(Group)][bTranslucent];

    for (std::size_t First = 0; First + 2 < Mesh.Indices.size(); First += 3) {
        std::array<FCorner, 3> Corners;
        bool bSound = true;
        for (int Index = 0; Index < 3 && (bSound &= Mesh.Indices[First + Index] < Mesh.Vertices.size()); ++Index) {
            const FMeshVertex& Vertex = Mesh.Vertices[Mesh.Indices[First + Index]];
            Corners[Index] = {Math::TransformPosition(ToWorld, Vertex.Position),
                              Model.bUseVertexColor ? Tint * Vertex.Color : Tint};
            if (!bTranslucent)
                Corners[Index].Color.a = 1;
        }
        if (!bSound || !Math::IsFinite(Corners[0].Position + Corners[1].Position + Corners[2].Position))
            continue;
        if (Model.bTwoSided || !bMirrored)
            Target.insert(Target.end(), Corners.begin(), Corners.end());
        if (Model.bTwoSided || bMirrored)
            Target.insert(Target.end(), Corners.rbegin(), Corners.rend());
    }
}

void FPrimitiveDrawInterface::DrawBox(const FMatrix& ToWorld, const FVector& HalfSize,
                                      const UMaterialInterface& Material, EDepthGroup Group)
{
    DrawMesh(BasicShapes::Box(HalfSize), ToWorld, Material, Group);
}

void FPrimitiveDrawInterface::DrawSphere(const FVector& Centre, const FVector& Radii, int Sides, int Rings,
                                         const UMaterialInterface& Material, EDepthGroup Group)
{
    const FTransform Place{.Translation = Centre, .Scale3D = Radii};
    DrawMesh(BasicShapes::Sphere(1, Sides, Rings), Place.ToMatrix(), Material, Group);
}

void FPrimitiveDrawInterface::DrawCylinder(const FMatrix& ToWorld, const FVector& Centre, double Radius,
                                           double HalfHeight, int Sides, const UMaterialInterface& Material,
                                           EDepthGroup Group)
{
    const FTransform Place{.Translation = Centre, .Scale3D = {Radius, Radius, HalfHeight}};
    DrawMesh(BasicShapes::Cylinder(1, 1, Sides), ToWorld * Place.ToMatrix(), Material, Group);
}

void FPrimitiveDrawInterface::DrawCone(const FMatrix& ToWorld, double HalfAngle, int Sides,
                                       const UMaterialInterface& Material, EDepthGroup Group)
{
    const double Radius = std::sin(HalfAngle);
    const double HalfLength = std::cos(HalfAngle) / 2;
    const FTransform Place{FRotator{90, 0, 0}.Quaternion(), {HalfLength, 0, 0}, {Radius, Radius, HalfLength}};
    DrawMesh(BasicShapes::Cone(1, 1, Sides), ToWorld * Place.ToMatrix(), Material, Group);
}

auto FPrimitiveDrawInterface::GetTriangles(EDepthGroup Group, bool bTranslucent) const -> const std::vector<FCorner>&
{
    return Triangles[static_cast<int>(Group)][bTranslucent];
}
