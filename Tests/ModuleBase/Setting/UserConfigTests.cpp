#include "Common/Param/ParamSettingRegistry.h"
#include "Common/Storage/StorageUnit.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

namespace {

QString Pack(const QString& Document)
{
    return StorageUnit::CompressToBase64(Document, ECompressionFormat::Gzip);
}

QString WithFps(int Fps)
{
    return Pack(QString(R"({"Software":{"LockFPS":%1}})").arg(Fps));
}

Json ServerCopy(const QString& Version, const QString& Payload)
{
    return {{"config", {{"version", Version}, {"value", Payload}, {"user_id", "7"}}}};
}

struct UserConfig : ServiceFixture {
    UserConfig() { SignIn(); }

    static USettingModule& Settings() { return *USettingModule::Get(); }

    void Answer(const Json& Reply) { Server.Reply = ScriptedServer::Http(Reply.dump().c_str()); }

    // Goes through the loader's part, and gives the code that it sees.
    int Load(const Json& Reply = {{"err_code", 8701}})
    {
        int Code = 0;
        EXPECT_TRUE(Settings().CheckNeedLoadUserConfig(Code));
        Answer(Reply);
        Code = Await(Settings().LoadUserConfig()).ErrCode;
        if (Code != 0 && Code > USettingModule::PayloadErrorBase)
            Settings().FallBackToLocalUserConfig(Code);
        return Code;
    }

    void Upload(const Json& Reply)
    {
        Answer(Reply);
        Await(Settings().UploadUserConfig());
    }

    static void SetFps(float Fps)
    {
        Settings().LockFPS->SetValue(Fps);
        Settings().ApplySoftwareParam();
    }

    void WriteLocal(const QString& Version, const QString& Payload) const
    {
        SaveHelper::WriteCipherFile(Path, JsonUtil::ToText({{"version", Version}, {"value", Payload}}));
    }

    FUserConfig Local() const { return FUserConfig::Load(Path).value_or(FUserConfig()); }
    Json LocalDocument() const { return Local().ReadDocument().first; }

    void PlugInEnvironment()
    {
        Settings().OnGetRenderParamList.Bind(this, [this] { return ParamValueList{Sharpen}; });
        Settings().OnNoticeRenderParamList.Bind(this, [this] { NoticedSharpen = Sharpen->Value; });
    }

