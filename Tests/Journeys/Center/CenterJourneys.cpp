#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/User/UserHelper.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "VeloraCanvas/Project.h"

namespace {

// The user centre against the application's own service, driven through its module.
struct CenterJourney : Journey, Trackable {
    CenterJourney()
    {
        FProjectClasses Classes = RegisterProject();
        Classes.HUD = FProjectClasses::Make<AHUD>;
        Start(std::move(Classes));
        EXPECT_TRUE(WaitUntil([] { return AMainGameMode::Get()->bCanBuildView; }));
        EXPECT_EQ(Await(UserHelper::Get()->Login("设计师", "correct horse")).ErrCode, 0);
    }

    NetResponse Await(NetCallback& OnCall)
    {
        std::optional<NetResponse> Reply;
        OnCall.Bind(this, [&](const NetResponse& Delivered) { Reply = Delivered; });
        EXPECT_TRUE(WaitUntil([&] { return Reply.has_value(); }));
        return Reply.value_or(NetResponse());
    }

    static UCenterModule& Center() { return *UCenterModule::Get(); }

    // The names of a fresh first page of a panel's folder, as the page would show them.
    std::vector<QString> List(ECenterPanelType Panel, const QString& DirId = {})
    {
        Center().LoadContentFileList.clear();
        Center().LoadContentRecycleList.clear();
        auto Request = std::make_shared<CenterContentResponse>();
        Request->PanelType = Panel;
        Request->DirID = DirId;
        Request->PageCount = 15;
        Request->OrderType = 4;
        EXPECT_EQ(Await(Center().LoadContent(Request)).ErrCode, 0);
        std::vector<QString> Names;
        if (Panel == ECenterPanelType::Recycle)
            for (const auto& Item : Center().LoadContentRecycleList)
                Names.push_back(Item->Name + "|" + Item->RelaType);
        else
            for (const auto& Item : Center().LoadContentFileList)
                Names.push_back(Item->Name);
        return Names;
    }

    std::vector<QString> TopFolders()
    {
        Center().LoadDirList.clear();
        auto Request = std::make_shared<CenterDirTreeResponse>();
        Request->DirType = ECenterPanelType::Solution;
        EXPECT_EQ(Await(Center().LoadDir(Request)).ErrCode, 0);
        std::vector<QString> Names;
        for (const auto& Dir : Center().LoadDirList)
            Names.push_back(Dir->DirName);
        return Names;
    }
};

TEST_F(CenterJourney, ACopyInANewFolderIsRenamedDeletedAndComesBackFromTheRecycleBin)
{
    const QString Odd = "客/厅 \"二\" <b>&amp;";
    const StringMap<QString> Solution{{"dir_id", "1"}, {"name", Odd}, {"file", "{\"rooms\":[]}"}};
    ASSERT_EQ(Await(NetHelper::Get()->NewRequest("Velora-fileCreate", {}, NetHelper::MapToJsonString(Solution))->OnCall)
                  .ErrCode,
              0);
    ASSERT_EQ(List(ECenterPanelType::Solution), std::vector<QString>{Odd});
    const QString OriginalId = Center().LoadContentFileList[0]->ID;

    auto Folder = std::make_shared<CenterDirResponse>();
    Folder->PanelType = ECenterPanelType::Solution;
    Folder->DirName = "<i>方案</i>/旧";
    ASSERT_EQ(Await(Center().NewDir(Folder)).ErrCode, 0);
    EXPECT_FALSE(Folder->NewDirID.isEmpty());
    EXPECT_EQ(TopFolders(), std::vector<QString>{"<i>方案</i>/旧"});

    ASSERT_EQ(Await(Center().PasteFile({OriginalId}, Folder->NewDirID)).ErrCode, 0);
    ASSERT_EQ(List(ECenterPanelType::Solution, Folder->NewDirID), std::vector<QString>{Odd});
    const std::shared_ptr<UCenterFile> Copy = Center().LoadContentFileList[0];
    EXPECT_NE(Copy->ID, OriginalId);

    auto Rename = std::make_shared<CenterFileResponse>();
    Rename->File = Copy;
    Rename->Name = "副本 'x'";
    ASSERT_EQ(Await(Center().RenameFile(Rename)).ErrCode, 0);
    EXPECT_EQ(Copy->Name, "副本 'x'");

    // A failure in the middle changes neither the server nor what is held.
    Rename->Name.clear();
    EXPECT_NE(Await(Center().RenameFile(Rename)).ErrCode, 0);
    EXPECT_EQ(Copy->Name, "副本 'x'");
    auto Gone = std::make_shared<CenterDirResponse>();
    Gone->Dir = std::make_shared<UCenterDir>();
    Gone->DirID = "987654";
    Gone->DirName = "无";
    EXPECT_NE(Await(Center().RenameDir(Gone)).ErrCode, 0);
    EXPECT_EQ(Gone->Dir->DirName, "");

    ASSERT_EQ(Await(Center().DeleteContent(ECenterPanelType::Solution, {Copy->ID})).ErrCode, 0);
    EXPECT_TRUE(Center().LoadContentFileList.empty());
    EXPECT_TRUE(List(ECenterPanelType::Solution, Folder->NewDirID).empty());
    const std::vector<QString> Recycled = List(ECenterPanelType::Recycle);
    ASSERT_EQ(Recycled.size(), 1U);
    EXPECT_TRUE(Recycled[0].startsWith("副本 'x'|")) << Recycled[0].toStdString();

    ASSERT_EQ(
        Await(Center().DeleteContent(ECenterPanelType::Recycle, {Center().LoadContentRecycleList[0]->ID})).ErrCode, 0);
    EXPECT_TRUE(Center().LoadContentRecycleList.empty());
    EXPECT_TRUE(List(ECenterPanelType::Recycle).empty());
    ASSERT_EQ(List(ECenterPanelType::Solution, Folder->NewDirID), std::vector<QString>{"副本 'x'"});
    EXPECT_EQ(Center().LoadContentFileList[0]->ID, Copy->ID);
    EXPECT_EQ(List(ECenterPanelType::Solution), std::vector<QString>{Odd});
}

} // namespace
