#include "Module/Home/Parts/HomePartPoint.h"

#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "ModuleBase/Log/Log.h"

namespace {

// In cm.
constexpr double DiscRadius = 5;
constexpr double BoxSize = 12;

FResourceGeometry MakeDisc()
{
    constexpr int Corners = 24;
    FResourceGeometry Disc;
    for (int Corner = 1; Corner <= Corners; ++Corner) {
        const double Angle = 2 * Math::Pi * Corner / Corners;
        Disc.Vertices.emplace_back(DiscRadius * std::cos(Angle), DiscRadius * std::sin(Angle), 0);
    }
    for (int Corner = 1; Corner + 1 < Corners; ++Corner)
        Disc.Triangles.insert(Disc.Triangles.end(), {Corner + 1, Corner, 0});
    return Disc;
}

// A zero direction gives 90.
double AngleOf(const FVector2D& Direction)
{
    const double Angle = glm::degrees(std::acos(std::clamp(Direction.x, -1.0, 1.0)));
    return Direction.y >= 0 || Angle <= 0 ? Angle : 360 - Angle;
}

bool Contains(const WallList& List, const WallPtr& Wall)
{
    return std::ranges::find(List, Wall) != List.end();
}

auto FindEntry(const std::vector<HomePartPoint::FWallEntry>& Entries, const HomePartWall& Wall)
{
    return std::ranges::find(Entries, &Wall, [](const auto& Entry) { return Entry.Wall.lock().get(); });
}

// Of a list that closes into a ring. For its end iterator, the first entry is next and the last is before.
const HomePartPoint::FWallEntry& Beside(const std::vector<HomePartPoint::FWallEntry>& Entries, auto Entry, bool bNext)
{
    if (bNext)
        return Entries.end() - Entry <= 1 ? Entries.front() : Entry[1];
    return Entry == Entries.begin() ? Entries.back() : Entry[-1];
}

} // namespace

HomePartPoint::HomePartPoint(const FVector2D& InLocation, bool bInPreview)
    : HomePartBase(EHomePartType::Point, bInPreview), Location(InLocation)
{
}

bool HomePartPoint::Remove()
{
    const PointPtr Self = GetPoint();
    RemoveCornerWidget();
    for (const WallPtr& Wall : GetWalls())
        Wall->Remove();
    return true;
}

void HomePartPoint::RefreshState()
{
    const UHomeModule& Home = *UHomeModule::Get();
    ShowStateMaterial(bPreview ? Home.PointBrushMaterialMap : Home.PointMaterialMap);
}

void HomePartPoint::UpdateProxy()
{
    if (!std::exchange(bDirty, false))
        return;
    RemoveLooseCornerWidget();
    if (!HasLiveProxy())
        BuildProxy();
    Proxy->SetLocation(Location);
    SortWalls();
}

void HomePartPoint::BuildProxy()
{
    static const FResourceGeometry Disc = MakeDisc();
    Proxy = UCanvasModule::Get()->NewMeshProxy(GetDrawDepth(CanvasDepth::Point), EGeoSecondType::Point);
    Proxy->Geometry = Disc;
    Proxy->SignChange();
    RefreshState();
}

void HomePartPoint::SortWalls()
{
    std::erase_if(Walls, [](const FWallEntry& Entry) { return Entry.Wall.expired(); });
    for (FWallEntry& Entry : Walls)
        Entry.Angle = AngleOf(Entry.Wall.lock()->GetDirectionFrom(*this));
    std::ranges::stable_sort(Walls, {}, &FWallEntry::Angle);
}

bool HomePartPoint::GetBoundBox(FVector2D& OutCenter, FVector2D& OutSize) const
{
    OutCenter = Location;
    OutSize = FVector2D(BoxSize);
    return true;
}

void HomePartPoint::AddWall(const WallPtr& Wall)
{
    RemoveWall(*Wall);
    Walls.push_back({Wall});
}

bool HomePartPoint::RemoveWall(const HomePartWall& Wall)
{
    return std::erase_if(Walls, [&](const FWallEntry& Entry) { return Entry.Wall.lock().get() == &Wall; }) > 0;
}

bool HomePartPoint::HasWall(const HomePartWall& Wall) const
{
    return FindEntry(Walls, Wall) != Walls.end();
}

WallList HomePartPoint::GetWalls() const
{
    WallList Living;
    for (const FWallEntry& Entry : Walls)
        if (WallPtr Wall = Entry.Wall.lock())
            Living.push_back(std::move(Wall));
    return Living;
}

int HomePartPoint::GetWallCountBesides(const WallList& Ignored) const
{
    const auto IsHere = [this](const WallPtr& Wall) { return Wall && HasWall(*Wall); };
    return static_cast<int>(std::ssize(Walls) - std::ranges::count_if(Ignored, IsHere));
}

