// Removing, relinking and splitting a wall.
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/WallCrossings.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "ModuleBase/Log/Log.h"

namespace {

void Relink(const WallPtr& Wall, PointPtr& End, PointPtr NewPoint)
{
    if (End->RemoveWall(*Wall))
        End->SignChange();
    else
        Log(ELogLevel::Error, "the wall was not at its end point");
    End = std::move(NewPoint);
    End->AddWall(Wall);
    End->SignChange();
}

} // namespace

bool HomePartWall::Remove()
{
    const WallPtr Self = GetWall();
    if (!Self) {
        Log(ELogLevel::Trace, "is invailed");
        return false;
    }
    FirstPoint->RemoveWall(*this);
    SecondPoint->RemoveWall(*this);
    RemoveWidgetsAtEnds();
    if (HomeLayerContent* Content = UHomeModule::GetEditContent())
        std::erase(Content->Walls, Self);
    RemoveOwnWidgets();
    ReleaseProxy();
    if (const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get())
        Channel->OnDeleteObject.ExecuteIfBound(Id);
    for (const PointPtr& End : {FirstPoint, SecondPoint}) {
        if (End->Walls.empty())
            End->ReleaseProxy();
        else
            End->RelatedProxyChange();
    }
    return true;
}

void HomePartWall::ReplacePoint1(PointPtr NewPoint)
{
    Relink(GetWall(), FirstPoint, std::move(NewPoint));
}

void HomePartWall::ReplacePoint2(PointPtr NewPoint, const WallPtr& Successor)
{
    if (Successor)
        HandOverCornerSide(*SecondPoint, Successor);
    Relink(GetWall(), SecondPoint, std::move(NewPoint));
}

void HomePartWall::ReplacePoint(const HomePartPoint& OldPoint, PointPtr NewPoint, const WallPtr& Successor)
{
    if (&OldPoint == FirstPoint.get())
        ReplacePoint1(std::move(NewPoint));
    else if (&OldPoint == SecondPoint.get())
        ReplacePoint2(std::move(NewPoint), Successor);
}

WallPtr HomePartWall::CutAt(const PointPtr& Point)
{
    const double Distance = GetProjectLength(Point->Location);
    WallPtr Rest = UHomeModule::Get()->NewWall(Point, SecondPoint);
    Rest->ApplyBrushValue(GetWall());
    ReplacePoint2(Point, Rest);
    // The corner that this wall had at its second point is now the new wall's.
    Rest->SecondInset = std::exchange(SecondInset, 0);
    HandOverWallUSide(Rest);
    MoveWidgetsBeyond(Rest, Distance);
    return Rest;
}

WallPtr HomePartWall::SplitByPoint(const PointPtr& Point)
{
    // The caller's pointer may be an end of a wall that the split relinks.
    const PointPtr Cut = Point; // NOLINT(performance-unnecessary-copy-initialization)
    const double Distance = GetProjectLength(Cut->Location);
    if (!(Distance > 0 && Distance < GetChordLength()) || GetPointEnd(*Cut) != 0) {
        Log(ELogLevel::Trace, "todo");
        return nullptr;
    }
    Cut->Location = GetPointAtLength(Distance);
    Cut->RelatedProxyChange();
    WallPtr Rest = CutAt(Cut);
    WallCrossings::SplitAtCrossings(Rest, false);
    return Rest;
}

FWallSplit HomePartWall::SplitNewPointAndWall(double Distance)
{
    if (bPreview) {
        Log(ELogLevel::Error, "a preview wall is not split");
        return {};
    }
    const auto Point = std::make_shared<HomePartPoint>(GetPointAtLength(Distance));
    if (Distance >= 0 && Distance <= GetChordLength())
        return {Point, CutAt(Point)};
    WallPtr Extension;
    if (Distance < 0) {
        // Before the first point the new piece keeps the values of a new wall.
        Extension = UHomeModule::Get()->NewWall(Point, FirstPoint);
        Extension->SignChange();
    } else {
        Extension = UHomeModule::Get()->NewWall(SecondPoint, Point);
        Extension->ApplyBrushValue(GetWall());
    }
    // A U-shaped widget whose arm ran along this wall from the shared point now meets the new piece there.
    HandOverWallUSide(Extension);
    return {Point, Extension};
}
