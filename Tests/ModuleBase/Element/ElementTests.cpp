#include "Common/Param/ParamSettingRegistry.h"
#include "Common/Storage/CipherUnit.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Light/ElementActorLight.h"
#include "ModuleBase/Element/Light/LightWires.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ModuleBase/Element/Material/BaseMaterials.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Element/Template/ElementMeshComponent.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/LogHelper.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/GeometryMesh.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Assets.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Tasks.h"
#include "Platform/World/Components/LightComponents.h"
#include "Platform/World/Components/MeshComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/GameFramework.h"
#include "Tests/Support/Printers.h"
#include "Tests/Support/ServiceFixture/ScriptedServer.h"

#include <QDeadlineTimer>
#include <QDir>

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
            Module.NewElement(EElementActorType::Line, FLineInit{{}, std::move(Curves), Mesh}));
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

// The number that the light's property page lists under that key.
std::shared_ptr<FParamValueFloat> FindNumber(const AElementActorLight& Light, const QString& Key)
{
    for (const ParamValuePtr& Param : Light.GetParamValueList())
        if (Param->GetKey() == Key)
            return Param->AsFloat();
    return nullptr;
}

TEST_F(Elements, ALightListsTheValuesOfItsKindAndHandsThemToItsLamp)
{
    const struct {
        EElementLightType Type;
        std::size_t Listed;
        float Reach;
        FVector Beam;
    } Cases[] = {
        // A point light keeps the reach that its lamp starts with.
        {EElementLightType::Point, 10, 1000, Math::Forward},
        {EElementLightType::Rect, 12, 30, Math::Forward},
        // Made without a record, a spot light is not turned: it shines along its X axis.
        {EElementLightType::Spot, 13, 30, Math::Forward},
    };
    for (const auto& [Type, Listed, Reach, Beam] : Cases) {
        auto* Light = dynamic_cast<AElementActorLight*>(Module.NewElement(EElementActorType::Light, FLightInit{Type}));
        ASSERT_TRUE(Light) << static_cast<int>(Type);
        EXPECT_EQ(Light->GetParamValueList().size(), Listed);
        EXPECT_FALSE(FindNumber(*Light, "SpecularScale"));
        const FLocalLight Lamp = Light->Light->GetLight();
        EXPECT_EQ(Lamp.Emission.Intensity, 100);
        EXPECT_FALSE(Lamp.Emission.bUseTemperature);
        EXPECT_EQ(Lamp.AttenuationRadius, Reach);
        EXPECT_THAT(Lamp.Rotation * Math::Forward, IsNear(Beam)) << static_cast<int>(Type);
    }
}

TEST_F(Elements, ALightTakesEditsAndItsRecordAndGivesThemBack)
{
    FElementLightParam Stored;
    Stored.TSID = 9;
    Stored.Matrix = FTransform{FQuat{1, 0, 0, 0}, {100, 0, 50}, FVector(1)}.ToMatrix();
    Stored.Intensity = 300;
    Stored.SourceRadius = 4;
    Stored.OuterConeAngle = 30;
    Stored.Temperature = 6500;
    auto* Spot = dynamic_cast<AElementActorLight*>(
        Module.NewElement(EElementActorType::Light, FLightInit{EElementLightType::Spot, Stored}));
    ASSERT_TRUE(Spot);
    EXPECT_EQ(Spot->GetTSID(), 9);
    EXPECT_THAT(Spot->LocationParam->Value, IsNear(FVector(100, 0, 50)));
    EXPECT_EQ(Spot->Light->GetLight().Emission.Intensity, 300);
    EXPECT_EQ(Spot->Light->GetLight().SourceRadius, 4) << "a spot light's source is its own";
    EXPECT_EQ(Spot->Light->GetLight().OuterConeAngle, 30);

    const std::shared_ptr<FParamValueFloat> Temperature = FindNumber(*Spot, "Temperature");
    Temperature->SetValue(6500.5F);
    EXPECT_TRUE(Spot->Light->GetLight().Emission.bUseTemperature);
    Temperature->SetValue(6500);
    EXPECT_FALSE(Spot->Light->GetLight().Emission.bUseTemperature);

    // A rectangle still reports the values that it does not list, and leaves the caller's id alone.
    auto* Rect = dynamic_cast<AElementActorLight*>(
        Module.NewElement(EElementActorType::Light, FLightInit{EElementLightType::Rect}));
    FElementLightParam Reported;
    Reported.TSID = 77;
    Rect->GetLightParam(Reported);
    EXPECT_EQ(Reported.TSID, 77);
    EXPECT_EQ(Reported.OuterConeAngle, 45);
    EXPECT_EQ(Reported.SourceWidth, 10);
    EXPECT_EQ(Reported.Temperature, 6500);
}

