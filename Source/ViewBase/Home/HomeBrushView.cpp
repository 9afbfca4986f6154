#include "ViewBase/Home/HomeBrushView.h"

#include "Module/Home/HomeModule.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "ViewBase/Widget/Controls.h"

struct FBrushTile {
    // 1 straight walls, 2 arc walls, 3 rooms; 4 places a widget of the type.
    int Mode;
    // The button's event key.
    const char* Key;
    const char* Label;
    const char* Icon;
    EHomeWidgetType Type = EHomeWidgetType::Door;
    // Sizes that the widgets drawn with the tile take, in cm.
    std::optional<FWidgetBrushOverride> Override = std::nullopt;
};

namespace {

constexpr const char* FloorWindowKey = "FloorWindow";

using enum EHomeWidgetType;

const FBrushTile WallTiles[] = {
    {1, "Point", "画墙", "minus"},
    {2, "Arc", "弧形墙", "spline"},
    {3, "Box", "矩形房间", "square"},
};

// A floor window reaches down to the floor: 150 along the wall, 200 high, from the floor up.
const FBrushTile WidgetTiles[] = {
    {4, "Door", "门", "door-open", Door},
    {4, "Hole", "门洞", "rectangle-vertical", Hole},
    {4, "LHole", "转角门洞", "corner-right-up", LHole},
    {4, "UHole", "U形门洞", "square-dashed-bottom", UHole},
    {4, "Window", "窗", "app-window", Window},
    {4, FloorWindowKey, "落地窗", "panel-top", Window, FWidgetBrushOverride{FloorWindowKey, 150.f, 200.f, 0.f}},
    {4, "LWindow", "转角窗", "corner-down-right", LWindow},
    {4, "UWindow", "飘窗", "panel-bottom", UWindow},
    {4, "Table", "窗台", "table-2", Table},
    {4, "LTable", "转角窗台", "panels-left-bottom", LTable},
    {4, "UTable", "飘窗台", "square-padding-bottom", UTable},
    {4, "Beam", "梁", "between-horizontal-start", Beam},
    {4, "Pillar", "柱", "square-stack", Pillar},
};

// The tile of the home module's brush, or null while it draws nothing the palette offers.
const FBrushTile* FindLitTile()
{
    const UHomeModule* Home = UHomeModule::Get();
    if (!Home)
        return nullptr;
    for (const FBrushTile& Tile : WallTiles)
        if (Home->BrushMode == Tile.Mode)
            return &Tile;
    if (Home->BrushMode != 4)
        return nullptr;
    const bool bFloorWindow = Home->BrushWidgetPreset && Home->BrushWidgetPreset->Name == FloorWindowKey;
    for (const FBrushTile& Tile : WidgetTiles)
        if (Home->BrushValue == static_cast<int>(Tile.Type) &&
            (Tile.Type != Window || Tile.Override.has_value() == bFloorWindow))
            return &Tile;
    return nullptr;
}

void Choose(const FBrushTile& Tile)
{
    UHomeModule* Home = UHomeModule::Get();
    if (!Home)
        return;
    // Every click starts its brush afresh, also on the lit tile: a new wall begins at the next click in the plan.
    if (Tile.Mode != 4)
        return Home->SetBrush(Tile.Mode);
    Home->SetWidgetBrush(static_cast<int>(Tile.Type),
                         Tile.Override ? std::make_shared<FWidgetBrushOverride>(*Tile.Override) : nullptr);
}

UWidget* MakeGrid(std::span<const FBrushTile> Tiles, QObject* Owner,
                  std::vector<std::pair<const FBrushTile*, UButtonBaseWidget*>>& Out)
{
    auto* Grid = new UWidget;
    auto* Layout = new QGridLayout(Grid);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(Style::Grid());
    int Place = 0;
    for (const FBrushTile& Tile : Tiles) {
        UButtonBaseWidget* Button = Controls::TileButton(FPicture(Tile.Icon), FText{"HomeBrush", Tile.Key, Tile.Label});
        Button->EventKey = Tile.Key;
        Button->setObjectName(QString("HomeBrush") + Tile.Key);
        Button->OnClick(Owner, [&Tile] { Choose(Tile); });
        Layout->addWidget(Button, Place / 3, Place % 3);
        Out.emplace_back(&Tile, Button);
        ++Place;
    }
    return Grid;
}

} // namespace

UHomeBrushView::UHomeBrushView()
{
    Title = {"HomeBrush", "Title", "绘制户型"};
    UWidget* Walls = MakeGrid(WallTiles, this, Tiles);
    UWidget* Widgets = MakeGrid(WidgetTiles, this, Tiles);
    Column{
        Controls::Heading(FText{"HomeBrush", "Walls", "墙体"}),
        Walls,
        Controls::Heading(FText{"HomeBrush", "Widgets", "门窗与结构"}),
        Widgets,
        Stretch{},
    }
        .Spacing(Style::Grid())
        .Padding(Style::Grid(2))
        .AttachTo(this);
    if (UHomeModule* Home = UHomeModule::Get())
        Home->OnBrushChange.Add(this, [this] { BrushOnChange(); });
}

void UHomeBrushView::NativeClose()
{
    // Closing the palette ends only the drawing it started.
    if (SelectButton)
        if (UHomeModule* Home = UHomeModule::Get())
            Home->SetBrush(0);
}

void UHomeBrushView::BrushOnChange()
{
    const FBrushTile* Lit = FindLitTile();
    SelectButton = nullptr;
    for (const auto& [Tile, Button] : Tiles) {
        Button->SetSelected(Tile == Lit);
        if (Tile == Lit)
            SelectButton = Button;
    }
}
