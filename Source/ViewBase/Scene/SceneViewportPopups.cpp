#include "ViewBase/Scene/SceneViewportPopups.h"

#include "Common/Param/ParamSetting.h"
#include "Module/Character/MainCharacter.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Popup/SpeedLevels.h"
#include "ViewBase/Scene/SceneViewportView.h"
#include "ViewBase/Widget/CheckTextWidget.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/NumberWidget.h"

namespace {

// In mm for each cm of a move's step, which is kept in cm like every length.
constexpr int MillimetresPerCm = 10;

// The scale's presets are hundredths, shown as a factor with two decimals: 5 reads "0.05", 150 "1.50". A move's step
// is shown in mm.
QString PresetText(int Mode, int Preset)
{
    if (Mode == GizmoMode::Move)
        return QString::number(Preset * MillimetresPerCm);
    if (Mode != GizmoMode::Scale)
        return QString::number(Preset);
    return QString("%1.%2").arg(Preset / 100).arg(Preset % 100, 2, 10, QChar('0'));
}

// What the box shows for a kept step, and the step that it keeps for what the box holds.
float ShownStep(int Mode, int Step)
{
    if (Mode == GizmoMode::Scale)
        return static_cast<float>(Step) / 100;
    return static_cast<float>(Mode == GizmoMode::Move ? Step * MillimetresPerCm : Step);
}

int KeptStep(int Mode, const UNumberWidget& Box)
{
    if (Mode == GizmoMode::Move)
        return std::max(1, Math::RoundToInt(Box.GetValue() / MillimetresPerCm));
    return Box.GetIntValue();
}

bool IsCommit(ETextCommit Kind)
{
    return Kind != ETextCommit::Default;
}

// A radio group's choice: one box is checked, and a click on it does not clear it.
void Release(UCheckTextWidget*& Chosen)
{
    if (!Chosen)
        return;
    Chosen->SetIsChecked(false);
    Chosen = nullptr;
}

void Take(UCheckTextWidget*& Chosen, UCheckTextWidget* Box)
{
    Release(Chosen);
    if (!Box)
        return;
    Box->SetIsChecked(true);
    Chosen = Box;
}

// A click on the chosen box itself changes nothing.
bool KeepChosen(UCheckTextWidget* Chosen, UCheckTextWidget* Clicked)
{
    if (Clicked != Chosen)
        return false;
    Clicked->SetIsChecked(true);
    return true;
}

} // namespace

UGizmoLockView::UGizmoLockView() : NMBValue(Controls::NumberBox(0))
{
    for (std::size_t Index = 0; Index < CKBValue.size(); ++Index) {
        CKBValue[Index] = Controls::RadioButton(QString());
        CKBValue[Index]->EventKey = QString::number(Index + 1);
        CKBValue[Index]->setObjectName(QString("GizmoLockPreset%1").arg(Index + 1));
    }
    NMBValue->EventKey = "Value";
    NMBValue->setObjectName("GizmoLockValue");
    const auto& B = CKBValue;
    SetContent(Column{Column{B[0], B[1], B[2], B[3], B[4], B[5], B[6]}.Spacing(Style::Grid(0.5)), NMBValue}
                   .Spacing(Style::Grid())
                   .Padding(Style::Grid(1.5)),
               {160, 0});
}

void UGizmoLockView::NativeInit()
{
    for (UCheckTextWidget* Box : CKBValue)
        Box->OnCheckEvent.Bind(this, [this](UCheckTextWidget* Checked) { PresetOnCheck(Checked); });
    NMBValue->OnNumberChange.Bind(this, [this](UNumberWidget*, float, ETextCommit Kind) {
        if (IsCommit(Kind))
            ValueOnCommit();
    });
    Gizmo = USceneToolModule::Get() ? USceneToolModule::Get()->GetGizmo() : nullptr;
    ShownMode = 0;
}

const std::vector<int>* UGizmoLockView::PresetsOf(int Mode) const
{
    switch (Mode) {
    case GizmoMode::Move:
        return &TransformValueList;
    case GizmoMode::Rotate:
        return &RotateValueList;
    case GizmoMode::Scale:
        return &ScaleValueList;
    default:
        return nullptr;
    }
}

