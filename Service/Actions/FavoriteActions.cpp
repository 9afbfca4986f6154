#include "Service/Actions/ActionCall.h"
#include "Service/Actions/Actions.h"

namespace Actions {

void ListFavorites(ActionCall& Call)
{
    constexpr Sql SelectIds = R"(
        WITH found AS (
            SELECT favorites.id FROM favorites JOIN modules ON modules.id = module_id
            WHERE user_id = ?1 AND favorites.dir_id = ?2 AND instr(lower(name), lower(?3))
                AND (?4 IS NULL OR class_id IN (SELECT class_id FROM class_families WHERE top_id = ?4)))
        SELECT count(*) FROM found
        UNION ALL SELECT * FROM (SELECT id FROM found ORDER BY id DESC LIMIT ?5 OFFSET ?6))";
    constexpr Sql SelectFavorite = R"(
        SELECT favorites.id AS collect_id, favorites.dir_id AS dir_id, module_id, CAST(type AS TEXT) AS type, name, sn,
               logo, CAST(downloads AS TEXT) AS downloads
        FROM favorites JOIN modules ON modules.id = module_id WHERE favorites.id = ?)";
    // Of the whole folder, since the user picks the class filter from them.
    constexpr Sql SelectClasses = R"(
        SELECT DISTINCT class_id, classes.name AS class_name
        FROM favorites JOIN modules ON modules.id = module_id JOIN classes ON classes.id = class_id
        WHERE user_id = ? AND favorites.dir_id = ? ORDER BY class_id)";

    const qint64 FolderId = ReadFolderId(Call, EKind::Favorite);
    const FPageRange Range = Call.PageRange();
    const Json TotalThenIds = Call.Db.Rows(SelectIds, Call.User(), FolderId, Call.OptionalText("name").value_or(""),
                                           Call.OptionalNumber("class_id"), Range.Limit, Range.Offset);
    FPage Page = FPage::FromTotalAndIds(TotalThenIds,
                                        [&](qint64 Id) { return Call.Db.Row(SelectFavorite, Id).value_or(nullptr); });
    Call.Reply["count"] = Page.Total;
    Call.Reply["modules"] = std::move(Page.Rows);
    Call.Reply["class"] = Call.Db.Rows(SelectClasses, Call.User(), FolderId);
}

// A module is a favourite once; collecting it again moves it.
void AddFavorite(ActionCall& Call)
{
    constexpr Sql Insert = R"(
        INSERT INTO favorites (user_id, module_id, dir_id)
        SELECT ?1, id, ?3 FROM modules WHERE id = ?2 AND (owner_id IS NULL OR owner_id = ?1)
        ON CONFLICT (user_id, module_id) DO UPDATE SET dir_id = ?3
        RETURNING id AS collect_id, dir_id)";
    const std::optional<Json> Favorite =
        Call.Db.Row(Insert, Call.User(), Call.Number("module_id"), ReadFolderId(Call, EKind::Favorite));
    if (Call.RequireFound(Favorite.has_value()))
        Call.Reply.update(*Favorite);
}

void RemoveFavorites(ActionCall& Call)
{
    for (const qint64 Id : Call.Numbers("collect_ids"))
        Call.RequireFound(Call.Db.Run("DELETE FROM favorites WHERE id = ? AND user_id = ?", Id, Call.User()));
}

} // namespace Actions
