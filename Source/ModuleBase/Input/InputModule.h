#pragma once

#include "ModuleBase/Input/InputFunction.h"
#include "ModuleBase/Input/InputWork.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Scene/SceneView.h"
#include "Platform/World/HitResult.h"

#include <array>
#include <set>

class APlayerController;
class UInputComponent;

struct FInputButtonState {
    bool bPressed = false;
    bool bDragging = false;
    // The drag was broken off or ended early: the button's release means nothing.
    bool bIgnoreRelease = false;
    // This press broke off a drag of another button: it is no click, though it may still drag.
    bool bBreakingOff = false;
    FVector2D PressPosition{0};
};

// What a pointer ray can hit, beside all elements that are not see-through.
struct FPickFilter {
    std::vector<const AActor*> IgnoredActors;
    bool bWithAssistSigns = false;
    // What is placed goes behind a window, not onto it: the ray passes the see-through faces of the windows and doors
    // that stand in the home's openings, and every face of their frames, sashes and sills but the tops, on which a
    // vase may still stand. Anything set against a frame's side or under its head would stick through the wall.
    bool bThroughGlass = false;
};

struct FPointerPoint {
    FVector Point{0};
    // Zero for a point in the air.
    FVector Normal{0};
};

// Owns the keyboard actions, hands the mouse to the current work, and says what lies under the pointer.
class UInputModule : public ManagerComponent<UInputModule>, public IInputMapApply {
public:
    UInputModule() { bCanEverTick = true; }

    // Null, with a log line, for an action without a row or one that is registered already. The mask is made of the
    // InputEvent bits.
    UInputFunction* NewFunction(EInputActionType Action, int EventMask);
    bool HasFunction(EInputActionType Action) const { return FunctionMap.contains(Action); }
    void IC_ApplyInputMap(const FInputKeyChordMap& Bindings) override;
    // Runs the action's OnInput for a menu entry, whatever its key, the work and bUIModal are.
    void CallKeyAction(EInputActionType Action) const;
    const OrderedMap<EInputActionType, FInputActionSetting>& GetSettingMap() const { return SettingMap; }

    void SetNowWork(EInputWorkType Type, std::shared_ptr<InputWork> Work);
    EInputWorkType GetNowWorkType() const { return NowWorkType; }
    EInputWorkType GetPreviousWorkType() const { return PreviousWorkType; }
    bool IsSwitchingWork() const { return bSwitchingWork; }

    static void AddWorkNotice(IInputWorkNotice* Receiver, int NoticeOrder = 0);
    static void RemoveWorkNotice(IInputWorkNotice* Receiver);
    static void SortWorkNotice();

    APlayerController* GetController() const { return MainController; }
    bool IsKeyDown(const FKey& Key) const;
    const FInputButtonState& GetButton(EInputButton Button) const { return Buttons[static_cast<int>(Button)]; }
    // Held, and moved further than MouseMinDrag since its press.
    bool IsDragged(EInputButton Button) const;
    bool IsAnyDragging() const;
    // Takes back every running drag (InputWork::CancelDrag). False when there was none.
    bool CancelDrags();
    // Ends every running drag as its release would, before something else changes what it drags.
    void EndDrags();
    // Presses the left button anew; with bDragging the next tick goes on with a drag that had no start.
    void SimulatePress(bool bDragging);

    // A lock hides the cursor and puts it back where it was when it ends. With bHold the pointer also returns there
    // in every frame.
    void SetMouseLock(bool bLock, bool bHold);
    FVector2D GetLockedMousePosition() const { return LockedMousePosition; }

    // Nothing without a viewport. In the plan the ray starts in the camera's own plane.
    std::optional<FViewRay> DeprojectMouse() const;
    // The line to trace along: in the plan it begins above every storey. Two zero vectors without a viewport.
    FTraceLine GetMouseTraceLine(double Length = FTraceLine::FullLength) const;
    // With bThroughGlass, bThroughOpening (when given) tells whether the ray passed a window or door on its way.
    std::optional<FHitResult> GetRayHit(const FTraceLine& Line, const FPickFilter& Filter = {},
                                        bool* bThroughOpening = nullptr) const;
    // On the surface under the pointer; else on the ground, if the ground lies within GroundReach times
    // NullPickupSetLength; else in the air, NullPickupSetLength ahead of the camera, and never below the ground.
    FPointerPoint GetMouseHitPoint(const FPickFilter& Filter = {}) const;

    // Bound by whoever draws actors see-through: the pointer passes through those.
    Delegate<std::vector<const AActor*>()> GetThroughActors;
    // In cm.
    float NullPickupSetLength = 1000;
    static constexpr double GroundReach = 10;
    // Read at begin play.
    std::vector<FInputActionSetting> ActionData = DefaultActionData();
    // In pixels.
    float MouseMinDrag = 4;

    // Set by the views while a modal popup or cover is shown: it silences the actions, but not the mouse buttons.
    bool bUIModal = false;
    // In logical pixels of the viewport. It follows the replayed events by itself, also over panels.
    FVector2D ViewMousePosition{0};
    Delegate<void(EInputButton)> OnInputPressed;

protected:
    void BeginPlay() override;
    void EndPlay() override;
    void TickComponent(float DeltaTime) override;

private:
    void MapMouseButtons();
    void PressButton(EInputButton Button);
    void ReleaseButton(EInputButton Button);
    void TickButton(EInputButton Button);
    FInputButtonState& StateOf(EInputButton Button) { return Buttons[static_cast<int>(Button)]; }

    void ReadActionData();
    UInputFunction* FindFunction(EInputActionType Action) const;
    void Dispatch(UInputFunction& Function, int Event, const FVector& Value) const;
    void ApplyChord(EInputActionType Action, UInputFunction& Function, const std::shared_ptr<FInputKeyChord>& Chord);
    void MapFunctionsOfWork();

    WeakObject<APlayerController> MainController;
    WeakObject<UInputComponent> InputComponent;
    std::shared_ptr<UInputMappingContext> InputMapping = std::make_shared<UInputMappingContext>();
    OrderedMap<EInputActionType, FInputActionSetting> SettingMap;
    OrderedMap<EInputActionType, std::shared_ptr<UInputFunction>> FunctionMap;
    // Those whose key the user took away.
    std::set<EInputActionType> UnboundActions;

    std::array<FInputButtonState, 3> Buttons;
    bool bHoldMouse = false;
    FVector2D LockedMousePosition{0};

    bool bSwitchingWork = false;
    EInputWorkType PreviousWorkType = EInputWorkType::Global;
    EInputWorkType NowWorkType = EInputWorkType::Global;
    std::shared_ptr<InputWork> NowWork;
};
