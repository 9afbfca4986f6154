#include "ModuleBase/Library/LibraryModule.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

#include <QRegularExpression>

namespace {

using testing::ElementsAre;

struct LibraryModule : ServiceFixture {
    LibraryModule()
    {
        World->SpawnActor<AActor>()->CreateComponent<ULibraryModule>()->RegisterComponent();
        SignIn();
    }

    static ULibraryModule& Library() { return *ULibraryModule::Get(); }

    NetResponse Answer(const Json& Reply, NetCallback& OnCall)
    {
        Server.Reply = ScriptedServer::Http(Reply.dump().c_str());
        return Await(OnCall);
    }

    const ScriptedServer::FRequest& Last() const { return Server.Requests.back(); }
    Json LastBody() const { return JsonUtil::ParseUtf8(Last().Body).value_or(Json()); }

    // The text fields of the last multipart form, in their order.
    std::vector<std::pair<QString, QString>> LastForm() const
    {
        std::vector<std::pair<QString, QString>> Fields;
        const QString Body = QString::fromUtf8(Last().Body);
        static const QRegularExpression Field(R"re(name="([^"]+)";?\r\n\r\n(.*?)\r\n--)re",
                                              QRegularExpression::DotMatchesEverythingOption);
        for (auto Match = Field.globalMatch(Body); Match.hasNext();) {
            const QRegularExpressionMatch Each = Match.next();
            Fields.emplace_back(Each.captured(1), Each.captured(2));
        }
        return Fields;
    }

    static std::vector<QString> ListedIds()
    {
        std::vector<QString> Ids;
        for (const auto& Content : Library().LoadContentList)
            Ids.push_back(Content->ModuleID);
        return Ids;
    }

    static Json Model(const char* Id, const Json& Extra = Json::object())
    {
        Json Item{{"module_id", Id},
                  {"type", "1"},
                  {"name", std::string("模型") + Id},
                  {"logo", R"({"128x128":"small.png"})"}};
        Item.update(Extra);
        return Item;
    }

    static std::shared_ptr<LibraryClassResponse> ClassPage(int Page, const QString& ClassId = "9")
    {
        auto Request = std::make_shared<LibraryClassResponse>();
        Request->ClassID = ClassId;
        Request->CurrPage = Page;
        return Request;
    }
};

TEST(LibraryLogo, TheSmallestAndLargestSizesGiveTheTwoIcons)
{
    struct FCase {
        const char* Logo;
        const char* Icon;
        const char* BigIcon;
    };
    const FCase Cases[] = {
        {R"({"128x128":"a"})", "a", "a"},
        {R"({"100x100":"a","200X50":"b","64":"c"})", "c", "b"},
        {R"({"50x50":"first","x100":"second","100x":"third"})", "first", "first"},
        {R"({" +20x-5":"signed","8":"small"})", "small", "signed"},
        {R"({"1x1":"","9x9":"big"})", "", "big"},
        {"CAD/plain.png", "", ""},
    };
    for (const FCase& Case : Cases) {
        QString Icon;
        QString BigIcon;
        ULibraryModule::ReadModelLogo(Case.Logo, Icon, BigIcon);
        EXPECT_EQ(Icon, Case.Icon) << Case.Logo;
        EXPECT_EQ(BigIcon, Case.BigIcon) << Case.Logo;
    }
}

TEST(LibraryColor, HexTextsOfThreeSixAndEightDigitsAreColours)
{
    EXPECT_EQ(ULibraryModule::ReadHexColor("#FF0000"), (FLinearColor{1, 0, 0, 1}));
    EXPECT_EQ(ULibraryModule::ReadHexColor("f00"), (FLinearColor{1, 0, 0, 1}));
    EXPECT_EQ(ULibraryModule::ReadHexColor("#00FF0000"), (FLinearColor{0, 1, 0, 0}));
    EXPECT_EQ(ULibraryModule::ReadHexColor("#FFFF"), Colors::Transparent);
    EXPECT_EQ(ULibraryModule::ReadHexColor("#GG0000"), (FLinearColor{0, 0, 0, 1}));
}

TEST_F(LibraryModule, AClassPageSendsItsFiltersAsFormFieldsAndReadsItsRecords)
{
    auto Request = ClassPage(1);
    Request->Name = "椅";
    Request->Brands = {"3", R"(b"q)"};
    Request->Params = {{"1", {"现代"}}, {"2", {"红", "白"}}};
    Request->SortType = ELibrarySortType::Hot;
    const Json Reply{{"err_code", 0},
                     {"count", 3},
                     {"data", Json::array({Model("1", {{"collect", {{"collect_id", "5"}, {"dir_id", "0"}}}}),
                                           Model("2", {{"type", "01"}, {"logo", "#fff"}, {"collect", "no"}}), 7,
                                           Model("3", {{"downloads", 12}, {"logo", "plain.png"}})})}};
    ASSERT_EQ(Answer(Reply, Library().LoadContentClass(Request)).ErrCode, 0);
    EXPECT_THAT(LastForm(),
                ElementsAre(std::pair<QString, QString>{"class_id", "9"}, std::pair<QString, QString>{"curr_page", "1"},
                            std::pair<QString, QString>{"page_count", "20"}, std::pair<QString, QString>{"name", "椅"},
                            std::pair<QString, QString>{"brands", R"(["3","b\"q"])"},
                            std::pair<QString, QString>{"params", R"({"1":["现代"],"2":["红","白"]})"},
                            std::pair<QString, QString>{"sort", "hot"}));

