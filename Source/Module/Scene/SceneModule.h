#pragma once

#include "Module/Scene/ScenePutInfo.h"
#include "ModuleBase/Input/InputWork.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Text.h"

class SceneEditWork;
class SceneElementWork;
class SceneInputWork;
class SceneMaterialWork;
struct LineDragLengthRequest;

// The manager of the work in the 3D scene: placing elements and materials, the editors of selected elements, and
// the delete key.
class USceneModule : public ManagerComponent<USceneModule>, public IInputWorkBase {
public:
    USceneModule();

    // Ends a material pick-up, then places the put. False when its preview cannot be made.
    bool SetPut(const std::shared_ptr<FScenePutInfo>& Put);
    // Ends the placement or else the material pick-up; false when neither runs.
    bool CancelPut();
    // Ends the pick-up when it carries this material, which has just been deleted.
    void CancelPickup(int MaterialID);
    // Cancels a placement, then carries the material.
    bool SetPickupMaterial(int MaterialID);
    // The views clear it while the pointer is over their panels, so that a click there places nothing.
    void SetPutVisible(bool bVisible);

    bool IsPutting() const;
    // A put is active.
    bool IsPutElement() const;
    // The put's content is still on the way.
    bool IsPutWaiting() const;
    // A click would place something now: what tints the placement icon.
    bool CanPut() const;
    // Share mode: the scene can be looked at, and nothing changed.
    void DisableSceneEdit();

    SceneElementWork& GetElementWork() const;
    SceneMaterialWork& GetMaterialWork() const;
    SceneEditWork& GetEditWork() const;

    // After a double click, with whether anything is selected.
    Delegate<void(bool)> OnPropertyPageRequest;
    // A floor, ceiling or wall of the 3D home, or a door or window in one of its openings: none of them is in the
    // outline, so a click selects it here. Selecting elements lets it go. When the 3D home is built again, the piece
    // of the same id is selected in its place, or none when it is gone.
    AElementActor* GetHomeSelection() const { return HomeSelection.Get(); }
    void SetHomeSelection(AElementActor* Actor);
    static bool IsHomePiece(const AElementActor& Actor);
    MulticastDelegate<> OnHomeSelectChange;
    // After a point of a moulding was dragged: the viewport offers the length, and commits the request when the
    // question is answered.
    Delegate<void(std::shared_ptr<LineDragLengthRequest>)> OnLineLengthRequest;
    // A placement ended by itself, because what it places could not be had: the text says so to the user.
    Delegate<void(const FText&)> OnPutFailure;

protected:
    void BeginPlay() override;

private:
    SceneInputWork& GetSceneWork() const;

    void HomeOnElementActorsChange();

    WeakObject<AElementActor> HomeSelection;
    // The id of the selected piece in the 3D home, or -1.
    int HomeSelectionID = -1;
    bool bWatchingHome = false;
    void _OnSceneDelete();
};
