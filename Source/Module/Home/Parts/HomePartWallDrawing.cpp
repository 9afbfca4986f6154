// A wall on the canvas: its outline, its dimensions, and the length that is typed into one of them.
#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "ModuleBase/Log/Log.h"

namespace {

constexpr double MillimetresPerCm = 10;
constexpr std::size_t OutlineCorners = 5;
// In cm from the face.
constexpr double TextGap = 8;
// In cm: about half of a length text as the plan shows it at its usual zoom.
constexpr double FaceTextHalfWidth = 25;
constexpr double DimensionGap = 5;
constexpr double WitnessLength = 7;
// In cm: how far across a face a room's side may lie and still run along it; also the shortest side that counts.
constexpr double AlongFace = 1;
// In cm: a side this much shorter than its face is the whole face.
constexpr double WholeFace = 0.5;
constexpr FLinearColor ChordColor{0, 0, 1};
constexpr FLinearColor ArcHeightColor{1, 0, 0};

float ToMillimetres(double Centimetres)
{
    return static_cast<float>(Centimetres * MillimetresPerCm);
}

double EdgeLength(std::span<const FVector> Outline, std::pair<int, int> Edge)
{
    return Edge.second < std::ssize(Outline) ? glm::distance(Outline[Edge.first], Outline[Edge.second]) : 0;
}

void PlaceText(FCanvasTextProxy& Text, double Length, const FVector2D& Location, const FVector2D& Normal)
{
    Text.SetValue(ToMillimetres(Length));
    Text.SetLocation(Location);
    Text.SetNormal(Normal);
}

void AddDimension(FCanvasLineProxy& Lines, const FVector2D& From, const FVector2D& To, const FVector2D& Normal)
{
    Lines.Segments.push_back({From + Normal * DimensionGap, To + Normal * DimensionGap});
    Lines.Segments.push_back({From, From + Normal * WitnessLength});
    Lines.Segments.push_back({To, To + Normal * WitnessLength});
}

void AddDimension(FCanvasLineProxy& Lines, std::span<const FVector> Outline, std::pair<int, int> Edge,
                  const FVector2D& Normal)
{
    if (Edge.second < std::ssize(Outline))
        AddDimension(Lines, FVector2D(Outline[Edge.first]), FVector2D(Outline[Edge.second]), Normal);
}

// Of a face: in cm from its first corner.
struct FRoomSide {
    double From = 0;
    double To = 0;
    const FCanvasMeshProxy* Floor = nullptr;
};

// Where the floors of the rooms beyond a face run along it, in order from its first corner; the pieces of one floor
// that meet are one side. Only the floors near the face are looked at.
std::vector<FRoomSide> FindRoomSides(const FVector2D& From, const FVector2D& To, const FVector2D& Normal)
{
    std::vector<FRoomSide> Sides;
    const double Length = glm::distance(From, To);
    if (Length < AlongFace)
        return Sides;
    const FVector2D Direction = (To - From) / Length;
    const auto Across = [&](const FVector2D& Point) { return glm::dot(Point - From, Normal); };
    const auto Along = [&](const FVector2D& Point) { return glm::dot(Point - From, Direction); };
    const auto AddAlong = [&](const FCanvasMeshProxy& Floor, const Geometry::PolygonWithHoles::Ring& Ring) {
        for (std::size_t Corner = 0; Corner < Ring.size(); ++Corner) {
            const FVector2D& A = Ring[Corner];
            const FVector2D& B = Ring[(Corner + 1) % Ring.size()];
            if (std::abs(Across(A)) > AlongFace || std::abs(Across(B)) > AlongFace)
                continue;
            const double Low = std::max(std::min(Along(A), Along(B)), 0.0);
            const double High = std::min(std::max(Along(A), Along(B)), Length);
            const FVector2D Beyond =
                From + Direction * ((Low + High) / 2) + Normal * ((Across(A) + Across(B)) / 2 + AlongFace);
            if (High - Low >= AlongFace && Floor.Region.Contains(Beyond))
                Sides.push_back({Low, High, &Floor});
        }
    };
    const FBox2D Reach = FBox2D::Around(std::array{From, To}).ExpandBy(AlongFace);
    UCanvasModule::Get()->ForEachFloorNear(Reach, [&](const FCanvasMeshProxy& Floor) {
        AddAlong(Floor, Floor.Region.GetOuter());
        for (const Geometry::PolygonWithHoles::Ring& Hole : Floor.Region.GetHoles())
            AddAlong(Floor, Hole);
    });
    std::ranges::sort(Sides, {}, &FRoomSide::From);
    std::vector<FRoomSide> Joined;
    for (const FRoomSide& Side : Sides)
        if (!Joined.empty() && Joined.back().Floor == Side.Floor && Side.From <= Joined.back().To + AlongFace)
            Joined.back().To = std::max(Joined.back().To, Side.To);
        else
            Joined.push_back(Side);
    return Joined;
}

// In cm: how much longer than its measured face the side is asked to be.
double GetTypedGrowth(const HomePartWall& Side)
{
    const double Measured = Side.GetMeasuredLength();
    const std::optional<float> Typed = Side.GetLengthTextValue();
    return !Typed || *Typed == ToMillimetres(Measured) ? 0 : *Typed / MillimetresPerCm - Measured;
}

// Both sides run towards the moving corner, and the corners' insets stay as they are.
FVector2D GetTypedCorner(const HomePartWall& Third, const HomePartWall& Fourth)
{
    return Fourth.SecondPoint->Location + Third.GetDirection() * GetTypedGrowth(Third) +
           Fourth.GetDirection() * GetTypedGrowth(Fourth);
}

} // namespace

