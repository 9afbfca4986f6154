#include "Common/Desktop/WindowsPlatformUnit.h"
#include "Common/Image/ImageUnit.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/TypeScriptChannelMaterial.h"
#include "Module/Solution/SolutionBounds.h"
#include "Module/Solution/SolutionModule.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Center/ShareViews.h"
#include "ViewBase/Center/UserItemViews.h"
#include "ViewBase/Center/UserView.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Scene/PutIconView.h"

#include <QPainter>

namespace {

QImage OnLinePaper(const QImage& Outline)
{
    QImage Paper(Outline.size(), QImage::Format_ARGB32_Premultiplied);
    Paper.fill(CenterLinePaper.ToQColor());
    QPainter Painter(&Paper);
    Painter.drawImage(0, 0, Outline);
    return Paper;
}

using enum ECenterPanelType;

// What Ok does in the page's confirms.
enum EContentAction { NewFile = 0, RenameFile = 1, DeleteOne = 2, DeleteSelection = 3, PasteAgain = 4 };
enum EDirAction { NewFolder = 0, RenameFolder = 1, DeleteFolder = 2 };

// The drawing of a moulding's outline: its logo is the path in a box of 100.
constexpr FIntPoint LineViewBox{100, 100};
constexpr FIntPoint LineIconSize{150, 150};
constexpr FIntPoint LineLowIconSize{30, 30};
constexpr int LineStroke = 2;
constexpr int LineLowStroke = 5;

std::shared_ptr<UserConfirmData> GetConfirmData(const UConfirmView& Confirm)
{
    const auto* Data = Confirm.GetUserData<std::shared_ptr<UserConfirmData>>();
    return Data ? *Data : nullptr;
}

// A confirm that Ok closed: its data, and the text typed where its action names something.
struct AcceptedConfirm {
    std::shared_ptr<UserConfirmData> Data;
    QString Text;
};

// Nothing for any other button; nothing either for a blank name, which keeps the dialog open and says so.
// Names tells the actions whose text is a name.
std::optional<AcceptedConfirm> AcceptConfirm(const UConfirmView& Confirm, bool& bClose, bool (*Names)(int Action))
{
    if (Confirm.GetButtonType() != EViewConfirmButtonType::Ok)
        return std::nullopt;
    std::shared_ptr<UserConfirmData> Data = GetConfirmData(Confirm);
    if (!Data) {
        Log(ELogLevel::Error, "no Data");
        return std::nullopt;
    }
    if (!Names(Data->Action))
        return AcceptedConfirm{std::move(Data), {}};
    std::optional<QString> Name = Confirm.GetName(bClose);
    if (!Name)
        return std::nullopt;
    return AcceptedConfirm{std::move(Data), std::move(*Name)};
}

std::shared_ptr<UserMenuData> GetMenuData(const UMenuListView& Menu)
{
    const auto* Data = Menu.GetUserData<std::shared_ptr<UserMenuData>>();
    return Data ? *Data : nullptr;
}

} // namespace

// The Work button.

void UUserView::ApplyContentWorkButton(const std::shared_ptr<UCenterContent>& Content)
{
    if (!Content)
        return;
    switch (CurPanelType) {
    case Solution:
    case History:
        USolutionModule::Get()->CheckSaveNext(std::make_shared<SolutionNextData>(
            SolutionNextData{.Type = ESolutionNextType::OpenFile, .Name = Content->Name, .FileId = Content->ID}));
        return;
    case Material:
        UCenterModule::Get()
            ->GetMaterialDetail(Content->ID)
            .Bind(this, [this, Name = Content->Name](NetResponse& Reply) { MaterialDetailOnCallback(Reply, Name); });
        if (UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene)
            UBaseMainView::Get()->ShowPage(EViewPageType::Material);
        return;
    case Image:
        ShowConfirm(EViewConfirmType::UserDeleteContent, {},
                    std::make_shared<UserConfirmData>(UserConfirmData{Content, DeleteOne}))
            .Bind(this, &UUserView::ContentRightConfirmOnCallback);
        return;
    case Line:
    case Template:
        _PutContent(Content, CurPanelType == Line);
        return;
    case Recycle:
        UCenterModule::Get()->DeleteContent(Recycle, {Content->ID}).Bind(this, &UUserView::LoadContentOnCallback);
        return;
    default:
        return;
    }
}

