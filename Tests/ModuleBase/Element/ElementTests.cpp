#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ModuleBase/Element/Material/BaseMaterials.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/GeometryMesh.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Core/Assets.h"
#include "Platform/World/Components/MeshComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/GameFramework.h"
#include "Tests/Support/Printers.h"

namespace {

class AElementGameMode : public AGameModeBase {
public:
    AElementGameMode()
    {
        CreateComponent<UInputModule>();
        CreateComponent<UResourceModule>();
        CreateComponent<UElementModule>();
        CreateComponent<UOutlineModule>();
    }
};

class Elements : public testing::Test {
protected:
    AElementActor* NewBox() const
    {
        return Module.NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box});
    }

    UOutlineElement* Box(const QString& Name, UOutlineFolder* Folder = nullptr) const
    {
        return Outline.RegisterActor(NewBox(), Name, Folder);
    }

    void Frames(int Count = 3) const
    {
        for (int Frame = 0; Frame < Count; ++Frame)
            App.StepFrame(1.0f / 60);
    }

    static QString Names(const OutlineObjectList& Objects)
    {
        QStringList Names;
        for (const UOutlineObject* Object : Objects)
            Names << Object->GetText();
        return Names.join(' ');
    }

    mutable Engine App{{.GameMode = FProjectClasses::Make<AElementGameMode>}};
    UElementModule& Module = *UElementModule::Get();
    UOutlineModule& Outline = *UOutlineModule::Get();
};

// Four corners, and the triangles that a damaged record may hold.
FResourceGeometry Quad()
{
    FResourceGeometry Quad;
    Quad.Vertices = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    Quad.Triangles = {0, 2, 1, 0, 3, 2};
    return Quad;
}

TEST(GeometryMesh, DropsBadTrianglesAndIgnoresArraysOfTheWrongLength)
{
    struct Case {
        const char* Name;
        std::vector<int> Triangles;
        std::vector<int> Groups;
        std::vector<int> TrianglesPerSection;
    };
    const Case Cases[] = {
        {"sound", {0, 2, 1, 0, 3, 2}, {0, 2}, {1, 0, 1}},
        {"an index past the vertices", {0, 2, 1, 0, 3, 4}, {}, {1}},
        {"a negative index", {0, 2, -1, 0, 3, 2}, {}, {1}},
        {"a group too high", {0, 2, 1, 0, 3, 2}, {0, 65536}, {1}},
        {"a negative group", {0, 2, 1, 0, 3, 2}, {-1, 1}, {0, 1}},
        {"groups for other triangles", {0, 2, 1, 0, 3, 2}, {1, 1, 1}, {2}},
        {"a triple cut short", {0, 2, 1, 0, 3}, {}, {1}},
    };
    for (const Case& Each : Cases) {
        FResourceGeometry Geometry = Quad();
        Geometry.Triangles = Each.Triangles;
        Geometry.TriangleGroups = Each.Groups;
        Geometry.UV0 = {{0, 0}};
        const FMeshData Mesh = MakeMeshData(Geometry);
        std::vector<int> PerSection;
        for (const FMeshSection& Section : Mesh.Sections) {
            PerSection.push_back(Section.NumTriangles);
            EXPECT_EQ(Section.MaterialIndex, std::ssize(PerSection) - 1) << Each.Name;
        }
        EXPECT_EQ(PerSection, Each.TrianglesPerSection) << Each.Name;
        EXPECT_EQ(Mesh.Vertices.size(), 4u) << Each.Name;
    }
}

TEST_F(Elements, TheSeeThroughListForgetsElementsThatWereDestroyed)
{
    AElementActor* Gone = NewBox();
    AElementActor* Stays = NewBox();
    Module.SetThrough({Gone, Stays});
    EXPECT_TRUE(Gone->bSeeThrough && Stays->bSeeThrough);
    Gone->DestroyElement();
    Frames();
    EXPECT_EQ(Module.GetThroughActors(), std::vector<const AActor*>{Stays});
    Module.ClearThrough();
    EXPECT_FALSE(Stays->bSeeThrough);
}

TEST_F(Elements, ANewLineTakesThePathAndAClearlyOtherPlaceOfThePreviousOne)
{
    const auto MakeLine = [this](std::vector<FResourceCurve> Curves) -> AElementActorLine& {
        const auto Mesh = std::make_shared<FResourceGeometry>();
        return *dynamic_cast<AElementActorLine*>(
            Module.NewElement(EElementActorType::Line, FLineInit{{}, Curves, Mesh}));
    };
    AElementActorLine& Previous = MakeLine({{{0, 0, 0}, {100, 0, 0}}});
    AElementActorLine& Next = MakeLine({});
    Next.CopyCurves(Previous);
    ASSERT_EQ(Next.GetCurves().size(), 1u);
    EXPECT_EQ(Next.GetCurves()[0].End, FVector(100, 0, 0));

    const FVector Start(10, 20, 30);
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const std::pair<FVector, FVector> Cases[] = {
        {Start + FVector(0.00005), Start},
        {FVector(NaN, 20, 30), Start},
        {Start + FVector(0, 0, 0.5), Start + FVector(0, 0, 0.5)},
    };
    for (const auto& [Offered, Expected] : Cases) {
        Next.LocationParam->SetValue(Start);
        Previous.LocationParam->SetValue(Offered);
        Next.CopyLocation(Previous);
        EXPECT_EQ(Next.LocationParam->Value, Expected) << Offered.z;
        EXPECT_THAT(Next.GetActorLocation(), IsNear(Expected)) << Offered.z;
    }
}

