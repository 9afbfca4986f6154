#include "ViewBase/Photo/PhotoView.h"

#include "Module/Photo/PhotoModule.h"
#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "Platform/Desktop/Shell.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/Popup/ProgressView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/Widget/ButtonBaseWidget.h"
#include "ViewBase/Widget/Controls.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

constexpr int TileWidth = 120;
constexpr int TileHeight = 100;

int RoundedIndex(float Value)
{
    return static_cast<int>(std::floor(Value + 0.5F));
}

// Runs on the next turn of the delay module, once the script has answered an edit of the list.
template <class Call>
void NextFrame(WeakOwner Owner, Call&& Function, std::source_location Caller = std::source_location::current())
{
    if (UDelayCallModule* DelayCalls = UDelayCallModule::Get())
        DelayCalls->NewDelayCall(Delay::Frames(0), Caller)
            .Delegate.Bind(std::move(Owner), std::forward<Call>(Function));
}

FStyleColorMap CameraTileColors()
{
    return {{EViewStyleStateType::Normal, {0, 0, 0, 0}},
            {EViewStyleStateType::NormalHover, {0.07F, 0.47F, 0.96F, 1}},
            {EViewStyleStateType::SelectHover, {0.05F, 0.37F, 0.75F, 1}},
            {EViewStyleStateType::Select, {0.06F, 0.42F, 0.87F, 1}}};
}

// A round plate in the accent colour with a rim of the panel's, which reads on any picture.
FBrush ChosenBadge()
{
    FBrush Badge = FBrush::Themed("Accent", "Panel");
    Badge.Radii = FVector4(FBrush::Round);
    Badge.OutlineWidth = 2;
    return Badge;
}

} // namespace

UPhotoObjectView::UPhotoObjectView()
    : IMGIcon(new UImage),
      BDRName(new UBorder(FBrush::Themed("Panel"))),
      TBKName(new UTextBlock({}, EFontSize::Small, "Text")),
      BDRChosen(new UBorder(ChosenBadge()))
{
    IMGIcon->SetFit(EImageFit::Cover);
    Column{TBKName}.Padding(Style::Grid(0.5), 2).AttachTo(BDRName);
    // A frame alone is what the pointer gives too: a chosen camera also carries a tick.
    Column{new UImage("check", Style::Size("Icon"), "OnAccent")}.Padding(3).AttachTo(BDRChosen);
    BDRChosen->setObjectName("Chosen");
    BDRChosen->SetVisibility(EVisibility::Collapsed);
    SetContent(Column{Fill{Stack{IMGIcon, Align{Qt::AlignTop | Qt::AlignRight, Column{BDRChosen}.Padding(3)}}}, BDRName}
                   .Padding(3));
    bEnableRight = true;
}

void UPhotoObjectView::SetStyleState(bool bHovered, bool bSelected)
{
    UBaseItemView::SetStyleState(bHovered, bSelected);
    const bool bChosen = bSelected && OwnCamera && !OwnCamera->bIsAddSign;
    BDRChosen->SetVisibility(bChosen ? EVisibility::HitTestInvisible : EVisibility::Collapsed);
    // The name of a chosen camera stands on the accent colour.
    BDRName->SetBrush(FBrush::Themed(bChosen ? "Accent" : "Panel"));
    TBKName->SetColor(Style::Color(bChosen ? "OnAccent" : "Text"));
}

void UPhotoObjectView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    bEnableRight = true;
    OwnCamera = std::dynamic_pointer_cast<UPhotoCameraObject>(NewItem);
    if (!OwnCamera)
        return Log(ELogLevel::Error, "not a camera");
    OwnPanel = dynamic_cast<UTilePanelWidget*>(GetOwningListView());
    if (!OwnPanel)
        return Log(ELogLevel::Error, "not in a tile panel");
    OwnView = GetOwnView<UPhotoView>();
    if (!OwnView)
        return Log(ELogLevel::Error, "no photo page");
    if (OwnCamera->bIsAddSign) {
        ColorMap[EViewStyleStateType::Normal] = {0.1F, 0.1F, 0.1F, 1};
        setObjectName("PhotoAdd");
        setToolTip(FText{"PhotoView", "AddTip", "把当前视角存为相机"}.ToString());
        IMGIcon->SetPicture(FPicture("plus"));
        IMGIcon->SetBrush({});
        IMGIcon->SetFit(EImageFit::Contain);
        BDRName->SetShown(false);
        SetStyleState(IsHovered(), false);
        return;
    }
    ColorMap = CameraTileColors();
    setObjectName("PhotoCamera:" + OwnCamera->Name);
    setToolTip({});
    IMGIcon->SetFit(EImageFit::Cover);
    IMGIcon->SetPicture({});
    // Until its view is drawn the picture is dark, so that only the frame shows the pointer or the choice.
    IMGIcon->SetBrush(FBrush::Themed("Field"));
    BDRName->SetShown(true);
    SetStyleState(IsHovered(), OwnCamera->bSelected);
    UpdateIcon();
    UpdateName();
}

