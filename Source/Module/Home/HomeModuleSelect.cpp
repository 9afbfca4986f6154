// What the pointer is over, what is selected, and deleting it.
#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Stack/StackModule.h"
#include "Module/Stack/StackOutline.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/World/Input/Keys.h"

namespace {

void SetHover(const PartPtr& Part, bool bHover)
{
    if (Part) {
        Part->bHover = bHover;
        Part->RefreshState();
    }
}

void SetSelect(HomePartBase& Part, bool bSelect)
{
    Part.bSelect = bSelect;
    Part.RefreshState();
}

// The part of the edited layer that draws the proxy: widgets before points, points before walls, walls before rooms.
PartPtr FindOwner(const HomeLayerContent& Content, const MeshProxyPtr& Proxy)
{
    for (const WidgetPtr& Widget : Content.AloneWidgets)
        if (Widget->OwnsProxy(Proxy))
            return Widget;
    for (const WallPtr& Wall : Content.Walls) {
        for (const auto& Widget : Wall->Widgets)
            if (Widget->OwnsProxy(Proxy))
                return Widget;
        const PartPtr Parts[] = {Wall->FirstPoint->CornerWidget,
                                 Wall->SecondPoint->CornerWidget,
                                 Wall->WallUWidget,
                                 Wall->FirstPoint,
                                 Wall->SecondPoint,
                                 Wall};
        for (const PartPtr& Part : Parts)
            if (Part && Part->OwnsProxy(Proxy))
                return Part;
    }
    for (const auto& [Id, Room] : Content.Rooms)
        if (Room->OwnsProxy(Proxy))
            return Room;
    return nullptr;
}

// A corner or U-shaped widget drawn over its point is taken rather than the point: a grab on a corner window's corner
// moves the window, not the walls, which would carry the window away with them.
PartPtr PreferCoveringWidget(const PartPtr& Owner)
{
    const PointPtr Point = Owner ? Owner->GetPoint() : nullptr;
    if (!Point)
        return Owner;
    const WidgetPtr Covering[] = {Point->CornerWidget, Point->WallUWidget.lock()};
    const std::vector<MeshProxyPtr> Under = UCanvasModule::Get()->GetGeometriesUnderMouse();
    for (const WidgetPtr& Widget : Covering)
        if (Widget && std::ranges::any_of(Under, [&](const MeshProxyPtr& Each) { return Widget->OwnsProxy(Each); }))
            return Widget;
    return Owner;
}

} // namespace

void UHomeModule::UpdateHover()
{
    const HomeLayerContent* Content = GetEditContent();
    if (!Content || bPartDragging)
        return;
    if (ASceneToolGizmo* Gizmo = USceneToolModule::Get() ? USceneToolModule::Get()->GetGizmo() : nullptr)
        Gizmo->UpdateHover();
    const MeshProxyPtr Proxy = UCanvasModule::Get()->GetGeometryUnderMouse();
    if (HoverPart && Proxy &&
        (HoverPart->OwnsProxy(Proxy) || HoverPart == PreferCoveringWidget(FindOwner(*Content, Proxy))))
        return;
    SetHover(std::exchange(HoverPart, nullptr), false);
    // A part without a proxy would own "nothing under the pointer".
    if (!Proxy)
        return;
    HoverPart = PreferCoveringWidget(FindOwner(*Content, Proxy));
    SetHover(HoverPart, true);
}

std::vector<PartPtr> UHomeModule::GetSelectedParts() const
{
    std::vector<PartPtr> Living;
    for (const std::weak_ptr<HomePartBase>& Each : SelectList)
        if (PartPtr Part = Each.lock())
            Living.push_back(std::move(Part));
    return Living;
}

void UHomeModule::ClickSelect()
{
    const auto IsHovered = [this](const std::weak_ptr<HomePartBase>& Each) { return Each.lock() == HoverPart; };
    if (UInputModule::Get()->IsKeyDown(EKeys::LeftControl)) {
        if (!HoverPart)
            return;
        if (std::ranges::any_of(SelectList, IsHovered)) {
            std::erase_if(SelectList, IsHovered);
            SetSelect(*HoverPart, false);
        } else {
            SelectList.push_back(HoverPart);
            SetSelect(*HoverPart, true);
        }
        return OnSelectChange.Broadcast();
    }
    if (HoverPart) {
        if (SelectList.size() == 1 && IsHovered(SelectList.front()))
            return;
        for (const PartPtr& Part : GetSelectedParts())
            if (Part != HoverPart)
                SetSelect(*Part, false);
        SelectList = {HoverPart};
        if (!HoverPart->bSelect) {
            SetSelect(*HoverPart, true);
            _BindScaleBox(HoverPart);
        }
        return OnSelectChange.Broadcast();
    }
    DeselectAll();
}

void UHomeModule::ClearSelect()
{
    if (UOutlineModule* Outline = UOutlineModule::Get(); Outline && !Outline->GetSelectObjectList().empty())
        Outline->ClearSelect();
    DeselectAll();
}

void UHomeModule::DeselectAll()
{
    _BindScaleBox(nullptr);
    if (SelectList.empty())
        return;
    for (const std::weak_ptr<HomePartBase>& Each : std::exchange(SelectList, {})) {
        if (const PartPtr Part = Each.lock())
            SetSelect(*Part, false);
        else
            Log(ELogLevel::Detail, " element is destoryed....");
    }
    OnSelectChange.Broadcast();
}

void UHomeModule::ToggleDelete()
{
    // Without a part of the plan chosen, the element in the scale box goes, as one edit of the outline.
    const AOrthoScaleBoundBox* Box = GetScaleBox();
    const auto* Element = Box && GetSelectedParts().empty() ? Cast<AElementActor>(Box->GetBindActor()) : nullptr;
    const UOutlineElement* Entry =
        Element && UOutlineModule::Get() ? UOutlineModule::Get()->FindElement(Element) : nullptr;
    if (!Entry)
        return _DeleteSelection();
    QStringList IDs{Entry->GetID()};
    UOutlineModule::Get()->ClearSelect();
    UStackModule::Get()->NewStack<UStackOutlineActive>(std::move(IDs), false, false);
    HoverPart = nullptr;
    OnSelectChange.Broadcast();
    OnDeletePart.Broadcast();
}

void UHomeModule::_DeleteSelection()
{
    if (UOutlineModule* Outline = UOutlineModule::Get(); Outline && !Outline->GetSelectObjectList().empty())
        Outline->ClearSelect();
    if (!GetEditContent())
        return;
    int Removed = 0;
    std::vector<std::weak_ptr<HomePartBase>> Gone;
    for (const std::weak_ptr<HomePartBase>& Each : std::vector(SelectList)) {
        const PartPtr Part = Each.lock();
        if (Part && Part->Type == EHomePartType::Room)
            continue;
        Gone.push_back(Each);
        if (Part && !Part->bReleased) {
            Part->Remove();
            ++Removed;
        }
    }
    std::erase_if(SelectList, [&](const std::weak_ptr<HomePartBase>& Each) {
        const PartPtr Part = Each.lock();
        return !Part || std::ranges::any_of(Gone, [&](const auto& Other) { return Other.lock() == Part; });
    });
    if (Removed > 0) {
        UStackModule::Get()->BeginStack("delete-element");
        UStackModule::Get()->EndStack("delete-element");
    }
    HoverPart = nullptr;
    OnSelectChange.Broadcast();
    OnDeletePart.Broadcast();
}
