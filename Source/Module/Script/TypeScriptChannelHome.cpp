#include "Module/Script/TypeScriptChannelHome.h"

#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidget.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Script/ScriptApi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

namespace {

// A tenth of a millimetre, and the angle of that over a hundred metres.
constexpr double Near = 0.01;
constexpr double Turn = 1e-6;

// A stretch of an outline's edge along a line.
struct FRun {
    double From;
    double To;
    // +1 when the outline runs along the line, -1 against it.
    int Sense;
};

// A line that edges of the outlines lie on, with the stretches of them that lie there.
struct FLine {
    FVector2D Along;
    double Offset;
    std::vector<FRun> Runs;
};

using FLines = std::map<std::pair<long long, long long>, FLine>;

// The edges of every outline, each put on its line. Outlines with fewer than three corners or with corners beyond a
// home are left out.
FLines GatherEdgesByLine(const std::vector<FHole2D>& Outlines)
{
    FLines Lines;
    for (const FHole2D& Outline : Outlines) {
        const std::vector<FVector2D>& Ring = Outline.Hole;
        if (Ring.size() < 3 || !std::ranges::all_of(Ring, [](const FVector2D& P) {
                return std::isfinite(P.x) && std::isfinite(P.y) && std::abs(P.x) < 1e9 && std::abs(P.y) < 1e9;
            }))
            continue;
        double Area = 0;
        for (std::size_t Corner = 0; Corner < Ring.size(); ++Corner)
            Area += Math::Cross(Ring[Corner], Ring[(Corner + 1) % Ring.size()]);
        // Every outline taken anticlockwise, so that two that meet run along their shared edge in turn.
        const int Winding = Area < 0 ? -1 : 1;
        for (std::size_t Corner = 0; Corner < Ring.size(); ++Corner) {
            const FVector2D A = Ring[Corner];
            const FVector2D B = Ring[(Corner + 1) % Ring.size()];
            const double Length = glm::distance(A, B);
            if (Length <= Near)
                continue;
            FVector2D Along = (B - A) / Length;
            int Sense = Winding;
            if (Along.x < -Turn || (std::abs(Along.x) <= Turn && Along.y < 0)) {
                Along = -Along;
                Sense = -Sense;
            }
            const double Offset = Math::Cross(Along, A);
            const std::pair Key{std::llround(std::atan2(Along.y, Along.x) / Turn), std::llround(Offset / Near)};
            FLine& Line = Lines.try_emplace(Key, FLine{Along, Offset, {}}).first->second;
            const auto [From, To] = std::minmax(glm::dot(Line.Along, A), glm::dot(Line.Along, B));
            Line.Runs.push_back({From, To, Sense});
        }
    }
    return Lines;
}

// The stretches of one line that outlines run along more in one sense than the other, joined where they touch.
void AddOuterEdgesOfLine(const FLine& Line, std::vector<std::pair<FVector2D, FVector2D>>& Edges)
{
    std::vector<double> Stops;
    for (const FRun& Run : Line.Runs)
        Stops.insert(Stops.end(), {Run.From, Run.To});
    std::ranges::sort(Stops);
    const FVector2D Across{-Line.Along.y, Line.Along.x};
    const auto At = [&](double S) { return Line.Along * S + Across * Line.Offset; };
    std::optional<double> Start;
    double End = 0;
    for (std::size_t Stop = 0; Stop + 1 < Stops.size(); ++Stop) {
        const double From = Stops[Stop];
        const double To = Stops[Stop + 1];
        if (To - From <= Near)
            continue;
        const double Middle = (From + To) / 2;
        int Sense = 0;
        for (const FRun& Run : Line.Runs)
            if (Run.From < Middle && Middle < Run.To)
                Sense += Run.Sense;
        if (Sense != 0 && Start && From - End <= Near) {
            End = To;
            continue;
        }
        if (Start)
            Edges.emplace_back(At(*Start), At(End));
        Start.reset();
        if (Sense != 0) {
            Start = From;
            End = To;
        }
    }
    if (Start)
        Edges.emplace_back(At(*Start), At(End));
}

// The outline of what the outlines cover together: where two of them meet, the edge they share lies inside and is
// left out; where they overlap, their edges are drawn once; edges along one line are joined.
std::vector<std::pair<FVector2D, FVector2D>> GetOuterEdges(const std::vector<FHole2D>& Outlines)
{
    std::vector<std::pair<FVector2D, FVector2D>> Edges;
    for (const auto& [Key, Line] : GatherEdgesByLine(Outlines))
        AddOuterEdgesOfLine(Line, Edges);
    return Edges;
}

} // namespace

