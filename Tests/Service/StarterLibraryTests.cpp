#include "Platform/Core/Files.h"
#include "Platform/Pak/PakStage.h"
#include "Service/Store/Accounts.h"
#include "Service/Store/StarterLibrary.h"
#include "Tests/Service/Support/ServiceFixture.h"

#include <QTemporaryDir>

namespace {

const QString PakName = "Paks/paks_cooked2/ue_resource/Content/Models/Chair01/Mesh_Chair01.pak";

// A library of two classes, one model with a filter value, a picture and one staged pack.
class StarterSeeding : public testing::Test {
protected:
    StarterSeeding()
    {
        const char* Catalogue = R"({
            "brands": [{"key": "b", "name": "栖居", "logo": "Starter/Brands/Brand_1.png"}],
            "params": [{"key": "颜色", "name": "颜色", "choices": {"白": "#FFFFFF"}}],
            "classes": [{"key": "家居", "id": 8, "type": 1, "name": "家居", "logo": "", "params": ["颜色"],
                         "brands": ["b"]},
                        {"key": "椅凳", "type": 1, "parent": "家居", "name": "椅凳", "logo": "",
                         "params": ["颜色"], "brands": ["b"]}],
            "modules": [{"type": 1, "class": "椅凳", "brand": "b", "name": "餐椅", "sn": "VC-Chair01",
                         "logo": "{\"128x128\":\"Starter/Thumbs/Chair01_128.png\"}", "path": "/Models/Chair01",
                         "dimension": "46×50×90", "params": [["颜色", "白"]]}],
            "mouldings": [{"name": "踢脚线", "logo": "M0 0 L10 0 Z", "file": "{\"points\":[[0,0],[1,0]]}"}],
            "templates": [{"name": "餐桌椅", "logo": "Starter/Thumbs/Set_256.png", "file": "{\"LibraryList\":[]}",
                           "module": {"class": "家居", "logo": "{}", "path": "/Templates/Set"}}]})";
        const FPakEntry Mesh{.Kind = EPakAssetKind::Mesh, .Name = "Mesh_Chair01", .Data = "mesh bytes"};
        EXPECT_TRUE(Files::Write(Library.filePath("Library.json"), Catalogue));
        EXPECT_TRUE(Files::Write(Library.filePath("Files/Starter/Thumbs/Chair01_128.png"), "picture"));
        EXPECT_TRUE(Files::Write(Library.filePath("Stage/" + PakName), PakStage::Write({&Mesh, 1})));
        Records = Database::Open(Data.path());
    }

    bool Seed() { return StarterLibrary::SeedIfEmpty(*Records, Data.path(), Library.path(), Key); }

    Json Query(Sql Statement)
    {
        Transaction Db(*Records, EDatabaseAccess::Read);
        return Db.Rows(Statement);
    }

    QTemporaryDir Library;
    QTemporaryDir Data;
    std::unique_ptr<Database> Records;
    const FPakKey Key = FPakKey::Generate();
};

} // namespace

TEST_F(StarterSeeding, ANewDataFolderGetsTheRecordsFilesAndPacksEncipheredUnderItsKey)
{
    ASSERT_TRUE(Seed());
    EXPECT_EQ(Query("SELECT id, parent_id, name FROM classes ORDER BY id"),
              Json::parse(R"([{"id": "8", "parent_id": null, "name": "家居"},
                              {"id": "9", "parent_id": "8", "name": "椅凳"}])"));
    EXPECT_EQ(Query("SELECT m.name, m.path, b.name AS brand, p.name AS param, v.value FROM modules m "
                    "JOIN brands b ON b.id = m.brand_id JOIN module_params v ON v.module_id = m.id "
                    "JOIN params p ON p.id = v.param_id"),
              Json::parse(R"([{"name": "餐椅", "path": "/Models/Chair01", "brand": "栖居", "param": "颜色",
                              "value": "白"}])"));
    EXPECT_EQ(Files::Read(Data.filePath("Files/Starter/Thumbs/Chair01_128.png")), "picture");

    const QByteArray Pak = Files::Read(Data.filePath("Files/" + PakName)).value_or("");
    const auto Index = PakArchive::ReadIndex(Pak, Key);
    ASSERT_TRUE(std::holds_alternative<std::vector<FPakIndexEntry>>(Index));
    const FPakIndexEntry& Entry = std::get<std::vector<FPakIndexEntry>>(Index).at(0);
    EXPECT_EQ(Entry.Name, "Mesh_Chair01");
    const auto Content = PakArchive::ReadEntry(Pak, Entry, Key);
    EXPECT_EQ(std::get_if<QByteArray>(&Content) ? *std::get_if<QByteArray>(&Content) : "", "mesh bytes");
    EXPECT_TRUE(std::holds_alternative<FPakError>(PakArchive::ReadIndex(Pak, FPakKey::Generate())));
}

