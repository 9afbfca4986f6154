#include "ViewBase/CADToolbar/CADToolbar.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartBase.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Widget/Controls.h"

#include <QMouseEvent>

namespace {

using enum ECADToolbarOperaType;

struct FCADToolbarDataItem {
    ECADToolbarOperaType OperaType;
    const char* Cover;
    FText TipText;
};

const FCADToolbarDataItem Items[] = {
    {Detail, "sliders-horizontal", {"CADToolbar", "Detail", "属性"}},
    {Mirror, "flip-horizontal-2", {"CADToolbar", "Mirror", "镜像"}},
    {Inverse, "flip-vertical-2", {"CADToolbar", "Inverse", "翻转"}},
    {AllowAdsorb, "magnet", {"CADToolbar", "AllowAdsorb", "停止吸附"}},
    {Delete, "trash-2", {"CADToolbar", "Delete", "删除"}},
};

// In logical pixels: the top of the bar stands this far above its part, and this far above the top of a scale box.
constexpr int Lift = 56;
constexpr double Gap = 36;
// From the centre of the ring, which keeps its size on the screen, to above its top.
constexpr double RingClearance = 170;
// The bar keeps this far from the edges of the plan.
constexpr int EdgeMargin = 8;

bool IsOrthoView()
{
    const AMainCharacter* Me = AMainCharacter::Get();
    return Me && Me->GetCamera().ProjectionMode == ECameraProjectionMode::Orthographic;
}

// The handle by which the bar is dragged. It takes the press, so that the moves up to the release come to it.
class FCADToolbarGrip : public UWidget {
public:
    explicit FCADToolbarGrip(UWidget* Icon)
    {
        auto* Layout = new QHBoxLayout(this);
        Layout->setContentsMargins(0, 0, 0, 0);
        Layout->addWidget(Icon);
        Icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::SizeAllCursor);
    }

    std::function<void(const QPoint&)> OnStart;
    std::function<void(const QPoint&)> OnMove;
    std::function<void()> OnEnd;

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override
    {
        if (Event.button() != Qt::LeftButton)
            return false;
        bHeld = true;
        OnStart(Event.globalPosition().toPoint());
        return true;
    }

    bool NativeOnMouseMove(const QMouseEvent& Event) override
    {
        if (bHeld)
            OnMove(Event.globalPosition().toPoint());
        return bHeld;
    }

    bool NativeOnMouseButtonUp(const QMouseEvent& /*Event*/) override
    {
        if (!std::exchange(bHeld, false))
            return false;
        OnEnd();
        return true;
    }

private:
    bool bHeld = false;
};

// Mirrors or inverts an element through its scale, keeping its bounds in place; one undo step.
void FlipElement(AElementActor& Element, int Axis)
{
    const UOutlineElement* Entry = UOutlineModule::Get() ? UOutlineModule::Get()->FindElement(&Element) : nullptr;
    StringMap<FTransform> Before;
    if (Entry)
        Before[Entry->GetID()] = UStackElementTransform::GetTransform(Element);
    const FVector Was = Element.GetActorBounds().GetCenter();
    FVector Scale = Element.ScaleParam->Value;
    Scale[Axis] = -Scale[Axis];
    AElementActor::OfferValue(*Element.ScaleParam, Scale);
    const FVector Shift = Was - Element.GetActorBounds().GetCenter();
    if (Math::IsFinite(Shift))
        AElementActor::OfferValue(*Element.LocationParam, Element.LocationParam->Value + Shift);
    if (!Before.empty())
        UStackModule::Get()->AddElementTransformStack(Before);
}

} // namespace