void HomePartWall::RefreshState()
{
    const UHomeModule& Home = *UHomeModule::Get();
    ShowStateMaterial(bPreview ? Home.WallBrushMaterialMap : Home.WallMaterialMap);
}

void HomePartWall::UpdateProxy()
{
    if (!std::exchange(bDirty, false))
        return;
    if (!bPreview) {
        FirstPoint->UpdateProxy();
        SecondPoint->UpdateProxy();
    }
    if (!HasLiveProxy())
        BuildProxies();
    ResetResourceGeometry(Proxy->Geometry);
    if (DrawGeometry) {
        Proxy->Transform = DrawGeometry->Matrix;
        Proxy->Geometry.Vertices = DrawGeometry->Vertices;
        Proxy->Geometry.Triangles = DrawGeometry->Triangles;
    }
    Proxy->SignChange();
    UpdateTip();
}

void HomePartWall::BuildProxies()
{
    UCanvasModule& Canvas = *UCanvasModule::Get();
    Proxy = Canvas.NewMeshProxy(GetDrawDepth(CanvasDepth::Wall), EGeoSecondType::Wall);
    Proxy->OnUpdated.Add(this, &HomePartWall::UpdateTip);
    // A wall far from the edit may be the one that has just got a room beside it, or a partition across its room.
    Proxy->OnFloorsNearChange.Add(this, [this] {
        if (HasLiveProxy() && !bArc)
            UpdateTip();
    });
    TipLines = Canvas.NewLineProxy(GetDrawDepth(CanvasDepth::WallLines));
    for (int Key = 0; Key < TextCount; ++Key) {
        const TextProxyPtr Text = Canvas.NewTextProxy(GetDrawDepth(CanvasDepth::WallLines));
        Text->Prefix = Key == ChordText ? "弦长:" : Key == ArcHeightText ? "弧长:" : "";
        Text->Suffix = "mm";
        Texts[Key] = Text;
    }
    GetLengthText()->OnCommitted.Add(weak_from_this(), std::bind_front(&HomePartWall::LengthTextOnCommit, this));
    GetLengthText()->bEditable = bPreview && bLengthInput;
    RefreshState();
}