void UPhotoObjectView::NativeOnItemSelectionChanged(bool bSelected)
{
    UBaseItemView::NativeOnItemSelectionChanged(bSelected);
    if (!OwnCamera)
        return;
    OwnCamera->bSelected = bSelected;
    SetStyleState(IsHovered(), OwnCamera->bSelected);
}

void UPhotoObjectView::UpdateIcon()
{
    if (!OwnCamera || OwnCamera->bIsAddSign)
        return;
    if (OwnCamera->Thumb) {
        IMGIcon->SetPicture(FPicture(OwnCamera->Thumb->ToImage()));
        return;
    }
    const UPhotoModule* Photo = UPhotoModule::Get();
    if (!Photo)
        return;
    Photo->RenderCameraThumb(*OwnCamera, [Self = QPointer<UPhotoObjectView>(this), Camera = std::weak_ptr(OwnCamera)](
                                             std::vector<FColor> Pixels, FVector2D Size) {
        const std::shared_ptr<UPhotoCameraObject> Shown = Camera.lock();
        const QSize Pictured(static_cast<int>(Size.x), static_cast<int>(Size.y));
        if (!Shown || Pixels.empty() || std::ssize(Pixels) != Pictured.width() * Pictured.height())
            return;
        Shown->Thumb = std::make_shared<UTexture2D>(Pictured, Pixels);
        if (Self && Self->OwnCamera == Shown)
            Self->IMGIcon->SetPicture(FPicture(Shown->Thumb->ToImage()));
    });
}

void UPhotoObjectView::UpdateName()
{
    if (OwnCamera)
        TBKName->SetText(OwnCamera->Name);
}

void UPhotoObjectView::CustomClick()
{
    if (!OwnCamera)
        return Log(ELogLevel::Error, "no camera");
    if (OwnCamera->bIsAddSign) {
        if (UPhotoModule* Photo = UPhotoModule::Get())
            Photo->AddCamera(NewAddName.ToString());
        NextFrame(this, [View = OwnView] {
            if (View)
                View->RefreshCameras();
        });
        return;
    }
    if (OwnPanel)
        OwnPanel->SetItemSelection(OwnCamera.get(), !OwnCamera->bSelected);
}

void UPhotoObjectView::RightClick()
{
    if (!OwnCamera || OwnCamera->bIsAddSign || !OwnView)
        return Log(ELogLevel::Error, "no menu");
    OwnView->ShowRightMenu(this);
}

