#pragma once

#include "ModuleBase/Input/InputTypes.h"

#include <memory>

enum class EInputButton { Left, Middle, Right };
enum class EDragPhase { Start, Continue, End };

// What the mouse means in one kind of work. The input module calls the current one.
class InputWork {
public:
    virtual ~InputWork() = default;

    virtual void Enter() {}
    virtual void Leave(EInputWorkType /*NewType*/, const std::shared_ptr<InputWork>& /*NewWork*/) {}
    virtual void Press(EInputButton /*Button*/) {}
    // The button came up without a drag.
    virtual void Click(EInputButton /*Button*/) {}
    virtual void Drag(EInputButton /*Button*/, EDragPhase /*Phase*/) {}
    // Escape or a second button broke off the drag: what it changed goes back where the work can put it back, and
    // else the drag ends as at its release, as one undo step. Its release is not heard.
    virtual void CancelDrag(EInputButton Button) { Drag(Button, EDragPhase::End); }
    // In every frame in which no button is held.
    virtual void Hover() {}
};

// A manager that owns an input work.
class IInputWorkBase {
public:
    // Makes this manager's work the current one.
    void ActivateWork() const;
    EInputWorkType GetWorkType() const { return WorkType; }

protected:
    IInputWorkBase(EInputWorkType InWorkType, std::shared_ptr<InputWork> InWork)
        : WorkType(InWorkType), Work(std::move(InWork))
    {
    }
    ~IInputWorkBase() = default;

    const EInputWorkType WorkType;
    const std::shared_ptr<InputWork> Work;
};

// Hears of every switch of the work, from UInputModule::AddWorkNotice until it or the input module goes.
class IInputWorkNotice {
public:
    virtual void NoticeWorkType(EInputWorkType Previous, EInputWorkType New) = 0;

    // Lower orders hear first, once UInputModule::SortWorkNotice has run.
    int NoticeOrder = 0;

protected:
    ~IInputWorkNotice();
};
