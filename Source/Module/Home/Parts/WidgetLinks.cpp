// What points and walls do to the widgets that hang on them: flagging, removal, hand-over at a split, the free
// stretches of a wall, and the refit of its widgets after the wall changed.
#include "Common/Geometry/MathAloLibrary.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "ModuleBase/Log/Log.h"

#include <limits>

namespace {

// A free stretch shorter than this takes no widget.
constexpr float LeastFreeLength = 40;
// Single precision moves a fitted widget by less than this on its own.
constexpr float RefitTolerance = 1e-3f;

bool Names(const std::weak_ptr<HomePartWall>& Link, const HomePartWall& Wall)
{
    return Link.lock().get() == &Wall;
}

bool NamesWall(const HomePartWidgetWallU& Widget, const HomePartWall& Wall)
{
    return Names(Widget.OwnWall, Wall) || Names(Widget.LeftSideWall, Wall) || Names(Widget.RightSideWall, Wall);
}

// The length that a corner or U-shaped widget at a point of the wall runs along it.
float GetEndLength(const HomePartWidget& Widget, const WallPtr& Wall)
{
    if (const auto* Corner = dynamic_cast<const HomePartWidgetPoint*>(&Widget))
        return Corner->GetLengthOnWall(Wall);
    if (const auto* Niche = dynamic_cast<const HomePartWidgetWallU*>(&Widget))
        return Niche->GetLengthOnWall(Wall);
    return -1;
}

// What touches a wall's face counts as standing in its body.
constexpr double FaceTouch = 0.5;
// Clipped to the wall's stretch, a shorter overlap is only where two outlines meet.
constexpr float LeastOverlap = 0.5f;

// The stretch along the wall's axis that a shape (a polygon, or a segment given by its two ends) covers inside the
// wall's body; nothing where the shape stays outside it.
std::optional<FWallRange> AlongBody(const HomePartWall& Wall, std::span<const FVector2D> Shape)
{
    const FVector2D Origin = Wall.FirstPoint->Location;
    const FVector2D Across = Wall.GetNormal();
    const double Reach = Wall.WallWidth->Value + FaceTouch;
    std::vector<FVector2D> Kept(Shape.begin(), Shape.end());
    // Cut by each face in turn: what lies beyond it is dropped, and an edge that crosses it ends there.
    for (const double Side : {1.0, -1.0}) {
        const auto Beyond = [&](const FVector2D& Point) { return Side * glm::dot(Point - Origin, Across) - Reach; };
        std::vector<FVector2D> Cut;
        for (std::size_t Index = 0; Index < Kept.size(); ++Index) {
            const FVector2D& From = Kept[Index];
            const FVector2D& To = Kept[(Index + 1) % Kept.size()];
            const double FromBeyond = Beyond(From);
            const double ToBeyond = Beyond(To);
            if (FromBeyond <= 0)
                Cut.push_back(From);
            if ((FromBeyond <= 0) != (ToBeyond <= 0))
                Cut.push_back(From + (To - From) * (FromBeyond / (FromBeyond - ToBeyond)));
        }
        Kept = std::move(Cut);
    }
    if (Kept.empty())
        return std::nullopt;
    FWallRange Range(std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest());
    for (const FVector2D& Point : Kept) {
        const auto Along = static_cast<float>(Wall.GetProjectLength(Point));
        Range = {std::min(Range.x, Along), std::max(Range.y, Along)};
    }
    return Range;
}

// The corners of a wall's outline at one of its points: the end of its body there.
std::optional<std::array<FVector2D, 2>> EndCorners(const HomePartWall& Wall, const HomePartPoint& End)
{
    const std::span<const FVector> Outline = Wall.GetOutline();
    if (Outline.size() < 4 || (Wall.FirstPoint.get() != &End && Wall.SecondPoint.get() != &End))
        return std::nullopt;
    const std::size_t First = Wall.FirstPoint.get() == &End ? 0 : 2;
    return std::array{FVector2D(Outline[First]), FVector2D(Outline[First + 1])};
}

// Before the first range whose start is greater.
void InsertByStart(std::vector<FWallRange>& Ranges, FWallRange Range)
{
    Ranges.insert(std::ranges::upper_bound(Ranges, Range.x, {}, &FWallRange::x), Range);
}

struct FFitRecord {
    float Start = 0;
    float End = 0;
    std::weak_ptr<HomePartWidget> Widget;

