#include "ViewBase/Scene/SceneMonitorView.h"

#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Widget/Controls.h"

USceneMonitorView::USceneMonitorView() : FPSMessage(Controls::Label(QString()))
{
    FPSMessage->setObjectName("SceneMonitorText");
    FPSMessage->SetColor(FPSNormalColor);
    // Above the bottom edge, clear of the side panels' corners.
    Card = NewCard(Row{FPSMessage}.Padding(Style::Grid(), Style::Grid(0.5)));
    // Empty until the first refresh.
    Card->SetVisibility(EVisibility::Collapsed);
    Column{Stretch{}, Row{Stretch{}, Card}}.Padding(Style::Grid(2)).AttachTo(this);
    if (USettingModule* Settings = USettingModule::Get())
        Settings->OnSoftwareApply.Add(this, [this] { SettingOnApply(); });
}

const QString& USceneMonitorView::GetShownText() const
{
    return FPSMessage->GetText();
}

void USceneMonitorView::SettingOnApply()
{
    const USettingModule* Settings = USettingModule::Get();
    SetVisibility(Settings && Settings->bShowFPS ? EVisibility::HitTestInvisible : EVisibility::Collapsed);
}

void USceneMonitorView::NativeTick(float DeltaSeconds)
{
    ++Frames;
    FrameSeconds += DeltaSeconds;
    if (SinceRefresh < FPSUpdateTime) {
        SinceRefresh += DeltaSeconds;
        return;
    }
    SinceRefresh = 0;
    const double Average = Frames > 0 ? FrameSeconds / Frames : 0;
    const int Fps = Average > 0 ? Math::RoundToInt(1 / Average) : 0;
    const int Ms = Math::RoundToInt(Average * 1000);
    Frames = 0;
    FrameSeconds = 0;
    FPSMessage->SetText(FPSText.Format({{"fps", QString::number(Fps)}, {"ms", QString::number(Ms)}}));
    Card->SetVisibility(EVisibility::Visible);
    if (const bool bNowLow = Fps < FPSLowCount; bNowLow != bLow) {
        bLow = bNowLow;
        FPSMessage->SetColor(bLow ? FPSLowColor : FPSNormalColor);
    }
}