UCADToolbarContainer::UCADToolbarContainer()
    : CADToolBar(nullptr),
      Handle(new FCADToolbarGrip(Controls::SmallIconButton("grip-vertical", FText{"CADToolbar", "Move", "拖动"})))
{
    setObjectName("CADToolbar");
    Handle->setObjectName("CADMove");
    auto* Grip = static_cast<FCADToolbarGrip*>(Handle);
    Grip->OnStart = [this](const QPoint& At) { OnStartMoving(At); };
    Grip->OnMove = [this](const QPoint& At) { MoveBar(At); };
    Grip->OnEnd = [this] { EndMoving(); };
    auto* Entries = new UWidget;
    auto* EntryLayout = new QHBoxLayout(Entries);
    EntryLayout->setContentsMargins(0, 0, 0, 0);
    EntryLayout->setSpacing(Style::Grid(0.5));
    EntryLayout->addWidget(Handle);
    for (const FCADToolbarDataItem& Item : Items) {
        UButtonBaseWidget* Button = Controls::IconButton(Item.Cover, Item.TipText);
        Button->setObjectName(QString("CAD") + EnumName(Item.OperaType));
        Button->setFocusPolicy(Qt::NoFocus);
        Button->OnClick(this, [this, Type = Item.OperaType, Button] { Handle_Clicked(Type, Button); });
        Buttons.emplace_back(Item.OperaType, Button);
        EntryLayout->addWidget(Button);
    }
    CADToolBar = NewCard(Row{Entries}.Padding(Style::Grid(0.5)));
    CADToolBar->setParent(this);
    CADToolBar->adjustSize();
    CADToolBar->hide();
    SetVisibility(EVisibility::SelfHitTestInvisible);

    UHomeModule& Home = *UHomeModule::Get();
    Home.OnDragStart.Add(this, [this] {
        CADToolBar->hide();
        bFollowDrag = true;
    });
    Home.OnSelectChange.Add(this, [this] { Handle_SelectChange(); });
    Home.OnDragEnd.Add(this, [this](const std::vector<PartPtr>&) {
        Handle_SelectChange();
        bFollowDrag = false;
    });
    Home.OnDeletePart.Add(this, [this] { Collapse(); });
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->OnSelectChange.Add(this, [this] { _UpdateForElement(); });
}

PartPtr UCADToolbarContainer::GetServedPart() const
{
    const UHomeModule* Home = UHomeModule::Get();
    return Home && !Home->SelectList.empty() ? Home->SelectList.back().lock() : nullptr;
}

AElementActor* UCADToolbarContainer::GetBoundElement() const
{
    const UHomeModule* Home = UHomeModule::Get();
    const AOrthoScaleBoundBox* Box = Home ? Home->GetScaleBox() : nullptr;
    return Box ? Cast<AElementActor>(Box->GetBindActor()) : nullptr;
}

void UCADToolbarContainer::Collapse()
{
    CADToolBar->hide();
}

namespace {

// Above the scale box and the ring round it, so that the bar covers none of their handles; or, where there is no room
// above, as far below them.
std::optional<FBarSpot> AroundScaleBox(std::optional<FVector2D> At, const AOrthoScaleBoundBox& Box)
{
    if (!At)
        return std::nullopt;
    FBarSpot Spot = FBarSpot::At(*At);
    const APlayerController* Controller = UInputModule::Get() ? UInputModule::Get()->GetController() : nullptr;
    if (!Controller)
        return Spot;
    const auto Clear = [&](const FVector2D& Point, double Distance) {
        Spot.Above = std::min(Spot.Above, Point.y - Distance);
        Spot.Below = std::max(Spot.Below, Point.y + Distance);
    };
    using enum AOrthoScaleBoundBox::EHandle;
    for (const AOrthoScaleBoundBox::EHandle Corner : {UpLeft, UpRight, BottomLeft, BottomRight})
        if (const std::optional<FVector2D> Handle = Controller->ProjectWorldToScreen(Box.GetHandleLocation(Corner)))
            Clear(*Handle, Gap - Lift);
    if (const std::optional<FVector2D> Centre = Controller->ProjectWorldToScreen(Box.GetCentre())) {
        Spot.X = Centre->x;
        Clear(*Centre, RingClearance - Lift);
    }
    return Spot;
}

void ShowPageInstead(EViewPageType Shown, EViewPageType Wanted)
{
    if (UBaseMainView* Main = UBaseMainView::Get(); Main && Main->IsPageShow(Shown)) {
        Main->ClosePage(Shown);
        Main->SwitchPage(Wanted);
    }
}

} // namespace