    bool IsEndWidget() const
    {
        const WidgetPtr Pinned = Widget.lock();
        return Pinned &&
               (Pinned->PlaceType == EHomeWidgetPlaceType::Point || Pinned->PlaceType == EHomeWidgetPlaceType::WallU);
    }
    float GetMinLength() const
    {
        const WidgetPtr Pinned = Widget.lock();
        return Pinned ? Pinned->GetMinLength() : 0;
    }
    void Shift(float By)
    {
        Start += By;
        End += By;
    }
};

void InsertRecord(std::vector<FFitRecord>& Records, const FFitRecord& Record)
{
    Records.insert(std::ranges::upper_bound(Records, Record.Start, {}, &FFitRecord::Start), Record);
}

// The widgets at the two ends give way, down to their least length.
class EndYield {
public:
    EndYield(FFitRecord& InFirst, FFitRecord& InSecond, float& InLow, float& InHigh)
        : First(InFirst), Second(InSecond), Low(InLow), High(InHigh)
    {
    }

    // A shift towards the second end: negative shortens the first widget.
    float YieldFirst(float Shift)
    {
        const float Least = First.GetMinLength();
        if (!First.IsEndWidget() || First.End - First.Start <= Least)
            return Shift;
        First.End += Shift;
        if (First.End - First.Start >= Least) {
            Low = First.End;
            return 0;
        }
        const float Result = Shift + (Least - (First.End - First.Start));
        First.End = First.Start + Least;
        Low = First.End;
        return Result;
    }

    // A shift towards the second end: positive shortens the second widget.
    float YieldSecond(float Shift)
    {
        const float Least = Second.GetMinLength();
        if (!Second.IsEndWidget() || Second.End - Second.Start <= Least)
            return Shift;
        Second.Start += Shift;
        if (Second.End - Second.Start >= Least) {
            High = Second.Start;
            return 0;
        }
        const float Deficit = Least - (Second.End - Second.Start);
        Second.Start = Second.End - Least;
        High = Second.Start;
        return Shift - Deficit;
    }

private:
    FFitRecord& First;
    FFitRecord& Second;
    float& Low;
    float& High;
};

void ApplyRecord(const FFitRecord& Record, const WallPtr& Wall)
{
    const WidgetPtr Widget = Record.Widget.lock();
    if (!Widget)
        return;
    const float Least = Widget->GetMinLength();
    const float Length = Record.End - Record.Start;
    if (const auto InWall = Widget->GetWidgetWall()) {
        if (InWall->HostWall.expired())
            return;
        InWall->Position = (Record.Start + Record.End) / 2;
        const float Half = Length / 2;
        if (std::abs(Half - InWall->HalfLength) <= RefitTolerance)
            return;
        if (Half > Least / 2) {
            InWall->HalfLength = Half;
            InWall->Length->SetValue(Half);
        } else {
            InWall->Remove();
        }
    } else if (const auto Niche = Widget->GetWidgetWallU()) {
        if (Length >= Least)
            Niche->SetLengthOnWall(Wall, Length);
        else
            Niche->Remove();
    } else if (const auto Corner = Widget->GetWidgetPoint()) {
        if (Length >= Least)
            Corner->SetLengthOnWall(Wall, Length);
        else
            Corner->Remove();
    }
}

} // namespace

void HomePartPoint::FlagWidgetsDirty()
{
    if (CornerWidget)
        CornerWidget->bDirty = true;
    if (const auto Niche = WallUWidget.lock())
        Niche->bDirty = true;
}

void HomePartPoint::RemoveCornerWidget()
{
    if (const std::shared_ptr<HomePartWidgetPoint> Corner = CornerWidget) {
        Corner->Remove();
        CornerWidget.reset();
    }
}

void HomePartPoint::RemoveLooseCornerWidget()
{
    if (CornerWidget && (CornerWidget->LeftSideWall.expired() || CornerWidget->RightSideWall.expired()))
        RemoveCornerWidget();
}