void HomePartWall::NativeReleaseProxy(bool bFromDestructor)
{
    if (!bFromDestructor)
        HomePartBase::NativeReleaseProxy(false);
    for (const PointPtr& End : {FirstPoint, SecondPoint})
        End->bDirty |= !End->Walls.empty();
    UCanvasModule* Canvas = UCanvasModule::Get();
    if (!Canvas)
        return;
    for (const std::weak_ptr<FCanvasTextProxy>& Text : std::exchange(Texts, {}))
        Canvas->ReleaseTextProxy(Text.lock());
    for (const std::weak_ptr<FCanvasTextProxy>& Text : std::exchange(SideTexts, {}))
        Canvas->ReleaseTextProxy(Text.lock());
    Canvas->ReleaseLineProxy(std::exchange(TipLines, {}).lock());
}

void HomePartWall::UpdateTip()
{
    const LineProxyPtr Lines = TipLines.lock();
    if (!Lines || std::ranges::any_of(Texts, [](const auto& Text) { return Text.expired(); }))
        return Log(ELogLevel::Trace, "destroy...");
    Lines->Reset();
    for (int Key = 0; Key < TextCount; ++Key)
        Texts[Key].lock()->SetVisible(bArc && Key >= ChordText);
    UsedSideTexts = 0;
    for (const std::weak_ptr<FCanvasTextProxy>& Text : SideTexts)
        if (const TextProxyPtr Side = Text.lock())
            Side->SetVisible(false);
    if (bArc)
        DrawArcTips(*Lines);
    else
        DrawFaceTips(*Lines);
}

void HomePartWall::DrawArcTips(FCanvasLineProxy& Lines) const
{
    const FVector2D Middle = GetMiddle();
    const FVector2D Normal = GetNormal();
    const FVector2D Inset = GetDirection() * static_cast<double>(WallWidth->Value);
    const double Chord = GetInnerChordLength();
    const double ArcHeight = Chord / 2 * Bulge;
    PlaceText(*Texts[ChordText].lock(), Chord, Middle, -Normal);
    // Signed by the side that the arc bulges to, as its grip and its record have it.
    PlaceText(*Texts[ArcHeightText].lock(), ArcHeight, Middle + Normal * ArcHeight / 2.0, Bulge > 0 ? -Normal : Normal);
    Lines.Segments.push_back(
        {FirstPoint->Location + Inset, SecondPoint->Location - Inset, ChordColor, ELineStyle::Dashed});
    Lines.Segments.push_back({Middle, Middle + Normal * ArcHeight, ArcHeightColor, ELineStyle::Dashed});
}

// A face is measured where it looks into a room; a wall without a room shows its second face. Where partitions divide
// the rooms beyond a face, each room's side is measured.
void HomePartWall::DrawFaceTips(FCanvasLineProxy& Lines) const
{
    if (!bPreview && DrawRoomSides(Lines))
        return;
    const FVector2D Anchor = GetFaceTextAnchor();
    const auto PlaceBeside = [&](ETextKey Key, double Length, const FVector2D& Normal) {
        const FVector2D Location = Anchor + Normal * (TextGap + WallWidth->Value);
        const TextProxyPtr Text = Texts[Key].lock();
        PlaceText(*Text, Length, Location, Normal);
        Text->EdgeLength = std::max(Length, Math::KindaSmallNumber);
        return !bPreview && UCanvasModule::Get()->IsCanvasMeshAt(Location);
    };
    // A wall being drawn that measures its first face stands its length and dimension beside that face, so that the
    // line drawn is the one whose length is read and typed.
    const bool bBesideFirst = bPreview && bMeasureFirstFace;
    const bool bRoomAtFirst = PlaceBeside(FirstFaceText, GetFirstFaceLength(), GetNormal());
    const bool bRoomAtSecond =
        PlaceBeside(SecondFaceText, GetMeasuredLength(), bBesideFirst ? GetNormal() : -GetNormal());
    if (bBesideFirst) {
        Texts[SecondFaceText].lock()->SetVisible(true);
        AddDimension(Lines, GetOutline(), {1, 2}, GetNormal());
    } else if (bRoomAtSecond || !bRoomAtFirst) {
        Texts[SecondFaceText].lock()->SetVisible(true);
        AddDimension(Lines, GetOutline(), FindSecondFaceEdge(), -GetNormal());
    }
    if (bRoomAtFirst) {
        Texts[FirstFaceText].lock()->SetVisible(true);
        AddDimension(Lines, GetOutline(), {1, 2}, GetNormal());
    }
}

