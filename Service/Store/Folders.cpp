#include "Service/Store/Folders.h"

#include "Service/Store/Tree.h"

#include <QDateTime>

namespace Folders {
namespace {

// Trees are written and read by recursion, on both sides.
constexpr int MaxDepth = 64;

qint64 DepthOf(Transaction& Db, qint64 FolderId)
{
    constexpr Sql Count = R"(
        WITH RECURSIVE above (id) AS (SELECT ? UNION SELECT parent_id FROM folders JOIN above USING (id))
        SELECT count(*) - 1 FROM above)";
    return Db.Number(Count, FolderId).value_or(0);
}

} // namespace

std::optional<EKind> FindKind(Transaction& Db, qint64 UserId, qint64 FolderId)
{
    const std::optional<qint64> Kind =
        Db.Number("SELECT kind FROM folders WHERE id = ? AND user_id = ? AND recycle_id IS NULL", FolderId, UserId);
    return Kind ? std::optional(static_cast<EKind>(*Kind)) : std::nullopt;
}

bool Accepts(Transaction& Db, qint64 UserId, EKind Kind, qint64 FolderId)
{
    return FolderId == RootFolderOf(Kind) || FindKind(Db, UserId, FolderId) == Kind;
}

std::optional<qint64> Add(Transaction& Db, qint64 UserId, EKind Kind, qint64 ParentId, std::string_view Name)
{
    if (DepthOf(Db, ParentId) >= MaxDepth)
        return std::nullopt;
    return Db.Number(
        "INSERT INTO folders (user_id, kind, parent_id, name, created) VALUES (?, ?, ?, ?, ?) RETURNING id", UserId,
        Kind, ParentId, Name, QDateTime::currentMSecsSinceEpoch());
}

Json Tree(Transaction& Db, qint64 UserId, EKind Kind)
{
    constexpr Sql Select = R"(
        SELECT id AS dir_id, parent_id, name AS dir_name, '1' AS if_edit,
               datetime(created / 1000, 'unixepoch', 'localtime') AS create_date
        FROM folders WHERE user_id = ? AND kind = ? AND recycle_id IS NULL ORDER BY name COLLATE NOCASE, id)";
    return NestRows(Db.Rows(Select, UserId, Kind), std::to_string(RootFolderOf(Kind)), "dir_id", "childs");
}

std::string SubtreeIds(Transaction& Db, qint64 FolderId)
{
    constexpr Sql Select = R"(
        WITH RECURSIVE below (id) AS (
            SELECT ? UNION SELECT folders.id FROM folders JOIN below ON parent_id = below.id WHERE recycle_id IS NULL)
        SELECT json_group_array(id) AS ids FROM below)";
    const std::optional<Json> Row = Db.Row(Select, FolderId);
    return Row ? Row->at("ids") : "[]";
}

} // namespace Folders