    const auto& List = Library().LoadContentList;
    ASSERT_EQ(List.size(), 3U);
    EXPECT_EQ(Library().ContentCount, 3);
    EXPECT_EQ(List[0]->DirType, ELibraryDirType::Model);
    EXPECT_TRUE(List[0]->bIsModel);
    EXPECT_EQ(List[0]->Icon, "small.png");
    EXPECT_EQ(List[0]->BigIcon, "small.png");
    EXPECT_EQ(List[0]->CollectID + "/" + List[0]->DirID, "5/0");
    EXPECT_FALSE(List[1]->bIsModel);
    EXPECT_EQ(List[1]->Icon, "#fff");
    EXPECT_TRUE(List[1]->CollectID.isEmpty());
    EXPECT_EQ(List[2]->Downloads, "12");
    EXPECT_TRUE(List[2]->Icon.isEmpty());
}

TEST_F(LibraryModule, LaterPagesAppendWithoutRepeatsAndFailuresLeaveTheListAlone)
{
    ASSERT_EQ(Answer({{"err_code", 0}, {"count", 45}, {"data", Json::array({Model("1"), Model("2")})}},
                     Library().LoadContentClass(ClassPage(1)))
                  .ErrCode,
              0);
    EXPECT_EQ(Library().GetNextPage(), 1);
    // A short page moved the next one, which repeats a record.
    ASSERT_EQ(Answer({{"err_code", 0}, {"data", Json::array({Model("2"), Model("3")})}},
                     Library().LoadContentClass(ClassPage(2)))
                  .ErrCode,
              0);
    EXPECT_THAT(ListedIds(), ElementsAre("1", "2", "3"));
    EXPECT_EQ(Library().ContentCount, 45);

    EXPECT_EQ(Answer({{"err_code", 500}, {"err_msg", "忙"}}, Library().LoadContentClass(ClassPage(2))).ErrMsg, "忙");
    EXPECT_THAT(ListedIds(), ElementsAre("1", "2", "3"));
    ASSERT_EQ(Answer({{"err_code", 0}, {"count", 0}, {"data", Json::array()}}, Library().LoadContentClass(ClassPage(1)))
                  .ErrCode,
              0);
    EXPECT_TRUE(ListedIds().empty());
    EXPECT_EQ(Library().ContentCount, 0);
}

TEST_F(LibraryModule, AReplyToAListingThatWasLeftIsDropped)
{
    auto Left = ClassPage(1, "9");
    auto LeftPage = ClassPage(2, "9");
    const Json Page{
        {"err_code", 0}, {"count", 30}, {"data", Json::array({Model("9")})}, {"modules", Json::array({Model("9")})}};
    Server.Reply = ScriptedServer::Http(Page.dump().c_str());
    int Delivered = 0;
    const auto Record = [&](NetResponse& /*Reply*/) { ++Delivered; };
    Library().LoadContentClass(Left).Bind(this, Record);
    Library().LoadContentClass(LeftPage).Bind(this, Record);
    auto Shown = std::make_shared<LibraryFavoriteResponse>();
    Shown->DirID = "0";
    Library().LoadContentFavorite(Shown).Bind(this, Record);
    WaitUntil([&] { return Delivered == 3; });
    EXPECT_TRUE(Left->bSuperseded);
    EXPECT_TRUE(LeftPage->bSuperseded);
    EXPECT_FALSE(Shown->bSuperseded);
    ASSERT_EQ(Library().LoadContentList.size(), 1U);
    EXPECT_EQ(Library().LoadContentList[0]->DirType, ELibraryDirType::Favorite);
    EXPECT_EQ(LastBody(), Json({{"dir_id", "0"}, {"curr_page", "1"}, {"page_count", "20"}}));
}

TEST_F(LibraryModule, AFavouritePageKeepsTheFirstNameOfEachClass)
{
    auto Request = std::make_shared<LibraryFavoriteResponse>();
    Request->DirID = "4";
    Request->ClassID = "9";
    Request->Name = "灯";
    const Json Reply{{"err_code", 0},
                     {"count", 1},
                     {"modules", Json::array({Model("1", {{"collect_id", "8"}, {"dir_id", "4"}})})},
                     {"class", Json::array({{{"class_id", "9"}, {"class_name", "椅"}},
                                            3,
                                            {{"class_id", "9"}, {"class_name", "凳"}},
                                            {{"class_id", "10"}, {"class_name", "灯"}}})}};
    ASSERT_EQ(Answer(Reply, Library().LoadContentFavorite(Request)).ErrCode, 0);
    EXPECT_EQ(LastBody(),
              Json::parse(R"({"dir_id":"4","curr_page":"1","page_count":"20","class_id":"9","name":"灯"})"));
    EXPECT_EQ(Request->ClassNames, (StringMap<QString>{{"9", "椅"}, {"10", "灯"}}));
    EXPECT_EQ(Library().LoadContentList.at(0)->CollectID, "8");
}

TEST_F(LibraryModule, OnlyGoodDetailsAreCachedAndOnlyTheLatestQuestionIsAnswered)
{
    std::vector<std::pair<QString, std::optional<QString>>> Answers;
    const auto Listen = [&](const QString& Id, const FLibraryDetail* Detail) {
        Answers.emplace_back(Id, Detail ? std::optional(Detail->Path) : std::nullopt);
    };

    Server.Reply = ScriptedServer::Http(R"({"err_code":404,"err_msg":"没有"})");
    Library().GetDetail("1").Bind(this, Listen);
    WaitUntil([&] { return !Answers.empty(); });
    EXPECT_EQ(Answers.back(), (std::pair<QString, std::optional<QString>>("1", std::nullopt)));
    EXPECT_EQ(Library().DetailCache.count("1"), 0U);

    // The designer clicks one model and then another before the first answer comes.
    Server.Reply = ScriptedServer::Http(R"({"err_code":0,"sn":"A","type":"1","source":"1","path":"/Models/A"})");
    Library().GetDetail("1").Bind(this, Listen);
    Library().GetDetail("2").Bind(this, Listen);
    WaitUntil([&] { return Library().DetailCache.size() == 2; });
    ASSERT_EQ(Answers.size(), 2U);
    EXPECT_EQ(Answers.back().first, "2");

    const std::size_t Requests = Server.Requests.size();
    Library().GetDetail("1").Bind(this, Listen);
    EXPECT_EQ(Answers.size(), 2U) << "answered during the call";
    Advance(0.25F);
    EXPECT_EQ(Answers.back(), (std::pair<QString, std::optional<QString>>("1", "/Models/A")));
    EXPECT_EQ(Server.Requests.size(), Requests);
}

Json ClassReply()
{
    return Json::parse(R"({"err_code":0,
        "class":[{"id":"8","name":"家具","params":["1","2"],"brands":["1"],"c":[
            {"id":"9","name":"椅","c":[{"id":"8","name":"重复"}]}, 5]}],
        "params":{"a":{"param_id":"1","param_name":"风格","param_enums":["现代"]},
                  "b":{"param_id":"2","param_name":"颜色","param_type":2,"param_enums":{"红":"#FF0000"}},
                  "c":{"param_id":"1","param_name":"样式","param_type":"1","param_enums":["中式"]}, "d":4},
        "brands":{"1":{"brand_id":"1","name":"北欧","logo":"b.png"}}})");
}