void UUserView::MaterialDetailOnCallback(NetResponse& Reply, const QString& Name)
{
    if (Reply.ErrCode != 0) {
        Log(ELogLevel::Error, Reply.ErrCode, Reply.ErrMsg);
        return;
    }
    const Json* Material = JsonUtil::FindObject(Reply.Json, "materials");
    if (!Material) {
        Log(ELogLevel::Error, Name);
        return;
    }
    const QString Data = JsonUtil::FindString(*Material, "file").value_or("");
    const UElementModule* Elements = UElementModule::Get();
    const int Held = Elements ? static_cast<int>(Elements->GetMaterialList().size()) : 0;
    if (!SolutionBounds::Admits(SolutionBounds::EKind::Material, Held))
        return;
    if (const UTypeScriptChannelMaterial* Channel = UTypeScriptChannelMaterial::Get()) {
        int OutID = 0;
        Channel->OnNewMaterialFormUserCenter.ExecuteIfBound(Name, Data, OutID);
    }
}

// A moulding or a template is picked up for placing in the scene. The design work places nothing, so there the
// designer is told where to go instead.
void UUserView::_PutContent(const std::shared_ptr<UCenterContent>& Content, bool bLine)
{
    if (UInputModule::Get()->GetNowWorkType() == EInputWorkType::Design) {
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Warning,
                                           FCaption("User", "PutInSceneOrPlan", "请在3D视图或户型中放置"));
        return;
    }
    auto Put = std::make_shared<FScenePutInfo>();
    Put->ElementType = bLine ? EElementActorType::Line : EElementActorType::Template;
    Put->ID = Content->ID;
    Put->Name = Content->Name;
    USceneModule* Scene = USceneModule::Get();
    if (!Scene || !Scene->SetPut(Put))
        Log(ELogLevel::Error, Content->ID);
    // A moulding shows its small outline beside the pointer, on paper as in the rows; one that cannot be drawn shows
    // nothing there.
    const std::shared_ptr<UTexture2D> Icon = bLine ? CheckLineLowIcon(Content.get(), true) : Content->Icon;
    UPutIconView* PutIcon = AViewHUD::Get()->GetPutIconView();
    if (PutIcon && (Icon || !bLine))
        PutIcon->ShowPutIcon(Icon ? FPicture(bLine ? OnLinePaper(Icon->ToImage()) : Icon->ToImage()) : FPicture(),
                             true);
    if (USettingModule::Get()->bPutTemplateAndClose)
        UBaseMainView::Get()->ClosePage(GetPageType());
}

std::shared_ptr<UTexture2D> UUserView::CheckLineLowIcon(UCenterContent* Content, bool bLow)
{
    if (!bLow) {
        if (!Content)
            return nullptr;
        if (!Content->Icon)
            Content->Icon = ImageUnit::MakeSvgIcon(Content->Logo, LineViewBox, LineIconSize, LineStroke);
        return Content->Icon;
    }
    auto* Line = dynamic_cast<UCenterLine*>(Content);
    if (!Line) {
        Log(ELogLevel::Error, Content ? Content->ID : QString());
        return nullptr;
    }
    if (!Line->LowIcon)
        Line->LowIcon = ImageUnit::MakeSvgIcon(Line->Logo, LineViewBox, LineLowIconSize, LineLowStroke);
    return Line->LowIcon;
}

// Content menus.

