#include "Service/Actions/ActionCall.h"
#include "Service/Actions/Actions.h"
#include "Service/Store/Catalogue.h"
#include "Service/Store/Tree.h"

namespace Actions {
namespace {

// For a column that holds the text of a JSON value.
void ParseColumn(Json& Rows, const char* Column)
{
    for (Json& Row : Rows)
        Row[Column] = JsonUtil::ParseUtf8(Row[Column].get_ref<const std::string&>()).value_or(nullptr);
}

Json KeyedBy(const Json& Rows, const char* IdKey)
{
    Json Object = Json::object();
    for (const Json& Row : Rows)
        Object[Row[IdKey].get<std::string>()] = Row;
    return Object;
}

bool IsListOfTexts(const ParameterMap& Value)
{
    return Value.is_array() && std::all_of(Value.begin(), Value.end(), std::mem_fn(&ParameterMap::is_string));
}

bool IsObjectOfLists(const ParameterMap& Value)
{
    return Value.is_object() && std::all_of(Value.begin(), Value.end(), IsListOfTexts);
}

// A filter is a JSON text, which the query reads with json_each.
std::string_view ReadFilter(ActionCall& Call, const char* Key, bool (*IsValid)(const ParameterMap&))
{
    constexpr std::string_view NoFilter = "[]";
    const std::optional<std::string_view> Text = Call.OptionalText(Key);
    return Text && Call.RequireValid(IsValid(ParameterMap::parse(*Text, nullptr, false)), Key) ? *Text : NoFilter;
}

Json DescribeListed(ActionCall& Call, qint64 ModuleId)
{
    constexpr Sql SelectModule = R"(
        SELECT id AS module_id, CAST(type AS TEXT) AS type, source, name, sn, logo, dimension,
               CAST(downloads AS TEXT) AS downloads, buy_url
        FROM modules WHERE id = ?)";
    constexpr Sql SelectFavorite = "SELECT id AS collect_id, dir_id FROM favorites WHERE user_id = ? AND module_id = ?";

    Json Module = Call.Db.Row(SelectModule, ModuleId).value_or(Json::object());
    if (const std::optional<Json> Favorite = Call.Db.Row(SelectFavorite, Call.UserId, ModuleId))
        Module["collect"] = *Favorite;
    return Module;
}

} // namespace

void ListClasses(ActionCall& Call)
{
    constexpr Sql SelectClasses = R"(
        SELECT id, ifnull(parent_id, 0) AS parent_id, name, logo,
            (SELECT json_group_array(CAST(param_id AS TEXT)) FROM class_params WHERE class_id = id) AS params,
            (SELECT json_group_array(CAST(brand_id AS TEXT)) FROM class_brands WHERE class_id = id) AS brands
        FROM classes WHERE type = ? ORDER BY id)";
    constexpr Sql SelectParams = R"(
        SELECT id AS param_id, name AS param_name, type AS param_type, enums AS param_enums FROM params
        WHERE id IN (SELECT param_id FROM class_params JOIN classes ON classes.id = class_id WHERE classes.type = ?))";
    constexpr Sql SelectBrands = R"(
        SELECT id AS brand_id, name, logo FROM brands
        WHERE id IN (SELECT brand_id FROM class_brands JOIN classes ON classes.id = class_id WHERE classes.type = ?))";

    const auto Type = static_cast<EModuleType>(Call.Number("class_type"));
    Call.RequireValid(Type == EModuleType::Model || Type == EModuleType::Material, "class_type");

    Json Classes = Call.Db.Rows(SelectClasses, Type);
    ParseColumn(Classes, "params");
    ParseColumn(Classes, "brands");
    Json Params = Call.Db.Rows(SelectParams, Type);
    ParseColumn(Params, "param_enums");
    Call.Reply["class"] = NestRows(std::move(Classes), "0", "id", "c");
    Call.Reply["params"] = KeyedBy(Params, "param_id");
    Call.Reply["brands"] = KeyedBy(Call.Db.Rows(SelectBrands, Type), "brand_id");
}

