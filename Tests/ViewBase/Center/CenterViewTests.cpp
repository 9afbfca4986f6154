#include "ModuleBase/Center/CenterRecords.h"
#include "Platform/Scene/Texture2D.h"
#include "Tests/Support/WidgetTest.h"
#include "ViewBase/Center/UserItemViews.h"
#include "ViewBase/Center/UserView.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Widget/Buttons.h"

#include <gtest/gtest.h>

namespace {

TEST(CenterSizeText, HasAtMostTwoDecimalsAndNoTrailingZeros)
{
    const std::pair<int, const char*> Cases[] = {
        {0, "0B"},           {512, "512B"},       {1023, "1023B"},     {1024, "1KB"},
        {1034, "1.01KB"},    {1536, "1.50KB"},    {1048575, "1024KB"}, {5242880, "5MB"},
        {1073741824, "1GB"}, {2147483647, "2GB"}, {-5, "-5B"},
    };
    for (const auto& [Bytes, Text] : Cases)
        EXPECT_EQ(GetCenterSizeText(Bytes), Text) << Bytes;
}

// A moulding's outline is drawn once for each size and kept on its record.
TEST(CenterLineIcon, IsDrawnOnceForEachSizeAndOnlyAMouldingHasASmallOne)
{
    UUserView View;
    UCenterLine Line;
    Line.Logo = "M 10 10 L 90 10 L 90 90";
    const std::shared_ptr<UTexture2D> Small = View.CheckLineLowIcon(&Line, true);
    ASSERT_TRUE(Small);
    EXPECT_EQ(Small->GetSizeX(), 30);
    EXPECT_EQ(View.CheckLineLowIcon(&Line, true), Small);
    const std::shared_ptr<UTexture2D> Full = View.CheckLineLowIcon(&Line, false);
    ASSERT_TRUE(Full);
    EXPECT_EQ(Full->GetSizeX(), 150);
    EXPECT_EQ(Line.Icon, Full);

    // A moulding in the recycle bin has its full drawing only.
    UCenterRecycle Recycled;
    Recycled.RelaType = "顶线";
    Recycled.Logo = Line.Logo;
    EXPECT_FALSE(View.CheckLineLowIcon(&Recycled, true));
    EXPECT_TRUE(View.CheckLineLowIcon(&Recycled, false));
}

TEST(UserViewDefaults, NameEveryPanelAndOfferNewItemsOnTwo)
{
    const UUserView View;
    EXPECT_EQ(View.OnePageCallCount, 15);
    EXPECT_EQ(View.TitleNameMap.size(), 7U);
    EXPECT_EQ(View.ContentWorkMap.size(), 7U);
    std::vector<ECenterPanelType> NewItems;
    NewItems.reserve(View.WorkNewMap.size());
    for (const auto& [Panel, Text] : View.WorkNewMap)
        NewItems.push_back(Panel);
    EXPECT_EQ(NewItems, (std::vector{ECenterPanelType::Solution, ECenterPanelType::Image}));
    EXPECT_EQ(View.CBXSort->GetOptions().size(), 6U);
}

// A folder node opens and closes by its icon, is indented by its depth, and a click on it selects it alone or, when it
// was selected, leaves the tree without a selection.
class CenterTree : public WidgetTest {
protected:
    std::shared_ptr<UCenterDir> NewDir(const QString& Name, const std::shared_ptr<UCenterDir>& Parent = nullptr)
    {
        auto Dir = std::make_shared<UCenterDir>();
        Dir->ID = Dir->DirName = Name;
        if (Parent)
            Dir->AttachTo(Parent.get());
        return Dir;
    }
    UUserItemTreeView* Node(const std::shared_ptr<UCenterDir>& Dir) const
    {
        return Tree->GetEntryWidgetFromItem<UUserItemTreeView>(Dir.get());
    }
    UButtonImageWidget* IconOf(const std::shared_ptr<UCenterDir>& Dir) const
    {
        return Cast<UButtonImageWidget>(Node(Dir)->findChild<QWidget*>("Icon"));
    }
    int IndentOf(const std::shared_ptr<UCenterDir>& Dir) const { return IconOf(Dir)->mapTo(Node(Dir), QPoint()).x(); }

    UTreePanelWidget* Tree = new UTreePanelWidget;
};

TEST_F(CenterTree, FolderNodesIndentByDepthAndShowWhetherTheyAreOpen)
{
    const auto Top = NewDir("Top");
    const auto Middle = NewDir("Middle", Top);
    const auto Bottom = NewDir("Bottom", Middle);
    const auto Leaf = NewDir("Leaf");
    Tree->SetEntryClass<UUserItemTreeView>();
    Tree->SetEntryHeight(32);
    Tree->SetListItems(std::vector{Top, Leaf});
    Show(Column{Fill{Tree}});
    const UUserItemTreeView Defaults;
    const FPicture Open = Defaults.OpenIcon;
    const FPicture Closed = Defaults.CloseIcon;
    ASSERT_NE(Open, Closed);
    EXPECT_EQ(IconOf(Top)->IconTexture, Closed);
    // A folder without child folders looks open, whether or not the tree has it open.
    EXPECT_EQ(IconOf(Leaf)->IconTexture, Open);
    Tree->SetItemExpansion(Leaf.get(), true);
    EXPECT_EQ(IconOf(Leaf)->IconTexture, Open);

    Click(Centre(IconOf(Top)));
    Settle();
    EXPECT_TRUE(Tree->IsItemExpanded(Top.get()));
    EXPECT_EQ(IconOf(Top)->IconTexture, Open);
    EXPECT_FALSE(Tree->IsItemSelected(Top.get()));
    Click(Centre(IconOf(Middle)));
    Settle();
    ASSERT_TRUE(Node(Bottom));
    EXPECT_EQ(IndentOf(Top), 10);
    EXPECT_EQ(IndentOf(Middle), 40);
    EXPECT_EQ(IndentOf(Bottom), 70);

    Click(Centre(IconOf(Top)));
    Settle();
    EXPECT_EQ(IconOf(Top)->IconTexture, Closed);
    EXPECT_FALSE(Node(Middle));

    const auto ClickName = [&](const std::shared_ptr<UCenterDir>& Dir) {
        Click(Centre(Node(Dir)) + QPoint(Node(Dir)->width() / 4, 0));
        Settle();
    };
    ClickName(Top);
    EXPECT_TRUE(Tree->IsItemSelected(Top.get()));
    ClickName(Leaf);
    EXPECT_FALSE(Tree->IsItemSelected(Top.get()));
    EXPECT_TRUE(Tree->IsItemSelected(Leaf.get()));
    ClickName(Leaf);
    EXPECT_FALSE(Tree->IsItemSelected(Leaf.get()));
}

} // namespace
