#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"
#include "ModuleBase/Resource/CustomRecords.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Strings.h"

// Keeps the models that the designer has imported.
class UCustomModule : public ManagerComponent<UCustomModule> {
public:
    // Null unless the record is a model.
    UCustomImport* FindImport(const QString& Guid) const;
    // Flags the record for loading. False for an unknown one.
    bool UpdateCustom(const QString& Guid);

    StringMap<std::shared_ptr<UCustomBase>> CustomMap;
    // With true for records that have been loaded, with false for those that have been deleted.
    MulticastDelegate<const QStringList&, bool> OnCustomChange;
};
