#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"
#include "ModuleBase/Resource/CustomRecords.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Strings.h"

#include <atomic>
#include <functional>
#include <optional>
#include <set>

// Keeps the models that the designer has imported: a copy of each file and its thumbnail in the designer's own
// folder, listed in an enciphered configuration there. A flagged record is Loading from the next tick until its file
// has been read: one file at a time, by the reader process and off the game thread, so that a file that takes long
// holds up nothing else. Every operation refuses until InitConfig has named the designer.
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
    // Records that now wait for their file to be read.
    MulticastDelegate<const QStringList&> OnCustomLoading;

    // The designer's name as one file name: separators, "%", control characters and the names "." and ".." are
    // escaped, and ordinary names stay as they are.
    static QString FolderNameOf(const QString& UserName);

protected:
    void TickComponent(float DeltaTime) override;
    void EndPlay() override;

private:
    bool SaveLocalConfig();
    // Begins the record's load; false while another file is being read.
    bool LoadRecord(const std::shared_ptr<UCustomBase>& Record);
    // SetModel gives the record what its file held, or says that it could not.
    void ReadingDone(const std::shared_ptr<UCustomImport>& Record, const std::shared_ptr<std::atomic<bool>>& bGivenUp,
                     const std::function<bool(UCustomImport&)>& SetModel);
    // The load has an outcome: the record waits for its icon, or is done.
    void Settle(const std::shared_ptr<UCustomBase>& Record, ECustomStatusType Status);
    // Stops the reader; what it would have given is dropped.
    void GiveUpReading();
    bool IsListed(const UCustomBase& Record) const;
    // Deletes what no record keeps. Not after a configuration that could not be read.
    void SweepFolder() const;
    QString GetModelPath(const UCustomBase& Record) const;
    QString GetUnreadableConfigPath() const;

    // The configuration exists but could not be read: it is kept under another name before the first save, and
    // the folder is not swept in this run, since its files may belong to the records that it lists.
    bool bConfigUnreadable = false;
    bool bKeepFolder = false;

    // The file being read, and the flag that gives its reading up.
    struct FReading {
        std::shared_ptr<UCustomImport> Record;
        std::shared_ptr<std::atomic<bool>> bGivenUp;
    };
    std::optional<FReading> Reading;
    // Records that failed before they went Loading: the configuration keeps saying so until a reading succeeds, so
    // that a quit in between does not have the next start read the file.
    std::set<QString> FailedBefore;
};