// A value for the lamp of another kind changes nothing, and the log names it.
TEST_F(Elements, ALightLogsAValueThatItsLampCannotTake)
{
    std::optional<SaveHelper> Saves(std::in_place);
    QDir LogFolder(Saves->GetFilePath(EFileKind::LogFolder));
    LogFolder.removeRecursively();
    HiddenSettings::Parse(R"({"LogFile":true})");
    std::optional<LogHelper> Logs(std::in_place);
    Saves.reset();

    auto* Rect = dynamic_cast<AElementActorLight*>(
        Module.NewElement(EElementActorType::Light, FLightInit{EElementLightType::Rect}));
    ASSERT_TRUE(Rect);
    const FLocalLight Before = Rect->Light->GetLight();
    const std::shared_ptr<FParamValueFloat> Outer = Rect->FindNumberParam("OuterConeAngle");
    ASSERT_TRUE(Outer);
    Outer->SetValue(20);
    // A value that goes to any lamp is taken without a word.
    Rect->FindNumberParam("AttenuationRadius")->SetValue(50);
    EXPECT_EQ(Rect->Light->GetLight().OuterConeAngle, Before.OuterConeAngle);
    EXPECT_EQ(Rect->Light->GetLight().AttenuationRadius, 50);
    Logs.reset();

    QStringList Sites;
    QStringList Events;
    for (const QFileInfo& File : LogFolder.entryInfoList(QDir::Files))
        for (const QString& Line : Files::ReadText(File.filePath()).value_or("").split("\r\n", Qt::SkipEmptyParts))
            if (Line.startsWith("FS-"))
                Sites.push_back(CipherUnit::DecryptFromHex(Line.mid(3), LogHelper::GetLogKey()));
            else
                Events.push_back(Line.mid(Line.indexOf(':') + 1));
    EXPECT_EQ(Sites.filter("AElementActorLight::ValueOnApply|").size(), 1) << Sites.join('\n').toStdString();
    EXPECT_EQ(Events.filter("ElementLight.Group."), QStringList{"ElementLight.Group.OuterConeAngle"})
        << Events.join('\n').toStdString();
    HiddenSettings::Parse("{}");
}

TEST_F(Elements, ALightWithoutASignCannotBeMade)
{
    std::erase_if(Module.AssistSignData, [](const FElementSignIconSetting& Row) {
        return Row.AssistType == EElementAssistType::No && Row.LightType == EElementLightType::Rect;
    });
    EXPECT_FALSE(Module.NewElement(EElementActorType::Light, FLightInit{EElementLightType::Rect}));
    EXPECT_TRUE(Module.NewElement(EElementActorType::Light, FLightInit{EElementLightType::Point}));
}

