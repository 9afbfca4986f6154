#include "ViewBase/Home/HomeBrushView.h"

#include "Module/Home/HomeModule.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "ViewBase/Widget/Controls.h"

struct FBrushTile {
    // 4 places a widget of the type.
    int Mode;
    const char* Key;
    const char* Label;
    const char* Icon;
    EHomeWidgetType Type = EHomeWidgetType::Door;
    std::optional<float> Floor = std::nullopt;
    std::optional<float> Height = std::nullopt;
};

namespace {

const FBrushTile WallTiles[] = {
    {1, "Wall", "画墙", "minus"},
    {2, "ArcWall", "弧形墙", "spline"},
    {3, "Room", "矩形房间", "square"},
};

using enum EHomeWidgetType;

const FBrushTile WidgetTiles[] = {
    {4, "Door", "门", "door-open", Door},
    {4, "Window", "窗", "app-window", Window},
    // In cm.
    {4, "FloorWindow", "落地窗", "panel-top", Window, 0, 200},
    {4, "Hole", "门洞", "rectangle-vertical", Hole},
    {4, "LWindow", "转角窗", "corner-down-right", LWindow},
    {4, "UWindow", "飘窗", "panel-bottom", UWindow},
    {4, "Table", "窗台", "table-2", Table},
    {4, "Beam", "梁", "between-horizontal-start", Beam},
    {4, "Pillar", "柱", "square-stack", Pillar},
};

bool IsLit(const FBrushTile& Tile)
{
    const UHomeModule* Home = UHomeModule::Get();
    if (!Home || Home->BrushMode != Tile.Mode)
        return false;
    if (Tile.Mode != 4)
        return true;
    const QString Preset = Home->BrushWidgetPreset ? Home->BrushWidgetPreset->Name : QString();
    return Home->BrushValue == static_cast<int>(Tile.Type) && Preset == Tile.Key;
}

void Choose(const FBrushTile& Tile)
{
    UHomeModule* Home = UHomeModule::Get();
    if (!Home)
        return;
    // A second click on the lit tile ends the brush.
    if (IsLit(Tile))
        return Home->SetBrush(0);
    if (Tile.Mode != 4)
        return Home->SetBrush(Tile.Mode);
    auto Preset = std::make_shared<FWidgetBrushOverride>(FWidgetBrushOverride{Tile.Key});
    Preset->Floor = Tile.Floor;
    Preset->Height = Tile.Height;
    Home->SetWidgetBrush(static_cast<int>(Tile.Type), std::move(Preset));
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

void UHomeBrushView::BrushOnChange()
{
    for (const auto& [Tile, Button] : Tiles)
        Button->SetSelected(IsLit(*Tile));
}
