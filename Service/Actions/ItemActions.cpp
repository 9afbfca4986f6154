#include "Service/Actions/ActionCall.h"
#include "Service/Actions/Actions.h"
#include "Service/Store/Items.h"
#include "Service/Store/RecycleBin.h"

namespace Actions {
namespace {

// What requests and replies call the items of a kind.
struct FItemKeys {
    const char* Id;
    const char* IdList;
    const char* Reply;
};

const std::map<EKind, FItemKeys> KeysByKind{
    {EKind::Solution, {"file_id", "file_ids", "files"}},
    {EKind::Material, {"material_id", "material_ids", "materials"}},
    {EKind::Image, {"image_id", "image_ids", "images"}},
    {EKind::Moulding, {"topline_id", "topline_ids", "toplines"}},
    {EKind::Template, {"module_id", "module_ids", "modules"}},
};

const std::map<std::string_view, EItemSort> SortByName{
    {"update_date", EItemSort::UpdateDate}, {"create_date", EItemSort::CreateDate}, {"name", EItemSort::Name}};

Json ToReply(Json Item, EKind Kind)
{
    Item[KeysByKind.at(Kind).Id] = Json(Item["id"]);
    Item.erase("id");
    if (Kind == EKind::Solution)
        Item.update({{"code", ""}, {"props", ""}, {"comments", ""}});
    if (Kind == EKind::Image)
        Item["thumbs"] = Json{{"100", {{"path", Item["logo"]}}}};
    return Item;
}

void ReplyWithItem(ActionCall& Call, EKind Kind, qint64 Id)
{
    Call.Reply[KeysByKind.at(Kind).Reply] = ToReply(Items::Describe(Call.Db, Id), Kind);
}

bool RequireOwned(ActionCall& Call, EKind Kind, qint64 Id)
{
    return Call.RequireFound(Items::IsOwnedBy(Call.Db, Call.User(), Kind, Id));
}

void ReadOrder(ActionCall& Call, FItemQuery& Query)
{
    constexpr std::string_view Descending = " desc";
    std::string_view Order = Call.OptionalText("order").value_or("");
    if (Order.empty())
        return;
    Query.bDescending = Order.ends_with(Descending);
    Order.remove_suffix(Query.bDescending ? Descending.size() : 0);
    if (Call.RequireValid(SortByName.contains(Order), "order"))
        Query.Sort = SortByName.at(Order);
}

// Every list of the folder would carry an oversized one.
std::optional<std::string_view> ReadShortText(ActionCall& Call, const char* Key)
{
    constexpr std::size_t MaxBytes = 4096;
    const std::optional<std::string_view> Text = Call.OptionalText(Key);
    Call.RequireValid(!Text || Text->size() <= MaxBytes, Key);
    return Text;
}

// An empty text is what a failed serialisation gives; it must never pass for a save, or replace one.
std::string_view ReadDocument(ActionCall& Call)
{
    const std::string_view File = Call.Text("file");
    Call.RequireValid(!File.empty(), "file");
    return File;
}

} // namespace

void ListItems(ActionCall& Call, EKind Kind)
{
    FItemQuery Query{.UserId = Call.User(), .Kind = Kind, .Range = Call.PageRange()};
    const std::string_view Name = Call.OptionalText("name").value_or("");
    const bool bHistory = Name == "%" && !Call.OptionalText("dir_id");
    if (!bHistory) {
        Query.FolderId = ReadFolderId(Call, Kind);
        Query.NamePart = Name;
    }
    ReadOrder(Call, Query);

    FPage Page = Items::List(Call.Db, Query);
    for (Json& Item : Page.Rows)
        Item = ToReply(std::move(Item), Kind);
    Call.Reply["count"] = Page.Total;
    Call.Reply[KeysByKind.at(Kind).Reply] = std::move(Page.Rows);
}

void CreateItem(ActionCall& Call, EKind Kind)
{
    const FItem Item{.UserId = Call.User(),
                     .Kind = Kind,
                     .FolderId = ReadFolderId(Call, Kind),
                     .Name = Call.Name("name"),
                     .Logo = ReadShortText(Call, "logo").value_or(""),
                     .File = ReadDocument(Call),
                     .ZipType = ReadShortText(Call, "zip_type").value_or("")};
    if (!Call.HasFailed())
        ReplyWithItem(Call, Kind, Items::Add(Call.Db, Item));
}

void ReadOwnItem(ActionCall& Call, EKind Kind)
{
    if (RequireOwned(Call, Kind, Call.Number(KeysByKind.at(Kind).Id)))
        ReadAnyItem(Call, Kind);
}

// Solutions refer to templates and mouldings by id, and must still open from a share or after a deletion.
void ReadAnyItem(ActionCall& Call, EKind Kind)
{
    const FItemKeys& Keys = KeysByKind.at(Kind);
    std::optional<std::string> File = Items::ReadFile(Call.Db, Kind, Call.Number(Keys.Id));
    if (Call.RequireFound(File.has_value()))
        Call.Reply[Keys.Reply]["file"] = std::move(*File);
}

void DeleteItems(ActionCall& Call, EKind Kind)
{
    for (const qint64 Id : Call.Numbers(KeysByKind.at(Kind).IdList)) {
        if (RequireOwned(Call, Kind, Id))
            RecycleBin::TakeItem(Call.Db, Kind, Id);
    }
}

void UpdateSolution(ActionCall& Call)
{
    const qint64 Id = Call.Number("file_id");
    FItemChange Change{.Logo = ReadShortText(Call, "logo")};
    if (Call.OptionalText("name"))
        Change.Name = Call.Name("name");
    if (Call.OptionalText("file"))
        Change.File = ReadDocument(Call);
    if (Call.HasFailed() || !RequireOwned(Call, EKind::Solution, Id))
        return;
    Items::Change(Call.Db, Id, Change);
    ReplyWithItem(Call, EKind::Solution, Id);
}

void CopySolutions(ActionCall& Call)
{
    const qint64 FolderId = ReadFolderId(Call, EKind::Solution);
    for (const qint64 Id : Call.Numbers("file_ids")) {
        if (!Call.HasFailed() && RequireOwned(Call, EKind::Solution, Id))
            Items::Copy(Call.Db, Id, FolderId);
    }
}

void ListRecycled(ActionCall& Call)
{
    FPage Page = RecycleBin::List(Call.Db, Call.User(), Call.PageRange());
    Call.Reply["count"] = Page.Total;
    Call.Reply["files"] = std::move(Page.Rows);
}

void RestoreRecycled(ActionCall& Call)
{
    // The latest deletion is undone first, so that a folder is back before what was deleted from it earlier.
    std::vector<qint64> Ids = Call.Numbers("recycle_ids");
    std::ranges::sort(Ids, std::greater());
    for (const qint64 Id : Ids)
        Call.RequireFound(RecycleBin::Restore(Call.Db, Call.User(), Id));
}

} // namespace Actions
