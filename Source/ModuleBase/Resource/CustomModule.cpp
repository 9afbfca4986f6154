#include "ModuleBase/Resource/CustomModule.h"

#include "Common/Image/ImageUnit.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/CustomImportHelper.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int MaxGuidTries = 100;
const QString ModelExtension = ".fbx";

QString LowerExtension(const QString& Path)
{
    const QString Suffix = QFileInfo(Path).suffix();
    return Suffix.isEmpty() ? QString() : '.' + Strings::ToLowerAscii(Suffix);
}

bool CopyOver(const QString& From, const QString& To)
{
    if (QFileInfo(From).absoluteFilePath() == QFileInfo(To).absoluteFilePath())
        return QFileInfo(To).isFile();
    return Files::Copy(From, To);
}

} // namespace

QString UCustomModule::FolderNameOf(const QString& UserName)
{
    if (UserName == "." || UserName == "..")
        return QString(UserName).replace('.', "%2E");
    return Paths::EscapeFileName(UserName);
}

void UCustomModule::InitConfig(const QString& UserName)
{
    if (UserName.isEmpty())
        return;
    LocalFolder = Paths::Combine(SaveHelper::Get()->GetFilePath(EFileKind::CustomFolder), FolderNameOf(UserName));
    QDir().mkpath(LocalFolder);
    LocalConfigPath = Paths::Combine(LocalFolder, "Config");
    bConfigUnreadable = bKeepFolder = false;
    if (!QFileInfo::exists(LocalConfigPath))
        return;

    QString Text;
    const std::optional<Json> Root =
        SaveHelper::ReadCipherFile(LocalConfigPath, Text) ? JsonUtil::ParseObject(Text) : std::nullopt;
    if (!Root) {
        Log(ELogLevel::Error, LocalConfigPath);
        bConfigUnreadable = bKeepFolder = true;
        return;
    }
    const Json* Records = JsonUtil::FindArray(*Root, "r");
    for (const Json& Entry : Records ? *Records : Json::array()) {
        if (!Entry.is_object() || JsonUtil::FindNumber(Entry, "T").value_or(0) != int(ECustomType::Import)) {
            Log(ELogLevel::Error, "an entry that is not an imported model");
            continue;
        }
        auto Record = std::make_shared<UCustomImport>();
        Record->Guid = JsonUtil::FindString(Entry, "G").value_or("");
        Record->DisplayName = JsonUtil::FindString(Entry, "N").value_or("");
        Record->Extension = JsonUtil::FindString(Entry, "E").value_or("");
        Record->SourcePath = JsonUtil::FindString(Entry, "O").value_or("");
        if (Record->Guid.isEmpty())
            continue;
        FailedBefore.erase(Record->Guid);
        Record->Icon = ImageUnit::LoadTexture(GetIconPath(Record->Guid));
        // A file that once failed is read again only when the designer asks for it.
        if (JsonUtil::FindBool(Entry, "F").value_or(false))
            Record->Status = ECustomStatusType::Fail;
        Record->bNeedLoad = !Record->Icon && Record->Status != ECustomStatusType::Fail;
        CustomMap[Record->Guid] = std::move(Record);
    }
}

bool UCustomModule::AddCustom(const QString& FilePath)
{
    if (LocalFolder.isEmpty() || LowerExtension(FilePath) != ModelExtension)
        return false;
    QString Guid;
    for (int Try = 0; Try < MaxGuidTries && Guid.isEmpty(); ++Try)
        if (QString Drawn = Strings::NewGuid(); !CustomMap.contains(Drawn))
            Guid = Drawn;
    if (Guid.isEmpty() || !CopyOver(FilePath, Paths::Combine(LocalFolder, Guid + ModelExtension)))
        return false;

    auto Record = std::make_shared<UCustomImport>();
    Record->Guid = Guid;
    Record->DisplayName = QFileInfo(FilePath).completeBaseName();
    Record->Extension = ModelExtension;
    Record->SourcePath = FilePath;
    Record->bNeedLoad = true;
    CustomMap[Guid] = Record;
    if (SaveLocalConfig())
        return true;
    CustomMap.erase(Guid);
    return false;
}

bool UCustomModule::ResetCustom(const QString& Guid, const QString& FilePath)
{
    UCustomImport* Record = FindImport(Guid);
    if (!Record || LocalFolder.isEmpty() || LowerExtension(FilePath) != ModelExtension) {
        Log(ELogLevel::Error, Guid);
        return false;
    }
    if (!CopyOver(FilePath, Paths::Combine(LocalFolder, Guid + ModelExtension)))
        return false;
    Record->DisplayName = QFileInfo(FilePath).completeBaseName();
    Record->Extension = ModelExtension;
    Record->SourcePath = FilePath;
    Record->bNeedLoad = true;
    if (Record->Icon)
        QFile::remove(GetIconPath(Guid));
    return SaveLocalConfig();
}

