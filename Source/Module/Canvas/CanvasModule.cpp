#include "Module/Canvas/CanvasModule.h"

#include "Module/Canvas/CanvasLine.h"
#include "Module/Canvas/CanvasMesh.h"
#include "Module/Canvas/CanvasText.h"
#include "Module/Canvas/CanvasTextLayer.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Trace/CollisionQuery.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"

namespace {

constexpr int UnderAllViews = -1000;

void Retire(FCanvasProxyBase& Proxy)
{
    Proxy.bAlive = false;
    Proxy.ReleaseActor();
}

template <class T>
void Compact(std::vector<std::shared_ptr<T>>& Proxies, std::size_t& Released)
{
    if (std::exchange(Released, 0) > 0)
        std::erase_if(Proxies, [](const std::shared_ptr<T>& Proxy) { return !Proxy->bAlive; });
}

// Released proxies leave their list when the next frame updates the proxies, or once they are half of it: a plan that
// lets go of thousands of proxies one by one takes time in proportion to them, not to their square. Only the canvas
// makes proxies, and it retires each as it releases or clears it, so a live proxy is one of its lists.
template <class T>
bool Release(std::vector<std::shared_ptr<T>>& Proxies, std::size_t& Released, const std::shared_ptr<T>& Proxy)
{
    if (!Proxy || !Proxy->bAlive)
        return false;
    Retire(*Proxy);
    if (++Released * 2 > Proxies.size())
        Compact(Proxies, Released);
    return true;
}

template <class T>
void ReleaseAll(std::vector<std::shared_ptr<T>>& Proxies)
{
    for (const std::shared_ptr<T>& Proxy : std::exchange(Proxies, {}))
        Retire(*Proxy);
}

// Says whether there was a change.
bool ApplyVisibility(auto& Proxy)
{
    if (!std::exchange(Proxy.bVisibilityDirty, false) || !Proxy.Actor || Proxy.Actor->IsHidden() != Proxy.bVisible)
        return false;
    Proxy.Actor->SetActorHiddenInGame(!Proxy.bVisible);
    return true;
}

} // namespace

void UCanvasModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    if (Engine::Get()) {
        TextLayer = new CanvasTextLayer;
        Engine::Get()->GetWindow().AddOverlay(TextLayer, UnderAllViews);
    }
    // The home and the camera tick after the canvas; what they change belongs in the same frame's picture.
    CoreTicker().Add(this, [this](float DeltaTime) { TickComponent(DeltaTime); });
}

void UCanvasModule::EndPlay()
{
    CoreTicker().RemoveAll(this);
    ClearAll();
    if (TextLayer)
        TextLayer->deleteLater();
    ManagerComponent::EndPlay();
}

void UCanvasModule::TickComponent(float /*DeltaTime*/)
{
    if (CanvasMode != EInputWorkType::Global)
        UpdateProxies();
}

MeshProxyPtr UCanvasModule::NewMeshProxy(int Depth, EGeoSecondType GeoType)
{
    MeshProxyPtr Proxy = MeshProxies.emplace_back(std::make_shared<FCanvasMeshProxy>(Depth, GeoType));
    if (GeoType == EGeoSecondType::Room)
        FloorProxies.push_back(Proxy);
    return Proxy;
}

LineProxyPtr UCanvasModule::NewLineProxy(int Depth)
{
    return LineProxies.emplace_back(std::make_shared<FCanvasLineProxy>(Depth));
}

TextProxyPtr UCanvasModule::NewTextProxy(int Depth)
{
    return TextProxies.emplace_back(std::make_shared<FCanvasTextProxy>(Depth));
}

bool UCanvasModule::ReleaseMeshProxy(const MeshProxyPtr& Proxy)
{
    // Taken by value: the caller's pointer may be the entry that goes.
    const MeshProxyPtr Held = Proxy;
    if (!Held || !Held->bAlive)
        return false;
    if (Held->GeoType == EGeoSecondType::Wall)
        WallIndex.Remove(Held.get());
    if (Held->GeoType == EGeoSecondType::Room && std::erase(FloorProxies, Held) > 0) {
        if (const FBox2D* Before = FloorIndex.Find(Held.get()))
            ChangedFloors.push_back(*Before);
        FloorIndex.Remove(Held.get());
    }
    return Release(MeshProxies, ReleasedMeshes, Held);
}

bool UCanvasModule::ReleaseLineProxy(const LineProxyPtr& Proxy)
{
    return Release(LineProxies, ReleasedLines, LineProxyPtr(Proxy));
}

