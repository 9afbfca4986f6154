#include "Tests/Service/Support/ServiceFixture.h"

#include <QDate>

namespace {

class ServiceUserCenter : public ServiceFixture {
protected:
    std::vector<std::string> NamesIn(const Json& Parameters) const
    {
        return Column(Ann.Call("fileList", Parameters).at("files"), "name");
    }

    Json Bin() const { return Ann.Call("recycleList", {{"curr_page", "1"}, {"page_count", "20"}}).at("files"); }
    Json Tree() const { return Ann.Call("dirQuery", {{"dir_type", "1"}}).at("dirs"); }
    Json Everything() const { return {Tree(), Bin(), Ann.Call("fileList", {{"name", "%"}, {"page_count", "99"}})}; }

    void Restore(const Json& Entry) const
    {
        EXPECT_THAT(Ann.Call("recycleFiles", {{"recycle_ids", {Entry.at("recycle_id")}}}), Succeeds());
    }
};

} // namespace

TEST_F(ServiceUserCenter, ASolutionComesBackUnchangedAndAnUpdateChangesOnlyWhatItSends)
{
    using namespace std::string_literals;
    const std::string Text = "客厅 \"'\\\r\n\0 end"s;
    const std::string Name = "a/b <i>'); DROP TABLE items;--";
    const Json Id = Save("first", "1", Text);

    EXPECT_EQ(Ann.Call("fileUpdate", {{"file_id", Id}, {"name", Name}})["files"]["name"], Name);
    EXPECT_EQ(Ann.Call("fileDetail", {{"file_id", Id}})["files"]["file"], Text);
    EXPECT_EQ(Ann.Call("fileUpdate", {{"file_id", Id}, {"logo", "CAD/b.png"}, {"file", "v2"}})["files"]["file_id"], Id);

    const Json Folder = MakeFolder("copies");
    EXPECT_THAT(Ann.Call("fileCopy", {{"file_ids", {Id}}, {"dir_id", Folder}}), Succeeds());
    Ann.Call("fileUpdate", {{"file_id", Id}, {"file", "v3"}});
    Json Copy = Ann.Call("fileList", PageOf(Folder)).at("files").at(0);
    EXPECT_EQ(Ann.Call("fileDetail", {{"file_id", Copy["file_id"]}})["files"]["file"], "v2");
    EXPECT_EQ(Json::array({Copy["name"], Copy["logo"], Copy["size"], Copy["dir_id"], Copy["zip_type"]}),
              Json::array({Name, "CAD/b.png", 2, Folder, "gzip"}));
    EXPECT_THAT(Copy["update_date"].get<std::string>(), testing::MatchesRegex("20..-..-.. ..:..:.."));
}

TEST_F(ServiceUserCenter, ListsSortSearchAndPage)
{
    for (const char* Name : {"b", "C 100%", "a"})
        Save(Name);
    Save("elsewhere", MakeFolder("folder"));
    EditRecords([](Transaction& Db) { Db.Run("UPDATE items SET created = 7, updated = id % 3"); });

    const std::map<std::string, std::vector<std::string>> NamesByOrder{{"name", {"a", "b", "C 100%"}},
                                                                       {"name desc", {"C 100%", "b", "a"}},
                                                                       {"create_date", {"b", "C 100%", "a"}},
                                                                       {"create_date desc", {"a", "C 100%", "b"}},
                                                                       {"update_date", {"a", "b", "C 100%"}},
                                                                       {"update_date desc", {"C 100%", "b", "a"}},
                                                                       {"", {"C 100%", "b", "a"}}};
    for (const auto& [Order, Names] : NamesByOrder)
        EXPECT_EQ(NamesIn(PageOf("1", {{"order", Order}})), Names) << Order;

    const Json SecondPage = PageOf("1", {{"curr_page", "2"}, {"page_count", "2"}});
    EXPECT_THAT(NamesIn(SecondPage), ElementsAre("C 100%"));
    EXPECT_EQ(Ann.Call("fileList", SecondPage)["count"], 3);
    for (const char* Search : {"c", "%"})
        EXPECT_THAT(NamesIn(PageOf("1", {{"name", Search}})), ElementsAre("C 100%"));
    EXPECT_THAT(NamesIn({{"name", "%"}, {"page_count", "30"}, {"order", "name"}}),
                ElementsAre("a", "b", "C 100%", "elsewhere"));
}