void UUserView::ShowContentRight(const std::shared_ptr<UCenterContent>& Content)
{
    if (CurPanelType == No || (LoadContentDir && !LoadContentDir->bUsable) || !Content)
        return;
    EViewMenuListType Kind = EViewMenuListType::None;
    if (CurPanelType == Solution)
        Kind = EViewMenuListType::UserSolutionContent;
    else if (CurPanelType == Material)
        Kind = EViewMenuListType::UserMaterialContent;
    else if (CurPanelType == History)
        Kind = EViewMenuListType::UserHistoryContent;
    else
        return;
    ShowMenu({.Type = Kind,
              .UserData = std::make_shared<UserMenuData>(UserMenuData{static_cast<int>(Kind), nullptr, Content})})
        .Bind(this, &UUserView::ContentRightOnCallback);
}

void UUserView::ContentRightOnCallback(UMenuListView& Menu)
{
    const QString& ID = Menu.GetChosenID();
    const std::shared_ptr<UserMenuData> Data = GetMenuData(Menu);
    if (ID.isEmpty() || !Data) {
        Log(ELogLevel::Error, ID);
        return;
    }
    const auto Kind = static_cast<EViewMenuListType>(Data->Kind);
    if (Kind == EViewMenuListType::UserHistoryContent) {
        if (const auto* File = dynamic_cast<const UCenterFile*>(Data->Content.get()); File && ID == "Open")
            JumpDir(Solution, File->DirID);
    } else if (Kind == EViewMenuListType::UserMaterialContent) {
        if (ID == "Delete")
            _ShowContentConfirm(EViewConfirmType::UserDeleteContent, DeleteSelection, Data->Content);
    } else if (Kind == EViewMenuListType::UserSolutionContent) {
        if (ID == "Share") {
            auto* Share =
                dynamic_cast<UShareConfirmView*>(UBaseMainView::Get()->ShowPopup(EViewPopupType::ShareConfirm));
            if (Share && Data->Content)
                Share->ShowFor(Data->Content->ID, Data->Content->Name, Data->Content->Icon);
        } else if (ID == "Rename") {
            _ShowContentConfirm(EViewConfirmType::Rename, RenameFile, Data->Content);
        } else if (ID == "Copy") {
            _CopySelection();
        } else if (ID == "Delete") {
            _ShowContentConfirm(EViewConfirmType::UserDeleteContent, DeleteSelection, Data->Content);
        }
    }
}

// The delete confirm speaks of the selection and so names nothing.
void UUserView::_ShowContentConfirm(EViewConfirmType Type, int Action, const std::shared_ptr<UCenterContent>& Content)
{
    StringMap<QString> Arguments;
    if (Content && Type == EViewConfirmType::Rename)
        Arguments.insert({"name", Content->Name});
    ShowConfirm(Type, Arguments, std::make_shared<UserConfirmData>(UserConfirmData{Content, Action}))
        .Bind(this, &UUserView::ContentRightConfirmOnCallback);
}

template <class Record>
std::vector<QString> UUserView::_GetSelectedIds() const
{
    std::vector<QString> IDs;
    const UListView* View = GetActiveView();
    for (const FListItem& Item : View->GetListItems()) {
        if (!View->IsItemSelected(Item.get()))
            continue;
        if (const auto* Selected = dynamic_cast<const Record*>(Item.get()))
            IDs.push_back(Selected->ID);
        else
            Log(ELogLevel::Error, "a selected row that is not a record");
    }
    return IDs;
}

void UUserView::_CopySelection()
{
    if (CurPanelType != Solution)
        return;
    CopyFileIDList = _GetSelectedIds<UCenterFile>();
    PasteDirIDList.clear();
}

