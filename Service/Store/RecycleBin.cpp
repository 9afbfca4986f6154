#include "Service/Store/RecycleBin.h"

#include "Service/Store/Folders.h"

#include <QDateTime>

namespace RecycleBin {
namespace {

// Shown to the user. The application also knows a moulding by its text.
const std::map<EKind, std::string_view> TypeNames{{EKind::Solution, "方案"},
                                                  {EKind::Material, "材质"},
                                                  {EKind::Image, "图片"},
                                                  {EKind::Moulding, "顶线"},
                                                  {EKind::Template, "模板"}};

} // namespace

void TakeItem(Transaction& Db, EKind Kind, qint64 ItemId)
{
    constexpr Sql Insert = R"(
        INSERT INTO recycled (user_id, name, logo, type, size, deleted)
        SELECT user_id, name, logo, ?, size, ? FROM items WHERE id = ? RETURNING id)";
    const auto EntryId = Db.Number(Insert, TypeNames.at(Kind), QDateTime::currentMSecsSinceEpoch(), ItemId);
    Db.Run("UPDATE items SET recycle_id = ? WHERE id = ?", EntryId, ItemId);
}

void TakeFolder(Transaction& Db, qint64 UserId, qint64 FolderId)
{
    constexpr Sql Insert = R"(
        INSERT INTO recycled (user_id, name, logo, type, size, deleted)
        SELECT user_id, name, '', '文件夹', 0, ? FROM folders WHERE id = ? RETURNING id)";
    constexpr Sql TakeItems = R"(
        UPDATE items SET recycle_id = ?
        WHERE user_id = ? AND recycle_id IS NULL AND dir_id IN (SELECT value FROM json_each(?)))";
    constexpr Sql AddUpSizes = R"(
        UPDATE recycled SET size = (SELECT ifnull(sum(size), 0) FROM items WHERE user_id = ?2 AND recycle_id = ?1)
        WHERE id = ?1)";

    const std::string Subtree = Folders::SubtreeIds(Db, FolderId);
    const auto EntryId = Db.Number(Insert, QDateTime::currentMSecsSinceEpoch(), FolderId);
    Db.Run("UPDATE folders SET recycle_id = ? WHERE id IN (SELECT value FROM json_each(?))", EntryId, Subtree);
    Db.Run(TakeItems, EntryId, UserId, Subtree);
    Db.Run(AddUpSizes, EntryId, UserId);
}

bool Restore(Transaction& Db, qint64 UserId, qint64 EntryId)
{
    // A panel's kind is also the id of its root.
    constexpr Sql RestoreFolders = R"(
        UPDATE folders SET recycle_id = NULL, parent_id = ifnull(
            (SELECT id FROM folders AS parent WHERE id = folders.parent_id AND ifnull(recycle_id, ?2) = ?2), kind)
        WHERE user_id = ?1 AND recycle_id = ?2)";
    constexpr Sql RestoreItems = R"(
        UPDATE items SET recycle_id = NULL, dir_id = ifnull(
            (SELECT id FROM folders WHERE id = items.dir_id AND recycle_id IS NULL), kind)
        WHERE user_id = ?1 AND recycle_id = ?2)";

    Db.Run(RestoreFolders, UserId, EntryId);
    Db.Run(RestoreItems, UserId, EntryId);
    return Db.Run("DELETE FROM recycled WHERE user_id = ? AND id = ?", UserId, EntryId);
}

FPage List(Transaction& Db, qint64 UserId, FPageRange Range)
{
    constexpr Sql Select = R"(
        SELECT id AS recycle_id, name AS rela_name, logo AS rela_logo, type AS rela_type, size,
               datetime(deleted / 1000, 'unixepoch', 'localtime') AS delete_date
        FROM recycled WHERE user_id = ? ORDER BY id DESC LIMIT ? OFFSET ?)";
    return {Db.Number("SELECT count(*) FROM recycled WHERE user_id = ?", UserId).value_or(0),
            Db.Rows(Select, UserId, Range.Limit, Range.Offset)};
}

} // namespace RecycleBin
