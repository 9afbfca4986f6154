#pragma once

#include "Platform/Core/Color.h"

#include <QImage>

class QPainter;

// What an image widget or a button shows. Cheap to copy: copies share their pixels.
class FPicture {
public:
    FPicture() = default;
    // An icon of the set by its name ("search"), or a drawing by its path below Content ("Brand/Logo.svg").
    FPicture(QString InName) : Name(std::move(InName)) {}
    FPicture(const char* InName) : Name(InName) {}
    FPicture(QImage InPixels) : Pixels(std::move(InPixels)) {}

    bool IsEmpty() const { return Name.isEmpty() && Pixels.isNull(); }
    bool IsDrawing() const { return !Name.isEmpty(); }
    bool IsIcon() const { return IsDrawing() && !Name.endsWith(u".svg"); }
    QSize GetSize() const;

    // The picture at a size in device pixels, multiplied by the tint; icons are white. Results are cached.
    QPixmap Render(QSize Size, const FLinearColor& Tint = Colors::White) const;

    // Fills the area, on whole device pixels so that icons stay crisp.
    void Paint(QPainter& Painter, const QRectF& Area, const FLinearColor& Tint = Colors::White) const;

    bool operator==(const FPicture& Other) const
    {
        return Name == Other.Name && Pixels.cacheKey() == Other.Pixels.cacheKey();
    }

private:
    QString Name;
    QImage Pixels;
};
