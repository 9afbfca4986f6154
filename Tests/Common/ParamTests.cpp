#include "Common/Param/ParamSettingRegistry.h"
#include "Common/Param/ParamValueUnit.h"
#include "Tests/Support/Printers.h"

namespace {

template <class Param>
std::shared_ptr<Param> Make(const QString& Key, const typename Param::ValueType& Value)
{
    return std::make_shared<Param>(FText{"Home", "GroupNormal", "属性"}, FText{"Other", Key, "名称"}, Value);
}

void Listen(FParamValueBase& Param, QStringList& Heard)
{
    Param.OnValueApply.Bind(WeakOwner::None(),
                            [&](const ParamValuePtr& Sender) { Heard += "apply " + Sender->ToString(); });
    Param.OnValueCommit.Bind(WeakOwner::None(), [&](const ParamValuePtr&) { Heard += "commit"; });
}

TEST(ParamValue, RevertReturnsToTheAppliedValueAndAlwaysFiresBothDelegates)
{
    const auto Name = Make<FParamValueString>("KeyName", "hall");
    QStringList Heard;
    Listen(*Name, Heard);
    Name->Revert();
    Name->FromString("HALL");
    EXPECT_TRUE(Name->IsApplied());
    Name->FromString("den");
    EXPECT_FALSE(Name->IsApplied());
    Name->Revert();
    EXPECT_EQ(Heard.join(','), "apply hall,commit,apply HALL,apply den,apply hall,commit");
}

TEST(ParamValue, CopiesOnlyWithinItsKind)
{
    const auto Height = Make<FParamValueFloat>("Height", 1);
    Height->Value = 2;
    EXPECT_TRUE(Height->Clone(false)->IsApplied());
    EXPECT_EQ(Height->Clone(true)->AsFloat()->AppliedValue, 1);
    EXPECT_FALSE(Height->AsBool());
    EXPECT_FALSE(Make<FParamValueSize>("Size", {})->CopyFrom(Height));
    EXPECT_FALSE(Height->CopyFrom(nullptr));

    const auto Copy = Make<FParamValueFloat>("Copy", 7);
    EXPECT_TRUE(Copy->CopyFrom(Height, false));
    EXPECT_EQ(std::pair(Copy->Value, Copy->AppliedValue), std::pair(2.f, 7.f));
    Copy->CopyFrom(Height, true);
    EXPECT_EQ(Copy->AppliedValue, 1);
}

// Each kind answers only its own cast.
TEST(ParamValue, CastsFindOnlyTheirOwnKind)
{
    const ParamValuePtr Size = Make<FParamValueSize>("Size", {});
    const ParamValuePtr Vector = Make<FParamValueVector>("Vector", {});
    const ParamValuePtr Color = Make<FParamValueColor>("Color", {});
    const ParamValuePtr Height = Make<FParamValueFloat>("Height", 1);
    for (const ParamValuePtr& Param : {Size, Vector, Color, Height}) {
        EXPECT_EQ(Param->AsSize() != nullptr, Param == Size) << Param->GetKey(false).toStdString();
        EXPECT_EQ(Param->AsVector() != nullptr, Param == Vector) << Param->GetKey(false).toStdString();
        EXPECT_EQ(Param->AsColor() != nullptr, Param == Color) << Param->GetKey(false).toStdString();
    }
    EXPECT_EQ(Color->AsColor().get(), Color.get());
}

TEST(ParamValue, TextFormsReadLeniently)
{
    const ParamValuePtr Flag = Make<FParamValueBool>("", true), Number = Make<FParamValueFloat>("", 9),
                        Size = Make<FParamValueSize>("", {9, 9}), Vector = Make<FParamValueVector>("", {9, 9, 9}),
                        Color = Make<FParamValueColor>("", {});
    const std::tuple<ParamValuePtr, QString, QString> Cases[] = {
        {Flag, "True", "F"},
        {Flag, "t", "T"},
        {Number, " +0.1234567cm", "0.123457"},
        {Number, "1e2", "100.0"},
        {Number, "none", "0.0"},
        {Size, "Y=2.5 x=1", "X=1.000 Y=2.500"},
        {Size, "Y=2.5", "X=0.000 Y=0.000"},
        {Size, "MAX=3 X=1", "X=1.000 Y=0.000"},
        {Vector, "X=1 Z=3", "X=1.000 Y=0.000 Z=0.000"},
        {Vector, "X=1 Y=-2 Z=3", "X=1.000 Y=-2.000 Z=3.000"},
        {Color, "(R=0.5,G=0.25)", "(R=0.500000,G=0.250000,B=0.000000,A=1.000000)"},
        {Color, "(G=1,A=0.5)", "(R=0.000000,G=0.000000,B=0.000000,A=0.500000)"},
    };
    for (const auto& [Param, Text, Expected] : Cases) {
        Param->FromString(Text);
        EXPECT_EQ(Param->ToString(), Expected);
    }
}

TEST(ParamValueUnit, ListSurvivesItsJsonForm)
{
    const QString Text = ParamValueUnit::ParamListToJson(
        {Make<FParamValueBool>("ShowFPS", true), Make<FParamValueFloat>("Gap", 2),
         Make<FParamValueSize>("Size", {1, 2}), Make<FParamValueString>("Note", "\"True\" \\ 厅")});
    EXPECT_EQ(Text, R"({"ShowFPS":True,"Gap":2.0,"Size":"X=1.000 Y=2.000","Note":"\"True\" \\ 厅"})");