void UTypeScriptChannelHome::Describe(ScriptApi& Api)
{
    using Self = UTypeScriptChannelHome;
    Api.Class<Self>()
        .Function("BuildScene", &Self::BuildScene, "InGeometryList", "InLibraryList")
        .Function("AddToScene", &Self::AddToScene, "InGeometryList", "InLibraryList")
        .Function("SetEditWall", &Self::SetEditWall, "InWall")
        .Function("SetEditRoom", &Self::SetEditRoom, "InRoom", "bRemove")
        .Function("SetEditWidget", &Self::SetEditWidget, "InWidget")
        .Function("SetEditBracing", &Self::SetEditBracing, "InWidget")
        .Function("SetEditOver", &Self::SetEditOver)
        .Function("SetLowerGuide", &Self::SetLowerGuide, "InOutlines")
        .Function("InitLayer", &Self::InitLayer, "InZList")
        .Function("SetLayerHeight", &Self::SetLayerHeight, "NewLayerHeight")
        .Function("SetLayerRoomCache", &Self::SetLayerRoomCache, "InList")
        .Function("GetLayerGobalHeight", &Self::GetLayerGobalHeight)
        .Function("GetLayerHeight", &Self::GetLayerHeight)
        .Function("GetLayerInfo", &Self::GetLayerInfo, "OutLayerId", "OutLayerZ", "OutNextLayerZ", "OutHaveNext")
        .Function("GetLayerRange", &Self::GetLayerRange, "InLayer", "OutLayerZ", "OutNextLayerZ", "OutHaveNext")
        .Function("GetSpecialLayerZ", &Self::GetSpecialLayerZ, "InLayer")
        .Function("VerifyRoomElems", &Self::VerifyRoomElems)
        .Delegate("OnDeleteObject", &Self::OnDeleteObject, "InID")
        .Delegate("OnDoWorkWall", &Self::OnDoWorkWall, "RefWallList", "RefRoomList", "Layer")
        .Delegate("OnDoWorkWidget", &Self::OnDoWorkWidget, "RefWidgetList", "LayerZ")
        .Delegate("OnSetEditLayer", &Self::OnSetEditLayer, "InLayer")
        .Delegate("OnDoBuildScene", &Self::OnDoBuildScene, "InParse")
        .Delegate("OnBuildSceneSlice", &Self::OnBuildSceneSlice)
        .Delegate("Delegate_GetAllRoomElems", &Self::Delegate_GetAllRoomElems)
        .Delegate("OnAddHomeStack", &Self::OnAddHomeStack, "InLayer", "OutRefusal")
        .Delegate("OnUndoHomeStack", &Self::OnUndoHomeStack)
        .Delegate("OnRedoHomeStack", &Self::OnRedoHomeStack)
        .Delegate("OnAddStoreysStack", &Self::OnAddStoreysStack)
        .Delegate("OnParseWallRoom", &Self::OnParseWallRoom)
        .Delegate("OnUpdateLayerHeight", &Self::OnUpdateLayerHeight, "OldGlobalLayerHeight", "NewGlobalLayerHeight",
                  "OldHeight", "NewHeight")
        .Delegate("OnRemoveLayer", &Self::OnRemoveLayer, "GlobalLayerHeight", "InHeight")
        .Delegate("OnClearStack", &Self::OnClearStack, "InLayer");
}

QString UTypeScriptChannelHome::AddHomeStack(int Layer) const
{
    Log(ELogLevel::Trace, "AddHomeStack");
    QString Refusal;
    OnAddHomeStack.ExecuteIfBound(Layer, Refusal);
    return Refusal;
}