TEST_F(ServiceUserCenter, EachKindHasItsOwnListDetailAndDeletion)
{
    // A moulding's logo is the path of its outline, which its rows and tiles draw.
    Json Moulding =
        Ann.Call("toplineCreate", {{"dir_id", "4"}, {"name", "cove"}, {"logo", "M0 0L9 9"}, {"file", "profile"}});
    const Json MouldingId = Moulding["toplines"]["topline_id"];
    EXPECT_EQ(Moulding["toplines"]["logo"], "M0 0L9 9");
    const Json TemplateId = Ann.Call("cadModulesCreate", {{"dir_id", "5"}, {"name", "shelf"}, {"file", "boards"}})
                                .at("modules")
                                .at("module_id");
    EXPECT_THAT(Ann.Call("toplineCreate", {{"dir_id", "1"}, {"name", "in the solutions"}, {"file", "x"}}),
                FailsWith(404));
    EXPECT_THAT(Ann.Call("cadModulesCreate", {{"dir_id", "5"}, {"name", "empty"}, {"file", ""}}), FailsWith(400));
    EXPECT_THAT(Visitor.Call("toplineCreate", {{"dir_id", "4"}, {"name", "cove"}, {"file", "profile"}}),
                FailsWith(44444));
    EXPECT_THAT(Ann.Call("materialCreate", NewSolution("oak", "2", "grain")), Succeeds());
    const Json MaterialId = Ann.Call("materialList", PageOf("2")).at("materials").at(0).at("material_id");
    EXPECT_EQ(Ann.Call("materialDetail", {{"material_id", MaterialId}})["materials"]["file"], "grain");
    EXPECT_THAT(Column(Ann.Call("toplineList", PageOf("4"))["toplines"], "topline_id"), ElementsAre(MouldingId));
    EXPECT_THAT(Column(Ann.Call("cadModulesList", PageOf("5"))["modules"], "module_id"), ElementsAre(TemplateId));

    EXPECT_THAT(Ann.Call("materialDelete", {{"material_ids", {MaterialId}}}), Succeeds());
    EXPECT_THAT(Ann.Call("moduleDelete", {{"module_ids", {TemplateId}}}), Succeeds());
    EXPECT_THAT(Column(Bin(), "rela_type"), ElementsAre("模板", "材质"));
    EXPECT_EQ(Ann.Call("cadModulesList", PageOf("5"))["count"], 0);

    // The viewer of a share needs these two, and must get nothing else through them.
    EXPECT_EQ(Visitor.Call("toplineDetail", {{"topline_id", MouldingId}})["toplines"]["file"], "profile");
    EXPECT_EQ(Visitor.Call("cadModulesDetail", {{"module_id", TemplateId}})["modules"]["file"], "boards");
    EXPECT_THAT(Visitor.Call("cadModulesDetail", {{"module_id", Save("private")}}), FailsWith(404));
}

TEST_F(ServiceUserCenter, ADeletedFolderComesBackWholeButWithoutWhatWasDeletedBefore)
{
    const Json Outer = MakeFolder("outer");
    const Json Inner = MakeFolder("inner", Outer);
    EXPECT_EQ(Ann.Call("dirUpdate", {{"dir_id", Inner}, {"dir_name", "renamed"}})["dir_name"], "renamed");
    EXPECT_EQ(Tree()[0]["childs"][0]["dir_name"], "renamed");
    const Json Kept = Save("kept", Inner);
    Ann.Call("fileDelete", {{"file_ids", {Save("dropped", Inner)}}});
    const Json Before = Everything();

    EXPECT_THAT(Ann.Call("dirDelete", {{"dir_id", Outer}, {"force", "1"}}), Succeeds());
    EXPECT_THAT(Tree(), IsEmpty());
    EXPECT_THAT(Ann.Call("fileDetail", {{"file_id", Kept}}), FailsWith(404));
    EXPECT_THAT(Ann.Call("fileCreate", NewSolution("lost", Inner)), FailsWith(404));
    EXPECT_THAT(Column(Bin(), "rela_logo"), ElementsAre("", "CAD/a.png"));

    Restore(Bin()[0]);
    EXPECT_EQ(Everything(), Before);
    Restore(Bin()[0]);
    EXPECT_THAT(NamesIn(PageOf(Inner)), ElementsAre("dropped", "kept"));
}

TEST_F(ServiceUserCenter, WhatLostItsFolderComesBackAtTheRoot)
{
    const Json Outer = MakeFolder("outer");
    Ann.Call("fileDelete", {{"file_ids", {Save("file", Outer)}}});
    Ann.Call("dirDelete", {{"dir_id", MakeFolder("inner", Outer)}, {"force", "1"}});
    Ann.Call("dirDelete", {{"dir_id", Outer}, {"force", "1"}});

    Restore(Bin()[2]);
    Restore(Bin()[1]);
    EXPECT_THAT(NamesIn(PageOf("1")), ElementsAre("file"));
    EXPECT_THAT(Column(Tree(), "dir_name"), ElementsAre("inner"));
}

