// What points, walls and rooms do to the widgets that hang on them.
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"

void HomePartPoint::FlagWidgetsDirty() {}
void HomePartPoint::RemoveCornerWidget() {}
void HomePartPoint::RemoveLooseCornerWidget() {}
void HomePartWall::FlagWidgetsDirty() {}
void HomePartWall::RemoveWidgetsAtEnds() {}
void HomePartWall::RemoveOwnWidgets() {}
void HomePartWall::HandOverCornerSide(const HomePartPoint&, const WallPtr&) {}
void HomePartWall::HandOverWallUSide(const WallPtr&) {}
void HomePartWall::MoveWidgetsBeyond(const WallPtr&, double) {}
bool HomePartWall::RefitWidgets()
{
    return true;
}
void HomePartRoom::RemoveBeams() {}