bool UTypeScriptChannelHome::UndoHomeStack() const
{
    Log(ELogLevel::Trace, "OnUndo");
    return OnUndoHomeStack.ExecuteIfBound().value_or(false);
}

bool UTypeScriptChannelHome::RedoHomeStack() const
{
    Log(ELogLevel::Trace, "OnRedo");
    return OnRedoHomeStack.ExecuteIfBound().value_or(false);
}

void UTypeScriptChannelHome::AddStoreysStack() const
{
    OnAddStoreysStack.ExecuteIfBound();
}

namespace {

// In cm: record ends this near a point of the layer are that point.
constexpr double SamePoint = 0.1;

// The points of the edited plan's walls in cells of twice the nearness, so that each of the walls that the script
// sends as the plan is entered finds its ends among the walls before it in constant time, not in a look over them all.
// It holds a batch of walls: the script sends a whole plan and then ends it, and points may move between batches.
class FPointFinder {
public:
    // The point of the walls within SamePoint of the location, else a new one. Of several, that of the last wall
    // wins, and of one wall its first point.
    PointPtr Find(const HomeLayerContent& Content, const FVector2D& Location)
    {
        // A batch that ended without its close, or another plan at the same address, starts afresh.
        if (&Content != Indexed || Content.Walls.size() < Count ||
            (Count > 0 && Content.Walls[Count - 1] != LastIndexed.lock()))
            Forget();
        Indexed = &Content;
        for (; Count < Content.Walls.size(); ++Count) {
            const HomePartWall& Wall = *Content.Walls[Count];
            Enter(Wall.SecondPoint, 2 * Count);
            Enter(Wall.FirstPoint, 2 * Count + 1);
            LastIndexed = Content.Walls[Count];
        }
        const auto [CellX, CellY] = CellOf(Location);
        const Entry* Found = nullptr;
        for (std::int64_t X = CellX - 1; X <= CellX + 1; ++X)
            for (std::int64_t Y = CellY - 1; Y <= CellY + 1; ++Y) {
                const auto Entries = Cells.find({X, Y});
                if (Entries == Cells.end())
                    continue;
                for (const Entry& Each : Entries->second)
                    if ((!Found || Each.Order > Found->Order) && IsNear(*Each.Point, Location))
                        Found = &Each;
            }
        return Found ? Found->Point : std::make_shared<HomePartPoint>(Location);
    }

    void Forget()
    {
        Indexed = nullptr;
        Count = 0;
        LastIndexed.reset();
        Cells.clear();
    }

private:
    struct Entry {
        PointPtr Point;
        // Later walls, and first points within a wall, come later.
        std::size_t Order;
    };
    using Cell = std::pair<std::int64_t, std::int64_t>;
    struct CellHash {
        std::size_t operator()(const Cell& Key) const
        {
            return std::hash<std::int64_t>()(Key.first) * 1000003 ^ std::hash<std::int64_t>()(Key.second);
        }
    };

    static bool IsNear(const HomePartPoint& Point, const FVector2D& Location)
    {
        return std::abs(Point.Location.x - Location.x) <= SamePoint &&
               std::abs(Point.Location.y - Location.y) <= SamePoint;
    }

    // Far beyond any plan; a coordinate beyond it shares the outermost cells.
    static Cell CellOf(const FVector2D& Location)
    {
        static constexpr double Farthest = 1e15;
        const auto Along = [](double Value) {
            const double Place = std::floor(Value / (2 * SamePoint));
            return static_cast<std::int64_t>(std::isnan(Place) ? 0 : std::clamp(Place, -Farthest, Farthest));
        };
        return {Along(Location.x), Along(Location.y)};
    }

    void Enter(const PointPtr& Point, std::size_t Order) { Cells[CellOf(Point->Location)].push_back({Point, Order}); }

    const HomeLayerContent* Indexed = nullptr;
    // Of the content's walls, those whose points are in the cells, and the last of them.
    std::size_t Count = 0;
    std::weak_ptr<HomePartWall> LastIndexed;
    std::unordered_map<Cell, std::vector<Entry>, CellHash> Cells;
};

FPointFinder PointFinder;

// The layer of the edited level, also outside the plan.
LayerPtr GetCurrentLayer()
{
    const HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    return Layers.GetLayer(Layers.EditLevel);
}

} // namespace

