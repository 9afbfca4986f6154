// Once a frame the changed parts of the edited layer go to the script, and its answer comes back into them.
#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Stack/StackModule.h"

void UHomeModule::TickComponent(float DeltaTime)
{
    ManagerComponent::TickComponent(DeltaTime);
    const HomeLayerContent* Content = GetEditContent();
    if (!Content)
        return;
    WallList Walls;
    std::vector<RoomPtr> Rooms;
    CollectChangedParts(Walls, Rooms);
    const float LayerZ = Content->Layer->GetGlobalHeight();
    if (!Walls.empty() || !Rooms.empty())
        SyncWallsAndRooms(Walls, Rooms, LayerZ);
    UStackModule& Stack = *UStackModule::Get();
    if (Stack.IsStackEnd())
        Stack.AddHomeBuildStack(LayerManager->EditLevel);
}

void UHomeModule::CollectChangedParts(WallList& Walls, std::vector<RoomPtr>& Rooms) const
{
    const HomeLayerContent* Content = GetEditContent();
    if (!Content)
        return;
    if (!UStackModule::Get()->IsStackEnd())
        Brush->CollectPreviewParts(Walls);
    for (const WallPtr& Wall : Content->Walls)
        if (Wall->bDirty)
            Walls.push_back(Wall);
    for (const auto& [Id, Room] : Content->Rooms)
        if (Room->bDirty)
            Rooms.push_back(Room);
}

void UHomeModule::SyncWallsAndRooms(const WallList& Walls, const std::vector<RoomPtr>& Rooms, float LayerZ)
{
    std::vector<FHomeWorkWall> WallRecords(Walls.size());
    for (std::size_t Index = 0; Index < Walls.size(); ++Index)
        Walls[Index]->GetWorkInfo(WallRecords[Index]);
    std::vector<FHomeWorkRoom> RoomRecords(Rooms.size());
    std::vector<int> Pending;
    for (std::size_t Index = 0; Index < Rooms.size(); ++Index) {
        Rooms[Index]->GetWorkInfo(RoomRecords[Index]);
        Pending.push_back(Rooms[Index]->Id);
    }
    const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get();
    const bool bAnswered = Channel && Channel->OnDoWorkWall.IsBound();
    if (bAnswered)
        Channel->OnDoWorkWall.ExecuteIfBound(WallRecords, RoomRecords, static_cast<int>(LayerZ));
    // The script may have dropped the layer inside its answer.
    HomeLayerContent* Content = GetEditContent();
    if (!Content)
        return;
    for (const FHomeWorkRoom& Record : RoomRecords) {
        RoomPtr Room;
        if (const RoomPtr* Known = FindValue(Content->Rooms, Record.ID)) {
            Room = *Known;
            Room->SetWorkInfo(Record, false);
            std::erase(Pending, Record.ID);
        } else if (bAnswered) {
            Room = std::make_shared<HomePartRoom>();
            Content->Rooms[Record.ID] = Room;
            Room->SetWorkInfo(Record, true);
        }
        if (Room)
            Room->UpdateProxy();
    }
    for (const int Gone : Pending) {
        if (const RoomPtr* Known = FindValue(Content->Rooms, Gone)) {
            const RoomPtr Room = *Known;
            Content->Rooms.erase(Gone);
            Room->Remove();
        }
    }
    // Only the id and the outline come back, in the order that the walls were sent.
    for (std::size_t Index = 0; Index < Walls.size() && Index < WallRecords.size(); ++Index) {
        const WallPtr& Wall = Walls[Index];
        if (Wall->bReleased)
            continue;
        Wall->SetWorkInfo(WallRecords[Index], false);
        Wall->UpdateProxy();
    }
}
