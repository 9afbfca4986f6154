// Making and finding the parts of the edited layer.
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "ModuleBase/Log/Log.h"

namespace {

float FindSize(const std::map<EHomeWidgetType, float>& Sizes, EHomeWidgetType Type)
{
    const float* Size = FindValue(Sizes, Type);
    return Size ? *Size : 0;
}

} // namespace

WallPtr UHomeModule::NewWall(const PointPtr& First, const PointPtr& Second)
{
    if (First == Second)
        Log(ELogLevel::Error, "a wall from a point to itself");
    if (Math::IsNearlyEqual(First->Location, Second->Location))
        Log(ELogLevel::Error, "p1p2 is Equalation");
    auto Wall = std::make_shared<HomePartWall>(First, Second);
    if (!GetEditContent()) {
        Log(ELogLevel::Error, "no content in edit");
        return Wall;
    }
    First->AddWall(Wall);
    Second->AddWall(Wall);
    GetEditContent()->Walls.push_back(Wall);
    Wall->RelatedProxyChange();
    return Wall;
}

int UHomeModule::AddAloneWidget(const WidgetPtr& Widget)
{
    HomeLayerContent* Content = GetEditContent();
    if (!Content)
        return -1;
    if (HasAloneWidget(*Widget))
        return 0;
    Content->AloneWidgets.push_back(Widget);
    return static_cast<int>(Content->AloneWidgets.size()) - 1;
}

bool UHomeModule::HasAloneWidget(const HomePartWidget& Widget) const
{
    const HomeLayerContent* Content = GetEditContent();
    return Content &&
           std::ranges::any_of(Content->AloneWidgets, [&](const WidgetPtr& Each) { return Each.get() == &Widget; });
}

int UHomeModule::RemoveAloneWidget(const HomePartWidget& Widget)
{
    HomeLayerContent* Content = GetEditContent();
    const auto IsIt = [Address = &Widget](const WidgetPtr& Each) { return Each.get() == Address; };
    return Content ? static_cast<int>(std::erase_if(Content->AloneWidgets, IsIt)) : 0;
}

WallList UHomeModule::GetWallsByID(std::vector<int> Ids) const
{
    WallList Found;
    if (const HomeLayerContent* Content = GetEditContent())
        for (const WallPtr& Wall : Content->Walls)
            if (Wall->Id > 0 && std::erase(Ids, Wall->Id) > 0)
                Found.push_back(Wall);
    return Found;
}

WallList UHomeModule::FindNearWalls(const FVector2D& Point, double Radius) const
{
    const auto DistanceTo = [&](const WallPtr& Wall) {
        return Geometry::DistanceToSegment(Point, Wall->FirstPoint->Location, Wall->SecondPoint->Location);
    };
    WallList Near;
    if (const HomeLayerContent* Content = GetEditContent())
        for (const WallPtr& Wall : Content->Walls)
            if (DistanceTo(Wall) < (Radius > 0 ? Radius : NearWidgetPointLength))
                Near.push_back(Wall);
    std::ranges::stable_sort(Near, {}, DistanceTo);
    return Near;
}

std::optional<FWallSnap> UHomeModule::SnapToNearWall(const FVector2D& Point) const
{
    const WallList Near = FindNearWalls(Point);
    if (Near.empty())
        return std::nullopt;
    const FWallNearestPoint Nearest = Near.front()->NearestPoint(Point, 0);
    return FWallSnap{Near.front(), Nearest.Position, Nearest.Distance};
}

WallPtr UHomeModule::FindNearestWall(const FVector2D& Point, float& OutDistance) const
{
    const WallList Near = FindNearWalls(Point, NearPointLength);
    if (Near.empty())
        return nullptr;
    OutDistance = static_cast<float>(Near.front()->NearestPoint(Point, 0).Distance);
    return Near.front();
}

bool UHomeModule::NearestWallEndPoint(const FVector2D& Position, PointPtr& OutPoint, WallPtr& OutWall,
                                      float Radius) const
{
    const double Reach = Radius > 0 ? Radius : NearPointLength;
    const WallList Near = FindNearWalls(Position, Reach);
    OutPoint.reset();
    OutWall.reset();
    if (Near.empty())
        return false;
    OutWall = Near.front();
    OutPoint = OutWall->NearestPoint(Position, Reach).EndPoint;
    return OutPoint != nullptr;
}

WidgetPtr UHomeModule::NewWidgetPart(EHomeWidgetType Type, bool bPreview)
{
    switch (HomePartWidget::GetPlaceTypeFor(Type)) {
    case EHomeWidgetPlaceType::Point:
        return std::make_shared<HomePartWidgetPoint>(Type, bPreview);
    case EHomeWidgetPlaceType::WallU:
        return std::make_shared<HomePartWidgetWallU>(Type, bPreview);
    case EHomeWidgetPlaceType::Alone:
        return std::make_shared<HomePartWidgetAlone>(Type, bPreview);
    case EHomeWidgetPlaceType::Wall:
        break;
    }
    return std::make_shared<HomePartWidgetWall>(Type, bPreview);
}

std::vector<WidgetPtr> UHomeModule::GetLayerWidgets() const
{
    std::vector<WidgetPtr> Found;
    const HomeLayerContent* Content = GetEditContent();
    if (!Content)
        return Found;
    const auto Add = [&](const WidgetPtr& Widget) {
        if (Widget && std::ranges::find(Found, Widget) == Found.end())
            Found.push_back(Widget);
    };
    for (const WallPtr& Wall : Content->Walls) {
        for (const auto& Widget : Wall->Widgets)
            Add(Widget);
        Add(Wall->WallUWidget);
        Add(Wall->FirstPoint->CornerWidget);
        Add(Wall->SecondPoint->CornerWidget);
    }
    for (const WidgetPtr& Widget : Content->AloneWidgets)
        Add(Widget);
    return Found;
}

float UHomeModule::GetDefaultWidgetHalfLength(EHomeWidgetType InWidgetType) const
{
    return FindSize(WidgetDefaultHalfLength, InWidgetType);
}

float UHomeModule::GetDefaultWidgetHeight(EHomeWidgetType InWidgetType) const
{
    return FindSize(WidgetDefaultHeight, InWidgetType);
}

std::map<EHomeWidgetType, float> UHomeModule::DefaultHalfLengths()
{
    using enum EHomeWidgetType;
    return {{Door, 40}, {Hole, 45}, {Window, 55}, {Table, 55}};
}

std::map<EHomeWidgetType, float> UHomeModule::DefaultHeights()
{
    using enum EHomeWidgetType;
    return {{Door, 220},    {Hole, 200},  {LHole, 150},  {UHole, 160},  {Window, 150}, {LWindow, 150},
            {UWindow, 150}, {Table, 150}, {LTable, 150}, {UTable, 150}, {Beam, 35},    {Pillar, 16}};
}