UPhotoView::UPhotoView()
    : PV_Mode(new UParamValueFloatDirectView),
      BTNOutput(Controls::PrimaryButton(FText{"PhotoView", "Output", "输出"})),
      WSTSetting(nullptr),
      VCBImage(new UVerticalBox(Style::Grid(0.5))),
      VCBPanorama(new UVerticalBox(Style::Grid(0.5))),
      PV_I_ResolutionType(new UParamValueFloatComboView),
      PV_I_Resolution(new UParamValueSizeView),
      PV_I_Lock(new UParamValueBoolView),
      PV_I_ResType(new UParamValueFloatComboView),
      PV_P_Name(new UParamValueStringView),
      PV_P_Note(new UParamValueStringView),
      PV_P_ResolutionType(new UParamValueFloatComboView),
      PV_P_Thread(new UParamValueFloatView),
      TLVList(new UTilePanelWidget)
{
    Title = FText{"PhotoView", "Title", "效果图"};
    Icon = "camera";
    ErrorMessage = {
        {-1, FText{"PhotoView", "Error_1", "未能取得上传许可，请稍后再试。"}},
        {-2, FText{"PhotoView", "Error_2", "有视角的图片未能上传。"}},
        {-3, FText{"PhotoView", "Error_3", "全景图文件未能上传。"}},
        {-4, FText{"PhotoView", "Error_4", "全景图未能登记到服务器。"}},
        {-5,
         FText{"PhotoView", "Error_5", "图片无法写入所选位置，请检查文件夹是否可写、磁盘是否已满，以及尺寸是否过大。"}},
    };
    for (UVerticalBox* Box : {VCBImage, VCBPanorama})
        Box->setContentsMargins(0, 0, 0, 0);
    VCBImage->AddChild(PV_I_ResolutionType);
    VCBImage->AddChild(PV_I_Resolution);
    VCBImage->AddChild(PV_I_Lock);
    VCBImage->AddChild(PV_I_ResType);
    VCBPanorama->AddChild(PV_P_Name);
    VCBPanorama->AddChild(PV_P_Note);
    VCBPanorama->AddChild(PV_P_ResolutionType);
    VCBPanorama->AddChild(PV_P_Thread);
    WSTSetting = new UWidgetSwitcher{VCBImage, VCBPanorama};
    BTNOutput->setObjectName("PhotoOutput");
    TLVList->setObjectName("PhotoCameras");
    TLVList->SetEntryClass<UPhotoObjectView>();
    TLVList->SetEntryWidth(TileWidth);
    TLVList->SetEntryHeight(TileHeight);
    TLVList->SetEntrySpacing(Style::Grid(0.5));
    TLVList->SelectionMode = ESelectionMode::Multi;
    auto* CamerasTitle =
        new UTextBlock(FText{"PhotoView", "Cameras", "相机（点击选择，右键更多）"}, EFontSize::Small, "TextSoft");
    Column{PV_Mode, WSTSetting, NewDivider(), CamerasTitle, Fill{TLVList}, BTNOutput}
        .Padding(Style::Grid())
        .Spacing(Style::Grid(0.5))
        .AttachTo(this);
    bCanResize = true;
    FirstShowSize = {340, 620};
}

void UPhotoView::NativeInit()
{
    UPhotoModule* Photo = UPhotoModule::Get();
    if (!Photo)
        return Log(ELogLevel::Error, "no photo module");
    const std::pair<UBaseParamValueView*, ParamValuePtr> Editors[] = {{PV_Mode, Photo->Mode},
                                                                      {PV_I_ResolutionType, Photo->I_ResolutionType},
                                                                      {PV_I_Resolution, Photo->I_Resolution},
                                                                      {PV_I_Lock, Photo->I_Lock},
                                                                      {PV_I_ResType, Photo->I_ResType},
                                                                      {PV_P_Name, Photo->P_Name},
                                                                      {PV_P_Note, Photo->P_Note},
                                                                      {PV_P_ResolutionType, Photo->P_ResolutionType},
                                                                      {PV_P_Thread, Photo->P_Thread}};
    for (const auto& [Editor, Param] : Editors)
        Editor->InitView(this, Param->Name, ParamTitleWidth, {Param});
    TLVList->OwnView = this;
    BTNOutput->EventKey = "Output";
    BTNOutput->OnClick(this, [this] { OutputOnClick(); });
    // The layout starts with the screenshot options and the custom size.
    WSTSetting->SetActiveWidget(VCBImage);
    NoticeValueLinkage({}, PV_Mode);
    NoticeValueLinkage({}, PV_I_ResolutionType);
}

void UPhotoView::NativeShow()
{
    UPhotoModule* Photo = UPhotoModule::Get();
    if (!Photo)
        return;
    for (UBaseParamValueView* Editor : std::initializer_list<UBaseParamValueView*>{
             PV_Mode, PV_I_ResolutionType, PV_I_Resolution, PV_I_Lock, PV_I_ResType, PV_P_Name, PV_P_Note,
             PV_P_ResolutionType, PV_P_Thread})
        Editor->RefreshShowValue(true);
    std::vector<std::shared_ptr<UPhotoCameraObject>> Items;
    std::vector<std::shared_ptr<UPhotoCameraObject>> Chosen;
    for (const std::shared_ptr<UPhotoCameraObject>& Camera : Photo->CameraList)
        if (Camera) {
            Items.push_back(Camera);
            if (Camera->bSelected)
                Chosen.push_back(Camera);
        }
    Items.push_back(Photo->CameraAddSign);
    TLVList->SetListItems(Items);
    // Clearing the list's choice tells the tiles, which clear their cameras' too: the cameras chosen before are chosen
    // again.
    TLVList->ClearSelection();
    for (const std::shared_ptr<UPhotoCameraObject>& Camera : Chosen) {
        TLVList->SetItemSelection(Camera.get(), true);
        Camera->bSelected = true;
    }
    TLVList->RegenerateAllEntries();
    Photo->OnTaskProcess.Bind(this, &UPhotoView::TaskProcessOnCall);
}