void HomePartWall::FlagWidgetsDirty()
{
    for (const auto& Widget : Widgets)
        Widget->bDirty = true;
    for (const auto& Standing : AloneWidgets.GetLiving())
        Standing->bDirty = true;
    if (WallUWidget)
        WallUWidget->bDirty = true;
}

void HomePartWall::RemoveWidgetsAtEnds()
{
    for (const PointPtr& End : {FirstPoint, SecondPoint}) {
        if (const auto Corner = End->CornerWidget;
            Corner && (Names(Corner->LeftSideWall, *this) || Names(Corner->RightSideWall, *this)))
            Corner->Remove();
        if (const auto Niche = End->WallUWidget.lock(); Niche && NamesWall(*Niche, *this))
            Niche->Remove();
    }
}

void HomePartWall::RemoveOwnWidgets()
{
    for (const auto& Widget : std::vector(Widgets))
        Widget->Remove();
    Widgets.clear();
    if (const auto Niche = WallUWidget)
        Niche->Remove();
    for (const auto& Standing : AloneWidgets.GetLiving()) {
        if (Names(Standing->HostWall, *this))
            Standing->HostWall.reset();
        if (Names(Standing->CornerWall, *this))
            Standing->CornerWall.reset();
    }
    AloneWidgets.Clear();
}

void HomePartWall::HandOverCornerSide(const HomePartPoint& Corner, const WallPtr& Successor)
{
    const auto Widget = Corner.CornerWidget;
    if (!Widget)
        return;
    if (Names(Widget->LeftSideWall, *this))
        Widget->LeftSideWall = Successor;
    else if (Names(Widget->RightSideWall, *this))
        Widget->RightSideWall = Successor;
}

void HomePartWall::HandOverWallUSide(const WallPtr& NewWall)
{
    const auto Niche = NewWall->SecondPoint->WallUWidget.lock();
    if (!Niche)
        return;
    if (Names(Niche->LeftSideWall, *this))
        Niche->LeftSideWall = NewWall;
    else if (Names(Niche->RightSideWall, *this))
        Niche->RightSideWall = NewWall;
}

void HomePartWall::MoveWidgetsBeyond(const WallPtr& NewWall, double Distance)
{
    const auto Cut = static_cast<float>(Distance);
    for (const auto& Widget : std::vector(Widgets)) {
        if (Widget->Position <= Cut)
            continue;
        std::erase(Widgets, Widget);
        if (Widget->AttachToWall(NewWall, Widget->Position - Cut)) {
            Log(ELogLevel::Error, "no room on the new wall");
            Widget->Remove();
            continue;
        }
        NewWall->Widgets.push_back(Widget);
        std::ranges::stable_sort(NewWall->Widgets, {}, &HomePartWidgetWall::Position);
    }
    for (const auto& Standing : AloneWidgets.GetLiving()) {
        const bool bHost = Names(Standing->HostWall, *this);
        const bool bCorner = !bHost && Names(Standing->CornerWall, *this);
        float& Offset = bHost ? Standing->HostOffset : Standing->CornerOffset;
        if (!(bHost || bCorner) || Cut >= Offset)
            continue;
        Offset -= Cut;
        if (bHost)
            Standing->SetHostWall(NewWall);
        else
            Standing->SetCornerWall(NewWall);
    }
}

FWallRange HomePartWall::GetUsableRange() const
{
    const auto Chord = static_cast<float>(GetChordLength());
    FWallRange Range(0, Chord);
    // The insets were measured when the outline came, and hold for the chord as it is now.
    const auto IsPlainEnd = [](const HomePartPoint& End) { return !End.CornerWidget && End.WallUWidget.expired(); };
    if (IsPlainEnd(*FirstPoint))
        Range.x = static_cast<float>(FirstInset);
    if (IsPlainEnd(*SecondPoint))
        Range.y = std::min(Chord, static_cast<float>(Chord - SecondInset));
    return Range;
}