WallPtr HomePartPoint::FindWallTowards(const HomePartWall& Other) const
{
    for (const WallPtr& Wall : GetWalls())
        if (Wall->GetOtherPoint(*this)->HasWall(Other))
            return Wall;
    return nullptr;
}

WallPtr HomePartPoint::GetNeighbourWall(const HomePartWall& Wall, bool bNext) const
{
    return Walls.size() < 2 ? nullptr : Beside(Walls, FindEntry(Walls, Wall), bNext).Wall.lock();
}

WallList HomePartPoint::FindSideWalls(const FVector2D& Direction, const WallList& Exclude) const
{
    if (Walls.size() < 2)
        return {};
    constexpr double InLine = 1e-6;
    const auto Cosine = [&](const WallPtr& Wall) { return glm::dot(Direction, Wall->GetDirectionFrom(*this)); };
    WallList Found = GetWalls();
    std::erase_if(Found, [&](const WallPtr& Wall) {
        return Contains(Exclude, Wall) || Math::Cross(Direction, Wall->GetDirectionFrom(*this)) <= 0 ||
               Math::IsNearlyEqual(std::abs(Cosine(Wall)), 1, InLine);
    });
    std::ranges::stable_sort(Found, std::greater(), Cosine);
    return Found;
}

WallPtr HomePartPoint::FindFirstSideWall(const FVector2D& Direction, const WallList& Exclude) const
{
    const WallList Found = FindSideWalls(Direction, Exclude);
    return Found.empty() ? nullptr : Found.front();
}

WallPtr HomePartPoint::FindLastSideWall(const FVector2D& Direction, const WallList& Exclude) const
{
    const WallList Found = FindSideWalls(Direction, Exclude);
    return Found.empty() ? nullptr : Found.back();
}

double HomePartPoint::GetWallOccupyAngle(const HomePartWall& Wall, double HalfWidth, bool bNext) const
{
    if (Walls.size() < 2)
        return 0;
    const auto Entry = FindEntry(Walls, Wall);
    if (Entry == Walls.end()) {
        Log(ELogLevel::Error, "the wall is not at this point");
        return 0;
    }
    const double Turn = Beside(Walls, Entry, bNext).Angle - Entry->Angle;
    const double Corner = Math::ClampAxis(bNext ? Turn : -Turn);
    // Walls that leave in the same direction, an arc over a straight wall for one, have side lines that never meet.
    return Corner == 0 ? 0 : HalfWidth * std::tan(glm::radians(90 - Corner / 2));
}

WallList HomePartPoint::CollectCollinearWalls(const WallPtr& Wall, const FVector2D& Direction) const
{
    const FVector2D Line = Direction == FVector2D(0) ? Wall->GetDirection() : Direction;
    WallList Chain;
    const auto Continues = [&](const WallPtr& Next) {
        return Next != Wall && !Contains(Chain, Next) && HomePartWall::IsParallel(Line, Next->GetDirection());
    };
    for (const HomePartPoint* Point = Wall->FirstPoint.get() == this ? this : Wall->SecondPoint.get();;) {
        const WallList Here = Point->GetWalls();
        const auto Next = std::ranges::find_if(Here, Continues);
        if (Here.size() < 2 || Next == Here.end())
            return Chain;
        Point = Chain.emplace_back(*Next)->GetOtherPoint(*Point).get();
    }
}

void HomePartPoint::RelatedProxyChange()
{
    if (bReleased)
        Log(ELogLevel::Detail, "already released");
    const WallList Living = GetWalls();
    for (const WallPtr& Wall : Living)
        Wall->RelatedProxyChange();
    FlagWidgetsDirty();
    if (Living.size() == 1)
        Living.front()->GetOtherPoint(*this)->FlagWidgetsDirty();
}

void HomePartPoint::FlagNeighboursDirty(const HomePartWall& Changed)
{
    SignChange();
    for (const WallPtr& Wall : GetWalls()) {
        if (Wall.get() == &Changed)
            continue;
        Wall->SignChange();
        Wall->GetOtherPoint(*this)->FlagWidgetsDirty();
    }
}

void HomePartPoint::MoveWallsTo(const PointPtr& Target, const WallList& Keep)
{
    const PointPtr Self = GetPoint();
    if (Target == Self)
        return;
    for (const WallPtr& Wall : GetWalls()) {
        if (Contains(Keep, Wall))
            continue;
        if (Wall->GetOtherPoint(*this) == Target)
            Wall->Remove();
        else
            Wall->ReplacePoint(*this, Target);
    }
    if (!Walls.empty())
        return;
    RemoveCornerWidget();
    ReleaseProxy();
}
