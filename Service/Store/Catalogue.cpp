#include "Service/Store/Catalogue.h"

namespace Catalogue {
namespace {

enum class EParamType { Text = 1, Color = 2 };

} // namespace

qint64 AddBrand(Transaction& Db, std::string_view Name, std::string_view Logo)
{
    return Db.Number("INSERT INTO brands (name, logo) VALUES (?, ?) RETURNING id", Name, Logo).value_or(0);
}

qint64 AddParam(Transaction& Db, std::string_view Name, const Json& Choices)
{
    constexpr Sql Insert = "INSERT INTO params (name, type, enums) VALUES (?, ?, ?) RETURNING id";
    const EParamType Type = Choices.is_object() ? EParamType::Color : EParamType::Text;
    return Db.Number(Insert, Name, Type, JsonUtil::ToText(Choices).toStdString()).value_or(0);
}

qint64 AddClass(Transaction& Db, const FCatalogueClass& Class)
{
    constexpr Sql Insert = "INSERT INTO classes (id, type, parent_id, name, logo) VALUES (?, ?, ?, ?, ?) RETURNING id";
    const qint64 Id = Db.Number(Insert, Class.Id, Class.Type, Class.ParentId, Class.Name, Class.Logo).value_or(0);
    for (const qint64 ParamId : Class.ParamIds)
        Db.Run("INSERT INTO class_params VALUES (?, ?)", Id, ParamId);
    for (const qint64 BrandId : Class.BrandIds)
        Db.Run("INSERT INTO class_brands VALUES (?, ?)", Id, BrandId);
    return Id;
}

qint64 AddModule(Transaction& Db, const FCatalogueModule& Module)
{
    constexpr Sql Insert = R"(
        INSERT INTO modules (type, class_id, brand_id, owner_id, dir_id, source, name, sn, logo, path, dimension,
                             buy_url, comments)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id)";
    const std::optional<qint64> Id =
        Db.Number(Insert, Module.Type, Module.ClassId, Module.BrandId, Module.OwnerId, Module.FolderId, Module.Source,
                  Module.Name, Module.SN, Module.Logo, Module.Path, Module.Dimension, Module.BuyUrl, Module.Comments);
    for (const auto& [ParamId, Value] : Module.ParamValues)
        Db.Run("INSERT INTO module_params VALUES (?, ?, ?)", Id, ParamId, Value);
    return Id.value_or(0);
}

} // namespace Catalogue
