#include "Content/Starter/Catalogue.h"
#include "Content/Starter/Materials.h"
#include "Content/Starter/Models.h"
#include "Content/Starter/Shapes.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/StaticMesh.h"

#include <gtest/gtest.h>

namespace {

// Every triangle of a shape that is convex about Centre faces away from it.
void ExpectFacesOutwards(const FMeshData& Mesh, FVector3f Centre, const char* Name)
{
    ASSERT_GT(Mesh.GetNumTriangles(), 0) << Name;
    for (std::size_t First = 0; First < Mesh.Indices.size(); First += 3) {
        const FVector3f A = Mesh.Vertices[Mesh.Indices[First]].Position;
        const FVector3f B = Mesh.Vertices[Mesh.Indices[First + 1]].Position;
        const FVector3f C = Mesh.Vertices[Mesh.Indices[First + 2]].Position;
        const FVector3f Normal = glm::cross(C - A, B - A);
        if (glm::length(Normal) < 1e-6F)
            continue;
        ASSERT_GT(glm::dot(Normal, (A + B + C) / 3.0F - Centre), 0) << Name << " triangle " << First / 3;
    }
}

} // namespace

TEST(StarterShapes, EveryPartFacesOutwards)
{
    ExpectFacesOutwards(Shapes::RoundedBox({80, 40, 20}, 5), FVector3f(0), "rounded box");
    ExpectFacesOutwards(Shapes::RoundedBox({80, 40, 20}, 0), FVector3f(0), "sharp box");
    ExpectFacesOutwards(Shapes::Cushion({60, 60, 14}, 5, 3), FVector3f(0), "cushion");
    ExpectFacesOutwards(Shapes::Tube({{0, 0, 0}, {0, 0, 50}}, 3), {0, 0, 25}, "upright tube");
    ExpectFacesOutwards(Shapes::Tube({{-40, 0, 0}, {40, 0, 0}}, 3), FVector3f(0), "level tube");
}

TEST(StarterShapes, RoundedBoxKeepsItsTrueSize)
{
    const UStaticMesh Box(Shapes::RoundedBox({180, 90, 4}, 0.8F));
    EXPECT_TRUE(Math::IsNearlyEqual(Box.GetBounds().GetSize(), FVector(180, 90, 4), 1e-3));
}

TEST(StarterMaterials, EveryPictureJoinsItselfAtItsEdges)
{
    for (const FStarterMaterial& Material : StarterMaterials::GetAll()) {
        const Textures::FSurfaceMaps Maps = Textures::Bake(Material.Pattern, 64, Material.Relief);
        const QImage& Picture = Maps.Color->ToImage();
        double Seam = 0;
        double Inside = 0;
        for (int Y = 0; Y < 64; ++Y) {
            Seam += std::abs(qGray(Picture.pixel(0, Y)) - qGray(Picture.pixel(63, Y)));
            Inside += std::abs(qGray(Picture.pixel(31, Y)) - qGray(Picture.pixel(32, Y)));
        }
        // A seam no stronger than the pattern's own changes, with room for the joints of tiles and boards.
        EXPECT_LE(Seam, Inside * 3 + 64 * 40) << Material.Name.toStdString();
        EXPECT_FALSE(Maps.Normal->GetSettings().bSrgb);
        EXPECT_FALSE(Maps.Roughness->GetSettings().bSrgb);
    }
}

TEST(StarterModels, EachStandsOnTheFloorAndWearsOnlyLibraryMaterials)
{
    for (const FStarterModel& Model : StarterModels::GetAll()) {
        ModelBuilder Builder;
        Model.Build(Builder);
        const UStaticMesh Mesh(Builder.Build());
        const FBox& Bounds = Mesh.GetBounds();
        EXPECT_NEAR(Bounds.Min.z, 0, 1.5) << Model.Key.toStdString();
        for (const QString& Ref : Builder.GetMaterialRefs())
            EXPECT_NE(StarterMaterials::Find(Ref), nullptr) << Model.Key.toStdString() << " " << Ref.toStdString();
        EXPECT_EQ(static_cast<int>(Mesh.GetSections().size()), static_cast<int>(Builder.GetMaterialRefs().size()));
    }
}

