#include "ViewBase/Scene/SceneViewportView.h"

#include "Common/Param/ParamSetting.h"
#include "Module/Scene/SceneEditWorkLine.h"
#include "Module/Scene/SceneModule.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Solution/SolutionModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Scene/SceneViewportPopups.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/Controls.h"

namespace {

// The step of a mode as the lock button shows it: the scale's hundredths as a factor with at least one decimal.
// A move's step, kept in cm, reads in mm as every length does, and a turn's in degrees.
QString StepText(int Mode, int Step)
{
    if (Mode == GizmoMode::Move)
        return QString::number(Step * 10) + ' ' + ParamSetting::Millimetres.ToString();
    if (Mode == GizmoMode::Rotate)
        return QString::number(Step) + ParamSetting::Degrees.ToString();
    if (Mode != GizmoMode::Scale)
        return QString::number(Step);
    QString Text = QString::number(Step / 100.0, 'f', 2);
    if (Text.endsWith('0'))
        Text.chop(1);
    return Text;
}

UBorder* Group(const LayoutItem& Content)
{
    return new UBorder(FBrush{}, Content);
}

} // namespace

USceneViewportView::USceneViewportView()
    : BTNGizmoSelect(Controls::IconButton(
          "mouse-pointer-2", FText{"SceneViewport", "GizmoSelect", "选择（单击选中物体，双击打开它的属性）"})),
      BTNGizmoTransform(Controls::IconButton("move-3d", FText{"SceneViewport", "GizmoTransform", "移动"})),
      BTNGizmoRotate(Controls::IconButton("rotate-3d", FText{"SceneViewport", "GizmoRotate", "旋转"})),
      BTNGizmoScale(Controls::IconButton("scale-3d", FText{"SceneViewport", "GizmoScale", "缩放"})),
      BTNGizmoSpace(Controls::IconButton("box", FText{"SceneViewport", "GizmoSpace", "局部坐标系"})),
      BTNGizmoLock(Controls::IconButton("lock", FText{"SceneViewport", "GizmoLock", "步长锁定"})),
      BTNGizmoLockNumber(Controls::TabButton(QString("5"))),
      BTNHideAssist(Controls::IconButton("eye-off", FText{"SceneViewport", "HideAssist", "隐藏辅助标识"})),
      BTNCameraInfo(Controls::IconButton("camera", FText{"SceneViewport", "CameraInfo", "相机"})),
      BTNRoamSpeed(Controls::IconButton("gauge", FText{"SceneViewport", "RoamSpeed", "漫游速度"})),
      BTNRoamType(Controls::IconButton("footprints", FText{"SceneViewport", "RoamType", "漫游方式"})),
      BTNSetting(Controls::IconButton("settings", FText{"SceneViewport", "Setting", "设置"}))
{
    BTNGizmoLockNumber->setToolTip(FText{"SceneViewport", "GizmoLockNumber", "步长"}.ToString());
    struct FButtonRow {
        UButtonBaseWidget* Button;
        const char* Key;
        void (USceneViewportView::*Handler)(UButtonBaseWidget*);
    };
    const FButtonRow Buttons[] = {
        {BTNGizmoSelect, "GizmoSelect", &USceneViewportView::GizmoOnClick},
        {BTNGizmoTransform, "GizmoTransform", &USceneViewportView::GizmoOnClick},
        {BTNGizmoRotate, "GizmoRotate", &USceneViewportView::GizmoOnClick},
        {BTNGizmoScale, "GizmoScale", &USceneViewportView::GizmoOnClick},
        {BTNGizmoSpace, "GizmoSpace", &USceneViewportView::GizmoOnClick},
        {BTNGizmoLock, "GizmoLock", &USceneViewportView::GizmoOnClick},
        {BTNGizmoLockNumber, "GizmoLockNumber", &USceneViewportView::GizmoOnClick},
        {BTNCameraInfo, "CameraInfo", &USceneViewportView::RoamOnClick},
        {BTNRoamSpeed, "RoamSpeed", &USceneViewportView::RoamOnClick},
        {BTNRoamType, "RoamType", &USceneViewportView::RoamOnClick},
        {BTNHideAssist, "HideAssist", &USceneViewportView::ToolOnClick},
        {BTNSetting, "Setting", &USceneViewportView::ToolOnClick},
    };
    for (const FButtonRow& Row : Buttons) {
        Row.Button->EventKey = Row.Key;
        Row.Button->setObjectName(QString("Scene") + Row.Key);
        // Keys stay with the scene.
        Row.Button->setFocusPolicy(Qt::NoFocus);
        Row.Button->OnClick(this, [this, Row] { (this->*Row.Handler)(Row.Button); });
    }

    const int Gap = Style::Grid(0.5);
    BDRGizmo_L = Group(Row{BTNGizmoSpace}.Spacing(Gap));
    BDRGizmo_S = Group(Row{BTNGizmoLock, BTNGizmoLockNumber}.Spacing(Gap));
    HZBGizmo = NewCard(Row{BTNGizmoSelect, BTNGizmoTransform, BTNGizmoRotate, BTNGizmoScale, BDRGizmo_L, BDRGizmo_S}
                           .Spacing(Gap)
                           .Padding(Gap));
    UWidget* HideAssistCard = NewCard(Row{BTNHideAssist}.Padding(Gap));
    BDRRoam = NewCard(Row{BTNCameraInfo, BTNRoamSpeed, BTNRoamType}.Spacing(Gap).Padding(Gap));
    BDRSetting = NewCard(Row{BTNSetting}.Padding(Gap));
    Column{
        Row{HZBGizmo, HideAssistCard, Stretch{}, BDRRoam, BDRSetting}.Spacing(Style::Grid()),
        Stretch{},
    }
        .Padding(Style::Grid())
        .AttachTo(this);

    if (USceneToolModule* Tools = USceneToolModule::Get()) {
        Gizmo = Tools->GetGizmo();
        Tools->OnGizmoChange.Add(this, [this] { GizmoOnChange(); });
    }
    GizmoOnChange();
    if (USceneModule* Scene = USceneModule::Get()) {
        Scene->OnLineLengthRequest.Bind(
            this, [this](const std::shared_ptr<LineDragLengthRequest>& Request) { FixedValueOnNeed(Request); });
        Scene->OnPutFailure.Bind(this, [](const FText& Why) {
            if (const AViewHUD* HUD = AViewHUD::Get())
                HUD->ShowCustomMessage(EWaftMessageLevelType::Error, Why);
        });
    }
    // The viewer of a shared solution only looks.
    const bool bEditable = !USolutionModule::Get() || USolutionModule::Get()->bSaveEnabled;
    HZBGizmo->SetShown(bEditable);
    HideAssistCard->SetShown(bEditable);
    BDRSetting->SetShown(!bEditable);
}

