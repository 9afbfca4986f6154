#include "Module/Script/TypeScriptChannelHome.h"

#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Script/ScriptApi.h"

void UTypeScriptChannelHome::Describe(ScriptApi& Api)
{
    using Self = UTypeScriptChannelHome;
    Api.Class<Self>()
        .Function("SetEditWall", &Self::SetEditWall, "InWall")
        .Function("SetEditRoom", &Self::SetEditRoom, "InRoom", "bRemove")
        .Function("SetEditOver", &Self::SetEditOver)
        .Delegate("OnDeleteObject", &Self::OnDeleteObject, "InID")
        .Delegate("OnDoWorkWall", &Self::OnDoWorkWall, "RefWallList", "RefRoomList", "Layer")
        .Delegate("OnDoWorkWidget", &Self::OnDoWorkWidget, "RefWidgetList", "LayerZ")
        .Delegate("OnSetEditLayer", &Self::OnSetEditLayer, "InLayer")
        .Delegate("OnDoBuildScene", &Self::OnDoBuildScene, "InParse")
        .Delegate("Delegate_GetAllRoomElems", &Self::Delegate_GetAllRoomElems)
        .Delegate("OnAddHomeStack", &Self::OnAddHomeStack, "InLayer")
        .Delegate("OnUndoHomeStack", &Self::OnUndoHomeStack)
        .Delegate("OnRedoHomeStack", &Self::OnRedoHomeStack)
        .Delegate("OnParseWallRoom", &Self::OnParseWallRoom)
        .Delegate("OnUpdateLayerHeight", &Self::OnUpdateLayerHeight, "OldGlobalLayerHeight", "NewGlobalLayerHeight",
                  "OldHeight", "NewHeight")
        .Delegate("OnRemoveLayer", &Self::OnRemoveLayer, "GlobalLayerHeight", "InHeight")
        .Delegate("OnClearStack", &Self::OnClearStack, "InLayer");
}

void UTypeScriptChannelHome::AddHomeStack(int Layer) const
{
    Log(ELogLevel::Trace, "AddHomeStack");
    OnAddHomeStack.ExecuteIfBound(Layer);
}

bool UTypeScriptChannelHome::UndoHomeStack() const
{
    Log(ELogLevel::Trace, "OnUndo");
    return OnUndoHomeStack.ExecuteIfBound().value_or(false);
}

bool UTypeScriptChannelHome::RedoHomeStack() const
{
    Log(ELogLevel::Trace, "OnRedo");
    return OnRedoHomeStack.ExecuteIfBound().value_or(false);
}

namespace {

// In cm: ends this near are one point.
constexpr double SamePoint = 0.1;

PointPtr FindEnd(const HomeLayerContent& Content, const FVector& At)
{
    PointPtr Found;
    const auto IsAt = [&](const PointPtr& Point) {
        return std::abs(Point->Location.x - At.x) <= SamePoint && std::abs(Point->Location.y - At.y) <= SamePoint;
    };
    for (const WallPtr& Wall : Content.Walls) {
        if (IsAt(Wall->FirstPoint))
            Found = Wall->FirstPoint;
        else if (IsAt(Wall->SecondPoint))
            Found = Wall->SecondPoint;
    }
    return Found ? Found : std::make_shared<HomePartPoint>(FVector2D(At));
}

} // namespace

void UTypeScriptChannelHome::SetEditWall(const FHomeWorkWall& InWall) const
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content)
        return Log(ELogLevel::Error);
    const PointPtr First = FindEnd(*Content, InWall.StartPoint);
    const PointPtr Second = FindEnd(*Content, InWall.EndPoint);
    UHomeModule::Get()->NewWall(First, Second)->SetWorkInfo(InWall, true);
}

void UTypeScriptChannelHome::SetEditRoom(const FHomeWorkRoom& InRoom, bool bRemove) const
{
    HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content)
        return Log(ELogLevel::Error);
    if (bRemove) {
        if (const RoomPtr* Known = FindValue(Content->Rooms, InRoom.ID)) {
            const RoomPtr Room = *Known;
            Content->Rooms.erase(InRoom.ID);
            Room->Remove();
        }
        return;
    }
    const auto Room = std::make_shared<HomePartRoom>();
    if (const RoomPtr* Known = FindValue(Content->Rooms, InRoom.ID))
        (*Known)->Remove();
    Content->Rooms[InRoom.ID] = Room;
    Room->SetWorkInfo(InRoom, true);
}

// Rooms before all else, so that what stands in them finds their floors.
void UTypeScriptChannelHome::SetEditOver() const
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content)
        return;
    for (const auto& [Id, Room] : Content->Rooms)
        if (Room->bDirty)
            Room->UpdateProxy();
    for (const WallPtr& Wall : WallList(Content->Walls))
        if (Wall->bDirty)
            Wall->UpdateProxy();
}
