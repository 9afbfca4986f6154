#include "Module/Home/HomeLineWork.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/World/Engine.h"
#include "Tests/Support/Printers.h"

namespace {

class ALineGameMode : public AGameModeBase {
public:
    ALineGameMode()
    {
        CreateComponent<UInputModule>();
        CreateComponent<UResourceModule>();
        CreateComponent<UElementModule>();
    }
};

class HomeLineWork : public testing::Test {
protected:
    AElementActorLine& MakeLine(std::vector<FResourceCurve> Curves)
    {
        const auto Mesh = std::make_shared<FResourceGeometry>();
        AElementActor* Actor =
            UElementModule::Get()->NewElement(EElementActorType::Line, FLineInit{{}, std::move(Curves), Mesh});
        return *dynamic_cast<AElementActorLine*>(Actor);
    }

    Engine App{{.GameMode = FProjectClasses::Make<ALineGameMode>}};
};

TEST_F(HomeLineWork, ARunIsCentredOnTheEndsOfItsCurvesAtItsOwnHeight)
{
    AElementActorLine& Line = MakeLine({{{0, 0, 0}, {100, 0, 0}}, {{100, 0, 0}, {100, 200, 0}}});
    Line.LocationParam->Value = {0, 0, 30};
    FHomeLineWork Work;
    Work.LineWork = &Line;
    Work.ReadyCache(true);
    EXPECT_EQ(Line.LocationParam->Value, FVector(100, 100, 30));
    ASSERT_EQ(Work.CacheCurve.size(), 2U);
    EXPECT_EQ(FVector2D(Work.CacheCurve[0].Start), FVector2D(-100, -100));
    EXPECT_EQ(FVector2D(Work.CacheCurve[1].End), FVector2D(0, 100));
    EXPECT_EQ(Line.GetCurves().size(), 2U);
    EXPECT_EQ(FVector2D(Line.GetCurves()[1].End), FVector2D(0, 100));
    EXPECT_EQ(Work.CacheActor.Get(), &Line);

    FHomeLineWork Plain;
    Plain.LineWork = &Line;
    Plain.ReadyCache(false);
    EXPECT_EQ(Line.LocationParam->Value, FVector(100, 100, 30));
    EXPECT_EQ(FVector2D(Plain.CacheCurve[1].End), FVector2D(0, 100));

    FHomeLineWork Lost;
    Lost.CacheOutlineData = "kept";
    Lost.ReadyCache(true);
    EXPECT_EQ(Lost.CacheOutlineData, "kept");
}

} // namespace
