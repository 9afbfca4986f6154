#include "ViewBase/Video/VideoViewLayout.h"

#include "Common/Desktop/WindowsPlatformUnit.h"
#include "Module/Video/VideoModule.h"
#include "Platform/Desktop/FileDialogs.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ProgressBar.h"
#include "ViewBase/Widget/Controls.h"

#include <QFileInfo>

namespace {

FText Text(const char* Key, const char* Source)
{
    return {"VideoView", Key, Source};
}

constexpr int LabelWidth = 96;

UTextBlock* NewLabel(const FText& Caption)
{
    UTextBlock* Label = Controls::Label(Caption);
    Label->setFixedWidth(LabelWidth);
    return Label;
}

QString Seconds(float Value)
{
    return Text("Seconds", "{seconds} 秒").Format({{"seconds", QString::number(Value, 'f', 1)}});
}

// One key of the path: its number and time, a button that goes to it and one that removes it.
UWidget* NewKeyRow(int Index, float Time, const std::function<void()>& Removed)
{
    auto* Name = new UTextBlock(Text("Key", "关键帧 {number}").Format({{"number", QString::number(Index + 1)}}));
    auto* When = new UTextBlock(Seconds(Time), EFontSize::Small, "TextSoft");
    UButtonBaseWidget* View = Controls::SmallIconButton(FPicture("crosshair"), Text("ViewKey", "转到这个视角"));
    UButtonBaseWidget* Remove = Controls::SmallIconButton(FPicture("trash-2"), Text("RemoveKey", "删除关键帧"));
    View->setObjectName(QString("VideoViewKey:%1").arg(Index + 1));
    Remove->setObjectName(QString("VideoRemoveKey:%1").arg(Index + 1));
    View->OnClick(View, [Index] {
        if (const UVideoModule* Video = UVideoModule::Get())
            Video->ViewKey(Index);
    });
    Remove->OnClick(Remove, [Index, Removed] {
        if (UVideoModule* Video = UVideoModule::Get())
            Video->RemoveKey(Index);
        Removed();
    });
    return Row{Fill{Name}, When, View, Remove}.Spacing(Style::Grid(0.5)).ToWidget();
}

} // namespace

UVideoViewLayout::UVideoViewLayout()
    : CBXQuality(Controls::ComboBox(UVideoModule::GetQualities())),
      TBKFormat(new UTextBlock({}, EFontSize::Small, "TextSoft")),
      NBXSegment(Controls::NumberBox(1)),
      VCBKeys(new UVerticalBox(Style::Grid(0.5))),
      BTNAddKey(Controls::IconTextButton(FPicture("plus"), Text("AddKey", "添加当前视角"))),
      TBKLength(new UTextBlock({}, EFontSize::Small, "TextSoft")),
      BTNRecord(Controls::PrimaryButton(Text("Record", "录制视频"))),
      HZBProgress(nullptr),
      PBRProgress(new UProgressBar),
      TBKProgress(new UTextBlock({}, EFontSize::Small, "TextSoft")),
      BTNCancel(Controls::PlainButton(Text("Cancel", "取消"))),
      HZBResult(nullptr),
      TBKResult(new UTextBlock({}, EFontSize::Small)),
      BTNOpenFolder(Controls::PlainButton(Text("OpenFolder", "打开文件夹")))
{
    Title = Text("Title", "视频");
    Icon = "video";
    CBXQuality->setObjectName("VideoQuality");
    NBXSegment->setObjectName("VideoSegment");
    NBXSegment->SetLimitValue(true, UVideoModule::LeastSegmentSeconds, true, UVideoModule::MostSegmentSeconds);
    NBXSegment->Delta = 0.5f;
    BTNAddKey->setObjectName("VideoAddKey");
    BTNRecord->setObjectName("VideoRecord");
    BTNCancel->setObjectName("VideoCancel");
    BTNOpenFolder->setObjectName("VideoOpenFolder");
    TBKResult->setObjectName("VideoResult");
    TBKResult->SetAutoWrap(true);
    HZBProgress = Column{PBRProgress, Row{Fill{TBKProgress}, BTNCancel}}.Spacing(Style::Grid(0.5)).ToWidget();
    HZBResult = Column{TBKResult, Row{Stretch{}, BTNOpenFolder}}.Spacing(Style::Grid(0.5)).ToWidget();

    auto* Hint = new UTextBlock(Text("Hint", "转到想要的视角后添加关键帧，镜头会依次从一个关键帧平滑移到下一个。"),
                                EFontSize::Small, "TextMuted");
    Hint->SetAutoWrap(true);
    Column{
        Row{NewLabel(Text("Quality", "画质")), Fill{CBXQuality}},
        TBKFormat,
        Row{NewLabel(Text("Segment", "每段时长（秒）")), Fill{NBXSegment}},
        NewDivider(),
        Row{Controls::Heading(Text("Keys", "关键帧")), Stretch{}, TBKLength},
        Hint,
        Fill{new UScrollBox(VCBKeys)},
        BTNAddKey,
        NewDivider(),
        HZBProgress,
        HZBResult,
        BTNRecord,
    }
        .Padding(Style::Grid())
        .Spacing(Style::Grid(0.75))
        .AttachTo(this);
    bCanResize = true;
    FirstShowSize = {320, 560};
}