void UGizmoLockView::Relabel(int Mode)
{
    struct FLimits {
        float Min, Max;
        std::uint8_t Digits;
    };
    const FLimits Limits = Mode == GizmoMode::Move     ? FLimits{MillimetresPerCm, 10000 * MillimetresPerCm, 0}
                           : Mode == GizmoMode::Rotate ? FLimits{1, 180, 0}
                           : Mode == GizmoMode::Scale  ? FLimits{0.01f, 10, 2}
                                                       : FLimits{0, 0, 0};
    const std::vector<int>* Presets = PresetsOf(Mode);
    const FText* Unit = Mode == GizmoMode::Move     ? &TransformValueName
                        : Mode == GizmoMode::Rotate ? &RotateValueName
                                                    : &ScaleValueName;
    for (std::size_t Index = 0; Index < CKBValue.size(); ++Index) {
        // A box without a preset in this mode is not offered.
        const bool bHasPreset = Presets && Index < Presets->size();
        CKBValue[Index]->SetShown(bHasPreset);
        if (bHasPreset)
            CKBValue[Index]->SetText(PresetText(Mode, (*Presets)[Index]) + " " + Unit->ToString());
    }
    NMBValue->SetLimitValue(true, Limits.Min, true, Limits.Max);
    NMBValue->SetUnit(Mode == GizmoMode::Scale ? QString() : Unit->ToString());
    NMBValue->SetFractionalDigits(Limits.Digits);
    ShownMode = Mode;
}

void UGizmoLockView::Choose(UCheckTextWidget* Box)
{
    Take(SelectValue, Box);
}

void UGizmoLockView::NativeShow(FVector2D /*Position*/)
{
    const ASceneToolGizmo* Shown = Gizmo;
    const int Mode = Shown ? Shown->GetMode() : GizmoMode::None;
    if (Mode != ShownMode)
        Relabel(Mode);
    const auto Found = Shown ? Shown->LockSteps.find(Mode) : decltype(Shown->LockSteps)::const_iterator();
    const int Step = Shown && Found != Shown->LockSteps.end() ? Found->second : 0;
    Release(SelectValue);
    if (const std::vector<int>* Presets = PresetsOf(Mode)) {
        const auto Preset = std::ranges::find(*Presets, Step);
        const auto Index = static_cast<std::size_t>(Preset - Presets->begin());
        if (Preset != Presets->end() && Index < CKBValue.size())
            Choose(CKBValue[Index]);
    }
    NMBValue->SetValue(ShownStep(Mode, Step));
    bGizmoChanged = false;
    if (USceneToolModule* Tools = USceneToolModule::Get())
        Tools->OnGizmoChange.Add(this, [this] { GizmoOnChange(); });
}

void UGizmoLockView::PresetOnCheck(UCheckTextWidget* Box)
{
    if (KeepChosen(SelectValue, Box))
        return;
    bool bNumber = false;
    const int Index = Box->EventKey.toInt(&bNumber) - 1;
    const std::vector<int>* Presets = PresetsOf(ShownMode);
    if (!bNumber || Index < 0 || !Presets || Index >= static_cast<int>(Presets->size())) {
        Box->SetIsChecked(false);
        return;
    }
    const int Preset = (*Presets)[static_cast<std::size_t>(Index)];
    NMBValue->SetValue(ShownStep(ShownMode, Preset));
    Choose(Box);
}

void UGizmoLockView::ValueOnCommit()
{
    const int Value = KeptStep(ShownMode, *NMBValue);
    Release(SelectValue);
    if (const std::vector<int>* Presets = PresetsOf(ShownMode))
        if (const auto Preset = std::ranges::find(*Presets, Value); Preset != Presets->end())
            if (const auto Index = static_cast<std::size_t>(Preset - Presets->begin()); Index < CKBValue.size())
                Choose(CKBValue[Index]);
}

void UGizmoLockView::GizmoOnChange()
{
    bGizmoChanged = true;
    if (UBaseMainView* Main = UBaseMainView::Get())
        Main->ClosePopup(EViewPopupType::GizmoLock);
}

void UGizmoLockView::NativeClose()
{
    Release(SelectValue);
    if (USceneToolModule* Tools = USceneToolModule::Get())
        Tools->OnGizmoChange.RemoveAll(this);
    ASceneToolGizmo* Shown = Gizmo;
    if (bGizmoChanged || !Shown)
        return;
    Shown->LockSteps[Shown->GetMode()] = KeptStep(Shown->GetMode(), *NMBValue);
    if (Viewport)
        Viewport->UpdateButton("GizmoLock");
}

