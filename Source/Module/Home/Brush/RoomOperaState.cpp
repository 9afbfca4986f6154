#include "Module/Home/Brush/RoomOperaState.h"

#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Stack/StackModule.h"

namespace {

// In cm: a rectangle narrower than this in either direction makes no room.
constexpr double Degenerate = 1e-4;

// Written before each side's length, which is that of its face towards the rectangle's middle.
const QString InsideLabel = QStringLiteral("内侧:");

void Redraw(const PartPtr& Part)
{
    if (Part && Part->bDirty)
        Part->UpdateProxy();
}

// A wall's first face lies on the side of its normal.
bool FacesMiddleFirst(const HomePartWall& Wall, const FVector2D& Middle)
{
    return glm::dot(Wall.GetNormal(), Wall.GetMiddle() - Middle) < 0;
}

} // namespace

int FRoomOperaState::GetOrientation(const FVector2D& A, const FVector2D& B, const FVector2D& C)
{
    const float Turn = static_cast<float>((B.y - A.y) * (C.x - B.x) - (C.y - B.y) * (B.x - A.x));
    return std::abs(Turn) <= 1e-7f ? 0 : Turn > 0 ? 1 : 2;
}

void FRoomOperaState::OnEnter()
{
    PreviewPoint = std::make_shared<HomePartPoint>(FVector2D(0), true);
}

void FRoomOperaState::OnMove(const FVector2D& Point)
{
    if (!PreviewPoint || Math::IsNearlyEqual(PreviewPoint->Location, Point, 1e-6))
        return;
    FVector2D Snapped = Point;
    Brush.SetPoint(nullptr, Snapped, SnapPoint, SnapWall);
    PreviewPoint->Location = Snapped;
    PreviewPoint->RelatedProxyChange();
    PreviewPoint->SignChange();
    if (PreviewWalls.size() == 4) {
        const PointPtr& P1 = PreviewWalls[0]->SecondPoint;
        const PointPtr& P2 = PreviewWalls[1]->SecondPoint;
        const PointPtr& P3 = PreviewWalls[2]->SecondPoint;
        P1->Location = {Snapped.x, Corner.y};
        P2->Location = {Corner.x, Snapped.y};
        P3->Location = Snapped;
        for (const PointPtr& Moved : {P1, P2, P3})
            Moved->RelatedProxyChange();
        OrientA = GetOrientation(Corner, P1->Location, P2->Location);
        OrientB = GetOrientation(Corner, Point, P2->Location);
        // The two sides that end at the moving corner show, and take typed, the length of the face inside the
        // rectangle. The two sides from the first corner show the same face, so that opposite sides read alike.
        PreviewWalls[2]->bMeasureFirstFace = OrientA == 2;
        PreviewWalls[3]->bMeasureFirstFace = OrientB == 1;
        const FVector2D Middle = (Corner + Snapped) / 2.0;
        for (int Side = 0; Side < 2; ++Side)
            PreviewWalls[Side]->bMeasureFirstFace = FacesMiddleFirst(*PreviewWalls[Side], Middle);
        for (const WallPtr& Wall : PreviewWalls)
            if (const TextProxyPtr Text = Wall->GetLengthText())
                Text->Prefix = InsideLabel;
        // A rectangle with a side through a door or window is shown so, and the click does not make it.
        const bool bCovers = std::ranges::any_of(PreviewWalls, [](const WallPtr& Wall) {
            return HomePartBrush::StandsInWidget(Wall->FirstPoint->Location, Wall->SecondPoint->Location,
                                                 Wall->WallWidth->Value);
        });
        for (const WallPtr& Wall : PreviewWalls) {
            Wall->bError = bCovers;
            Wall->RefreshState();
        }
        FocusEdge();
    }
    // They are drawn once the script has answered for them.
    for (const WallPtr& Wall : PreviewWalls)
        Wall->SignChange();
    Redraw(PreviewPoint);
}

void FRoomOperaState::FocusEdge() const
{
    if (PreviewWalls.size() < 4)
        return;
    if (const TextProxyPtr Text = PreviewWalls[bFocusEdgeY ? 2 : 3]->GetLengthText())
        Text->RequestFocus();
}

void FRoomOperaState::ToggleFocusEdge()
{
    if (PreviewWalls.size() < 4)
        return;
    bFocusEdgeY = !bFocusEdgeY;
    FocusEdge();
}

void FRoomOperaState::OnConfirm()
{
    if (!PreviewPoint)
        return;
    if (PreviewWalls.empty()) {
        if (!HomePartBrush::StandsInWidget(PreviewPoint->Location, PreviewPoint->Location,
                                           HomePartWall::DefaultHalfWidth))
            FirstCorner();
        return;
    }
    if (PreviewWalls.front()->bError)
        return;
    const FVector2D Size = PreviewPoint->Location - Corner;
    if (std::abs(Size.x) <= Degenerate || std::abs(Size.y) <= Degenerate)
        return;
    MakeWalls();
}

