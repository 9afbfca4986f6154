#include "ViewBase/Library/CustomView.h"

#include "Common/Desktop/WindowsPlatformUnit.h"
#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/CustomModule.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Library/LibraryContentView.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Scene/PutIconView.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/SearchBoxWidget.h"
#include "ViewBase/Widget/StyledWidgets.h"

namespace {

constexpr int TileWidth = 112;
constexpr int TileHeight = 132;
constexpr int IconHeight = 92;
const QStringList FbxFilter{"FBX|*.fbx"};

} // namespace

UCustomView::UCustomView()
    : SearchText(Controls::SearchBox(FText{"CustomView", "Search", "搜索模型名称"})),
      BTNNew(Controls::IconTextButton("import", FText{"CustomView", "New", "导入模型"})),
      TLVContent(new UTilePanelWidget)
{
    Title = FText{"CustomView", "Title", "我的模型"};
    Icon = "package";
    BTNNew->setObjectName("CustomNew");
    SearchText->setObjectName("CustomSearch");
    TLVContent->SetEntryClass<UCustomContentView>();
    TLVContent->SetEntryWidth(TileWidth);
    TLVContent->SetEntryHeight(TileHeight);
    TLVContent->SetEntrySpacing(Style::Grid());
    TLVContent->SelectionMode = ESelectionMode::None;
    TLVContent->setObjectName("CustomContent");
    TLVContent->SetEmptyNotice("package-open", FText{"CustomView", "Empty", "导入的 FBX 模型会出现在这里"});
    LayoutItem(Column{Row{Fill{SearchText}, BTNNew}, Fill{TLVContent}}.Padding(Style::Grid())).AttachTo(this);
    bCanResize = true;
    FirstShowSize = {380, 520};
}

void UCustomView::NativeInit()
{
    BTNNew->EventKey = "New";
    BTNNew->OnClick(this, [this] { NewOnClick(); });
    SearchText->EventKey = "SearchText";
    SearchText->NativeInit();
    SearchText->OnSearch.Bind(this, [this](USearchBoxWidget*, const QString&) { UpdateList(); });
    TLVContent->OwnView = this;
    if (UCustomModule* Custom = UCustomModule::Get()) {
        Custom->OnCustomChange.Add(this, &UCustomView::CustomOnChange);
        Custom->OnCustomLoading.Add(this, [this](const QStringList& Guids) { CustomOnChange(Guids, true); });
    }
}

void UCustomView::UpdateList()
{
    const UCustomModule* Custom = UCustomModule::Get();
    if (!Custom)
        return;
    const QString& Search = SearchText->GetSearchText();
    std::vector<std::shared_ptr<UCustomBase>> Shown;
    for (const auto& [Guid, Record] : Custom->CustomMap)
        if (Search.isEmpty() || Record->DisplayName.contains(Search, Qt::CaseInsensitive))
            Shown.push_back(Record);
    TLVContent->SetListItems(Shown);
    TLVContent->RegenerateAllEntries();
}

int UCustomView::ImportFiles(const QStringList& Files)
{
    UCustomModule* Custom = UCustomModule::Get();
    const auto Added =
        Custom ? std::ranges::count_if(Files, [&](const QString& File) { return Custom->AddCustom(File); }) : 0;
    if (Added > 0)
        UpdateList();
    return static_cast<int>(Added);
}

void UCustomView::NewOnClick()
{
    ImportFiles(WindowsPlatformUnit::Get()->OpenImportFileDialog(FbxFilter));
}

// A record that loads or has loaded is drawn anew where it shows; a deleted one leaves the list.
void UCustomView::CustomOnChange(const QStringList& Guids, bool bLoaded)
{
    if (!bLoaded) {
        UpdateList();
        return;
    }
    const std::vector<FListItem>& Items = TLVContent->GetListItems();
    if (!std::ranges::all_of(Guids, [&](const QString& Guid) {
            return std::ranges::any_of(Items, [&](const FListItem& Item) {
                const auto* Record = static_cast<const UCustomBase*>(Item.get());
                return Record->Guid == Guid;
            });
        })) {
        UpdateList();
        return;
    }
    for (const FListItem& Item : Items)
        if (auto* Tile = TLVContent->GetEntryWidgetFromItem<UCustomContentView>(Item.get()))
            Tile->UpdateView();
}

UCustomContentView::UCustomContentView()
    : StatusIconMap{{ECustomStatusType::NoUse, "circle-dashed"},
                    {ECustomStatusType::Loading, "loader"},
                    {ECustomStatusType::NoFile, "file-x"},
                    {ECustomStatusType::Fail, "circle-alert"},
                    {ECustomStatusType::OK, "circle-check"}},
      StatusNameMap{{ECustomStatusType::NoUse, {"CustomView", "NoUse", "未使用"}},
                    {ECustomStatusType::Loading, {"CustomView", "Loading", "载入中"}},
                    {ECustomStatusType::NoFile, {"CustomView", "NoFile", "文件丢失"}},
                    {ECustomStatusType::Fail, {"CustomView", "Fail", "导入失败"}},
                    {ECustomStatusType::OK, {"CustomView", "OK", "可用"}}},
      IMGIcon(new UBaseImageWidget),
      TBKName(new UTextBlock({}, EFontSize::Small, "Text")),
      IMGStatus(new UBaseImageWidget),
      FailNotice(new UWidget),
      IMGFail(new UBaseImageWidget({}, Style::Grid(4), "Error")),
      TBKFail(new UTextBlock({}, EFontSize::Small, "Error"))
{
    IMGIcon->SetFit(EImageFit::Cover);
    IMGIcon->setFixedHeight(IconHeight);
    IMGIcon->SetBrush(FBrush::Themed("Field", "Clear", "Radius"));
    IMGStatus->setFixedSize(Style::Size("IconSmall"), Style::Size("IconSmall"));
    TBKFail->setObjectName("CustomFail");
    Column{Stretch{}, Align(Qt::AlignHCenter, IMGFail), Align(Qt::AlignHCenter, TBKFail), Stretch{}}
        .Spacing(Style::Grid(0.5))
        .AttachTo(FailNotice);
    FailNotice->hide();
    SetContent(Column{Stack{IMGIcon, FailNotice}, Row{Fill{TBKName}, IMGStatus}}
                   .Padding(Style::Grid(0.5))
                   .Spacing(Style::Grid(0.5)));
}