bool UCanvasModule::ReleaseTextProxy(const TextProxyPtr& Proxy)
{
    return Release(TextProxies, ReleasedTexts, TextProxyPtr(Proxy));
}

void UCanvasModule::ClearAll()
{
    OnClear.Broadcast();
    FloorProxies.clear();
    FloorIndex.Clear();
    WallIndex.Clear();
    ChangedFloors.clear();
    ReleaseAll(MeshProxies);
    ReleaseAll(TextProxies);
    ReleaseAll(LineProxies);
    ReleasedMeshes = ReleasedTexts = ReleasedLines = 0;
}

bool UCanvasModule::QueueGeometry(const MeshProxyPtr& Proxy)
{
    if (std::ranges::any_of(PendingGeometries, [&](const auto& Each) { return Each.lock() == Proxy; }))
        return false;
    PendingGeometries.insert(PendingGeometries.begin(), Proxy);
    return true;
}

void UCanvasModule::UpdateProxies()
{
    Compact(MeshProxies, ReleasedMeshes);
    Compact(TextProxies, ReleasedTexts);
    Compact(LineProxies, ReleasedLines);
    UpdateMeshes();
    UpdateTexts();
    UpdateLines();
}

void UCanvasModule::UpdateMeshes()
{
    for (const std::weak_ptr<FCanvasMeshProxy>& Pending : std::exchange(PendingGeometries, {}))
        if (const MeshProxyPtr Proxy = Pending.lock())
            HandleGeometry(*Proxy);
    for (const MeshProxyPtr& Proxy : std::vector(MeshProxies))
        HandleGeometry(*Proxy);
    TellWallsNearChangedFloors();
}

void UCanvasModule::HandleGeometry(FCanvasMeshProxy& Proxy)
{
    if (!Proxy.bActive || !Proxy.bAlive)
        return;
    if (!Proxy.Actor && (Proxy.bDirty || Proxy.Material)) {
        Proxy.Actor = GetWorld()->SpawnActor<ACanvasMesh>();
        Proxy.bDirty = Proxy.bVisibilityDirty = true;
    }
    ApplyVisibility(Proxy);
    if (!Proxy.Actor)
        return;
    const bool bMoved = Proxy.Actor->Place(Proxy);
    if (Proxy.Material) {
        Proxy.Actor->ShowMaterial(Proxy);
        Proxy.Material.reset();
    }
    const bool bRebuilt = std::exchange(Proxy.bDirty, false);
    if (bRebuilt)
        Proxy.Actor->Rebuild(Proxy);
    if (bRebuilt || bMoved)
        IndexBounds(Proxy);
    if (bRebuilt)
        Proxy.OnUpdated.Broadcast();
}

void UCanvasModule::IndexBounds(FCanvasMeshProxy& Proxy)
{
    const FBox2D& Bounds = Proxy.Actor->GetPlanBounds();
    if (Proxy.GeoType == EGeoSecondType::Wall)
        return WallIndex.Set(&Proxy, Bounds);
    if (Proxy.GeoType != EGeoSecondType::Room)
        return;
    if (const FBox2D* Before = FloorIndex.Find(&Proxy))
        ChangedFloors.push_back(*Before);
    ChangedFloors.push_back(Bounds);
    FloorIndex.Set(&Proxy, Bounds);
}

// A wall measures the sides of the rooms along it, and writes its lengths beside the face that looks into a room.
void UCanvasModule::TellWallsNearChangedFloors()
{
    // In cm beyond a wall's outline: as far as its lengths are written, and a little more.
    constexpr double LabelReach = 10;
    if (ChangedFloors.empty())
        return;
    std::vector<FCanvasMeshProxy*> Near;
    for (const FBox2D& Floor : std::exchange(ChangedFloors, {}))
        WallIndex.ForEachNear(Floor.ExpandBy(LabelReach), [&](FCanvasMeshProxy* Wall) { Near.push_back(Wall); });
    std::ranges::sort(Near);
    Near.erase(std::ranges::unique(Near).begin(), Near.end());
    for (FCanvasMeshProxy* Wall : Near)
        Wall->OnFloorsNearChange.Broadcast();
}

