#include "Module/Solution/SolutionModule.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

namespace {

struct Shares : ServiceFixture {
    Shares() : Solutions(*World->SpawnActor<AActor>()->CreateComponent<USolutionModule>()) { SignIn(); }

    Json LastBody() const { return JsonUtil::ParseUtf8(Server.Requests.back().Body).value_or(Json()); }

    std::vector<std::tuple<QString, QString, QString>> Listed() const
    {
        std::vector<std::tuple<QString, QString, QString>> All;
        All.reserve(Solutions.ShareList.size());
        for (const auto& Share : Solutions.ShareList)
            All.emplace_back(Share->ShareCode, Share->FileId, Share->Note);
        return All;
    }

    USolutionModule& Solutions;
};

TEST_F(Shares, AShareAsksForItsExpiryAndAnOpenAsksWithItsCode)
{
    Await(Solutions.RenderShare(42, 0));
    EXPECT_EQ(LastBody(), Json({{"file_id", "42"}}));
    Await(Solutions.RenderShare(42, 7));
    EXPECT_EQ(LastBody(), Json({{"file_id", "42"},
                                {"exp_date", QDate::currentDate().addDays(7).toString(Qt::ISODate).toStdString()}}));
    Await(Solutions.RenderShareView("a\"b<c>"));
    EXPECT_EQ(LastBody(), Json({{"share_code", "a\"b<c>"}}));
}

TEST_F(Shares, TheListKeepsOneRecordACodeSurvivesARestartAndDeletesTheEntryItShows)
{
    Solutions.LoadShareList();
    EXPECT_TRUE(Solutions.ShareList.empty());
    Solutions.AddShare("AbC", "7", "logo1");
    Solutions.AddShare("abc", "7", "logo2");
    Solutions.AddShare("AbC", "99", "logo3");
    ASSERT_EQ(Solutions.ShareList.size(), 2U);
    EXPECT_FALSE(Solutions.UpdateShare("nope", "x"));
    const auto Kept = std::ranges::find(Solutions.ShareList, QString("AbC"), &USolutionShareObject::ShareCode);
    ASSERT_NE(Kept, Solutions.ShareList.end());
    EXPECT_EQ(std::tuple((*Kept)->FileId, (*Kept)->Logo), std::tuple(QString("7"), QString("logo3")));
    (*Kept)->Note = "客户 \"王\" <b>";
    Solutions.SaveShareList();
    const QString Guid = (*Kept)->Guid;
    const QDateTime Added = (*Kept)->AddTime;

    Solutions.LoadShareList();
    ASSERT_EQ(Solutions.ShareList.size(), 2U);
    EXPECT_EQ(Solutions.ShareKeys.size(), 2U);
    const auto Back = std::ranges::find(Solutions.ShareList, Guid, &USolutionShareObject::Guid);
    ASSERT_NE(Back, Solutions.ShareList.end());
    EXPECT_EQ((*Back)->Note, "客户 \"王\" <b>");
    EXPECT_EQ((*Back)->AddTime.toSecsSinceEpoch(), Added.toSecsSinceEpoch());

    // Two codes for one solution: deleting one entry leaves the other with its note.
    EXPECT_FALSE(Solutions.DeleteShare("7"));
    const QString Other =
        Solutions.ShareList[0]->Guid == Guid ? Solutions.ShareList[1]->Guid : Solutions.ShareList[0]->Guid;
    EXPECT_TRUE(Solutions.DeleteShare(Other));
    EXPECT_EQ(Listed(), (std::vector<std::tuple<QString, QString, QString>>{{"AbC", "7", "客户 \"王\" <b>"}}));
    Solutions.LoadShareList();
    EXPECT_EQ(Listed(), (std::vector<std::tuple<QString, QString, QString>>{{"AbC", "7", "客户 \"王\" <b>"}}));
}

} // namespace