TEST_F(LibraryModule, TheDirectoryLoadReadsTreesAndAFailureIsRememberedWithAText)
{
    std::vector<QString> Ends;
    Server.Reply = ScriptedServer::Http(ClassReply().dump().c_str());
    Library().LoadDir().Bind(this, [&](const QString& Error) { Ends.push_back(Error); });
    WaitUntil([&] { return Server.Requests.size() >= 3; });
    Server.Reply = ScriptedServer::Http(R"({"err_code":0,"dirs":[{"dir_id":"3","dir_name":"客厅",
        "create_date":"2026-02-30 10:00:00"},{"dir_id":"4","dir_name":"书房","create_date":"2026-02-03 10:00:00"}]})");
    WaitUntil([&] { return Server.Requests.size() >= 4; });
    Server.Reply = ScriptedServer::Http(R"({"err_code":0,"dirs":[{"dir_id":"1","dir_name":"上","childs":[
        {"dir_id":"2","dir_name":"下","childs":[]}]}]})");
    WaitUntil([&] { return !Ends.empty(); });
    EXPECT_THAT(Ends, ElementsAre(""));
    EXPECT_FALSE(Library().NeedsDirLoad());
    EXPECT_TRUE(Last().Body.isEmpty());

    const FLibraryDirData& Data = *Library().DirData;
    const FLibraryClassData& Models = Data.ModelClass;
    ASSERT_EQ(Models.Classes.size(), 1U);
    const auto& Chairs = Models.Classes[0]->Children.at(0);
    EXPECT_EQ(Chairs->Parent.lock(), Models.Classes[0]);
    EXPECT_EQ(Chairs->Children.at(0)->ID, "8");
    EXPECT_EQ(Library().ClassIndex.at("8"), Models.Classes[0]);
    EXPECT_EQ(Models.Params.size(), 2U);
    EXPECT_EQ(Models.Params.at("1").Enums, std::vector<QString>{"中式"});
    EXPECT_EQ(Models.Params.at("2").ColorEnums.at("红"), (FLinearColor{1, 0, 0, 1}));
    EXPECT_EQ(Models.Brands.at("1").Name, "北欧");
    ASSERT_EQ(Data.FavoriteDirs.size(), 2U);
    EXPECT_FALSE(Data.FavoriteDirs[0]->CreateDate.isValid());
    EXPECT_EQ(Data.FavoriteDirs[1]->CreateDate.date(), QDate(2026, 2, 3));
    EXPECT_EQ(Data.PrivateDirs.at(0)->Children.at(0)->Parent.lock(), Data.PrivateDirs[0]);

    // A failure without a message still says that it failed, and the next showing loads again.
    Server.Reply = ScriptedServer::Http(R"({"err_code":500})");
    Library().LoadDir().Bind(this, [&](const QString& Error) { Ends.push_back(Error); });
    WaitUntil([&] { return Ends.size() == 2; });
    EXPECT_FALSE(Ends.back().isEmpty());
    EXPECT_TRUE(Library().NeedsDirLoad());
    EXPECT_TRUE(Library().DirData->MaterialClass.Classes.empty());
}

