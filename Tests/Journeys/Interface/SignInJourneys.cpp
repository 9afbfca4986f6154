#include "Module/Character/MainCharacter.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "ModuleBase/User/UserHelper.h"
#include "Platform/Core/Config.h"
#include "Platform/World/Components/BillboardComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "Tests/Journeys/Harness/InterfaceJourney.h"
#include "Tests/Support/ServiceFixture/ScriptedServer.h"
#include "ViewBase/Login/LoginUserView.h"
#include "ViewBase/Setting/SettingView.h"
#include "ViewBase/Widget/Controls.h"

namespace {

using Button = EViewConfirmButtonType;

struct Session : InterfaceJourney {
    QString LoginError() const { return FindNamed<UTextBlock>("TBKError")->GetText(); }
    QString TypedUser() const { return FindNamed<UTextBoxWidget>("TXBUser")->GetText(); }

    void WaitForLoginError()
    {
        ASSERT_TRUE(WaitUntil([&] { return !LoginError().isEmpty(); }));
    }

    void LogOut()
    {
        ChooseFromFileMenu("Logout");
        WaitForLogin();
    }

    // A server that lets anybody in, and gives this with every reply.
    void StartScripted(const Json& Extra = Json::object())
    {
        Json Reply{{"userInfo", {{"user_id", "1"}, {"user_name", "a"}}}, {"shopInfo", Json::object()}};
        Reply.update(Extra);
        Server.Reply = ScriptedServer::Http(JsonUtil::ToText(Reply).toUtf8());
        Config::SaveObject("Settings", {{"ServerBaseUrl", Server.GetUrl()}});
        Start();
        // This server's version file makes no sense.
        ASSERT_TRUE(WaitUntil([&] { return IsAsking(EViewConfirmType::VersionError); }));
        Answer(Button::Ok);
    }

    auto CountRequests(const QString& Action) const
    {
        return std::ranges::count(Server.Requests, "/Velora-" + Action, &ScriptedServer::FRequest::Target);
    }

    ScriptedServer Server;
};

TEST_F(Session, ARememberedUserComesBackUntilTheServerEndsTheSignIn)
{
    Start();
    WaitForLogin();
    EXPECT_TRUE(ShowsText("创建账号"));
    EXPECT_TRUE(UInputModule::Get()->bUIModal);
    Screenshot("login");
    Click(FindNamed("BTNLogin"));
    EXPECT_TRUE(HasToast(EWaftMessageType::LoginUserNull));
    Type("林岚");
    Click(FindNamed("BTNLogin"));
    EXPECT_TRUE(HasToast(EWaftMessageType::LoginPasswordNull));
    EXPECT_FALSE(HasToast(EWaftMessageType::LoginUserNull)) << "the name asked for is there";
    Type("correct horse");
    Tap(Qt::Key_Return);
    EXPECT_FALSE(HasToast(EWaftMessageType::LoginPasswordNull));
    WaitUntilLoaded();
    EXPECT_FALSE(UInputModule::Get()->bUIModal);
    LogOut();

    SubmitLogin("林岚", "wrong horse");
    WaitForLoginError();
    Screenshot("login-refused");
    Click(FindNamed("CKBAutoLogin"));
    SignIn("林岚", "correct horse");
    Stop();

    Start();
    WaitUntilLoaded();
    EXPECT_EQ(UserHelper::Get()->UserName, "林岚");
    bool bEnded = false;
    NetHelper::Get()->NewRequest("Velora-logout")->OnCall.Bind(this, [&](NetResponse&) { bEnded = true; });
    ASSERT_TRUE(WaitUntil([&] { return bEnded; }));
    Advance(61);
    WaitForLogin();
    EXPECT_NE(LoginError(), "");

    // The password is still remembered, but no longer sent unasked.
    EXPECT_FALSE(FindNamed<UButtonBaseWidget>("BTNLogin")->bDisabled);
    Click(FindNamed("BTNLogin"));
    WaitUntilLoaded();
}

TEST_F(Session, SavedUsersAreChosenAndRemovedFromTheirList)
{
    Start();
    Click(FindNamed("CKBSetPassword"));
    SignIn("林岚", "correct horse");
    LogOut();
    Click(FindNamed("CKBSetPassword"));
    SignIn("bob", "battery staple");
    LogOut();
    EXPECT_EQ(TypedUser(), "bob");

    const auto RowOf = [&](const QString& Name) {
        return Find<ULoginUserView>([&](ULoginUserView& Row) { return Row.BTNUser->GetText() == Name; });
    };
    Click(FindNamed("BTNUserList"));
    Screenshot("login-users");
    Click(RowOf("bob")->BTNDelete);
    EXPECT_FALSE(RowOf("bob"));
    Click(RowOf("林岚")->BTNUser);
    EXPECT_FALSE(RowOf("林岚"));
    EXPECT_EQ(TypedUser(), "林岚");
    Tap(Qt::Key_Return);
    WaitUntilLoaded();
    EXPECT_EQ(UserHelper::Get()->UserName, "林岚");
}

TEST_F(Session, ALoginIsSentOnceAndEachFailureSaysWhy)
{
    StartScripted();
    EXPECT_FALSE(ShowsText("创建账号"));
    Server.Reply = ScriptedServer::Http(R"({"err_code":401,"err_msg":"密码错误<BR>请重试"})");
    SubmitLogin(QString(500, 'n'), "secret");
    WaitForLoginError();
    EXPECT_EQ(LoginError(), "密码错误\n请重试");

    Server.Reply.clear();
    DoubleClick(CentreOf(FindNamed("BTNLogin")));
    Tap(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return CountRequests("login") >= 2; }));
    Step(10);
    EXPECT_EQ(CountRequests("login"), 2);
    // With that request still out, and nobody signed in, the window closes unasked.
    CloseWindow();
    ASSERT_FALSE(IsRunning());

    Server.GoDown();
    Start();
    SubmitLogin("a", "secret");
    WaitForLoginError();
    EXPECT_EQ(LoginError(), FindWaftMessageSetting(EWaftMessageType::NetError)->Message.ToString());
}

