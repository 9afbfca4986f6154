#pragma once

#include "Module/Home/AidedPoints/ElementAidedPointAssistant.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Platform/Core/Geometry.h"

struct FHomeWorkWall;

struct FWallNearestPoint {
    FVector2D Position{0};
    // Along the chord from the first point.
    double Distance = 0;
    // Set when the position is an end of the wall.
    PointPtr EndPoint;
};

// Names the end point when a corner of the outline was hit, and the wall when a side was.
struct FWallOutlineSnap {
    FVector2D Position{0};
    // From the position that was asked about.
    double Distance = 0;
    PointPtr EndPoint;
    WallPtr Wall;
};

struct FWallSplit {
    PointPtr Point;
    WallPtr Wall;
};

// A stretch of a wall: from x to y, in cm along the chord from the first point.
using FWallRange = FVector2f;

// Joins two points, straight or as an arc over the chord between them. Every query works on the chord. The first
// face lies on the side of the normal, the second on the other.
class HomePartWall : public HomePartBase, public IElementAidedPointAssistant {
public:
    static constexpr float DefaultHalfWidth = 12;
    // Directions within about one degree count as parallel.
    static constexpr double ParallelCosine = 0.999845027923584;
    static bool IsParallel(const FVector2D& A, const FVector2D& B)
    {
        return std::abs(glm::dot(A, B)) >= ParallelCosine;
    }

    // Enters the wall neither at its points nor in the layer: UHomeModule::NewWall does.
    HomePartWall(PointPtr First, PointPtr Second, bool bInPreview = false, bool bInLengthInput = true);
    ~HomePartWall() override;

    ParamValueList GetParamList() const override { return {WallWidth}; }
    FVector2D GetScreenPosition() const override { return ProjectToScreen(GetMiddle()); }
    bool HasShape() const override { return true; }
    void ApplyBrushValue(const PartPtr& Brush) override;
    void ParamValueOnChange(const ParamValuePtr& Param) override;
    void ParamValueOnApply(const ParamValuePtr& Param) override;
    bool GetBoundBox(FVector2D& OutCenter, FVector2D& OutSize) const override;
    void GetWorkInfo(FHomeWorkWall& OutRecord);
    // Takes the id and the outline; with bApplyValues also width, height and arc.
    void SetWorkInfo(const FHomeWorkWall& Record, bool bApplyValues);
    // Flags this wall and all that is drawn from it, and refits its widgets.
    void RelatedProxyChange();

    // The grip that bends an arc.
    void RefreshAidedPoints() override;
    int GetAidedPointCount() const override { return bArc ? 1 : 0; }
    bool IsAidedPointEnabled() const override { return bArc; }
    void UpdateAidedEditPoints() override;
    FVector2D GetAidedPointConstraintDirection(int Index) const override;
    void ApplyAidedPointOffseting(int Index, float Offset) override;

    // Geometry, in cm. Directions are of unit length, or zero for a wall without length.
    Geometry::Segment2D GetChord() const { return {FirstPoint->Location, SecondPoint->Location}; }
    double GetChordLength() const { return GetChord().GetLength(); }
    FVector2D GetMiddle() const { return (FirstPoint->Location + SecondPoint->Location) / 2.0; }
    // Where along the wall its face lengths are written: its middle, unless an opening stands there, whose symbol
    // the text would cover; then the middle of the longest stretch that is free.
    FVector2D GetFaceTextAnchor() const;
    // The same along a stretch of the chord, in cm from the first point.
    double GetTextPlace(double From, double To) const;
    FVector2D GetArcMiddle() const { return GetMiddle() + GetNormal() * (GetChordLength() / 2 * Bulge); }
    FVector2D GetDirection() const { return Math::SafeNormal(SecondPoint->Location - FirstPoint->Location); }
    FVector2D GetReverseDirection() const { return -GetDirection(); }
    FVector2D GetDirectionFrom(const HomePartPoint& Point) const;
    FVector2D GetDirectionTo(const HomePartPoint& Point) const { return -GetDirectionFrom(Point); }
    // (-d.y, d.x) of the direction d.
    FVector2D GetNormal() const;
    double GetProjectLength(const FVector2D& Point) const;
    FVector2D GetPointAtLength(double Distance) const { return FirstPoint->Location + GetDirection() * Distance; }
    // An end within the radius wins, the second before the first.
    FWallNearestPoint NearestPoint(const FVector2D& Point, double SnapRadius) const;
    // Within UHomeModule::NearPointLength of the mitred outline; a corner wins over a side.
    std::optional<FWallOutlineSnap> SnapToOutline(const FVector2D& Point);
    // What a parallel wall shares with this one, or the gap between the two. Nothing where they only touch.
    std::optional<FWallRange> GetOverlapRange(const HomePartWall& Other) const;

