#include "ViewBase/Framework/Placement.h"

namespace {

bool IsRight(EViewShowDirType Corner)
{
    return Corner == EViewShowDirType::RightTop || Corner == EViewShowDirType::RightBottom;
}

bool IsBottom(EViewShowDirType Corner)
{
    return Corner == EViewShowDirType::LeftBottom || Corner == EViewShowDirType::RightBottom;
}

// The start of a span that begins or ends at Point, within the range from Low up to High.
int PlaceSpan(int Point, int Length, bool bEndsAtPoint, int Low, int High)
{
    const bool bFitsBefore = Point - Length >= Low;
    const bool bFitsAfter = Point + Length <= High;
    const bool bBefore = bFitsBefore == bFitsAfter ? bEndsAtPoint : bFitsBefore;
    return bBefore ? Point - Length : Point;
}

} // namespace

QRect Placement::KeepInside(QRect Rect, const QRect& Area)
{
    Rect.moveBottomRight({std::min(Rect.right(), Area.right()), std::min(Rect.bottom(), Area.bottom())});
    Rect.moveTopLeft({std::max(Rect.left(), Area.left()), std::max(Rect.top(), Area.top())});
    return Rect;
}

QRect Placement::Centered(QSize Size, const QRect& Area)
{
    const QSize Margin = (Area.size() - Size) / 2;
    return KeepInside({Area.topLeft() + QPoint(Margin.width(), Margin.height()), Size}, Area);
}

QRect Placement::AtPoint(QSize Size, QPoint Point, EViewShowDirType Corner, const QRect& Area)
{
    const QPoint TopLeft(PlaceSpan(Point.x(), Size.width(), IsRight(Corner), Area.left(), Area.right() + 1),
                         PlaceSpan(Point.y(), Size.height(), IsBottom(Corner), Area.top(), Area.bottom() + 1));
    return KeepInside({TopLeft, Size}, Area);
}

QRect Placement::InCorner(QSize Size, EViewShowDirType Corner, const QRect& Area)
{
    QRect Rect(Area.topLeft(), Size);
    if (IsRight(Corner))
        Rect.moveRight(Area.right());
    if (IsBottom(Corner))
        Rect.moveBottom(Area.bottom());
    return KeepInside(Rect, Area);
}

QRect Placement::Resized(QRect Rect, EViewFloatingPanelSizeType Grip, QPoint Move, QSize Minimum, const QRect& Area)
{
    const Qt::Edges Edges = GetEdges(Grip);
    const QSize Reach = Minimum - QSize(1, 1);
    if (Edges & Qt::LeftEdge)
        Rect.setLeft(std::min(std::max(Rect.left() + Move.x(), Area.left()), Rect.right() - Reach.width()));
    if (Edges & Qt::RightEdge)
        Rect.setRight(std::max(std::min(Rect.right() + Move.x(), Area.right()), Rect.left() + Reach.width()));
    if (Edges & Qt::TopEdge)
        Rect.setTop(std::min(std::max(Rect.top() + Move.y(), Area.top()), Rect.bottom() - Reach.height()));
    if (Edges & Qt::BottomEdge)
        Rect.setBottom(std::max(std::min(Rect.bottom() + Move.y(), Area.bottom()), Rect.top() + Reach.height()));
    return Rect;
}

Qt::Edges Placement::GetEdges(EViewFloatingPanelSizeType Grip)
{
    using enum EViewFloatingPanelSizeType;
    static const std::map<EViewFloatingPanelSizeType, Qt::Edges> Edges{
        {Top, Qt::TopEdge},
        {Right, Qt::RightEdge},
        {Bottom, Qt::BottomEdge},
        {Left, Qt::LeftEdge},
        {TopLeft, Qt::TopEdge | Qt::LeftEdge},
        {TopRight, Qt::TopEdge | Qt::RightEdge},
        {BottomLeft, Qt::BottomEdge | Qt::LeftEdge},
        {BottomRight, Qt::BottomEdge | Qt::RightEdge},
    };
    return Edges.at(Grip);
}
