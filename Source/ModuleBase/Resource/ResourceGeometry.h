#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Reflection.h"

// One mesh with its placement, in cm. Each per-vertex array is either empty or as long as Vertices.
struct FResourceGeometry {
    // The object's id in the script's document.
    int ObjectID = 0;
    FMatrix Matrix{1};
    std::vector<FVector> Vertices;
    // Three indices for each triangle; an incomplete triple at the end is ignored.
    std::vector<int> Triangles;
    // The material slot of each triangle. Empty puts all of them in slot 0.
    std::vector<int> TriangleGroups;
    int GroupCount = 0;
    std::vector<FVector2f> UV0;
    std::vector<FVector3f> Normals;
    std::vector<FVector3f> Tangents;
    std::vector<FLinearColor> Colors;
    // The material id of each slot.
    std::vector<int> MaterialList;
    std::vector<QString> TagList;

    // These reach the script as typed arrays.
    static constexpr std::string_view BulkFields[] = {"Vertices", "Triangles", "TriangleGroups", "UV0",
                                                      "Normals",  "Tangents",  "Colors"};
};
BOOST_DESCRIBE_STRUCT(FResourceGeometry, (),
                      (ObjectID, Matrix, Vertices, Triangles, TriangleGroups, GroupCount, UV0, Normals, Tangents,
                       Colors, MaterialList, TagList))

// One straight or curved piece of an outline or of a moulding's path.
struct FResourceCurve {
    FVector Start{0};
    FVector End{0};
    bool bArc = false;
    // The bulge and the points along the curve; only an arc has them.
    float ArcBul = 0;
    std::vector<FVector> ArcPointList;
};
BOOST_DESCRIBE_STRUCT(FResourceCurve, (), (Start, End, bArc, ArcBul, ArcPointList))
