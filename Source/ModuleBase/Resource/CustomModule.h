#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"
#include "ModuleBase/Resource/CustomRecords.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Strings.h"

// Keeps the models that the designer has imported: a copy of each file and its thumbnail in the designer's own
// folder, listed in an enciphered configuration there. A record is loaded in the tick after it is flagged.
// Every operation refuses until InitConfig has named the designer.
class UCustomModule : public ManagerComponent<UCustomModule> {
public:
    UCustomModule() { bCanEverTick = true; }

    // Reads the designer's configuration. An empty name does nothing.
    void InitConfig(const QString& UserName);

    // Each saves the configuration and says whether that worked too; a failed add forgets its record again.
    bool AddCustom(const QString& FilePath);
    bool ResetCustom(const QString& Guid, const QString& FilePath);
    bool DeleteCustom(const QString& Guid);
    // The name that the designer confirmed.
    bool RenameCustom(const QString& Guid, const QString& DisplayName);

    // Flags the record for loading, and for a new thumbnail. False for an unknown one.
    bool UpdateCustom(const QString& Guid);

    // Null unless the record is a model.
    UCustomImport* FindImport(const QString& Guid) const;

    // The thumbnail of a record, beside its model copy.
    QString GetIconPath(const QString& Guid) const;

    StringMap<std::shared_ptr<UCustomBase>> CustomMap;
    // Loaded, and waiting for an icon.
    StringMap<std::shared_ptr<UCustomBase>> LoadCustomMap;
    QString LocalFolder;
    QString LocalConfigPath;

    // A record was loaded and has no icon.
    Delegate<void(UCustomBase&)> OnNeedThumbnail;
    // With true for records whose load is done: loaded with an icon, or failed (their status says which); with false
    // for those that have been deleted.
    MulticastDelegate<const QStringList&, bool> OnCustomChange;

    // The designer's name as one file name: separators, "%", control characters and the names "." and ".." are
    // escaped, and ordinary names stay as they are.
    static QString FolderNameOf(const QString& UserName);

protected:
    void TickComponent(float DeltaTime) override;
    void EndPlay() override;

private:
    bool SaveLocalConfig();
    void LoadRecord(UCustomBase& Record);
    void LoadRecordFile(UCustomBase& Record);
    // Deletes what no record keeps. Not after a configuration that could not be read.
    void SweepFolder() const;
    QString GetModelPath(const UCustomBase& Record) const;
    QString GetUnreadableConfigPath() const;

    // The configuration exists but could not be read: it is kept under another name before the first save, and
    // the folder is not swept in this run, since its files may belong to the records that it lists.
    bool bConfigUnreadable = false;
    bool bKeepFolder = false;
};
