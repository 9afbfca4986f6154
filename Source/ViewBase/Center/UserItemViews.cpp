#include "ViewBase/Center/UserItemViews.h"

#include "ModuleBase/Center/CenterRecords.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/CanvasPanel.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Center/UserView.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/Controls.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int TilePictureHeight = 128;
constexpr int SmallLineSide = 30;
// A tile's name has its tooltip only when it may be cut short.
constexpr int TileNameTipLength = 10;
// What the server calls a moulding in the recycle bin.
const QString LineRecycleType = "顶线";

const QStringList& GetSizeUnits()
{
    static const QStringList Units{"B", "KB", "MB", "GB", "TB"};
    return Units;
}

// A deleted folder in a tile: its icon at half the picture's height in the middle of the picture, in the muted text
// colour, rather than an icon that fills the whole picture.
FPicture GetTileFolderPicture(const FPicture& Icon)
{
    QImage Canvas(TilePictureHeight, TilePictureHeight, QImage::Format_ARGB32_Premultiplied);
    Canvas.fill(Qt::transparent);
    QPainter Painter(&Canvas);
    const int Side = TilePictureHeight / 2;
    const int Offset = (TilePictureHeight - Side) / 2;
    Painter.drawPixmap(Offset, Offset, Icon.Render({Side, Side}, Style::Color("TextMuted")));
    Painter.end();
    return FPicture(Canvas);
}

bool IsRecycledLine(const UCenterContent& Content)
{
    const auto* Recycled = dynamic_cast<const UCenterRecycle*>(&Content);
    return Recycled && Recycled->RelaType == LineRecycleType;
}

} // namespace

QString GetCenterSizeText(int Bytes)
{
    float Size = static_cast<float>(Bytes);
    int Unit = 0;
    while (Size >= 1024) {
        Size *= 1.0f / 1024;
        ++Unit;
    }
    const QStringList& Units = GetSizeUnits();
    if (Unit < 0 || Unit >= Units.size())
        return "MAX";
    const auto Hundredths = static_cast<long long>(std::floor(Size * 100 + 0.5f));
    QString Text = QString::number(Hundredths / 100);
    if (const long long Rest = Hundredths % 100; Rest > 0)
        Text += '.' + QString::number(Rest).rightJustified(2, '0');
    return Text + Units[Unit];
}

UUserItemBaseView::UUserItemBaseView(bool bInLow)
    : IMGIcon(new UImage),
      TBKName(new UTextBlock({}, EFontSize::Body, "TextStrong")),
      TBKSize(new UTextBlock({}, EFontSize::Small, "TextMuted")),
      BTNWork(Controls::PlainButton({})),
      CVPSvgIcon(new UCanvasPanel),
      IMGSvgIcon(new UImage),
      bLow(bInLow)
{
    IMGIcon->SetFit(EImageFit::Cover);
    IMGIcon->SetBrush(FBrush::Themed("Field", "Clear", "Radius"));
    IMGSvgIcon->SetFit(EImageFit::Contain);
    IMGSvgIcon->SetBrush({.Fill = CenterLinePaper, .Radii = FVector4(Style::Size("Radius"))});
    // A row's drawing fills the picture's square but for a hair of paper.
    const int SvgPadding = bInLow ? (UUserItemListView::PictureWidth - SmallLineSide) / 2 : Style::Grid(0.5);
    CVPSvgIcon->AddChild(IMGSvgIcon, FCanvasSlot::Filling({SvgPadding, SvgPadding, SvgPadding, SvgPadding}));
    BTNWork->setObjectName("Work");
}

void UUserItemBaseView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    OwnContent = GetListItem<UCenterContent>();
    OwnView = GetOwnView<UUserView>();
    if (!OwnContent || !OwnView) {
        Log(ELogLevel::Error, OwnContent ? 1 : 0);
        return;
    }
    BTNWork->OnClick(this, [this] {
        if (OwnContent && OwnView)
            OwnView->ApplyContentWorkButton(OwnContent);
    });
    setObjectName("Item:" + OwnContent->Name);
    TBKName->SetText(OwnContent->Name);
    TBKSize->SetText(GetCenterSizeText(OwnContent->Size));
    NativeShowContent(*OwnContent);
    SetStyleState(IsHovered(), IsListItemSelected());
    ShowSize(OwnView->IsShowSize());
    bEnableRight = true;
    bEnableClick = true;
    const auto Work = OwnView->ContentWorkMap.find(OwnView->GetPanelType());
    BTNWork->SetShown(Work != OwnView->ContentWorkMap.end());
    if (Work != OwnView->ContentWorkMap.end())
        BTNWork->SetText(Work->second);
    _ShowIcon();
}

