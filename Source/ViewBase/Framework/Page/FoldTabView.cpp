#include "ViewBase/Framework/Page/FoldTabView.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"

UFoldTabView::UFoldTabView()
    : IMGFoldSign(new UImage("chevron-down", Style::Size("Icon"), "TextMuted")),
      TBKName(new UTextBlock({}, EFontSize::Body, "TextStrong")),
      IMGBackground(new UBorder(FBrush::Themed("Raised", "Clear", "Radius"),
                                Row{IMGFoldSign, Fill{TBKName}}.Spacing(Style::Grid(0.5)).Padding(Style::Grid(), 0)))
{
    LayoutItem(IMGBackground).AttachTo(this);
    setFixedHeight(Style::Size("ControlHeight"));
}

void UFoldTabView::SetTitle(const FCaption& Title)
{
    TBKName->SetText(Title);
}

void UFoldTabView::SetFoldWidget(UWidget* Widget)
{
    FoldWidget = Widget;
    _SetFolded(bDefaultFold);
}

bool UFoldTabView::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    if (Event.button() != Qt::LeftButton)
        return false;
    IMGBackground->SetBrushColor(Style::Color("ControlHover"));
    return true;
}

bool UFoldTabView::NativeOnMouseButtonUp(const QMouseEvent& Event)
{
    if (Event.button() != Qt::LeftButton || !rect().contains(Event.position().toPoint()))
        return false;
    NativeOnMouseEnter();
    _SetFolded(FoldWidget && FoldWidget->IsShown());
    return true;
}

void UFoldTabView::NativeOnMouseEnter()
{
    IMGBackground->SetBrushColor(Style::Color("Control"));
}

void UFoldTabView::NativeOnMouseLeave()
{
    IMGBackground->SetBrushColor(Style::Color("Raised"));
}

void UFoldTabView::_SetFolded(bool bFolded)
{
    if (!FoldWidget)
        return;
    FoldWidget->SetVisibility(bFolded ? EVisibility::Collapsed : EVisibility::SelfHitTestInvisible);
    IMGFoldSign->SetPicture(bFolded ? "chevron-right" : "chevron-down");
}
