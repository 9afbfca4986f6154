#include "FurnishJourney.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Light/ElementActorLight.h"
#include "Platform/UI/ColorSpace.h"
#include "Platform/World/Components/LightComponents.h"
#include "ViewBase/ColorPanel/ColorPanelView.h"
#include "ViewBase/Param/ColorSwatchWidget.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/TextBoxWidget.h"

namespace {

struct Paint : Furnish {
    static std::shared_ptr<FParamValueColor> ColourOf(const AElementActor& Lamp)
    {
        for (const ParamValuePtr& Param : Lamp.GetParamValueList())
            if (Param->GetKey(true).endsWith(".LightColor"))
                return std::dynamic_pointer_cast<FParamValueColor>(Param);
        return nullptr;
    }

    UColorPanelView& OpenColourOf(const QString& Title)
    {
        auto* Editor =
            Find<UParamValueColorView>([&](UParamValueColorView& Each) { return Each.GetTitleText() == Title; });
        EXPECT_TRUE(Editor);
        Click(Editor->ColorValue);
        Step(2);
        auto* Panel = Cast<UColorPanelView>(Main().FindPage(EViewPageType::ColorPanel));
        EXPECT_TRUE(Panel && Main().IsPageShow(EViewPageType::ColorPanel));
        return *Panel;
    }

    void TypeSrgb(UColorPanelView& Panel, const QString& Hex)
    {
        Click(Panel.Value16RGB->TXBValue);
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Hex);
        Tap(Qt::Key_Return);
        Step(2);
    }
};

// A lamp's colour follows the panel while it is picked: a cancel gives the old colour back, a confirm keeps the new.
TEST_F(Paint, ALampsColourFollowsThePanelAtOnceAndOnlyAConfirmKeepsIt)
{
    EnterFlatIn3D();
    PlaceFromPalette("点光源", OnFloor(0.5, 0.5));
    AElementActorLight* Lamp = dynamic_cast<AElementActorLight*>(UOutlineModule::Get()->GetActorList().front());
    ASSERT_TRUE(Lamp);
    const std::shared_ptr<FParamValueColor> Colour = ColourOf(*Lamp);
    ASSERT_TRUE(Colour);
    const FLinearColor Before = Colour->Value;
    Inspect(OnScreen(Lamp->LocationParam->Value));

    UColorPanelView& Panel = OpenColourOf("颜色");
    TypeSrgb(Panel, "FF8000");
    const FColor Orange{.B = 0, .G = 128, .R = 255};
    EXPECT_EQ(Colour->Value.ToSrgb(), Orange) << "the lamp follows the typed colour at once";
    EXPECT_EQ(Lamp->Light->GetLight().Emission.Color, Colour->Value);
    const QPoint Wheel = CentreOf(Panel.BDRColorWheel);
    Drag(Wheel, Wheel + QPoint(0, -Panel.BDRColorWheel->height() / 3));
    const FLinearColor Dragged = Colour->Value;
    EXPECT_NE(Dragged.ToSrgb(), Orange) << "and the wheel";
    EXPECT_EQ(Lamp->Light->GetLight().Emission.Color, Dragged);
    Screenshot("lamp-colour-picking");
    Click(Panel.BTNCancel);
    Step(2);
    EXPECT_FALSE(Main().IsPageShow(EViewPageType::ColorPanel));
    EXPECT_EQ(Colour->Value, Before) << "a cancel restores the colour it had";
    EXPECT_EQ(Lamp->Light->GetLight().Emission.Color, Before);

    UColorPanelView& Again = OpenColourOf("颜色");
    TypeSrgb(Again, "FF8000");
    Click(Again.BTNConfirm);
    Step(2);
    EXPECT_FALSE(Main().IsPageShow(EViewPageType::ColorPanel));
    EXPECT_EQ(Colour->Value.ToSrgb(), Orange) << "a confirm keeps it";
    Tap(Qt::CTRL | Qt::Key_Z);
    Step(3);
    EXPECT_EQ(Colour->Value, Before) << "as one step that undo takes back";
    Tap(Qt::CTRL | Qt::Key_Y);
    Step(3);
    EXPECT_EQ(Colour->Value.ToSrgb(), Orange);
}

} // namespace