TEST_F(LibraryModule, FavouriteOperationsKeepFoldersAndListedRecordsInStep)
{
    Library().DirData = std::make_shared<FLibraryDirData>();
    const auto Run = [&](const Json& Reply, NetCallback& OnCall) { return Answer(Reply, OnCall).ErrCode; };

    ASSERT_EQ(Run({{"err_code", 0}, {"dir_id", "12"}}, Library().CreateCollectDir("卧室")), 0);
    EXPECT_EQ(LastBody(), Json({{"dir_name", "卧室"}}));
    ASSERT_EQ(Run({{"err_code", 0}}, Library().RenameCollectDir("12", "主卧")), 0);
    EXPECT_EQ(Library().DirData->FavoriteDirs.at(0)->DirName, "主卧");
    EXPECT_EQ(Run({{"err_code", 404}, {"err_msg", "没有"}}, Library().DeleteCollectDir("12")), 404);
    EXPECT_EQ(LastBody(), Json({{"dir_id", "12"}, {"delete_type", "1"}}));
    EXPECT_EQ(Library().DirData->FavoriteDirs.size(), 1U);
    ASSERT_EQ(Run({{"err_code", 0}}, Library().DeleteCollectDir("12")), 0);
    EXPECT_TRUE(Library().DirData->FavoriteDirs.empty());

    const auto Listed = [](const char* Id, ELibraryDirType Type, const char* Collect) {
        auto Content = std::make_shared<ULibraryContent>();
        Content->ModuleID = Id;
        Content->DirType = Type;
        Content->CollectID = Collect;
        return Content;
    };
    Library().LoadContentList = {Listed("1", ELibraryDirType::Model, ""), Listed("1", ELibraryDirType::Model, ""),
                                 Listed("2", ELibraryDirType::Favorite, "30"),
                                 Listed("3", ELibraryDirType::Model, "30")};
    ASSERT_EQ(Run({{"err_code", 0}, {"collect_id", "31"}, {"dir_id", "12"}}, Library().AddModuleCollect("12", "1")), 0);
    EXPECT_EQ(Library().LoadContentList[0]->CollectID, "31");
    EXPECT_TRUE(Library().LoadContentList[1]->CollectID.isEmpty());
    ASSERT_EQ(Run({{"err_code", 0}}, Library().DeleteCollect("30")), 0);
    EXPECT_EQ(LastBody(), Json::parse(R"({"collect_ids":["30"]})"));
    EXPECT_THAT(ListedIds(), ElementsAre("1", "1", "3"));
    EXPECT_TRUE(Library().LoadContentList[2]->CollectID.isEmpty());
}