TEST_F(StarterSeeding, ALibraryIsSeededOnceAndNeverOverAnAdministratorsCatalogue)
{
    ASSERT_TRUE(Seed());
    const Json Seeded = Query("SELECT (SELECT count(*) FROM modules) + (SELECT count(*) FROM starter_items) AS n");
    ASSERT_TRUE(Seed());
    EXPECT_EQ(Query("SELECT (SELECT count(*) FROM modules) + (SELECT count(*) FROM starter_items) AS n"), Seeded);
}

TEST_F(StarterSeeding, ADamagedLibraryLeavesTheCatalogueEmptyAndAMissingOneIsNoError)
{
    ASSERT_TRUE(Files::Write(Library.filePath("Stage/" + PakName), "cut"));
    EXPECT_FALSE(Seed());
    EXPECT_EQ(Query("SELECT count(*) AS n FROM classes")[0]["n"], 0);

    ASSERT_TRUE(Files::Write(Library.filePath("Library.json"), "{\"classes\": ["));
    EXPECT_FALSE(Seed());

    EXPECT_TRUE(StarterLibrary::SeedIfEmpty(*Records, Data.path(), Library.filePath("missing"), Key));
    EXPECT_EQ(Query("SELECT count(*) AS n FROM classes")[0]["n"], 0);
}

TEST_F(StarterSeeding, EveryAccountStartsWithTheMouldingsAndTemplatesThatTheLibraryAlsoLists)
{
    {
        Transaction Db(*Records, EDatabaseAccess::Write);
        ASSERT_TRUE(Accounts::Add(Db, "ann", "hash"));
        ASSERT_TRUE(Db.Commit());
    }
    ASSERT_TRUE(Seed());
    {
        Transaction Db(*Records, EDatabaseAccess::Write);
        ASSERT_TRUE(Accounts::Add(Db, "bob", "hash"));
        EXPECT_FALSE(Accounts::Add(Db, "bob", "other"));
        ASSERT_TRUE(Db.Commit());
    }
    const Json Own = Query("SELECT u.name AS user, i.kind, i.dir_id, i.name, d.file FROM items i "
                           "JOIN users u ON u.id = i.user_id JOIN documents d ON d.item_id = i.id "
                           "WHERE u.name IN ('ann', 'bob') ORDER BY u.name, i.kind");
    EXPECT_EQ(Own, Json::parse(R"([
        {"user": "ann", "kind": 4, "dir_id": "4", "name": "踢脚线", "file": "{\"points\":[[0,0],[1,0]]}"},
        {"user": "ann", "kind": 5, "dir_id": "5", "name": "餐桌椅", "file": "{\"LibraryList\":[]}"},
        {"user": "bob", "kind": 4, "dir_id": "4", "name": "踢脚线", "file": "{\"points\":[[0,0],[1,0]]}"},
        {"user": "bob", "kind": 5, "dir_id": "5", "name": "餐桌椅", "file": "{\"LibraryList\":[]}"}])"));

    const Json Listed = Query("SELECT m.source, d.file FROM modules m JOIN documents d ON d.item_id = CAST(m.sn AS "
                              "INTEGER) WHERE m.source = '2'");
    EXPECT_EQ(Listed, Json::parse(R"([{"source": "2", "file": "{\"LibraryList\":[]}"}])"));
}
