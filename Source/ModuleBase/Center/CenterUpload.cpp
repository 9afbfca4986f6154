#include "Common/Image/ImageUnit.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Resource/PathUnit.h"
#include "Platform/Core/ImageBytes.h"

#include <QFileInfo>
#include <QImage>

namespace {

constexpr int LogoSide = 128;
// Every saved material goes to the root of the material panel.
const QString MaterialRoot = "2";
const QString ImageRoot = "3";
// The longest side that the server keeps of an uploaded picture, and the sides of its thumbnails.
const QString ImageCompress = "2000";
const QString ImageThumbs = "[100]";

// The request layer's own words for a failure that came with none from the server.
QString GeneralErrorText()
{
    return FText{"NetError", "Empty", "网络请求错误，未能获得结果"}.ToString();
}

// The largest centred square, scaled to the logo's side.
QImage CropLogo(const QImage& Picture)
{
    const int Side = std::min(Picture.width(), Picture.height());
    const QImage Square = Picture.copy((Picture.width() - Side) / 2, (Picture.height() - Side) / 2, Side, Side);
    return Square.scaled(LogoSide, LogoSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Each channel clamped to 0..1, in 8 bits without gamma.
FColor ToLogoColor(const FLinearColor& Color)
{
    const auto Byte = [](float Channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(Channel, 0.0f, 1.0f) * 255.0f));
    };
    return {.B = Byte(Color.B), .G = Byte(Color.G), .R = Byte(Color.R), .A = Byte(Color.A)};
}

void SendMaterial(UCenterModule* Module, const QString& Name, const QString& Logo, const QString& Data)
{
    const StringMap<QString> Body{
        {"dir_id", MaterialRoot}, {"name", Name}, {"logo", Logo}, {"file", Data}, {"zip_type", "gzip"}};
    NetHelper::Get()
        ->NewRequest("Velora-materialCreate", {}, NetHelper::MapToJsonString(Body))
        ->OnCall.Bind(Module,
                      [Module](NetResponse& Reply) { Module->OnCreateMaterial.ExecuteIfBound(Reply.ErrCode == 0); });
}

} // namespace

void UCenterModule::CreateMyMaterial(int MaterialID, const QString& Data)
{
    const FElementMaterialInfo* Found = UElementModule::Get()->FindMaterial(MaterialID);
    if (!Found)
        return;
    const FElementMaterialInfo Info = *Found;
    if (Info.Icon.startsWith("CAD/", Qt::CaseInsensitive))
        return SendMaterial(this, Info.Name, Info.Icon, Data);
    const QByteArray Logo = GetRuleIconData(Info.Icon, ToLogoColor(Info.Color));
    if (Logo.isEmpty())
        return;
    UploadLogo(Logo).Bind(this, [this, Info, Data](NetResponse& Reply) {
        if (Reply.ErrCode != 0) {
            Log(ELogLevel::Notice, "上传LOGO失败：" + Reply.ErrMsg);
            return;
        }
        // A reply that names no picture would leave the material without one for good.
        const Json* Images = JsonUtil::FindObject(Reply.Json, "images");
        if (!Images) {
            Log(ELogLevel::Error, Reply.ErrCode);
            OnCreateMaterial.ExecuteIfBound(false);
            return;
        }
        SendMaterial(this, Info.Name, JsonUtil::FindString(*Images, "path").value_or(""), Data);
    });
}

QByteArray UCenterModule::GetRuleIconData(const QString& Icon, const FColor& Color) const
{
    if (Icon.isEmpty()) {
        QImage Plain(LogoSide, LogoSide, QImage::Format_ARGB32);
        Plain.fill(QColor(Color.R, Color.G, Color.B, Color.A));
        return ImageBytes::Encode(Plain);
    }
    // The cache's own rule for a texture's file, which also keeps an address from leading out of the cache.
    PathRecord Record;
    Record.Kind = EResourceKind::Texture;
    Record.Path = Icon;
    const QString Local = PathUnit::GetLocalPath(Record);
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
    if (Local.isEmpty() || !ImageUnit::LoadImageData(Local, Width, Height, Pixels)) {
        Log(ELogLevel::Error, Icon);
        return {};
    }
    // The pixels are blue, green, red and alpha bytes, which is how a 32-bit picture lies in memory here.
    const QImage Picture(Pixels.data(), Width, Height, Width * 4, QImage::Format_ARGB32);
    return ImageBytes::Encode(CropLogo(Picture));
}

NetCallback& UCenterModule::UploadLogo(const QByteArray& Png)
{
    return NetHelper::Get()->NewLogoUpload(Png)->OnCall;
}

Delegate<void(const QString&)>& UCenterModule::UploadImages(const QString& DirID, const std::vector<QString>& Paths)
{
    if (auto Found = UploadImageMap.find(DirID); Found != UploadImageMap.end())
        std::ranges::copy(Paths, std::back_inserter(Found.value()));
    else if (!Paths.empty())
        UploadImageMap.insert({DirID, Paths});
    _UploadNextImage();
    return OnUploadImage;
}

bool UCenterModule::_UploadNextImage()
{
    if (UploadImageMap.empty())
        return false;
    auto First = UploadImageMap.begin();
    const QString DirID = First->first;
    std::vector<QString>& Queue = First.value();
    const QString Path = Queue.front();
    Queue.erase(Queue.begin());
    if (Queue.empty())
        UploadImageMap.erase(First);
    const NetFormParts Parts{
        NetFormPart::Create("dir_id", DirID.isEmpty() ? ImageRoot : DirID),
        NetFormPart::Create("compress", ImageCompress),
        NetFormPart::Create("thumb", ImageThumbs),
        NetFormPart::Create("files", Path, "image/" + QFileInfo(Path).suffix()),
    };
    NetHelper::Get()
        ->NewFormRequest("Velora-imageUpload", {}, Parts)
        ->OnCall.Bind(this, &UCenterModule::UploadImageOnCallback);
    return true;
}

void UCenterModule::UploadImageOnCallback(NetResponse& Reply)
{
    if (Reply.ErrCode == 0 && Reply.Json.is_object()) {
        if (!_UploadNextImage())
            OnUploadImage.ExecuteIfBound(QString());
        return;
    }
    // An empty message would read as success.
    OnUploadImage.ExecuteIfBound(Reply.ErrMsg.isEmpty() ? GeneralErrorText() : Reply.ErrMsg);
}

NetCallback& UCenterModule::GetMaterialDetail(const QString& MaterialID)
{
    return NetHelper::Get()
        ->NewRequest("Velora-materialDetail", {}, NetHelper::MapToJsonString({{"material_id", MaterialID}}))
        ->OnCall;
}
