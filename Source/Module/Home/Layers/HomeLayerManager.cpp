#include "Module/Home/Layers/HomeLayerManager.h"

#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Log/Log.h"

#include <algorithm>

LayerPtr HomeLayerManager::AddLayer(int Level)
{
    if (FindLayer(Level))
        return nullptr;
    LayerPtr Added = Layers.emplace_back(std::make_shared<HomeLayer>(*this, Level));
    UpdateLayerOrder();
    return Added;
}

bool HomeLayerManager::RemoveLayer(int Level)
{
    const LayerPtr Removed = FindLayer(Level);
    if (!Removed)
        return false;
    const LayerPtr Above = FindLayer(Level + 1);
    if (EditContent && EditContent->Layer == Removed)
        ReleaseEditLayer();
    if (const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get())
        Channel->OnRemoveLayer.ExecuteIfBound(Removed->GetGlobalHeight(), Removed->Height->Value);
    std::erase(Layers, Removed);
    UpdateLayerOrder();
    if (!EditContent)
        SetEditLayer((Above ? Above : Layers.empty() ? AddLayer(0) : Layers.back())->Level);
    return true;
}

bool HomeLayerManager::SetEditLayer(int Level)
{
    const LayerPtr Wanted = FindLayer(Level);
    if (!Wanted)
        return false;
    if (EditContent && EditContent->Layer == Wanted)
        return true;
    EditLevel = Level;
    InitEditLayer();
    if (const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get())
        Channel->OnClearStack.ExecuteIfBound(Level);
    if (UStackModule* Stack = UStackModule::Get())
        Stack->ForgetHomeSteps();
    return true;
}

void HomeLayerManager::InitEditLayer()
{
    ReleaseEditLayer();
    UCanvasModule::Get()->CanvasMode = EInputWorkType::Home;
    UCanvasModule::Get()->ClearAll();
    DropElementActors();
    if (!FindLayer(EditLevel)) {
        EditLevel = 0;
        AddLayer(0);
    }
    EditContent = std::make_shared<HomeLayerContent>(HomeLayerContent{FindLayer(EditLevel)});
    if (const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get())
        Channel->OnSetEditLayer.ExecuteIfBound(EditLevel);
    OnEnterLayer.Broadcast();
}

// A part that someone still holds finds its proxies released, like all others.
void HomeLayerManager::ReleaseEditLayer()
{
    if (!EditContent)
        return;
    OnLeaveLayer.Broadcast();
    if (UCanvasModule* Canvas = UCanvasModule::Get())
        Canvas->ClearAll();
    EditContent.reset();
}

void HomeLayerManager::BuildElementActors(bool bParse)
{
    DropElementActors();
    const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get();
    if (!Channel)
        return;
    bBuilding = true;
    Channel->OnDoBuildScene.ExecuteIfBound(bParse);
    ContinueBuilding(BuildBudget);
}

void HomeLayerManager::ContinueBuilding(std::chrono::steady_clock::duration Budget)
{
    if (!bBuilding)
        return;
    const auto Until = std::chrono::steady_clock::now() + Budget;
    while (TakeBuildSlice() && std::chrono::steady_clock::now() < Until)
        ;
    LastSlices = std::chrono::steady_clock::now();
    // Told once, when the home is all there: whoever looks over the whole home on each change would otherwise look
    // over it in every frame of the build.
    if (!bBuilding)
        OnElementActorsChange.Broadcast();
}

void HomeLayerManager::ContinueBuildingInFrame()
{
    if (!bBuilding)
        return;
    const auto RestOfFrame = std::chrono::steady_clock::now() - LastSlices;
    ContinueBuilding(std::clamp<std::chrono::steady_clock::duration>(2 * RestOfFrame, BuildBudget, LongestBuildBudget));
}

void HomeLayerManager::FinishBuilding()
{
    if (!bBuilding)
        return;
    while (TakeBuildSlice())
        ;
    OnElementActorsChange.Broadcast();
}

void HomeLayerManager::BuildUntilShown()
{
    while (ElementActors.empty() && TakeBuildSlice())
        ;
    LastSlices = std::chrono::steady_clock::now();
    if (!bBuilding)
        OnElementActorsChange.Broadcast();
}

bool HomeLayerManager::TakeBuildSlice()
{
    if (!bBuilding)
        return false;
    const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get();
    // A script that cannot answer has nothing more to give; one that began another build, or dropped the home, while
    // it made this slice has ended this one.
    const bool bMore = Channel && Channel->OnBuildSceneSlice.ExecuteIfBound().value_or(false);
    bBuilding = bBuilding && bMore;
    return bBuilding;
}

