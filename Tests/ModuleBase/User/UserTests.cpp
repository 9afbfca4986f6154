#include "ModuleBase/Setting/SettingModule.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

namespace {

struct SignInTest : ServiceFixture {
    NetResponse LoginWith(const char* Reply)
    {
        Server.Reply = ScriptedServer::Http(Reply);
        return Await(User->Login("alice", "secret"));
    }

    void Logout()
    {
        Server.Reply = ScriptedServer::Http("{}");
        Await(User->Logout());
    }

    // Counts on a request of its own to know that those sent before it have arrived.
    int HeartbeatsSeen()
    {
        Await(Net->NewRequest("Velora-ping")->OnCall);
        return std::ranges::count(Server.Requests, "/api/Velora-heart", &ScriptedServer::FRequest::Target);
    }

    static bool IsAutoLogin()
    {
        StringMap<const FSettingLoginUser*> Users;
        QString LastUser;
        USettingModule::Get()->GetUserList(Users, LastUser);
        return Users.at(LastUser)->bAutoLogin;
    }
};

TEST_F(SignInTest, StoresWhatTheReplyHasAndKeepsTheRest)
{
    LoginWith(R"({"userInfo":{"user_id":"7","user_name":"Alice","user_logo":"a.png","user_phone":"12","shop_id":"3",
        "shop_name":"店","shop_logo":"s.png","exp_date":"2024-12-31 23:59:09"},"shopInfo":{"self_account":1}})");
    EXPECT_EQ(Server.Requests.at(0).Body, R"({"user_name":"alice","pass_word":"secret"})");
    EXPECT_TRUE(User->IsSignedIn());
    EXPECT_EQ(&User->Login("bob", "x"), &Net->RefusedCall);

    USettingModule::Get()->ServerConfigVersion = "1";
    Logout();
    EXPECT_EQ(User->UserId + USettingModule::Get()->ServerConfigVersion, "");
    EXPECT_EQ(&User->Logout(), &Net->RefusedCall);

    LoginWith(R"({"userInfo":{"user_id":"8","exp_date":"tomorrow"},"shopInfo":{}})");
    EXPECT_THAT((std::vector{User->UserId, User->UserName, User->UserLogo, User->UserPhone, User->ShopId,
                             User->ShopName, User->ShopLogo}),
                testing::ElementsAre("8", "Alice", "a.png", "12", "3", "店", "s.png"));
    EXPECT_EQ(User->ExpiryDate, QDateTime({2024, 12, 31}, {23, 59, 9}));
    EXPECT_EQ(User->SelfAccount, 1);
}

TEST_F(SignInTest, AnIncompleteReplyIsAFailure)
{
    for (const char* Reply : {R"({"userInfo":{"user_id":"7"}})", R"({"userInfo":[],"shopInfo":{}})"}) {
        const NetResponse Delivered = LoginWith(Reply);
        EXPECT_EQ(Delivered.ErrCode, -2);
        EXPECT_EQ(Delivered.ErrMsg, "网络请求错误，未能正确解析结果");
        EXPECT_FALSE(User->IsSignedIn());
        EXPECT_EQ(User->UserId, "");
    }
}

TEST_F(SignInTest, NobodySignsInInShareMode)
{
    User->bShareMode = true;
    EXPECT_EQ(&User->Login("alice", "secret"), &Net->RefusedCall);
}

TEST_F(SignInTest, OneHeartbeatGoesOutEachMinuteUntilTheLogout)
{
    SignIn();
    User->StartUserHeart();
    User->StartUserHeart();
    Advance(59);
    EXPECT_EQ(HeartbeatsSeen(), 0);
    Advance(62);
    WaitUntil([&] { return HeartbeatsSeen() >= 2; });
    Logout();
    Advance(180);
    EXPECT_EQ(HeartbeatsSeen(), 2);
}

TEST_F(SignInTest, AFailedHeartbeatSignsOutAndOnlyTwoCodesForceIt)
{
    const std::pair<const char*, bool> Cases[] = {{"", false},
                                                  {R"({"err_code":5,"err_msg":"why"})", false},
                                                  {R"({"err_code":44444,"err_msg":"why"})", true},
                                                  {R"({"err_code":88888,"err_msg":"why"})", true}};
    for (const auto& [Reply, bForces] : Cases) {
        bool bForced = false;
        SignIn();
        USettingModule::Get()->SetLoginUser("alice", "secret", true, true);
        User->StartUserHeart().Bind(this, [&] { bForced = true; });
        Server.Reply = ScriptedServer::Http(Reply);
        Advance(60);
        WaitUntil([&] { return !User->IsSignedIn(); });
        EXPECT_EQ(bForced, bForces);
        EXPECT_EQ(std::exchange(User->ForcedSignOutMessage, {}), bForces ? "why" : "");
        EXPECT_FALSE(IsAutoLogin());
    }
}

} // namespace