// A wall drawn in the plan is cut where a partition meets it, and each piece measures its face; a wall opened whole
// from a file measures the same sides along its faces.
bool HomePartWall::DrawRoomSides(FCanvasLineProxy& Lines) const
{
    struct FFace {
        ETextKey Key;
        std::pair<int, int> Edge;
        FVector2D Normal;
        std::vector<FRoomSide> Sides;
    };
    const std::span<const FVector> Outline = GetOutline();
    std::array Faces{FFace{FirstFaceText, {1, 2}, GetNormal(), {}},
                     FFace{SecondFaceText, FindSecondFaceEdge(), -GetNormal(), {}}};
    bool bDivided = false;
    for (FFace& Face : Faces) {
        if (Face.Edge.second >= std::ssize(Outline))
            return false;
        Face.Sides = FindRoomSides(Outline[Face.Edge.first], Outline[Face.Edge.second], Face.Normal);
        bDivided |= Face.Sides.size() > 1 ||
                    (Face.Sides.size() == 1 &&
                     EdgeLength(Outline, Face.Edge) - (Face.Sides[0].To - Face.Sides[0].From) >= WholeFace);
    }
    if (!bDivided)
        return false;
    const FVector2D Start = FirstPoint->Location;
    const FVector2D Axis = GetDirection();
    for (const FFace& Face : Faces) {
        const FVector2D Corner = Outline[Face.Edge.first];
        const FVector2D Along = Math::SafeNormal(FVector2D(Outline[Face.Edge.second]) - Corner);
        for (std::size_t Place = 0; Place < Face.Sides.size(); ++Place) {
            const FVector2D From = Corner + Along * Face.Sides[Place].From;
            const FVector2D To = Corner + Along * Face.Sides[Place].To;
            const double Length = Face.Sides[Place].To - Face.Sides[Place].From;
            // Beside the side, as far from the axis as a whole face's length stands.
            const FVector2D Location =
                GetPointAtLength(GetTextPlace(glm::dot(From - Start, Axis), glm::dot(To - Start, Axis))) +
                Face.Normal * (TextGap + WallWidth->Value);
            const TextProxyPtr Text = TakeSideText(Face.Key, Place);
            PlaceText(*Text, Length, Location, Face.Normal);
            Text->EdgeLength = std::max(Length, Math::KindaSmallNumber);
            Text->SetVisible(true);
            AddDimension(Lines, From, To, Face.Normal);
        }
    }
    return true;
}

// The first side of a face takes the face's own text.
TextProxyPtr HomePartWall::TakeSideText(ETextKey Key, std::size_t Place) const
{
    if (Place == 0)
        return Texts[Key].lock();
    if (UsedSideTexts == SideTexts.size())
        SideTexts.emplace_back();
    TextProxyPtr Text = SideTexts[UsedSideTexts++].lock();
    if (!Text) {
        Text = UCanvasModule::Get()->NewTextProxy(GetDrawDepth(CanvasDepth::WallLines));
        Text->Suffix = "mm";
        SideTexts[UsedSideTexts - 1] = Text;
    }
    return Text;
}

std::vector<TextProxyPtr> HomePartWall::GetShownLengths() const
{
    std::vector<TextProxyPtr> Shown;
    for (const std::weak_ptr<FCanvasTextProxy>& Weak : {Texts[SecondFaceText], Texts[FirstFaceText]})
        if (const TextProxyPtr Text = Weak.lock(); Text && Text->bVisible)
            Shown.push_back(Text);
    for (const std::weak_ptr<FCanvasTextProxy>& Weak : SideTexts)
        if (const TextProxyPtr Text = Weak.lock(); Text && Text->bVisible)
            Shown.push_back(Text);
    return Shown;
}

