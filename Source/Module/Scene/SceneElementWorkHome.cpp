#include "Module/Scene/SceneElementWorkHome.h"

#include "Module/Home/HomeModule.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Scene/ScenePutInfo.h"
#include "Module/Scene/SceneWorkRecords.h"
#include "Module/Script/TypeScriptChannelElement.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Solution/SolutionBounds.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/World/HitResult.h"

#include <QFile>

namespace {

// What an opening's element says of itself in its tags.
struct FHoleTags {
    bool bDoor = false;
    bool bWindow = false;
    int HoleID = 0;
    int Index = 0;
    QString Url;
    QString Logo;
};

int TagNumber(const QString& Text)
{
    bool bNumber = false;
    const int Value = Text.toInt(&bNumber);
    return bNumber ? Value : 0;
}

FHoleTags ReadTags(const AElementActor& Element)
{
    FHoleTags Read;
    const auto Rest = [](const QString& Tag, QLatin1StringView Prefix) -> std::optional<QString> {
        if (!Tag.startsWith(Prefix, Qt::CaseInsensitive))
            return std::nullopt;
        return Tag.mid(Prefix.size());
    };
    for (const QString& Tag : Element.Tags) {
        if (Tag == "hole-door")
            Read.bDoor = true;
        else if (Tag == "hole-window")
            Read.bWindow = true;
        else if (auto Logo = Rest(Tag, QLatin1StringView("door-logo:")))
            Read.Logo = *Logo;
        else if (auto Left = Rest(Tag, QLatin1StringView("window-left-logo:")))
            Read.Logo = *Left;
        else if (auto Right = Rest(Tag, QLatin1StringView("window-right-logo:")))
            Read.Logo = *Right;
        else if (auto Hole = Rest(Tag, QLatin1StringView("holeid:")))
            Read.HoleID = TagNumber(*Hole);
        else if (auto Index = Rest(Tag, QLatin1StringView("index:")))
            Read.Index = TagNumber(*Index);
        else if (auto Url = Rest(Tag, QLatin1StringView("url:")))
            Read.Url = *Url;
    }
    return Read;
}

std::vector<std::uint8_t> BytesOf(const QByteArray& Data)
{
    return {Data.begin(), Data.end()};
}

const FText NoSizeBox{"SceneElementWorkHome", "NoSizeBox", "所选门窗缺少尺寸数据，无法替换"};
const FText NoModel{"SceneElementWorkHome", "NoModel", "所选门窗的模型未能下载，已放回原来的门窗"};

bool IsLoadFailed(const AElementActor* Element)
{
    const auto* Library = Cast<AElementActorLibrary>(Element);
    return Library && Library->IsLoadFailed();
}

} // namespace

QString SceneElementWorkHome::GetUBoxPath(const QString& Folder, bool bBox)
{
    const qsizetype Slash = Folder.lastIndexOf(u'/');
    if (Slash < 0)
        return {};
    // The folder is named by a server reply or a solution's tag: no part of it may climb out of the content.
    if (Folder.split(u'/').contains(".."))
        return {};
    return QString("%1/Mesh_%2%3.ubox").arg(Folder, Folder.mid(Slash + 1), bBox ? "_BOX" : "");
}

bool SceneElementWorkHome::GetElementUBox(const QString& Folder, bool bBox, QByteArray& OutBytes)
{
    OutBytes.clear();
    const QString Path = GetUBoxPath(Folder, bBox);
    if (Path.isEmpty()) {
        Log(ELogLevel::Warning, "no mesh cache path", Folder);
        return false;
    }
    if (const QByteArray* Cached = FindValue(BoxCache, Path)) {
        OutBytes = *Cached;
        return true;
    }
    AwaitedPath = Path;
    if (UResourceModule* Resources = UResourceModule::Get())
        Resources->Load(EResourceKind::Custom, Path).Bind(this, [this](UResourceLoadBase& Load) {
            LoadElementUBox(Load);
        });
    return true;
}

