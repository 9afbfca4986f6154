#include "ViewBase/Library/LibraryTitleView.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Image.h"
#include "ViewBase/Library/LibraryDirWidget.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/Widget/ButtonBaseWidget.h"

namespace {

constexpr int IconWidth = 80;

} // namespace

ULibraryTitleView::ULibraryTitleView()
    : BTNTitle(new ULibraryDirWidget),
      IMGIcon(new UImage),
      WRBSub(new UWrapBox(Style::Grid(0.5))),
      BTNIcon(new UButtonBaseWidget)
{
    BTNTitle->NameFont = Style::Font(EFontSize::Body);
    BTNTitle->NameFont.setBold(true);
    BTNTitle->HorizontalAlignment = Qt::AlignLeft;
    IMGIcon->SetFit(EImageFit::Contain);
    IMGIcon->setFixedSize(IconWidth, IconWidth);
    IMGIcon->SetVisibility(EVisibility::HitTestInvisible);
    // The class's picture opens it as its name does.
    Column{IMGIcon}.Spacing(0).AttachTo(BTNIcon);
    BTNIcon->setCursor(Qt::PointingHandCursor);
    BTNIcon->OnClickEvent.Bind(this, &ULibraryTitleView::TitleOnClick);
    // A class without a picture takes no room for one.
    BTNIcon->SetShown(false);
    LayoutItem(
        Row{Align{Qt::AlignTop, BTNIcon}, Fill{Column{Align{Qt::AlignLeft, BTNTitle}, WRBSub}.Spacing(0)}}.Padding(
            Style::Grid(0.5)))
        .AttachTo(this);
}

void ULibraryTitleView::Init(ULibraryView* Page, ELibraryDirType Menu, const std::shared_ptr<FLibraryClass>& Class)
{
    OwnView = Page;
    ClassID = Class->ID;
    if (Page) {
        BTNTitle->NameFont = Style::Font(Page->MainNavigationTitleSize);
        BTNTitle->NameFont.setBold(true);
    }
    setObjectName("Title:" + Class->Name);
    BTNTitle->SetText(FText::FromString(Class->Name));
    BTNTitle->SetClassDir(Menu, Class);
    BTNTitle->EventKey = "Title";
    BTNTitle->setObjectName("Class:" + Class->Name);
    BTNIcon->setObjectName("ClassPicture:" + Class->Name);
    BTNTitle->OnClickEvent.Bind(this, &ULibraryTitleView::TitleOnClick);
    for (const std::shared_ptr<FLibraryClass>& Child : Class->Children) {
        auto* Button = WRBSub->AddChild(new ULibraryDirWidget);
        Button->SetText(FText::FromString(Child->Name));
        if (Page)
            Button->NameFont = Style::Font(Page->MainNavigationSubtitleSize);
        Button->SetClassDir(Menu, Child);
        Button->EventKey = Child->ID;
        Button->setObjectName("Sub:" + Child->Name);
        Button->OnClickEvent.Bind(this, &ULibraryTitleView::TitleOnClick);
    }
    if (Class->Logo.isEmpty())
        return;
    // The room of a square picture is kept while it is on its way, so that the classes below do not move under the
    // pointer when it arrives.
    BTNIcon->SetShown(true);
    UResourceModule::Get()
        ->Load(EResourceKind::Texture, Class->Logo, FResourceTextureOption{})
        .Bind(this, &ULibraryTitleView::IconOnLoad);
}

void ULibraryTitleView::UpdateSubtitleShow(const std::vector<QString>& Hidden)
{
    for (UWidget* Child : WRBSub->GetChildren())
        if (auto* Button = Cast<ULibraryDirWidget>(Child))
            Button->SetShown(std::ranges::none_of(
                Hidden, [&](const QString& ID) { return Strings::EqualIgnoreCase{}(ID, Button->EventKey); }));
}

void ULibraryTitleView::TitleOnClick(UButtonBaseWidget* Button)
{
    auto* Dir = Button == BTNIcon ? BTNTitle : Cast<ULibraryDirWidget>(Button);
    const std::shared_ptr<FLibraryClass> Class = Dir ? Dir->ClassDir.lock() : nullptr;
    if (!Class || !OwnView) {
        Log(ELogLevel::Error, "no Class or no OwnView");
        return;
    }
    OwnView->WSTContent->SetActiveWidgetIndex(0);
    OwnView->SelectClass(Dir->DirType, Class, Button->bLeftButtonDown || !Button->bPressed);
}

// Every class picture is as wide as the others, with its own proportions.
void ULibraryTitleView::IconOnLoad(UResourceLoadBase& Request)
{
    const std::shared_ptr<UTexture2D> Texture = Request.GetTexture();
    if (!Texture || Texture->IsEmpty()) {
        BTNIcon->SetShown(false);
        return;
    }
    IMGIcon->SetPicture(Texture->ToImage());
    IMGIcon->setFixedSize(IconWidth, IconWidth * Texture->GetSizeY() / std::max(1, Texture->GetSizeX()));
}
