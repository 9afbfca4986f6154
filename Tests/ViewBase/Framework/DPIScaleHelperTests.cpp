#include "ViewBase/Framework/DPIScaleHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(DPIScaleHelper, TheScaleIsTheDesktopHeightOver1080AndIsCachedOnceRead)
{
    const struct {
        QSize Desktop;
        float Scale;
    } Cases[] = {{{1280, 720}, 0.6666667F}, {{1920, 1080}, 1.0F}, {{3840, 2160}, 2.0F}, {{2560, 1440}, 1.3333333F}};
    for (const auto& [Desktop, Scale] : Cases) {
        int Reads = 0;
        UDPIScaleHelper Helper([&, Desktop = Desktop] {
            ++Reads;
            return Desktop;
        });
        EXPECT_NEAR(Helper.GetDPIScaleBasedOnSize({100, 100}), Scale, 1e-5F) << Desktop.height();
        EXPECT_NEAR(Helper.GetDPIScaleBasedOnSize({}), Scale, 1e-5F);
        EXPECT_NEAR(UDPIScaleHelper::CachedScale(), Scale, 1e-5F);
        EXPECT_EQ(Reads, 1);
    }
}

TEST(DPIScaleHelper, AnUnreadableDesktopGivesOneAndIsAskedAgain)
{
    QSize Desktop(0, 900);
    UDPIScaleHelper Helper([&] { return Desktop; });
    EXPECT_EQ(UDPIScaleHelper::Get(), &Helper);
    EXPECT_EQ(Helper.GetDPIScaleBasedOnSize({}), 1.0F);
    EXPECT_EQ(UDPIScaleHelper::CachedScale(), 1.0F);
    Desktop = {1600, 900};
    EXPECT_NEAR(Helper.GetDPIScaleBasedOnSize({}), 0.8333333F, 1e-5F);
    {
        UDPIScaleHelper Newer([] { return QSize(1920, 2160); });
        EXPECT_EQ(UDPIScaleHelper::Get(), &Newer);
    }
    EXPECT_EQ(UDPIScaleHelper::Get(), nullptr);
    EXPECT_EQ(UDPIScaleHelper::CachedScale(), 1.0F);
}

} // namespace