void SceneElementWorkHome::LoadElementUBox(UResourceLoadBase& Load)
{
    const QString Path = Load.GetLoadPath();
    QByteArray Bytes;
    if (Load.GetState() == EResourceState::Ready)
        if (QFile File(Load.GetCustomPath()); File.open(QIODevice::ReadOnly))
            Bytes = File.readAll();
    // Only what was read is kept, so that a failed file is tried again.
    if (!Bytes.isEmpty())
        BoxCache[Path] = Bytes;
    // A load that a cancelled or replaced put started, or one that is no longer awaited, changes nothing.
    const bool bLoading = LoadState >= PutBox && LoadState <= HoleBoxPlain;
    if (!bLoading || Path.compare(AwaitedPath, Qt::CaseInsensitive) != 0)
        return Log(ELogLevel::Notice, "a size box no longer awaited", Path);
    AwaitedPath.clear();

    if (Bytes.isEmpty()) {
        // The box variant may be missing: the plain one is tried next.
        if (LoadState == PutBox) {
            LoadState = PutBoxPlain;
            if (!GetElementUBox(PutPath, false, PutBoxData))
                return FailPut(PutPath, NoSizeBox);
            if (!PutBoxData.isEmpty())
                LoadState = Ready;
            return;
        }
        if (LoadState == HoleBox) {
            LoadState = HoleBoxPlain;
            if (!GetElementUBox(HoleUrl, false, HoleBoxData))
                return FailPut(HoleUrl, NoSizeBox);
            if (!HoleBoxData.isEmpty()) {
                LoadState = Ready;
                _SetReplace({}, PutPath, PutBoxData, false);
            }
            return;
        }
        return FailPut(Path, NoSizeBox);
    }
    if (LoadState == PutBox || LoadState == PutBoxPlain) {
        PutBoxData = Bytes;
        LoadState = Ready;
        return;
    }
    HoleBoxData = Bytes;
    LoadState = Ready;
    _SetReplace({}, PutPath, PutBoxData, false);
}

void SceneElementWorkHome::FailPut(const QString& What, const FText& Why)
{
    Log(ELogLevel::Error, Why.Key, What, static_cast<int>(LoadState));
    USceneModule* Scene = USceneModule::Get();
    if (!Scene || !Scene->CancelPut())
        PutCancel();
    if (Scene)
        Scene->OnPutFailure.ExecuteIfBound(Why);
}

bool SceneElementWorkHome::GetPutPath(const QString& Path)
{
    LoadState = Started;
    // The same model again, as after a Shift-click: its box is at hand, also one found only without the suffix.
    if (!PutBoxData.isEmpty() && Path.compare(PutPath, Qt::CaseInsensitive) == 0) {
        LoadState = Ready;
        return true;
    }
    PutPath = Path;
    LoadState = PutBox;
    if (!GetElementUBox(Path, true, PutBoxData)) {
        FailPut(Path, NoSizeBox);
        return false;
    }
    if (!PutBoxData.isEmpty())
        LoadState = Ready;
    return true;
}

void SceneElementWorkHome::PutUpdate(const FScenePutInfo& Put)
{
    if (bWaitReplace) {
        // A previewed model that cannot be downloaded ends the swap at once, with the opening's own model back.
        if (HoleID > 0 && std::ranges::any_of(TargetList, [](const WeakObject<AElementActor>& Target) {
                return IsLoadFailed(Target.Get());
            }))
            return FailPut(PutPath, NoModel);
        if (std::ranges::any_of(TargetList, [](const WeakObject<AElementActor>& Target) {
                const AElementActor* Element = Target.Get();
                return Element && !Element->IsElementReady();
            }))
            return;
        bWaitReplace = false;
    }
    if (LoadState != Ready)
        return;
    const UInputModule* Input = UInputModule::Get();
    const std::optional<FHitResult> Hit =
        Input ? Input->GetRayHit(Input->GetMouseTraceLine(FTraceLine::FullLength)) : std::nullopt;
    auto* Element = Hit ? Cast<AElementActor>(Hit->Actor) : nullptr;
    if (!Element) {
        if (HoleID > 0)
            PutHoleBack();
        return;
    }
    if (std::ranges::any_of(TargetList,
                            [Element](const WeakObject<AElementActor>& Target) { return Target.Get() == Element; }))
        return;
    // Straight from one opening onto another: this update puts the first back, the next takes up the second.
    if (HoleID > 0)
        return PutHoleBack();
    TakeUpHole(*Element, Put);
}

