#include "Module/Canvas/CanvasTextLayer.h"

#include "Module/Canvas/CanvasText.h"
#include "Module/Canvas/CanvasTextWidget.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

CanvasTextLayer::CanvasTextLayer()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CanvasTextLayer::Add(ACanvasText* Text)
{
    Texts.emplace_back(Text);
    FocusEditBox(*Text);
}

void CanvasTextLayer::FocusEditBox(const ACanvasText& Text)
{
    if (!Text.GetEditBox())
        return;
    FocusedBox = Text.GetEditBox();
    FocusedBox->FocusEditBox();
}

void CanvasTextLayer::Refresh(const FSceneView& NewView, bool bTextsChanged)
{
    bTextsChanged |= std::erase_if(Texts, [](const WeakObject<ACanvasText>& Text) { return !Text; }) > 0;
    if (bTextsChanged || (NewView != View && !Texts.empty())) {
        View = NewView;
        ViewProjection = View.GetViewProjectionMatrix();
        for (const ACanvasText* Text : Texts)
            if (Text->GetEditBox())
                Text->PlaceEditBox(GetAnchor(*Text));
        update();
    }
    if (FocusedBox && FocusedBox->isVisible() && window()->focusWidget() == window())
        FocusedBox->FocusEditBox();
}

QPointF CanvasTextLayer::GetAnchor(const ACanvasText& Text) const
{
    return ToScreen(Text.GetPlanLocation());
}

QPointF CanvasTextLayer::ToScreen(const FVector2D& Point) const
{
    const FVector4 Clip = ViewProjection * FVector4(Point, 0, 1);
    return {(1 + Clip.x) * View.Size.width() / 2, (1 - Clip.y) * View.Size.height() / 2};
}

void CanvasTextLayer::paintEvent(QPaintEvent* Event)
{
    if (View.IsPerspective())
        return;
    // In pixels: no label reaches further from its anchor.
    constexpr int Reach = 240;
    const QRectF Near = Event->rect().adjusted(-Reach, -Reach, Reach, Reach);
    const double PixelsPerCm = View.Size.width() / View.OrthoWidth;
    std::vector<std::pair<ACanvasText*, QRectF>> Dimensions;
    std::vector<std::pair<ACanvasText*, QRectF>> Labels;
    for (ACanvasText* Text : Texts) {
        if (!Text || Text->IsHidden() || Text->GetEditBox())
            continue;
        if (const QPointF Anchor = GetAnchor(*Text); Near.contains(Anchor))
            if (const std::optional<QRectF> Box = Text->GetLabelBox(Anchor, PixelsPerCm))
                (Text->IsFree() ? Labels : Dimensions).emplace_back(Text, *Box);
    }
    // A dimension that would cover one placed before it, such as an arc's chord along the wall it was drawn on,
    // slides along its edge, by at most its own length, until both can be read.
    std::vector<QRectF> Taken;
    Taken.reserve(Dimensions.size());
    for (auto& [Text, Box] : Dimensions) {
        if (const std::optional<QPointF> Along = Text->GetReadingDirection())
            Box = SlideClear(Box, *Along, Taken, std::max(Box.width(), Box.height()));
        Taken.push_back(Box);
    }
    QPainter Painter(this);
    for (const auto& [Text, Box] : Dimensions)
        Text->PaintLabel(Painter, Box.center());
    for (const auto& [Text, Box] : Labels)
        Text->PaintLabel(Painter, PlaceClear(Box, Taken, ToScreen(Text->GetRegion())).center());
}

QPolygonF CanvasTextLayer::ToScreen(const std::vector<FVector2D>& Ring) const
{
    QPolygonF Shown;
    Shown.reserve(static_cast<qsizetype>(Ring.size()));
    for (const FVector2D& Point : Ring)
        Shown.append(ToScreen(Point));
    return Shown;
}

QRectF PlaceClear(const QRectF& Box, const std::vector<QRectF>& Taken, const QPolygonF& Region)
{
    // In pixels, between a label and a dimension that it gives way to.
    constexpr double Gap = 2;
    const auto Covers = [&](const QRectF& Moved) {
        return std::ranges::any_of(Taken, [&](const QRectF& Other) { return Other.intersects(Moved); });
    };
    if (Region.isEmpty() || !Covers(Box))
        return Box;
    // Each move that would just clear one of the boxes nearby, across and along, and both at once.
    std::vector<double> Across{0};
    std::vector<double> Along{0};
    for (const QRectF& Other : Taken) {
        if (!Other.intersects(Box.adjusted(-Box.width(), -Box.height(), Box.width(), Box.height())))
            continue;
        Across.insert(Across.end(), {Other.right() + Gap - Box.left(), Other.left() - Gap - Box.right()});
        Along.insert(Along.end(), {Other.bottom() + Gap - Box.top(), Other.top() - Gap - Box.bottom()});
    }
    const auto Inside = [&](const QRectF& Moved) {
        return std::ranges::all_of(
            std::array{Moved.topLeft(), Moved.topRight(), Moved.bottomLeft(), Moved.bottomRight()},
            [&](const QPointF& Corner) { return Region.containsPoint(Corner, Qt::OddEvenFill); });
    };
    std::optional<QRectF> Best;
    double BestDistance = 0;
    for (const double X : Across)
        for (const double Y : Along) {
            const QRectF Moved = Box.translated(X, Y);
            const double Distance = std::hypot(X, Y);
            if ((!Best || Distance < BestDistance) && !Covers(Moved) && Inside(Moved)) {
                Best = Moved;
                BestDistance = Distance;
            }
        }
    return Best.value_or(Box);
}

QRectF SlideClear(const QRectF& Box, const QPointF& Along, const std::vector<QRectF>& Taken, double Reach)
{
    // In pixels, between two dimensions.
    constexpr double Gap = 2;
    constexpr double Least = 1e-6;
    const auto Covers = [&](const QRectF& Moved) {
        return std::ranges::any_of(Taken, [&](const QRectF& Other) { return Other.intersects(Moved); });
    };
    if (!Covers(Box))
        return Box;
    // Each slide that just clears one of the boxes within reach, to either side of it or above or below it.
    const QRectF Swept = Box.adjusted(-Reach, -Reach, Reach, Reach);
    std::vector<double> Slides;
    for (const QRectF& Other : Taken) {
        if (!Other.intersects(Swept))
            continue;
        if (std::abs(Along.x()) > Least)
            Slides.insert(Slides.end(), {(Other.right() + Gap - Box.left()) / Along.x(),
                                         (Other.left() - Gap - Box.right()) / Along.x()});
        if (std::abs(Along.y()) > Least)
            Slides.insert(Slides.end(), {(Other.bottom() + Gap - Box.top()) / Along.y(),
                                         (Other.top() - Gap - Box.bottom()) / Along.y()});
    }
    std::ranges::sort(Slides, {}, [](double Slide) { return std::abs(Slide); });
    for (const double Slide : Slides) {
        if (std::abs(Slide) > Reach)
            break;
        if (const QRectF Moved = Box.translated(Along * Slide); !Covers(Moved))
            return Moved;
    }
    return Box;
}