void UUserView::ContentRightConfirmOnCallback(UConfirmView& Confirm, bool& bClose)
{
    const auto Accepted =
        AcceptConfirm(Confirm, bClose, [](int Action) { return Action == NewFile || Action == RenameFile; });
    if (!Accepted)
        return;
    const auto& [Data, Text] = *Accepted;
    UCenterModule& Center = *UCenterModule::Get();
    switch (Data->Action) {
    case NewFile:
        USolutionModule::Get()->CheckSaveNext(std::make_shared<SolutionNextData>(
            SolutionNextData{.Type = ESolutionNextType::New,
                             .DirId = LoadContentDir ? LoadContentDir->ID : QString(),
                             .Name = Text,
                             .FileId = "NEW"}));
        return;
    case RenameFile: {
        auto Request = std::make_shared<CenterFileResponse>();
        Request->File = std::dynamic_pointer_cast<UCenterFile>(Data->Target);
        Request->Name = Text;
        _SetLoading(1);
        Center.RenameFile(Request).Bind(this, &UUserView::RenameContentOnNetCallback);
        return;
    }
    case DeleteOne: {
        const auto* Target = dynamic_cast<const UCenterContent*>(Data->Target.get());
        if (!Target) {
            Log(ELogLevel::Error, "no Target");
            return;
        }
        _SetLoading(1);
        Center.DeleteContent(CurPanelType, {Target->ID}).Bind(this, [this](NetResponse& Reply) {
            _SetLoading(-1);
            LoadContentOnCallback(Reply);
        });
        return;
    }
    case DeleteSelection: {
        const std::vector<QString> IDs = _GetSelectedIds<UCenterContent>();
        if (IDs.empty())
            return;
        _SetLoading(1);
        Center.DeleteContent(CurPanelType, IDs).Bind(this, [this](NetResponse& Reply) {
            _SetLoading(-1);
            LoadContentOnCallback(Reply);
        });
        return;
    }
    case PasteAgain:
        _SendPaste();
        return;
    default:
        return;
    }
}

void UUserView::RenameContentOnNetCallback(NetResponse& Reply)
{
    _SetLoading(-1);
    const auto* Request = dynamic_cast<const CenterFileResponse*>(&Reply);
    if (!Request) {
        Log(ELogLevel::Error, "no Request");
        return;
    }
    if (!Request->File)
        return;
    if (auto* Entry = GetActiveView()->GetEntryWidgetFromItem<UUserItemBaseView>(Request->File.get()))
        Entry->RefreshName();
}

// The folder menu.

void UUserView::ShowTreeRight(const std::shared_ptr<UCenterDir>& Dir)
{
    if (CurPanelType < Solution || CurPanelType > Template)
        return;
    OpenTreeDir(Dir.get());
    QStringList Hidden;
    if (!Dir || !Dir->bEditable)
        Hidden = {"Rename", "Delete", "Paste"};
    else if (CopyFileIDList.empty() || CurPanelType != Solution)
        Hidden = {"Paste"};
    ShowMenu({.Type = EViewMenuListType::UserMenu,
              .UserData = std::make_shared<UserMenuData>(UserMenuData{0, Dir, nullptr}),
              .HiddenIDs = Hidden})
        .Bind(this, &UUserView::TreeRightOnCallback);
}

void UUserView::TreeRightOnCallback(UMenuListView& Menu)
{
    const QString& ID = Menu.GetChosenID();
    if (ID.isEmpty())
        return;
    const std::shared_ptr<UserMenuData> Data = GetMenuData(Menu);
    const std::shared_ptr<UCenterDir> Dir = Data ? Data->Dir : nullptr;
    if (ID == "NewDir")
        _ShowTreeConfirm(EViewConfirmType::NewDir, NewFolder, Dir);
    else if (ID == "Rename")
        _ShowTreeConfirm(EViewConfirmType::Rename, RenameFolder, Dir);
    else if (ID == "Delete")
        _ShowTreeConfirm(EViewConfirmType::UserDeleteDir, DeleteFolder, Dir);
    else if (ID == "Paste")
        DoPaste();
    else
        Log(ELogLevel::Error, ID);
}

void UUserView::_ShowTreeConfirm(EViewConfirmType Type, int Action, const std::shared_ptr<UCenterDir>& Dir)
{
    // A new folder's dialog starts empty; the others name the folder.
    StringMap<QString> Arguments;
    if (Dir && Action != NewFolder)
        Arguments.insert({"name", Dir->DirName});
    ShowConfirm(Type, Arguments, std::make_shared<UserConfirmData>(UserConfirmData{Dir, Action}))
        .Bind(this, &UUserView::TreeRightConfirmOnCallback);
}

