#include "Content/Starter/Extras.h"

#include "Content/Starter/Shapes.h"
#include "Platform/Core/Box.h"
#include "Platform/Core/Json.h"

namespace {

// A quarter round from Start to End about Centre, in Steps.
void AddArc(std::vector<FVector2f>& Points, FVector2f Centre, float Radius, float From, float To, int Steps = 8)
{
    for (int Step = 0; Step <= Steps; ++Step) {
        const float Angle = glm::radians(glm::mix(From, To, static_cast<float>(Step) / static_cast<float>(Steps)));
        Points.push_back(Centre + Radius * FVector2f(std::cos(Angle), std::sin(Angle)));
    }
}

// To the hundredth of a centimetre, which a profile never needs finer.
double Rounded(float Value)
{
    return std::round(static_cast<double>(Value) * 100) / 100;
}

std::vector<FStarterMoulding> MakeMouldings()
{
    std::vector<FVector2f> Cove{{0, 0}, {1.5F, 0}};
    AddArc(Cove, {1.5F + 8, 0}, 8, 180, 90);
    Cove.insert(Cove.end(), {{12, 8}, {12, 10}, {0, 10}});
    std::vector<FVector2f> Skirting{{0, 0}, {1.6F, 0}, {1.6F, 7.5F}};
    AddArc(Skirting, {0.8F, 7.5F}, 0.8F, 0, 90, 6);
    Skirting.insert(Skirting.end(), {{0.8F, 9}, {0, 9}});
    std::vector<FVector2f> Rail{{0, 0}, {1, 0}, {1, 1}};
    AddArc(Rail, {1, 3}, 2, -90, 90, 10);
    Rail.insert(Rail.end(), {{1, 6}, {0, 6}});
    std::vector<FVector2f> Stepped{{0, 0}, {6, 0}, {6, 1.5F}, {4, 1.5F}, {4, 3.5F}, {2, 3.5F}, {2, 6}, {0, 6}};
    std::vector<FVector2f> Ogee{{0, 0}, {10, 0}, {10, 1.5F}};
    AddArc(Ogee, {10, 4.5F}, 3, -90, -180, 6);
    AddArc(Ogee, {4, 4.5F}, 3, 0, 90, 6);
    Ogee.insert(Ogee.end(), {{2, 7.5F}, {2, 12}, {0, 12}});
    return {{"简约踢脚线", Skirting},
            {"弧形石膏线", Cove},
            {"半圆腰线", Rail},
            {"阶梯顶角线", Stepped},
            {"欧式檐口线", Ogee}};
}

std::vector<FStarterTemplate> MakeTemplates()
{
    return {
        {"LivingSet01",
         "客厅沙发组合",
         {{"Rug01", {0, 60, 0}, 180},
          {"SofaLinen01", {0, 0, 0}},
          {"CoffeeTable01", {0, 110, 0}, 180},
          {"Armchair01", {150, 120, 0}, 60},
          {"SideTable01", {-142, -10, 0}, 180},
          {"FloorLamp01", {150, -10, 0}, 180}}},
        {"DiningSet01",
         "四人餐桌椅",
         {{"DiningTable01", {0, 0, 0}},
          {"DiningChair01", {-45, -45, 0}, 0},
          {"DiningChair01", {45, -45, 0}, 0},
          {"DiningChair01", {-45, 45, 0}, 180},
          {"DiningChair01", {45, 45, 0}, 180},
          {"Pendant01", {0, 0, 110}}}},
        {"BedroomSet01",
         "卧室床组",
         {{"DoubleBed01", {0, 0, 0}},
          {"Nightstand01", {-125, -80, 0}},
          {"Nightstand01", {125, -80, 0}},
          {"TableLamp01", {-125, -80, 52}},
          {"TableLamp01", {125, -80, 52}}}},
        {"Wardrobe", "参数化衣柜", {{"Wardrobe01"}}, "wardrobe"},
        {"BaseCabinet", "参数化地柜", {{"KitchenBase01"}}, "baseCabinet"},
        {"Bookshelf", "参数化书架", {{"Bookshelf01"}}, "bookshelf"},
        {"Ceiling", "参数化吊顶", {{"CeilingLamp01"}}, "ceiling"},
    };
}

} // namespace

namespace StarterExtras {

const std::vector<FStarterMoulding>& GetMouldings()
{
    static const std::vector<FStarterMoulding> All = MakeMouldings();
    return All;
}

const std::vector<FStarterTemplate>& GetTemplates()
{
    static const std::vector<FStarterTemplate> All = MakeTemplates();
    return All;
}

QString ToSvgPath(const std::vector<FVector2f>& Profile)
{
    const auto Bounds = AxisAlignedBox<FVector2f>::Around(Profile);
    const float Scale = 90 / std::max({Bounds.GetSize().x, Bounds.GetSize().y, 1.0F});
    const FVector2f Offset = (FVector2f(100) - Bounds.GetSize() * Scale) / 2.0F;
    QStringList Parts;
    for (const FVector2f& Point : Profile) {
        const FVector2f At = Offset + FVector2f(Point.x - Bounds.Min.x, Bounds.Max.y - Point.y) * Scale;
        Parts << QString("%1%2 %3").arg(Parts.isEmpty() ? "M" : "L").arg(At.x, 0, 'f', 1).arg(At.y, 0, 'f', 1);
    }
    return Parts.join(' ') + " Z";
}

QString ToProfileText(const std::vector<FVector2f>& Profile)
{
    const auto Bounds = AxisAlignedBox<FVector2f>::Around(Profile);
    Json Points = Json::array();
    for (const FVector2f& Point : Profile)
        Points.push_back({Rounded(Point.x), Rounded(Point.y)});
    return JsonUtil::ToText(
        {{"width", Rounded(Bounds.GetSize().x)}, {"height", Rounded(Bounds.GetSize().y)}, {"points", Points}});
}

QString ToTemplateText(const FStarterTemplate& Template)
{
    if (!Template.Parametric.isEmpty())
        return JsonUtil::ToText({{"template", Template.Parametric}});
    Json Library = Json::array();
    for (const FStarterTemplate::FChild& Child : Template.Children) {
        const FMatrix Matrix = Shapes::Place(Child.Location, Child.Yaw);
        Json Numbers = Json::array();
        for (int Row = 0; Row < 4; ++Row)
            for (int Column = 0; Column < 4; ++Column)
                Numbers.push_back(Matrix[Row][Column]);
        Library.push_back({{"ObjectID", -1},
                           {"LoadPath", "/Models/" + Child.ModelKey},
                           {"Matrix", Numbers},
                           {"LibraryScale", {1, 1, 1}},
                           {"TagList", Json::array()},
                           {"OverrideMaterialMap", Json::object()}});
    }
    return JsonUtil::ToText({{"ParamList", Json::array()}, {"GeometryList", Json::array()}, {"LibraryList", Library}});
}

} // namespace StarterExtras