TEST_F(Elements, ATemplateStandsAtItsChildrenAndDealsOutItsParametersAndPaint)
{
    auto Data = std::make_shared<FResourceTemplate>();
    for (const FVector& Place : {FVector(10, 5, 0), FVector(2, 8, 3)}) {
        FResourceGeometry Child = Quad();
        Child.TriangleGroups = {0, 1};
        Child.MaterialList = {ReservedMaterialID::Unlit};
        Child.Matrix = FTransform{FQuat{1, 0, 0, 0}, Place, FVector(1)}.ToMatrix();
        Data->GeometryList.push_back(Child);
    }
    Data->ParamList = {{.Name = "宽", .ValueStr = "12.5"},
                       {.Name = "款", .ValueStr = "abc"},
                       {.Name = "高", .ValueStr = "-"},
                       {.Name = "门数", .ValueStr = "4"}};
    auto* Template =
        dynamic_cast<AElementActorTemplate*>(Module.NewElement(EElementActorType::Template, FTemplateInit{{}, Data}));
    ASSERT_TRUE(Template);
    ASSERT_EQ(Template->MeshComponentList.size(), 2);
    EXPECT_THAT(Template->LocationParam->Value, IsNear(FVector(2, 5, 0)));
    EXPECT_THAT(Template->MeshComponentList[0]->GetRelativeTransform().Translation, IsNear(FVector(8, 0, 0)));
    EXPECT_THAT(Template->MeshComponentList[1]->GetRelativeTransform().Translation, IsNear(FVector(0, 3, 3)));
    EXPECT_THAT(Template->MeshComponentList[0]->GetComponentLocation(), IsNear(FVector(10, 5, 0)));
    EXPECT_TRUE(Template->IsElementReady());

    // Location and Rotate, then the parameters in their order; numeric texts become numbers.
    const ParamValueList Params = Template->GetParamValueList();
    ASSERT_EQ(Params.size(), 6);
    const std::shared_ptr<FParamValueFloat> Width = Params[2]->AsFloat();
    ASSERT_TRUE(Width);
    EXPECT_EQ(Width->Value, 12.5F);
    ASSERT_TRUE(Params[3]->AsString());
    EXPECT_EQ(Params[3]->AsString()->Value, "abc");
    ASSERT_TRUE(Params[4]->AsFloat()) << "a lone sign counts as a number";
    EXPECT_EQ(Params[4]->AsFloat()->Value, 0);
    // A length shows whole millimetres and a count a whole number: the setting is shared by name.
    const auto DigitsOf = [](const ParamValuePtr& Param) {
        for (const ParamSettingPtr& Setting : ParamSettingRegistry::GetParamSettings(Param->GetKey(true)))
            if (const auto* Limit = Setting->As<FParamSettingLimit>())
                return Limit->Digits;
        return -1;
    };
    EXPECT_EQ(DigitsOf(Params[2]), 0);
    ASSERT_TRUE(Params[5]->AsFloat());
    EXPECT_EQ(Params[5]->AsFloat()->Value, 4);
    EXPECT_EQ(DigitsOf(Params[5]), 0);
    EXPECT_TRUE(Template->GetTemplateParamList().empty());
    Width->SetValue(20);
    Width->SetValue(30);
    const std::vector<FElementTemplateParam> Changed = Template->GetTemplateParamList();
    ASSERT_EQ(Changed.size(), 1);
    EXPECT_EQ(Changed[0].Name, "宽");
    EXPECT_EQ(Changed[0].Value, 30);
    EXPECT_TRUE(Changed[0].bNumberValue);
    EXPECT_TRUE(Changed[0].ValueStr.isEmpty());
    EXPECT_TRUE(Template->GetTemplateParamList().empty()) << "each change comes once";

    // Each child takes as many ids as it has slots; the last takes what is left.
    ASSERT_EQ(Template->GetTemplateMaterialIDs(), std::vector(4, ReservedMaterialID::Unlit));
    Template->SetTemplateMaterialIDs({7, 8, 9});
    EXPECT_EQ(Template->MeshComponentList[0]->GetSavedMaterialIDs(), (std::vector{7, 8}));
    EXPECT_EQ(Template->MeshComponentList[1]->GetSavedMaterialIDs(), (std::vector{9}));
}

TEST_F(Elements, KindsAndAStoreyHideRegisteredElementsOnly)
{
    AElementActor* Low = Box("low")->GetActor();
    AElementActor* High = Box("high")->GetActor();
    AElementActor* Hidden = Box("hidden")->GetActor();
    AElementActor* Loose = NewBox();
    Outline.DoHide(Outline.FindElement(Hidden));
    ASSERT_TRUE(Hidden->bSceneHidden);
    Low->LocationParam->SetValue({0, 0, 300});
    High->LocationParam->SetValue({0, 0, 300.5});

    EXPECT_EQ(Module.SwitchTypeHidden(EElementActorType::Sketch), 1);
    EXPECT_TRUE(Low->bSceneHidden);
    EXPECT_FALSE(Loose->bTypeHidden) << "an element that is not registered is passed over";
    EXPECT_EQ(Module.SwitchTypeHidden(EElementActorType::Sketch), 0);
    EXPECT_FALSE(Low->bSceneHidden);
    EXPECT_TRUE(Hidden->bSceneHidden) << "what the designer hid stays hidden";

    // A bound itself is inside the storey.
    Module.SetLayerRange(-20, 300);
    EXPECT_FALSE(Low->bSceneHidden);
    EXPECT_TRUE(High->bSceneHidden);
    Module.SetLayerRange(0, 0);
    EXPECT_FALSE(High->bSceneHidden);
    EXPECT_FALSE(Loose->bRangeCut);
    Outline.RegisterActor(Loose, "late");
    Module.SetLayerRange(100, 200);
    EXPECT_TRUE(Loose->bRangeCut);
}

