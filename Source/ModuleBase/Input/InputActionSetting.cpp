#include "ModuleBase/Input/InputActionSetting.h"

#include "ModuleBase/Input/InputExtensions.h"

namespace {

std::shared_ptr<UInputAction> Towards(const FVector& Direction)
{
    auto Action = std::make_shared<UInputAction>();
    Action->Modifiers = {std::make_shared<UInputModifierDirection>(Direction)};
    return Action;
}

std::shared_ptr<UInputAction> RightDrag()
{
    auto Action = std::make_shared<UInputAction>();
    Action->Triggers = {std::make_shared<UInputRoamLookEnableTrigger>(), std::make_shared<UInputRightDragTrigger>()};
    return Action;
}

std::shared_ptr<UInputAction> CanvasDrag()
{
    auto Action = RightDrag();
    Action->Modifiers = {std::make_shared<UInputCanvasDragModifier>()};
    return Action;
}

FInputActionSetting Row(EInputActionType Type, EInputWorkType Work, const QString& Name, const FInputChord& Chord,
                        std::shared_ptr<const UInputAction> Action = {})
{
    const FText ShowName{"InputAction", EnumName(Type), Name};
    return {Type, Work, std::move(Action), ShowName, Chord.Key, Chord.bShift, Chord.bCtrl, Chord.bAlt};
}

FInputChord Plain(const QString& KeyName)
{
    return {.Key = {KeyName}};
}

FInputChord Ctrl(const QString& KeyName)
{
    return {.Key = {KeyName}, .bCtrl = true};
}

} // namespace

std::vector<FInputActionSetting> DefaultActionData()
{
    using enum EInputActionType;
    using enum EInputWorkType;
    return {
        Row(RoamForward, Scene, "向前移动", Plain("W"), Towards(Math::Forward)),
        Row(RoamBack, Scene, "向后移动", Plain("S"), Towards(-Math::Forward)),
        Row(RoamLeft, Scene, "向左移动", Plain("A"), Towards(-Math::Right)),
        Row(RoamRight, Scene, "向右移动", Plain("D"), Towards(Math::Right)),
        Row(RoamUp, Scene, "向上移动", Plain("E"), Towards(Math::Up)),
        Row(RoamDown, Scene, "向下移动", Plain("Q"), Towards(-Math::Up)),
        Row(RoamLook, Scene, "", {EKeys::Mouse2D}, RightDrag()),
        Row(RoamWheel, Scene, "", {EKeys::MouseWheelAxis}),
        Row(SceneFocus, Scene, "聚焦", Plain("F")),
        Row(ElementDown, Scene, "物体落地", Plain("End")),
        Row(SceneDelete, Scene, "删除", Plain("Delete")),
        Row(GizmoClose, Scene, "关闭坐标轴", Plain("G")),
        Row(GizmoTransform, Scene, "移动工具", Plain("One")),
        Row(GizmoRotate, Scene, "旋转工具", Plain("Two")),
        Row(GizmoScale, Scene, "缩放工具", Plain("Three")),
        Row(GizmoSpace, Scene, "切换坐标系", Plain("X")),
        Row(GizmoLock, Scene, "步长锁定", Plain("L")),
        Row(HomeFocus, Home, "聚焦", Plain("F")),
        Row(HomeForward, Home, "向前移动", Plain("W"), Towards(Math::Forward)),
        Row(HomeBack, Home, "向后移动", Plain("S"), Towards(-Math::Forward)),
        Row(HomeLeft, Home, "向左移动", Plain("A"), Towards(-Math::Right)),
        Row(HomeRight, Home, "向右移动", Plain("D"), Towards(Math::Right)),
        Row(HomeDragCanvas, Home, "", {EKeys::Mouse2D}, CanvasDrag()),
        Row(HomeWheel, Home, "", {EKeys::MouseWheelAxis}),
        Row(HomeDelete, Home, "删除", Plain("Delete")),
        Row(HomeInsideSwitch, Home, "切换内线绘制", Plain("SpaceBar")),
        Row(SolutionSaveAs, Global, "另存为", {.Key = {"S"}, .bShift = true, .bCtrl = true}),
        Row(SolutionSave, Global, "保存", Ctrl("S")),
        Row(SolutionUndo, Global, "撤销", Ctrl("Z")),
        Row(SolutionRedo, Global, "重做", Ctrl("Y")),
        Row(SoftwareESC, Global, "取消", {EKeys::Escape}),
    };
}