void USceneViewportView::ShowByWorkType()
{
    UBaseViewportView::ShowByWorkType();
    const UElementModule* Elements = UElementModule::Get();
    BTNHideAssist->SetSelected(Elements && Elements->HasDisplayFlag(EElementDisplayFlag::HelperHidden));
}

void USceneViewportView::FixedValueOnNeed(const std::shared_ptr<LineDragLengthRequest>& Request)
{
    if (!Request)
        return;
    ShowConfirm(EViewConfirmType::LineFixedValue, {{"name", QString::number(Request->Length, 'f', 0)}})
        .Bind(this, [Request](UConfirmView& Confirm, bool&) {
            Request->bConfirmed = Confirm.GetButtonType() == EViewConfirmButtonType::Ok;
            if (Request->bConfirmed)
                Request->Length = Confirm.GetNumber();
            Request->OnCommit.ExecuteIfBound();
        });
}

void USceneViewportView::GizmoOnChange()
{
    const ASceneToolGizmo* Shown = Gizmo;
    const bool bActive = Shown && Shown->IsActive();
    BDRGizmo_L->SetShown(bActive);
    BDRGizmo_S->SetShown(bActive);
    BTNGizmoSelect->SetSelected(!bActive);
    const int Mode = bActive ? Shown->GetMode() : GizmoMode::None;
    BTNGizmoTransform->SetSelected(Mode == GizmoMode::Move);
    BTNGizmoRotate->SetSelected(Mode == GizmoMode::Rotate);
    BTNGizmoScale->SetSelected(Mode == GizmoMode::Scale);
    if (!bActive)
        return;
    // Scaling always works in the element's own axes.
    BTNGizmoSpace->SetSelected(Mode == GizmoMode::Scale || Shown->IsLocalSpace());
    BTNGizmoLock->SetSelected(Shown->IsLocked(Mode));
    UpdateButton("GizmoLock");
}