TEST_F(Elements, OnlyWhatCanBeMadeIsKept)
{
    EXPECT_FALSE(Module.NewElement(EElementActorType{3}, FSketchInit{EElementSketchType::Box})) << "two kinds at once";
    EXPECT_FALSE(Module.NewElement(EElementActorType::Placeholder, FSketchInit{EElementSketchType::Box}));
    EXPECT_FALSE(Module.NewElementByData(EElementActorType::Library, {"2"}));
    EXPECT_FALSE(Module.NewElementByData(EElementActorType::Sketch, {}));
    Frames();
    EXPECT_TRUE(App.GetWorld()->GetActors<AElementActor>().empty()) << "nothing half made is left behind";

    AElementActor* Sphere = Module.NewElementByData(EElementActorType::Sketch, {"2"});
    ASSERT_TRUE(Sphere);
    EXPECT_EQ(Sphere->GetActorType(), EElementActorType::Sketch);
    EXPECT_EQ(Sphere->GetElementData(), std::vector<QString>{"2"});
    Sphere->RotateParam->SetValue({370, -90, 720});
    EXPECT_THAT(Sphere->RotateParam->Value, IsNear(FVector(10, 270, 0)));
}

TEST_F(Elements, AMouldingOrTemplateFromTheServerIsNotMadeWithoutTheNetwork)
{
    ASSERT_FALSE(NetHelper::Get());
    EXPECT_FALSE(Module.NewElement(EElementActorType::Line, FLineInit{"42", {}, {}}));
    EXPECT_FALSE(Module.NewElement(EElementActorType::Template, FTemplateInit{"42", {}}));
    Frames();
    EXPECT_TRUE(App.GetWorld()->GetActors<AElementActor>().empty());
}

// A template from the server has nothing to show or to place until its detail has come, and is not ready before; one
// whose detail fails has nothing more to wait for.
TEST_F(Elements, ATemplateFromTheServerIsReadyOnlyOnceItsDetailHasCome)
{
    ScriptedServer Server;
    Config::SaveObject("Settings", {{"ServerBaseUrl", Server.GetUrl() + "api"}});
    const NetHelper Net;
    const auto Script = std::make_shared<int>();
    Module.NewTemplateRequest.Bind(Script, [](const QString& /*Data*/, int& OutID, FResourceTemplate& Out) {
        OutID = 3;
        Out.GeometryList = {Quad()};
    });
    for (const auto& [Reply, Parts] :
         {std::pair{R"({"modules": {"file": "cupboard"}})", 1}, {R"({"err_code": 5})", 0}}) {
        Server.Reply = ScriptedServer::Http(Reply);
        auto* Template = dynamic_cast<AElementActorTemplate*>(
            Module.NewElement(EElementActorType::Template, FTemplateInit{"42", {}}));
        ASSERT_TRUE(Template);
        EXPECT_FALSE(Template->IsElementReady()) << Reply;
        const QDeadlineTimer Deadline(std::chrono::minutes(1));
        while (!Template->IsElementReady() && !Deadline.hasExpired()) {
            QCoreApplication::processEvents();
            Tasks::RunPosted();
            Frames(1);
        }
        EXPECT_TRUE(Template->IsElementReady()) << Reply;
        EXPECT_EQ(std::ssize(Template->MeshComponentList), Parts) << Reply;
    }
}

TEST(LibraryModel, PathsBecomeTheAssetsOfTheirFolder)
{
    const std::pair<QString, QString> Cases[] = {
        {"/Models/Chair01", "/Game/Models/Chair01/Mesh_Chair01.Mesh_Chair01"},
        {"Models/Chair01", "/GameModels/Chair01/Mesh_Chair01.Mesh_Chair01"},
        {"/GAME/Models/Chair01.Chair01", "/GAME/Models/Chair01.Chair01"},
        {"Chair01", "Chair01"},
    };
    for (const auto& [Path, Asset] : Cases)
        EXPECT_EQ(AElementActorLibrary::GetMeshAssetPath(Path), Asset) << Path.toStdString();
}