    // The graph.
    const PointPtr& GetOtherPoint(const HomePartPoint& Point) const;
    // For walls that are adjacent.
    const PointPtr& GetCommonPoint(const HomePartWall& Other) const;
    // -1 for the first point, 1 for the second, else 0.
    int GetPointEnd(const HomePartPoint& Point) const;
    bool IsAdjacent(const HomePartWall& Other) const;
    bool IsFreeBesides(const WallList& Ignored) const;
    // The straight walls of the edited storey that meet this one where no point joins them: one that ends on this
    // wall's body, or that this wall ends on. A wall drawn in the plan is cut there; a file keeps it whole. Station is
    // where they meet, in cm from the first point, and Away the other wall's direction from there, once each way for
    // a wall that runs on through an end of this one.
    struct FUncutJunction {
        WallPtr Wall;
        double Station = 0;
        FVector2D Away{0};
    };
    std::vector<FUncutJunction> FindUncutJunctions() const;

    // Edits of the graph.
    bool Remove() override;
    // These three leave the flagging to the caller. Successor takes this wall's place in the corner widget at the
    // old second point.
    void ReplacePoint1(PointPtr NewPoint);
    void ReplacePoint2(PointPtr NewPoint, const WallPtr& Successor = nullptr);
    void ReplacePoint(const HomePartPoint& OldPoint, PointPtr NewPoint, const WallPtr& Successor = nullptr);
    // Ends this wall at a point on it. The rest becomes a new wall with the same values and the widgets beyond.
    WallPtr CutAt(const PointPtr& Point);
    // Moves the point onto the chord, cuts there and splits the new wall at its crossings. Null unless the point
    // falls strictly inside.
    WallPtr SplitByPoint(const PointPtr& Point);
    // Before the first point or beyond the second, a wall is added that reaches there. Empty for a preview.
    FWallSplit SplitNewPointAndWall(double Distance);
    PointPtr SplitNewPoint(double Distance) { return SplitNewPointAndWall(Distance).Point; }
    // Trims the walls that lie along this one and joins their ends into it. False when there were none.
    bool ResolveOverlaps(bool bSkipEmptyPoints);

    // The widgets.
    void MoveWidgetsBeyond(const WallPtr& NewWall, double Distance);
    void HandOverWallUSide(const WallPtr& NewWall);
    // Without what other walls cover at a plain end.
    FWallRange GetUsableRange() const;
    // Both ascend by their start.
    std::vector<FWallRange> GetOccupiedRanges(FWallRange Usable, const HomePartWidget* Excluded, bool bClip) const;
    std::vector<FWallRange> GetFreeRanges(const HomePartWidget* Excluded) const;
    // Moves, shortens or removes the widgets that no longer fit.
    bool RefitWidgets();

