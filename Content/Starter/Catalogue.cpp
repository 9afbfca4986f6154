#include "Content/Starter/Catalogue.h"

#include "Platform/Core/Json.h"

namespace {

constexpr int ModelType = 1;
constexpr int MaterialType = 2;

const QString ColorParam = "颜色";
const QString StyleParam = "风格";

// The colour choices of the models, as the filter shows them.
const std::pair<const char*, const char*> ColorChoices[] = {
    {"白", "#F2F2F0"}, {"米", "#D9CDB9"}, {"原木", "#C9A175"}, {"棕", "#7B4B2B"},
    {"灰", "#8C8C8C"}, {"黑", "#222222"}, {"蓝", "#3B4969"},   {"绿", "#3D6A2C"},
};
const char* const StyleChoices[] = {"现代", "北欧", "轻奢", "中式"};

// The type filter of each class, named as the library page looks for it.
const QString TypeParam = "类型";
const std::pair<const char*, const char*> ModelTypes[] = {
    {"SofaLinen01", "多人沙发"},   {"SofaVelvet01", "多人沙发"},
    {"SofaLeather01", "多人沙发"}, {"Armchair01", "单人沙发"},
    {"CoffeeTable01", "茶几"},     {"SideTable01", "边几"},
    {"DiningTable01", "餐桌"},     {"Desk01", "书桌"},
    {"DoubleBed01", "双人床"},     {"SingleBed01", "单人床"},
    {"TVStand01", "电视柜"},       {"Bookshelf01", "书架"},
    {"Wardrobe01", "衣柜"},        {"Nightstand01", "床头柜"},
    {"Sideboard01", "餐边柜"},     {"Dresser01", "梳妆台"},
    {"DiningChair01", "餐椅"},     {"DiningChair02", "餐椅"},
    {"OfficeChair01", "办公椅"},   {"BarStool01", "吧凳"},
    {"KitchenBase01", "地柜"},     {"KitchenWall01", "吊柜"},
    {"Fridge01", "厨房电器"},      {"Vanity01", "浴室柜"},
    {"Toilet01", "马桶"},          {"Bathtub01", "浴缸"},
    {"FloorLamp01", "落地灯"},     {"TableLamp01", "台灯"},
    {"Pendant01", "吊灯"},         {"CeilingLamp01", "吸顶灯"},
    {"Monstera01", "绿植"},        {"OliveTree01", "绿植"},
    {"Succulent01", "绿植"},       {"Rug01", "地毯"},
    {"FloorMirror01", "镜子"},     {"Vase01", "花艺"},
    {"DoorSingle01", "平开门"},    {"DoorDouble01", "平开门"},
    {"DoorSliding01", "推拉门"},   {"WindowCasement01", "平开窗"},
    {"WindowSliding01", "推拉窗"}, {"WindowFrench01", "落地窗"},
};

QString TypeOf(const FStarterModel& Model)
{
    for (const auto& [Key, Type] : ModelTypes)
        if (Model.Key == Key)
            return Type;
    return {};
}

QString TypeParamKey(const QString& Class)
{
    return TypeParam + '/' + Class;
}

// The types of the models of a class, in their order.
std::vector<QString> TypesOf(const FCatalogueInput& Input, const QString& Class)
{
    std::vector<QString> Types;
    for (const FCatalogueInput::FModel& Model : Input.Models)
        if (const QString Type = TypeOf(*Model.Source);
            Model.Source->Class == Class && !Type.isEmpty() && std::ranges::find(Types, Type) == Types.end())
            Types.push_back(Type);
    return Types;
}

// Where the templates are listed as models.
constexpr const char* TemplateClass = "组合";

struct FClassLine {
    const char* Key;
    const char* Parent;
    std::optional<int> Id;
};

// Below "家居" (8), the lamps (9) and the decorations (10) are hidden while the plan is drawn.
const FClassLine ModelClasses[] = {
    {"家居", nullptr, 8}, {"灯具", "家居", 9},          {"装饰", "家居", 10},  {"沙发", "家居", {}},
    {"桌几", "家居", {}}, {"床", "家居", {}},           {"柜架", "家居", {}},  {"椅凳", "家居", {}},
    {"厨房", "家居", {}}, {"卫浴", "家居", {}},         {"门窗", nullptr, {}}, {"门", "门窗", {}},
    {"窗", "门窗", {}},   {TemplateClass, nullptr, {}},
};

Json Rgba(const FLinearColor& Color)
{
    return {{"r", Color.R}, {"g", Color.G}, {"b", Color.B}, {"a", Color.A}};
}

QString Dimension(const FBox& Bounds)
{
    const FVector Size = glm::round(Bounds.GetSize());
    return QString("%1×%2×%3").arg(Size.x).arg(Size.y).arg(Size.z);
}

// A class and every class below it.
std::set<QString> FamilyOf(const QString& Class)
{
    std::set<QString> Family{Class};
    for (const FClassLine& Line : ModelClasses)
        if (Line.Parent && Family.contains(Line.Parent))
            Family.insert(Line.Key);
    return Family;
}

// The picture of a class: that of its first model, or of the first model of a class below it; for the templates',
// that of the first template.
QString ClassLogo(const FCatalogueInput& Input, const QString& Class)
{
    if (Class == TemplateClass)
        return Input.Templates.empty() ? QString() : Input.Templates.front().LargeIcon;
    const std::set<QString> Family = FamilyOf(Class);
    for (const FCatalogueInput::FModel& Model : Input.Models)
        if (Family.contains(Model.Source->Class))
            return Model.LargeIcon;
    for (const FCatalogueInput::FMaterial& Material : Input.Materials)
        if (Material.Source->Class == Class)
            return Material.Icon;
    return {};
}

// The filters of a model class: its own type, if its models have types, then colour and style.
Json ParamsOf(const FCatalogueInput& Input, const QString& Class)
{
    Json Keys = Json::array();
    const std::set<QString> Family = FamilyOf(Class);
    // The templates' class has no filter values, and so no filter bar.
    if (std::ranges::none_of(Input.Models, [&](const auto& Model) { return Family.contains(Model.Source->Class); }))
        return Keys;
    if (!TypesOf(Input, Class).empty())
        Keys.push_back(TypeParamKey(Class));
    Keys.push_back(ColorParam);
    Keys.push_back(StyleParam);
    return Keys;
}

Json Classes(const FCatalogueInput& Input)
{
    Json List = Json::array();
    for (const FClassLine& Line : ModelClasses) {
        std::set<QString> Brands;
        for (const FCatalogueInput::FModel& Model : Input.Models)
            if (Model.Source->Class == Line.Key)
                Brands.insert(Model.Source->Brand);
        Json Class = {{"key", Line.Key},
                      {"type", ModelType},
                      {"name", Line.Key},
                      {"logo", ClassLogo(Input, Line.Key)},
                      {"params", ParamsOf(Input, Line.Key)},
                      {"brands", std::vector<QString>(Brands.begin(), Brands.end())}};
        if (Line.Id)
            Class["id"] = *Line.Id;
        if (Line.Parent)
            Class["parent"] = Line.Parent;
        List.push_back(std::move(Class));
    }
    std::vector<QString> MaterialClasses;
    for (const FCatalogueInput::FMaterial& Material : Input.Materials)
        if (std::ranges::find(MaterialClasses, Material.Source->Class) == MaterialClasses.end())
            MaterialClasses.push_back(Material.Source->Class);
    for (const QString& Name : MaterialClasses)
        List.push_back({{"key", "材质/" + Name},
                        {"type", MaterialType},
                        {"name", Name},
                        {"logo", ClassLogo(Input, Name)},
                        {"params", Json::array()},
                        {"brands", Json::array()}});
    return List;
}

Json Modules(const FCatalogueInput& Input)
{
    Json List = Json::array();
    for (const FCatalogueInput::FModel& Model : Input.Models) {
        const FStarterModel& Source = *Model.Source;
        const Json Logo = {{"128x128", Model.SmallIcon}, {"256x256", Model.LargeIcon}};
        List.push_back({{"type", ModelType},
                        {"class", Source.Class},
                        {"brand", Source.Brand},
                        {"name", Source.Name},
                        {"sn", "VC-" + Source.Key},
                        {"logo", JsonUtil::ToText(Logo)},
                        {"path", "/Models/" + Source.Key},
                        {"dimension", Dimension(Model.Bounds)},
                        // Pairs of a filter and a choice, kept as arrays: braces alone would make an object of them.
                        {"params", Json::array({Json::array({TypeParamKey(Source.Class), TypeOf(Source)}),
                                                Json::array({ColorParam, Source.Color}),
                                                Json::array({StyleParam, Source.Style})})}});
    }
    for (const FCatalogueInput::FMaterial& Material : Input.Materials) {
        const FStarterMaterial& Source = *Material.Source;
        List.push_back({{"type", MaterialType},
                        {"class", "材质/" + Source.Class},
                        {"name", Source.Name},
                        {"sn", QString("VC-%1-%2").arg(Source.Class).arg(Source.Number)},
                        {"logo", Material.Icon},
                        {"path", Source.GetRef()},
                        {"dimension", QString("%1 cm").arg(Source.RepeatMetres * 100)},
                        {"params", Json::array()}});
    }
    return List;
}

// Each template is a user-centre record of every designer and, through its id, a model of the class "组合".
Json Templates(const FCatalogueInput& Input)
{
    Json List = Json::array();
    for (const FCatalogueInput::FTemplate& Template : Input.Templates) {
        const Json Logo = {{"128x128", Template.SmallIcon}, {"256x256", Template.LargeIcon}};
        List.push_back({{"name", Template.Name},
                        {"logo", Template.LargeIcon},
                        {"file", Template.File},
                        {"module",
                         {{"type", ModelType},
                          {"class", TemplateClass},
                          {"source", "2"},
                          {"name", Template.Name},
                          {"logo", JsonUtil::ToText(Logo)},
                          {"path", "/Templates/" + Template.Key},
                          {"dimension", Dimension(Template.Bounds)},
                          {"params", Json::array()}}}});
    }
    return List;
}

Json Mouldings(const FCatalogueInput& Input)
{
    Json List = Json::array();
    for (const FCatalogueInput::FMoulding& Moulding : Input.Mouldings)
        List.push_back({{"name", Moulding.Name}, {"logo", Moulding.Logo}, {"file", Moulding.File}});
    return List;
}

// The environment's skies: an icon and a sky material, both content paths, and a picture for lists.
Json Skies(const FCatalogueInput& Input)
{
    Json List = Json::array();
    for (const FCatalogueInput::FSky& Sky : Input.Skies)
        List.push_back({{"name", Sky.Name},
                        {"picture", Sky.Picture},
                        {"IconPath", Sky.IconPath},
                        {"TexturePath", Sky.MaterialPath}});
    return List;
}

Json Params(const FCatalogueInput& Input)
{
    Json Colors = Json::object();
    for (const auto& [Name, Hex] : ColorChoices)
        Colors[Name] = Hex;
    Json List = Json::array({{{"key", ColorParam}, {"name", ColorParam}, {"choices", Colors}},
                             {{"key", StyleParam}, {"name", StyleParam}, {"choices", StyleChoices}}});
    for (const FClassLine& Line : ModelClasses)
        if (const std::vector<QString> Types = TypesOf(Input, Line.Key); !Types.empty())
            List.push_back({{"key", TypeParamKey(Line.Key)}, {"name", TypeParam}, {"choices", Types}});
    return List;
}

Json Brands(const FCatalogueInput& Input)
{
    Json List = Json::array();
    for (const auto& [Name, Logo] : Input.BrandLogos)
        List.push_back({{"key", Name}, {"name", Name}, {"logo", Logo}});
    return List;
}

} // namespace