void UCADToolbarContainer::Handle_SelectChange()
{
    const UHomeModule* Home = UHomeModule::Get();
    if (!Home)
        return Collapse();
    if (Home->SelectList.empty())
        return _UpdateForElement();
    const PartPtr Part = GetServedPart();
    if (!Part) {
        Log(ELogLevel::Error, "UCADToolbarContainer::Handle_SelectChange", "element is destroyed");
        return Collapse();
    }
    if (!Part->HasShape())
        return Collapse();
    ShowPageInstead(EViewPageType::SceneProperty, EViewPageType::HomeProperty);
    // A beam or pillar is framed by the scale box.
    const AOrthoScaleBoundBox* Box = Home->GetScaleBox();
    const bool bFramed = Box && Box->GetBindActor() && !Cast<AElementActor>(Box->GetBindActor());
    UpdateToolbar(bFramed ? AroundScaleBox(Part->GetScreenPosition(), *Box).value()
                          : FBarSpot::At(Part->GetScreenPosition()),
                  Part, nullptr);
}

void UCADToolbarContainer::_UpdateForElement()
{
    const AElementActor* Element = GetBoundElement();
    const APlayerController* Controller = UInputModule::Get() ? UInputModule::Get()->GetController() : nullptr;
    const std::optional<FBarSpot> At =
        Element && !Element->bHidden && !Element->bFrozen && Controller
            ? AroundScaleBox(Controller->ProjectWorldToScreen(Element->GetActorLocation()),
                             *UHomeModule::Get()->GetScaleBox())
            : std::nullopt;
    if (!At)
        return Collapse();
    ShowPageInstead(EViewPageType::HomeProperty, EViewPageType::SceneProperty);
    UpdateToolbar(*At, nullptr, Element);
}

void UCADToolbarContainer::UpdateToolbar(const FBarSpot& Spot, const PartPtr& Part, const AElementActor* Element)
{
    bAlreadyMoved = false;
    const bool bWidget = !Part || Part->Type == EHomePartType::Widget;
    const bool bAdsorb = Part ? Part->IsPillar() : Element != nullptr;
    const bool bSnapOff = Part ? !Part->GetAttachFlag() : Element && !Element->bAllowAdsorb;
    for (const auto& [Type, Button] : Buttons) {
        const bool bOffered = Type == Detail || Type == Delete || ((Type == Mirror || Type == Inverse) && bWidget) ||
                              (Type == AllowAdsorb && bAdsorb);
        Button->setVisible(bOffered);
        // Shown selected while snapping is off.
        Button->SetSelected(Type == AllowAdsorb && bSnapOff);
    }
    // The bar is hidden while its entries change, so no layout has counted them yet: its size would be that of the
    // last part's entries, and more would be squeezed into it. Each level is measured again, the innermost first.
    QList<QWidget*> Levels = CADToolBar->findChildren<QWidget*>();
    Levels.prepend(CADToolBar);
    for (QWidget* Level : std::views::reverse(Levels))
        if (QLayout* Layout = Level->layout()) {
            Layout->invalidate();
            Level->updateGeometry();
        }
    CADToolBar->adjustSize();
    // The spot is in the window's pixels.
    const QPoint Origin = mapFromGlobal(Engine::Get()->GetWindow().mapToGlobal(QPoint(0, 0)));
    const QSize Size = CADToolBar->size();
    const int Left = Origin.x() + static_cast<int>(Spot.X) - Size.width() / 2;
    const int Above = Origin.y() + static_cast<int>(Spot.Above) - Lift;
    const int Below = Origin.y() + static_cast<int>(Spot.Below) + Lift - Size.height();
    // Where the edge of the plan or the plan's own bar would cover it, it goes below what it serves.
    const QRect Raised(QPoint(Left, Above), Size);
    const QRect Covered = KeepClearOf && KeepClearOf->isVisible()
                              ? QRect(mapFromGlobal(KeepClearOf->mapToGlobal(QPoint(0, 0))), KeepClearOf->size())
                              : QRect();
    const bool bRoomAbove = Raised.top() >= GetFreeArea().top() && !Raised.intersects(Covered);
    CADToolBar->move(KeepInside(QPoint(Left, bRoomAbove ? Above : Below)));
    CADToolBar->show();
    CADToolBar->raise();
}