void UCustomContentView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    OwnObject = std::dynamic_pointer_cast<UCustomBase>(NewItem);
    if (!OwnObject || !GetOwnView<UCustomView>()) {
        OwnObject.reset();
        Log(ELogLevel::Error, "no custom entry or no custom view");
        return;
    }
    UpdateView();
}

void UCustomContentView::UpdateView()
{
    if (!OwnObject)
        return;
    setObjectName("Custom:" + OwnObject->DisplayName);
    TBKName->SetText(OwnObject->DisplayName);
    const FPicture* Icon = FindValue(StatusIconMap, OwnObject->Status);
    const FText* Name = FindValue(StatusNameMap, OwnObject->Status);
    const QString StatusName = Name ? Name->ToString() : QString();
    // A model that cannot be used says so in place of its picture, until it is imported again; one whose file is
    // being read says that.
    const bool bFailed = OwnObject->Status == ECustomStatusType::NoFile || OwnObject->Status == ECustomStatusType::Fail;
    const bool bLoading = OwnObject->Status == ECustomStatusType::Loading;
    IMGStatus->SetPicture(Icon ? *Icon : FPicture());
    IMGStatus->SetTint(Style::Color(bFailed ? "Error" : "Text"));
    IMGStatus->setToolTip(StatusName);
    FailNotice->setVisible(bFailed || bLoading);
    IMGFail->SetPicture((bFailed || bLoading) && Icon ? *Icon : FPicture());
    IMGFail->SetTint(Style::Color(bFailed ? "Error" : "TextMuted"));
    TBKFail->SetText(bFailed || bLoading ? StatusName : QString());
    TBKFail->SetColor(Style::Color(bFailed ? "Error" : "TextMuted"));
    setToolTip(bFailed ? OwnObject->DisplayName + "\n" + FailHint.ToString() : OwnObject->DisplayName);
    // The thumbnail fills the tile as a library model's does; an icon keeps its own size.
    IMGIcon->SetFit(OwnObject->Icon ? EImageFit::Cover : EImageFit::Contain);
    if (bFailed || bLoading)
        IMGIcon->SetPicture({});
    else
        IMGIcon->SetPicture(OwnObject->Icon ? FPicture(ULibraryContentView::WidenByEdges(OwnObject->Icon->ToImage()))
                                            : NullIcon);
}

void UCustomContentView::CustomClick()
{
    if (!OwnObject)
        return;
    if (OwnObject->Status == ECustomStatusType::NoFile || OwnObject->Status == ECustomStatusType::Fail) {
        AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::CustomFailUse);
        return;
    }
    auto Put = std::make_shared<FScenePutInfo>();
    Put->ElementType = EElementActorType::No;
    Put->ID = OwnObject->Guid;
    Put->Name = OwnObject->DisplayName;
    if (USceneModule* Scene = USceneModule::Get(); !Scene || !Scene->SetPut(Put))
        Log(ELogLevel::Error, OwnObject->Guid);
    if (UPutIconView* Icon = AViewHUD::Get()->GetPutIconView())
        Icon->ShowPutIcon(IMGIcon->GetPicture(), false);
}

void UCustomContentView::RightClick()
{
    if (OwnObject)
        ShowMenu({.Type = EViewMenuListType::Custom}).Bind(this, &UCustomContentView::MenuListOnCallback);
}

void UCustomContentView::MenuListOnCallback(UMenuListView& Menu)
{
    UCustomModule* Custom = UCustomModule::Get();
    if (!OwnObject || !Custom)
        return;
    const QString& ID = Menu.GetChosenID();
    if (ID == "Reimport") {
        const QStringList Files = WindowsPlatformUnit::Get()->OpenImportFileDialog(FbxFilter);
        if (!Files.isEmpty() && Custom->ResetCustom(OwnObject->Guid, Files.front()))
            UpdateView();
    } else if (ID == "Rename") {
        ShowConfirm(EViewConfirmType::Rename, {{"name", OwnObject->DisplayName}})
            .Bind(this, &UCustomContentView::RenameOnCallback);
    } else if (ID == "Update") {
        if (Custom->UpdateCustom(OwnObject->Guid))
            UpdateView();
    } else if (ID == "Delete") {
        Custom->DeleteCustom(OwnObject->Guid);
    }
}

// The confirmed name is kept in the designer's list at once, so that it outlives the run.
void UCustomContentView::RenameOnCallback(UConfirmView& Confirm, bool& bClose)
{
    if (Confirm.GetButtonType() != EViewConfirmButtonType::Ok || !OwnObject)
        return;
    const std::optional<QString> Name = Confirm.GetName(bClose);
    if (!Name)
        return;
    if (UCustomModule* Custom = UCustomModule::Get())
        Custom->RenameCustom(OwnObject->Guid, *Name);
    UpdateView();
}