    const QString Path = Saves.GetUserFilePath(EFileKind::UserConfig, "alice");
    std::shared_ptr<FParamValueFloat> Sharpen =
        std::make_shared<FParamValueFloat>(FText(), FText{"", "Sharpen", ""}, 0);
    float NoticedSharpen = -1;
};

TEST_F(UserConfig, SoftwareParametersTakeEffectOnlyWhenApplied)
{
    Settings().LoadSoftwareParam();
    EXPECT_EQ(Settings().LockFPS->Value, 60);
    EXPECT_EQ(Settings().PutLineCountValue, 2);
    // Its scale, its limits and its unit.
    EXPECT_EQ(ParamSettingRegistry::GetParamSettings("Setting.Work.PutLineLength").size(), 3);

    Load();
    int HeardCount = 0;
    Settings().OnSoftwareApply.Add(this, [&] { HeardCount = Settings().PutLineCountValue; });
    Settings().PutLineCount->SetValue(2.5F);
    Settings().SyncScreen->SetValue(false);
    SetFps(59.5F);
    EXPECT_EQ(HeardCount, 3);

    Settings().LockFPS->SetValue(11);
    Advance(6);
    EXPECT_EQ(LocalDocument()["Software"]["LockFPS"], 59.5);
    Settings().LoadSoftwareParam();
    EXPECT_EQ(Settings().LockFPS->Value, 59.5F);
}

TEST_F(UserConfig, TheRightCopyWins)
{
    const struct {
        Json Reply;
        int Code;
        float Fps;
        QString Version;
    } Cases[] = {
        {ServerCopy("Beta", WithFps(90)), 0, 90, "Beta"},
        {ServerCopy("", WithFps(90)), 0, 90, ""},
        {ServerCopy("ALPHA", WithFps(90)), 0, 30, "Alpha"},
        {{{"err_code", 8701}}, 8701, 30, "Alpha"},
        {{{"err_code", 5}}, 5, 30, "Alpha"},
        {"no object", -2, 30, "Alpha"},
        {Json::object(), 0, 30, "Alpha"},
        {ServerCopy("Beta", Pack("[]")), -11, 30, "Alpha"},
        {ServerCopy("Beta", "damaged"), -12, 30, "Alpha"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Reply.dump());
        ReloadLevel();
        WriteLocal("Alpha", WithFps(30));
        EXPECT_EQ(Load(Case.Reply), Case.Code);
        EXPECT_EQ(Server.Requests.back().Body, R"({"version":"Alpha"})");
        EXPECT_EQ(Settings().LockFPSValue, Case.Fps);
        EXPECT_EQ(Local().GetVersion(), Case.Version);
        EXPECT_EQ(LocalDocument()["Software"]["LockFPS"], Case.Fps);
    }
}

TEST_F(UserConfig, LaterLoadsOfASignInUseTheFileWithoutAsking)
{
    Load(ServerCopy("", ""));
    EXPECT_EQ(Settings().ServerConfigVersion, "ServerNull");
    for (const auto& [Payload, Expected] : {std::pair{WithFps(45), 0}, {Pack("7"), 1}, {"damaged", 2}}) {
        WriteLocal("1", Payload);
        int Code = -1;
        EXPECT_FALSE(Settings().CheckNeedLoadUserConfig(Code));
        EXPECT_EQ(Code, Expected);
        EXPECT_EQ(Settings().LockFPSValue, 45);
    }
}

TEST_F(UserConfig, DefaultsAreNotUploadedOverACopyThatCouldNotBeFetched)
{
    for (const Json& Failure : {Json{{"err_code", 5}}, Json::object()}) {
        SetFps(20);
        Load(Failure);
        SetFps(25);
        Advance(6);
        EXPECT_FALSE(Settings().CheckNeedSaveUserConfig());
        EXPECT_FALSE(QFile::exists(Path));
    }
    Load(ServerCopy("1", WithFps(90)));
    SetFps(25);
    EXPECT_TRUE(Settings().CheckNeedSaveUserConfig());
}

TEST_F(UserConfig, SectionsAreReadAndWrittenBackWithWhatIsNotOurs)
{
    Load(ServerCopy("1", Pack(R"({"Later":[1],"Software":{"ShowFPS":False},"Render":{"Sharpen":0.5},
        "Custom":"{\"CENTERSORTTYPE\":5}","Keyboard":{"SolutionUndo":"a-F2","EInputActionType::SolutionRedo":"ACS-One",
        "SceneDelete":"","SceneFocus":"F2","Unknown":"-K","EInputActionType_MAX":"-K"}})")));
    EXPECT_FALSE(Settings().bShowFPS);
    EXPECT_EQ(*Settings().KeyChordMap.at(EInputActionType::SolutionUndo), (FInputKeyChord{{"F2"}, false, false, true}));
    EXPECT_EQ(std::exchange(Settings().GetCustom()->CenterSortType, 1), 5);

    Advance(6);
    Json Stored = LocalDocument();
    EXPECT_EQ(Stored["Keyboard"].dump(), R"({"SolutionUndo":"A-F2","SolutionRedo":"SCA-One","SceneDelete":""})");
    EXPECT_EQ(Json::parse(Stored["Custom"].get<std::string>()).dump(), R"({"centerSortType":1})");
    EXPECT_EQ(Stored["Later"].dump() + Stored["Render"].dump(), R"([1]{"Sharpen":0.5})");

    ReloadLevel();
    PlugInEnvironment();
    Load();
    EXPECT_EQ(NoticedSharpen, 0.5F);
    Sharpen->SetValue(2);
    Settings().FlushUserConfigChange();
    EXPECT_EQ(LocalDocument()["Render"]["Sharpen"], 2);
}

TEST_F(UserConfig, TheFileIsWrittenFiveSecondsAfterTheLastRealChange)
{
    Load();
    for (const float Fps : {30, 40, 50}) {
        SetFps(Fps);
        Advance(4);
        EXPECT_FALSE(QFile::exists(Path));
    }
    Advance(1);
    ASSERT_TRUE(QFile::remove(Path));

    SetFps(20);
    SetFps(50);
    Advance(6);
    EXPECT_FALSE(QFile::exists(Path));
}

TEST_F(UserConfig, AChangeIsOwedToTheServerUntilItHasIt)
{
    Load();
    SetFps(30);
    Advance(6);
    ReloadLevel();
    Load();
    ASSERT_TRUE(Settings().CheckNeedSaveUserConfig());

    SetFps(40);
    ASSERT_TRUE(Settings().CheckNeedSaveUserConfig());
    Upload({{"err_code", 5}});
    EXPECT_EQ(LocalDocument()["Software"]["LockFPS"], 40);

    ASSERT_TRUE(Settings().CheckNeedSaveUserConfig());
    Upload({{"version", "v2"}});
    EXPECT_EQ(Server.Requests.back().Body, NetHelper::MapToJsonString({{"value", Local().GetPayload()}}).toUtf8());
    EXPECT_EQ(Local().GetVersion(), "v2");
    ReloadLevel();
    Load();
    EXPECT_FALSE(Settings().CheckNeedSaveUserConfig());
}

TEST_F(UserConfig, ShareModeKeepsItsSettingsApart)
{
    Load();
    Settings().SaveShareSetting();
    EXPECT_FALSE(QFile::exists(Saves.GetFilePath(EFileKind::ShareSoftware)));

    User->bShareMode = true;
    const auto StartViewer = [&] {
        ReloadLevel();
        PlugInEnvironment();
        Settings().SaveShareSetting();
        int Code = -1;
        EXPECT_FALSE(Settings().CheckNeedLoadUserConfig(Code));
        EXPECT_EQ(Code, 0);
    };
    StartViewer();
    SetFps(25);
    Sharpen->SetValue(3);
    EXPECT_FALSE(Settings().CheckNeedSaveUserConfig());
    Settings().SaveShareSetting();

    Sharpen->SetValue(0);
    StartViewer();
    EXPECT_EQ(Settings().LockFPSValue, 25);
    EXPECT_EQ(NoticedSharpen, 3);
    EXPECT_FALSE(QFile::exists(Path));
}

} // namespace
