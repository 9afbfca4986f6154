#include "Module/Scene/SceneModule.h"

#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Scene/SceneEditWork.h"
#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneInputWork.h"
#include "Module/Scene/SceneMaterialWork.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"

USceneModule::USceneModule() : IInputWorkBase(EInputWorkType::Scene, std::make_shared<SceneInputWork>()) {}

void USceneModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    UInputModule* Input = UInputModule::Get();
    if (UInputFunction* Delete =
            Input ? Input->NewFunction(EInputActionType::SceneDelete, InputEvent::Release) : nullptr)
        Delete->OnInput.Bind(this, [this](int) { _OnSceneDelete(); });
    else
        Log(ELogLevel::Error, "no delete action");
    GetEditWork().RegisterEditWorks();
    // The handles of the edited elements catch up once a move, its undo or its redo has come to rest, not at every
    // step of a drag.
    if (UElementModule* Elements = UElementModule::Get())
        Elements->OnTransformChange.Add(this, [this](bool bStep) {
            if (!bStep)
                GetEditWork().Refresh();
        });
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->OnSelectChange.Add(this, [this] {
            if (!UOutlineModule::Get()->GetSelectObjectList().empty())
                SetHomeSelection(nullptr);
        });
}

void USceneModule::HomeOnElementActorsChange()
{
    if (HomeSelectionID < 0 || HomeSelection.Get())
        return;
    const HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    AElementActor* Again = Layers.FindElementActor(HomeSelectionID);
    if (Again && IsHomePiece(*Again))
        return SetHomeSelection(Again);
    // A later slice of the build may bring it.
    if (!Again && Layers.IsBuilding())
        return;
    HomeSelectionID = -1;
    OnHomeSelectChange.Broadcast();
}

void USceneModule::SetHomeSelection(AElementActor* Actor)
{
    if (HomeSelection.Get() == Actor)
        return;
    // Pieces of the home wear no selection outline of their own: it is lent to them while they are selected.
    const auto Mark = [](AElementActor* Piece, bool bSelected) {
        if (auto* Mesh = dynamic_cast<AElementMeshActor*>(Piece))
            Mesh->MeshComponent->SetRenderCustomDepth(bSelected);
    };
    Mark(HomeSelection.Get(), false);
    HomeSelection = Actor && IsHomePiece(*Actor) ? Actor : nullptr;
    HomeSelectionID = -1;
    if (UHomeModule* Home = HomeSelection.Get() ? UHomeModule::Get() : nullptr) {
        for (const auto& [ID, Piece] : Home->LayerManager->ElementActors)
            if (Piece.Get() == Actor)
                HomeSelectionID = ID;
        // The home module starts after this one: its 3D home is watched from the first selection of a piece.
        if (!std::exchange(bWatchingHome, true))
            Home->LayerManager->OnElementActorsChange.Add(this, [this] { HomeOnElementActorsChange(); });
    }
    Mark(HomeSelection.Get(), true);
    OnHomeSelectChange.Broadcast();
}

bool USceneModule::IsHomePiece(const AElementActor& Actor)
{
    return Actor.GetActorType() == EElementActorType::Home || Actor.ActorHasTag("hole-door") ||
           Actor.ActorHasTag("hole-window");
}

SceneInputWork& USceneModule::GetSceneWork() const
{
    return static_cast<SceneInputWork&>(*Work);
}

SceneElementWork& USceneModule::GetElementWork() const
{
    return *GetSceneWork().ElementWork;
}

SceneMaterialWork& USceneModule::GetMaterialWork() const
{
    return *GetSceneWork().MaterialWork;
}

SceneEditWork& USceneModule::GetEditWork() const
{
    return *GetSceneWork().EditWork;
}

bool USceneModule::SetPut(const std::shared_ptr<FScenePutInfo>& Put)
{
    GetMaterialWork().End();
    return GetElementWork().SetPut(Put);
}

bool USceneModule::CancelPut()
{
    if (GetElementWork().PutCancel())
        return true;
    if (!GetMaterialWork().IsActive())
        return false;
    GetMaterialWork().End();
    return true;
}

void USceneModule::CancelPickup(int MaterialID)
{
    if (GetMaterialWork().IsActive() && GetMaterialWork().GetMaterialID() == MaterialID)
        GetMaterialWork().End();
}

bool USceneModule::SetPickupMaterial(int MaterialID)
{
    GetElementWork().PutCancel();
    GetMaterialWork().Begin(MaterialID);
    return true;
}

void USceneModule::SetPutVisible(bool bVisible)
{
    GetElementWork().SetPutVisible(bVisible);
    GetMaterialWork().SetVisible(bVisible);
}

bool USceneModule::IsPutting() const
{
    return GetSceneWork().IsPutting();
}

bool USceneModule::IsPutElement() const
{
    return GetElementWork().GetPut() != nullptr;
}

bool USceneModule::IsPutWaiting() const
{
    return IsPutElement() && GetElementWork().IsPutWaiting();
}

bool USceneModule::CanPut() const
{
    if (IsPutElement())
        return GetElementWork().IsPutVisible() &&
               (GetElementWork().GetPut()->HomeKind == 0 || GetElementWork().HomeWork->HasTarget());
    return GetMaterialWork().IsActive() && GetMaterialWork().IsVisible();
}

void USceneModule::DisableSceneEdit()
{
    GetSceneWork().bEditEnabled = false;
}

void USceneModule::_OnSceneDelete()
{
    const UOutlineModule* Outline = UOutlineModule::Get();
    if (!Outline || Outline->GetSelectObjectList().empty())
        return;
    // What a running drag moved is a step before the deletion, so that undoing the one puts back the other whole.
    if (UInputModule* Input = UInputModule::Get())
        Input->EndDrags();
    QStringList IDs = UOutlineModule::GetObjectIDs(Outline->GetSelectObjectList());
    UStackModule::Get()->NewStack<UStackOutlineActive>(std::move(IDs), false, false);
}
