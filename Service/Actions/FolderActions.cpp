#include "Service/Actions/ActionCall.h"
#include "Service/Actions/Actions.h"
#include "Service/Store/Folders.h"
#include "Service/Store/RecycleBin.h"

namespace Actions {
namespace {

// The panel whose root, or whose folder, the parameter names.
EKind ReadPanelOf(ActionCall& Call, const char* Key)
{
    const qint64 Id = Call.Number(Key);
    const bool bRoot = Id >= RootFolderOf(EKind::Solution) && Id <= RootFolderOf(EKind::Template);
    const std::optional<EKind> Kind = bRoot ? static_cast<EKind>(Id) : Folders::FindKind(Call.Db, Call.User(), Id);
    Call.RequireFound(Kind && *Kind <= EKind::Template);
    return Kind.value_or(EKind::Solution);
}

// A root can be neither renamed nor deleted.
qint64 ReadRealFolderId(ActionCall& Call, EKind Kind)
{
    const qint64 Id = Call.Number("dir_id");
    Call.RequireFound(Folders::FindKind(Call.Db, Call.User(), Id) == Kind);
    return Id;
}

} // namespace

qint64 ReadFolderId(ActionCall& Call, EKind Kind)
{
    const qint64 Id = Call.Number("dir_id");
    Call.RequireFound(Folders::Accepts(Call.Db, Call.User(), Kind, Id));
    return Id;
}

void ListFolders(ActionCall& Call, EKind Kind)
{
    Call.Reply["dirs"] = Folders::Tree(Call.Db, Call.User(), Kind);
}

void CreateFolder(ActionCall& Call, EKind Kind)
{
    const qint64 ParentId = Kind == EKind::Favorite ? RootFolderOf(Kind) : Call.Number("parent_dir_id");
    const std::string_view Name = Call.Name("dir_name");
    Call.RequireFound(Folders::Accepts(Call.Db, Call.User(), Kind, ParentId));

    const std::optional<qint64> Id = Folders::Add(Call.Db, Call.User(), Kind, ParentId, Name);
    if (!Call.Require(Id.has_value(), {EServiceError::BadRequest, "文件夹层级过深"}))
        return;
    Call.Reply["dir_id"] = std::to_string(*Id);
    Call.Reply["dir_name"] = Name;
}

void RenameFolder(ActionCall& Call, EKind Kind)
{
    const std::string_view Name = Call.Name("dir_name");
    Call.Db.Run("UPDATE folders SET name = ? WHERE id = ?", Name, ReadRealFolderId(Call, Kind));
    Call.Reply["dir_name"] = Name;
}

void ListPanelFolders(ActionCall& Call)
{
    const EKind Kind = ReadPanelOf(Call, "dir_type");
    if (Call.RequireValid(Call.Number("dir_type") == RootFolderOf(Kind), "dir_type"))
        ListFolders(Call, Kind);
}

void CreatePanelFolder(ActionCall& Call)
{
    CreateFolder(Call, ReadPanelOf(Call, "parent_dir_id"));
}

void RenamePanelFolder(ActionCall& Call)
{
    RenameFolder(Call, ReadPanelOf(Call, "dir_id"));
}

void DeletePanelFolder(ActionCall& Call)
{
    const qint64 Id = ReadRealFolderId(Call, ReadPanelOf(Call, "dir_id"));
    if (!Call.HasFailed())
        RecycleBin::TakeFolder(Call.Db, Call.User(), Id);
}

void DeleteFavoriteFolder(ActionCall& Call)
{
    const qint64 Id = ReadRealFolderId(Call, EKind::Favorite);
    Call.Db.Run("DELETE FROM favorites WHERE user_id = ? AND dir_id = ?", Call.User(), Id);
    Call.Db.Run("DELETE FROM folders WHERE id = ?", Id);
}

// The application deletes without asking and private models have no recycle bin, so they move to the top.
void DeletePrivateFolder(ActionCall& Call)
{
    const qint64 Id = ReadRealFolderId(Call, EKind::PrivateModel);
    if (Call.HasFailed())
        return;
    const std::string Subtree = Folders::SubtreeIds(Call.Db, Id);
    Call.Db.Run("UPDATE modules SET dir_id = 0 WHERE dir_id IN (SELECT value FROM json_each(?))", Subtree);
    Call.Db.Run("DELETE FROM folders WHERE id IN (SELECT value FROM json_each(?))", Subtree);
}

} // namespace Actions