QRect UCADToolbarContainer::GetFreeArea() const
{
    return rect().marginsRemoved(QMargins(EdgeMargin, EdgeMargin, EdgeMargin, EdgeMargin));
}

QPoint UCADToolbarContainer::KeepInside(const QPoint& TopLeft) const
{
    const QRect Free = GetFreeArea();
    const QSize Size = CADToolBar->size();
    return {std::clamp(TopLeft.x(), Free.left(), std::max(Free.left(), Free.right() + 1 - Size.width())),
            std::clamp(TopLeft.y(), Free.top(), std::max(Free.top(), Free.bottom() + 1 - Size.height()))};
}

std::vector<ECADToolbarOperaType> UCADToolbarContainer::GetEntries() const
{
    std::vector<ECADToolbarOperaType> Shown;
    if (CADToolBar->isVisible())
        for (const auto& [Type, Button] : Buttons)
            if (!Button->isHidden())
                Shown.push_back(Type);
    return Shown;
}

UButtonBaseWidget* UCADToolbarContainer::FindEntry(ECADToolbarOperaType Type) const
{
    for (const auto& [Each, Button] : Buttons)
        if (Each == Type)
            return Button;
    return nullptr;
}

QPoint UCADToolbarContainer::GetBarPosition() const
{
    return CADToolBar->pos();
}

void UCADToolbarContainer::Handle_Clicked(ECADToolbarOperaType Type, UButtonBaseWidget* Button)
{
    UHomeModule* Home = UHomeModule::Get();
    const PartPtr Part = GetServedPart();
    AElementActor* Element = Part ? nullptr : GetBoundElement();
    if (!Home || (!Part && !Element))
        return;
    switch (Type) {
    case Detail:
        if (UBaseMainView* Main = UBaseMainView::Get()) {
            Main->ClosePage(Part ? EViewPageType::SceneProperty : EViewPageType::HomeProperty);
            Main->SwitchPage(Part ? EViewPageType::HomeProperty : EViewPageType::SceneProperty);
        }
        break;
    case Delete:
        Home->ToggleDelete();
        break;
    case Copy:
        break;
    case Mirror:
    case Inverse:
        if (Part)
            Type == Mirror ? Part->Mirror() : Part->Inverse();
        else
            FlipElement(*Element, Type == Mirror ? 0 : 1);
        break;
    case AllowAdsorb:
        if (Part) {
            Part->SetAttachFlag(!Part->GetAttachFlag());
            Button->SetSelected(!Part->GetAttachFlag());
        } else {
            Element->bAllowAdsorb = !Element->bAllowAdsorb;
            Button->SetSelected(!Element->bAllowAdsorb);
        }
        break;
    }
}

void UCADToolbarContainer::NativeTick(float /*DeltaSeconds*/)
{
    if (!IsOrthoView())
        Collapse();
    else if (bFollowDrag)
        Handle_SelectChange();
}

// The bar stays where it is dropped until the next placement.
void UCADToolbarContainer::OnStartMoving(const QPoint& GlobalPosition)
{
    bDrag = bAlreadyMoved = true;
    Offset = CADToolBar->pos() - mapFromGlobal(GlobalPosition);
}

void UCADToolbarContainer::MoveBar(const QPoint& GlobalPosition)
{
    if (bDrag)
        CADToolBar->move(KeepInside(Offset + mapFromGlobal(GlobalPosition)));
}

void UCADToolbarContainer::EndMoving()
{
    bDrag = false;
}
