#pragma once

#include "Platform/Core/Reflection.h"

// What the designer is working on. It chooses the actions, the meaning of the mouse and the viewport's overlay.
enum class EInputWorkType { Global, Scene, Home, Design };
BOOST_DESCRIBE_ENUM(EInputWorkType, Global, Scene, Home, Design)

// The names are stored in the user's key bindings.
enum class EInputActionType {
    RoamForward,
    RoamBack,
    RoamLeft,
    RoamRight,
    RoamUp,
    RoamDown,
    RoamLook,
    RoamWheel,
    SceneFocus,
    ElementDown,
    SceneDelete,
    GizmoClose,
    GizmoTransform,
    GizmoRotate,
    GizmoScale,
    GizmoSpace,
    GizmoLock,
    HomeFocus,
    HomeForward,
    HomeBack,
    HomeLeft,
    HomeRight,
    HomeDragCanvas,
    HomeWheel,
    HomeDelete,
    HomeInsideSwitch,
    SolutionSaveAs,
    SolutionSave,
    SolutionUndo,
    SolutionRedo,
    SoftwareESC,
};
BOOST_DESCRIBE_ENUM(EInputActionType, RoamForward, RoamBack, RoamLeft, RoamRight, RoamUp, RoamDown, RoamLook, RoamWheel,
                    SceneFocus, ElementDown, SceneDelete, GizmoClose, GizmoTransform, GizmoRotate, GizmoScale,
                    GizmoSpace, GizmoLock, HomeFocus, HomeForward, HomeBack, HomeLeft, HomeRight, HomeDragCanvas,
                    HomeWheel, HomeDelete, HomeInsideSwitch, SolutionSaveAs, SolutionSave, SolutionUndo, SolutionRedo,
                    SoftwareESC)