TEST_F(Elements, FoldersStayAheadOfElementsAndNeverInsideThemselves)
{
    UOutlineFolder* Shelf = Outline.CreateFolder("shelf");
    UOutlineFolder* F1 = Outline.CreateFolder("F1", Shelf);
    UOutlineFolder* F2 = Outline.CreateFolder("F2", Shelf);
    UOutlineElement* E1 = Box("E1", Shelf);
    UOutlineElement* E2 = Box("E2", Shelf);
    const auto Order = [&] { return Names(Shelf->GetChildren()); };
    ASSERT_EQ(Order(), "F1 F2 E1 E2");

    UOutlineFolder* F3 = Outline.CreateFolder("F3");
    EXPECT_TRUE(F3->SetOwnFolder(Shelf, nullptr, false));
    EXPECT_EQ(Order(), "F1 F2 F3 E1 E2");
    UOutlineElement* E3 = Box("E3");
    EXPECT_TRUE(E3->SetOwnFolder(Shelf, F1, true)) << "a sibling of the other kind is passed over";
    EXPECT_EQ(Order(), "F1 F2 F3 E1 E2 E3");
    EXPECT_TRUE(E1->SetOwnFolder(Shelf, E2, false));
    EXPECT_EQ(Order(), "F1 F2 F3 E2 E1 E3");
    EXPECT_TRUE(F1->SetOwnFolder(Shelf, nullptr, false));
    EXPECT_EQ(Order(), "F2 F3 F1 E2 E1 E3");

    EXPECT_FALSE(Shelf->SetOwnFolder(F2, nullptr, false)) << "into its own subtree";
    EXPECT_FALSE(Shelf->SetOwnFolder(Shelf, nullptr, false));
    EXPECT_EQ(Shelf->GetOwnFolder(), Outline.GetTopFolder());
    EXPECT_EQ(E2->GetOwnID(), Shelf->GetID());
    EXPECT_TRUE(Shelf->GetOwnID().isEmpty()) << "the top folder is no one's own";
    EXPECT_FALSE(Outline.RegisterActor(E2->GetActor(), "again"));
    EXPECT_EQ(Outline.FindElement(E2->GetActor()), E2);

    // The selection's folder is the one that holds all of it.
    Outline.DoSelect(E1);
    Outline.DoSelect(E2, EOutlineSelectMode::Toggle);
    EXPECT_EQ(Outline.GetSelectFolder(), Shelf);
    Outline.DoSelect(Box("loose"), EOutlineSelectMode::Toggle);
    EXPECT_FALSE(Outline.GetSelectFolder());
}

TEST_F(Elements, AFolderIsHiddenWhileAllItsChildrenAre)
{
    UOutlineFolder* Folder = Outline.CreateFolder("F");
    UOutlineElement* A = Box("a", Folder);
    UOutlineElement* B = Box("b", Folder);
    Outline.DoHide(A);
    EXPECT_FALSE(Folder->IsHide());
    Outline.DoHide(B);
    EXPECT_TRUE(Folder->IsHide());
    EXPECT_FALSE(Outline.GetTopFolder()->IsHide()) << "the top folder never changes";
    Outline.DoHide(A);
    EXPECT_FALSE(Folder->IsHide());
    EXPECT_FALSE(A->GetActor()->bSceneHidden);
    EXPECT_TRUE(B->GetActor()->bSceneHidden);
}

// A circle has a side for every 4 cm of radius, but no fewer than 32 and no more than 64.
TEST(LightWires, EachLampDrawsItsReachAndItsSource)
{
    const auto Lamp = [](ELocalLightType Type, auto Change) {
        FLocalLight Light{.Type = Type, .AttenuationRadius = 200, .SourceRadius = 0, .InnerConeAngle = 0};
        Change(Light);
        return Light;
    };
    const struct {
        const char* What;
        FLocalLight Light;
        std::size_t Lines;
    } Cases[] = {
        {"point: two spheres of 50 and 32 sides", Lamp(ELocalLightType::Point, [](auto&) {}), 3 * 50 + 3 * 32},
        {"spot: the outer cone with its two caps of 60 degrees",
         Lamp(ELocalLightType::Spot, [](auto& L) { L.OuterConeAngle = 30; }), 64 + 2 * 9},
        {"spot without a cone: a line along its axis",
         Lamp(ELocalLightType::Spot, [](auto& L) { L.OuterConeAngle = 0; }), 1},
        {"rectangle: a sphere and the panel with its doors",
         Lamp(ELocalLightType::Rect, [](auto& L) { L.BarnDoorAngle = 120; }), 3 * 50 + 12},
    };
    for (const auto& [What, Light, Lines] : Cases)
        EXPECT_EQ(MakeLightWires(Light).size(), Lines) << What;

    const std::vector<FLine> Spot = MakeLightWires(Cases[1].Light);
    EXPECT_TRUE(std::ranges::all_of(Spot, [&](const FLine& Line) { return Line.Color == Spot[0].Color; }));
    const std::vector<FLine> Rect = MakeLightWires(Cases[3].Light);
    // Doors opened beyond a right angle stand at one.
    EXPECT_THAT(Rect.back().End, IsNear(FVector(0, 32 + 20, -32 - 20)));
}

} // namespace
