#pragma once

#include "ModuleBase/Input/InputWork.h"
#include "Platform/Core/Object.h"

#include <memory>

class AElementActor;
class ASceneToolGizmo;
class SceneEditWork;
class SceneElementWork;
class SceneMaterialWork;

// What the mouse means in the 3D scene: placing what is carried, dragging the handles of an edited element or of the
// gizmo, dragging the selection over the surfaces, selecting by click and opening the property page by double click.
class SceneInputWork : public InputWork {
public:
    void Enter() override;
    void Leave(EInputWorkType NewType, const std::shared_ptr<InputWork>& NewWork) override;
    void Click(EInputButton Button) override;
    void Drag(EInputButton Button, EDragPhase Phase) override;
    void CancelDrag(EInputButton Button) override;
    void Hover() override;

    // A put runs or a material is carried.
    bool IsPutting() const;

    const std::shared_ptr<SceneElementWork> ElementWork;
    const std::shared_ptr<SceneMaterialWork> MaterialWork;
    const std::shared_ptr<SceneEditWork> EditWork;
    // False in share mode: only the end of looking around is heard.
    bool bEditEnabled = true;
    // Two left clicks closer than this make a double click.
    static constexpr double DoubleClickSeconds = 0.5;

    SceneInputWork();

private:
    void ConfirmPut();
    void CancelPut();
    void ClickSelect();
    void DoubleClick();
    // Selects the element when it is a piece of the home, or else nothing of the home; says whether it did.
    static bool SelectHomePiece(AElementActor* Element);
    double Now() const;
    // Taken again from the scene tools when a reload of the level has taken it away.
    ASceneToolGizmo* GetGizmo();

    WeakObject<ASceneToolGizmo> Gizmo;
    // A press on an editor's handle started the running drag.
    bool bEditDragging = false;
    // Of the last single left click, in seconds of the world's clock; below zero for none.
    double LastClickTime = -1;
};
