#include "Service/Store/Catalogue.h"
#include "Tests/Service/Support/ServiceFixture.h"

namespace {

class ServiceLibrary : public ServiceFixture {
protected:
    void SetUp() override
    {
        EditRecords([&](Transaction& Db) {
            const qint64 Brand = Catalogue::AddBrand(Db, "北欧", "CAD/brand.png");
            const qint64 Style = Catalogue::AddParam(Db, "风格", Json::array({"现代", "中式"}));
            const qint64 Color = Catalogue::AddParam(Db, "颜色", {{"红", "#FF0000"}, {"白", "#FFFFFF"}});
            const qint64 Furniture = Catalogue::AddClass(Db, {.Id = 8, .Name = "家具", .Logo = "CAD/f.png"});
            const qint64 Chairs = Catalogue::AddClass(
                Db, {.ParentId = Furniture, .Name = "椅", .ParamIds = {Style, Color}, .BrandIds = {Brand}});
            const qint64 Tiles = Catalogue::AddClass(Db, {.Type = EModuleType::Material, .Name = "瓷砖"});
            Catalogue::AddModule(Db, {.ClassId = Chairs,
                                      .BrandId = Brand,
                                      .Name = "Armchair",
                                      .SN = "A1",
                                      .Path = "/Models/Chair01",
                                      .ParamValues = {{Style, "现代"}, {Color, "红"}}});
            Catalogue::AddModule(Db,
                                 {.ClassId = Chairs, .Name = "Stool", .ParamValues = {{Style, "中式"}, {Color, "红"}}});
            Catalogue::AddModule(Db, {.ClassId = Furniture, .Name = "Table"});
            Catalogue::AddModule(Db, {.Type = EModuleType::Material, .ClassId = Tiles, .Name = "Marble"});
        });
    }

    static Json ListModules(const ServiceClient& Client, std::vector<FRawFormPart> Fields)
    {
        Fields.insert(Fields.begin(), {{"curr_page", "1"}, {"page_count", "20"}});
        return Client.PostForm("/Velora-modulesList", Fields).Envelope();
    }
};

} // namespace

TEST_F(ServiceLibrary, EachCatalogueIsATreeWithItsOwnFiltersAndBrands)
{
    EXPECT_EQ(Visitor.Call("modulesClassList", {{"class_type", "1"}}), Json::parse(R"({"err_code": 0,
        "class": [{"id": "8", "name": "家具", "logo": "CAD/f.png", "params": [], "brands": [], "c": [
            {"id": "9", "name": "椅", "logo": "", "params": ["1", "2"], "brands": ["1"], "c": []}]}],
        "params": {
            "1": {"param_id": "1", "param_name": "风格", "param_type": 1, "param_enums": ["现代", "中式"]},
            "2": {"param_id": "2", "param_name": "颜色", "param_type": 2,
                  "param_enums": {"红": "#FF0000", "白": "#FFFFFF"}}},
        "brands": {"1": {"brand_id": "1", "name": "北欧", "logo": "CAD/brand.png"}}})"));
    const Json Materials = Visitor.Call("modulesClassList", {{"class_type", "2"}});
    EXPECT_THAT(Column(Materials["class"], "name"), ElementsAre("瓷砖"));
    EXPECT_EQ(Materials["params"], Json::object());
}

TEST_F(ServiceLibrary, AClassListIncludesSubClassesAndHonoursEveryFilter)
{
    const std::vector<std::pair<std::vector<FRawFormPart>, std::vector<std::string>>> Cases{
        {{{"class_id", ""}}, {"Armchair", "Stool", "Table", "Marble"}},
        {{{"class_id", "8"}}, {"Armchair", "Stool", "Table"}},
        {{{"class_id", "9"}}, {"Armchair", "Stool"}},
        {{{"class_id", "8"}, {"name", "STOO"}}, {"Stool"}},
        {{{"class_id", "8"}, {"brands", R"(["1"])"}}, {"Armchair"}},
        {{{"class_id", "8"}, {"params", R"({"1":["现代","中式"],"2":[]})"}}, {"Armchair", "Stool"}},
        {{{"class_id", "8"}, {"params", R"({"1":["中式"],"2":["红"]})"}}, {"Stool"}},
        {{{"class_id", "8"}, {"params", R"({"1":["中式"],"2":["白"]})"}}, {}},
        {{{"path", "/Models/Chair01"}}, {"Armchair"}},
        {{{"path", "/Models/Chair"}}, {}},
    };
    for (const auto& [Fields, Names] : Cases) {
        const Json Reply = ListModules(Visitor, Fields);
        EXPECT_EQ(Column(Reply.at("data"), "name"), Names) << Fields.back().Value;
        EXPECT_EQ(Reply["count"], Names.size());
    }
    EXPECT_THAT(ListModules(Visitor, {{"params", R"({"1":"现代"})"}}), FailsWith(400));

    EXPECT_EQ(Ann.Call("modulesDetail", {{"module_id", "1"}}),
              (Json{{"err_code", 0}, {"sn", "A1"}, {"type", "1"}, {"source", "1"}, {"path", "/Models/Chair01"}}));
    EXPECT_EQ(ListModules(Visitor, {})["data"][0]["downloads"], "1");
}

