#pragma once

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/PlayerController.h"
#include "Tests/Journeys/Harness/InterfaceJourney.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Widget/NumberWidget.h"

// A chair before the camera, placed by the script from a saved solution.
inline QString OneChair()
{
    return QString(
        R"({"format":"VeloraCanvas solution","version":1,"nextId":10,)"
        R"("outline":{"name":"","folded":false,"folders":[],"elements":[)"
        R"({"id":1,"name":"椅子","hidden":false,"frozen":false,)"
        R"("matrix":[0.5,0,0,0,0,0.5,0,0,0,0,0.5,0,300,0,0,1],"materials":[],)"
        R"("content":{"kind":"sketch","data":["1"]}}]},)"
        R"("viewpoint":{"Target":{"X":-100,"Y":-150,"Z":250},"LookAtDir":{"X":1,"Y":0.4,"Z":-0.6},"FOV":70}})");
}

struct FWardrobeAndSkirting {
    // Turned a quarter to the left about the vertical; otherwise its front looks towards -y.
    bool bWardrobeTurned = false;
    // The skirting's profile states its section of 2 by 10 cm beside its outline.
    bool bSkirtingSized = false;
};

// A wardrobe 160 cm wide at (100, 50), and a skirting with a profile of 2 by 10 cm along 300 cm, in a solution
// without a home.
inline QString WardrobeAndSkirting(FWardrobeAndSkirting Options = {})
{
    const QString Frame = Options.bWardrobeTurned ? "0,1,0,0,-1,0,0,0" : "1,0,0,0,0,1,0,0";
    const QString Section = Options.bSkirtingSized ? R"(\"width\":2,\"height\":10,)" : "";
    return QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":20,)"
                   R"("outline":{"name":"","folded":false,"folders":[],"elements":[)"
                   R"({"id":1,"name":"衣柜","hidden":false,"frozen":false,)"
                   R"("matrix":[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1],"materials":[],)"
                   R"("content":{"kind":"template","module":"{\"template\":\"wardrobe\"}","values":{"width":160},)"
                   R"("parts":[{"id":2,"materials":[]},{"id":3,"materials":[]},{"id":4,"materials":[]}],)"
                   R"("frame":[%1,0,0,1,0,100,50,0,1]}},)"
                   R"({"id":5,"name":"踢脚线","hidden":false,"frozen":false,)"
                   R"("matrix":[1,0,0,0,0,1,0,0,0,0,1,0,0,300,0,1],"materials":[],)"
                   R"("content":{"kind":"line","data":["{%2\"points\":[[0,0],[2,0],[2,10],[0,10]]}",)"
                   R"("[[0,0,0,300,0,0,0]]"]}})"
                   R"(]}})")
        .arg(Frame, Section);
}

// The plan and the 3D scene as a designer works them: the storey being drawn, its rooms, and the views of them.
struct HomeJourney : InterfaceJourney {
    static const HomeLayerContent& Layer() { return *UHomeModule::GetEditContent(); }
    static std::size_t WallCount() { return UHomeModule::GetEditContent() ? Layer().Walls.size() : 0; }
    static std::size_t RoomCount() { return UHomeModule::GetEditContent() ? Layer().Rooms.size() : 0; }

    // The corners of the storey being drawn, in cm; only the plan's work has one, so they are taken there.
    static std::pair<FVector2D, FVector2D> Bounds()
    {
        FVector2D Min(1e9), Max(-1e9);
        for (const auto& Wall : Layer().Walls)
            for (const FVector2D& Point : {Wall->FirstPoint->Location, Wall->SecondPoint->Location}) {
                Min = glm::min(Min, Point);
                Max = glm::max(Max, Point);
            }
        return {Min, Max};
    }

    // Where a point of the world shows in the window, to the nearest pixel; (0, 0) where it does not show.
    static QPoint OnScreen(const FVector& Point)
    {
        const std::optional<FVector2D> At = UInputModule::Get()->GetController()->ProjectWorldToScreen(Point);
        return At ? QPoint(static_cast<int>(std::lround(At->x)), static_cast<int>(std::lround(At->y))) : QPoint();
    }

    // Where a point of the plan, in cm, on the floor of the storey at the ground, shows in the window.
    static QPoint InPlan(const FVector2D& PlanPoint) { return OnScreen(FVector(PlanPoint, 0)); }

    // By the main bar's button of that work, such as the plan's or the 3D scene's, and until the 3D home is all there;
    // false if the work does not come.
    [[nodiscard]] bool SwitchTo(EInputWorkType Work)
    {
        Click(FindNamed("MainWork" + EnumName(Work)));
        return WaitUntil([Work] {
            return UInputModule::Get()->GetNowWorkType() == Work && !UHomeModule::Get()->LayerManager->IsBuilding();
        });
    }

