#include "Platform/Core/Config.h"
#include "Service/Actions/ActionCall.h"
#include "Service/Actions/Actions.h"
#include "Service/Http/PanoramaPage.h"
#include "Service/Store/FileStore.h"
#include "Service/Store/Items.h"
#include "Service/Store/Picture.h"
#include "Service/Store/SteadyWallClock.h"
#include "Service/Store/UploadPolicy.h"

#include <QFile>
#include <QRegularExpression>

namespace Actions {
namespace {

constexpr int ThumbnailSide = 100;
constexpr int MaxPictureSide = 8192;
constexpr int PanoramaIdLength = 32;
const QString PanoramaFolder = "Panoramas/";

std::optional<Picture> ReadPicture(ActionCall& Call)
{
    std::string Refusal = "上传的文件不是有效的图片";
    std::optional<Picture> Uploaded = Picture::Decode(Call.Text("files"), &Refusal);
    Call.Require(Uploaded.has_value(), {EServiceError::BadRequest, Refusal});
    return Uploaded;
}

// Empty when it failed, and the call with it.
std::string SavePicture(ActionCall& Call, const Picture& Source)
{
    if (!Call.Require(!Source.Encoded().isEmpty(), StorageError))
        return {};
    const QString Name = Source.NewName();
    return Call.WriteFile(Name, Source.Encoded()) ? Name.toStdString() : std::string();
}

// A policy's lifetime is a duration, which a wall clock set back or forward must not stretch or cut.
qint64 ServiceSeconds()
{
    constexpr qint64 MsPerSecond = 1000;
    return SteadyWallClock::ServiceNowMs() / MsPerSecond;
}

bool IsFileOfPanorama(const QString& Name, const QString& PanoramaId)
{
    static const QRegularExpression Pattern(
        R"(\A(\w+)/(gallery\.json|\d{1,4}/)"
        R"((cover|sphere|PosX_Left|NegX_Right|PosY_Top|NegY_Bottom|PosZ_Back|NegZ_Front))"
        R"(\.webp)\z)");
    const QRegularExpressionMatch Match = Pattern.match(Name);
    return Match.hasMatch() && Match.captured(1) == PanoramaId;
}

} // namespace

void UploadLogo(ActionCall& Call)
{
    if (const std::optional<Picture> Logo = ReadPicture(Call))
        Call.Reply["images"]["path"] = SavePicture(Call, *Logo);
}

void UploadImage(ActionCall& Call)
{
    const qint64 MaxSide = Call.OptionalNumber("compress").value_or(MaxPictureSide);
    Call.RequireValid(MaxSide >= 1 && MaxSide <= MaxPictureSide, "compress");
    const std::optional<Picture> Uploaded = ReadPicture(Call);
    if (Call.HasFailed())
        return;
    const Picture Fitted = Uploaded->FittedInto(static_cast<int>(MaxSide));
    const Picture Thumbnail = Fitted.FittedInto(ThumbnailSide);

    FItem Image{.UserId = Call.User(),
                .Kind = EKind::Image,
                .FolderId = ReadFolderId(Call, EKind::Image),
                .Name = Call.Name("files.filename"),
                .Size = Fitted.ByteCount()};
    if (Call.HasFailed())
        return;
    // Both files first, then the record that names them; a failure anywhere takes back what was written.
    const std::string Path = SavePicture(Call, Fitted);
    if (Call.HasFailed())
        return;
    const std::string ThumbnailPath = SavePicture(Call, Thumbnail);
    if (Call.HasFailed())
        return;
    Image.Path = Path;
    Image.Logo = ThumbnailPath;
    Items::Add(Call.Db, Image);
}

void SignPanoramaUpload(ActionCall& Call)
{
    const std::string Id = Config::RandomText(PanoramaIdLength).toStdString();
    Call.Db.Run("INSERT INTO panoramas VALUES (?, ?, '', '')", Id, Call.User());
    const FUploadPolicy Policy = UploadPolicy::Issue(Call.Db, Call.User(), Id, ServiceSeconds());
    Call.Reply["pano_id"] = Id;
    Call.Reply["sign"] = {{"accessid", Policy.AccessId},
                          {"policy", Policy.Policy},
                          {"signature", Policy.Signature},
                          {"host", Call.BaseUrl + "ObjectStore"}};
}

void StoreObject(ActionCall& Call)
{
    const FUploadPolicy Policy{std::string(Call.Text("accessid")), std::string(Call.Text("policy")),
                               std::string(Call.Text("signature"))};
    const QString Name = QString::fromUtf8(Call.Text("key"));
    const std::string_view Bytes = Call.Text("file");
    const std::optional<QString> PanoramaId = UploadPolicy::Verify(Call.Db, Policy, ServiceSeconds());
    Call.Require(PanoramaId && IsFileOfPanorama(Name, *PanoramaId), {EServiceError::Forbidden, "上传凭证无效或已过期"});

    // Lists need not wait while the file is written.
    if (Call.Db.Commit() && !Call.HasFailed())
        Call.WriteFile(PanoramaFolder + Name, Bytes);
}

void RegisterPanorama(ActionCall& Call)
{
    const std::string_view Id = Call.Text("pano_id");
    if (!Call.RequireFound(Call.Db.Run("UPDATE panoramas SET name = ?, comments = ? WHERE id = ? AND user_id = ?",
                                       Call.Text("name"), Call.Text("comments"), Id, Call.User())))
        return;
    const QString Gallery = PanoramaFolder + QString::fromUtf8(Id) + "/gallery.json";
    Call.Require(QFile::exists(Call.Files.Locate(Gallery).value_or("")),
                 {EServiceError::NotFound, "全景图尚未上传完成"});
    Call.Reply["url"] = Call.BaseUrl + PanoramaPage::AddressOf(Id);
}

} // namespace Actions
