#include "ModuleBase/Input/InputWork.h"

#include "ModuleBase/Input/InputModule.h"

void IInputWorkBase::ActivateWork() const
{
    if (UInputModule* Input = UInputModule::Get())
        Input->SetNowWork(WorkType, Work);
}

IInputWorkNotice::~IInputWorkNotice()
{
    UInputModule::RemoveWorkNotice(this);
}
