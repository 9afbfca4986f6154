#include "Platform/Core/Files.h"
#include "Service/Actions/SignInThrottle.h"
#include "Service/Store/Accounts.h"
#include "Service/Store/SteadyWallClock.h"
#include "Tests/Service/Support/ServiceFixture.h"

#include <QDir>

#include <future>

using ServiceAccounts = ServiceFixture;

TEST_F(ServiceAccounts, TheFirstSignInMakesTheAccountAndLaterOnesNeedItsPassword)
{
    ServiceClient Client = Visitor;
    const Json First = Client.SignIn("设计师", "correct horse");
    EXPECT_EQ(First.at("userInfo").at("user_name"), "设计师");
    EXPECT_TRUE(First.at("shopInfo").at("self_account").is_number());
    const std::string Token = Client.Cookie.substr(Client.Cookie.find('=') + 1, 32);

    EXPECT_THAT(Client.SignIn("设计师", "wrong"), FailsWith(401));
    EXPECT_THAT(Client.Cookie, IsEmpty());
    EXPECT_EQ(Client.SignIn("设计师", "correct horse"), First);
    for (const char* Name : {"", "../up", "a\nb", " ann"})
        EXPECT_THAT(Client.SignIn(Name), FailsWith(400)) << Name;

    for (const QFileInfo& File : QDir(DataDir).entryInfoList(QDir::Files)) {
        const QByteArray Bytes = Files::Read(File.filePath()).value();
        EXPECT_FALSE(Bytes.contains("correct horse") || Bytes.contains(Token));
        EXPECT_FALSE(File.permission(QFile::ReadOther));
    }
}

TEST_F(ServiceAccounts, ACookieEndsAtLogoutAndAtItsExpiryWhichTheHeartbeatPutsOff)
{
    const ServiceClient Laptop = SignedIn("ann");
    EXPECT_THAT(Laptop.Call("logout"), Succeeds());
    EXPECT_THAT(Laptop.Call("heart"), FailsWith(44444));
    EXPECT_THAT(Visitor.Call("heart"), FailsWith(44444));

    const auto LetTenDaysPass = [&] {
        EditRecords([](Transaction& Db) { Db.Run("UPDATE logins SET expires = expires - 10 * 86400000"); });
    };
    for (int Round = 0; Round < 2; ++Round) {
        LetTenDaysPass();
        EXPECT_THAT(Ann.Call("heart"), Succeeds());
    }
    LetTenDaysPass();
    LetTenDaysPass();
    EXPECT_THAT(Ann.Call("fileCreate", NewSolution("late")), FailsWith(44444));
}

TEST_F(ServiceAccounts, TheConfigurationIsSentOnlyToItsOwnerAndOnlyWhenTheVersionDiffers)
{
    EXPECT_THAT(Ann.Call("getCfg", {{"version", ""}}), FailsWith(8701));
    const Json Old = Ann.Call("setCfg", {{"value", "old"}}).at("version");
    const Json New = Ann.Call("setCfg", {{"value", "new"}}).at("version");

    EXPECT_EQ(Ann.Call("getCfg", {{"version", Old}}).at("config"), (Json{{"version", New}, {"value", "new"}}));
    EXPECT_THAT(Ann.Call("getCfg", {{"version", New}}), FailsWith(8701));
    EXPECT_THAT(SignedIn("bob").Call("getCfg", {{"version", ""}}), FailsWith(8701));
}

TEST_F(ServiceAccounts, RepeatedFailuresMakeTheAccountAndThenTheAddressWait)
{
    constexpr int Free = SignInThrottle::FreeAccountFailures;
    // Ann signed in from the usual loopback address; the guesser comes from another.
    ServiceClient Guesser = Visitor;
    Guesser.Source = "127.0.0.2";
    for (int Round = 0; Round < Free; ++Round)
        EXPECT_THAT(Guesser.SignIn("ann", "guess"), FailsWith(401));
    EXPECT_THAT(Guesser.SignIn("ann", "guess"), FailsWith(429));
    EXPECT_THAT(Guesser.SignIn("ANN", "secret"), FailsWith(429)) << "the right password waits too";
    EXPECT_THAT(Ann.Call("heart"), Succeeds()) << "a login that stands goes on";
    // The guessing keeps no owner out where the owner has signed in before.
    ServiceClient Owner = Visitor;
    EXPECT_THAT(Owner.SignIn("ann", "secret"), Succeeds());
    EXPECT_THAT(Guesser.SignIn("ann", "secret"), FailsWith(429)) << "the owner's sign-in frees no stranger";

    // Other accounts sign in from the same address until its failures pass its own limit.
    const int Accounts = SignInThrottle::FreeAddressFailures / Free;
    for (int Index = 1; Index < Accounts; ++Index) {
        const std::string Name = "designer" + std::to_string(Index);
        SignedIn(Name);
        for (int Round = 0; Round < Free; ++Round)
            EXPECT_THAT(Guesser.SignIn(Name, "guess"), FailsWith(401)) << Name;
    }
    EXPECT_THAT(Guesser.SignIn("newcomer"), FailsWith(429));
}

// Setting the clock back a day and forward again once ended a sign-in a day early.
TEST(ServiceLogins, LastForTheirTimeOnTheSteadyClockWhereverTheWallClockIsSet)
{
    constexpr qint64 Day = 86'400'000;
    constexpr qint64 Hour = 3'600'000;
    qint64 Wall = 1'800'000'000'000;
    qint64 Steady = 0;
    const SteadyWallClock Clock([&] { return Wall; }, [&] { return Steady; });
    const QTemporaryDir Scratch;
    const std::unique_ptr<Database> Records = Database::Open(Scratch.path());
    ASSERT_TRUE(Records);
    const auto InOneCall = [&](const auto& Work) {
        Transaction Db(*Records, EDatabaseAccess::Write);
        const auto Result = Work(Db);
        EXPECT_TRUE(Db.Commit());
        return Result;
    };
    const std::string Token = InOneCall([&](Transaction& Db) {
        return Accounts::StartLogin(Db, Accounts::Add(Db, "ann", "hash").value().Id, Clock.NowMs());
    });
    const auto IsSignedIn = [&] {
        return InOneCall([&](Transaction& Db) { return Accounts::FindSignedInUser(Db, Token, Clock.NowMs()); });
    };

    Wall -= Day;
    Steady += Hour;
    InOneCall([&](Transaction& Db) {
        Accounts::ExtendLogin(Db, Token, Clock.NowMs());
        return true;
    });
    Wall += Day;
    for (const qint64 Passed : {Day, 12 * Day, Day - 2 * Hour}) {
        Wall += Passed;
        Steady += Passed;
        EXPECT_TRUE(IsSignedIn()) << "after " << Steady / Hour << " hours";
    }
    Wall += 2 * Hour;
    Steady += 2 * Hour;
    EXPECT_FALSE(IsSignedIn()) << "after fourteen days and an hour";
}

TEST_F(ServiceAccounts, AStudioThatSignsInAtOnceWaitsItsTurnAndNoOneIsRefused)
{
    constexpr int Designers = 32;
    std::vector<std::future<Json>> Replies;
    for (int Index = 0; Index < Designers; ++Index)
        Replies.push_back(std::async(std::launch::async, [this, Index] {
            ServiceClient Client = Visitor;
            return Client.SignIn("studio" + std::to_string(Index));
        }));
    for (std::future<Json>& Reply : Replies)
        EXPECT_THAT(Reply.get(), Succeeds());
}