FVector2D HomePartWall::GetFaceTextAnchor() const
{
    return bArc ? GetMiddle() : GetPointAtLength(GetTextPlace(0, GetChordLength()));
}

double HomePartWall::GetTextPlace(double From, double To) const
{
    const double Middle = (From + To) / 2;
    const auto Covers = [&](const auto& Widget) {
        return std::abs(Widget->Position - Middle) < Widget->HalfLength + FaceTextHalfWidth;
    };
    if (std::ranges::none_of(Widgets, Covers))
        return Middle;
    double Low = 0, High = 0;
    for (const FWallRange& Free : GetFreeRanges(nullptr)) {
        const double FreeLow = std::max<double>(Free.x, std::min(From, To));
        const double FreeHigh = std::min<double>(Free.y, std::max(From, To));
        if (FreeHigh - FreeLow > High - Low)
            std::tie(Low, High) = std::pair(FreeLow, FreeHigh);
    }
    return High - Low < 2 * FaceTextHalfWidth ? Middle : (Low + High) / 2;
}

std::span<const FVector> HomePartWall::GetOutline() const
{
    if (!DrawGeometry)
        return {};
    return std::span(DrawGeometry->Vertices).first(std::min(DrawGeometry->Vertices.size(), OutlineCorners));
}

std::pair<int, int> HomePartWall::FindSecondFaceEdge() const
{
    const std::span<const FVector> Outline = GetOutline();
    for (int Corner = 0; Corner + 1 < std::ssize(Outline); ++Corner)
        if (glm::dot(GetDirection(), Math::SafeNormal(FVector2D(Outline[Corner] - Outline[Corner + 1]))) >=
            ParallelCosine)
            return {Corner, Corner + 1};
    // No edge runs against the wall while it has no length, or has turned since its outline came.
    return Outline.size() == OutlineCorners ? std::pair(3, 4) : std::pair(0, 1);
}

double HomePartWall::GetFirstFaceLength() const
{
    return bArc ? 0 : EdgeLength(GetOutline(), {1, 2});
}

double HomePartWall::GetSecondFaceLength() const
{
    return bArc ? 0 : EdgeLength(GetOutline(), FindSecondFaceEdge());
}

double HomePartWall::GetInnerChordLength() const
{
    return bArc ? std::abs(GetChordLength() - 2 * WallWidth->Value) : 0;
}

std::optional<float> HomePartWall::GetLengthTextValue() const
{
    const TextProxyPtr Text = GetLengthText();
    const float* Number = Text ? std::get_if<float>(&Text->EditValue) : nullptr;
    return Number ? std::optional(*Number) : std::nullopt;
}

void HomePartWall::LengthTextOnCommit(const FCanvasTextValue& Value)
{
    const float* Typed = std::get_if<float>(&Value);
    if (!bPreview || !Typed)
        return;
    const WallPtr Third = RectangleSides[0].lock();
    const WallPtr Fourth = RectangleSides[1].lock();
    OnLengthTyped.ExecuteIfBound(Third && Fourth ? GetTypedCorner(*Third, *Fourth)
                                                 : GetTypedEnd(*Typed / MillimetresPerCm));
}

// The second face gets the length; its ends keep their offsets from the chord's.
FVector2D HomePartWall::GetTypedEnd(double Length) const
{
    const std::span<const FVector> Outline = GetOutline();
    if (Outline.size() < OutlineCorners)
        return GetPointAtLength(Length);
    const auto [AtSecond, AtFirst] = FindSecondFaceEdge();
    return GetPointAtLength(GetProjectLength(Outline[AtFirst]) + Length + GetChordLength() -
                            GetProjectLength(Outline[AtSecond]));
}