TEST_F(Session, ClosingAsksOnceAboutUnsavedWorkOnlyAndUploadsTheSettings)
{
    Start();
    SignIn();
    UStackModule::Get()->bForceChange = true;
    CloseWindow();
    CloseWindow();
    ASSERT_TRUE(IsAsking(EViewConfirmType::CloseGame));
    Screenshot("confirm-close");
    Answer(Button::Cancel);
    EXPECT_FALSE(Find<UConfirmView>());

    // Leaving loses the work, so Enter does not answer.
    CloseWindow();
    ASSERT_TRUE(IsAsking(EViewConfirmType::CloseGame));
    Tap(Qt::Key_Return);
    ASSERT_TRUE(IsAsking(EViewConfirmType::CloseGame));
    Tap(Qt::Key_Escape);

    USettingModule::Get()->LockFPS->SetValue(30);
    USettingModule::Get()->ApplySoftwareParam();
    const QString LocalCopy = SaveHelper::Get()->GetUserFilePath(EFileKind::UserConfig, "设计师");
    CloseWindow();
    Answer(Button::CloseGame);
    ASSERT_TRUE(WaitUntil([&] { return !IsRunning(); }));

    ASSERT_TRUE(QFile::remove(LocalCopy));
    Start();
    SignIn();
    EXPECT_EQ(USettingModule::Get()->LockFPSValue, 30);
    // Nothing unsaved: the window closes unasked.
    CloseWindow();
    ASSERT_TRUE(WaitUntil([&] { return !IsRunning(); }));
}

TEST_F(Session, ANewSolutionKeepsTheSignInAndLoggingOutWorksAfterAFailedHeartbeat)
{
    StartScripted();
    SignIn();
    const WeakObject<AMainGameMode> FirstLevel = AMainGameMode::Get();
    UMainGameInstance::Get()->SolutionFileId = "7";
    ChooseFromFileMenu("New");
    WaitUntilLoaded();
    EXPECT_FALSE(FirstLevel);
    EXPECT_EQ(UMainGameInstance::Get()->SolutionFileId, "");
    EXPECT_EQ(CountRequests("login"), 1);

    Server.Reply = ScriptedServer::Http(R"({"err_code":5,"err_msg":"服务器忙"})");
    ChooseFromFileMenu("Logout");
    ASSERT_TRUE(WaitUntil([&] { return Toasts().contains("服务器忙"); }));
    EXPECT_FALSE(UInputModule::Get()->bUIModal);

    Advance(61);
    ASSERT_TRUE(WaitUntil([] { return !UserHelper::Get()->IsSignedIn(); }));
    LogOut();
}

TEST_F(Session, ALoadThatStopsAsksUntilItHasAnAnswer)
{
    StartScripted({{"config", {{"version", "1"}, {"value", "damaged"}}}});
    SubmitLogin("a", "secret");
    const auto WaitForQuestion = [&](EViewConfirmType Type) { return WaitUntil([&] { return IsAsking(Type); }); };
    ASSERT_TRUE(WaitForQuestion(EViewConfirmType::LoadUserConfigError));
    Screenshot("load-question");

    Server.Reply = ScriptedServer::Http("{}");
    Answer(Button::Skip);
    Screenshot("load-progress");
    WaitUntilLoaded();

    // Escape must not pass for "discard".
    AMainGameMode::Get()->OnLoadProgress.ExecuteIfBound(LoadProgress::CacheFound);
    ASSERT_TRUE(WaitForQuestion(EViewConfirmType::UseSolutionCache));
    Tap(Qt::Key_Escape);
    ASSERT_TRUE(IsAsking(EViewConfirmType::UseSolutionCache));
    Answer(Button::OpenSolutionCache);

    UMainGameInstance::Get()->SolutionFileId = "7";
    AMainGameMode::Get()->OnLoadProgress.ExecuteIfBound(LoadProgress::SolutionError);
    ASSERT_TRUE(WaitForQuestion(EViewConfirmType::LoadSolutionError));
    Answer(Button::NewSolution);
    WaitUntilLoaded();
    EXPECT_EQ(UMainGameInstance::Get()->SolutionFileId, "");
}

