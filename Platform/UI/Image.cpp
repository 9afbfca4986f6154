#include "Platform/UI/Image.h"

#include "Platform/UI/Style.h"

#include <QPainter>

UImage::UImage(FPicture InPicture) : Picture(std::move(InPicture)) {}

UImage::UImage(FPicture Icon, int Size, std::string_view ColorName)
    : Picture(std::move(Icon)), Tint(Style::Color(ColorName))
{
    setFixedSize(Size, Size);
}

void UImage::SetPicture(FPicture NewPicture)
{
    if (Picture == NewPicture)
        return;
    Picture = std::move(NewPicture);
    updateGeometry();
    update();
}

void UImage::SetTint(const FLinearColor& NewTint)
{
    if (std::exchange(Tint, NewTint) != NewTint)
        update();
}

FLinearColor UImage::GetTint() const
{
    return Tint.value_or(Picture.IsIcon() ? Style::Color("Text") : Colors::White);
}

void UImage::SetBrush(const FBrush& NewBrush)
{
    Brush = NewBrush;
    update();
}

void UImage::SetFit(EImageFit NewFit)
{
    Fit = NewFit;
    update();
}

QSize UImage::sizeHint() const
{
    return Picture.IsDrawing() ? Picture.GetSize() : QSize(0, 0);
}

void UImage::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    FBrush{.Fill = Brush.Fill, .Radii = Brush.Radii}.Paint(Painter, rect());
    if (!Picture.IsEmpty())
        PaintPicture(Painter);
    FBrush{Colors::Transparent, Brush.Outline, Brush.Radii, Brush.OutlineWidth}.Paint(Painter, rect());
}

void UImage::PaintPicture(QPainter& Painter) const
{
    constexpr Qt::AspectRatioMode Modes[] = {Qt::KeepAspectRatio, Qt::KeepAspectRatioByExpanding,
                                             Qt::IgnoreAspectRatio};
    QRect Area({}, Picture.GetSize().scaled(size(), Modes[static_cast<int>(Fit)]));
    Area.moveTo((width() - Area.width()) / 2, (height() - Area.height()) / 2);
    if (Brush.Radii == FVector4(0) || Picture.IsIcon()) {
        Picture.Paint(Painter, Area, GetTint());
        return;
    }
    // Filling the shape with the picture gives smooth corners, which clipping would not.
    const double Scale = devicePixelRatio();
    QPixmap Pixels = Picture.Render(Area.size() * Scale, GetTint());
    QBrush Texture(Pixels);
    Texture.setTransform(QTransform::fromTranslate(Area.x(), Area.y()).scale(1 / Scale, 1 / Scale));
    Painter.fillPath(Brush.GetShape(Area & rect()), Texture);
}

UImage* NewDivider(Qt::Orientation Orientation)
{
    auto* Line = new UImage;
    Line->SetBrush(FBrush::Themed("Divider"));
    Line->SetLockSize(Orientation == Qt::Horizontal ? FVector2D(0, 1) : FVector2D(1, 0));
    return Line;
}
