#include "Module/Scene/SceneElementWork.h"

#include "Module/Solution/SolutionBounds.h"
#include "Module/Stack/StackSync.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Line/ElementLineWork.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/CustomModule.h"
#include "ModuleBase/Resource/ResourceLibrary.h"

bool FScenePutInfo::IsSameKind(const FScenePutInfo& Other) const
{
    if (ElementType != Other.ElementType || HomeKind != Other.HomeKind)
        return false;
    switch (ElementType) {
    case EElementActorType::No:
        return ID.compare(Other.ID, Qt::CaseInsensitive) == 0;
    case EElementActorType::Sketch:
        return SketchType == Other.SketchType;
    case EElementActorType::Light:
        return LightType == Other.LightType;
    case EElementActorType::Library:
    case EElementActorType::Template:
    case EElementActorType::Line:
        return ID.compare(Other.ID, Qt::CaseInsensitive) == 0;
    default:
        return false;
    }
}

namespace {

bool IsRegistered(const AElementActor& Element)
{
    const UOutlineModule* Outline = UOutlineModule::Get();
    return Outline && Outline->FindElement(&Element);
}

std::optional<FElementInitData> InitOf(const FScenePutInfo& Info)
{
    switch (Info.ElementType) {
    case EElementActorType::No: {
        const UCustomModule* Customs = UCustomModule::Get();
        const UCustomImport* Import = Customs ? Customs->FindImport(Info.ID) : nullptr;
        if (!Import || Import->Status == ECustomStatusType::NoFile || Import->Status == ECustomStatusType::Fail) {
            Log(ELogLevel::Warning, "imported model cannot be placed", Info.ID);
            return std::nullopt;
        }
        return FImportMeshInit{Info.ID};
    }
    case EElementActorType::Sketch:
        return FSketchInit{Info.SketchType};
    case EElementActorType::Light:
        return FLightInit{Info.LightType, std::nullopt};
    case EElementActorType::Library: {
        FResourceLibrary Library;
        Library.ObjectID = -1;
        Library.LoadPath = Info.ID;
        return FLibraryInit{Library};
    }
    case EElementActorType::Template:
        return FTemplateInit{Info.ID, nullptr};
    case EElementActorType::Line:
        return FLineInit{Info.ID, {}, nullptr};
    default:
        return std::nullopt;
    }
}

// Pitch down, in degrees.
const FVector SpotPutRotation{0, -90, 0};

EElementActorType ElementTypeOf(const FScenePutInfo& Info)
{
    return Info.ElementType == EElementActorType::No ? EElementActorType::ImportMesh : Info.ElementType;
}

} // namespace

AElementActor* SceneElementWork::NewPreview(const FScenePutInfo& Info)
{
    const std::optional<FElementInitData> Init = InitOf(Info);
    UElementModule* Elements = UElementModule::Get();
    AElementActor* Element = Init && Elements ? Elements->NewElement(ElementTypeOf(Info), *Init) : nullptr;
    // A lamp keeps its turn wherever it is put. A spot light shines along its X axis, so the one put by hand is
    // turned to shine down on what is below it.
    if (Element && Element->GetActorType() == EElementActorType::Light && Info.LightType == EElementLightType::Spot)
        AElementActor::OfferValue(*Element->RotateParam, SpotPutRotation);
    return Element;
}

bool SceneElementWork::SetPut(const std::shared_ptr<FScenePutInfo>& NewPut)
{
    if (!NewPut)
        return false;
    if (Put && Put != NewPut && Put->IsSameKind(*NewPut))
        return true;
    if (Put == NewPut && !Put->ElementList.empty())
        return true;
    if (Put != NewPut)
        PutCancel();
    Put = NewPut;
    // Keep the put alive through whatever the element's creation sets off.
    const std::shared_ptr<FScenePutInfo> Running = Put;
    if (!Running->ElementList.empty()) {
        Log(ELogLevel::Error, "a put that holds elements already", Running->Name);
        Put.reset();
        return false;
    }
    // A door or window swaps into an opening; its load may already have cancelled it.
    if (Running->HomeKind != 0)
        return HomeWork->GetPutPath(Running->ID) && Put == Running;
    AElementActor* Element = NewPreview(*Running);
    if (!Element) {
        Log(ELogLevel::Error, "no preview element", Running->Name);
        if (Put == Running)
            Put.reset();
        return false;
    }
    Running->ElementList.push_back({Element, Element->LocationParam->Value, Element->RotateParam->Value,
                                    Element->ScaleParam->Value, FVector(0), Running->Name});
    Running->ActorList.clear();
    FVector Sum(0);
    for (const FScenePutElement& Entry : Running->ElementList)
        if (AElementActor* Each = Entry.Actor.Get()) {
            Running->ActorList.push_back(Each);
            Sum += Each->LocationParam->Value;
        }
    Running->Center = Running->ActorList.empty() ? FVector(0) : Sum / static_cast<double>(Running->ActorList.size());
    for (FScenePutElement& Entry : Running->ElementList)
        if (AElementActor* Each = Entry.Actor.Get()) {
            Entry.Offset = Each->LocationParam->Value - Running->Center;
            if (!IsRegistered(*Each)) {
                Each->bHidden = !bPutVisible;
                Each->UpdateHidden();
            }
        }
    NormalWork->GrabOffset = FVector(0);
    return true;
}

void SceneElementWork::RemovePreview(AElementActor& Element)
{
    if (IsRegistered(Element)) {
        Log(ELogLevel::Error, "a placed element is no preview", Element.GetTSID());
        return;
    }
    Element.OnElementRemove();
    Element.bDeleted = true;
    Element.UpdateHidden();
    // The script never saw it, so nothing can bring it back.
    Element.Destroy();
}

