#include "ViewBase/Library/LibraryPopups.h"

#include "ModuleBase/Library/LibraryModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Library/LibraryContentView.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/TextBoxWidget.h"

namespace {

constexpr int InfoIconSide = 160;

} // namespace

ULibraryFavoriteWorkView::ULibraryFavoriteWorkView()
    : WRBList(new UWrapBox(Style::Grid(0.5))),
      TXBNew(Controls::TextBox(FText{"LibraryFavorite", "NewName", "新收藏夹名称"})),
      BTNNew(Controls::PrimaryButton(FText{"LibraryFavorite", "New", "新建并收藏"}))
{
    BTNNew->EventKey = "New";
    BTNNew->setObjectName("FavoriteNew");
    TXBNew->setObjectName("FavoriteName");
    WRBList->setObjectName("FavoriteDirs");
    BTNNew->OnClick(this, [this] { NewOnClick(); });
    SetContent(
        Column{Controls::Heading(FText{"LibraryFavorite", "Title", "收藏到"}), WRBList, Row{Fill{TXBNew}, BTNNew}}
            .Padding(Style::Grid(1.5))
            .Spacing(Style::Grid()),
        {280, 0});
}

void ULibraryFavoriteWorkView::InitShow(const FText& DefaultName, const std::shared_ptr<ULibraryContent>& Record,
                                        ULibraryContentView* Entry)
{
    OwnRecord = Record;
    OwnView = Entry;
    if (!Record || Record->DirType == ELibraryDirType::Favorite) {
        Log(ELogLevel::Error, "no folder, or the favourites folder");
        Close();
        return;
    }
    WRBList->ClearChildren();
    const auto AddDir = [&](const QString& ID, const FCaption& Name) {
        auto* Button = WRBList->AddChild(Controls::PlainButton(Name));
        Button->EventKey = ID;
        Button->setObjectName("Dir:" + ID);
        Button->OnClickEvent.Bind(this, &ULibraryFavoriteWorkView::DirOnClick);
    };
    AddDir("0", DefaultName);
    if (const FLibraryDirData* Data = ULibraryModule::Get()->DirData.get())
        for (const std::shared_ptr<FLibraryFavoriteDir>& Dir : Data->FavoriteDirs)
            AddDir(Dir->DirID, FText::FromString(Dir->DirName));
    TXBNew->SetText({});
}

void ULibraryFavoriteWorkView::NativeClose()
{
    OwnView.clear();
    if (const AViewHUD* HUD = AViewHUD::Get())
        HUD->HideWaftMessage(EWaftMessageType::InputNull);
}

void ULibraryFavoriteWorkView::DirOnClick(UButtonBaseWidget* Button)
{
    if (!OwnRecord)
        return;
    ULibraryModule::Get()
        ->AddModuleCollect(Button->EventKey, OwnRecord->ModuleID)
        .Bind(this, [this, Record = OwnRecord](NetResponse& Reply) { CollectOnCallback(Record, Reply); });
}

void ULibraryFavoriteWorkView::NewOnClick()
{
    const QString Name = TXBNew->GetText().trimmed();
    if (Name.isEmpty()) {
        AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::InputNull);
        return;
    }
    AViewHUD::Get()->HideWaftMessage(EWaftMessageType::InputNull);
    if (!OwnRecord)
        return;
    // The model travels with the request, since the popup may be closed or reused when the answer comes.
    ULibraryModule::Get()->CreateCollectDir(Name).Bind(
        this, [this, ModuleID = OwnRecord->ModuleID](NetResponse& Reply) { NewDirOnCallback(ModuleID, Reply); });
}

void ULibraryFavoriteWorkView::NewDirOnCallback(const QString& ModuleID, NetResponse& Reply)
{
    const auto* Created = dynamic_cast<const LibraryDirResponse*>(&Reply);
    if (!Created || Reply.ErrCode != 0) {
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
        return;
    }
    std::shared_ptr<ULibraryContent> Record = OwnRecord;
    ULibraryModule::Get()->AddModuleCollect(Created->ID, ModuleID).Bind(this, [this, Record](NetResponse& Added) {
        CollectOnCallback(Record, Added);
    });
}

// A refused favourite keeps the popup open with the server's reason.
void ULibraryFavoriteWorkView::CollectOnCallback(const std::shared_ptr<ULibraryContent>& Record, NetResponse& Reply)
{
    if (Reply.ErrCode != 0) {
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
        return;
    }
    if (OwnView && OwnView->GetRecord() == Record)
        OwnView->ShowFavorite();
    if (Record == OwnRecord)
        Close();
}

ULibraryInfoView::ULibraryInfoView()
    : IMGIcon(new UImage),
      TBKName(new UTextBlock({}, EFontSize::Body, "TextStrong")),
      TBKInfo(new UTextBlock({}, EFontSize::Small, "TextMuted")),
      HZBBuyList(Row{Controls::PlainButton(FText{"LibraryInfo", "Buy", "购买"}), Stretch{}}.ToWidget())
{
    ShowType = EViewPopupShowType::Tip;
    IMGIcon->SetFit(EImageFit::Contain);
    IMGIcon->setFixedSize(InfoIconSide, InfoIconSide);
    IMGIcon->SetBrush(FBrush::Themed("Field", "Clear", "Radius"));
    TBKInfo->SetAutoWrap(true);
    SetContent(Column{IMGIcon, TBKName, TBKInfo, HZBBuyList}.Padding(Style::Grid()).Spacing(Style::Grid(0.5)),
               {InfoIconSide + 2 * Style::Grid(), 0});
}

void ULibraryInfoView::InitShow(const std::shared_ptr<ULibraryContent>& Record, const FPicture& Shown)
{
    if (!Record) {
        Log(ELogLevel::Error, "no Record");
        return;
    }
    TBKName->SetText(Record->Name);
    QString Info = IDTitle.ToString() + Record->ModuleID + "\r\n" + HotTitle.ToString() + Record->Downloads;
    if (!Record->Dimension.isEmpty())
        Info += "\r\n" + SizeTitle.ToString() + Record->Dimension;
    TBKInfo->SetText(Info);
    HZBBuyList->SetShown(!Record->BuyURL.isEmpty());
    IconPath = Record->BigIcon;
    IMGIcon->SetPicture(IconPath.isEmpty() ? Shown : FPicture());
    if (!IconPath.isEmpty())
        UResourceModule::Get()
            ->Load(EResourceKind::Texture, IconPath, FResourceTextureOption{})
            .Bind(this, &ULibraryInfoView::IconOnLoad);
}

void ULibraryInfoView::IconOnLoad(UResourceLoadBase& Request)
{
    if (Request.GetLoadPath() != IconPath)
        return;
    if (const std::shared_ptr<UTexture2D> Texture = Request.GetTexture())
        IMGIcon->SetPicture(Texture->ToImage());
}