UCameraInfoView::UCameraInfoView()
    : BTNHold(Controls::IconButton("pin", FText{"CameraInfo", "Hold", "保持显示"})),
      NMBFOV(Controls::NumberBox(0)),
      NMBHeight(Controls::NumberBox(0)),
      NMBAngle(Controls::NumberBox(0)),
      CKTLockAngle(Controls::CheckBox(FText{"CameraInfo", "LockAngle", "锁定俯仰角"}))
{
    BTNHold->EventKey = "Hold";
    NMBFOV->EventKey = "FOV";
    NMBHeight->EventKey = "Height";
    NMBAngle->EventKey = "Angle";
    CKTLockAngle->EventKey = "LockAngle";
    NMBFOV->SetLimitValue(true, 5, true, 170);
    NMBAngle->SetLimitValue(true, -180, true, 180);
    NMBFOV->setObjectName("CameraInfoFOV");
    NMBHeight->setObjectName("CameraInfoHeight");
    NMBAngle->setObjectName("CameraInfoAngle");
    NMBFOV->SetUnit(ParamSetting::Degrees.ToString());
    NMBHeight->SetUnit(ParamSetting::Millimetres.ToString());
    NMBAngle->SetUnit(ParamSetting::Degrees.ToString());
    const auto Line = [](const char* Key, const char* Text, UNumberWidget* Box) {
        return Row{Controls::Label(FText{"CameraInfo", Key, Text}), Stretch{}, Box};
    };
    SetContent(
        Column{
            Row{Stretch{}, BTNHold},
            Line("FOV", "视角", NMBFOV),
            Line("Height", "高度", NMBHeight),
            Line("Angle", "俯仰角", NMBAngle),
            CKTLockAngle,
        }
            .Spacing(Style::Grid())
            .Padding(Style::Grid(1.5)),
        {240, 0});
}

void UCameraInfoView::NativeInit()
{
    BTNHold->OnClick(this, [this] {
        BTNHold->SetSelected(!BTNHold->bSelected);
        if (UBaseMainView* Main = UBaseMainView::Get())
            Main->HoldPopup(EViewPopupType::CameraInfo, BTNHold->bSelected);
    });
    for (UNumberWidget* Box : {NMBFOV, NMBHeight, NMBAngle})
        Box->OnNumberChange.Bind(this, [this](UNumberWidget* Changed, float Value, ETextCommit Kind) {
            if (IsCommit(Kind))
                NumberOnCommit(Changed, Value, Kind == ETextCommit::OnEnter);
        });
    CKTLockAngle->OnCheckEvent.Bind(this, [](UCheckTextWidget* Box) {
        if (AMainCharacter* Me = AMainCharacter::Get())
            Me->bLockPitch = Box->IsChecked();
    });
}

namespace {

float ShownPitch(const FRotator& Rotation)
{
    const double Pitch = Math::ClampAxis(Rotation.Pitch);
    return static_cast<float>(Pitch >= 180 ? Pitch - 360 : Pitch);
}

} // namespace

void UCameraInfoView::NativeShow(FVector2D /*Position*/)
{
    AMainCharacter* Me = AMainCharacter::Get();
    if (!Me)
        return;
    NMBFOV->SetValue(static_cast<float>(Me->GetFieldOfView()));
    Me->OnLocationChange.Add(this, [this](const FVector& Location) {
        NMBHeight->SetValue(static_cast<float>(Location.z) * MillimetresPerCm);
    });
    Me->OnRotationChange.Add(this, [this](const FRotator& Rotation) { NMBAngle->SetValue(ShownPitch(Rotation)); });
    NMBHeight->SetValue(static_cast<float>(Me->GetActorLocation().z) * MillimetresPerCm);
    NMBAngle->SetValue(ShownPitch(Me->GetControlRotation()));
    CKTLockAngle->SetIsChecked(Me->bLockPitch);
    BTNHold->SetSelected(IsHeld());
}

void UCameraInfoView::NumberOnCommit(UNumberWidget* Box, float Value, bool bEnter)
{
    if (AMainCharacter* Me = AMainCharacter::Get()) {
        if (Box == NMBFOV) {
            Me->SetFieldOfView(Math::RoundToInt(Value));
        } else if (Box == NMBHeight) {
            const FVector Location = Me->GetActorLocation();
            Me->SetActorLocation({Location.x, Location.y, Value / MillimetresPerCm});
        } else if (Box == NMBAngle) {
            FRotator Rotation = Me->GetControlRotation();
            Rotation.Pitch = Value;
            Me->SetControlRotation(Rotation);
        }
    }
    bEnterCommit = bEnter;
}

bool UCameraInfoView::IsHovered() const
{
    return bEnterCommit || UBasePopupView::IsHovered();
}

void UCameraInfoView::NativeOnMouseLeave()
{
    UBasePopupView::NativeOnMouseLeave();
    bEnterCommit = false;
}

void UCameraInfoView::NativeClose()
{
    if (AMainCharacter* Me = AMainCharacter::Get()) {
        Me->OnLocationChange.RemoveAll(this);
        Me->OnRotationChange.RemoveAll(this);
    }
}