void FRoomOperaState::FirstCorner()
{
    // Every room begins with the same side: a Tab in the last one does not carry over.
    bFocusEdgeY = true;
    Corner = PreviewPoint->Location;
    const FVector2D At = PreviewPoint->Location;
    Brush.SetPoint(nullptr, Corner, SnapPoint, SnapWall);
    const PointPtr P0 = SnapPoint ? SnapPoint : std::make_shared<HomePartPoint>(At, true);
    const auto NewCorner = [&] { return std::make_shared<HomePartPoint>(At, true); };
    const PointPtr P1 = NewCorner();
    const PointPtr P2 = NewCorner();
    const PointPtr P3 = NewCorner();
    const std::pair<PointPtr, PointPtr> Sides[] = {{P0, P1}, {P0, P2}, {P1, P3}, {P2, P3}};
    for (int Side = 0; Side < 4; ++Side) {
        const bool bTyped = Side >= 2;
        const auto Wall = std::make_shared<HomePartWall>(Sides[Side].first, Sides[Side].second, true, bTyped);
        Wall->WallWidth->SetValue(HomePartWall::DefaultHalfWidth);
        Wall->bMeasureFirstFace = !bTyped;
        if (bTyped)
            Wall->OnLengthTyped.Bind(Wall.get(), [this](const FVector2D& Typed) { OnLengthTyped(Typed); });
        PreviewWalls.push_back(Wall);
    }
    for (int Side = 2; Side < 4; ++Side)
        PreviewWalls[Side]->RectangleSides = {PreviewWalls[2], PreviewWalls[3]};
    UStackModule::Get()->BeginStack("begin-new-room");
}

void FRoomOperaState::OnLengthTyped(const FVector2D& Typed)
{
    // The confirm removes the walls whose text is being committed.
    [[maybe_unused]] const WallList Keep = PreviewWalls;
    UHomeModule& Home = *UHomeModule::Get();
    Home.MoveBrushToPoint(Typed);
    Home.ConfirmBrushPoint();
}

void FRoomOperaState::MakeWalls()
{
    std::array<PointPtr, 4> Corners = {PreviewWalls[0]->FirstPoint, PreviewWalls[0]->SecondPoint,
                                       PreviewWalls[1]->SecondPoint,
                                       std::make_shared<HomePartPoint>(PreviewPoint->Location)};
    for (PointPtr& Each : Corners) {
        FVector2D At = Each->Location;
        Brush.SetPoint(nullptr, At, SnapPoint, SnapWall);
        if (SnapPoint)
            Each = SnapPoint;
        else if (SnapWall)
            Each = SnapWall->SplitNewPoint(glm::distance(SnapWall->FirstPoint->Location, Each->Location));
    }
    for (const PointPtr& Each : Corners)
        Each->SetPreview(false);
    const std::pair<int, int> Sides[] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
    WallList Made;
    for (const auto& [From, To] : Sides) {
        const PointPtr& A = Corners[From];
        const PointPtr& B = Corners[To];
        const bool bJoined = std::ranges::any_of(
            A->GetWalls(), [&](const WallPtr& Wall) { return Wall->FirstPoint == B || Wall->SecondPoint == B; });
        if (bJoined || A == B)
            continue;
        std::ranges::copy(Brush._LinkWallPoints(A, B, Math::SafeNormal(B->Location - A->Location, 1e-8)),
                          std::back_inserter(Made));
    }
    for (const WallPtr& Wall : Made)
        HomePartBrush::_SplitCrossWalls(Wall, false);
    SnapPoint = nullptr;
    SnapWall = nullptr;
    RemovePreviewWalls();
    UStackModule::Get()->EndStack("new-room");
}

void FRoomOperaState::RemovePreviewWalls()
{
    for (const WallPtr& Wall : std::exchange(PreviewWalls, {}))
        Wall->Remove();
}

void FRoomOperaState::OnCancel()
{
    RemovePreviewWalls();
    if (SnapPoint)
        SnapPoint->RelatedProxyChange();
    PreviewPoint = nullptr;
    SnapPoint = nullptr;
    SnapWall = nullptr;
    UStackModule::Get()->BeginStack("cannel-new-room");
}

void FRoomOperaState::OnExit()
{
    RemovePreviewWalls();
    if (const PointPtr Snapped = std::exchange(SnapPoint, nullptr))
        Snapped->RelatedProxyChange();
    SnapWall = nullptr;
    PreviewPoint = nullptr;
    Corner = FVector2D(0);
    bFocusEdgeY = true;
}

void FRoomOperaState::CollectPreviewParts(WallList& Walls) const
{
    for (const WallPtr& Wall : PreviewWalls)
        if (Wall->bDirty)
            Walls.push_back(Wall);
}