TEST_F(LibraryModule, PrivateFoldersAreFoundTopLevelFirst)
{
    auto Data = std::make_shared<FLibraryDirData>();
    const auto Dir = [](const char* Id, const std::shared_ptr<FLibraryPrivateDir>& Parent = nullptr) {
        auto Made = std::make_shared<FLibraryPrivateDir>(FLibraryPrivateDir{Id, Id, {}, Parent, {}});
        if (Parent)
            Parent->Children.push_back(Made);
        return Made;
    };
    const auto Top = Dir("1");
    const auto Nested = Dir("5", Top);
    Dir("6", Nested);
    const auto SecondTop = Dir("5");
    Data->PrivateDirs = {Top, SecondTop};
    Library().DirData = Data;
    const auto Run = [&](const Json& Reply, NetCallback& OnCall) { return Answer(Reply, OnCall).ErrCode; };

    ASSERT_EQ(Run({{"err_code", 0}}, Library().RenamePrivateDir("5", "改")), 0);
    EXPECT_EQ(SecondTop->DirName, "改");
    EXPECT_EQ(Nested->DirName, "5");

    auto& Created = Library().CreatePrivateDir("", "新");
    EXPECT_EQ(Run({{"err_code", 0}, {"dir_id", "20"}}, Created), 0);
    EXPECT_EQ(LastBody(), Json({{"parent_dir_id", "0"}, {"dir_name", "新"}}));
    EXPECT_EQ(Data->PrivateDirs.back()->DirID, "20");
    ASSERT_EQ(Run({{"err_code", 0}, {"dir_id", "21"}}, Library().CreatePrivateDir("1", "子")), 0);
    EXPECT_EQ(Top->Children.back()->Parent.lock(), Top);
    ASSERT_EQ(Run({{"err_code", 0}, {"dir_id", "22"}}, Library().CreatePrivateDir("99", "无")), 0);
    EXPECT_EQ(Data->PrivateDirs.back()->DirID, "22");

    ASSERT_EQ(Run({{"err_code", 0}}, Library().DeletePrivateDir("1")), 0);
    EXPECT_EQ(Data->PrivateDirs.size(), 3U);
    EXPECT_EQ(Data->PrivateDirs.front(), SecondTop);
}

} // namespace