void UTypeScriptChannelHome::BuildScene(const std::vector<FResourceGeometry>& InGeometryList,
                                        const std::vector<FResourceLibrary>& InLibraryList) const
{
    HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    Layers.DropElementActors();
    AddToScene(InGeometryList, InLibraryList);
    Layers.OnElementActorsChange.Broadcast();
}

void UTypeScriptChannelHome::AddToScene(const std::vector<FResourceGeometry>& InGeometryList,
                                        const std::vector<FResourceLibrary>& InLibraryList) const
{
    HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    Log(ELogLevel::Trace,
        QString("AddToScene geometries:%1 libraries:%2").arg(InGeometryList.size()).arg(InLibraryList.size()));
    UElementModule& Elements = *UElementModule::Get();
    // Cut by storey as the home already is: the rest of a build over frames comes after the cut was made.
    const bool bCut = Elements.GetLayerRange().IsActive();
    // A failed element is left out: the map holds only what exists.
    const auto Enter = [&](int Id, AElementActor* Actor) {
        if (!Actor)
            return Log(ELogLevel::Error, QString("no home element %1").arg(Id));
        Layers.EnterElementActor(Id, Actor);
        Actor->bRangeCut = bCut;
        Actor->UpdateHidden();
    };
    for (const FResourceGeometry& Geometry : InGeometryList)
        Enter(Geometry.ObjectID, Elements.NewElement(EElementActorType::Home,
                                                     FGeometryInit{std::make_shared<FResourceGeometry>(Geometry)}));
    for (const FResourceLibrary& Library : InLibraryList)
        Enter(Library.ObjectID, Elements.NewElement(EElementActorType::Library, FLibraryInit{Library}));
}

void UTypeScriptChannelHome::ChangeHomeScene(std::vector<AElementActor*>& OutActors,
                                             const std::vector<int>& InDeleteList,
                                             const std::vector<FResourceLibrary>& InLibraryList) const
{
    HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    Layers.FinishBuilding();
    for (const int Id : InDeleteList) {
        const auto Found = Layers.ElementActors.find(Id);
        if (Found == Layers.ElementActors.end()) {
            Log(ELogLevel::Notice, QString("no actor %1").arg(Id));
            continue;
        }
        AElementActor* Actor = Found->second.Get();
        Layers.ElementActors.erase(Found);
        HomeLayerManager::DropElementActor(Id, Actor);
    }
    OutActors.clear();
    for (const FResourceLibrary& Library : InLibraryList) {
        AElementActor* Actor = UElementModule::Get()->NewElement(EElementActorType::Library, FLibraryInit{Library});
        if (!Actor) {
            Log(ELogLevel::Error, QString("no home element %1").arg(Library.ObjectID));
            continue;
        }
        Layers.EnterElementActor(Library.ObjectID, Actor);
        OutActors.push_back(Actor);
    }
    Layers.OnElementActorsChange.Broadcast();
}

void UTypeScriptChannelHome::SetEditWall(const FHomeWorkWall& InWall) const
{
    UHomeModule& Home = *UHomeModule::Get();
    HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content)
        return Log(ELogLevel::Error, "UTypeScriptChannelHome::SetEditWall");
    const PointPtr Start = PointFinder.Find(*Content, FVector2D(InWall.StartPoint));
    const PointPtr End = PointFinder.Find(*Content, FVector2D(InWall.EndPoint));
    // Ends that join one point make no wall, which would run from that point to itself.
    if (Start == End)
        return Log(ELogLevel::Warning, "UTypeScriptChannelHome::SetEditWall", QString::number(InWall.ID));
    Home.NewWall(Start, End)->SetWorkInfo(InWall, true);
}