    // The drawing.
    void RefreshState() override;
    void UpdateProxy() override;
    void UpdateTip();
    // The corners of the outline that is drawn: at the first point on the second face and on the first, then at the
    // second point on the first face and on the second, then the first again. Empty until the script has answered.
    std::span<const FVector> GetOutline() const;
    // The faces are 0 long for an arc, and the inner chord for a straight wall.
    double GetFirstFaceLength() const;
    double GetSecondFaceLength() const;
    double GetInnerChordLength() const;
    // Of the face that the length text shows.
    double GetMeasuredLength() const { return bMeasureFirstFace ? GetFirstFaceLength() : GetSecondFaceLength(); }
    // Indices into the outline.
    std::pair<int, int> FindSecondFaceEdge() const;
    TextProxyPtr GetLengthText() const { return Texts[SecondFaceText].lock(); }
    // The lengths beside its faces that are shown, in no order.
    std::vector<TextProxyPtr> GetShownLengths() const;
    // Of an arc wall: how high the arc stands over its inner chord, signed by the side it bulges to.
    TextProxyPtr GetArcHeightText() const { return Texts[ArcHeightText].lock(); }
    // In mm: what is typed into the length text, else what it shows.
    std::optional<float> GetLengthTextValue() const;
    void LengthTextOnCommit(const FCanvasTextValue& Value);

    // Read by nothing.
    const std::shared_ptr<FParamValueFloat> WallType;
    const std::shared_ptr<FParamValueFloat> Height;
    // Half the thickness.
    const std::shared_ptr<FParamValueFloat> WallWidth;
    PointPtr FirstPoint;
    PointPtr SecondPoint;
    // The doors, windows and openings, by ascending position.
    std::vector<std::shared_ptr<HomePartWidgetWall>> Widgets;
    // The pillars that lean on this wall.
    WeakPartSet<HomePartWidgetAlone> AloneWidgets;
    bool bArc = false;
    // The arc's height over half the chord, positive towards the normal.
    float Bulge = -1;
    // The U-shaped widget whose main wall this is.
    std::shared_ptr<HomePartWidgetWallU> WallUWidget;

    // The last three are for the drawing state that owns a preview wall.
    // A length was typed: the drawing point that gives it, to be moved to and confirmed.
    Delegate<void(const FVector2D&)> OnLengthTyped;
    // The length text shows and takes the first face in place of the second.
    bool bMeasureFirstFace = false;
    // Set on both sides of a rectangle that end at its moving corner: its third wall and its fourth.
    std::array<std::weak_ptr<HomePartWall>, 2> RectangleSides;

protected:
    void NativeReleaseProxy(bool bFromDestructor) override;

private:
    enum ETextKey { SecondFaceText, FirstFaceText, ChordText, ArcHeightText, TextCount };

    void MeasureInsets();
    void BuildProxies();
    void DrawArcTips(FCanvasLineProxy& Lines) const;
    void DrawFaceTips(FCanvasLineProxy& Lines) const;
    // False, drawing nothing, where no face has rooms beyond it whose sides differ from the face.
    bool DrawRoomSides(FCanvasLineProxy& Lines) const;
    TextProxyPtr TakeSideText(ETextKey Key, std::size_t Place) const;
    FVector2D GetTypedEnd(double Length) const;
    void FlagWidgetsDirty();
    void RemoveWidgetsAtEnds();
    void RemoveOwnWidgets();
    void HandOverCornerSide(const HomePartPoint& Corner, const WallPtr& Successor);

    // As the script computed it.
    std::shared_ptr<const FResourceGeometry> DrawGeometry;
    // How far the outline's end edges lay inside the chord's ends when it arrived; the points may have moved since.
    double FirstInset = 0;
    double SecondInset = 0;
    std::array<std::weak_ptr<FCanvasTextProxy>, TextCount> Texts;
    // The lengths of the room sides along a face beyond its first, where partitions meet the face between its ends.
    mutable std::vector<std::weak_ptr<FCanvasTextProxy>> SideTexts;
    mutable std::size_t UsedSideTexts = 0;
    std::weak_ptr<FCanvasLineProxy> TipLines;
};