TEST_F(ServiceUserCenter, AShareOpensWithoutACookieThroughItsLastDayUnlessTheSolutionIsDeleted)
{
    const Json Id = Save("shared");
    const auto ShareUntil = [&](int Days) {
        const QString Day = QDate::currentDate().addDays(Days).toString(Qt::ISODate);
        return Ann.Call("renderShare", {{"file_id", Id}, {"exp_date", Day}}).at("share_code");
    };
    const auto View = [&](const Json& Code) { return Visitor.Call("renderShareView", {{"share_code", Code}}); };
    const Json Code = Ann.Call("renderShare", {{"file_id", Id}}).at("share_code");

    EXPECT_THAT(Code.get<std::string>(), testing::MatchesRegex("[0-9A-Za-z]{8}"));
    EXPECT_EQ(View(Code)["files"],
              (Json{{"file_id", Id}, {"name", "shared"}, {"logo", "CAD/a.png"}, {"file", "text"}}));
    EXPECT_THAT(View(ShareUntil(1)), Succeeds());
    EXPECT_THAT(View(ShareUntil(-1)), FailsWith(404));
    EXPECT_THAT(View("nothing"), FailsWith(404));
    Ann.Call("fileDelete", {{"file_ids", {Id}}});
    EXPECT_THAT(View(Code), FailsWith(404));
}

TEST_F(ServiceUserCenter, AnotherUsersIdsAreRefusedAndChangeNothing)
{
    const Json Folder = MakeFolder("folder");
    const Json File = Save("file", Folder);
    Ann.Call("fileDelete", {{"file_ids", {Save("deleted")}}});
    const Json Before = Everything();
    const ServiceClient Bob = SignedIn("bob");
    const Json BobsFile = Bob.Call("fileCreate", NewSolution("own"))["files"]["file_id"];

    const std::vector<std::pair<std::string, Json>> Attempts{
        {"fileDetail", {{"file_id", File}}},
        {"fileUpdate", {{"file_id", File}, {"file", "mine"}}},
        {"fileDelete", {{"file_ids", Json::array({BobsFile, File})}}},
        {"fileCopy", {{"file_ids", {File}}, {"dir_id", "1"}}},
        {"fileCopy", {{"file_ids", {BobsFile}}, {"dir_id", Folder}}},
        {"fileCreate", NewSolution("mine", Folder)},
        {"fileList", PageOf(Folder)},
        {"renderShare", {{"file_id", File}}},
        {"dirCreate", {{"parent_dir_id", Folder}, {"dir_name", "mine"}}},
        {"dirUpdate", {{"dir_id", Folder}, {"dir_name", "mine"}}},
        {"dirDelete", {{"dir_id", Folder}, {"force", "1"}}},
        {"updateCollectDir", {{"dir_id", Folder}, {"dir_name", "mine"}}},
        {"deletePrivateModuleDir", {{"dir_id", Folder}}},
        {"recycleFiles", {{"recycle_ids", {Bin()[0]["recycle_id"]}}}},
    };
    for (const auto& [Action, Parameters] : Attempts) {
        EXPECT_THAT(Bob.Call(Action, Parameters), FailsWith(404)) << Action;
        EXPECT_THAT(Visitor.Call(Action, Parameters), FailsWith(44444)) << Action;
    }
    EXPECT_EQ(Everything(), Before);
    EXPECT_THAT(Column(Bob.Call("fileList", PageOf("1"))["files"], "name"), ElementsAre("own"));
}

TEST_F(ServiceUserCenter, BadInputGetsTheEnvelopesErrorAndChangesNothing)
{
    ASSERT_EQ(Save("file"), "1");
    const Json Before = Everything();
    const std::string Nested = std::string(100'000, '[') + std::string(100'000, ']');

    const std::vector<std::tuple<std::string, std::string, int>> Requests{
        {"noSuchAction", "{}", 404},
        {"fileUpdate", R"({"file_id":"1","name":)", 400},
        {"fileUpdate", R"(["1"])", 400},
        {"fileUpdate", R"({"file_id":1,"name":"x"})", 400},
        {"fileUpdate", R"({"file_id":"1 OR 1","name":"x"})", 400},
        {"fileUpdate", R"({"file_id":"4294967297","name":"x"})", 400},
        {"fileUpdate", R"({"file_id":"1","name":"  "})", 400},
        {"fileUpdate", R"({"file_id":"1","name":"x","file":""})", 400},
        {"fileUpdate", R"({"name":)" + Nested + R"(,"file_id":"1"})", 400},
        {"fileDelete", R"({"file_ids":"1"})", 400},
        {"fileDelete", R"({"file_ids":["1",2]})", 400},
        {"fileCreate", NewSolution("in the materials' root", "2").dump(), 404},
        {"fileList", PageOf("1", {{"order", "name; DROP TABLE items"}}).dump(), 400},
        {"fileList", PageOf("1", {{"curr_page", "0"}}).dump(), 400},
        {"dirDelete", R"({"dir_id":"1","force":"1"})", 404},
        {"dirQuery", R"({"dir_type":"99"})", 404},
        {"renderShare", R"({"file_id":"1","exp_date":"2030-02-30"})", 400},
        {"setCfg", Json{{"value", std::string(1 << 20, 'x')}}.dump(), 413},
    };
    for (const auto& [Action, Body, Code] : Requests)
        EXPECT_THAT(Ann.Post("/Velora-" + Action, Body).Envelope(), FailsWith(Code)) << Body.substr(0, 80);
    EXPECT_THAT(Ann.Get("/Velora-logout").Envelope(), FailsWith(404));
    EXPECT_EQ(Everything(), Before);
}
