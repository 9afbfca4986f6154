#include "Module/Script/TypeScriptChannelElement.h"

#include "Module/Home/HomeLineWork.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Line/ElementLineWork.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Script/ScriptApi.h"

#include <functional>
#include <unordered_set>

namespace {

constexpr int GuidDraws = 99;

// Registers the element as the record says. Null when the outline refused it.
UOutlineElement* EnterOutline(AElementActor& Element, const FOutlineInfoElement& Record, const QString& DefaultText)
{
    UOutlineModule* Outline = UOutlineModule::Get();
    if (Record.GUID.isEmpty())
        return Outline->RegisterActor(&Element, DefaultText);
    UOutlineElement* Node = Outline->RegisterActor(&Element, Record.Text, Outline->FindFolder(Record.OwnGUID));
    if (!Node)
        return nullptr;
    if (Node->IsFreeze() != Record.bFreeze)
        Outline->DoFreeze(Node);
    if (Node->IsHide() != Record.bHide)
        Outline->DoHide(Node);
    Node->InitIndex = Record.InitIndex;
    return Node;
}

void Made(AElementActor* Element, const FOutlineInfoElement& Record, const QString& DefaultText, bool bLogNone = true)
{
    if (!Element) {
        if (bLogNone)
            Log(ELogLevel::Error, "no element", DefaultText);
        return;
    }
    // Only the folder that took it has changed, so a solution of thousands of elements is listed in linear time.
    if (const UOutlineElement* Node = EnterOutline(*Element, Record, DefaultText))
        UOutlineModule::Get()->OnChangeChild.ExecuteIfBound({Node->GetOwnFolder()});
}

using GuidSet = std::unordered_set<QString, Strings::HashIgnoreCase, Strings::EqualIgnoreCase>;

QString NewUnusedGuid(const GuidSet& Used)
{
    for (int Draw = 0; Draw < GuidDraws; ++Draw)
        if (QString Guid = Strings::NewGuid(); !Used.contains(Guid))
            return Guid;
    return {};
}

} // namespace

void UTypeScriptChannelElement::Describe(ScriptApi& Api)
{
    using Self = UTypeScriptChannelElement;
    Api.Class<Self>()
        .Function("CreateOutlineFolder", &Self::CreateOutlineFolder, "InList")
        .Function("GetOutlineDataList", &Self::GetOutlineDataList, "OutOutlineList")
        .Function("OverInitOutline", &Self::OverInitOutline)
        .Function("InitExtendedData", &Self::InitExtendedData, "InType", "InOutline", "InMatrix", "InData")
        .Function("InitLibrary", &Self::InitLibrary, "InLibrary", "InOutline")
        .Function("InitLight", &Self::InitLight, "InType", "InLight", "InOutline")
        .Function("InitLine", &Self::InitLine, "InCurveList", "InGeometry", "InOutline")
        .Function("InitTemplate", &Self::InitTemplate, "InID", "InParam", "InOutline")
        .Function("InitWeb", &Self::InitWeb, "InGeometry", "InOutline")
        .Delegate("OnSyncElementProperty", &Self::OnSyncElementProperty, "InList", "InType")
        .Delegate("OnNewTemplate", &Self::OnNewTemplate, "InData", "OutID", "OutTemplate")
        .Delegate("OnSetLineGeometry", &Self::OnSetLineGeometry, "InOldList", "RefList")
        .Delegate("OnGetLineSize", &Self::OnGetLineSize, "InOutlineData", "OutSize")
        .Delegate("OnGetLineDrag", &Self::OnGetLineDrag, "OutList")
        .Delegate("OnMoveLineDrag", &Self::OnMoveLineDrag, "OutList")
        .Delegate("OnReplaceHomeHoleRef", &Self::OnReplaceHomeHoleRef, "InReplace", "OutDeleteList", "OutLibraryList")
        .Delegate("OnCountFittingsWith", &Self::OnCountFittingsWith, "InHoleID", "InIndex", "OutCount");
}

void UTypeScriptChannelElement::NativeInit()
{
    if (UElementModule* Elements = UElementModule::Get())
        Elements->NewTemplateRequest.Bind(this, [this](const QString& Data, int& OutID, FResourceTemplate& Out) {
            OnNewTemplate.ExecuteIfBound(Data, OutID, Out);
        });
}

