#pragma once

#include "ViewBase/Framework/ViewTypes.h"

#include <QRect>

// Where popups and floating panels go. All rectangles are in the coordinates of one parent.
namespace Placement {

// Moved the least that brings it into the area. Of one that is too large, the top left corner stays in sight.
QRect KeepInside(QRect Rect, const QRect& Area);

QRect Centered(QSize Size, const QRect& Area);

// With the given corner of its own on the point. Where the area ends first, it opens to the other side of the point.
QRect AtPoint(QSize Size, QPoint Point, EViewShowDirType Corner, const QRect& Area);

QRect InCorner(QSize Size, EViewShowDirType Corner, const QRect& Area);

// The edges that the grip holds are moved; the opposite ones stay.
QRect Resized(QRect Rect, EViewFloatingPanelSizeType Grip, QPoint Move, QSize Minimum, const QRect& Area);

Qt::Edges GetEdges(EViewFloatingPanelSizeType Grip);

} // namespace Placement