    // The storey popup, from the plan's bar; false if it does not open.
    [[nodiscard]] bool OpenStoreys()
    {
        Click(FindNamed("HomeLayer"));
        return WaitUntil([this] { return FindNamed("HomeLayerAdd") != nullptr; });
    }

    bool StoreysShown()
    {
        return Find<UHomeLayerView>([](UHomeLayerView& View) { return View.isVisible(); }) != nullptr;
    }

    // A storey above the top one, by the storey popup's button (the popup is opened first unless it is open); true
    // once the plan draws the new storey.
    [[nodiscard]] bool AddStorey()
    {
        const HomeLayerManager& Manager = *UHomeModule::Get()->LayerManager;
        const std::size_t Before = Manager.Layers.size();
        if (!StoreysShown() && !OpenStoreys())
            return false;
        Click(FindNamed("HomeLayerAdd"));
        return WaitUntil(
            [&] { return Manager.Layers.size() == Before + 1 && Manager.EditLevel == static_cast<int>(Before); });
    }

    // Types a height into the storey popup's 层高, in mm as the box shows it, and takes it with Return; the popup is
    // opened first unless it is open. False if the popup or the box does not come.
    [[nodiscard]] bool SetStoreyHeight(const QString& Millimetres)
    {
        if (!StoreysShown() && !OpenStoreys())
            return false;
        UParamValueFloatView* Editor =
            Find<UParamValueFloatView>([](UParamValueFloatView& Each) { return Each.GetTitleText() == "层高"; });
        if (!Editor)
            return false;
        Click(Editor->NMBValue);
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Millimetres);
        Tap(Qt::Key_Return);
        Step(2);
        return true;
    }

    // Rectangles, each by two opposite corners, with the room brush taken up once; it stays in hand afterwards. False
    // if a room does not appear.
    [[nodiscard]] bool DrawRooms(std::initializer_list<std::pair<QPoint, QPoint>> Corners)
    {
        Click(FindNamed("HomeBrushBox"));
        for (const auto& [From, To] : Corners) {
            const std::size_t Before = RoomCount();
            ClickAlong({From, To});
            if (!WaitUntil([Before] { return RoomCount() == Before + 1; }))
                return false;
        }
        return true;
    }

    // In the 3D scene, from behind the near wall (that of larger y) of a plan with those corners: Back times the
    // plan's depth beyond it and Up times its width above the floor, looking at its middle moved by Aim, in fractions
    // of its size. Space is left-handed: seen from there, x grows to the right as in the plan.
    void LookOverNearWall(FVector2D Min, FVector2D Max, double Back, double Up, FVector2D Aim = FVector2D(0))
    {
        const FVector2D Centre = (Min + Max) / 2.0;
        const FVector2D Span = Max - Min;
        const FVector Eye(Centre.x, Max.y + Span.y * Back, Span.x * Up);
        AMainCharacter::Get()->InitSceneCamera(Eye, FVector(Centre + Span * Aim, 0) - Eye, 60);
        Step(3);
    }

    // The open solution, as it would be saved.
    static QString Serialized()
    {
        QString Text;
        UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Text);
        return Text;
    }

    // Plain text is packed first; a saved solution comes packed.
    void OpenSolution(const QString& Text)
    {
        QString Packed = Text;
        if (Text.startsWith('{'))
            ASSERT_TRUE(UScriptServices::PackText(Text, Packed));
        ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed));
        Step(2);
    }

    // The first element of the outline of that kind.
    template <class Kind>
    static Kind* FindElement()
    {
        for (AElementActor* Actor : UOutlineModule::Get()->GetActorList())
            if (auto* Found = dynamic_cast<Kind*>(Actor))
                return Found;
        return nullptr;
    }

    // A body or a lamp of the palette of base elements, clicked into place.
    void PlaceFromPalette(const QString& Name, QPoint Spot)
    {
        if (!FindNamed("Base:" + Name))
            Click(FindNamed("MainBaseElement"));
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("Base:" + Name); }));
        Click(FindNamed("Base:" + Name));
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
        // A template that has just loaded may still wait for the parts that the script builds.
        Advance(0.6F);
        MoveTo(Spot - QPoint(5, 5));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting() && USceneModule::Get()->CanPut(); }));
        Click(Spot);
        ASSERT_FALSE(USceneModule::Get()->IsPutElement());
    }

    // Past the time in which a second click would be a double click.
    void ClickInScene(QPoint Spot)
    {
        Advance(0.6F);
        MoveTo(Spot - QPoint(5, 5));
        MoveTo(Spot);
        Click(Spot);
    }

    // Opens the property page of what lies there.
    void Inspect(QPoint Spot)
    {
        Advance(0.6F);
        MoveTo(Spot);
        DoubleClick(Spot);
        ASSERT_TRUE(WaitUntil([] { return Main().IsPageShow(EViewPageType::SceneProperty); }));
        Step(2);
    }
};
