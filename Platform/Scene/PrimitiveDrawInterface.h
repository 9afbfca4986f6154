#pragma once

#include "Platform/Scene/LineBatch.h"
#include "Platform/Scene/StaticMesh.h"

// A picture that faces the camera and keeps its size on the screen.
struct FBillboard {
    std::shared_ptr<const UTexture2D> Sprite;
    FVector Position{0};
    // The height in pixels.
    float Size = 0;

    bool operator==(const FBillboard&) const = default;
};

// Collects what is drawn over one view for one frame: unlit, in its material's base colour, casting no shadow.
// Drawing the same as in the frame before costs no new picture.
class FPrimitiveDrawInterface {
public:
    struct FCorner {
        FVector3f Position;
        FVector4f Color;

        bool operator==(const FCorner&) const = default;
    };

    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color,
                  EDepthGroup Group = EDepthGroup::World, float Thickness = 0);
    void DrawLines(std::span<const FLine> NewLines);
    void DrawBillboard(FBillboard Billboard);

    // Back faces are left out unless the material is two-sided.
    void DrawMesh(const FMeshData& Mesh, const FMatrix& ToWorld, const UMaterialInterface& Material, EDepthGroup Group);
    void DrawBox(const FMatrix& ToWorld, const FVector& HalfSize, const UMaterialInterface& Material,
                 EDepthGroup Group);
    void DrawSphere(const FVector& Centre, const FVector& Radii, int Sides, int Rings,
                    const UMaterialInterface& Material, EDepthGroup Group);
    // Along Z, with its middle at Centre.
    void DrawCylinder(const FMatrix& ToWorld, const FVector& Centre, double Radius, double HalfHeight, int Sides,
                      const UMaterialInterface& Material, EDepthGroup Group);
    // The tip is at the origin, and the sides, of length 1, open towards X. The angle is in radians.
    void DrawCone(const FMatrix& ToWorld, double HalfAngle, int Sides, const UMaterialInterface& Material,
                  EDepthGroup Group);

    const std::vector<FLine>& GetLines() const { return Lines; }
    const std::vector<FBillboard>& GetBillboards() const { return Billboards; }
    // Three corners for each triangle.
    const std::vector<FCorner>& GetTriangles(EDepthGroup Group, bool bTranslucent) const;

    bool operator==(const FPrimitiveDrawInterface&) const = default;

private:
    std::vector<FLine> Lines;
    std::vector<FBillboard> Billboards;
    std::vector<FCorner> Triangles[2][2];
};
