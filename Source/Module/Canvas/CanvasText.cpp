#include "Module/Canvas/CanvasText.h"

#include "Module/Canvas/CanvasTextWidget.h"
#include "Platform/UI/Style.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// In pixels, between a text and what it measures.
constexpr double Clearance = 1;
// In pixels: how far the rim around a text reaches; the text drawn at points round a circle of that size makes it.
constexpr double HaloWidth = 2;
constexpr int HaloSteps = 12;

bool IsUnit(const FVector2D& Normal)
{
    constexpr double Tolerance = 1e-6;
    return Math::IsNearlyEqual(glm::length(Normal), 1, Tolerance);
}

double AngleAlongEdge(const FVector2D& Normal)
{
    return Math::IsNearlyZero(Normal.y) ? 90 : glm::degrees(std::atan(Normal.x / -Normal.y));
}

bool IsDimension(const FCanvasTextProxy& Proxy)
{
    return std::holds_alternative<float>(Proxy.Value);
}

QFont FontOf(const FCanvasTextProxy& Proxy)
{
    return Style::Font(IsDimension(Proxy) ? EFontSize::Small : EFontSize::Body);
}

QPointF ToPoint(const FVector2D& Vector)
{
    return {Vector.x, Vector.y};
}

} // namespace

ACanvasText::ACanvasText(const TextProxyPtr& InProxy, QWidget* Layer) : Proxy(InProxy)
{
    if (Proxy->bEditable && Layer)
        EditBox = new UCanvasTextWidget(Layer);
}

void ACanvasText::EndPlay()
{
    if (EditBox) {
        // Else Qt would hand the focus to some field of a panel.
        if (EditBox->window()->focusWidget() == EditBox)
            EditBox->window()->setFocus(Qt::OtherFocusReason);
        EditBox->hide();
        EditBox->deleteLater();
    }
    AActor::EndPlay();
}

UCanvasTextWidget* ACanvasText::GetEditBox() const
{
    return EditBox;
}

void ACanvasText::UpdateProxy()
{
    if (EditBox)
        return EditBox->UpdateProxy(Proxy);
    Text = Proxy->GetShownText();
    if (IsUnit(Proxy->Normal))
        Rotation = AngleAlongEdge(Proxy->Normal);
    TextSize = {};
    Label = {};
}

bool ACanvasText::IsFree() const
{
    return !IsUnit(Proxy->Normal) && !IsDimension(*Proxy);
}

std::optional<QPointF> ACanvasText::GetReadingDirection() const
{
    if (!IsUnit(Proxy->Normal))
        return std::nullopt;
    return QPointF(-Proxy->Normal.y, Proxy->Normal.x);
}

std::optional<QRectF> ACanvasText::GetLabelBox(const QPointF& Anchor, double PixelsPerCm)
{
    if (!TextSize.isValid())
        TextSize = QFontMetricsF(FontOf(*Proxy)).size(Qt::TextSingleLine, Text);
    if (Proxy->EdgeLength > 0 && Proxy->EdgeLength * PixelsPerCm < TextSize.width())
        return std::nullopt;
    const QPointF Centre = Anchor + ToPoint(Proxy->Normal) * (TextSize.height() / 2 + Clearance);
    const QSizeF Size = QTransform().rotate(Rotation).mapRect(QRectF({}, TextSize)).size();
    return QRectF(Centre - QPointF(Size.width(), Size.height()) / 2, Size);
}

void ACanvasText::PaintLabel(QPainter& Painter, const QPointF& Centre)
{
    const double Ratio = Painter.device()->devicePixelRatioF();
    if (Label.isNull() || Label.devicePixelRatio() != Ratio)
        RenderLabel(Ratio);
    // On whole pixels, where the picture is copied as it is.
    const QPoint Corner = (Centre * Ratio - QRectF(Label.rect()).center()).toPoint();
    Painter.drawImage(QPointF(Corner) / Ratio, Label);
}

void ACanvasText::RenderLabel(double DevicePixelRatio)
{
    const QTransform Turn = QTransform().rotate(Rotation);
    const QSizeF Size = Turn.mapRect(QRectF({}, TextSize)).size() + QSizeF(2 * HaloWidth, 2 * HaloWidth);
    Label = QImage((Size * DevicePixelRatio).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    Label.setDevicePixelRatio(DevicePixelRatio);
    Label.fill(Qt::transparent);
    QPainter Painter(&Label);
    Painter.setTransform(Turn * QTransform::fromTranslate(Size.width() / 2, Size.height() / 2));
    Painter.setFont(FontOf(*Proxy));
    const QRectF Box({-TextSize.width() / 2, -TextSize.height() / 2}, TextSize);
    // A rim of the paper's colour keeps the text readable where it crosses a wall, an opening or a line.
    QColor Halo = Style::Color("PlanPaper").ToQColor();
    Halo.setAlphaF(0.85F);
    Painter.setPen(Halo);
    for (int Step = 0; Step < HaloSteps; ++Step) {
        const double Angle = 2 * std::numbers::pi * Step / HaloSteps;
        Painter.drawText(Box.translated(HaloWidth * std::cos(Angle), HaloWidth * std::sin(Angle)), Qt::AlignCenter,
                         Text);
    }
    Painter.setPen(Style::Color(IsDimension(*Proxy) ? "PlanDimension" : "PlanInk").ToQColor());
    Painter.drawText(Box, Qt::AlignCenter, Text);
}

void ACanvasText::PlaceEditBox(const QPointF& Anchor) const
{
    const FVector2D Half = FVector2D(EditBox->width(), EditBox->height()) / 2.0;
    const double Reach = glm::dot(glm::abs(Proxy->Normal), Half) + Clearance;
    const QPointF Corner = Anchor + ToPoint(Proxy->Normal * Reach - Half);
    // It stays in sight when the middle of its wall does not.
    const QSizeF Room = (EditBox->parentWidget()->size() - EditBox->size()).expandedTo({0, 0});
    EditBox->move(
        QPointF(std::clamp(Corner.x(), 0.0, Room.width()), std::clamp(Corner.y(), 0.0, Room.height())).toPoint());
    EditBox->setVisible(!IsHidden());
}