std::vector<FWallRange> HomePartWall::GetOccupiedRanges(FWallRange Usable, const HomePartWidget* Excluded,
                                                        bool bClip) const
{
    std::vector<FWallRange> Occupied;
    if (WallUWidget)
        Occupied.push_back(Usable);
    for (const auto& Widget : Widgets) {
        if (Widget.get() == Excluded)
            continue;
        FWallRange Range(Widget->Position - Widget->HalfLength, Widget->Position + Widget->HalfLength);
        if (bClip)
            Range = glm::clamp(Range, Usable.x, Usable.y);
        InsertByStart(Occupied, Range);
    }
    const WallPtr Self =
        std::const_pointer_cast<HomePartWall>(std::static_pointer_cast<const HomePartWall>(weak_from_this().lock()));
    const auto AddEnd = [&](const HomePartPoint& End, bool bAtFirst) {
        const WidgetPtr AtEnd[] = {End.CornerWidget, End.WallUWidget.lock()};
        for (const WidgetPtr& Widget : AtEnd) {
            if (!Widget || Widget.get() == Excluded)
                continue;
            if (const float Length = GetEndLength(*Widget, Self); Length > 0)
                InsertByStart(Occupied, bAtFirst ? FWallRange(0, Length) : FWallRange(Usable.y - Length, Usable.y));
        }
    };
    AddEnd(*FirstPoint, true);
    AddEnd(*SecondPoint, false);
    return Occupied;
}

// A widget that is placed or moved also keeps clear of the pillars that stand in the wall's body, whichever wall they
// lean on, or none, as when the wall was drawn through them; and, at a plain end or along the wall, of the walls that
// run into it, so that no widget stands astride a junction with a partition running through it. The refit of a
// changed wall does not push its widgets away from those.
std::vector<FWallRange> HomePartWall::GetFreeRanges(const HomePartWidget* Excluded) const
{
    const FWallRange Usable = GetUsableRange();
    std::vector<FWallRange> Occupied = GetOccupiedRanges(Usable, Excluded, true);
    const auto Occupy = [&](const std::optional<FWallRange>& Range) {
        if (!Range)
            return;
        const FWallRange Clipped = glm::clamp(*Range, Usable.x, Usable.y);
        if (Clipped.y - Clipped.x > LeastOverlap)
            InsertByStart(Occupied, Clipped);
    };

    // The walls and pillars of the storey, when the wall is one of the storey being edited; else those around it.
    const HomeLayerContent* Storey = UHomeModule::GetEditContent();
    if (Storey && std::ranges::none_of(Storey->Walls, [this](const WallPtr& Each) { return Each.get() == this; }))
        Storey = nullptr;
    std::vector<const HomePartWall*> Walls;
    std::vector<const HomePartWidgetAlone*> Pillars;
    const auto AddPillar = [&](const HomePartWidget* Widget) {
        const auto* Pillar = dynamic_cast<const HomePartWidgetAlone*>(Widget);
        if (Pillar && Pillar->IsPillar() && Pillar != Excluded && !Pillar->Outline.empty() &&
            std::ranges::find(Pillars, Pillar) == Pillars.end())
            Pillars.push_back(Pillar);
    };
    if (Storey) {
        for (const WallPtr& Wall : Storey->Walls)
            Walls.push_back(Wall.get());
        for (const WidgetPtr& Widget : Storey->AloneWidgets)
            AddPillar(Widget.get());
    } else {
        Walls.push_back(this);
        for (const PointPtr& End : {FirstPoint, SecondPoint})
            for (const WallPtr& Other : End->GetWalls())
                if (std::ranges::find(Walls, Other.get()) == Walls.end())
                    Walls.push_back(Other.get());
    }
    for (const HomePartWall* Wall : Walls)
        for (const auto& Standing : Wall->AloneWidgets.GetLiving())
            AddPillar(Standing.get());
    for (const HomePartWidgetAlone* Pillar : Pillars)
        Occupy(AlongBody(*this, Pillar->Outline));

    const auto IsPlainEnd = [](const HomePartPoint& End) { return !End.CornerWidget && End.WallUWidget.expired(); };
    const double Chord = GetChordLength();
    for (const HomePartWall* Other : Walls) {
        if (Other == this)
            continue;
        for (const PointPtr& End : {Other->FirstPoint, Other->SecondPoint}) {
            // An end of the other wall at one of this wall's points, or on its axis between them.
            const bool bShared = End == FirstPoint || End == SecondPoint;
            const double Along = GetProjectLength(End->Location);
            const bool bOnAxis = !bShared && Along > 0 && Along < Chord &&
                                 std::abs(glm::dot(End->Location - FirstPoint->Location, GetNormal())) <= FaceTouch;
            if ((bShared && IsPlainEnd(*End)) || bOnAxis)
                if (const auto Corners = EndCorners(*Other, *End))
                    Occupy(AlongBody(*this, *Corners));
        }
    }
    return UMathAloLibrary::GetFreeRanges(Occupied, Usable, LeastFreeLength);
}