URoamSpeedView::URoamSpeedView() : NMBSpeed(Controls::NumberBox(0)), TBKSpeed(Controls::Label(QString()))
{
    NMBSpeed->EventKey = "Speed";
    NMBSpeed->setObjectName("RoamSpeedLevel");
    NMBSpeed->SetLimitValue(true, SpeedLevels::Lowest, true, SpeedLevels::Highest);
    NMBSpeed->SetUnit(FText{"RoamSpeed", "LevelUnit", "级"}.ToString());
    TBKSpeed->setObjectName("RoamSpeedMetres");
    SetContent(Row{Controls::Label(FText{"RoamSpeed", "Speed", "漫游速度"}), Stretch{}, NMBSpeed, TBKSpeed}
                   .Spacing(Style::Grid())
                   .Padding(Style::Grid(1.5)),
               {260, 0});
}

QString URoamSpeedView::SpeedText(double Speed)
{
    const double MetresPerSecond = Speed / 100;
    // Two figures below 10 m/s, whole metres above.
    const QString Number = MetresPerSecond < 10 ? QString::number(MetresPerSecond, 'g', 2)
                                                : QString::number(std::llround(MetresPerSecond));
    return FText{"RoamSpeed", "MetresPerSecond", "{speed} m/s"}.Format({{"speed", Number}});
}

void URoamSpeedView::ShowSpeed(float Level)
{
    const int Whole = std::clamp(Math::RoundToInt(Level), SpeedLevels::Lowest, SpeedLevels::Highest);
    TBKSpeed->SetText(SpeedText(SpeedLevels::ToSpeed(Whole, BaseSpeed)));
}

void URoamSpeedView::NativeInit()
{
    NMBSpeed->OnNumberChange.Bind(this, [this](UNumberWidget*, float Value, ETextCommit Kind) {
        // While the level is dragged, the speed beside it follows.
        ShowSpeed(Value);
        AMainCharacter* Me = AMainCharacter::Get();
        if (!IsCommit(Kind) || !Me)
            return;
        const int Level = std::clamp(Math::RoundToInt(Value), SpeedLevels::Lowest, SpeedLevels::Highest);
        Me->RoamMoveSpeed = static_cast<float>(SpeedLevels::ToSpeed(Level, BaseSpeed));
    });
    if (const AMainCharacter* Me = AMainCharacter::Get())
        BaseSpeed = Me->BaseRoamMoveSpeed;
}

void URoamSpeedView::NativeShow(FVector2D /*Position*/)
{
    if (const AMainCharacter* Me = AMainCharacter::Get()) {
        const auto Level = static_cast<float>(SpeedLevels::ToLevel(Me->RoamMoveSpeed, BaseSpeed));
        NMBSpeed->SetValue(Level);
        ShowSpeed(Level);
    }
}

URoamTypeView::URoamTypeView()
    : Boxes{Controls::RadioButton(FText{"RoamType", "Bird", "鸟瞰"}),
            Controls::RadioButton(FText{"RoamType", "Fly", "飞行"}),
            Controls::RadioButton(FText{"RoamType", "First", "第一人称"}),
            Controls::RadioButton(FText{"RoamType", "Third", "第三人称"})}
{
    const char* Keys[] = {"Bird", "Fly", "First", "Third"};
    for (std::size_t Index = 0; Index < Boxes.size(); ++Index) {
        Boxes[Index]->EventKey = Keys[Index];
        Boxes[Index]->setObjectName(QString("RoamType") + Keys[Index]);
    }
    SetContent(Column{Boxes[0], Boxes[1], Boxes[2], Boxes[3]}.Spacing(Style::Grid(0.5)).Padding(Style::Grid(1.5)),
               {160, 0});
}

void URoamTypeView::NativeInit()
{
    for (UCheckTextWidget* Box : Boxes)
        Box->OnCheckEvent.Bind(this, [this](UCheckTextWidget* Checked) { TypeOnCheck(Checked); });
}

void URoamTypeView::Choose(UCheckTextWidget* Box)
{
    Take(Select, Box);
}

void URoamTypeView::NativeShow(FVector2D /*Position*/)
{
    Release(Select);
    const AMainCharacter* Me = AMainCharacter::Get();
    const auto Type = Me ? static_cast<std::size_t>(Me->GetRoamType()) : Boxes.size();
    if (Type < Boxes.size())
        Choose(Boxes[Type]);
}

void URoamTypeView::TypeOnCheck(UCheckTextWidget* Box)
{
    if (KeepChosen(Select, Box))
        return;
    Release(Select);
    const QString Keys[] = {"Bird", "Fly", "First", "Third"};
    for (int Type = 0; Type < 4; ++Type) {
        if (Box->EventKey.compare(Keys[Type], Qt::CaseInsensitive) != 0)
            continue;
        if (AMainCharacter* Me = AMainCharacter::Get())
            Me->SetRoamType(static_cast<ECharacterRoamType>(Type));
        Choose(Box);
        return;
    }
}