void HomeLayerManager::DropElementActors()
{
    bBuilding = false;
    for (const auto& [Id, Actor] : std::exchange(ElementActors, {}))
        DropElementActor(Id, Actor);
}

void HomeLayerManager::EnterElementActor(int Id, AElementActor* Actor)
{
    WeakObject<AElementActor>& Entry = ElementActors[Id];
    if (AElementActor* Replaced = Entry.Get(); Replaced && Replaced != Actor) {
        Log(ELogLevel::Error, QString("two home elements %1").arg(Id));
        DropElementActor(Id, Replaced);
    }
    Entry = Actor;
}

void HomeLayerManager::DropElementActor(int Id, AElementActor* Actor)
{
    if (!Actor) {
        Log(ELogLevel::Error, Id);
    } else if (!Actor->bDeleted) {
        Actor->OnElementRemove();
        Actor->bDeleted = true;
        Actor->DestroyElement();
    }
}

void HomeLayerManager::UpdateLayerOrder()
{
    std::ranges::stable_sort(Layers, {}, &HomeLayer::Level);
    const auto Ground = std::ranges::lower_bound(Layers, 0, {}, &HomeLayer::Level);
    const auto Place = [&](auto Layer, float Base) {
        (*Layer)->Level = static_cast<int>(Layer - Ground);
        (*Layer)->PrevBaseHeight = std::exchange((*Layer)->BaseHeight, Base);
    };
    float Base = 0;
    for (auto Layer = Ground; Layer != Layers.end(); ++Layer) {
        Place(Layer, Base);
        Base = std::trunc(Base + (*Layer)->Height->Value);
    }
    Base = 0;
    for (auto Layer = Ground; Layer != Layers.begin();) {
        Base = std::trunc(Base - (*--Layer)->Height->Value);
        Place(Layer, Base);
    }
    // The edited layer may have been renumbered, and undo enters EditLevel again.
    if (EditContent)
        EditLevel = EditContent->Layer->Level;
}

HomeLayout HomeLayerManager::TakeLayout() const
{
    HomeLayout Layout{.EditLevel = EditContent ? EditContent->Layer->Level : EditLevel};
    for (const LayerPtr& Layer : Layers)
        Layout.Storeys.push_back({Layer, Layer->Level, Layer->Height->Value, Layer->BottomSize->Value});
    return Layout;
}

void HomeLayerManager::PutLayout(const HomeLayout& Layout)
{
    if (Layout.Storeys.empty())
        return;
    Layers.clear();
    for (const HomeLayout::Storey& Storey : Layout.Storeys) {
        HomeLayer& Layer = *Storey.Layer;
        Layer.Level = Storey.Level;
        Layer.Height->Value = Layer.AppliedHeight = Storey.Height;
        Layer.BottomSize->Value = Storey.BottomSize;
        Layers.push_back(Storey.Layer);
    }
    UpdateLayerOrder();
    EditLevel = FindLayer(Layout.EditLevel) ? Layout.EditLevel : 0;
    RecordedLayout = Layout;
}

LayerPtr HomeLayerManager::FindLayer(int Level) const
{
    const auto Found = std::ranges::find(Layers, Level, &HomeLayer::Level);
    return Found != Layers.end() ? *Found : nullptr;
}

LayerPtr HomeLayerManager::GetLayer(int Level) const
{
    const LayerPtr Found = FindLayer(Level);
    return Found || Layers.empty() ? Found : Layers.back();
}

LayerPtr HomeLayerManager::GetLayerAtHeight(float Z) const
{
    // In cm: what lies this little under a floor still belongs to it.
    constexpr float Slack = 2;
    LayerPtr Found;
    for (const LayerPtr& Layer : Layers)
        if (!Found || Z >= Layer->GetGlobalHeight() - Slack)
            Found = Layer;
    return Found;
}

std::vector<int> HomeLayerManager::GetLayerLevels() const
{
    std::vector<int> Levels;
    Levels.reserve(Layers.size());
    for (const LayerPtr& Layer : Layers)
        Levels.push_back(Layer->Level);
    return Levels;
}

AElementActor* HomeLayerManager::FindElementActor(int Id) const
{
    const WeakObject<AElementActor>* Found = FindValue(ElementActors, Id);
    return Found ? Found->Get() : nullptr;
}

std::vector<AElementActor*> HomeLayerManager::GetElementActors() const
{
    std::vector<AElementActor*> Actors;
    for (const auto& [Id, Actor] : ElementActors)
        if (Actor)
            Actors.push_back(Actor);
    return Actors;
}