void UUserItemBaseView::ShowSize(bool bShow)
{
    GetSizeWidget()->SetShown(bShow);
}

void UUserItemBaseView::RefreshName()
{
    if (!OwnContent)
        return;
    setObjectName("Item:" + OwnContent->Name);
    TBKName->SetText(OwnContent->Name);
}

void UUserItemBaseView::NoticeDoubleClick()
{
    if (bEnableClick)
        _ToggleSelection();
}

void UUserItemBaseView::_ToggleSelection()
{
    UListView* Panel = GetOwningListView();
    if (!Panel || !OwnContent)
        return;
    Panel->SetItemSelection(OwnContent.get(), !Panel->IsItemSelected(OwnContent.get()));
    if (OwnView)
        OwnView->RefreshSelectAll();
}

// A right click on one of several selected records keeps them all: the menu acts on the clicked one, or on them all.
void UUserItemBaseView::RightClick()
{
    UListView* Panel = GetOwningListView();
    if (!Panel || !OwnContent || !OwnView)
        return;
    if (bEnableClick && !Panel->IsItemSelected(OwnContent.get())) {
        Panel->ClearSelection();
        Panel->SetItemSelection(OwnContent.get(), true);
    }
    const std::shared_ptr<UCenterContent> Content = OwnContent;
    const QPointer<UUserView> View = OwnView;
    View->RefreshSelectAll();
    View->ShowContentRight(Panel->IsItemSelected(Content.get()) ? Content : nullptr);
}

// Both places start empty, so a recycled entry never shows the picture of the record it showed before.
void UUserItemBaseView::_ShowIcon()
{
    IMGIcon->SetPicture({});
    IMGSvgIcon->SetPicture({});
    const ECenterPanelType Panel = OwnView->GetPanelType();
    const bool bRecycle = Panel == ECenterPanelType::Recycle;
    if (Panel == ECenterPanelType::Line || (bRecycle && IsRecycledLine(*OwnContent)))
        return _ShowLineIcon(bRecycle);
    IMGIcon->SetShown(true);
    CVPSvgIcon->SetShown(false);
    const bool bFolder = bRecycle && OwnContent->Logo.isEmpty();
    IMGIcon->SetFit(bFolder ? EImageFit::Contain : EImageFit::Cover);
    if (bFolder) {
        IMGIcon->SetPicture(bLow ? OwnView->FolderIcon : GetTileFolderPicture(OwnView->FolderIcon));
        return;
    }
    if (OwnContent->Icon) {
        IMGIcon->SetPicture(OwnContent->Icon->ToImage());
        return;
    }
    if (OwnContent->Logo.isEmpty())
        return;
    UResourceModule::Get()
        ->Load(EResourceKind::Texture, OwnContent->Logo, FResourceTextureOption{})
        .Bind(this,
              [this, Loaded = std::weak_ptr(OwnContent)](UResourceLoadBase& Request) { IconOnLoad(Request, Loaded); });
}

void UUserItemBaseView::_ShowLineIcon(bool bRecycled)
{
    IMGIcon->SetShown(false);
    CVPSvgIcon->SetShown(true);
    // A moulding in the recycle bin has no small drawing of its own: its full one is shown smaller.
    const bool bOwnLow = bLow && !bRecycled;
    const std::shared_ptr<UTexture2D> Icon = OwnView->CheckLineLowIcon(OwnContent.get(), bOwnLow);
    if (!Icon) {
        Log(ELogLevel::Error, OwnContent->ID);
        return;
    }
    IMGSvgIcon->SetPicture(Icon->ToImage());
}

void UUserItemBaseView::IconOnLoad(UResourceLoadBase& Request, const std::weak_ptr<UCenterContent>& Loaded)
{
    const std::shared_ptr<UCenterContent> Record = Loaded.lock();
    const std::shared_ptr<UTexture2D> Texture = Request.GetTexture();
    if (!Record || !Texture)
        return;
    Record->Icon = Texture;
    if (Record == OwnContent)
        IMGIcon->SetPicture(Texture->ToImage());
}

UUserItemListView::UUserItemListView()
    : UUserItemBaseView(true), TBKTime(new UTextBlock({}, EFontSize::Small, "TextMuted"))
{
    IMGIcon->setFixedSize(PictureWidth, PictureWidth);
    CVPSvgIcon->setFixedSize(PictureWidth, PictureWidth);
    IMGSvgIcon->setFixedSize(SmallLineSide, SmallLineSide);
    TBKTime->setFixedWidth(TimeWidth);
    TBKSize->setFixedWidth(SizeWidth);
    BTNWork->setFixedWidth(WorkWidth);
    SetContent(Row{IMGIcon, CVPSvgIcon, Fill{TBKName}, TBKTime, TBKSize, BTNWork}.Padding(Style::Grid(), 2));
}