void UUserView::TreeRightConfirmOnCallback(UConfirmView& Confirm, bool& bClose)
{
    const auto Accepted = AcceptConfirm(Confirm, bClose, [](int Action) { return Action != DeleteFolder; });
    if (!Accepted)
        return;
    const auto& [Data, Text] = *Accepted;
    auto Request = std::make_shared<CenterDirResponse>();
    Request->Type = Data->Action;
    Request->PanelType = CurPanelType;
    Request->DirName = Text;
    Request->Dir = std::dynamic_pointer_cast<UCenterDir>(Data->Target);
    if (Request->Dir)
        Request->DirID = Request->Dir->ID;
    _SetLoading(1);
    UCenterModule& Center = *UCenterModule::Get();
    NetCallback& Sent = Data->Action == NewFolder      ? Center.NewDir(Request)
                        : Data->Action == RenameFolder ? Center.RenameDir(Request)
                                                       : Center.DeleteDir(Request);
    Sent.Bind(this, &UUserView::TreeDirOnNetCallback);
}

void UUserView::TreeDirOnNetCallback(NetResponse& Reply)
{
    _SetLoading(-1);
    auto* Request = dynamic_cast<CenterDirResponse*>(&Reply);
    if (!Request || !_EndRequest(Reply))
        return;
    if (Request->Type == RenameFolder) {
        if (Request->Dir && TEVTree->GetEntryWidgetFromItem(Request->Dir.get())) {
            TEVTree->RegenerateAllEntries();
            OpenTreeDir(Request->Dir.get());
        }
        return;
    }
    const UCenterModule& Center = *UCenterModule::Get();
    if (Center.LoadDirType == CurPanelType) {
        TEVTree->ClearSelection();
        TEVTree->SetListItems(Center.LoadDirList);
        TBKPath->SetText(" / ");
        if (LoadContentDir) {
            LoadContentDir.reset();
            _ReloadContent();
        }
    }
    if (!Request->NewDirID.isEmpty() && Request->Dir)
        TEVTree->SetItemExpansion(Request->Dir.get(), true);
}

// Paste and new items.

void UUserView::DoPaste()
{
    if (CurPanelType != Solution)
        return;
    const QString Target = LoadContentDir ? LoadContentDir->ID : QString();
    if (std::ranges::find(PasteDirIDList, Target) != PasteDirIDList.end()) {
        ShowConfirm(EViewConfirmType::UserFilePasteTwo, {},
                    std::make_shared<UserConfirmData>(UserConfirmData{nullptr, PasteAgain}))
            .Bind(this, &UUserView::ContentRightConfirmOnCallback);
        return;
    }
    PasteDirIDList.push_back(Target);
    _SendPaste();
}

void UUserView::_SendPaste()
{
    _SetLoading(1);
    UCenterModule::Get()
        ->PasteFile(CopyFileIDList, LoadContentDir ? LoadContentDir->ID : QString())
        .Bind(this, [this](NetResponse& Reply) {
            _SetLoading(-1);
            ChangeContentOnCallback(Reply);
        });
}

void UUserView::WorkNewOnClick()
{
    if (CurPanelType == Solution) {
        ShowConfirm(EViewConfirmType::UserNewFile, {},
                    std::make_shared<UserConfirmData>(UserConfirmData{nullptr, NewFile}))
            .Bind(this, &UUserView::ContentRightConfirmOnCallback);
        return;
    }
    if (CurPanelType != Image)
        return;
    const QStringList Paths = WindowsPlatformUnit::Get()->OpenTextureFileDialog();
    if (Paths.isEmpty())
        return;
    _SetLoading(1);
    UCenterModule::Get()
        ->UploadImages(LoadContentDir ? LoadContentDir->ID : QString(), {Paths.begin(), Paths.end()})
        .Bind(this, &UUserView::UploadImageOnCallback);
}

void UUserView::UploadImageOnCallback(const QString& Message)
{
    _SetLoading(-1);
    if (!Message.isEmpty()) {
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Message);
        return;
    }
    _ReloadContent();
}
