#include "Module/Canvas/CanvasModule.h"
#include "Module/Design/DesignModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/Engine.h"
#include "Tests/Support/Printers.h"
#include "Tests/Support/WidgetTest.h"
#include "ViewBase/Home/HomeBrushView.h"
#include "ViewBase/Widget/ButtonBaseWidget.h"

#include <optional>

namespace {

class APaletteGameMode : public AGameModeBase {
public:
    APaletteGameMode()
    {
        CreateComponent<UCanvasModule>();
        CreateComponent<UDesignModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UStackModule>();
        CreateComponent<UHomeModule>();
    }
};

struct FPalette : UHomeBrushView {
    using UHomeBrushView::NativeClose;
};

class HomeBrushPalette : public WidgetTest {
protected:
    HomeBrushPalette()
    {
        Home.LayerManager->InitEditLayer();
        Show(Palette, {400, 700});
    }

    // In the palette's order.
    std::vector<UButtonBaseWidget*> Buttons() const
    {
        std::vector<UButtonBaseWidget*> Found;
        for (QWidget* Each : Palette->findChildren<QWidget*>())
            if (auto* Button = Cast<UButtonBaseWidget>(Each))
                Found.push_back(Button);
        return Found;
    }

    UButtonBaseWidget* Button(const QString& Key) const
    {
        for (UButtonBaseWidget* Each : Buttons())
            if (Each->EventKey == Key)
                return Each;
        return nullptr;
    }

    // The keys of the lit buttons.
    QStringList Lit() const
    {
        QStringList Keys;
        for (const UButtonBaseWidget* Each : Buttons())
            if (Each->bSelected)
                Keys << Each->EventKey;
        return Keys;
    }

    Engine App{{.GameMode = FProjectClasses::Make<APaletteGameMode>}};
    UHomeModule& Home = *UHomeModule::Get();
    FPalette* Palette = new FPalette;
};

// Each button chooses its brush, in the palette's order, and is the only one lit while its brush is on.
TEST_F(HomeBrushPalette, EachButtonChoosesItsBrushAndAloneShowsIt)
{
    using enum EHomeWidgetType;
    const struct {
        const char* Key;
        int Mode;
        std::optional<EHomeWidgetType> Type;
    } Cases[] = {
        {"Point", 1, {}},           {"Arc", 2, {}},          {"Box", 3, {}},          {"Door", 4, Door},
        {"Hole", 4, Hole},          {"LHole", 4, LHole},     {"UHole", 4, UHole},     {"Window", 4, Window},
        {"FloorWindow", 4, Window}, {"LWindow", 4, LWindow}, {"UWindow", 4, UWindow}, {"Table", 4, Table},
        {"LTable", 4, LTable},      {"UTable", 4, UTable},   {"Beam", 4, Beam},       {"Pillar", 4, Pillar},
    };
    QStringList Order;
    for (const UButtonBaseWidget* Each : Buttons())
        Order << Each->EventKey;
    QStringList Expected;
    for (const auto& Case : Cases)
        Expected << Case.Key;
    EXPECT_EQ(Order, Expected);

    for (const auto& [Key, Mode, Type] : Cases) {
        UButtonBaseWidget* Chosen = Button(Key);
        ASSERT_TRUE(Chosen) << Key;
        Click(Chosen);
        EXPECT_EQ(Home.BrushMode, Mode) << Key;
        if (Type)
            EXPECT_EQ(Home.BrushValue, static_cast<int>(*Type)) << Key;
        EXPECT_EQ(Lit(), QStringList{Key});
    }
}

// A floor window and a window draw the same kind; the record of sizes tells the two apart.
TEST_F(HomeBrushPalette, AFloorWindowCarriesItsSizesAndAPlainWindowNone)
{
    Click(Button("FloorWindow"));
    ASSERT_TRUE(Home.BrushWidgetPreset);
    EXPECT_EQ(Home.BrushWidgetPreset->Name, "FloorWindow");
    EXPECT_EQ(Home.BrushWidgetPreset->Length, 150.f);
    EXPECT_EQ(Home.BrushWidgetPreset->Height, 200.f);
    EXPECT_EQ(Home.BrushWidgetPreset->Floor, 0.f);

    Click(Button("Window"));
    EXPECT_FALSE(Home.BrushWidgetPreset);
    EXPECT_EQ(Lit(), QStringList{"Window"});

    // A change made elsewhere shows too.
    Home.SetWidgetBrush(static_cast<int>(EHomeWidgetType::Window),
                        std::make_shared<FWidgetBrushOverride>(FWidgetBrushOverride{"FloorWindow"}));
    EXPECT_EQ(Lit(), QStringList{"FloorWindow"});
    Home.SetBrush(0);
    EXPECT_TRUE(Lit().isEmpty());
}

TEST_F(HomeBrushPalette, ClosingEndsTheDrawing)
{
    Click(Button("Beam"));
    ASSERT_EQ(Home.BrushMode, 4);
    Palette->NativeClose();
    EXPECT_EQ(Home.BrushMode, 0);
    EXPECT_EQ(Lit(), QStringList());
}

} // namespace