void UPhotoView::NativeClose()
{
    if (UPhotoModule* Photo = UPhotoModule::Get())
        Photo->OnTaskProcess.Unbind();
    if (ProgressView) {
        if (UBaseMainView* Main = UBaseMainView::Get())
            Main->ClosePopup(EViewPopupType::Progress);
        ProgressView = nullptr;
    }
}

void UPhotoView::NoticeValueLinkage(const QString& /*ParamKey*/, UBaseParamValueView* View)
{
    if (View == PV_Mode) {
        const float Value = PV_Mode->ShowValue;
        if (Value <= 0)
            WSTSetting->SetActiveWidget(VCBImage);
        else if (Value <= 1)
            WSTSetting->SetActiveWidget(VCBPanorama);
        else
            Log(ELogLevel::Error, Value);
    } else if (View == PV_I_ResolutionType) {
        const bool bCustom = PV_I_ResolutionType->ShowValue == 0;
        PV_I_Resolution->SetShown(bCustom);
        PV_I_Lock->SetShown(bCustom);
    }
}

void UPhotoView::OutputOnClick()
{
    UPhotoModule* Photo = UPhotoModule::Get();
    if (!Photo)
        return;
    switch (Photo->CheckOutputCameras()) {
    case 2:
        AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::PhotoHaveNullName);
        return;
    case 1:
        if (const int Mode = RoundedIndex(Photo->Mode->Value); Mode == 0)
            ShowConfirm(EViewConfirmType::NoSelectPhoto).Bind(this, &UPhotoView::OutputConfirmOnCallback);
        else if (Mode == 1)
            AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::NoSelectPanorama);
        return;
    default:
        Photo->DoOutput();
    }
}

void UPhotoView::OutputConfirmOnCallback(UConfirmView& Confirm, bool& /*bClose*/)
{
    if (Confirm.GetButtonType() != EViewConfirmButtonType::Ok)
        return;
    // The file dialog opens once the confirm has gone.
    NextFrame(this, [] {
        if (UPhotoModule* Photo = UPhotoModule::Get())
            Photo->DoOutput();
    });
}

void UPhotoView::TaskProcessOnCall(float Progress, const QString& Text)
{
    UBaseMainView* Main = UBaseMainView::Get();
    if (!Main)
        return;
    if (Progress >= 0) {
        if (!ProgressView) {
            auto* Popup = Cast<UProgressView>(Main->ShowPopup(EViewPopupType::Progress));
            if (!Popup)
                return Log(ELogLevel::Error, "no progress popup");
            ProgressView = Popup;
            Popup->Init(Text == "S" ? ScreenshotProgressTitle : PanoramaProgressTitle);
            Popup->SetCancelable(true);
            Popup->OnCancel.Bind(this, [] {
                if (UPhotoModule* Photo = UPhotoModule::Get())
                    Photo->CancelTask();
            });
        }
        ProgressView->SetProgress(Progress, Text == "S" || Text == "P" ? QString() : Text);
        return;
    }
    Main->ClosePopup(EViewPopupType::Progress);
    ProgressView = nullptr;
    if (Progress == -1) {
        const bool bAddress = Text.startsWith("http", Qt::CaseInsensitive);
        ShowConfirm(bAddress ? EViewConfirmType::PhotoPanoramaOK : EViewConfirmType::PhotoScreenshotOK, {},
                    std::make_shared<QString>(Text))
            .Bind(this, &UPhotoView::TaskConfirmOnCallback);
    } else if (Progress == -2) {
        const int Code = Text.toInt();
        const auto Found = ErrorMessage.find(Code);
        const QString Message = Found == ErrorMessage.end() ? QString() : Found->second.ToString();
        ShowConfirm(EViewConfirmType::PhotoPanoramaError, {{"text", Message}})
            .Bind(this, &UPhotoView::TaskConfirmOnCallback);
    } else if (Progress != -3) {
        // -3: the designer cancelled, and the closed popup says enough.
        Log(ELogLevel::Error, Progress);
    }
}

