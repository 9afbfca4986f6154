#include "Service/Store/Items.h"

#include <QDateTime>

namespace Items {

bool IsOwnedBy(Transaction& Db, qint64 UserId, EKind Kind, qint64 ItemId)
{
    constexpr Sql Select = "SELECT 1 FROM items WHERE id = ? AND user_id = ? AND kind = ? AND recycle_id IS NULL";
    return Db.Number(Select, ItemId, UserId, Kind).has_value();
}

qint64 Add(Transaction& Db, const FItem& Item)
{
    constexpr Sql Insert = R"(
        INSERT INTO items (user_id, kind, dir_id, name, logo, path, zip_type, size, created, updated)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9) RETURNING id)";
    const std::optional<qint64> Id = Db.Number(Insert, Item.UserId, Item.Kind, Item.FolderId, Item.Name, Item.Logo,
                                               Item.Path, Item.ZipType, Item.Size, QDateTime::currentMSecsSinceEpoch());
    Db.Run("INSERT INTO documents VALUES (?, ?)", Id, Item.File);
    return Id.value_or(0);
}

void Change(Transaction& Db, qint64 ItemId, const FItemChange& Change)
{
    Db.Run("UPDATE items SET name = ifnull(?, name), logo = ifnull(?, logo), updated = ? WHERE id = ?", Change.Name,
           Change.Logo, QDateTime::currentMSecsSinceEpoch(), ItemId);
    if (!Change.File)
        return;
    Db.Run("UPDATE items SET size = ? WHERE id = ?", Change.File->size(), ItemId);
    Db.Run("UPDATE documents SET file = ? WHERE item_id = ?", Change.File, ItemId);
}

void Copy(Transaction& Db, qint64 ItemId, qint64 FolderId)
{
    constexpr Sql Insert = R"(
        INSERT INTO items (user_id, kind, dir_id, name, logo, path, zip_type, size, created, updated)
        SELECT user_id, kind, ?2, name, logo, path, zip_type, size, ?3, ?3 FROM items WHERE id = ?1 RETURNING id)";
    const std::optional<qint64> CopyId = Db.Number(Insert, ItemId, FolderId, QDateTime::currentMSecsSinceEpoch());
    Db.Run("INSERT INTO documents SELECT ?, file FROM documents WHERE item_id = ?", CopyId, ItemId);
}

Json Describe(Transaction& Db, qint64 ItemId)
{
    constexpr Sql Select = R"(
        SELECT id, dir_id, name, path, logo, size, zip_type,
               datetime(created / 1000, 'unixepoch', 'localtime') AS create_date,
               datetime(updated / 1000, 'unixepoch', 'localtime') AS update_date
        FROM items WHERE id = ?)";
    return Db.Row(Select, ItemId).value_or(Json::object());
}

FPage List(Transaction& Db, const FItemQuery& Query)
{
    // Only the index is read to find the page. Ties go by id, so that pages neither overlap nor leave gaps.
    constexpr Sql SelectIds = R"(
        WITH found AS NOT MATERIALIZED (
            SELECT id, CASE ?5 WHEN 0 THEN updated WHEN 1 THEN created ELSE name END COLLATE NOCASE AS key
            FROM items
            WHERE user_id = ?1 AND kind = ?2 AND recycle_id IS NULL AND (?3 IS NULL OR dir_id = ?3)
                AND (?4 = '' OR instr(lower(name), lower(?4))))
        SELECT count(*) FROM found
        UNION ALL SELECT * FROM (SELECT id FROM found WHERE NOT ?6 ORDER BY key, id LIMIT ?7 OFFSET ?8)
        UNION ALL SELECT * FROM (SELECT id FROM found WHERE ?6 ORDER BY key DESC, id DESC LIMIT ?7 OFFSET ?8))";
    const Json TotalThenIds = Db.Rows(SelectIds, Query.UserId, Query.Kind, Query.FolderId, Query.NamePart, Query.Sort,
                                      Query.bDescending, Query.Range.Limit, Query.Range.Offset);
    return FPage::FromTotalAndIds(TotalThenIds, [&](qint64 Id) { return Describe(Db, Id); });
}

std::optional<std::string> ReadFile(Transaction& Db, EKind Kind, qint64 ItemId)
{
    std::optional<Json> Row =
        Db.Row("SELECT file FROM items JOIN documents ON item_id = id WHERE id = ? AND kind = ?", ItemId, Kind);
    if (!Row)
        return std::nullopt;
    return std::move(Row->at("file").get_ref<std::string&>());
}

} // namespace Items