TEST(StarterModels, FurnitureHasTrueSizes)
{
    const std::pair<const char*, FVector> Sizes[] = {
        {"DoubleBed01", {190, 210, 118}}, {"DiningTable01", {184, 94, 75}}, {"DoorSingle01", {100, 26, 215}}};
    for (const auto& [Key, Expected] : Sizes) {
        const auto Found = std::ranges::find(StarterModels::GetAll(), QString(Key), &FStarterModel::Key);
        ASSERT_NE(Found, StarterModels::GetAll().end()) << Key;
        ModelBuilder Builder;
        Found->Build(Builder);
        const FVector Size = UStaticMesh(Builder.Build()).GetBounds().GetSize();
        EXPECT_TRUE(Math::IsNearlyEqual(Size, Expected, 8.0)) << Key << " " << Size.x << " " << Size.y << " " << Size.z;
    }
}

// The wall snap sets a model's lowest-y face against the wall, so a model with a back has it there: the highest part
// of a bed is its headboard, of a sofa or a chair its back, of a toilet its cistern.
TEST(StarterModels, SeatsAndBedsHaveTheirBacksAtTheLowestY)
{
    for (const char* Key : {"SofaLinen01", "SofaVelvet01", "SofaLeather01", "Armchair01", "DoubleBed01", "SingleBed01",
                            "DiningChair01", "DiningChair02", "OfficeChair01", "Toilet01"}) {
        const auto Found = std::ranges::find(StarterModels::GetAll(), QString(Key), &FStarterModel::Key);
        ASSERT_NE(Found, StarterModels::GetAll().end()) << Key;
        ModelBuilder Builder;
        Found->Build(Builder);
        const UStaticMesh Mesh(Builder.Build());
        const FBox& Bounds = Mesh.GetBounds();
        FVector3f Highest(0, 0, -1e9F);
        for (const FMeshVertex& Vertex : Mesh.GetVertices())
            if (Vertex.Position.z > Highest.z)
                Highest = Vertex.Position;
        EXPECT_LT(Highest.y, Bounds.GetCenter().y) << Key;
    }
}

TEST(StarterMaterials, TheDefaultFloorTileIsThere)
{
    const FStarterMaterial* Tile = StarterMaterials::Find(u"/瓷砖/Inst_瓷砖_79");
    ASSERT_NE(Tile, nullptr);
    EXPECT_EQ(Tile->GetPackagePath(), "/Game/Data/MAT_INST基础材质库/瓷砖/Inst_瓷砖_79");
}

TEST(StarterCatalogue, EveryModelIsFiledUnderAClassWithItsTypeColourAndStyle)
{
    FCatalogueInput Input;
    for (const FStarterModel& Model : StarterModels::GetAll())
        Input.Models.push_back({&Model, "s.png", "l.png", FBox({0, 0, 0}, {1, 1, 1})});
    Input.Templates.push_back({"Sofa", "客厅沙发组合", "ts.png", "tl.png", "{}", FBox({0, 0, 0}, {1, 1, 1})});
    const Json Library = JsonUtil::ParseUtf8(Catalogue::ToJson(Input)).value_or(Json());

    std::map<std::string, Json> Classes;
    for (const Json& Class : Library.at("classes")) {
        Classes[Class.at("key")] = Class;
        // The library's navigation shows every class by its picture.
        EXPECT_NE(Class.value("logo", ""), "") << Class.at("key");
    }
    EXPECT_EQ(Classes.at("家居").value("id", 0), 8);
    EXPECT_EQ(Classes.at("灯具").value("id", 0), 9);
    EXPECT_EQ(Classes.at("装饰").value("id", 0), 10);
    std::map<std::string, Json> Params;
    for (const Json& Param : Library.at("params"))
        Params[Param.at("key")] = Param;

    for (const Json& Module : Library.at("modules")) {
        const std::string Name = Module.at("name");
        ASSERT_TRUE(Classes.contains(Module.at("class"))) << Name;
        const Json& Class = Classes.at(Module.at("class"));
        ASSERT_EQ(Module.at("params").size(), 3) << Name;
        for (const Json& Pair : Module.at("params")) {
            // The class offers the filter, and the value is one of its choices.
            EXPECT_NE(std::ranges::find(Class.at("params"), Pair[0]), Class.at("params").end()) << Name;
            const Json& Choices = Params.at(Pair[0]).at("choices");
            EXPECT_TRUE(Choices.is_object() ? Choices.contains(Pair[1])
                                            : std::ranges::find(Choices, Pair[1]) != Choices.end())
                << Name << " " << Pair.dump();
        }
    }
    // The plan gives doors and windows the models of the classes named exactly so.
    for (const char* Opening : {"门", "窗"})
        EXPECT_TRUE(std::ranges::any_of(Library.at("modules"), [&](const Json& Module) {
            return Module.at("class") == Opening;
        })) << Opening;
}
