#include "Module/Stack/StackModule.h"

#include "Module/Home/HomeModule.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Solution/SolutionBounds.h"
#include "Module/Stack/StackHomeBuild.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"

#include <algorithm>

namespace {

constexpr std::size_t MaxStackInfos = 10;

// A drag's step is made at its end, and a step of the plan only in the frame after it: undo and redo wait for both.
bool IsDragRunning()
{
    const UInputModule* Input = UInputModule::Get();
    return Input && Input->IsAnyDragging();
}

} // namespace

void UStackModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    for (const auto& [Action, Handler] : {std::pair{EInputActionType::SolutionUndo, &UStackModule::Handle_Undo},
                                          {EInputActionType::SolutionRedo, &UStackModule::Handle_Redo}}) {
        if (UInputFunction* Function = UInputModule::Get()->NewFunction(Action, InputEvent::Release))
            Function->OnInput.Bind(this, [this, Handle = Handler](int) { (this->*Handle)(); });
        else
            Log(ELogLevel::Error, static_cast<int>(Action));
    }
}

void UStackModule::Handle_Undo()
{
    if (CanUndo() && !IsDragRunning())
        FinishMove(SceneStackManage.Undo());
}

void UStackModule::Handle_Redo()
{
    if (CanRedo() && !IsDragRunning())
        FinishMove(SceneStackManage.Redo());
}

void UStackModule::FinishMove(bool bSucceeded)
{
    // After a failure the cursor no longer says what the scene holds.
    bForceChange |= !bSucceeded;
    OnStackMove.Broadcast();
}

void UStackModule::ForgetHomeSteps()
{
    SceneStackManage.Forget();
    OnStackMove.Broadcast();
}

void UStackModule::BeginStack(const QString& Name)
{
    AddStackInfo({ESubCommandQueuen::Begin, Name});
}

void UStackModule::EndStack(const QString& Name)
{
    AddStackInfo({ESubCommandQueuen::Completed, Name});
}

void UStackModule::AddStackInfo(FStackInfo Info)
{
    StackInfoList.push_back(std::move(Info));
    if (StackInfoList.size() > MaxStackInfos)
        StackInfoList.pop_front();
}

bool UStackModule::IsStackEnd() const
{
    return !StackInfoList.empty() && StackInfoList.back().State == ESubCommandQueuen::Completed;
}

bool UStackModule::AddHomeBuildStack(int EditLayer)
{
    if (IsStackEnd())
        StackInfoList.clear();
    const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get();
    const QString Refusal = Channel ? Channel->AddHomeStack(EditLayer) : QString();
    if (!Refusal.isEmpty()) {
        SolutionBounds::OnRefused().ExecuteIfBound(Refusal);
        return false;
    }
    NewStack<UStackHomeBuild>();
    return true;
}

void UStackModule::AddStoreysStack()
{
    HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    HomeLayout After = Layers.TakeLayout();
    const auto Same = [](const HomeLayout::Storey& One, const HomeLayout::Storey& Other) {
        return One.Layer == Other.Layer && One.Level == Other.Level && One.Height == Other.Height &&
               One.BottomSize == Other.BottomSize;
    };
    if (std::ranges::equal(After.Storeys, Layers.RecordedLayout.Storeys, Same))
        return;
    // Every solution's opening records its storeys; without that there is nothing to go back to.
    if (Layers.RecordedLayout.Storeys.empty()) {
        Log(ELogLevel::Error, "storeys changed before they were recorded");
        Layers.RecordedLayout = std::move(After);
        return MarkUnrecordedChange();
    }
    if (const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get())
        Channel->AddStoreysStack();
    HomeLayout Before = std::exchange(Layers.RecordedLayout, After);
    NewStack<UStackStoreys>(std::move(Before), std::move(After));
}

void UStackModule::MarkUnrecordedChange()
{
    bForceChange = true;
    OnSolutionChange().Broadcast();
}

void UStackModule::SignSaved()
{
    bForceChange = false;
    SceneStackManage.SignSaved();
}
