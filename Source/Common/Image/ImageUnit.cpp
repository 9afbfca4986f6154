#include "Common/Image/ImageUnit.h"

#include "Platform/Core/Strings.h"
#include "Platform/Scene/Texture2D.h"

#include <QFileInfo>

namespace ImageUnit {
namespace {

using enum EImageFormat;

QString ExtensionOf(const QString& Path)
{
    return Strings::ToLowerAscii(QFileInfo(Path).suffix());
}

EImageFormat RasterFormatOf(const QString& Path)
{
    const QString Extension = ExtensionOf(Path);
    return Extension == "webp" ? WebP : GetImageFormat(Extension);
}

FTextureSettings Tiling(int AddressX, int AddressY)
{
    if (std::min(AddressX, AddressY) < 0 || std::max(AddressX, AddressY) >= DefaultAddress)
        return {};
    return {.AddressX = static_cast<ETextureAddress>(AddressX), .AddressY = static_cast<ETextureAddress>(AddressY)};
}

std::shared_ptr<UTexture2D> MakeTexture(const QImage& Image, const FTextureSettings& Settings)
{
    return Image.isNull() ? nullptr : std::make_shared<UTexture2D>(Image, Settings);
}

} // namespace

std::shared_ptr<UTexture2D> LoadTexture(const QString& Path, int AddressX, int AddressY)
{
    if (!IsImageFile(Path))
        return nullptr;
    return MakeTexture(ImageDecoding::DecodeFile(Path), Tiling(AddressX, AddressY));
}

bool LoadImageData(const QString& Path, int& OutWidth, int& OutHeight, std::vector<std::uint8_t>& OutPixels)
{
    if (!QFileInfo::exists(Path) || !IsImageFile(Path))
        return false;
    const QImage Image = ImageDecoding::DecodeFile(Path, false);
    OutPixels.assign(Image.constBits(), Image.constBits() + Image.sizeInBytes());
    OutWidth = Image.width();
    OutHeight = Image.height();
    return !Image.isNull();
}

std::shared_ptr<UTexture2D> MakeSvgIcon(const QString& PathData, FIntPoint ViewBox, FIntPoint Size, int StrokeWidth)
{
    const QString Template = "<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 %3 %4'>"
                             "<path fill='none' stroke='#000000' stroke-width='%5' d='%6'/></svg>";
    // The path comes from the server, and must not be able to end its attribute.
    const QString Path = PathData.toHtmlEscaped().replace(u'\'', "&apos;");
    const QString Document = Template.arg(Size.x).arg(Size.y).arg(ViewBox.x).arg(ViewBox.y).arg(StrokeWidth).arg(Path);
    return MakeTexture(ImageDecoding::RasterizeSvg(Document.toUtf8()),
                       {.AddressX = ETextureAddress::Mirror, .AddressY = ETextureAddress::Mirror});
}

bool IsImageFile(const QString& Path)
{
    return ExtensionOf(Path) == "svg" || RasterFormatOf(Path) != Invalid;
}

EImageFormat GetImageFormat(const QString& Extension)
{
    static const StringMap<EImageFormat> Formats{{"png", PNG}, {"jpg", JPEG}, {"jpeg", JPEG}, {"bmp", BMP},
                                                 {"ico", ICO}, {"exr", EXR},  {"icns", ICNS}};
    const EImageFormat* Format = FindValue(Formats, Extension);
    return Format ? *Format : Invalid;
}

} // namespace ImageUnit
