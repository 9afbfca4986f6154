#include "Service/Store/Items.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace Items {
namespace {

// Statements are put together only while compiling, so that no text that arrives can become a part of one.
template <std::size_t... Sizes>
consteval auto JoinText(const char (&... Parts)[Sizes])
{
    std::array<char, (Sizes + ...) - sizeof...(Sizes) + 1> Text{};
    auto Next = Text.begin();
    ((Next = std::copy_n(Parts, Sizes - 1, Next)), ...);
    return Text;
}

// Gives the total, then the ids on the page. Within a folder the page is read in the order of that order's index, so
// that a list is never sorted whole. Ties go by id, so that pages neither overlap nor leave gaps.
template <std::size_t KeySize, std::size_t ScopeSize>
consteval auto ListStatement(const char (&Key)[KeySize], const char (&Scope)[ScopeSize])
{
    return JoinText(R"(
        WITH found AS NOT MATERIALIZED (
            SELECT id, )",
                    Key, R"( AS key FROM items
            WHERE user_id = ?1 AND kind = ?2 AND recycle_id IS NULL AND )",
                    Scope, R"(
                AND (?4 = '' OR instr(lower(name), lower(?4))))
        SELECT count(*) FROM found
        UNION ALL SELECT * FROM (SELECT id FROM found WHERE NOT ?5 ORDER BY key, id LIMIT ?6 OFFSET ?7)
        UNION ALL SELECT * FROM (SELECT id FROM found WHERE ?5 ORDER BY key DESC, id DESC LIMIT ?6 OFFSET ?7))");
}

constexpr auto EverywhereByUpdate = ListStatement("updated", "?3 IS NULL");
constexpr auto EverywhereByCreation = ListStatement("created", "?3 IS NULL");
constexpr auto EverywhereByName = ListStatement("name", "?3 IS NULL");
constexpr auto InFolderByUpdate = ListStatement("updated", "dir_id = ?3");
constexpr auto InFolderByCreation = ListStatement("created", "dir_id = ?3");
constexpr auto InFolderByName = ListStatement("name", "dir_id = ?3");

// By whether there is a folder, then by EItemSort.
constexpr Sql ListStatements[2][3] = {
    {EverywhereByUpdate.data(), EverywhereByCreation.data(), EverywhereByName.data()},
    {InFolderByUpdate.data(), InFolderByCreation.data(), InFolderByName.data()},
};

} // namespace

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
    const Sql Select = ListStatements[Query.FolderId.has_value()][static_cast<std::size_t>(Query.Sort)];
    const Json TotalThenIds = Db.Rows(Select, Query.UserId, Query.Kind, Query.FolderId, Query.NamePart,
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