void ListModules(ActionCall& Call)
{
    // A module passes when it has one of the chosen values of every parameter that has a choice, and the path asked
    // for, when one is.
    constexpr Sql SelectIds = R"(
        WITH found AS (
            SELECT id FROM modules
            WHERE owner_id IS NULL
                AND (?1 IS NULL OR class_id IN (SELECT class_id FROM class_families WHERE top_id = ?1))
                AND (instr(lower(name), lower(?2)) OR instr(lower(sn), lower(?2)))
                AND (json_array_length(?3) = 0 OR CAST(brand_id AS TEXT) IN (SELECT value FROM json_each(?3)))
                AND (?8 IS NULL OR path = ?8)
                AND NOT EXISTS (
                    SELECT 1 FROM json_each(?4) AS filter
                    WHERE json_array_length(filter.value) > 0 AND NOT EXISTS (
                        SELECT 1 FROM module_params AS own
                        WHERE own.module_id = modules.id AND own.param_id = filter.key
                            AND own.value IN (SELECT value FROM json_each(filter.value)))))
        SELECT count(*) FROM found
        UNION ALL SELECT * FROM (
            SELECT found.id FROM found JOIN modules ON modules.id = found.id
            ORDER BY CASE ?7 WHEN 'hot' THEN -downloads ELSE 0 END, CASE ?7 WHEN 'new' THEN -found.id ELSE found.id END
            LIMIT ?5 OFFSET ?6))";

    // The newest first, or the most downloaded; otherwise in the order in which they were added.
    const std::string_view Sort = Call.OptionalText("sort").value_or("");
    Call.RequireValid(Sort.empty() || Sort == "new" || Sort == "hot", "sort");
    const FPageRange Range = Call.PageRange();
    const Json TotalThenIds =
        Call.Db.Rows(SelectIds, Call.OptionalNumber("class_id"), Call.OptionalText("name").value_or(""),
                     ReadFilter(Call, "brands", IsListOfTexts), ReadFilter(Call, "params", IsObjectOfLists),
                     Range.Limit, Range.Offset, Sort, Call.OptionalText("path"));
    FPage Page = FPage::FromTotalAndIds(TotalThenIds, [&](qint64 Id) { return DescribeListed(Call, Id); });
    Call.Reply["count"] = Page.Total;
    Call.Reply["data"] = std::move(Page.Rows);
}

void DescribeModule(ActionCall& Call)
{
    constexpr Sql Select = R"(
        SELECT sn, CAST(type AS TEXT) AS type, source, path FROM modules
        WHERE id = ? AND (owner_id IS NULL OR owner_id = ?))";
    const qint64 Id = Call.Number("module_id");
    const std::optional<Json> Detail = Call.Db.Row(Select, Id, Call.UserId);
    if (!Call.RequireFound(Detail.has_value()))
        return;
    Call.Reply.update(*Detail);

    // The application asks once in a run, when the module is first used.
    if (Call.UserId)
        Call.Db.Run("UPDATE modules SET downloads = downloads + 1 WHERE id = ?", Id);
}

void ListPrivateModules(ActionCall& Call)
{
    constexpr Sql SelectIds = R"(
        WITH found AS (
            SELECT id FROM modules
            WHERE owner_id = ?1 AND dir_id = ?2 AND (?3 = '' OR CAST(id AS TEXT) = ?3)
                AND instr(lower(name), lower(?4)) AND instr(lower(sn), lower(?5)))
        SELECT count(*) FROM found
        UNION ALL SELECT * FROM (SELECT id FROM found ORDER BY id DESC LIMIT ?6 OFFSET ?7))";
    constexpr Sql SelectModule =
        "SELECT dir_id, id AS module_id, name, sn, logo, dimension, comments FROM modules WHERE id = ?";

    const auto Search = [&](const char* Key) { return Call.OptionalText(Key).value_or(""); };
    const FPageRange Range = Call.PageRange();
    const Json TotalThenIds =
        Call.Db.Rows(SelectIds, Call.User(), ReadFolderId(Call, EKind::PrivateModel), Search("module_id"),
                     Search("name"), Search("sn"), Range.Limit, Range.Offset);
    FPage Page = FPage::FromTotalAndIds(TotalThenIds,
                                        [&](qint64 Id) { return Call.Db.Row(SelectModule, Id).value_or(nullptr); });
    Call.Reply["count"] = Page.Total;
    Call.Reply["modules"] = std::move(Page.Rows);
}

} // namespace Actions
