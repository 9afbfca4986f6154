#include "Platform/UI/Picture.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/UI/Style.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <map>

namespace {

// Room for a few screens of thumbnails at scale 2.
constexpr int CacheKilobytes = 64 * 1024;

QSvgRenderer& FindDrawing(const QString& Name, bool bIcon)
{
    static std::map<QString, QSvgRenderer> Drawings;
    const auto [Entry, bNew] = Drawings.try_emplace(Name);
    if (!bNew)
        return Entry->second;
    const QString Path = bIcon ? "Content/Icons/" + Name + ".svg" : "Content/" + Name;
    if (auto Source = Files::Read(Paths::Combine(Paths::ShippedDir(), Path)))
        Entry->second.load(Source->replace("currentColor", "white"));
    else
        qWarning().noquote() << "No picture at" << Path;
    return Entry->second;
}

QImage Rasterize(QSvgRenderer& Drawing, QSize Size)
{
    QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Drawing.render(&Painter);
    return Image;
}

QImage Multiply(QImage Image, QRgb Tint)
{
    Image.convertTo(QImage::Format_ARGB32);
    for (QRgb& Pixel : std::span(reinterpret_cast<QRgb*>(Image.bits()), Image.width() * Image.height()))
        Pixel = qRgba(qRed(Pixel) * qRed(Tint) / 255, qGreen(Pixel) * qGreen(Tint) / 255,
                      qBlue(Pixel) * qBlue(Tint) / 255, qAlpha(Pixel) * qAlpha(Tint) / 255);
    return Image;
}

} // namespace

QSize FPicture::GetSize() const
{
    if (IsIcon())
        return {Style::Size("Icon"), Style::Size("Icon")};
    return Name.isEmpty() ? Pixels.size() : FindDrawing(Name, false).defaultSize();
}

QPixmap FPicture::Render(QSize Size, const FLinearColor& Tint) const
{
    if (IsEmpty() || Size.isEmpty())
        return {};
    const QRgb Rgba = Tint.ToQColor().rgba();
    const QString Key =
        Name + QString::asprintf("|%llx|%dx%d|%x", Pixels.cacheKey(), Size.width(), Size.height(), Rgba);
    QPixmap Result;
    if (QPixmapCache::find(Key, &Result))
        return Result;

    QImage Image = Name.isEmpty() ? Pixels.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  : Rasterize(FindDrawing(Name, IsIcon()), Size);
    Result = QPixmap::fromImage(Tint == Colors::White ? std::move(Image) : Multiply(std::move(Image), Rgba));
    QPixmapCache::setCacheLimit(CacheKilobytes);
    QPixmapCache::insert(Key, Result);
    return Result;
}

void FPicture::Paint(QPainter& Painter, const QRectF& Area, const FLinearColor& Tint) const
{
    const double Scale = Painter.device()->devicePixelRatio();
    const QPixmap Pixmap = Render((Area.size() * Scale).toSize(), Tint);
    const QPointF Corner = QPointF((Area.topLeft() * Scale).toPoint()) / Scale;
    Painter.drawPixmap(QRectF(Corner, QSizeF(Pixmap.size()) / Scale), Pixmap, Pixmap.rect());
}
