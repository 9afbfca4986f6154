#pragma once

#include "Module/Canvas/GeoSecondType.h"
#include "Module/Canvas/LineProxyData.h"
#include "ModuleBase/Resource/ResourceGeometry.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/PolygonWithHoles.h"

#include <variant>

class ACanvasLine;
class ACanvasMesh;
class ACanvasText;
class UMaterialInterface;

// The z at which each kind of drawing lies: the plan is seen from above, so a greater one covers a lesser.
namespace CanvasDepth {

inline constexpr int Grid = -4100;
inline constexpr int RoomFloor = -2998;
// The storey below the edited one, over the floors and under all that is edited.
inline constexpr int LowerGuide = -2997;
inline constexpr int RoomLabel = -2996;
inline constexpr int Wall = -2994;
inline constexpr int WallLines = -2992;
inline constexpr int Widget = -2990;
inline constexpr int WidgetLines = -2988;
inline constexpr int Point = -2986;
inline constexpr int Guides = -2966;
// Added for a part that is still being drawn.
inline constexpr int PreviewLift = 10;

} // namespace CanvasDepth

enum class ECanvasProxyKind { Mesh = 0, Line = 3, Text = 4 };

// Describes something that the plan shows. Its owner fills and flags it; the canvas keeps an actor in step with it.
struct FCanvasProxyBase {
    FCanvasProxyBase(ECanvasProxyKind InKind, int InDepth) : Kind(InKind), Depth(InDepth) {}
    virtual ~FCanvasProxyBase() = default;
    virtual void ReleaseActor() = 0;

    // The content has changed.
    void SignChange() { bActive = bDirty = true; }
    void SetVisible(bool bNewVisible) { bVisibilityDirty |= std::exchange(bVisible, bNewVisible) != bNewVisible; }

    const ECanvasProxyKind Kind;
    bool bVisible = true;
    // Cleared when the canvas releases the proxy; its owner then asks for a new one.
    bool bAlive = true;
    // The canvas ignores a proxy until it has been filled.
    bool bActive = false;
    bool bDirty = false;
    bool bVisibilityDirty = false;
    const int Depth;
};

struct FCanvasMeshProxy : FCanvasProxyBase {
    FCanvasMeshProxy(int InDepth, EGeoSecondType Type)
        : FCanvasProxyBase(ECanvasProxyKind::Mesh, InDepth), GeoType(Type)
    {
    }
    void ReleaseActor() override;

    void SetLocation(const FVector2D& NewLocation);
    void SetYaw(float Degrees);

    // After the actor has been rebuilt from Geometry.
    MulticastDelegate<> OnUpdated;
    // Of a wall: the floor of a room near it has appeared, gone or changed its shape.
    MulticastDelegate<> OnFloorsNearChange;
    // Of a floor: its outline, along which the walls measure the sides of its room.
    Geometry::PolygonWithHoles Region;
    // Unless it is the identity, it holds over Location and Yaw.
    FMatrix Transform{1};
    FResourceGeometry Geometry;
    FVector2D Location{0};
    float Yaw = 0;
    int SortPriority = 0;
    bool bLocationDirty = false;
    bool bRotationDirty = false;
    // Waits to be applied; the canvas then clears it.
    std::shared_ptr<UMaterialInterface> Material;
    const EGeoSecondType GeoType;
    WeakObject<ACanvasMesh> Actor;
};

struct FCanvasLineProxy : FCanvasProxyBase {
    explicit FCanvasLineProxy(int InDepth) : FCanvasProxyBase(ECanvasProxyKind::Line, InDepth) {}
    void ReleaseActor() override;

    // Empties it for a new drawing, and flags the change.
    void Reset();

    WeakObject<ACanvasLine> Actor;
    std::vector<FLineProxyData> Segments;
    std::vector<FArcProxyData> Arcs;
};

// Nothing, a number or a label.
using FCanvasTextValue = std::variant<std::monostate, float, QString>;

struct FCanvasTextProxy : FCanvasProxyBase {
    explicit FCanvasTextProxy(int InDepth) : FCanvasProxyBase(ECanvasProxyKind::Text, InDepth) {}
    void ReleaseActor() override;

    // An equal value changes nothing, and so leaves alone what is being typed.
    void SetValue(const FCanvasTextValue& NewValue);
    void SetEditValue(const FCanvasTextValue& NewValue);
    void Commit();
    // Ignores a move of 0.01 or less.
    void SetLocation(const FVector2D& NewLocation);
    void SetNormal(const FVector2D& NewNormal);
    void RequestFocus();
    // With prefix and suffix. A number loses its fraction.
    QString GetShownText() const;

    MulticastDelegate<const FCanvasTextValue&> OnCommitted;
    FCanvasTextValue Value;
    // What is being typed; until then, Value.
    FCanvasTextValue EditValue;
    // Of the measured edge. With a unit normal the text runs along that edge and stands on this side of Location.
    FVector2D Normal{0};
    // The length of the measured edge in cm: a label too long for it at the present zoom is left out. 0 always shows.
    double EdgeLength = 0;
    FVector2D Location{0};
    // Where a label without a normal may move to stay clear of the dimensions that cover its place; empty keeps it
    // there.
    std::vector<FVector2D> Region;
    // Read when the text is first shown.
    bool bEditable = false;
    bool bFocus = false;
    QString Prefix;
    QString Suffix;
    bool bLocationDirty = false;
    WeakObject<ACanvasText> Actor;
};

using MeshProxyPtr = std::shared_ptr<FCanvasMeshProxy>;
using LineProxyPtr = std::shared_ptr<FCanvasLineProxy>;
using TextProxyPtr = std::shared_ptr<FCanvasTextProxy>;

inline void ResetResourceGeometry(FResourceGeometry& Geometry)
{
    Geometry = {};
}
