#include "Tests/Support/ServiceFixture/CenterFixture.h"

namespace {

struct CenterContent : CenterFixture {
    static std::shared_ptr<CenterDirTreeResponse> MaterialTree()
    {
        auto Request = std::make_shared<CenterDirTreeResponse>();
        Request->DirType = ECenterPanelType::Material;
        return Request;
    }

    // One top folder with two below it, and one top folder more.
    static Json Dirs()
    {
        const auto Dir = [](const char* Id, Json Children = Json::array()) {
            return Json{{"dir_id", Id}, {"dir_name", Id}, {"if_edit", "1"}, {"childs", Children}};
        };
        return {{"err_code", 0},
                {"dirs",
                 Json::array({Dir("10", Json::array({Dir("11", Json::array({Dir("12")})), Dir("13")})), Dir("20")})}};
    }

    std::shared_ptr<CenterContentResponse> Ask(ECenterPanelType Panel, const QString& DirId = {}, int Page = 1)
    {
        auto Request = std::make_shared<CenterContentResponse>();
        Request->PanelType = Panel;
        Request->DirID = DirId;
        Request->CurrPage = Page;
        Request->PageCount = 15;
        Request->OrderType = 4;
        return Request;
    }

    QString LastTarget() const { return Server.Requests.back().Target; }

    template <typename T>
    static std::vector<std::shared_ptr<UCenterContent>> Common(const std::vector<std::shared_ptr<T>>& List)
    {
        return {List.begin(), List.end()};
    }