void SceneElementWorkHome::TakeUpHole(AElementActor& Element, const FScenePutInfo& Put)
{
    const FHoleTags Tags = ReadTags(Element);
    const bool bFits = (Put.HomeKind == 1 && Tags.bDoor) || (Put.HomeKind == 2 && Tags.bWindow);
    if (!bFits || Tags.HoleID < 1)
        return;
    TargetList.emplace_back(&Element);
    bTargetDoor = Tags.bDoor;
    bTargetWindow = Tags.bWindow;
    HoleID = Tags.HoleID;
    HoleIndex = Tags.Index;
    HoleUrl = Tags.Url;
    HoleLogo = Tags.Logo;
    LoadState = HoleBox;
    if (!GetElementUBox(HoleUrl, true, HoleBoxData))
        return FailPut(HoleUrl, NoSizeBox);
    if (HoleBoxData.isEmpty())
        return;
    LoadState = Ready;
    _SetReplace({}, PutPath, PutBoxData, false);
}

void SceneElementWorkHome::PutHoleBack()
{
    _SetReplace(HoleLogo, HoleUrl, HoleBoxData, true);
    HoleID = 0;
    HoleIndex = 0;
}

void SceneElementWorkHome::_SetReplace(const QString& Logo, const QString& Url, const QByteArray& Data, bool bConfirm)
{
    if (TargetList.empty() || HoleID < 1)
        return Log(ELogLevel::Error, "a replacement without an opening", HoleID);
    const FSceneElementReplaceHome Replace{HoleID, HoleIndex, Logo, Url, BytesOf(Data), bConfirm};
    std::vector<int> Deleted;
    std::vector<FResourceLibrary> Libraries;
    if (const UTypeScriptChannelElement* Channel = UTypeScriptChannelElement::Get())
        Channel->OnReplaceHomeHoleRef.ExecuteIfBound(Replace, Deleted, Libraries);
    std::vector<AElementActor*> Made;
    if (const UTypeScriptChannelHome* Home = UTypeScriptChannelHome::Get(); Home && UHomeModule::Get())
        Home->ChangeHomeScene(Made, Deleted, Libraries);
    TargetList.assign(Made.begin(), Made.end());
    bWaitReplace = true;
}

void SceneElementWorkHome::PutConfirm(const FScenePutInfo& Put)
{
    if (HoleID < 1)
        return;
    if (!FitsInSolution())
        return PutCancel();
    const FSceneElementReplaceHome Redo{HoleID, HoleIndex, Put.Name, PutPath, BytesOf(PutBoxData), true};
    const FSceneElementReplaceHome Undo{HoleID, HoleIndex, HoleLogo, HoleUrl, BytesOf(HoleBoxData), true};
    // The step's redo runs at once and gives the script the final state, with the model's logo.
    if (UStackModule* Stack = UStackModule::Get())
        Stack->NewStack<UStackTemplateReplace>(Redo, Undo);
    bWaitReplace = true;
    TargetList.clear();
    HoleBoxData.clear();
    HoleID = 0;
    HoleIndex = 0;
}

bool SceneElementWorkHome::FitsInSolution() const
{
    int Count = 0;
    const UTypeScriptChannelElement* Channel = UTypeScriptChannelElement::Get();
    if (!Channel || !Channel->OnCountFittingsWith.ExecuteIfBound(HoleID, HoleIndex, Count))
        return true;
    return SolutionBounds::Admits(SolutionBounds::EKind::Fitting, Count, 0);
}

void SceneElementWorkHome::PutCancel()
{
    if (HoleID > 0)
        PutHoleBack();
    TargetList.clear();
    HoleBoxData.clear();
    HoleID = 0;
    HoleIndex = 0;
    LoadState = Idle;
    bWaitReplace = false;
    AwaitedPath.clear();
}