    const ParamValueList Read{Make<FParamValueBool>("showfps", false), Make<FParamValueFloat>("Gap", 0),
                              Make<FParamValueString>("Note", ""), Make<FParamValueFloat>("Unnamed", 5)};
    QStringList Heard;
    for (const ParamValuePtr& Param : Read)
        Listen(*Param, Heard);
    const Json Object = JsonUtil::Parse(Text).value();
    ParamValueUnit::ParamListFromJson(nullptr, Read);
    ParamValueUnit::ParamListFromJson(&Object, Read);
    EXPECT_EQ(Heard.join(','), "apply T,apply 2.0,apply \"True\" \\ 厅");
    EXPECT_TRUE(std::ranges::all_of(Read, &FParamValueBase::IsApplied));
}

TEST(ParamValueUnit, ANumberThatIsNotFiniteLeavesTheListReadable)
{
    EXPECT_TRUE(JsonUtil::Parse(ParamValueUnit::ParamListToJson({Make<FParamValueFloat>("Gap", NAN)})));
}

TEST(ParamSettingRegistry, TheFirstRegistrationOfAFullKeyIsFinal)
{
    const auto Width = Make<FParamValueFloat>("Width", 1);
    ParamSettingRegistry::Register(*Width, {ParamSetting::Scale(10), ParamSetting::Limit(8, {}, 2)});
    ParamSettingRegistry::Register(*Width, {ParamSetting::Scale(20)});
    ParamLinkageKeys::Add(*Width);

    const ParamSettingList Settings = ParamSettingRegistry::GetParamSettings("HOME.GROUPNORMAL.WIDTH");
    ASSERT_EQ(Settings.size(), 2u);
    EXPECT_EQ(Settings[0]->As<FParamSettingScale>()->Scale, 10);
    EXPECT_FALSE(Settings[1]->As<FParamSettingLimit>()->bHasMax);
    EXPECT_TRUE(ParamLinkageKeys::Contains("home.groupnormal.width"));

    Width->bNameAsKey = true;
    EXPECT_EQ(Width->GetKey(true), "Home.GroupNormal.名称");
    EXPECT_TRUE(ParamSettingRegistry::GetParamSettings(Width->GetKey(true)).empty());
}

} // namespace