    // The array key of a panel's reply, and the list that holds its records.
    static std::pair<const char*, std::vector<std::shared_ptr<UCenterContent>>> Held(ECenterPanelType Panel)
    {
        UCenterModule& Module = Center();
        switch (Panel) {
        case ECenterPanelType::Material:
            return {"materials", Common(Module.LoadContentMaterialList)};
        case ECenterPanelType::Image:
            return {"images", Common(Module.LoadContentTextureList)};
        case ECenterPanelType::Line:
            return {"toplines", Common(Module.LoadContentLineList)};
        case ECenterPanelType::Template:
            return {"modules", Common(Module.LoadContentTemplateList)};
        case ECenterPanelType::Recycle:
            return {"files", Common(Module.LoadContentRecycleList)};
        default:
            return {"files", Common(Module.LoadContentFileList)};
        }
    }
};

struct FPanelCase {
    ECenterPanelType Panel;
    const char* Action;
    Json Sent;
    Json Item;
    // Id, name, logo, path, and the create and update dates as text.
    std::tuple<QString, QString, QString, QString, QString, QString> Read;
};

TEST_F(CenterContent, EachPanelAsksWithItsOwnActionAndReadsItsOwnKeys)
{
    const std::vector<FPanelCase> Cases{
        {ECenterPanelType::Material,
         "Velora-materialList",
         {{"dir_id", "2"}, {"name", ""}, {"curr_page", "1"}, {"page_count", "15"}, {"order", "name"}},
         {{"material_id", "7"},
          {"name", "橡木"},
          {"path", "m/7"},
          {"logo", "l.png"},
          {"create_date", "2023-05-17 14:03:21"},
          {"update_date", "2023-06-01 08:00:00"}},
         {"7", "橡木", "l.png", "m/7", "2023-05-17T14:03:21", "2023-06-01T08:00:00"}},
        {ECenterPanelType::Image,
         "Velora-imageList",
         {{"dir_id", "2"}, {"name", ""}, {"curr_page", "1"}, {"page_count", "15"}},
         {{"image_id", "8"},
          {"name", "a/b \"c\" <i>"},
          {"path", "i/8"},
          {"thumbs",
           {{"200", {{"path", "t200"}}},
            {"100", {{"path", "t100"}}},
            {"0100", {{"path", "t0100"}}},
            {"400", {{"path", "t400"}}}}},
          {"create_date", "2023-05-17 14:03:21"},
          {"update_date", "2024-01-01 00:00:00"}},
         {"8", "a/b \"c\" <i>", "t100", "i/8", "2023-05-17T14:03:21", "2023-05-17T14:03:21"}},
        {ECenterPanelType::Line,
         "Velora-toplineList",
         {{"dir_id", "2"}, {"name", ""}, {"curr_page", "1"}, {"page_count", "15"}, {"order", "name"}},
         {{"topline_id", "9"}, {"name", "顶线"}, {"logo", "M0 0L10 10"}, {"create_date", ""}},
         {"9", "顶线", "M0 0L10 10", "", "", ""}},
        {ECenterPanelType::Template,
         "Velora-cadModulesList",
         {{"dir_id", "2"}, {"name", ""}, {"curr_page", "1"}, {"page_count", "15"}, {"order", "name"}},
         {{"module_id", "10"}, {"name", "厨房"}, {"update_date", "2023-05-17 14:03:21"}},
         {"10", "厨房", "", "", "", "2023-05-17T14:03:21"}},
        {ECenterPanelType::Recycle,
         "Velora-recycleList",
         {{"curr_page", "1"}, {"page_count", "15"}},
         {{"recycle_id", "11"},
          {"rela_name", "旧"},
          {"rela_logo", "o.png"},
          {"path", "x"},
          {"delete_date", "2023-05-17 14:03:21"},
          {"create_date", "2020-01-01 00:00:00"},
          {"rela_type", "顶线"}},
         {"11", "旧", "o.png", "", "2023-05-17T14:03:21", "2023-05-17T14:03:21"}},
    };
    const auto Dated = [](const QDateTime& Date) { return Date.isValid() ? Date.toString(Qt::ISODate) : QString(); };
    for (const FPanelCase& Case : Cases) {
        SCOPED_TRACE(static_cast<int>(Case.Panel));
        const std::shared_ptr<CenterContentResponse> Request = Ask(Case.Panel, "2");
        ASSERT_EQ(Answer({{"err_code", 0}, {"count", 1}, {Held(Case.Panel).first, Json::array({Case.Item, 5})}},
                         Center().LoadContent(Request))
                      .ErrCode,
                  0);
        EXPECT_TRUE(LastTarget().endsWith(Case.Action)) << LastTarget().toStdString();
        EXPECT_EQ(LastBody(), Case.Sent);
        const std::vector<std::shared_ptr<UCenterContent>> List = Held(Case.Panel).second;
        ASSERT_EQ(List.size(), 1U);
        const UCenterContent& Item = *List[0];
        EXPECT_EQ(std::tuple(Item.ID, Item.Name, Item.Logo, Item.Path, Dated(Item.CreateDate), Dated(Item.UpdateDate)),
                  Case.Read);
        EXPECT_EQ(Request->AddedCount, 1);
    }
    EXPECT_EQ(Center().LoadContentDirID, "R");
    EXPECT_EQ(Center().LoadContentRecycleList[0]->RelaType, "顶线");
}

// Replies to a listing that was left, and records already held, must not mix into the list.
TEST_F(CenterContent, AnEarlierListingIsDroppedAndHeldRecordsAreNotAddedTwice)
{
    Server.Answer = [](const ScriptedServer::FRequest& Request) {
        const Json Body = JsonUtil::ParseUtf8(Request.Body).value_or(Json());
        const std::string Dir = Body.value("dir_id", "");
        const Json Files = Json::array({{{"file_id", Dir + "a"}}, {{"file_id", Dir + "b"}}});
        return ScriptedServer::Http(Json({{"err_code", 0}, {"count", 4}, {"files", Files}}).dump().c_str());
    };
    std::vector<int> Finished;
    Center().LoadContent(Ask(ECenterPanelType::Solution, "7")).Bind(this, [&](NetResponse&) { Finished.push_back(7); });
    Center().LoadContent(Ask(ECenterPanelType::Solution, "8")).Bind(this, [&](NetResponse&) { Finished.push_back(8); });
    WaitUntil([&] { return Finished.size() == 2; });
    const auto Ids = [&] {
        std::vector<QString> All;
        for (const auto& File : Center().LoadContentFileList)
            All.push_back(File->ID);
        return All;
    };
    EXPECT_EQ(Ids(), (std::vector<QString>{"8a", "8b"}));
    EXPECT_EQ(Center().LoadContentDirID, "8");

    Server.Answer = {};
    Server.Reply = ScriptedServer::Http(Dirs().dump().c_str());
    int Trees = 0;
    Center().LoadDir(MaterialTree()).Bind(this, [&](NetResponse&) { ++Trees; });
    Center().LoadDir(MaterialTree()).Bind(this, [&](NetResponse&) { ++Trees; });
    WaitUntil([&] { return Trees == 2; });
    EXPECT_EQ(Center().LoadDirList.size(), 2U);

    // Page 2 of the same folder gives the records again, as after a delete: nothing is added, and the view stops.
    const std::shared_ptr<CenterContentResponse> Again = Ask(ECenterPanelType::Solution, "8", 2);
    Await(Center().LoadContent(Again));
    EXPECT_EQ(Ids(), (std::vector<QString>{"8a", "8b"}));
    EXPECT_EQ(Again->AddedCount, 0);
}

TEST_F(CenterContent, FoldersFollowTheServerOnlyOnceItHasConfirmed)
{
    ASSERT_EQ(Answer(Dirs(), Center().LoadDir(MaterialTree())).ErrCode, 0);
    const std::shared_ptr<UCenterDir> Top = Center().LoadDirList[0];
    const auto Work = [&](std::shared_ptr<UCenterDir> Dir, const char* Name) {
        auto Request = std::make_shared<CenterDirResponse>();
        Request->PanelType = ECenterPanelType::Material;
        Request->Dir = std::move(Dir);
        Request->DirID = Request->Dir ? Request->Dir->ID : QString();
        Request->DirName = Name;
        return Request;
    };

    const auto AtRoot = Work(nullptr, "新/\"<b>");
    Answer({{"err_code", 0}, {"dir_id", "50"}, {"dir_name", "新/\"<b>"}}, Center().NewDir(AtRoot));
    EXPECT_EQ(LastBody(), Json({{"parent_dir_id", "2"}, {"dir_name", "新/\"<b>"}}));
    EXPECT_EQ(AtRoot->NewDirID, "50");
    ASSERT_EQ(Center().LoadDirList.size(), 3U);
    const std::shared_ptr<UCenterDir> Made = Center().LoadDirList.back();
    EXPECT_EQ(std::tuple(Made->ID, Made->DirName, Made->bUsable, Made->bEditable, Made->Level),
              std::tuple(QString("50"), QString("新/\"<b>"), true, true, 0));

    Answer({{"err_code", 0}, {"dir_id", "51"}, {"dir_name", "里"}}, Center().NewDir(Work(Top, "里")));
    EXPECT_EQ(LastBody()["parent_dir_id"], "10");
    ASSERT_EQ(Top->ChildList.size(), 3U);
    EXPECT_EQ(Top->ChildList.back()->Level, 1);

    Answer({{"err_code", 0}}, Center().RenameDir(Work(Made, "改")));
    EXPECT_EQ(LastBody(), Json({{"dir_id", "50"}, {"dir_name", "改"}}));
    EXPECT_EQ(Made->DirName, "新/\"<b>");
    Answer({{"err_code", 0}, {"dir_name", "改"}}, Center().RenameDir(Work(Made, "改")));
    EXPECT_EQ(Made->DirName, "改");
    Answer({{"err_code", 4}, {"dir_name", "坏"}}, Center().RenameDir(Work(Made, "坏")));
    EXPECT_EQ(Made->DirName, "改");

    Answer({{"err_code", 5}}, Center().NewDir(Work(nullptr, "x")));
    Answer({{"err_code", 5}}, Center().DeleteDir(Work(Made, "")));
    EXPECT_EQ(Center().LoadDirList.size(), 3U);

    const std::shared_ptr<UCenterDir> Sub = std::static_pointer_cast<UCenterDir>(Top->ChildList[0]);
    Answer({{"err_code", 0}}, Center().DeleteDir(Work(Sub, "")));
    EXPECT_EQ(LastBody(), Json({{"dir_id", "11"}, {"force", "1"}}));
    EXPECT_EQ(Top->ChildList.size(), 2U);
    EXPECT_EQ(Sub->ChildList.size(), 1U);
    Answer({{"err_code", 0}}, Center().DeleteDir(Work(Made, "")));
    EXPECT_EQ(Center().LoadDirList.size(), 2U);
    EXPECT_EQ(std::ranges::count(Center().LoadDirList, Made), 0);
}

TEST_F(CenterContent, FilesAreRenamedCopiedAndDeletedFromTheirList)
{
    const Json Files = Json::array({{{"file_id", "a1"}}, {{"file_id", "b2"}}, {{"file_id", "c3"}}});
    Answer({{"err_code", 0}, {"files", Files}}, Center().LoadContent(Ask(ECenterPanelType::Solution)));
    const auto Ids = [&] {
        std::vector<QString> All;
        for (const auto& File : Center().LoadContentFileList)
            All.push_back(File->ID);
        return All;
    };

    auto Rename = std::make_shared<CenterFileResponse>();
    Rename->File = Center().LoadContentFileList[1];
    Rename->Name = "客厅 \"二\"";
    Answer({{"err_code", 0}, {"files", {{"name", "客厅 \"二\""}}}}, Center().RenameFile(Rename));
    EXPECT_EQ(LastBody(), Json({{"file_id", "b2"}, {"name", "客厅 \"二\""}}));
    EXPECT_EQ(Rename->File->Name, "客厅 \"二\"");
    Rename->Name = "三";
    Answer({{"err_code", 0}}, Center().RenameFile(Rename));
    EXPECT_EQ(Rename->File->Name, "客厅 \"二\"");

    Answer({{"err_code", 0}}, Center().PasteFile({"a1", "c3"}, {}));
    EXPECT_TRUE(LastTarget().endsWith("Velora-fileCopy"));
    EXPECT_EQ(LastBody(), Json({{"file_ids", {"a1", "c3"}}, {"dir_id", "1"}}));
    EXPECT_EQ(Ids().size(), 3U);

    Answer({{"err_code", 6}, {"err_msg", "忙"}}, Center().DeleteContent(ECenterPanelType::Solution, {"a1"}));
    EXPECT_EQ(Ids().size(), 3U);
    Answer({{"err_code", 0}}, Center().DeleteContent(ECenterPanelType::Solution, {"A1", "C3", "zz"}));
    EXPECT_TRUE(LastTarget().endsWith("Velora-fileDelete"));
    EXPECT_EQ(LastBody(), Json({{"file_ids", {"A1", "C3", "zz"}}}));
    EXPECT_EQ(Ids(), (std::vector<QString>{"b2"}));

    Answer({{"err_code", 0}, {"files", Json::array({{{"recycle_id", "r1"}}, {{"recycle_id", "r2"}}})}},
           Center().LoadContent(Ask(ECenterPanelType::Recycle)));
    Answer({{"err_code", 0}}, Center().DeleteContent(ECenterPanelType::Recycle, {"r1"}));
    EXPECT_TRUE(LastTarget().endsWith("Velora-recycleFiles"));
    EXPECT_EQ(LastBody(), Json({{"recycle_ids", {"r1"}}}));
    ASSERT_EQ(Center().LoadContentRecycleList.size(), 1U);
    EXPECT_EQ(Center().LoadContentRecycleList[0]->ID, "r2");
}

} // namespace