bool UCustomModule::UpdateCustom(const QString& Guid)
{
    const auto* Record = FindValue(CustomMap, Guid);
    if (!Record)
        return false;
    if (!std::exchange((*Record)->bNeedLoad, true) && (*Record)->Icon)
        QFile::remove(GetIconPath(Guid));
    return true;
}

bool UCustomModule::DeleteCustom(const QString& Guid)
{
    const auto* Found = FindValue(CustomMap, Guid);
    if (!Found || LocalFolder.isEmpty())
        return false;
    const std::shared_ptr<UCustomBase> Record = *Found;
    if (auto* Import = Cast<UCustomImport>(Record.get()))
        Import->Mesh.reset();
    if (Record->Icon)
        QFile::remove(GetIconPath(Guid));
    CustomMap.erase(Guid);
    LoadCustomMap.erase(Guid);
    FailedBefore.erase(Guid);
    OnCustomChange.Broadcast({Guid}, false);
    return SaveLocalConfig();
}

bool UCustomModule::RenameCustom(const QString& Guid, const QString& DisplayName)
{
    const auto* Record = FindValue(CustomMap, Guid);
    if (!Record || LocalFolder.isEmpty())
        return false;
    (*Record)->DisplayName = DisplayName;
    return SaveLocalConfig();
}

UCustomImport* UCustomModule::FindImport(const QString& Guid) const
{
    const auto* Record = FindValue(CustomMap, Guid);
    return Record ? Cast<UCustomImport>(Record->get()) : nullptr;
}

QString UCustomModule::GetIconPath(const QString& Guid) const
{
    return Paths::Combine(LocalFolder, Guid + ".png");
}

QString UCustomModule::GetUnreadableConfigPath() const
{
    return LocalConfigPath + ".unreadable";
}

QString UCustomModule::GetModelPath(const UCustomBase& Record) const
{
    return Paths::Combine(LocalFolder, Record.Guid + Record.Extension);
}

bool UCustomModule::SaveLocalConfig()
{
    if (std::exchange(bConfigUnreadable, false)) {
        QFile::remove(GetUnreadableConfigPath());
        QFile::rename(LocalConfigPath, GetUnreadableConfigPath());
    }
    Json Records = Json::array();
    for (const auto& [Guid, Record] : CustomMap) {
        Json Entry{{"T", static_cast<int>(Record->CustomType)},
                   {"G", Record->Guid},
                   {"N", Record->DisplayName},
                   {"E", Record->Extension}};
        if (const auto* Import = Cast<UCustomImport>(Record.get()))
            Entry["O"] = Import->SourcePath;
        if (Record->Status == ECustomStatusType::Fail || FailedBefore.contains(Guid))
            Entry["F"] = true;
        Records.push_back(std::move(Entry));
    }
    const bool bSaved = SaveHelper::WriteCipherFile(LocalConfigPath, JsonUtil::ToText(Json{{"r", Records}}));
    if (!bSaved)
        Log(ELogLevel::Error, LocalConfigPath);
    return bSaved;
}

void UCustomModule::TickComponent(float /*DeltaTime*/)
{
    if (LocalFolder.isEmpty())
        return;
    // A record that was deleted, replaced or flagged again while its file was read wants nothing from that reading.
    if (Reading && (!IsListed(*Reading->Record) || Reading->Record->bNeedLoad))
        GiveUpReading();
    // A listener may change the map, so work from a list.
    std::vector<std::shared_ptr<UCustomBase>> Flagged;
    for (const auto& [Guid, Record] : CustomMap)
        if (Record->bNeedLoad)
            Flagged.push_back(Record);
    QStringList Waiting;
    for (const std::shared_ptr<UCustomBase>& Record : Flagged) {
        const bool bWaitedBefore = Record->Status == ECustomStatusType::Loading;
        if (!LoadRecord(Record) && !bWaitedBefore) {
            if (Record->Status == ECustomStatusType::Fail)
                FailedBefore.insert(Record->Guid);
            Record->Status = ECustomStatusType::Loading;
        }
        if (Record->Status == ECustomStatusType::Loading && !bWaitedBefore)
            Waiting.push_back(Record->Guid);
    }
    if (!Waiting.isEmpty())
        OnCustomLoading.Broadcast(Waiting);

    // A record is done when it has its icon, or when its file is missing or would not import: no icon comes then,
    // and its listeners learn the failure from its status.
    QStringList Ready;
    for (const auto& [Guid, Record] : LoadCustomMap)
        if (Record->Icon || Record->Status == ECustomStatusType::NoFile || Record->Status == ECustomStatusType::Fail)
            Ready.push_back(Guid);
    for (const QString& Guid : Ready)
        LoadCustomMap.erase(Guid);
    if (!Ready.isEmpty())
        OnCustomChange.Broadcast(Ready, true);
}

