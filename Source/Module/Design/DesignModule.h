#pragma once

#include "ModuleBase/Input/InputWork.h"
#include "ModuleBase/Manager/ManagerComponent.h"

// The manager of the Design work. It gives the input module a work to switch to; the work has no mouse behaviour of
// its own yet, and the module hears of every switch of the work without reacting to any.
class UDesignModule : public ManagerComponent<UDesignModule>, public IInputWorkBase, public IInputWorkNotice {
public:
    UDesignModule();
    ~UDesignModule() override;

    void NoticeWorkType(EInputWorkType Previous, EInputWorkType New) override;

protected:
    void BeginPlay() override;
    void EndPlay() override;
};
