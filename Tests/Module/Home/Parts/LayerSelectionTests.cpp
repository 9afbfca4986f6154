#include "PlanFixture.h"

namespace {

using LayerSelection = PlanModel;

// An undo or a redo builds the storey anew, as a switch of storeys does: the old parts are gone.
TEST_F(LayerSelection, EnteringTheStoreyAgainLetsTheSelectionGoAndTellsTheViews)
{
    const WallPtr Wall = GivenWall({0, 0}, {500, 0});
    Home.SelectList = {Wall};
    Wall->bSelect = true;
    int Told = 0;
    const DelegateHandle Listening = Home.OnSelectChange.Add(&Home, [&Told] { ++Told; });
    Home.LayerManager->InitEditLayer();
    EXPECT_TRUE(Home.SelectList.empty());
    EXPECT_EQ(Told, 1);
    EXPECT_FALSE(Wall->bSelect);
    Home.OnSelectChange.Remove(Listening);
}

} // namespace