void UUserItemListView::NativeShowContent(const UCenterContent& Content)
{
    TBKTime->SetText(Content.UpdateDate.isValid() ? Content.UpdateDate.toString("yyyy-MM-dd HH:mm:ss") : QString());
}

UUserItemTileView::UUserItemTileView()
    : UUserItemBaseView(false),
      BDRSize(new UBorder(FBrush::Themed("Field", "Clear", "Radius"), Row{TBKSize}.Padding(4, 0)))
{
    IMGIcon->setFixedHeight(TilePictureHeight);
    CVPSvgIcon->setFixedHeight(TilePictureHeight);
    SetContent(Column{Stack{IMGIcon, CVPSvgIcon}, TBKName, Row{BDRSize, Stretch{}, BTNWork}}
                   .Padding(Style::Grid())
                   .Spacing(Style::Grid(0.5)));
}

UWidget* UUserItemTileView::GetSizeWidget() const
{
    return BDRSize;
}

void UUserItemTileView::NativeShowContent(const UCenterContent& Content)
{
    TBKName->setToolTip(Content.Name.size() > TileNameTipLength ? Content.Name : QString());
}

UUserItemTreeView::UUserItemTreeView()
    : CVPContent(new UCanvasPanel), BTNIcon(new UButtonImageWidget), TBKName(new UTextBlock({}, EFontSize::Body))
{
    BTNIcon->IconTexture = OpenIcon;
    CVPContent->SetSizeToContent(true);
    CVPContent->AddChild(Row{BTNIcon, Fill{TBKName}}.Spacing(Style::Grid(0.5)).ToWidget(), FCanvasSlot::Filling());
    SetContent(CVPContent);
}

void UUserItemTreeView::NativeOnInitialized()
{
    BTNIcon->setObjectName("Icon");
    BTNIcon->OnClickEvent.Bind(this, [this](UButtonBaseWidget*) { IconOnClick(); });
}

void UUserItemTreeView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    OwnDir = std::dynamic_pointer_cast<UCenterDir>(NewItem);
    OwnPanel = Cast<UTreePanelWidget>(GetOwningListView());
    OwnView = GetOwnView<UUserView>();
    if (!OwnDir || !OwnPanel) {
        Log(ELogLevel::Error, "a folder node without its folder or tree");
        OwnDir = nullptr;
        return;
    }
    auto* Slot = dynamic_cast<UBorder*>(CVPContent->parentWidget());
    if (!Slot || !Slot->layout()) {
        Log(ELogLevel::Error, "a folder node whose content lies in no border");
        return;
    }
    setObjectName("Dir:" + OwnDir->DirName);
    const float Indent = FirstPaddingLeft + static_cast<float>(OwnDir->Level) * ItemPaddingLeft;
    Slot->layout()->setContentsMargins(qRound(Indent), 5, 5, 5);
    TBKName->SetText(OwnDir->DirName);
    SetStyleState(IsHovered(), OwnPanel->IsItemSelected(OwnDir.get()));
    RefreshIcon(OwnPanel->IsItemExpanded(OwnDir.get()));
}

void UUserItemTreeView::NativeOnItemExpansionChanged(bool bExpanded)
{
    RefreshIcon(bExpanded);
}

void UUserItemTreeView::RefreshIcon(bool bExpanded)
{
    const bool bLeaf = OwnDir && OwnDir->ChildList.empty();
    BTNIcon->SetIconTexture(bLeaf || bExpanded ? OpenIcon : CloseIcon);
}

void UUserItemTreeView::IconOnClick()
{
    if (OwnDir && OwnPanel)
        OwnPanel->SetItemExpansion(OwnDir.get(), !OwnPanel->IsItemExpanded(OwnDir.get()));
}

void UUserItemTreeView::CustomClick()
{
    if (!OwnDir || !OwnPanel)
        return;
    const bool bWasSelected = OwnPanel->IsItemSelected(OwnDir.get());
    OwnPanel->ClearSelection();
    OwnPanel->SetItemSelection(OwnDir.get(), !bWasSelected);
    if (OwnView)
        OwnView->OpenTreeDir(bWasSelected ? nullptr : OwnDir.get());
}

void UUserItemTreeView::RightClick()
{
    if (!OwnDir || !OwnPanel)
        return;
    OwnPanel->ClearSelection();
    OwnPanel->SetItemSelection(OwnDir.get(), true);
    if (OwnView && OwnDir->bUsable)
        OwnView->ShowTreeRight(OwnDir);
}