TEST_F(Elements, ASketchRestoredFromItsDataCanBePainted)
{
    AElementActor* Restored =
        Module.NewElementByData(EElementActorType::Sketch, {QString::number(int(EElementSketchType::Sphere))});
    ASSERT_TRUE(Restored);
    auto& Painted = dynamic_cast<IElementMaterial&>(*Restored);
    EXPECT_FALSE(Painted.GetSavedMaterialIDs().empty());
    Painted.SetMaterialIDs({ReservedMaterialID::Unlit}, false);
    EXPECT_EQ(Painted.GetSavedMaterialIDs(), std::vector{ReservedMaterialID::Unlit});
    EXPECT_FALSE(Module.NewElementByData(EElementActorType::Sketch, {}));
}

TEST_F(Elements, GlassThatIsReplacedLetsTheElementCastShadowsAgain)
{
    BaseMaterials::RegisterAssets();
    Module.MaterialMap[5] = std::make_shared<UElementMaterialObject>(5, FElementMaterialInfo{.Type = "玻璃"});
    AElementActor* Element = NewBox();
    auto& Painted = dynamic_cast<IElementMaterial&>(*Element);
    const auto ShadowCast = [&] { return Painted.GetPaintedMesh()->GetCastShadow(); };

    for (const std::vector<int>& Replacement :
         {std::vector{ReservedMaterialID::Own}, {ReservedMaterialID::Unlit}, {}}) {
        Painted.SetMaterialIDs({5}, true);
        Frames();
        EXPECT_FALSE(ShadowCast()) << "glass casts no shadow";
        Painted.SetMaterialIDs(Replacement, true);
        Frames();
        EXPECT_TRUE(ShadowCast()) << Replacement.size();
    }
}

TEST_F(Elements, RangeAndGroupSelectionSkipWhatIsDeleted)
{
    UOutlineFolder* Folder = Outline.CreateFolder("F");
    UOutlineElement* A = Box("a");
    Box("b", Folder);
    UOutlineElement* C = Box("c");
    UOutlineElement* D = Box("d");
    Outline.DoDelete({Folder}, false);
    Outline.DoDelete({C}, false);

    Outline.DoSelect(A);
    Outline.DoSelect(D, EOutlineSelectMode::Range);
    EXPECT_EQ(Names(Outline.GetSelectObjectList()), "a d");
    Outline.DoSelect(A, EOutlineSelectMode::Group);
    EXPECT_EQ(Names(Outline.GetSelectObjectList()), "a d");
}

TEST_F(Elements, AFrozenAnchorLeavesARangeUnselected)
{
    UOutlineFolder* Folder = Outline.CreateFolder("F");
    UOutlineElement* Anchor = Box("anchor", Folder);
    UOutlineElement* Other = Box("other");
    Outline.DoSelect(Anchor);
    Outline.DoFreeze(Folder);
    ASSERT_TRUE(Anchor->bSelect) << "freezing a folder keeps its elements selected";

    Outline.DoSelect(Other, EOutlineSelectMode::Range);
    EXPECT_FALSE(Anchor->bSelect);
    EXPECT_FALSE(Anchor->GetActor()->bSelected);
    Outline.ClearSelect();
    EXPECT_FALSE(Other->bSelect);
}

TEST_F(Elements, AnObjectPlacedBesideItselfStaysWhereItIs)
{
    UOutlineElement* A = Box("a");
    Box("b");
    UOutlineElement* C = Box("c");
    for (UOutlineElement* Each : {A, C})
        for (const bool bBefore : {false, true}) {
            EXPECT_TRUE(Each->SetOwnFolder(Outline.GetTopFolder(), Each, bBefore));
            EXPECT_EQ(Names(Outline.GetTopFolder()->GetChildren()), "a b c");
        }
}

// A library model of two slots, each with a material of its own.
const QString ChairPath = "/Models/Chair";

void RegisterChair()
{
    RegisterAsset<UStaticMesh>("/Game/Models/Chair/Mesh_Chair", [] {
        FResourceGeometry Geometry = Quad();
        Geometry.TriangleGroups = {0, 1};
        const FMeshData Data = MakeMeshData(Geometry);
        return std::make_shared<UStaticMesh>(
            Data, FMaterialList{BaseMaterials::MakeHomeDefault(), BaseMaterials::MakeImport()});
    });
}