void UCanvasModule::UpdateTexts()
{
    bool bChanged = false;
    for (const TextProxyPtr& Proxy : TextProxies)
        bChanged |= Proxy->bActive && UpdateText(Proxy);
    const APlayerController* Player = GetWorld()->GetFirstPlayerController();
    if (!TextLayer || !Player)
        return;
    TextLayer->Refresh(Player->GetSceneView(), bChanged);
    // Last, since every new box has just taken the focus.
    for (const TextProxyPtr& Proxy : TextProxies)
        if (Proxy->bFocus && Proxy->Actor) {
            Proxy->bFocus = false;
            TextLayer->FocusEditBox(*Proxy->Actor);
        }
}

// Says whether it looks different now.
bool UCanvasModule::UpdateText(const TextProxyPtr& Proxy)
{
    const bool bDirty = std::exchange(Proxy->bDirty, false);
    if (bDirty && !Proxy->Actor) {
        Proxy->Actor = GetWorld()->SpawnActor<ACanvasText>({}, Proxy, TextLayer);
        Proxy->bVisibilityDirty = true;
        if (TextLayer)
            TextLayer->Add(Proxy->Actor);
    }
    if (bDirty)
        Proxy->Actor->UpdateProxy();
    const bool bMoved = std::exchange(Proxy->bLocationDirty, false);
    return ApplyVisibility(*Proxy) || bDirty || bMoved;
}

void UCanvasModule::UpdateLines()
{
    const double Unit = AMainCharacter::Get() ? AMainCharacter::Get()->GetPixelWorldSize(FVector(0)) : 0;
    const bool bZoomed = std::exchange(LineUnit, Unit) != Unit;
    for (const LineProxyPtr& Proxy : LineProxies) {
        if (!Proxy->bActive)
            continue;
        const bool bDirty = std::exchange(Proxy->bDirty, false);
        if (bDirty && !Proxy->Actor) {
            Proxy->Actor = GetWorld()->SpawnActor<ACanvasLine>();
            Proxy->bVisibilityDirty = true;
        }
        ApplyVisibility(*Proxy);
        if ((bDirty || bZoomed) && Proxy->Actor)
            Proxy->Actor->Redraw(*Proxy, Unit);
    }
}

bool UCanvasModule::IsCanvasMeshAt(const FVector2D& Point) const
{
    return FloorIndex.AnyAt(Point,
                            [&](const FCanvasMeshProxy* Floor) { return Floor->Actor && Floor->Actor->Covers(Point); });
}

void UCanvasModule::ForEachFloorNear(const FBox2D& Box, const std::function<void(const FCanvasMeshProxy&)>& Visit) const
{
    FloorIndex.ForEachNear(Box, [&](const FCanvasMeshProxy* Floor) {
        if (Floor->Actor && !Floor->Actor->IsHidden())
            Visit(*Floor);
    });
}

std::shared_ptr<HomePartRoom> UCanvasModule::GetRoomAtPoint(const FVector2D& Point) const
{
    if (const HomeLayerContent* Content = UHomeModule::GetEditContent())
        for (const auto& [Id, Room] : Content->Rooms)
            if (Room->Proxy && Room->Shape.Contains(Point))
                return Room;
    return nullptr;
}

std::vector<MeshProxyPtr> UCanvasModule::GetGeometriesUnderMouse() const
{
    const FTraceLine Line = UInputModule::Get()->GetMouseTraceLine();
    std::vector<MeshProxyPtr> Under;
    for (const FHitResult& Hit :
         GetWorld()->LineTraceMulti(Line.Start, Line.End, FCollisionQuery::ByChannel(ECollisionChannel::Visibility))) {
        const ACanvasMesh* Mesh = Cast<ACanvasMesh>(Hit.Actor);
        const auto Found =
            std::ranges::find(MeshProxies, Mesh, [](const MeshProxyPtr& Each) { return Each->Actor.Get(); });
        if (Mesh && Found != MeshProxies.end() && std::ranges::count(Under, *Found) == 0)
            Under.push_back(*Found);
    }
    return Under;
}

MeshProxyPtr UCanvasModule::GetGeometryUnderMouse() const
{
    const FTraceLine Line = UInputModule::Get()->GetMouseTraceLine();
    const std::optional<FHitResult> Hit =
        GetWorld()->LineTraceSingle(Line.Start, Line.End, FCollisionQuery::ByChannel(ECollisionChannel::Visibility));
    const ACanvasMesh* Mesh = Hit ? Cast<ACanvasMesh>(Hit->Actor) : nullptr;
    const auto Found = std::ranges::find(MeshProxies, Mesh, [](const MeshProxyPtr& Each) { return Each->Actor.Get(); });
    return Mesh && Found != MeshProxies.end() ? *Found : nullptr;
}
