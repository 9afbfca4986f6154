#include "Module/Solution/SolutionShare.h"

#include "Module/Solution/SolutionModule.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Strings.h"

namespace {

const QString TimeFormat = "yyyy-MM-dd HH:mm:ss";
// New keys that may be drawn before giving up on a record.
constexpr int KeyAttempts = 100;

QString FilePath()
{
    return SaveHelper::Get()->GetFilePath(EFileKind::Share);
}

void ReadTime(const Json& Object, const char* Key, QDateTime& Time)
{
    const QString Text = JsonUtil::FindString(Object, Key).value_or("");
    if (!Text.isEmpty())
        Time = NetResponse::ParseDateTime(Text).value_or(Time);
}

} // namespace

bool USolutionShareObject::FromJson(const Json& Object)
{
    const QString Key = Object.is_object() ? JsonUtil::FindString(Object, "G").value_or("") : QString();
    if (Key.isEmpty())
        return false;
    ShareCode = JsonUtil::FindString(Object, "C").value_or("");
    FileId = JsonUtil::FindString(Object, "I").value_or("");
    Logo = JsonUtil::FindString(Object, "L").value_or("");
    Note = JsonUtil::FindString(Object, "R").value_or("");
    ReadTime(Object, "UT", AddTime);
    ReadTime(Object, "OT", OpenTime);
    Guid = Key;
    return true;
}

Json USolutionShareObject::ToJson() const
{
    return Json{{"G", Guid.toStdString()},
                {"C", ShareCode.toStdString()},
                {"I", FileId.toStdString()},
                {"L", Logo.toStdString()},
                {"R", Note.toStdString()},
                {"UT", AddTime.toString(TimeFormat).toStdString()},
                {"OT", OpenTime.toString(TimeFormat).toStdString()}};
}

NetCallback& USolutionModule::RenderShare(int FileId, int Days)
{
    StringMap<QString> Body{{"file_id", QString::number(FileId)}};
    if (Days >= 1)
        Body.insert({"exp_date", QDate::currentDate().addDays(Days).toString("yyyy-MM-dd")});
    return NetHelper::Get()->NewRequest("Velora-renderShare", {}, NetHelper::MapToJsonString(Body))->OnCall;
}

NetCallback& USolutionModule::RenderShareView(const QString& Code)
{
    return NetHelper::Get()
        ->NewRequest("Velora-renderShareView", {}, NetHelper::MapToJsonString({{"share_code", Code}}))
        ->OnCall;
}

void USolutionModule::LoadShareList()
{
    ShareList.clear();
    ShareKeys.clear();
    QString Text;
    const std::optional<Json> Stored =
        SaveHelper::ReadCipherFile(FilePath(), Text) ? JsonUtil::ParseObject(Text) : std::nullopt;
    const Json* Records = Stored ? JsonUtil::FindArray(*Stored, "r") : nullptr;
    for (const Json& Object : Records ? *Records : Json::array()) {
        auto Share = std::make_shared<USolutionShareObject>();
        if (!Share->FromJson(Object))
            continue;
        ShareKeys.push_back(Share->Guid);
        ShareList.push_back(std::move(Share));
    }
    SortShares();
}

void USolutionModule::SaveShareList() const
{
    Json Records = Json::array();
    for (const std::shared_ptr<USolutionShareObject>& Share : ShareList)
        Records.push_back(Share->ToJson());
    SaveHelper::WriteCipherFile(FilePath(), JsonUtil::ToText(Json{{"r", Records}}));
}

void USolutionModule::AddShare(const QString& Code, const QString& FileId, const QString& Logo)
{
    if (UpdateShare(Code, Logo))
        return;
    QString Key;
    for (int Attempt = 0; Attempt < KeyAttempts && Key.isEmpty(); ++Attempt) {
        const QString Drawn = Strings::NewGuid();
        if (std::ranges::none_of(ShareKeys,
                                 [&](const QString& Held) { return Held.compare(Drawn, Qt::CaseInsensitive) == 0; }))
            Key = Drawn;
    }
    if (Key.isEmpty())
        return;
    auto Share = std::make_shared<USolutionShareObject>();
    Share->Guid = Key;
    Share->ShareCode = Code;
    Share->FileId = FileId;
    Share->Logo = Logo;
    Share->AddTime = Share->OpenTime = QDateTime::currentDateTime();
    ShareKeys.push_back(Key);
    ShareList.push_back(std::move(Share));
    SortShares();
    SaveShareList();
}

bool USolutionModule::UpdateShare(const QString& Code, const QString& Logo)
{
    const auto Found = std::ranges::find(ShareList, Code, &USolutionShareObject::ShareCode);
    if (Found == ShareList.end())
        return false;
    (*Found)->OpenTime = QDateTime::currentDateTime();
    (*Found)->Logo = Logo;
    (*Found)->LogoTexture.reset();
    SaveShareList();
    return true;
}

// By the record's own key: two codes for one solution are two records.
bool USolutionModule::DeleteShare(const QString& Guid)
{
    const auto Found = std::ranges::find(ShareList, Guid, &USolutionShareObject::Guid);
    if (Found == ShareList.end())
        return false;
    std::erase_if(ShareKeys, [&](const QString& Key) { return Key.compare(Guid, Qt::CaseInsensitive) == 0; });
    ShareList.erase(Found);
    SaveShareList();
    return true;
}

void USolutionModule::SortShares()
{
    std::ranges::stable_sort(ShareList, std::greater(), &USolutionShareObject::AddTime);
}
