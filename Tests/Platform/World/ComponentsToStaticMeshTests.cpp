#include "Platform/Scene/BasicShapes.h"
#include "Platform/World/Components/ComponentsToStaticMesh.h"
#include "Platform/World/Components/DynamicMeshComponent.h"
#include "Platform/World/Components/StaticMeshComponent.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<UMaterialInterface> Paint()
{
    return std::make_shared<UMaterialInterface>();
}

std::unique_ptr<UStaticMeshComponent> BoxAt(const FVector& Location,
                                            const std::shared_ptr<UMaterialInterface>& Material)
{
    auto Component = std::make_unique<UStaticMeshComponent>();
    Component->SetStaticMesh(std::make_shared<UStaticMesh>(BasicShapes::Box(FVector3f(10)), FMaterialList{Material}));
    Component->SetWorldLocation(Location);
    return Component;
}

TEST(ComponentsToStaticMesh, TheVisibleStaticMeshesMakeANamedMeshWithTheirMaterials)
{
    const auto Wood = Paint(), Glass = Paint(), Cloth = Paint();
    const auto Seat = BoxAt({100, 0, 0}, Wood);
    const auto Hidden = BoxAt({0, 100, 0}, Glass);
    Hidden->SetVisibility(false);
    UDynamicMeshComponent Cushion;
    Cushion.SetMeshData(BasicShapes::Box(FVector3f(5)));
    Cushion.SetMaterial(0, Cloth);
    const std::vector<UMeshComponent*> Components = {Hidden.get(), &Cushion, Seat.get()};

    const std::shared_ptr<UStaticMesh> Merged =
        ConvertComponentsToStaticMesh(Components, FTransform{.Translation = {50, 0, 0}}, "/Game/Furniture/Chair");
    ASSERT_TRUE(Merged);
    EXPECT_EQ(Merged->GetName(), "Chair");
    ASSERT_EQ(Merged->GetMaterials().size(), 1u);
    EXPECT_EQ(Merged->GetMaterials()[0], Wood);
    EXPECT_EQ(Merged->GetLightMapCoordinateIndex(), 1) << "the channel above the one UV channel in use";
    EXPECT_EQ(Merged->GetNumTriangles(), 0) << "the merged mesh carries no triangles";
}

TEST(ComponentsToStaticMesh, WithoutANameOrAVisibleTriangleThereIsNoMesh)
{
    const auto Seat = BoxAt({}, Paint());
    const auto Hidden = BoxAt({}, Paint());
    Hidden->SetVisibility(false);
    UStaticMeshComponent Empty;
    Empty.SetStaticMesh(std::make_shared<UStaticMesh>());
    UStaticMeshComponent Bare;
    UDynamicMeshComponent Dynamic;
    Dynamic.SetMeshData(BasicShapes::Box(FVector3f(5)));
    const struct {
        std::vector<UMeshComponent*> Components;
        QString PackageName;
    } Cases[] = {
        {{Seat.get()}, ""},
        {{Seat.get()}, "/Game/Furniture/"},
        {{Hidden.get()}, "/Game/Chair"},
        {{&Dynamic, &Bare}, "/Game/Chair"},
        {{&Empty}, "/Game/Chair"},
        {{}, "/Game/Chair"},
    };
    for (const auto& Case : Cases)
        EXPECT_FALSE(ConvertComponentsToStaticMesh(Case.Components, {}, Case.PackageName))
            << Case.PackageName.toStdString() << " with " << Case.Components.size() << " components";
}

TEST(ComponentsToStaticMesh, AppendedMeshesLieInTheRootsSpaceAndNumberOnFromWhatCameBefore)
{
    const auto First = BoxAt({}, Paint());
    const auto Second = BoxAt({}, Paint());
    std::vector<FRawMesh> Raw(1);
    std::vector<FRawMeshTracker> Trackers(1);
    FMaterialList Materials;
    AppendStaticMeshToRawMeshes(*First, FMatrix(1), Raw, Trackers, Materials);
    const std::size_t Vertices = Raw[0].VertexPositions.size();
    const std::size_t Wedges = Raw[0].WedgeIndices.size();
    AppendStaticMeshToRawMeshes(*Second, FTransform{.Translation = {0, 0, 30}}.ToMatrix(), Raw, Trackers, Materials);

    ASSERT_TRUE(Raw[0].IsValid());
    EXPECT_EQ(Materials.size(), 2u);
    EXPECT_EQ(Raw[0].FaceMaterialIndices.back(), 1) << "the second mesh's faces name its own material";
    EXPECT_EQ(Raw[0].WedgeIndices[Wedges], First->GetStaticMesh()->GetIndices()[0] + Vertices);
    EXPECT_EQ(Raw[0].VertexPositions[Vertices], Raw[0].VertexPositions[0] + FVector3f(0, 0, 30));
    EXPECT_EQ(Raw[0].WedgeTangentZ[Wedges], Raw[0].WedgeTangentZ[0]) << "moving turns no normal";
    EXPECT_EQ(Raw[0].WedgeColors[0], 0xFFFFFFFF);
    EXPECT_TRUE(Trackers[0].bValidTexCoords[0]);
    EXPECT_FALSE(Trackers[0].bValidTexCoords[1]);
    EXPECT_TRUE(Trackers[0].bValidColors);
}

} // namespace

// A mesh imported with a second texture channel leaves the light map the third.
TEST(ComponentsToStaticMesh, TheLightMapTakesTheChannelAboveTheHighestInUse)
{
    FMeshData Data = BasicShapes::Box(FVector3f(10));
    Data.ExtraUVs.assign(1, std::vector<FVector2f>(Data.Vertices.size(), FVector2f(0.5f)));
    UStaticMeshComponent Component;
    Component.SetStaticMesh(std::make_shared<UStaticMesh>(std::move(Data), FMaterialList{Paint()}));
    const std::vector<UMeshComponent*> Components = {&Component};
    const std::shared_ptr<UStaticMesh> Merged = ConvertComponentsToStaticMesh(Components, FTransform{}, "/Game/Lit");
    ASSERT_TRUE(Merged);
    EXPECT_EQ(Merged->GetLightMapCoordinateIndex(), 2);
}