void UVideoViewLayout::NativeInit()
{
    UVideoModule* Video = UVideoModule::Get();
    if (!Video)
        return;
    CBXQuality->OnSelectChange.Bind(this, [this](UComboBoxWidget*, const FComboOption& Option, ESelectInfo Cause) {
        if (UVideoModule* Module = UVideoModule::Get(); Module && Option && Cause != ESelectInfo::Direct)
            Module->SetQuality(*Option);
        RefreshState();
    });
    NBXSegment->OnNumberChange.Bind(this, [this](UNumberWidget*, float Value, ETextCommit) {
        if (UVideoModule* Module = UVideoModule::Get())
            Module->SetSegmentSeconds(Value);
        RefreshKeys();
    });
    BTNAddKey->OnClick(this, [this] {
        if (UVideoModule* Module = UVideoModule::Get())
            Module->AddKeyFromView();
        RefreshKeys();
    });
    BTNRecord->OnClick(this, [this] { RecordOnClick(); });
    BTNCancel->OnClick(this, [] {
        if (UVideoModule* Module = UVideoModule::Get())
            Module->Cancel();
    });
    BTNOpenFolder->OnClick(this, [] {
        if (const UVideoModule* Module = UVideoModule::Get())
            WindowsPlatformUnit::Get()->OpenInExplorer(QFileInfo(Module->GetLastResult().Path).absolutePath());
    });
    Video->OnVideoProgress.Add(this, &UVideoViewLayout::ProgressOnCall);
    Video->OnVideoEnded.Add(this, &UVideoViewLayout::EndedOnCall);
    HZBResult->SetShown(false);
}

void UVideoViewLayout::NativeShow()
{
    const UVideoModule* Video = UVideoModule::Get();
    if (!Video)
        return;
    const int Quality = UVideoModule::GetQualities().indexOf(Video->GetQuality().toUpper());
    CBXQuality->SetSelectIndex(Quality);
    NBXSegment->SetValue(Video->GetSegmentSeconds());
    RefreshKeys();
}

void UVideoViewLayout::RefreshKeys()
{
    const UVideoModule* Video = UVideoModule::Get();
    if (!Video)
        return;
    VCBKeys->ClearChildren();
    const std::vector<FVideoKey>& Keys = Video->GetKeys();
    // The rows are let go at the end of the frame, so a row's own button may rebuild the list.
    for (int Index = 0; Index < static_cast<int>(Keys.size()); ++Index)
        VCBKeys->AddChild(NewKeyRow(Index, Video->GetKeyTime(Index), [this] { RefreshKeys(); }));
    if (Keys.empty())
        VCBKeys->AddChild(new UTextBlock(Text("NoKeys", "还没有关键帧"), EFontSize::Small, "TextMuted"));
    RefreshState();
}

void UVideoViewLayout::RefreshState()
{
    const UVideoModule* Video = UVideoModule::Get();
    if (!Video)
        return;
    const FIntPoint Size = Video->GetFrameSize();
    TBKFormat->SetText(Text("Format", "{width} × {height} 像素 · {rate} 帧/秒 · MP4")
                           .Format({{"width", QString::number(Size.x)},
                                    {"height", QString::number(Size.y)},
                                    {"rate", QString::number(Video->GetFrameRate())}}));
    TBKLength->SetText(Video->GetFilmSeconds() > 0
                           ? Text("Length", "时长 {length}").Format({{"length", Seconds(Video->GetFilmSeconds())}})
                           : Text("NeedKeys", "至少需要两个关键帧").ToString());
    const bool bRecording = Video->IsRecording();
    HZBProgress->SetShown(bRecording);
    BTNRecord->SetDisabled(!Video->CanRecord());
    BTNAddKey->SetDisabled(bRecording);
    CBXQuality->setEnabled(!bRecording);
    NBXSegment->setEnabled(!bRecording);
    if (bRecording)
        HZBResult->SetShown(false);
}

void UVideoViewLayout::RecordOnClick()
{
    UVideoModule* Video = UVideoModule::Get();
    if (!Video || !Video->CanRecord())
        return;
    // As the pictures' dialogs do, it opens where the last file dialog was answered.
    const QString Path = FileDialogs::Save(Text("SaveTitle", "选择保存视频的位置").ToString(), "MP4|*.mp4", {});
    if (Path.isEmpty())
        return;
    if (!Video->Record(Path))
        EndedOnCall(Video->GetLastResult());
    RefreshState();
}

void UVideoViewLayout::ProgressOnCall(float Progress)
{
    PBRProgress->SetPercent(Progress);
    if (const UVideoModule* Video = UVideoModule::Get(); Video && Video->IsWriting())
        TBKProgress->SetText(Text("Writing", "正在写入视频文件…"));
    else
        TBKProgress->SetText(
            Text("Recording", "正在录制 {percent}%").Format({{"percent", QString::number(qRound(Progress * 100))}}));
    if (HZBProgress->isHidden())
        RefreshState();
}

void UVideoViewLayout::EndedOnCall(const FVideoResult& Result)
{
    RefreshState();
    HZBResult->SetShown(true);
    BTNOpenFolder->SetShown(Result.bSaved);
    TBKResult->setToolTip({});
    if (Result.bSaved) {
        TBKResult->SetColor(Style::Color("Success"));
        TBKResult->SetText(Text("Saved", "视频已保存：{name}").Format({{"name", QFileInfo(Result.Path).fileName()}}));
    } else if (Result.bCancelled) {
        TBKResult->SetColor(Style::Color("TextSoft"));
        TBKResult->SetText(Text("Cancelled", "已取消录制，没有保存视频。"));
    } else {
        TBKResult->SetColor(Style::Color("Error"));
        TBKResult->SetText(Text("Failed", "视频未能保存，请检查所选位置是否可写、磁盘空间是否足够。"));
        TBKResult->setToolTip(Result.Error);
    }
}