TEST_F(ServiceLibrary, AClassListIsSortedByTheChosenOrder)
{
    for (int Times = 0; Times < 2; ++Times)
        Ann.Call("modulesDetail", {{"module_id", "2"}});
    Ann.Call("modulesDetail", {{"module_id", "3"}});
    const std::vector<std::pair<std::string, std::vector<std::string>>> Cases{
        {"", {"Armchair", "Stool", "Table"}},
        {"new", {"Table", "Stool", "Armchair"}},
        {"hot", {"Stool", "Table", "Armchair"}},
    };
    for (const auto& [Sort, Names] : Cases) {
        std::vector<FRawFormPart> Fields{{"class_id", "8"}};
        if (!Sort.empty())
            Fields.push_back({"sort", Sort});
        EXPECT_EQ(Column(ListModules(Visitor, Fields).at("data"), "name"), Names) << Sort;
    }
    EXPECT_THAT(ListModules(Visitor, {{"sort", "oldest"}}), FailsWith(400));
}

TEST_F(ServiceLibrary, FavoritesLieInOneFolderOfOneUser)
{
    const Json Folder = Ann.Call("createCollectDir", {{"dir_name", "客厅"}}).at("dir_id");
    EXPECT_THAT(Ann.Call("updateCollectDir", {{"dir_id", Folder}, {"dir_name", "卧室"}}), Succeeds());
    EXPECT_THAT(Column(Ann.Call("queryCollectDir", {{"order", "dir_name"}})["dirs"], "dir_name"), ElementsAre("卧室"));
    Ann.Call("createModuleCollect", {{"dir_id", "0"}, {"module_id", "1"}});
    const Json Moved = Ann.Call("createModuleCollect", {{"dir_id", Folder}, {"module_id", "1"}}).at("collect_id");
    const Json Table = Ann.Call("createModuleCollect", {{"dir_id", Folder}, {"module_id", "3"}}).at("collect_id");

    EXPECT_EQ(Ann.Call("queryModuleCollect", PageOf("0"))["count"], 0);
    const Json Chairs = Ann.Call("queryModuleCollect", PageOf(Folder, {{"class_id", "9"}}));
    EXPECT_THAT(Column(Chairs.at("modules"), "name"), ElementsAre("Armchair"));
    EXPECT_THAT(Column(Chairs.at("class"), "class_name"), ElementsAre("家具", "椅"));
    EXPECT_EQ(ListModules(Ann, {})["data"][0]["collect"], (Json{{"collect_id", Moved}, {"dir_id", Folder}}));

    const ServiceClient Bob = SignedIn("bob");
    EXPECT_FALSE(ListModules(Bob, {})["data"][0].contains("collect"));
    EXPECT_THAT(Bob.Call("deleteModuleCollect", {{"collect_ids", {Moved}}}), FailsWith(404));
    EXPECT_THAT(Bob.Call("createModuleCollect", {{"dir_id", Folder}, {"module_id", "2"}}), FailsWith(404));
    EXPECT_THAT(Bob.Call("deleteCollectDir", {{"dir_id", Folder}, {"delete_type", "1"}}), FailsWith(404));

    EXPECT_THAT(Ann.Call("deleteModuleCollect", {{"collect_ids", {Table}}}), Succeeds());
    EXPECT_EQ(Ann.Call("queryModuleCollect", PageOf(Folder))["count"], 1);
    EXPECT_THAT(Ann.Call("deleteCollectDir", {{"dir_id", Folder}, {"delete_type", "1"}}), Succeeds());
    EXPECT_FALSE(ListModules(Ann, {})["data"][0].contains("collect"));
}

TEST_F(ServiceLibrary, PrivateModelsAreTheirOwnersAloneAndOutliveTheirFolder)
{
    const Json Outer = Ann.Call("createPrivteModuleDir", {{"parent_dir_id", "0"}, {"dir_name", "outer"}}).at("dir_id");
    const Json Inner =
        Ann.Call("createPrivteModuleDir", {{"parent_dir_id", Outer}, {"dir_name", "inner"}}).at("dir_id");
    Ann.Call("updatePrivteModuleDir", {{"dir_id", Inner}, {"dir_name", "renamed"}});
    EXPECT_EQ(Ann.Call("queryPriviteModuleDirs")["dirs"][0]["childs"][0]["dir_name"], "renamed");
    Json Id;
    EditRecords([&](Transaction& Db) {
        const qint64 FolderId = std::stoi(Inner.get<std::string>());
        Id = std::to_string(
            Catalogue::AddModule(Db, {.OwnerId = AnnsId, .FolderId = FolderId, .Name = "Own", .SN = "P7"}));
    });

    EXPECT_THAT(Column(Ann.Call("privateModuleLists", PageOf(Inner, {{"sn", "p7"}}))["modules"], "name"),
                ElementsAre("Own"));
    EXPECT_EQ(Ann.Call("privateModuleLists", PageOf(Inner, {{"module_id", "1"}}))["count"], 0);
    EXPECT_THAT(Ann.Call("modulesDetail", {{"module_id", Id}}), Succeeds());
    EXPECT_THAT(Visitor.Call("modulesDetail", {{"module_id", Id}}), FailsWith(404));
    EXPECT_EQ(ListModules(Ann, {{"name", "Own"}})["count"], 0);

    EXPECT_THAT(Ann.Call("deletePrivateModuleDir", {{"dir_id", Outer}}), Succeeds());
    EXPECT_THAT(Ann.Call("queryPriviteModuleDirs").at("dirs"), IsEmpty());
    EXPECT_EQ(Ann.Call("privateModuleLists", PageOf("0"))["count"], 1);
    EXPECT_EQ(SignedIn("bob").Call("privateModuleLists", PageOf("0"))["count"], 0);
}
