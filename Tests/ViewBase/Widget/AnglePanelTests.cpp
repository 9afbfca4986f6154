#include "Tests/Support/Printers.h"
#include "ViewBase/Widget/AnglePanelWidget.h"

#include <gtest/gtest.h>

namespace {

using testing::FloatNear;

struct FDialCase {
    int PanelType;
    FVector2D Range;
    bool bReverse;
    bool bLoop;
    float Value;
    float Angle;
};

UAnglePanelWidget* NewDial(int PanelType, FVector2D Range, bool bReverse = false, bool bLoop = false)
{
    auto* Dial = new UAnglePanelWidget;
    Dial->PanelType = PanelType;
    Dial->ValueRange = Range;
    Dial->AngleReverse = bReverse;
    Dial->AngleLoop = bLoop;
    Dial->SynchronizeProperties();
    return Dial;
}

TEST(AnglePanel, ShowsAValueAtItsAngle)
{
    const FDialCase Cases[] = {
        {2, {0, 90}, false, false, 45, 135},
        {2, {0, 90}, true, false, 45, 135},
        {2, {0, 90}, false, false, 0, 90},
        {2, {0, 90}, true, false, 0, 180},
        {0, {0, 360}, false, true, 450, 90},
        {0, {0, 360}, false, false, 450, 360},
        {5, {0, 180}, false, false, 90, 90},
        // A range without width shows its start, and a huge value wraps at once.
        {2, {30, 30}, false, true, 30, 90},
        {0, {0, 360}, false, true, 1e30f, 0},
    };
    for (const FDialCase& Case : Cases) {
        const std::unique_ptr<UAnglePanelWidget> Dial(NewDial(Case.PanelType, Case.Range, Case.bReverse, Case.bLoop));
        Dial->SetAngle(Case.Value);
        EXPECT_THAT(Dial->GetCurrentAngle(), FloatNear(Case.Angle, 1e-3f)) << Case.PanelType << " " << Case.Value;
    }
}

TEST(AnglePanel, APointerPastTheEndGivesTheNearerEnd)
{
    const std::unique_ptr<UAnglePanelWidget> Quarter(NewDial(2, {0, 90}));
    EXPECT_EQ(Quarter->ValueAtAngle(135), 45);
    EXPECT_EQ(Quarter->ValueAtAngle(200), 90);
    EXPECT_EQ(Quarter->ValueAtAngle(330), 0);
    EXPECT_EQ(Quarter->ValueAtAngle(10), 0);
}

TEST(AnglePanel, ShapesSizeThePanel)
{
    const std::unique_ptr<UAnglePanelWidget> Half(NewDial(5, {0, 180}));
    EXPECT_EQ(Half->sizeHint(), QSize(100, 50));
    const std::unique_ptr<UAnglePanelWidget> Clamped(NewDial(12, {0, 180}));
    EXPECT_EQ(Clamped->PanelType, 8);
    EXPECT_EQ(Clamped->GetStartAngle(), 270);
}

} // namespace
