#include "FurnishJourney.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Light/ElementActorLight.h"
#include "Platform/UI/ColorSpace.h"
#include "Platform/World/Components/LightComponents.h"
#include "ViewBase/ColorPanel/ColorPanelView.h"
#include "ViewBase/Library/MaterialView.h"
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

namespace {

// What every face of the home and of the elements wears, by actor and slot.
std::map<std::pair<const AActor*, int>, const UMaterialInterface*> Looks()
{
    std::map<std::pair<const AActor*, int>, const UMaterialInterface*> Worn;
    for (const AElementMeshActor* Actor : Engine::Get()->GetWorld()->GetActors<AElementMeshActor>())
        for (int Slot = 0; Slot < Actor->MeshComponent->GetNumMaterials(); ++Slot)
            Worn[{Actor, Slot}] = Actor->MeshComponent->GetMaterial(Slot).get();
    return Worn;
}

int Differences(const std::map<std::pair<const AActor*, int>, const UMaterialInterface*>& Before)
{
    int Count = 0;
    for (const auto& [Key, Look] : Looks())
        if (const auto Found = Before.find(Key); Found != Before.end() && Found->second != Look)
            ++Count;
    return Count;
}

// A material in hand is previewed on the one face under the pointer; clicks paint a wall and a box until a right
// click; deleting the material from the scene's materials takes it off both, and one undo puts it back on both.
TEST_F(Paint, AMaterialPaintsWhereItIsClickedAndItsDeletionFromTheSceneIsUndoneAsOne)
{
    EnterFlatIn3D();
    PlaceFromPalette("立方体", OnFloor(0.6, 0.6));
    const AElementMeshActor& Box = *dynamic_cast<AElementMeshActor*>(UOutlineModule::Get()->GetActorList().front());
    const QPoint OnBox =
        OnScreen(Box.GetActorBounds(false).GetCenter() + FVector(0, 0, Box.GetActorBounds(false).GetExtent().z));
    const QString Bare = Serialized();

    // The first look into the library is for materials: the menu is taken while the catalogues still load. Paints
    // are among the defaults that the scene keeps, so the wood is one to delete.
    OpenLibraryClass("LibraryMaterial", "木纹");
    Click(Tile());
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
    const auto Unpainted = Looks();
    MoveTo(OnWall(0.25, 150) - QPoint(5, 5));
    MoveTo(OnWall(0.25, 150));
    ASSERT_TRUE(WaitUntil([&] { return Differences(Unpainted) > 0; })) << "previewed under the pointer";
    Step(3);
    EXPECT_EQ(Differences(Unpainted), 1) << "on that face alone";
    Screenshot("paint-preview");

    ClickInScene(OnWall(0.25, 150));
    ClickInScene(OnBox);
    Advance(0.6F);
    Click(OnBox, Qt::RightButton);
    EXPECT_FALSE(USceneModule::Get()->IsPutting());
    const QString Painted = Serialized();
    ASSERT_NE(SceneOf(Painted), SceneOf(Bare));
    ASSERT_FALSE(Box.GetMaterialIDs().empty());
    const int Wood = Box.GetMaterialIDs().front();
    const UMaterialInterface* WoodLook = Box.MeshComponent->GetMaterial(0).get();
    const auto WoodWorn = [&WoodLook] {
        return std::ranges::count_if(Looks(), [&](const auto& Each) { return Each.second == WoodLook; });
    };
    EXPECT_EQ(WoodWorn(), 2) << "on the wall and the box";
    ASSERT_TRUE(UElementModule::Get()->FindMaterial(Wood));
    const QString Name = UElementModule::Get()->FindMaterial(Wood)->Name;
    Screenshot("paint-wall-and-box");

    Click(FindNamed("MainMaterial"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Material:" + Name); }));
    Step(2);
    // A material without a picture is picked up as a square of its colour.
    auto* Plain = Find<UMaterialObjectView>([](UMaterialObjectView& Tile) { return !Tile.HasPicture(); });
    ASSERT_TRUE(Plain);
    Click(Plain);
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting() && Icon().isVisible(); }));
    EXPECT_FALSE(Icon().GetIcon().IsDrawing());
    EXPECT_EQ(Icon().GetIcon().GetSize(), QSize(10, 10));
    const UImage* Swatch = nullptr;
    for (QWidget* Each : Plain->findChildren<QWidget*>())
        if (!Swatch)
            Swatch = Cast<UImage>(Each);
    ASSERT_TRUE(Swatch);
    EXPECT_EQ(Icon().GetIcon().Render(QSize(10, 10)).toImage().pixelColor(5, 5), Swatch->GetBrush().Fill.ToQColor());
    Advance(0.6F);
    Click(OnBox, Qt::RightButton);
    ASSERT_FALSE(USceneModule::Get()->IsPutting());
    Click(FindNamed("Material:" + Name), Qt::RightButton);
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Delete"); }));
    Click(FindNamed("Delete"));
    Step(3);
    EXPECT_FALSE(FindNamed("Material:" + Name)) << "gone from the scene's materials";
    EXPECT_NE(Box.GetMaterialIDs().front(), Wood) << "and from the box";
    EXPECT_EQ(WoodWorn(), 0) << "and from the wall";
    EXPECT_NE(SceneOf(Serialized()), SceneOf(Painted));
    Screenshot("paint-material-deleted");

    Tap(Qt::CTRL | Qt::Key_Z);
    ASSERT_TRUE(WaitUntil([&] { return SceneOf(Serialized()) == SceneOf(Painted); })) << "both are painted again";
    EXPECT_EQ(Box.GetMaterialIDs().front(), Wood);
    // The material is made anew: the box and the wall wear it again.
    EXPECT_TRUE(WaitUntil([&] {
        WoodLook = Box.MeshComponent->GetMaterial(0).get();
        return WoodWorn() == 2;
    }));
    Screenshot("paint-material-undone");
}

} // namespace
