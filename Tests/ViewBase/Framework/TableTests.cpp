#include "Tests/Support/Printers.h"
#include "Theme/Base/PageSettings.h"
#include "Theme/Normal/NormalTables.h"
#include "ViewBase/Framework/Confirm/ConfirmSettings.h"
#include "ViewBase/Framework/KeyRows.h"
#include "ViewBase/Framework/Menu/MenuListSettings.h"
#include "ViewBase/Framework/Toast/WaftMessageSettings.h"

#include <gtest/gtest.h>

namespace {

template <class Enum>
auto EntriesAfterNone()
{
    return std::span(EnumEntries<Enum>()).subspan(1);
}

bool CanBeDrawn(const FPicture& Icon)
{
    const QImage Drawn = Icon.Render({16, 16}).toImage();
    return std::any_of(Drawn.constBits(), Drawn.constBits() + Drawn.sizeInBytes(), std::identity());
}

TEST(ViewTables, EveryDialogAndToastHasItsTexts)
{
    for (const auto& [Type, Name] : EnumEntries<EViewConfirmType>()) {
        const FViewConfirmSetting* Row = FindConfirmSetting(Type);
        ASSERT_TRUE(Row) << Name.toStdString();
        EXPECT_FALSE(Row->Title.IsEmpty() || Row->ButtonList.empty()) << Name.toStdString();
        EXPECT_FALSE(Row->TextTemplate.Format({{"name", "a"}, {"text", "b"}}).contains('{')) << Name.toStdString();
        if (Row->CommitButton != EViewConfirmButtonType::No)
            EXPECT_EQ(std::ranges::count(Row->ButtonList, Row->CommitButton), 1) << Name.toStdString();
    }
    for (const auto& [Type, Name] : EnumEntries<EViewConfirmButtonType>())
        EXPECT_FALSE(GetConfirmButtonName(Type).IsEmpty());
    for (const auto& [Type, Name] : EnumEntries<EWaftMessageType>())
        EXPECT_TRUE(FindWaftMessageSetting(Type)) << Name.toStdString();
    EXPECT_FALSE(FindWaftMessageForLog(0));
}

TEST(ViewTables, EveryMenuPageAndMainButtonHasIconsThatExist)
{
    for (const auto& [Type, Name] : EntriesAfterNone<EViewMenuListType>()) {
        ASSERT_TRUE(FindMenuListSetting(Type)) << Name.toStdString();
        for (const FViewMenuListItemSetting& Item : FindMenuListSetting(Type)->ItemList)
            EXPECT_TRUE(Item.Icon.IsEmpty() || CanBeDrawn(Item.Icon)) << Item.ID.toStdString();
    }
    for (const auto& [Type, Name] : EntriesAfterNone<EViewPageType>())
        EXPECT_TRUE(FindPageSetting(Type) && CanBeDrawn(FindPageSetting(Type)->Icon)) << Name.toStdString();
    using namespace NormalTables;
    for (const auto Table : {TopLeft(), WorkSwitch(), TopRight(), Rail(), UserTabs()})
        for (const FMainButtonSetting& Row : Table)
            EXPECT_TRUE(CanBeDrawn(Row.Icon)) << Row.Key.toStdString();
}

TEST(ViewTables, OfTwoRowsWithOneKeyTheFirstCounts)
{
    const std::vector<FWaftMessageSetting> Rows{{.AutoCloseTime = 1}, {.AutoCloseTime = 2}};
    EXPECT_EQ(KeyRows(Rows, &FWaftMessageSetting::Type).at(EWaftMessageType::Test).AutoCloseTime, 1);
}

} // namespace