bool HomePartWall::RefitWidgets()
{
    const WallPtr Self = GetWall();
    if (!Self)
        return true;
    const FWallRange Usable = GetUsableRange();
    float Low = Usable.x;
    float High = Usable.y;
    const float FullHigh = High;

    std::vector<FFitRecord> Records;
    FFitRecord First;
    FFitRecord Second;
    for (const auto& Widget : Widgets)
        InsertRecord(Records, {Widget->Position - Widget->HalfLength, Widget->Position + Widget->HalfLength, Widget});
    const auto AddEnd = [&](const HomePartPoint& End, bool bAtFirst) {
        const WidgetPtr AtEnd[] = {End.CornerWidget, End.WallUWidget.lock()};
        for (const WidgetPtr& Widget : AtEnd) {
            const float Length = Widget ? GetEndLength(*Widget, Self) : -1;
            if (Length <= 0)
                continue;
            const FFitRecord Record =
                bAtFirst ? FFitRecord{0, Length, Widget} : FFitRecord{FullHigh - Length, FullHigh, Widget};
            InsertRecord(Records, Record);
            (bAtFirst ? Low : High) = bAtFirst ? Length : FullHigh - Length;
            (bAtFirst ? First : Second) = Record;
        }
    };
    AddEnd(*FirstPoint, true);
    AddEnd(*SecondPoint, false);
    EndYield Yield(First, Second, Low, High);

    // From the second end back: each widget makes room for the one after it.
    FWallRange Neighbour(High, High);
    for (FFitRecord& Record : std::views::reverse(Records)) {
        const bool bInside = Low <= Record.Start && Record.End <= High;
        if (!Record.IsEndWidget()) {
            if (!bInside) {
                // Only what sticks out at the second end is pushed back; the first end is the forward pass's.
                if (Record.End <= Neighbour.x)
                    break;
                Record.Shift(-Yield.YieldSecond(Record.End - Neighbour.x));
            } else if (Record.End >= Neighbour.x && Record.Start <= Neighbour.y) {
                Record.Shift(-(std::min(Record.End, Neighbour.y) - std::max(Record.Start, Neighbour.x)));
            } else {
                break;
            }
        }
        Neighbour = {Record.Start, Record.End};
    }
    // From the first end on: what starts before the working range loses that part.
    for (FFitRecord& Record : Records) {
        if (Record.IsEndWidget())
            continue;
        if (Low <= Record.Start && Record.End <= High)
            break;
        Record.Start -= Yield.YieldFirst(Record.Start - Low);
    }
    // The end widgets between themselves and against the wall.
    if (First.IsEndWidget() && Second.IsEndWidget()) {
        const float Overlap = std::max(0.0f, std::min(First.End, Second.End) - std::max(First.Start, Second.Start));
        if (Overlap > 0) {
            if (const float Rest = Yield.YieldSecond(Overlap); std::abs(Rest) > 1e-8f)
                if (const float Last = Yield.YieldFirst(-Rest); std::abs(Last) > 1e-8f)
                    First.End += Last;
        }
    } else if (First.IsEndWidget()) {
        if (First.End > Usable.y)
            if (const float Rest = Yield.YieldFirst(Usable.y - First.End); std::abs(Rest) > 1e-8f)
                First.End += Rest;
    } else if (Second.IsEndWidget() && Second.Start < Usable.x) {
        if (const float Rest = Yield.YieldSecond(Usable.x - Second.Start); std::abs(Rest) > 1e-8f)
            Second.Start += Rest;
    }
    for (const FFitRecord& Record : Records)
        ApplyRecord(Record, Self);
    ApplyRecord(First, Self);
    ApplyRecord(Second, Self);
    return true;
}

void HomePartRoom::RemoveBeams()
{
    for (const auto& Standing : Widgets.GetLiving())
        if (!Standing->IsPillar())
            Standing->Remove();
}
