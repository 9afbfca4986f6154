#include "ViewBase/CADToolbar/CADToolbar.h"

#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartBase.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "Platform/World/Engine.h"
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

// In logical pixels: the bar stands this far above its part.
constexpr int Lift = 56;

} // namespace

UCADToolbarContainer::UCADToolbarContainer()
    : CADToolBar(nullptr), Handle(Controls::SmallIconButton("grip-vertical", FText{"CADToolbar", "Move", "拖动"}))
{
    setObjectName("CADToolbar");
    Handle->setCursor(Qt::SizeAllCursor);
    Handle->setAttribute(Qt::WA_TransparentForMouseEvents);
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
}

PartPtr UCADToolbarContainer::GetServedPart() const
{
    const UHomeModule* Home = UHomeModule::Get();
    return Home && !Home->SelectList.empty() ? Home->SelectList.back().lock() : nullptr;
}

void UCADToolbarContainer::Collapse()
{
    CADToolBar->hide();
}

void UCADToolbarContainer::Handle_SelectChange()
{
    const UHomeModule* Home = UHomeModule::Get();
    if (!Home || Home->SelectList.empty())
        return Collapse();
    const PartPtr Part = GetServedPart();
    if (!Part) {
        Log(ELogLevel::Error, "UCADToolbarContainer::Handle_SelectChange", "element is destroyed");
        return Collapse();
    }
    if (!Part->HasShape())
        return Collapse();
    if (UBaseMainView* Main = UBaseMainView::Get(); Main && Main->IsPageShow(EViewPageType::SceneProperty)) {
        Main->ClosePage(EViewPageType::SceneProperty);
        Main->SwitchPage(EViewPageType::HomeProperty);
    }
    UpdateToolbar(Part->GetScreenPosition(), Part);
}

void UCADToolbarContainer::UpdateToolbar(const FVector2D& ScreenPosition, const PartPtr& Part)
{
    bAlreadyMoved = false;
    const bool bWidget = Part->Type == EHomePartType::Widget;
    for (const auto& [Type, Button] : Buttons) {
        const bool bOffered = Type == Detail || Type == Delete || ((Type == Mirror || Type == Inverse) && bWidget) ||
                              (Type == AllowAdsorb && Part->IsPillar());
        Button->setVisible(bOffered);
        // Shown selected while snapping is off.
        Button->SetSelected(Type == AllowAdsorb && !Part->GetAttachFlag());
    }
    CADToolBar->adjustSize();
    const QPoint InWindow(static_cast<int>(ScreenPosition.x), static_cast<int>(ScreenPosition.y));
    const QPoint Here = mapFromGlobal(Engine::Get()->GetWindow().mapToGlobal(InWindow));
    CADToolBar->move(Here - QPoint(CADToolBar->width() / 2, Lift));
    CADToolBar->show();
    CADToolBar->raise();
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

void UCADToolbarContainer::Handle_Clicked(ECADToolbarOperaType Type, UButtonBaseWidget* Button)
{
    UHomeModule* Home = UHomeModule::Get();
    const PartPtr Part = GetServedPart();
    if (!Home || !Part)
        return;
    switch (Type) {
    case Detail:
        if (UBaseMainView* Main = UBaseMainView::Get()) {
            Main->ClosePage(EViewPageType::SceneProperty);
            Main->SwitchPage(EViewPageType::HomeProperty);
        }
        break;
    case Delete:
        Home->ToggleDelete();
        break;
    case Copy:
        break;
    case Mirror:
        Part->Mirror();
        break;
    case Inverse:
        Part->Inverse();
        break;
    case AllowAdsorb:
        Part->SetAttachFlag(!Part->GetAttachFlag());
        Button->SetSelected(!Part->GetAttachFlag());
        break;
    }
}

void UCADToolbarContainer::NativeTick(float /*DeltaSeconds*/)
{
    if (bFollowDrag)
        Handle_SelectChange();
}

// The handle starts a drag of the bar; the bar stays where it is dropped until the next placement.
void UCADToolbarContainer::mousePressEvent(QMouseEvent* Event)
{
    if (!CADToolBar->isVisible() ||
        !Handle->geometry().translated(CADToolBar->pos()).contains(Event->position().toPoint()))
        return UUserWidget::mousePressEvent(Event);
    bDrag = bAlreadyMoved = true;
    Offset = CADToolBar->pos() - Event->position().toPoint();
    Event->accept();
}

void UCADToolbarContainer::mouseMoveEvent(QMouseEvent* Event)
{
    if (!bDrag)
        return UUserWidget::mouseMoveEvent(Event);
    CADToolBar->move(Offset + Event->position().toPoint());
    Event->accept();
}

void UCADToolbarContainer::mouseReleaseEvent(QMouseEvent* Event)
{
    if (!std::exchange(bDrag, false))
        return UUserWidget::mouseReleaseEvent(Event);
    Event->accept();
}