bool UCustomModule::LoadRecord(const std::shared_ptr<UCustomBase>& Record)
{
    if (Reading)
        return false;
    Record->bNeedLoad = false;
    Record->Icon.reset();
    const QString ModelPath = GetModelPath(*Record);
    auto Import = std::dynamic_pointer_cast<UCustomImport>(Record);
    if (!QFileInfo(ModelPath).isFile()) {
        Settle(Record, ECustomStatusType::NoFile);
    } else if (Record->CustomType != ECustomType::Import) {
        Settle(Record, ECustomStatusType::OK);
    } else if (!Import) {
        Settle(Record, ECustomStatusType::Fail);
    } else {
        if (Record->Status == ECustomStatusType::Fail)
            FailedBefore.insert(Record->Guid);
        Record->Status = ECustomStatusType::Loading;
        Reading = FReading{Import, std::make_shared<std::atomic<bool>>(false)};
        Tasks::RunInBackground(
            this,
            [ModelPath, bGivenUp = Reading->bGivenUp] {
                return CustomImportHelper::ReadModel(ModelPath, bGivenUp.get());
            },
            [this, Import, ModelPath, bGivenUp = Reading->bGivenUp](CustomImportHelper::FReadResult Result) {
                ReadingDone(Import, bGivenUp, [&](UCustomImport& Record) {
                    return CustomImportHelper::SetModel(Record, ModelPath, std::move(Result));
                });
            });
    }
    return true;
}

void UCustomModule::ReadingDone(const std::shared_ptr<UCustomImport>& Record,
                                const std::shared_ptr<std::atomic<bool>>& bGivenUp,
                                const std::function<bool(UCustomImport&)>& SetModel)
{
    if (!Reading || Reading->bGivenUp != bGivenUp)
        return;
    Reading.reset();
    // Flagged again meanwhile: the next tick reads the file anew.
    if (!IsListed(*Record) || Record->bNeedLoad)
        return;
    if (!SetModel(*Record))
        return Settle(Record, ECustomStatusType::Fail);
    Record->Icon = ImageUnit::LoadTexture(GetIconPath(Record->Guid));
    Settle(Record, ECustomStatusType::OK);
    if (!Record->Icon)
        OnNeedThumbnail.ExecuteIfBound(*Record);
}

void UCustomModule::Settle(const std::shared_ptr<UCustomBase>& Record, ECustomStatusType Status)
{
    const bool bFailedBefore = FailedBefore.erase(Record->Guid) > 0 || Record->Status == ECustomStatusType::Fail;
    Record->Status = Status;
    LoadCustomMap[Record->Guid] = Record;
    // The configuration remembers a failure, so that the next start does not read the file again.
    if (bFailedBefore != (Status == ECustomStatusType::Fail))
        SaveLocalConfig();
}

void UCustomModule::GiveUpReading()
{
    if (!Reading)
        return;
    *Reading->bGivenUp = true;
    Reading.reset();
}

bool UCustomModule::IsListed(const UCustomBase& Record) const
{
    const auto* Listed = FindValue(CustomMap, Record.Guid);
    return Listed && Listed->get() == &Record;
}

void UCustomModule::EndPlay()
{
    GiveUpReading();
    SweepFolder();
    ManagerComponent::EndPlay();
}

void UCustomModule::SweepFolder() const
{
    if (LocalFolder.isEmpty() || bKeepFolder || !QFileInfo(LocalFolder).isDir())
        return;
    std::set<QString> Kept{Strings::ToLowerAscii(QFileInfo(LocalConfigPath).absoluteFilePath())};
    for (const auto& [Guid, Record] : CustomMap) {
        Kept.insert(Strings::ToLowerAscii(QFileInfo(GetModelPath(*Record)).absoluteFilePath()));
        Kept.insert(Strings::ToLowerAscii(QFileInfo(GetIconPath(Guid)).absoluteFilePath()));
    }
    for (const QFileInfo& File : QDir(LocalFolder).entryInfoList(QDir::Files | QDir::Hidden))
        if (!Kept.contains(Strings::ToLowerAscii(File.absoluteFilePath())))
            QFile::remove(File.absoluteFilePath());
}
