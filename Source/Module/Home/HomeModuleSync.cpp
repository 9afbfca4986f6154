// Once a frame the changed parts of the edited layer go to the script, and its answer comes back into them.
#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Stack/StackModule.h"

void UHomeModule::TickComponent(float DeltaTime)
{
    ManagerComponent::TickComponent(DeltaTime);
    LayerManager->ContinueBuildingInFrame();
    const HomeLayerContent* Content = GetEditContent();
    if (!Content)
        return;
    WallList Walls;
    std::vector<WidgetPtr> Widgets;
    std::vector<RoomPtr> Rooms;
    CollectChangedParts(Walls, Widgets, Rooms);
    const float LayerZ = Content->Layer->GetGlobalHeight();
    if ((!Walls.empty() || !Rooms.empty()) && SyncWallsAndRooms(Walls, Rooms, LayerZ)) {
        // The beams span the rooms as they are now, in this same frame.
        if (const HomeLayerContent* Still = GetEditContent())
            for (const WidgetPtr& Widget : Still->AloneWidgets)
                if (Widget->WidgetType == EHomeWidgetType::Beam && std::ranges::count(Widgets, Widget) == 0) {
                    Widget->SignChange();
                    Widgets.push_back(Widget);
                }
    }
    if (!Widgets.empty())
        SyncWidgets(Widgets, LayerZ);
    UStackModule& Stack = *UStackModule::Get();
    // A step refused for the bounds of a solution leaves the storey as the last step did, and so does the plan.
    if (Stack.IsStackEnd() && !IsHelperDragging() && !Stack.AddHomeBuildStack(LayerManager->EditLevel))
        LayerManager->InitEditLayer();
}

void UHomeModule::CollectChangedParts(WallList& Walls, std::vector<WidgetPtr>& Widgets,
                                      std::vector<RoomPtr>& Rooms) const
{
    const HomeLayerContent* Content = GetEditContent();
    if (!Content)
        return;
    if (!UStackModule::Get()->IsStackEnd())
        Brush->CollectPreviewParts(Walls);
    const auto AddWidget = [&](const WidgetPtr& Widget) {
        if (Widget && Widget->bDirty && std::ranges::count(Widgets, Widget) == 0)
            Widgets.push_back(Widget);
    };
    for (const WallPtr& Wall : Content->Walls) {
        for (const auto& Widget : Wall->Widgets)
            AddWidget(Widget);
        AddWidget(Wall->WallUWidget);
        AddWidget(Wall->FirstPoint->CornerWidget);
        AddWidget(Wall->SecondPoint->CornerWidget);
        if (Wall->bDirty)
            Walls.push_back(Wall);
    }
    for (const WidgetPtr& Widget : Content->AloneWidgets)
        AddWidget(Widget);
    for (const auto& [Id, Room] : Content->Rooms)
        if (Room->bDirty)
            Rooms.push_back(Room);
}

bool UHomeModule::SyncWallsAndRooms(const WallList& Walls, const std::vector<RoomPtr>& Rooms, float LayerZ)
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
        return false;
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
    return !RoomRecords.empty();
}

void UHomeModule::SyncWidgets(const std::vector<WidgetPtr>& Widgets, float LayerZ)
{
    std::vector<FHomeWorkWidget> Records;
    // By index: what comes back from the script carries no part.
    std::vector<WidgetPtr> Sent;
    for (const WidgetPtr& Widget : Widgets) {
        // A beam or pillar reports the outline of its present size and place.
        if (Widget->PlaceType == EHomeWidgetPlaceType::Alone)
            Widget->UpdateProxy();
        FHomeWorkWidget Record;
        if (!Widget->GetWorkInfo(Record, LayerZ)) {
            Widget->UpdateProxy();
            continue;
        }
        Record.Part = Widget;
        Records.push_back(std::move(Record));
        Sent.push_back(Widget);
    }
    if (Records.empty())
        return;
    if (const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get())
        Channel->OnDoWorkWidget.ExecuteIfBound(Records, LayerZ);
    for (std::size_t Index = 0; Index < Sent.size() && Index < Records.size(); ++Index) {
        const WidgetPtr& Widget = Sent[Index];
        const FHomeWorkWidget& Record = Records[Index];
        Widget->SignChange();
        if (!Record.bChange) {
            Widget->bNew = false;
            Widget->Id = Record.ID;
        }
        Widget->UpdateProxy();
    }
}