void USceneViewportView::UpdateButton(const QString& Name)
{
    const ASceneToolGizmo* Shown = Gizmo;
    if (Name != "GizmoLock" || !Shown)
        return;
    const auto Found = Shown->LockSteps.find(Shown->GetMode());
    BTNGizmoLockNumber->SetText(StepText(Shown->GetMode(), Found == Shown->LockSteps.end() ? 0 : Found->second));
}

void USceneViewportView::GizmoOnClick(UButtonBaseWidget* Button)
{
    ASceneToolGizmo* Target = Gizmo;
    if (!Target)
        return Log(ELogLevel::Warning, "no gizmo");
    const std::pair<UButtonBaseWidget*, int> Modes[] = {{BTNGizmoSelect, GizmoMode::None},
                                                        {BTNGizmoTransform, GizmoMode::Move},
                                                        {BTNGizmoRotate, GizmoMode::Rotate},
                                                        {BTNGizmoScale, GizmoMode::Scale}};
    for (const auto& [ModeButton, Mode] : Modes)
        if (Button == ModeButton) {
            Target->SetShow(Mode != GizmoMode::None);
            Target->SetMode(Mode);
            return;
        }
    if (Button == BTNGizmoSpace)
        Target->SetSpace(!Button->bSelected);
    else if (Button == BTNGizmoLock)
        Target->SetLock(!Button->bSelected);
    else if (Button == BTNGizmoLockNumber)
        ShowPopupBelow(static_cast<int>(EViewPopupType::GizmoLock), Button, HZBGizmo);
}

void USceneViewportView::ShowPopupBelow(int PopupType, const QWidget* Button, const QWidget* Bar) const
{
    UBaseMainView* Main = UBaseMainView::Get();
    if (!Main)
        return;
    const FVector2D Left = Main->ToViewPosition(Button, QPointF(0, 0));
    const FVector2D Below = Main->ToViewPosition(Bar, QPointF(0, Bar->height()));
    UBasePopupView* Popup = Main->ShowPopup(static_cast<EViewPopupType>(PopupType), FVector2D(Left.x, Below.y));
    if (static_cast<EViewPopupType>(PopupType) != EViewPopupType::GizmoLock)
        return;
    if (auto* Lock = dynamic_cast<UGizmoLockView*>(Popup))
        Lock->Viewport = const_cast<USceneViewportView*>(this);
    else
        Log(ELogLevel::Error, "no gizmo lock view");
}

void USceneViewportView::RoamOnClick(UButtonBaseWidget* Button)
{
    const EViewPopupType Popup = Button == BTNCameraInfo  ? EViewPopupType::CameraInfo
                                 : Button == BTNRoamSpeed ? EViewPopupType::RoamSpeed
                                 : Button == BTNRoamType  ? EViewPopupType::RoamType
                                                          : EViewPopupType::No;
    if (Popup != EViewPopupType::No)
        ShowPopupBelow(static_cast<int>(Popup), Button, BDRRoam);
}

void USceneViewportView::ToolOnClick(UButtonBaseWidget* Button)
{
    if (Button == BTNHideAssist) {
        if (UElementModule* Elements = UElementModule::Get()) {
            Elements->SwitchDisplayFlag(EElementDisplayFlag::HelperHidden);
            Button->SetSelected(Elements->HasDisplayFlag(EElementDisplayFlag::HelperHidden));
        }
        return;
    }
    UBaseMainView* Main = UBaseMainView::Get();
    if (Button != BTNSetting || !Main)
        return;
    if (Main->IsPageShow(EViewPageType::Setting))
        Main->ClosePage(EViewPageType::Setting);
    else
        Main->ShowPage(EViewPageType::Setting);
}
