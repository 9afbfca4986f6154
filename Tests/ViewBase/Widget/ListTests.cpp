#include "Common/Tree/TreeBaseData.h"
#include "Platform/Core/Tasks.h"
#include "Tests/Support/Printers.h"
#include "Tests/Support/WidgetTest.h"
#include "ViewBase/List/BaseItemView.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Node = std::shared_ptr<UTreeBaseData>;

QStringList Events;

struct Entry : UBaseItemView {
    Entry() { bDetectDrag = true; }

    bool Note(const QString& What) const
    {
        Events << What + " " + GetListItem<UTreeBaseData>()->ID;
        return true;
    }
    void CustomClick() override { Note("click"); }
    void RightClick() override { Note("right"); }
    void NoticeDoubleClick() override { Note("double"); }
    bool NativeOnDragDetected() override { return Note("drag"); }
    bool NativeOnDrop() override { return Note("drop"); }
    void NativeOnDragCancelled() override { Note("cancel"); }
    bool LooksSelected() const { return BDRBackground->GetBrush().Fill.A > 0; }
};

class Lists : public WidgetTest {
protected:
    template <class Panel>
    Panel* ShowPanel(int Count)
    {
        Events.clear();
        for (int Index = 0; Index < Count; ++Index)
            Items.emplace_back(std::make_shared<UTreeBaseData>())->ID = QString::number(Index);
        auto* Shown = new Panel;
        List = Shown;
        List->SetEntryClass<Entry>();
        List->SetListItems(Items);
        Show(List);
        return Shown;
    }

    Entry* EntryOf(int Index) const { return List->GetEntryWidgetFromItem<Entry>(Items[Index].get()); }

    std::vector<Node> Items;
    UListView* List = nullptr;
};

TEST_F(Lists, TenThousandTilesShareAScreenfulOfEntries)
{
    ShowPanel<UTilePanelWidget>(10000)->SetEntryHeight(128);
    Move({639, 0});
    float Remaining = 1;
    List->OnListViewScrolled.Add(&Window, [&](float, float Below) { Remaining = Below; });
    List->SetItemSelection(Items[0].get(), true);
    List->SetItemSelection(Items[9999].get(), true);
    EXPECT_FALSE(EntryOf(0)->LooksSelected());

    List->SetScrollOffset(std::numeric_limits<int>::max());
    EXPECT_EQ(Remaining, 0);
    EXPECT_FALSE(EntryOf(0));
    ASSERT_TRUE(EntryOf(9999));
    EXPECT_EQ(EntryOf(9999)->geometry().bottom(), List->height() - 1);
    EXPECT_TRUE(EntryOf(9999)->LooksSelected());
    EXPECT_FALSE(EntryOf(9998)->LooksSelected());
    EXPECT_LT(List->children().size(), 80);

    const std::weak_ptr<UTreeBaseData> Last = Items.back();
    Items = {Items[5], nullptr};
    List->SetListItems(Items);
    Settle();
    EXPECT_EQ(List->GetNumItems(), 1);
    EXPECT_EQ(EntryOf(0)->pos(), QPoint());
    EXPECT_TRUE(Last.expired());
}

// A list that fits in its view is never scrolled, yet its owner must hear of its end to ask for more.
TEST_F(Lists, NewItemsAndANewSizeReportWhatIsLeftBelow)
{
    ShowPanel<UTilePanelWidget>(3)->SetEntryHeight(128);
    std::vector<std::pair<float, int>> Reports;
    List->OnListViewScrolled.Add(&Window,
                                 [&](float, float Below) { Reports.emplace_back(Below, List->GetDistanceBelow()); });
    Items.resize(2);
    List->SetListItems(Items);
    Settle();
    ASSERT_EQ(Reports.size(), 1U);
    EXPECT_EQ(Reports.back(), (std::pair<float, int>(0, 0)));

    for (int Index = 0; Index < 200; ++Index)
        Items.emplace_back(std::make_shared<UTreeBaseData>())->ID = QString::number(Index);
    List->SetListItems(Items);
    Settle();
    ASSERT_EQ(Reports.size(), 2U);
    EXPECT_GT(Reports.back().second, List->height());
    List->setFixedHeight(List->height() / 2);
    Settle();
    EXPECT_EQ(Reports.size(), 3U);
    Settle();
    EXPECT_EQ(Reports.size(), 3U);
}

TEST_F(Lists, ATreeShowsTheActiveChildrenOfExpandedNodes)
{
    auto* Tree = ShowPanel<UTreePanelWidget>(4);
    Items[1]->AttachTo(Items[0].get());
    Items[2]->AttachTo(Items[0].get());
    Items[1]->bActive = false;
    Tree->SetListItems(std::vector{Items[0], Items[3]});
    Settle();
    EXPECT_FALSE(EntryOf(2));

    Tree->SetItemExpansion(Items[0].get(), true);
    Settle();
    EXPECT_FALSE(EntryOf(1));
    ASSERT_TRUE(EntryOf(2));
    EXPECT_LT(EntryOf(2)->y(), EntryOf(3)->y());
}

TEST_F(Lists, ClicksAndDragsAreToldApart)
{
    ShowPanel<UListPanelWidget>(5);
    Click(EntryOf(0), Qt::RightButton);
    DoubleClick(EntryOf(1));
    Drag(Centre(EntryOf(0)), Centre(EntryOf(3)));
    Drag(Centre(EntryOf(2)), {100, 400});
    Press(Centre(EntryOf(4)));
    Move(Centre(EntryOf(4)) + QPoint(40, 0));
    Key(Qt::Key_Escape);
    Release(Centre(EntryOf(4)));
    EXPECT_THAT(Events, ElementsAre("right 0", "click 1", "double 1", "drag 0", "drop 3", "drag 2", "cancel 2",
                                    "drag 4", "cancel 4"));
}

TEST_F(Lists, ADragScrollsAtTheEdgeAndOutlastsItsRow)
{
    ShowPanel<UListPanelWidget>(100);
    const QPoint Bottom(100, List->height() - 2);
    Press(Centre(EntryOf(0)));
    Move(Bottom);
    for (int Second = 0; Second < 20; ++Second)
        CoreTicker().Broadcast(1);
    Release(Bottom);
    Settle();
    EXPECT_THAT(Events, ElementsAre("drag 0", "drop 99"));
    EXPECT_FALSE(EntryOf(0));
}

} // namespace
