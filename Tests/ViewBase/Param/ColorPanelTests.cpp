#include "Platform/UI/ColorSpace.h"
#include "Tests/Support/Printers.h"
#include "Tests/Support/WidgetTest.h"
#include "ViewBase/ColorPanel/ColorPanelView.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/Widget/Controls.h"

namespace {

using testing::ElementsAre;
using testing::FloatNear;

// The panel as the main view drives it.
struct OpenPanel : UColorPanelView {
    using UColorPanelView::NativeClose;
    using UColorPanelView::NativeInit;
    using UColorPanelView::NativeShow;
};

struct FColorCall {
    FLinearColor Color;
    std::uint8_t State;
};

class ColorPanel : public WidgetTest {
protected:
    ColorPanel()
    {
        Show(Column{Panel, Stretch{}}, {400, 720});
        Panel->NativeInit();
        Panel->NativeShow();
        Settle();
    }

    void Pick(const FLinearColor& Color)
    {
        Panel->SetColor(Color).Bind(&Window, [this](const FLinearColor& Given, std::uint8_t State) {
            Calls.push_back({Given, State});
        });
    }

    static float Shown(const UParamValueFloatView* Editor) { return Editor->NMBValue->GetValue(); }
    static QString Text(const UParamValueStringView* Editor) { return Editor->TXBValue->GetText(); }

    OpenPanel* Panel = new OpenPanel;
    std::vector<FColorCall> Calls;
};

TEST_F(ColorPanel, ShowsAColourInEveryForm)
{
    Pick({1, 0, 0, 1});
    EXPECT_EQ(Shown(Panel->ValueR), 1);
    EXPECT_EQ(Shown(Panel->ValueG), 0);
    EXPECT_EQ(Shown(Panel->ValueH), 0);
    EXPECT_EQ(Shown(Panel->ValueS), 1);
    EXPECT_EQ(Shown(Panel->ValueV), 1);
    EXPECT_EQ(Text(Panel->Value16Linear), "FF0000");
    EXPECT_EQ(Text(Panel->Value16RGB), "FF0000");
    // The caller binds after SetColor: nothing has been called yet.
    EXPECT_TRUE(Calls.empty());

    Pick({0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(Text(Panel->Value16Linear), "808080");
    EXPECT_EQ(Text(Panel->Value16RGB), "BCBCBC");
    // The first pick ended when the second began, with its own colour.
    ASSERT_EQ(Calls.size(), 1U);
    EXPECT_EQ(Calls[0].State, UColorPanelView::Restored);
    EXPECT_EQ(Calls[0].Color, (FLinearColor{1, 0, 0, 1}));
}

TEST_F(ColorPanel, TypedTextsAndNumbersChangeTheColourLive)
{
    Pick({0, 0, 0, 1});
    Click(Panel->Value16RGB->TXBValue);
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("FF8000");
    Key(Qt::Key_Return);
    Settle();
    EXPECT_THAT(Panel->GetShowColor().G, FloatNear(0.2159f, 1e-4f));
    EXPECT_EQ(Text(Panel->Value16Linear), "FF3700");
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.back().State, UColorPanelView::LiveChange);

    Click(Panel->ValueV->NMBValue);
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("0.5");
    Key(Qt::Key_Return);
    Settle();
    EXPECT_THAT(Panel->GetShowColor().R, FloatNear(0.5f, 1e-4f));
    EXPECT_EQ(Panel->ValueH->NMBValue->MaxValue, 359);
    EXPECT_EQ(Panel->ValueH->NMBValue->Digits, 1);
    EXPECT_EQ(Panel->ValueS->NMBValue->Digits, 3);
}

TEST_F(ColorPanel, ClosingGivesTheFinalOrTheOpeningColour)
{
    Pick({0, 0, 1, 1});
    Panel->PickWheelColor({0, 30}, 60);
    Panel->PickWheelColor({-100, 0}, 60);
    const FLinearColor Last = Panel->GetShowColor();
    EXPECT_THAT(ColorSpace::LinearToHsv(Last).H, FloatNear(180, 1e-3f));
    EXPECT_THAT(ColorSpace::LinearToHsv(Last).S, FloatNear(1, 1e-6f));
    Panel->NativeClose();
    ASSERT_EQ(Calls.size(), 3U);
    EXPECT_EQ(Calls[1].State, UColorPanelView::LiveChange);
    EXPECT_EQ(Calls[2].State, UColorPanelView::Restored);
    EXPECT_EQ(Calls[2].Color, (FLinearColor{0, 0, 1, 1}));

    Calls.clear();
    Panel->NativeShow();
    Pick({0, 0, 1, 1});
    Click(Panel->WRBColorList->GetChildAt(10));
    Settle();
    Click(Panel->BTNConfirm);
    Panel->NativeClose();
    ASSERT_EQ(Calls.size(), 2U);
    EXPECT_EQ(Calls[1].State, UColorPanelView::Confirmed);
    EXPECT_THAT(ColorSpace::LinearToHsv(Calls[1].Color).H, FloatNear(120, 1e-3f));
}

TEST(ColorSpace, HexTextsReadAsTheirRules)
{
    EXPECT_EQ(UColorPanelView::HexPairToFloat("FF"), 1);
    EXPECT_EQ(UColorPanelView::HexPairToFloat("80"), 128 / 255.0f);
    EXPECT_EQ(UColorPanelView::HexPairToFloat("8"), 136 / 255.0f);
    EXPECT_EQ(UColorPanelView::HexToColor("80"), (FLinearColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));

    const auto Parsed = [](const char* Text) {
        const FColor Color = ColorSpace::ParseHexColor(QString(Text));
        return std::array<int, 4>{Color.R, Color.G, Color.B, Color.A};
    };
    EXPECT_THAT(Parsed("#00FF00"), ElementsAre(0, 255, 0, 255));
    EXPECT_THAT(Parsed("f80"), ElementsAre(255, 136, 0, 255));
    EXPECT_THAT(Parsed("11223344"), ElementsAre(0x11, 0x22, 0x33, 0x44));
    EXPECT_THAT(Parsed("12345"), ElementsAre(0, 0, 0, 0));
}

TEST(ColorSpace, HsvGoesThereAndBack)
{
    for (const FLinearColor& Color : {FLinearColor{1, 0, 0, 1}, FLinearColor{0.2f, 0.6f, 0.1f, 0.5f},
                                      FLinearColor{0.3f, 0.3f, 0.3f, 1}, FLinearColor{0.1f, 0.2f, 0.9f, 1}}) {
        const FLinearColor Back = ColorSpace::HsvToLinear(ColorSpace::LinearToHsv(Color));
        EXPECT_THAT(Back.R, FloatNear(Color.R, 1e-5f));
        EXPECT_THAT(Back.G, FloatNear(Color.G, 1e-5f));
        EXPECT_THAT(Back.B, FloatNear(Color.B, 1e-5f));
        EXPECT_EQ(Back.A, Color.A);
    }
    EXPECT_EQ(ColorSpace::LinearToHsv({0, 1, 1, 1}).H, 180);
}

} // namespace
