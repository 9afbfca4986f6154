#include "Platform/Core/JsonRecord.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/Version.h"
#include "Tests/Support/Printers.h"

namespace {

enum class EShade { Light, Dark = 7 };
BOOST_DESCRIBE_ENUM(EShade, Light, Dark)

struct Named {
    QString Name;
};
BOOST_DESCRIBE_STRUCT(Named, (), (Name))

struct Lamp : Named {
    int Watts = 40;
    bool bOn = false;
    EShade Shade = EShade::Light;
    std::vector<Named> Bulbs;
};
BOOST_DESCRIBE_STRUCT(Lamp, (Named), (Watts, bOn, Shade, Bulbs))

TEST(StringMap, KeepsOrderAndIgnoresOnlyAsciiCase)
{
    StringMap<int> Map{{"Zed", 1}, {"Ä", 2}, {"ä", 3}};
    Map["zED"] = 4;
    EXPECT_THAT(Map.values_container(),
                testing::ElementsAre(testing::Pair("Zed", 4), testing::Pair("Ä", 2), testing::Pair("ä", 3)));
}

TEST(Strings, ReadAndWriteNumbersWithAPoint)
{
    EXPECT_EQ(Strings::LeadingNumber(u"  +1.5e1cm"), 15);
    EXPECT_EQ(Strings::LeadingNumber(u"1,5"), 1);
    EXPECT_EQ(Strings::LeadingNumber(u"cm"), 0);
    EXPECT_EQ(Strings::ParseNumber(u" -.5 "), -0.5);
    for (const QString Text : {"", "1x", "nan", "inf", "1e999", "+-1"})
        EXPECT_EQ(Strings::ParseNumber(Text), std::nullopt) << Text.toStdString();
    EXPECT_EQ(Strings::SanitizeFloat(100), "100.0");
    EXPECT_EQ(Strings::SanitizeFloat(0.1f), "0.1");
    EXPECT_EQ(Strings::SanitizeFloat(-1e-9, 0), "0");
}

TEST(Text, FillsInArgumentsOnce)
{
    EXPECT_EQ(FText::FromString("{name}与{text}{x}").Format({{"name", "{text}"}, {"text", "墙"}}), "{text}与墙{x}");
}

TEST(Version, ParsesAndOrders)
{
    EXPECT_EQ(FVersion::Parse("1.20.3-45+a/b"), (FVersion{1, 20, 3, 45, "a/b"}));
    EXPECT_EQ(FVersion::Parse("1.2.3 beta+x"), (FVersion{1, 2, 3}));
    for (const char* Text : {"", "1.2", "65536.0.0", "1.2.3-4294967296", "1.2.3-x"})
        EXPECT_EQ(FVersion::Parse(Text), std::nullopt) << Text;
    EXPECT_TRUE((FVersion{1, 9, 9}.IsOlderThan({1, 10, 0})));
    EXPECT_FALSE((FVersion{1, 0, 0, 0, "a"}.IsOlderThan({1, 0, 0, 0, "b"})));
}

TEST(Json, ReadsLeniently)
{
    const Json Object = *JsonUtil::ParseObject(QChar(QChar::ByteOrderMark) +
                                               QString(R"({"On":True,"Text":"say \"True\"","N":"12.9","Id":7})"));
    EXPECT_EQ(JsonUtil::FindBool(Object, "on"), true);
    EXPECT_EQ(JsonUtil::FindString(Object, "TEXT"), "say \"True\"");
    EXPECT_EQ(JsonUtil::FindInt(Object, "N"), 12);
    EXPECT_EQ(JsonUtil::FindString(Object, "Id"), "7");
    EXPECT_EQ(JsonUtil::FindNumber(Object, "Text"), std::nullopt);
}

TEST(Json, RefusesWhatIsBrokenOrAbsurdlyDeep)
{
    for (const QString& Text :
         {QString(), QString("{\"a\":"), QString("<html>"), QString(100'000, u'[') + QString(100'000, u']')})
        EXPECT_FALSE(JsonUtil::Parse(Text));
}

TEST(JsonRecord, WritesFieldsInOrderAndKeepsWhatAFileLacks)
{
    const Lamp Written{{"台灯"}, 60, true, EShade::Dark, {{"a"}}};
    EXPECT_EQ(JsonUtil::ToText(JsonRecord::ToJson(Written)),
              R"({"name":"台灯","watts":60,"bOn":true,"shade":"Dark","bulbs":[{"name":"a"}]})");

    Lamp Read;
    EXPECT_FALSE(JsonRecord::FromJson(*JsonUtil::Parse(R"({"Watts":[],"SHADE":"dark","bulbs":[{"name":5}]})"), Read));
    EXPECT_EQ(Read.Watts, 40);
    EXPECT_EQ(Read.Shade, EShade::Dark);
    EXPECT_EQ(Read.Bulbs.at(0).Name, "5");
}

} // namespace