TEST_F(Elements, ALaterIdKeepsTheModelsPaint)
{
    BaseMaterials::RegisterAssets();
    RegisterChair();
    Module.MaterialMap[5] = std::make_shared<UElementMaterialObject>(5, FElementMaterialInfo{.Type = "木纹"});
    FResourceLibrary Model;
    Model.ObjectID = -1;
    Model.LoadPath = ChairPath;
    AElementActor* Chair = Module.NewElement(EElementActorType::Library, FLibraryInit{Model});
    auto& Painted = dynamic_cast<IElementMaterial&>(*Chair);
    Frames();
    ASSERT_TRUE(Painted.GetSavedMaterialIDs().empty()) << "the materials start with the id";
    Chair->SetTSID(3);
    Frames();
    const std::shared_ptr<UMaterialInterface> Own = Painted.GetPaintedMesh()->GetMaterial(1);
    ASSERT_EQ(Painted.GetSavedMaterialIDs(), (std::vector{ReservedMaterialID::Own, ReservedMaterialID::Own}));

    Painted.SetMaterialIDs({ReservedMaterialID::Own, 5}, false);
    Frames();
    const std::shared_ptr<UMaterialInterface> Wood = Painted.GetPaintedMesh()->GetMaterial(1);
    ASSERT_NE(Wood, Own);
    Chair->SetTSID(8);
    Frames();
    EXPECT_EQ(Painted.GetSavedMaterialIDs(), (std::vector{ReservedMaterialID::Own, 5}));
    EXPECT_EQ(Painted.GetPaintedMesh()->GetMaterial(1), Wood);
    Painted.SetMaterialIDs({ReservedMaterialID::Own, ReservedMaterialID::Own}, false);
    EXPECT_EQ(Painted.GetPaintedMesh()->GetMaterial(1), Own) << "the model's own material is still known";
    EXPECT_EQ(Painted.MaterialSlot->GetOwnActor(), Chair);
}

TEST_F(Elements, ALoadThatAShorterListDroppedLeavesItsSlotAlone)
{
    BaseMaterials::RegisterAssets();
    Module.MaterialMap[5] = std::make_shared<UElementMaterialObject>(5, FElementMaterialInfo{.Type = "木纹"});
    FResourceGeometry Geometry = Quad();
    Geometry.TriangleGroups = {0, 1};
    Geometry.MaterialList = {ReservedMaterialID::Unlit, ReservedMaterialID::Unlit};
    AElementActor* Wall = Module.NewElement(
        EElementActorType::Home, FGeometryInit{std::make_shared<const FResourceGeometry>(std::move(Geometry))});
    ASSERT_TRUE(Wall);
    auto& Painted = dynamic_cast<IElementMaterial&>(*Wall);
    Frames();

    Painted.SetMaterialIDs({ReservedMaterialID::Unlit, 5}, false);
    Painted.SetMaterialIDs({ReservedMaterialID::Unlit}, false);
    Frames();
    EXPECT_EQ(Painted.GetPaintedMesh()->GetMaterial(1), Module.HomeDefaultMaterial) << "a wall shows its default";
    EXPECT_EQ(Painted.GetPaintedMesh()->GetMaterial(0), Module.UnlitMaterial);
}

// A solution may be someone else's: what it names must stay inside the content.
TEST_F(Elements, PathsThatClimbOutOfTheirFolderFailToLoad)
{
    BaseMaterials::RegisterAssets();
    RegisterChair();
    Module.MaterialMap[5] = std::make_shared<UElementMaterialObject>(5, FElementMaterialInfo{.Ref = "/../INST/木纹"});
    Module.MaterialMap[6] = std::make_shared<UElementMaterialObject>(6, FElementMaterialInfo{.Type = "../INST/木纹"});
    for (const int MaterialID : {5, 6}) {
        AElementActor* Box = NewBox();
        auto& Painted = dynamic_cast<IElementMaterial&>(*Box);
        Painted.SetMaterialIDs({MaterialID}, false);
        Frames();
        EXPECT_EQ(Painted.GetPaintedMesh()->GetMaterial(0), Painted.GetPaintedMesh()->GetMesh()->GetMaterials()[0])
            << MaterialID;
    }

    FResourceLibrary Model;
    Model.ObjectID = 4;
    Model.LoadPath = "/Other/.." + ChairPath;
    auto* Chair =
        dynamic_cast<AElementActorLibrary*>(Module.NewElement(EElementActorType::Library, FLibraryInit{Model}));
    Frames();
    EXPECT_FALSE(Chair->MeshComponent->GetMesh());
    EXPECT_TRUE(Chair->GetSavedMaterialIDs().empty());
}

} // namespace