void UTypeScriptChannelElement::CreateOutlineFolder(const std::vector<FOutlineInfoFolder>& InList)
{
    UOutlineModule* Outline = UOutlineModule::Get();
    StringMap<std::vector<const FOutlineInfoFolder*>> Groups;
    QStringList Pending;
    for (const FOutlineInfoFolder& Record : InList) {
        Groups[Record.OwnGUID].push_back(&Record);
        Pending.append(Record.GUID);
    }

    StringMap<bool> Visited;
    std::function<void(const QString&)> Visit = [&](const QString& Parent) {
        const auto* Group = FindValue(Groups, Parent);
        if (!Group || std::exchange(Visited[Parent], true))
            return;
        for (const FOutlineInfoFolder* Record : *Group) {
            UOutlineFolder* Owner = Record->OwnGUID.isEmpty() ? nullptr : Outline->FindFolder(Record->OwnGUID);
            if (!Record->OwnGUID.isEmpty() && !Owner) {
                Log(ELogLevel::Error, "no folder", Record->OwnGUID);
                continue;
            }
            UOutlineFolder* Folder = Outline->CreateFolder(Record->Text, Owner, Record->GUID);
            Folder->bFold = Record->bFold;
            Folder->InitIndex = Record->InitIndex;
            Pending.removeOne(Record->GUID);
            Visit(Record->GUID);
        }
    };
    Visit(QString());
    if (!Pending.isEmpty())
        Log(ELogLevel::Error, "folders never reached", Pending.join('|'));
    Outline->RefreshFolderList();
}

void UTypeScriptChannelElement::GetOutlineDataList(std::vector<UOutlineObject*>& OutOutlineList)
{
    UOutlineModule* Outline = UOutlineModule::Get();
    OutOutlineList.clear();
    GuidSet Used;
    for (UOutlineObject* Object : Outline->GetTopFolder()->GetDescendants(true)) {
        if (Object->GetID().isEmpty() || Used.contains(Object->GetID()))
            Outline->SetObjectID(*Object, NewUnusedGuid(Used));
        Used.insert(Object->GetID());
        OutOutlineList.push_back(Object);
    }
}

void UTypeScriptChannelElement::OverInitOutline()
{
    UOutlineModule::Get()->SortRestoredTree();
    UOutlineModule::Get()->RefreshFolderList();
}

void UTypeScriptChannelElement::InitExtendedData(EElementActorType InType, const FOutlineInfoElement& InOutline,
                                                 const FMatrix& InMatrix, const std::vector<QString>& InData)
{
    AElementActor* Element = UElementModule::Get()->NewElementByData(InType, InData);
    Made(Element, InOutline, "Element", false);
    if (!Element)
        return;
    // A moulding keeps its profile and path; the script sweeps its geometry anew.
    if (auto* Line = dynamic_cast<IElementLineWork*>(Element)) {
        std::vector<FHomeLineWork> Works(1);
        Works.front().LineWork = Line;
        Works.front().ReadyCache(false);
        OnSetLineGeometry.ExecuteIfBound({}, Works);
        Line->SetGeometry(Works.front().Geometry);
    }
    const FTransform Placed = FTransform::FromMatrix(InMatrix);
    Element->LocationParam->SetValue(Placed.Translation);
    Element->RotateParam->SetValue(Placed.Rotator().Euler());
    Element->ScaleParam->SetValue(Placed.Scale3D);
}

void UTypeScriptChannelElement::InitLibrary(const FResourceLibrary& InLibrary, const FOutlineInfoElement& InOutline)
{
    Made(UElementModule::Get()->NewElement(EElementActorType::Library, FLibraryInit{InLibrary}), InOutline, "Library");
}

void UTypeScriptChannelElement::InitLight(EElementLightType InType, const FElementLightParam& InLight,
                                          const FOutlineInfoElement& InOutline)
{
    Made(UElementModule::Get()->NewElement(EElementActorType::Light, FLightInit{InType, InLight}), InOutline, "Light");
}

void UTypeScriptChannelElement::InitLine(const std::vector<FResourceCurve>& InCurveList,
                                         const FResourceGeometry& InGeometry, const FOutlineInfoElement& InOutline)
{
    const FLineInit Line{{}, InCurveList, std::make_shared<const FResourceGeometry>(InGeometry)};
    Made(UElementModule::Get()->NewElement(EElementActorType::Line, Line), InOutline, "Line");
}

void UTypeScriptChannelElement::InitTemplate(int InID, const FResourceTemplate& InParam,
                                             const FOutlineInfoElement& InOutline)
{
    const FTemplateInit Template{{}, std::make_shared<const FResourceTemplate>(InParam)};
    AElementActor* Element = UElementModule::Get()->NewElement(EElementActorType::Template, Template);
    if (Element)
        Element->SetTSID(InID);
    Made(Element, InOutline, "Template", false);
}

void UTypeScriptChannelElement::InitWeb(const FResourceGeometry& InGeometry, const FOutlineInfoElement& InOutline)
{
    const FGeometryInit Web{std::make_shared<const FResourceGeometry>(InGeometry)};
    Made(UElementModule::Get()->NewElement(EElementActorType::Web, Web), InOutline, "Web", false);
}
