#include "Module/Script/TypeScriptChannelMaterial.h"

#include "Module/Solution/SolutionBounds.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Scene/Material.h"
#include "Platform/Script/ScriptApi.h"

namespace {

const QString TileRef = "/瓷砖/Inst_瓷砖_79";
const QString TileName = "瓷砖";
const QString DefaultName = "默认";
const QString PaintType = "乳胶漆";

enum EDefaultType { FloorDefault = 0, WallDefault = 1 };

bool Same(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

bool IsNewSolution()
{
    const UMainGameInstance* Game = UMainGameInstance::Get();
    return !Game || Game->IsNewSolution() || Game->IsSolutionIdEmpty();
}

} // namespace

void UTypeScriptChannelMaterial::Describe(ScriptApi& Api)
{
    using Self = UTypeScriptChannelMaterial;
    Api.Class<Self>()
        .Function("GetMaterialList", &Self::GetMaterialList)
        .Function("InitDefaultMaterial", &Self::InitDefaultMaterial)
        .Function("InitMaterialList", &Self::InitMaterialList, "InMap", "InInit")
        .Delegate("OnNewMaterialFormData", &Self::OnNewMaterialFormData, "InName", "InData", "OutID")
        .Delegate("OnNewMaterialFormCollection", &Self::OnNewMaterialFormCollection, "InName", "InData", "OutID")
        .Delegate("OnNewMaterialFormUserCenter", &Self::OnNewMaterialFormUserCenter, "InName", "InData", "OutID")
        .Delegate("OnNewMaterialFormLibrary", &Self::OnNewMaterialFormLibrary, "InName", "InPath", "InData", "OutID")
        .Delegate("OnNewMaterialFormStack", &Self::OnNewMaterialFormStack, "InName", "InData", "OutID")
        .Delegate("OnSetEntityMaterial", &Self::OnSetEntityMaterial, "InID", "InMaterialList", "OutRes")
        .Delegate("OnSetEntityMaterialParam", &Self::OnSetEntityMaterialParam, "InID", "InMaterial", "OutTexture",
                  "OutRes")
        .Delegate("OnGetSerializeMaterial", &Self::OnGetSerializeMaterial, "InID", "OutData")
        .Delegate("OnDeleteMaterial", &Self::OnDeleteMaterial, "InID")
        .Delegate("OnSetDefaultMaterialInTS", &Self::OnSetDefaultMaterialInTS, "InType", "InID");
}

void UTypeScriptChannelMaterial::NativeInit()
{
    UElementModule* Elements = UElementModule::Get();
    if (!Elements)
        return;
    Elements->NewLibraryMaterialRequest.Bind(
        this, [this, Elements](const QString& Name, const QString& Ref, const QString& Data, int& OutID) {
            // A material beyond the bound is not made, and the designer is told why.
            const auto Held = static_cast<int>(Elements->GetMaterialList().size());
            if (SolutionBounds::Admits(SolutionBounds::EKind::Material, Held))
                OnNewMaterialFormLibrary.ExecuteIfBound(Name, Ref, Data, OutID);
        });
    Elements->MaterialParamRequest.Bind(this, [this](int ID, const std::shared_ptr<UMaterialInstanceDynamic>& Material,
                                                     FElementMaterialTexture& OutTexture, int& OutRes) {
        OnSetEntityMaterialParam.ExecuteIfBound(ID, Material, OutTexture, OutRes);
    });
}

std::vector<int> UTypeScriptChannelMaterial::GetMaterialList() const
{
    std::vector<int> IDs;
    if (const UElementModule* Elements = UElementModule::Get())
        for (const auto& [ID, Material] : Elements->MaterialMap)
            IDs.push_back(ID);
    return IDs;
}

void UTypeScriptChannelMaterial::InitMaterialList(const std::map<int, FElementMaterialInfo>& InMap, bool InInit)
{
    UElementModule* Elements = UElementModule::Get();
    if (!Elements)
        return Log(ELogLevel::Error, "no element module");
    const auto Create = [&](int ID, FElementMaterialInfo Info) {
        Info.Default =
            Info.Default || Same(Info.Ref, TileRef) || Same(Info.Name, DefaultName) || Same(Info.Type, PaintType);
        OnGetSerializeMaterial.ExecuteIfBound(ID, Info.Data);
        Elements->MaterialMap[ID] = std::make_shared<UElementMaterialObject>(ID, std::move(Info));
    };
    if (InInit)
        Elements->MaterialMap.clear();
    for (const auto& [ID, Info] : InMap) {
        if (InInit || !Info.Name.isEmpty() || !Info.Ref.isEmpty())
            Create(ID, Info);
        else if (const auto* Known = FindValue(Elements->MaterialMap, ID); Known && *Known)
            (*Known)->Info->Delete = true;
    }
    Elements->OnMaterialListChange.ExecuteIfBound();
}

void UTypeScriptChannelMaterial::InitDefaultMaterial()
{
    UElementModule* Elements = UElementModule::Get();
    if (!Elements || !IsNewSolution())
        return;
    std::optional<int> TileID;
    std::optional<int> PaintID;
    for (const auto& [ID, Material] : Elements->MaterialMap) {
        if (Same(Material->Info->Ref, TileRef))
            TileID = ID;
        else if (Same(Material->Info->Type, PaintType))
            PaintID = ID;
    }
    if (!TileID) {
        Elements->GetMaterialByRef(TileRef, TileName).Bind(this, [this](int ID) {
            // Without the library's description the tile is still made: its look is built in, and floors would
            // otherwise stay bare.
            if (ID == ReservedMaterialID::None)
                OnNewMaterialFormLibrary.ExecuteIfBound(TileName, TileRef, DefaultTileText(), ID);
            OnSetDefaultMaterialInTS.ExecuteIfBound(FloorDefault, ID);
            if (UStackModule* Stack = UStackModule::Get())
                Stack->DefaultFloorMaterialID = ID;
        });
    }
    if (!PaintID) {
        int Answer = ReservedMaterialID::None;
        OnNewMaterialFormData.ExecuteIfBound(PaintType, DefaultPaintText(), Answer);
        OnSetDefaultMaterialInTS.ExecuteIfBound(WallDefault, Answer);
        PaintID = Answer;
    }
    if (UStackModule* Stack = UStackModule::Get())
        Stack->DefaultWallMaterialID = *PaintID;
}

QString UTypeScriptChannelMaterial::DefaultTileText()
{
    return QString(R"({"type": "%1","color": {"r":1,"g":1,"b":1,"a":1},"roughness": 0.3,"UVType": 1})").arg(TileName);
}

QString UTypeScriptChannelMaterial::DefaultPaintText()
{
    return QString(R"({"type": "%1","color": {"r":1,"g":1,"b":1,"a":1},"baseColorluminance": 0,)"
                   R"("baseColorLightColor": {"r":0.5,"g":0.5,"b":0.5,"a":1},)"
                   R"("baseColorDarkColor": {"r":0,"g":0,"b":0,"a":1},"baseColorSaturability": 1,"specular": 1,)"
                   R"("matalness": 0,"roughness": 0.5,"bumpScale": 0,"sharpen": 1,"selfLuminous": 0,"UVType": 1})")
        .arg(PaintType);
}
