#pragma once

#include "Module/Canvas/CanvasProxy.h"
#include "Module/Canvas/PlanBoxIndex.h"
#include "ModuleBase/Input/InputTypes.h"
#include "ModuleBase/Manager/ManagerComponent.h"

class CanvasTextLayer;
class HomePartRoom;

// The drawing layer of the plan: hands out proxies, and keeps an actor in step with each.
class UCanvasModule : public ManagerComponent<UCanvasModule> {
public:
    UCanvasModule() { bCanEverTick = true; }

    // With a CanvasDepth.
    MeshProxyPtr NewMeshProxy(int Depth, EGeoSecondType GeoType);
    LineProxyPtr NewLineProxy(int Depth);
    TextProxyPtr NewTextProxy(int Depth);
    // False for a proxy that is null or already released.
    bool ReleaseMeshProxy(const MeshProxyPtr& Proxy);
    bool ReleaseLineProxy(const LineProxyPtr& Proxy);
    bool ReleaseTextProxy(const TextProxyPtr& Proxy);
    void ClearAll();

    // Has the mesh rebuilt ahead of the others. False when it waits already.
    bool QueueGeometry(const MeshProxyPtr& Proxy);
    void HandleGeometry(FCanvasMeshProxy& Proxy);
    void UpdateProxies();

    // Whether the floor of a room is drawn at a point of the plan.
    bool IsCanvasMeshAt(const FVector2D& Point) const;
    // Each floor that is drawn and whose bounds meet the box, once.
    void ForEachFloorNear(const FBox2D& Box, const std::function<void(const FCanvasMeshProxy&)>& Visit) const;
    // Among the rooms of the edited layer that are drawn.
    std::shared_ptr<HomePartRoom> GetRoomAtPoint(const FVector2D& Point) const;
    // Null also where furniture covers the plan.
    MeshProxyPtr GetGeometryUnderMouse() const;
    // Every drawn proxy under the pointer, the topmost first.
    std::vector<MeshProxyPtr> GetGeometriesUnderMouse() const;

    // Nothing is drawn while it is Global.
    EInputWorkType CanvasMode = EInputWorkType::Global;
    // At the start of ClearAll, for the handles that lie over the plan.
    MulticastDelegate<> OnClear;

protected:
    void BeginPlay() override;
    void EndPlay() override;
    void TickComponent(float DeltaTime) override;

private:
    void UpdateMeshes();
    void UpdateTexts();
    bool UpdateText(const TextProxyPtr& Proxy);
    void IndexBounds(FCanvasMeshProxy& Proxy);
    void TellWallsNearChangedFloors();
    void UpdateLines();

    std::vector<std::weak_ptr<FCanvasMeshProxy>> PendingGeometries;
    std::vector<MeshProxyPtr> MeshProxies;
    std::vector<TextProxyPtr> TextProxies;
    std::vector<LineProxyPtr> LineProxies;
    // Of each list, the proxies released that it still holds.
    std::size_t ReleasedMeshes = 0;
    std::size_t ReleasedTexts = 0;
    std::size_t ReleasedLines = 0;
    // Those of MeshProxies that show a room.
    std::vector<MeshProxyPtr> FloorProxies;
    // The floors by where they lie, since each wall asks about its labels: kept up to date as each floor is built or
    // moved, and held alive by FloorProxies.
    TPlanBoxIndex<const FCanvasMeshProxy*> FloorIndex;
    // The walls by where they lie, so that a floor that changes tells only the walls near it.
    TPlanBoxIndex<FCanvasMeshProxy*> WallIndex;
    // Where floors have appeared, gone or changed their shape since the walls near them were last told.
    std::vector<FBox2D> ChangedFloors;
    // The width in cm that the lines were last drawn with.
    double LineUnit = 0;
    // Null without a window.
    QPointer<CanvasTextLayer> TextLayer;
};
