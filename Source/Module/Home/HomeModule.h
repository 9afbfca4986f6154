#pragma once

#include "Module/Home/HomeAppearance.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "ModuleBase/Input/InputWork.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Core/Transform.h"

class AAidedPointsActor;
class AOrthoScaleBoundBox;
class HomePartBrush;
class HomeMouse;

struct FWallSnap {
    WallPtr Wall;
    FVector2D Position{0};
    // Along the wall from its first point.
    double Distance = 0;
};

// Optional sizes for the widgets that a brush places, in cm.
struct FWidgetBrushOverride {
    // The palette entry, by which a floor window is told from a window.
    QString Name;
    std::optional<float> Length;
    std::optional<float> Height;
    std::optional<float> Floor;
};

// The manager of the floor plan: its brush, its pointer, its selection, and the exchange with the script. Lengths are
// in cm.
class UHomeModule : public ManagerComponent<UHomeModule>,
                    public HomeAppearance,
                    public IInputWorkBase,
                    public IInputWorkNotice {
public:
    UHomeModule();
    ~UHomeModule() override;

    // Null while no layer is edited, and without the module.
    static HomeLayerContent* GetEditContent();

    void NoticeWorkType(EInputWorkType Previous, EInputWorkType New) override;
    // Shows only the elements of the edited storey in the plan, and only the storey chosen there, home and elements,
    // in the design work; all of them in 3D.
    void ApplyLayerCut(EInputWorkType Work) const;

    // The brush, in HomeModule.cpp. Mode 0 ends drawing; 1 straight walls, 2 arcs, 3 rooms; 4, widgets, is set by
    // SetWidgetBrush alone.
    void SetBrush(int Mode);
    // Places widgets of the type until the mode ends.
    void SetWidgetBrush(int WidgetType, std::shared_ptr<FWidgetBrushOverride> Preset = nullptr);
    // Leaves the edited layer and ends drawing.
    void ResetBrush();
    // All three are false with no mode set.
    bool ConfirmBrushPoint();
    bool MoveBrushToMouse();
    bool MoveBrushToPoint(const FVector2D& Point);
    void SetInsideDraw(bool bInside);
    // Ends the drawing in progress as the right button does.
    void EndDrawing();
    HomePartBrush& GetBrush() const { return *Brush; }
    // Null outside play.
    AAidedPointsActor* GetAidedPointsActor() const;
    AOrthoScaleBoundBox* GetScaleBox() const;
    // A grip, a handle of the scale box or its ring is being dragged: the plan's own input and commits wait.
    bool IsHelperDragging() const;

    // Turning the actor bound to the scale box: HomeModuleScaleBox.cpp. Total is the turn so far, Cur this step's,
    // in degrees; near a right angle the turn stops on it.
    void OnGizmoRotateStart();
    void OnGizmoRotating(float Total, float Cur);
    void OnGizmoRotateEnd();

    // The parts of the edited layer: HomeModuleParts.cpp.
    // Enters the wall at both points and in the layer.
    WallPtr NewWall(const PointPtr& First, const PointPtr& Second);
    // The new index; 0 when it was there already, -1 without a layer.
    int AddAloneWidget(const WidgetPtr& Widget);
    bool HasAloneWidget(const HomePartWidget& Widget) const;
    int RemoveAloneWidget(const HomePartWidget& Widget);
    // In the order of the layer.
    WallList GetWallsByID(std::vector<int> Ids) const;
    // Nearest first. A radius that is not positive means NearWidgetPointLength.
    WallList FindNearWalls(const FVector2D& Point, double Radius = 0) const;
    std::optional<FWallSnap> SnapToNearWall(const FVector2D& Point) const;
    // The wall whose axis passes nearest within NearPointLength, and how far along it the point projects.
    WallPtr FindNearestWall(const FVector2D& Point, float& OutDistance) const;
    // The nearest wall within the radius (NearPointLength when not positive), and its end that the position lies
    // near or beyond. False unless both were found.
    bool NearestWallEndPoint(const FVector2D& Position, PointPtr& OutPoint, WallPtr& OutWall, float Radius) const;
    // Every widget of the edited layer, each once: those in walls, U-shaped and corner ones by wall, then beams and
    // pillars.
    std::vector<WidgetPtr> GetLayerWidgets() const;
    // Of the class that the type calls for.
    static WidgetPtr NewWidgetPart(EHomeWidgetType Type, bool bPreview);
    // Both are 0 for a type without an entry.
    float GetDefaultWidgetHalfLength(EHomeWidgetType InWidgetType) const;
    float GetDefaultWidgetHeight(EHomeWidgetType InWidgetType) const;
    // The room to show on entering the scene: the largest selected one, else the largest of the layer.
    RoomPtr GetFocusRoom() const;
    // The walls, then the rooms, then the beams and pillars of the edited layer.
    std::vector<PartPtr> GetLayerParts() const;
    // Frames the selected parts in the plan, or the whole storey when nothing is selected.
    void _OnHomeFocus();

    // Selection and hover: HomeModuleSelect.cpp.
    void UpdateHover();
    void ClickSelect();
    void ClearSelect();
    // The living selected parts, in the order they were selected.
    std::vector<PartPtr> GetSelectedParts() const;
    // Deletes the selected parts.
    void ToggleDelete();

    // Dragging parts: HomeModuleDrag.cpp. False when the button is not the left one or nothing is hovered.
    bool Drag(EInputButton Button, EDragPhase Phase);
    // Whether the points at these places would make walls cross or meet at less than 10 degrees.
    bool _CheckSetError(std::map<PointPtr, FVector2D> Moves) const;

    std::map<EHomeWidgetType, float> WidgetDefaultHalfLength = DefaultHalfLengths();
    std::map<EHomeWidgetType, float> WidgetDefaultHeight = DefaultHeights();
    // The snap radius of points, and of widgets.
    float NearPointLength = 10;
    float NearWidgetPointLength = 25;

    const std::shared_ptr<HomeLayerManager> LayerManager = std::make_shared<HomeLayerManager>();

    // What the views hear.
    MulticastDelegate<> OnSelectChange;
    MulticastDelegate<> OnDragStart;
    // The part that was dragged, or nothing when an element was.
    MulticastDelegate<const std::vector<PartPtr>&> OnDragEnd;
    // The brush changed, or its key turned the inside-line drawing on or off.
    MulticastDelegate<> OnBrushChange;
    MulticastDelegate<> OnScaleBoxBind;
    MulticastDelegate<> OnDeletePart;
    // Undo or redo put other storeys, or other heights, in place.
    MulticastDelegate<> OnLayersChange;

    // Walls are drawn by their inner face.
    bool bInsideDraw = false;
    bool bPartDragging = false;
    // A wall drag restarted itself and left its edit open.
    bool bPartMoved = false;
    int BrushMode = 0;
    int BrushValue = 0;
    std::shared_ptr<FWidgetBrushOverride> BrushWidgetPreset;
    PartPtr HoverPart;
    std::vector<std::weak_ptr<HomePartBase>> SelectList;
    PointPtr DragSnapPoint;
    WallPtr DragSnapWall;

protected:
    void BeginPlay() override;
    void EndPlay() override;
    void TickComponent(float DeltaTime) override;

private:
    static std::map<EHomeWidgetType, float> DefaultHalfLengths();
    static std::map<EHomeWidgetType, float> DefaultHeights();

    // The exchange with the script: HomeModuleSync.cpp.
    void CollectChangedParts(WallList& Walls, std::vector<WidgetPtr>& Widgets, std::vector<RoomPtr>& Rooms) const;
    // True when rooms came back, which the beams have to follow.
    bool SyncWallsAndRooms(const WallList& Walls, const std::vector<RoomPtr>& Rooms, float LayerZ);
    void SyncWidgets(const std::vector<WidgetPtr>& Widgets, float LayerZ);
    void OnLeaveLayer();
    void OnEnterLayer();
    // The 3D home follows the element module's range like the elements: each piece by the storey it stands on.
    void CutHome() const;

    // Empties the plan's selection, and the scale box of a beam or pillar.
    void DeselectAll();
    void _BindScaleBox(const PartPtr& Part);
    // At the end: true when the plan changed.
    bool DragPoint(const PointPtr& Point, EDragPhase Phase, const FVector2D& Mouse);
    // A widget follows the pointer with its kind's own rules, and goes back to where it was when it cannot stay. At the
    // end: true when it stays where it was dropped, away from where it stood.
    bool DragWidget(const WidgetPtr& Widget, EDragPhase Phase, const FVector2D& Mouse);
    void _DragWallStart(const WallPtr& Wall, const FVector& Delta, const FVector2D& Perp);
    void _DragWallMove(const WallPtr& Wall, const FVector& Delta, const FVector2D& Dir, const FVector2D& Perp);
    void _DragWallEnd(const WallPtr& Wall, const FVector2D& Dir);
    void _Combine(const WallPtr& Wall, const PointPtr& A, const PointPtr& B);
    void _DeleteSelection();

    std::shared_ptr<HomePartBrush> Brush;
    std::shared_ptr<HomeMouse> Mouse;
    WeakObject<AAidedPointsActor> AidedPoints;
    WeakObject<AOrthoScaleBoundBox> ScaleBox;
    // The bound actor's rotation when a turn began.
    FRotator GizmoStartRotation;
    // The wall drag's pointer, between steps.
    FVector PressWorld{0};
    FVector CurrentWorld{0};
    bool RestartPending = false;
    // Where the dragged point stood when its drag began.
    FVector2D DragStartLocation{0};
    // Where the dragged widget stood when its drag began, as the plan reports it; empty for one that reported nothing.
    std::vector<FVector> DragStartPoints;
    std::vector<FVector2D> DragStartOutline;
    std::vector<int> DragStartWalls;
    bool bDragStartMirror = false;
};