void UPhotoView::TaskConfirmOnCallback(UConfirmView& Confirm, bool& bClose)
{
    const auto* Data = Confirm.GetUserData<std::shared_ptr<QString>>();
    if (!Data || !*Data)
        return;
    const QString& Text = **Data;
    switch (Confirm.GetButtonType()) {
    case EViewConfirmButtonType::CopyURL:
        QGuiApplication::clipboard()->setText(Text);
        AViewHUD::Get()->ShowWaftMessage(NetHelper::IsThisMachineOnly(Text) ? EWaftMessageType::CopyLocalOnly
                                                                            : EWaftMessageType::CopyOK);
        bClose = false;
        break;
    case EViewConfirmButtonType::ShowPanorama:
        // Only a web address: the text comes from the server.
        if (!Shell::OpenWebAddress(Text))
            Log(ELogLevel::Error, Text);
        bClose = false;
        break;
    case EViewConfirmButtonType::OpenFolder:
        if (const QFileInfo Folder(Text); Folder.isDir())
            Shell::ShowInFileManager(Folder.absoluteFilePath());
        else
            Log(ELogLevel::Error, Text);
        bClose = false;
        break;
    default:
        break;
    }
}

void UPhotoView::ShowRightMenu(UPhotoObjectView* Tile)
{
    ShowMenu({.Type = EViewMenuListType::Photo, .UserData = QPointer<UPhotoObjectView>(Tile)})
        .Bind(this, &UPhotoView::RightMenuOnCallback);
}

void UPhotoView::RightMenuOnCallback(UMenuListView& Menu)
{
    const auto* Data = Menu.GetUserData<QPointer<UPhotoObjectView>>();
    UPhotoObjectView* Tile = Data ? Data->data() : nullptr;
    UPhotoCameraObject* Camera = Tile ? Tile->GetCamera() : nullptr;
    UPhotoModule* Photo = UPhotoModule::Get();
    const QString& ID = Menu.GetChosenID();
    if (!Camera || !Photo || ID.isEmpty())
        return Log(ELogLevel::Error, ID);
    if (ID == "Update") {
        Photo->UpdateCamera(*Camera, {});
        Camera->Thumb.reset();
        Tile->UpdateIcon();
    } else if (ID == "Delete") {
        Photo->DeleteCamera(*Camera);
        NextFrame(this, [this] { RefreshCameras(); });
    } else if (ID == "Rename") {
        ShowConfirm(EViewConfirmType::Rename, {{"name", Camera->Name}}, QPointer<UPhotoObjectView>(Tile))
            .Bind(this, &UPhotoView::RenameCallback);
    } else if (ID == "Apply") {
        Photo->ViewCamera(*Camera);
    }
}

void UPhotoView::RenameCallback(UConfirmView& Confirm, bool& bClose)
{
    const auto* Data = Confirm.GetUserData<QPointer<UPhotoObjectView>>();
    UPhotoObjectView* Tile = Data ? Data->data() : nullptr;
    UPhotoCameraObject* Camera = Tile ? Tile->GetCamera() : nullptr;
    if (!Camera)
        return Log(ELogLevel::Error, "no tile");
    // Only Ok renames: a dialog dismissed without a button changes nothing.
    if (Confirm.GetButtonType() != EViewConfirmButtonType::Ok)
        return;
    const std::optional<QString> Typed = Confirm.GetName(bClose);
    if (!Typed)
        return;
    const QString& Name = *Typed;
    UPhotoModule* Photo = UPhotoModule::Get();
    if (!Photo)
        return;
    if (std::ranges::any_of(Photo->CameraList, [&](const auto& Each) { return Each && Each->Name == Name; })) {
        AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::EqualName);
        bClose = false;
        return;
    }
    Photo->UpdateCamera(*Camera, Name);
    Tile->UpdateName();
}