TEST_F(Session, TheViewerNeedsNoSignInAndOffersNoEditing)
{
    using Kind = EElementActorType;
    Config::SaveObject("Settings", {{"Theme", "Share"}});
    Start();
    WaitUntilLoaded();
    Screenshot("share-theme");
    EXPECT_TRUE(UserHelper::Get()->bShareMode);
    EXPECT_FALSE(FindNamed("MainFile") || FindNamed("MainUndo"));

    // A viewer's settings are those of the display alone.
    Click(FindNamed("MainSetting"));
    const auto* Settings = Cast<USettingView>(UBaseMainView::Get()->FindPage(EViewPageType::Setting));
    ASSERT_TRUE(Settings);
    EXPECT_FALSE(Settings->BTNKeyboard->isVisible());
    EXPECT_TRUE(Settings->FindParamValueView("Setting.Show.LockFPS"));
    EXPECT_FALSE(Settings->FindParamValueView("Setting.Work.PutLineCount"));
    Click(FindNamed("MainSetting"));

    // A chair before the camera: the pointer neither picks it nor carries it off, but still turns the view.
    QString Packed;
    ASSERT_TRUE(UScriptServices::PackText(
        R"({"format":"VeloraCanvas solution","version":1,"nextId":10,)"
        R"("outline":{"name":"","folded":false,"folders":[],"elements":[)"
        R"({"id":1,"name":"椅子","hidden":false,"frozen":false,)"
        R"("matrix":[0.5,0,0,0,0,0.5,0,0,0,0,0.5,0,300,0,0,1],"materials":[],)"
        R"("content":{"kind":"sketch","data":["1"]}},)"
        R"({"id":2,"name":"台灯","hidden":false,"frozen":false,"matrix":[1,0,0,0,0,1,0,0,0,0,1,0,300,100,120,1],)"
        R"("materials":[],"content":{"kind":"light","shape":"point","values":{"Intensity":8.3,)"
        R"("LightColor":{"R":1,"G":0.7,"B":0.4,"A":1},"Temperature":6500,"AttenuationRadius":650,)"
        R"("IndirectLightingIntensity":1,"SpecularScale":1,"CastShadows":true,"SourceRadius":2.5,)"
        R"("SoftSourceRadius":0,"SourceLength":0,"SourceWidth":64,"SourceHeight":64,"BarnDoorAngle":88,)"
        R"("BarnDoorLength":20,"InnerConeAngle":15.5,"OuterConeAngle":44}}}]},)"
        R"("viewpoint":{"Target":{"X":-100,"Y":-150,"Z":250},"LookAtDir":{"X":1,"Y":0.4,"Z":-0.6},"FOV":70}})",
        Packed));
    ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed));
    Step(2);
    USceneModule::Get()->ActivateWork();
    ASSERT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Scene);
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 2u);
    const auto Elements = UOutlineModule::Get()->GetActorList();
    const auto Lamp = std::ranges::find_if(Elements, [](auto* Element) { return Element->ElementType == Kind::Light; });
    ASSERT_NE(Lamp, Elements.end());
    const AElementActor& Chair = *(Lamp == Elements.begin() ? Elements.back() : Elements.front());
    // The lamp's icon is the designer's helper, not part of the room.
    ASSERT_TRUE((*Lamp)->FindComponent<UBillboardComponent>());
    EXPECT_FALSE((*Lamp)->FindComponent<UBillboardComponent>()->IsVisible());
    const auto Pixel =
        Engine::Get()->GetWorld()->GetFirstPlayerController()->ProjectWorldToScreen(Chair.GetActorBounds().GetCenter());
    ASSERT_TRUE(Pixel);
    const QPoint OnChair(static_cast<int>(Pixel->x), static_cast<int>(Pixel->y));
    const FVector Before = Chair.LocationParam->Value;
    Click(OnChair);
    Drag(OnChair, OnChair + QPoint(150, 60));
    Step(2);
    EXPECT_TRUE(UOutlineModule::Get()->GetSelectActorList().empty());
    EXPECT_EQ(Chair.LocationParam->Value, Before);
    const FRotator Look = AMainCharacter::Get()->GetControlRotation();
    Drag(OnChair, OnChair + QPoint(0, 200), Qt::RightButton);
    EXPECT_NE(AMainCharacter::Get()->GetControlRotation().Pitch, Look.Pitch);

    CloseWindow();
    EXPECT_FALSE(IsRunning());
}

} // namespace
