#include "ModuleBase/Resource/CustomModule.h"

UCustomImport* UCustomModule::FindImport(const QString& Guid) const
{
    const auto* Record = FindValue(CustomMap, Guid);
    return Record ? Cast<UCustomImport>(Record->get()) : nullptr;
}

bool UCustomModule::UpdateCustom(const QString& Guid)
{
    const auto* Record = FindValue(CustomMap, Guid);
    if (Record)
        (*Record)->bNeedLoad = true;
    return Record != nullptr;
}
