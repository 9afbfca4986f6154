#include "Module/Design/DesignModule.h"

#include "ModuleBase/Input/InputModule.h"

UDesignModule::UDesignModule() : IInputWorkBase(EInputWorkType::Design, std::make_shared<InputWork>()) {}

UDesignModule::~UDesignModule() = default;

void UDesignModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    UInputModule::AddWorkNotice(this, 0);
    UInputModule::SortWorkNotice();
}

void UDesignModule::EndPlay()
{
    UInputModule::RemoveWorkNotice(this);
    ManagerComponent::EndPlay();
}

void UDesignModule::NoticeWorkType(EInputWorkType /*Previous*/, EInputWorkType /*New*/) {}