void UTypeScriptChannelHome::SetEditRoom(const FHomeWorkRoom& InRoom, bool bRemove) const
{
    HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content)
        return Log(ELogLevel::Error, "UTypeScriptChannelHome::SetEditRoom");
    if (bRemove) {
        if (const auto Found = Content->Rooms.find(InRoom.ID); Found != Content->Rooms.end()) {
            const RoomPtr Room = Found->second;
            Content->Rooms.erase(Found);
            Room->Remove();
        }
        return;
    }
    const auto Room = std::make_shared<HomePartRoom>();
    if (const auto Found = Content->Rooms.find(InRoom.ID); Found != Content->Rooms.end()) {
        const RoomPtr Old = Found->second;
        Content->Rooms.erase(Found);
        Old->Remove();
    }
    Content->Rooms[InRoom.ID] = Room;
    Room->SetWorkInfo(InRoom, true);
}

void UTypeScriptChannelHome::SetEditWidget(const FHomeWorkWidget& InWidget) const
{
    if (!UHomeModule::GetEditContent())
        return Log(ELogLevel::Error, "UTypeScriptChannelHome::SetEditWidget");
    if (HomePartWidget::GetPlaceTypeFor(InWidget.Type) == EHomeWidgetPlaceType::Alone)
        return SetEditBracing(InWidget);
    // Its wall, point or walls hold it once it is placed.
    UHomeModule::NewWidgetPart(InWidget.Type, false)->SetWorkInfo(InWidget, true);
}

void UTypeScriptChannelHome::SetEditBracing(const FHomeWorkWidget& InWidget) const
{
    if (!UHomeModule::GetEditContent())
        return Log(ELogLevel::Error, "UTypeScriptChannelHome::SetEditBracing");
    const WidgetPtr Widget = UHomeModule::NewWidgetPart(InWidget.Type, false);
    Widget->SetWorkInfo(InWidget, true);
    UHomeModule::Get()->AddAloneWidget(Widget);
}

void UTypeScriptChannelHome::SetEditOver() const
{
    PointFinder.Forget();
    HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content)
        return;
    // Rooms first: a beam finds its span only in a room that is drawn.
    bool bRoomChanged = false;
    for (const auto& [Id, Room] : Content->Rooms) {
        bRoomChanged |= Room->bDirty;
        Room->UpdateProxy();
    }
    for (const WallPtr& Wall : WallList(Content->Walls))
        Wall->UpdateProxy();
    for (const WidgetPtr& Widget : UHomeModule::Get()->GetLayerWidgets()) {
        if (bRoomChanged && Widget->WidgetType == EHomeWidgetType::Beam)
            Widget->SignChange();
        Widget->UpdateProxy();
    }
}

void UTypeScriptChannelHome::SetLowerGuide(const std::vector<FHole2D>& InOutlines) const
{
    // Faint enough to tell from the walls being drawn, dark enough to trace over a room's fill.
    const FLinearColor GuideColor = FLinearColor::FromSrgb({.B = 168, .G = 160, .R = 154});
    HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content)
        return Log(ELogLevel::Error, "UTypeScriptChannelHome::SetLowerGuide");
    if (!Content->LowerGuide || !Content->LowerGuide->bAlive)
        Content->LowerGuide = UCanvasModule::Get()->NewLineProxy(CanvasDepth::LowerGuide);
    FCanvasLineProxy& Guide = *Content->LowerGuide;
    Guide.Reset();
    // The walls of one storey meet and overlap: each edge is drawn once, and only where it bounds them.
    for (const auto& [Start, End] : GetOuterEdges(InOutlines))
        Guide.Segments.push_back({.Start = Start, .End = End, .Color = GuideColor, .Style = ELineStyle::Dashed});
}

void UTypeScriptChannelHome::InitLayer(std::vector<int> InZList) const
{
    HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    Layers.ReleaseEditLayer();
    std::ranges::sort(InZList);
    const auto Below = static_cast<int>(std::ranges::count_if(InZList, [](int Z) { return Z < 0; }));
    Layers.Layers.clear();
    for (std::size_t Index = 0; Index + 1 < InZList.size(); ++Index) {
        const auto Level = static_cast<int>(Index) - Below;
        const auto Layer = std::make_shared<HomeLayer>(Layers, Level);
        const auto Height = static_cast<float>(InZList[Index + 1] - InZList[Index]) - HomeLayer::Gap;
        Layer->Height->Value = Layer->Height->AppliedValue = Layer->AppliedHeight = Height;
        Layers.Layers.push_back(Layer);
    }
    if (Layers.Layers.empty())
        Layers.Layers.push_back(std::make_shared<HomeLayer>(Layers, 0));
    Layers.EditLevel = 0;
    Layers.UpdateLayerOrder();
    Layers.RecordedLayout = Layers.TakeLayout();
}