bool SceneElementWork::PutCancel()
{
    if (!Put)
        return false;
    const std::shared_ptr<FScenePutInfo> Cancelled = std::exchange(Put, {});
    if (Cancelled->HomeKind != 0)
        HomeWork->PutCancel();
    else if (Cancelled->ElementType == EElementActorType::Line)
        LineWork->PutCancel();
    std::vector<AElementActor*> Templates;
    for (const FScenePutElement& Entry : Cancelled->ElementList) {
        AElementActor* Element = Entry.Actor.Get();
        if (!Element)
            continue;
        if (Element->GetActorType() == EElementActorType::Template && Element->GetTSID() >= 0)
            Templates.push_back(Element);
        else
            RemovePreview(*Element);
    }
    // The script built the template's parts, and forgets them again.
    if (!Templates.empty())
        StackSync::TellScript(Templates, EElementSyncType::Delete);
    for (AElementActor* Element : Templates)
        RemovePreview(*Element);
    Cancelled->ElementList.clear();
    Cancelled->ActorList.clear();
    return true;
}

bool SceneElementWork::PutConfirm()
{
    if (!Put)
        return false;
    const std::shared_ptr<FScenePutInfo> Running = Put;
    if (!bPutVisible || IsPutWaiting())
        return true;
    if (Running->HomeKind == 0 && !FitsInSolution(*Running)) {
        PutCancel();
        return true;
    }
    if (Running->HomeKind != 0)
        HomeWork->PutConfirm(*Running);
    else if (Running->ElementType != EElementActorType::Line || !LineWork->PutConfirm(*Running))
        NormalWork->PutConfirm(*Running);
    if (UInputModule::Get()->IsKeyDown(EKeys::LeftShift) && Put == Running)
        SetPut(Running);
    else if (Put == Running)
        PutCancel();
    return true;
}

namespace {

int SweepOf(const AElementActor* Actor)
{
    const auto* Line = dynamic_cast<const IElementLineWork*>(Actor);
    return Line ? Line->GetSweep() : 0;
}

int PartsOf(const AElementActor* Actor)
{
    const auto* Template = dynamic_cast<const AElementActorTemplate*>(Actor);
    return Template ? static_cast<int>(Template->MeshComponentList.size()) : 0;
}

} // namespace

bool SceneElementWork::FitsInSolution(const FScenePutInfo& Running) const
{
    using SolutionBounds::EKind;
    const std::vector<AElementActor*> Held = UOutlineModule::Get()->GetActorList();
    const auto IsTemplate = [](const AElementActor* Actor) {
        return Actor && Actor->GetActorType() == EElementActorType::Template;
    };
    // A new profile on a moulding of the scene adds no element, and sweeps in place of what that moulding swept.
    const AElementActor* Reprofiled = Running.ElementType == EElementActorType::Line ? LineWork->Reprofiled() : nullptr;
    const auto Adding = Reprofiled ? 0 : static_cast<int>(Running.ElementList.size());
    const int TemplatesAdding = Running.ElementType == EElementActorType::Template ? Adding : 0;
    int SweepAdding = -SweepOf(Reprofiled);
    int MostParts = 0;
    for (const FScenePutElement& Entry : Running.ElementList) {
        SweepAdding += SweepOf(Entry.Actor.Get());
        MostParts = std::max(MostParts, PartsOf(Entry.Actor.Get()));
    }
    const auto Swept = [&Held] {
        int Sum = 0;
        for (const AElementActor* Actor : Held)
            Sum += SweepOf(Actor);
        return Sum;
    };
    return SolutionBounds::Admits(EKind::Element, static_cast<int>(Held.size()), Adding) &&
           (TemplatesAdding == 0 ||
            SolutionBounds::Admits(EKind::Template, static_cast<int>(std::ranges::count_if(Held, IsTemplate)),
                                   TemplatesAdding)) &&
           SolutionBounds::Admits(EKind::Part, MostParts, 0) &&
           (SweepAdding <= 0 || SolutionBounds::Admits(EKind::Sweep, Swept(), SweepAdding));
}

bool SceneElementWork::PutUpdate()
{
    if (!Put)
        return false;
    const std::shared_ptr<FScenePutInfo> Running = Put;
    if (Running->HomeKind != 0)
        HomeWork->PutUpdate(*Running);
    else if (Running->ElementType == EElementActorType::Line)
        LineWork->PutUpdate(*Running, bPutVisible);
    else
        NormalWork->PutUpdate(*Running);
    return true;
}

bool SceneElementWork::IsPutWaiting() const
{
    if (!Put)
        return false;
    if (Put->HomeKind != 0)
        return !HomeWork->IsReady();
    return std::ranges::any_of(Put->ElementList, [](const FScenePutElement& Entry) {
        const AElementActor* Element = Entry.Actor.Get();
        return Element && Element->GetActorType() != EElementActorType::Sketch &&
               Element->GetActorType() != EElementActorType::Light && !Element->IsElementReady();
    });
}

void SceneElementWork::SetPutVisible(bool bVisible)
{
    if (!Put || bVisible == bPutVisible)
        return;
    bPutVisible = bVisible;
    for (const FScenePutElement& Entry : Put->ElementList)
        if (AElementActor* Element = Entry.Actor.Get(); Element && !IsRegistered(*Element)) {
            Element->bHidden = !bVisible;
            Element->UpdateHidden();
        }
}
