#include "ModuleBase/Element/ElementModule.h"

#include "ModuleBase/Element/Light/ElementActorLight.h"
#include "ModuleBase/Element/Light/LightSigns.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ModuleBase/Element/Material/BaseMaterials.h"
#include "ModuleBase/Element/Mesh/ElementActorHome.h"
#include "ModuleBase/Element/Mesh/ElementActorImportMesh.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"
#include "ModuleBase/Element/Mesh/ElementActorSketch.h"
#include "ModuleBase/Element/Mesh/ElementActorWeb.h"
#include "ModuleBase/Element/Mesh/SketchMeshes.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "Platform/World/World.h"

namespace {

template <class Kind>
AElementActor* SpawnKind(UWorld& World)
{
    return World.SpawnActor<Kind>();
}

const std::map<EElementActorType, AElementActor* (*)(UWorld&)> Spawners{
    {EElementActorType::Sketch, SpawnKind<AElementActorSketch>},
    {EElementActorType::Light, SpawnKind<AElementActorLight>},
    {EElementActorType::Placeholder, SpawnKind<AElementActorPlaceholder>},
    {EElementActorType::Home, SpawnKind<AElementActorHome>},
    {EElementActorType::Web, SpawnKind<AElementActorWeb>},
    {EElementActorType::Library, SpawnKind<AElementActorLibrary>},
    {EElementActorType::ImportMesh, SpawnKind<AElementActorImportMesh>},
    {EElementActorType::Template, SpawnKind<AElementActorTemplate>},
    {EElementActorType::Line, SpawnKind<AElementActorLine>},
};

NetCallback* RequestDetail(const QString& Action, const QString& Key, const QString& ID)
{
    NetHelper* Net = NetHelper::Get();
    if (!Net) {
        Log(ELogLevel::Error, Action, ID, "no network");
        return nullptr;
    }
    return &Net->NewRequest(Action, {}, NetHelper::MapToJsonString({{Key, ID}}))->OnCall;
}

} // namespace

UElementModule::UElementModule()
    : AssistSignData(MakeLightSigns()),
      SketchMeshMap(MakeSketchMeshes()),
      ThroughMaterial(BaseMaterials::MakeThrough()),
      HomeDefaultMaterial(BaseMaterials::MakeHomeDefault()),
      UnlitMaterial(BaseMaterials::MakeUnlit()),
      ImportMaterial(BaseMaterials::MakeImport())
{
}

AElementActor* UElementModule::NewElement(EElementActorType Type, const FElementInitData& Init)
{
    return Spawn(Type, [&](AElementActor& Element) { return Element.NativeInit(Init); });
}

AElementActor* UElementModule::NewElementByData(EElementActorType Type, const std::vector<QString>& Texts)
{
    return Spawn(Type, [&](AElementActor& Element) { return Element.InitByData(Texts); });
}

AElementActor* UElementModule::Spawn(EElementActorType Type, const std::function<bool(AElementActor&)>& Initialise)
{
    const auto* Spawner = FindValue(Spawners, Type);
    if (!Spawner)
        return nullptr;
    AElementActor* Element = (*Spawner)(*GetWorld());
    if (Initialise(*Element)) {
        Element->ElementType = Type;
        return Element;
    }
    Log(ELogLevel::Error, EnumName(Type));
    Element->OnElementRemove();
    Element->bDeleted = true;
    Element->DestroyElement();
    return nullptr;
}

NetCallback* UElementModule::RequestTemplateDetail(const QString& ModuleID)
{
    return RequestDetail("Velora-cadModulesDetail", "module_id", ModuleID);
}

NetCallback* UElementModule::RequestTopLineDetail(const QString& TopLineID)
{
    return RequestDetail("Velora-toplineDetail", "topline_id", TopLineID);
}

const FElementSignIconSetting* UElementModule::FindLightSign(EElementLightType Type) const
{
    for (const FElementSignIconSetting& Row : AssistSignData)
        if (Row.AssistType == EElementAssistType::No && Row.LightType == Type)
            return &Row;
    return nullptr;
}