namespace Catalogue {

QByteArray ToJson(const FCatalogueInput& Input)
{
    const Json Library = {{"brands", Brands(Input)},   {"params", Params(Input)},       {"classes", Classes(Input)},
                          {"modules", Modules(Input)}, {"mouldings", Mouldings(Input)}, {"templates", Templates(Input)},
                          {"skies", Skies(Input)}};
    return JsonUtil::ToPrettyText(Library).toUtf8();
}

QByteArray DescribeMaterial(const FStarterMaterial& Material, const FMaterialModel& Model, const QString& Icon)
{
    const Json Description = {
        {"type", Material.Class},       {"ref", Material.GetRef()},     {"icon", Icon},
        {"color", Rgba(Colors::White)}, {"baseColorluminance", 0},      {"baseColorSaturability", 1},
        {"matalness", Model.Metallic},  {"roughness", Model.Roughness}, {"selfLuminous", 0}};
    return JsonUtil::ToText(Description).toUtf8();
}

QByteArray DescribeBox(const FBox& Bounds)
{
    const auto Triple = [](const FVector& Value) {
        const FVector Rounded = glm::round(Value * 10.0) / 10.0;
        return Json::array({Rounded.x, Rounded.y, Rounded.z});
    };
    const Json Box = {{"min", Triple(Bounds.Min)}, {"max", Triple(Bounds.Max)}, {"size", Triple(Bounds.GetSize())}};
    return JsonUtil::ToText(Box).toUtf8();
}

} // namespace Catalogue
