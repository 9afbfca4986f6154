#include "Tests/Support/ServiceFixture/CenterFixture.h"

namespace {

struct CenterModule : CenterFixture {
    static Json Dir(const char* Id, std::optional<const char*> Edit, Json Children = Json::array())
    {
        Json Object = {{"dir_id", Id}, {"dir_name", std::string("文件夹") + Id}, {"childs", Children}};
        if (Edit)
            Object["if_edit"] = *Edit;
        return Object;
    }

    static Json Dirs()
    {
        const Json Inner = Json::array({Dir("11", "0", Json::array({Dir("12", "1")})), Dir("13", "2")});
        return {{"err_code", 0},
                {"dirs", Json::array({Dir("10", "1", Inner), Dir("20", "0"), Dir("30", " 1"), Dir("40", {}), 7})}};
    }
};

using Flags = std::tuple<QString, int, bool, bool>;

std::vector<Flags> Flatten(const std::vector<std::shared_ptr<UCenterDir>>& Roots)
{
    std::vector<Flags> All;
    const std::function<void(const UCenterDir&)> Visit = [&](const UCenterDir& Dir) {
        All.emplace_back(Dir.ID, Dir.Level, Dir.bUsable, Dir.bEditable);
        for (const auto& Child : Dir.ChildList)
            Visit(static_cast<const UCenterDir&>(*Child));
    };
    for (const auto& Root : Roots)
        Visit(*Root);
    return All;
}

TEST_F(CenterModule, AFolderTreeKeepsItsShapeAndTheSaveTreeLeavesOutLockedFolders)
{
    auto Tree = std::make_shared<CenterDirTreeResponse>();
    Tree->DirType = ECenterPanelType::Material;
    ASSERT_EQ(Answer(Dirs(), Center().LoadDir(Tree)).ErrCode, 0);
    EXPECT_EQ(LastBody(), Json({{"dir_type", "2"}}));
    EXPECT_EQ(Center().LoadDirType, ECenterPanelType::Material);
    EXPECT_EQ(Flatten(Center().LoadDirList), (std::vector<Flags>{{"10", 0, true, true},
                                                                 {"11", 1, false, false},
                                                                 {"12", 2, true, true},
                                                                 {"13", 1, true, false},
                                                                 {"20", 0, false, false},
                                                                 {"30", 0, true, false},
                                                                 {"40", 0, true, false}}));
    EXPECT_EQ(static_cast<UCenterDir&>(*Center().LoadDirList[0]->ChildList[0]).DirName, "文件夹11");

    auto Save = std::make_shared<CenterSaveDirResponse>();
    ASSERT_EQ(Answer(Dirs(), Center().LoadSaveDirs(Save)).ErrCode, 0);
    EXPECT_EQ(LastBody(), Json({{"dir_type", "1"}}));
    EXPECT_EQ(Flatten(Save->DirList),
              (std::vector<Flags>{
                  {"10", 0, true, true}, {"13", 1, true, false}, {"30", 0, true, false}, {"40", 0, true, false}}));
    EXPECT_EQ(Center().LoadDirList.size(), 4U);

    auto Failed = std::make_shared<CenterSaveDirResponse>();
    EXPECT_EQ(Answer({{"err_code", 3}, {"err_msg", "no"}}, Center().LoadSaveDirs(Failed)).ErrCode, 3);
    EXPECT_TRUE(Failed->DirList.empty());
}

TEST_F(CenterModule, SolutionPagesAccumulateAndTheHistoryAsksForTheLatestOfAllFolders)
{
    const Json File = {{"file_id", "5"},
                       {"name", "客厅"},
                       {"logo", "CAD/5.png"},
                       {"size", 300},
                       {"dir_id", "1"},
                       {"create_date", "2023-05-17 14:03:21.250"},
                       {"update_date", "不是日期"},
                       {"zip_type", "gzip"}};
    // Each record of each page a file of its own, the first "5".
    int Made = 4;
    const auto Next = [&] {
        Json Copy = File;
        Copy["file_id"] = std::to_string(++Made);
        return Copy;
    };
    const auto Page = [&](int Number, ECenterPanelType Panel = ECenterPanelType::Solution) {
        auto Request = std::make_shared<CenterContentResponse>();
        Request->PanelType = Panel;
        Request->CurrPage = Number;
        Request->PageCount = 15;
        Request->OrderType = Number == 1 ? 0 : 6;
        return Answer({{"err_code", 0}, {"count", 3}, {"files", Json::array({Next(), Next(), "x"})}},
                      Center().LoadContent(Request));
    };
    Page(1);
    EXPECT_EQ(
        LastBody(),
        Json({{"dir_id", "1"}, {"name", ""}, {"curr_page", "1"}, {"page_count", "15"}, {"order", "update_date desc"}}));
    Page(2);
    EXPECT_EQ(LastBody()["order"], "");
    ASSERT_EQ(Center().LoadContentFileList.size(), 4U);
    EXPECT_EQ(Center().LoadContentCount, 3);
    EXPECT_EQ(Center().LoadContentDirID, "1");
    const UCenterFile& First = *Center().LoadContentFileList[0];
    EXPECT_EQ(std::tuple(First.ID, First.Name, First.Logo, First.Size, First.DirID, First.ZipType),
              std::tuple(QString("5"), QString("客厅"), QString("CAD/5.png"), 300, QString("1"), QString("gzip")));
    EXPECT_EQ(First.CreateDate, QDateTime(QDate(2023, 5, 17), QTime(14, 3, 21, 250)));
    EXPECT_FALSE(First.UpdateDate.isValid());

    Page(1, ECenterPanelType::History);
    EXPECT_EQ(LastBody(), Json({{"name", "%"}, {"page_count", "15"}, {"order", "update_date desc"}}));
    EXPECT_EQ(Center().LoadContentDirID, "H");

    auto Refused = std::make_shared<CenterContentResponse>();
    Refused->PanelType = ECenterPanelType::Solution;
    EXPECT_EQ(Answer({{"err_code", 3}, {"err_msg", "no"}}, Center().LoadContent(Refused)).ErrCode, 3);
    EXPECT_EQ(Center().LoadContentFileList.size(), 6U);
    EXPECT_EQ(Center().LoadContentDirID, "H");
}

} // namespace
