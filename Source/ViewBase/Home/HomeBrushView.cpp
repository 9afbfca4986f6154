#include "ViewBase/Home/HomeBrushView.h"

#include "Module/Home/HomeModule.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "ViewBase/Widget/Controls.h"

namespace {

struct FBrushTile {
    int Mode;
    const char* Key;
    const char* Label;
    const char* Icon;
};

constexpr FBrushTile WallTiles[] = {
    {1, "Wall", "画墙", "minus"},
    {2, "ArcWall", "弧形墙", "spline"},
    {3, "Room", "矩形房间", "square"},
};

} // namespace

UHomeBrushView::UHomeBrushView()
{
    Title = {"HomeBrush", "Title", "绘制户型"};
    auto* Grid = new UWidget;
    auto* Layout = new QGridLayout(Grid);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(Style::Grid());
    int Place = 0;
    for (const FBrushTile& Tile : WallTiles) {
        UButtonBaseWidget* Button = Controls::TileButton(FPicture(Tile.Icon), FText{"HomeBrush", Tile.Key, Tile.Label});
        Button->setObjectName(QString("HomeBrush") + Tile.Key);
        Button->OnClick(this, [Mode = Tile.Mode] {
            UHomeModule* Home = UHomeModule::Get();
            // A second click on the lit tile ends the brush.
            if (Home)
                Home->SetBrush(Home->BrushMode == Mode ? 0 : Mode);
        });
        Layout->addWidget(Button, Place / 3, Place % 3);
        Tiles.emplace_back(Tile.Mode, Button);
        ++Place;
    }
    Column{Controls::Heading(FText{"HomeBrush", "Walls", "墙体"}), Grid, Stretch{}}
        .Padding(Style::Grid(2))
        .AttachTo(this);
    if (UHomeModule* Home = UHomeModule::Get())
        Home->OnBrushChange.Add(this, [this] { BrushOnChange(); });
}

void UHomeBrushView::BrushOnChange()
{
    const UHomeModule* Home = UHomeModule::Get();
    for (const auto& [Mode, Button] : Tiles)
        Button->SetSelected(Home && Home->BrushMode == Mode);
}
