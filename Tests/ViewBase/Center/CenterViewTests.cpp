#include "ModuleBase/Center/CenterRecords.h"
#include "Platform/Scene/Texture2D.h"
#include "ViewBase/Center/UserItemViews.h"
#include "ViewBase/Center/UserView.h"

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
    for (const auto& [Panel, Text] : View.WorkNewMap)
        NewItems.push_back(Panel);
    EXPECT_EQ(NewItems, (std::vector{ECenterPanelType::Solution, ECenterPanelType::Image}));
    EXPECT_EQ(View.CBXSort->GetOptions().size(), 6U);
}

} // namespace