void UTypeScriptChannelHome::SetLayerHeight(float NewLayerHeight) const
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content)
        return;
    Content->Layer->Height->SetValue(NewLayerHeight);
    UHomeModule::Get()->LayerManager->UpdateLayerOrder();
}

void UTypeScriptChannelHome::SetLayerRoomCache(const std::vector<FHomeRoomCache>& InList) const
{
    const HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    for (const LayerPtr& Layer : Layers.Layers)
        Layer->RoomCaches.clear();
    for (const FHomeRoomCache& Cache : InList)
        if (const LayerPtr Layer = Layers.GetLayerAtHeight(Cache.FloorZ)) {
            // Mouldings turn each boundary into one winding before they first run along it.
            Layer->RoomCaches.push_back(std::make_shared<FHomeRoomCache>(Cache));
            Layer->RoomCaches.back()->bCheckOrientation = true;
        }
}

float UTypeScriptChannelHome::GetLayerGobalHeight() const
{
    const LayerPtr Layer = GetCurrentLayer();
    return Layer ? Layer->GetGlobalHeight() : 0;
}

float UTypeScriptChannelHome::GetLayerHeight() const
{
    const LayerPtr Layer = GetCurrentLayer();
    return Layer ? Layer->Height->Value : HomeLayer::DefaultHeight;
}

bool UTypeScriptChannelHome::GetLayerInfo(int& OutLayerId, float& OutLayerZ, float& OutNextLayerZ,
                                          bool& OutHaveNext) const
{
    const LayerPtr Current = GetCurrentLayer();
    if (!Current)
        return false;
    OutLayerId = Current->Level;
    OutLayerZ = Current->GetGlobalHeight();
    bool bFound = false;
    for (const LayerPtr& Layer : UHomeModule::Get()->LayerManager->Layers) {
        if (Layer->Level == OutLayerId) {
            OutLayerZ = Layer->GetGlobalHeight();
            bFound = true;
        } else if (Layer->Level == OutLayerId + 1) {
            OutNextLayerZ = Layer->GetGlobalHeight();
            OutHaveNext = true;
        }
    }
    return bFound;
}

bool UTypeScriptChannelHome::GetLayerRange(int InLayer, float& OutLayerZ, float& OutNextLayerZ, bool& OutHaveNext) const
{
    OutHaveNext = false;
    bool bFound = false;
    for (const LayerPtr& Layer : UHomeModule::Get()->LayerManager->Layers) {
        if (Layer->Level == InLayer) {
            OutLayerZ = Layer->GetGlobalHeight();
            bFound = true;
        } else if (Layer->Level == InLayer + 1) {
            OutNextLayerZ = Layer->GetGlobalHeight();
            OutHaveNext = true;
        }
    }
    return bFound;
}

float UTypeScriptChannelHome::GetSpecialLayerZ(int InLayer) const
{
    const LayerPtr Layer = UHomeModule::Get()->LayerManager->GetLayer(InLayer);
    return Layer ? Layer->GetGlobalHeight() : 0;
}

void UTypeScriptChannelHome::VerifyRoomElems() const
{
    HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content || UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene)
        return;
    // Without an answer nothing is known to be gone.
    const std::optional<std::vector<FHomeWorkRoom>> Known = Delegate_GetAllRoomElems.ExecuteIfBound();
    if (!Known)
        return;
    std::vector<RoomPtr> Gone;
    for (const auto& [Id, Room] : Content->Rooms)
        if (std::ranges::none_of(*Known, [Id](const FHomeWorkRoom& Each) { return Each.ID == Id; }))
            Gone.push_back(Room);
    for (const RoomPtr& Room : Gone) {
        Content->Rooms.erase(Room->Id);
        Room->Remove();
    }
}
