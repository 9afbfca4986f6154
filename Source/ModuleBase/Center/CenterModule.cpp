#include "ModuleBase/Center/CenterModule.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"

#include <QSet>

namespace {

// The value of "if_edit" that keeps a folder from being written to.
const QString LockedDir = "0";
const QString EditableDir = "1";
const QString HistoryDirId = "H";
const QString RecycleDirId = "R";

NetCallback& Send(const QString& Action, const StringMap<QString>& Parameters, std::shared_ptr<NetResponse> Record,
                  UCenterModule* Module, void (UCenterModule::*Handler)(NetResponse&))
{
    const std::shared_ptr<NetRequest> Request =
        NetHelper::Get()->NewRequest("Velora-" + Action, {}, NetHelper::MapToJsonString(Parameters), std::move(Record));
    Request->OnSuccess.Bind(Module, Handler);
    return Request->OnCall;
}

NetCallback& SendBody(const QString& Action, const Json& Body, std::shared_ptr<NetResponse> Record,
                      UCenterModule* Module, void (UCenterModule::*Handler)(NetResponse&))
{
    const std::shared_ptr<NetRequest> Request =
        NetHelper::Get()->NewRequest("Velora-" + Action, {}, JsonUtil::ToText(Body), std::move(Record));
    if (Handler)
        Request->OnSuccess.Bind(Module, Handler);
    return Request->OnCall;
}

// What a panel's content is called on the server.
struct FPanelKeys {
    QString ListAction;
    QString ArrayKey;
    QString IdKey;
    // Empty where the panel's items cannot be deleted.
    QString DeleteAction;
    QString DeleteKey;
};

const FPanelKeys* FindPanelKeys(ECenterPanelType Panel)
{
    static const std::map<ECenterPanelType, FPanelKeys> Keys{
        {ECenterPanelType::Solution, {"fileList", "files", "file_id", "fileDelete", "file_ids"}},
        {ECenterPanelType::Material, {"materialList", "materials", "material_id", "materialDelete", "material_ids"}},
        {ECenterPanelType::Image, {"imageList", "images", "image_id", "imageDelete", "image_ids"}},
        {ECenterPanelType::Line, {"toplineList", "toplines", "topline_id", {}, {}}},
        {ECenterPanelType::Template, {"cadModulesList", "modules", "module_id", "moduleDelete", "module_ids"}},
        {ECenterPanelType::History, {"fileList", "files", "file_id", {}, {}}},
        {ECenterPanelType::Recycle, {"recycleList", "files", "recycle_id", "recycleFiles", "recycle_ids"}},
    };
    const auto Found = Keys.find(Panel);
    return Found == Keys.end() ? nullptr : &Found->second;
}

QString ReadText(const Json& Object, const char* Key)
{
    return JsonUtil::FindString(Object, Key).value_or("");
}

QDateTime ReadDate(const Json& Object, const char* Key)
{
    const QString Text = ReadText(Object, Key);
    return Text.isEmpty() ? QDateTime() : NetResponse::ParseDateTime(Text).value_or(QDateTime());
}

// The path of the smallest thumbnail; of two of one size the first.
QString ReadSmallestThumb(const Json& Object)
{
    const Json* Thumbs = JsonUtil::FindObject(Object, "thumbs");
    if (!Thumbs)
        return {};
    const Json* Kept = nullptr;
    int KeptSize = 0;
    for (const auto& [Key, Value] : Thumbs->items()) {
        bool bNumber = false;
        const int Size = QString::fromStdString(Key).toInt(&bNumber);
        if (!Kept || (bNumber ? Size : 0) < KeptSize) {
            Kept = &Value;
            KeptSize = bNumber ? Size : 0;
        }
    }
    return Kept && Kept->is_object() ? ReadText(*Kept, "path") : QString();
}

void ReadContent(const Json& Object, ECenterPanelType Panel, const QString& IdKey, UCenterContent& Item)
{
    const bool bRecycled = Panel == ECenterPanelType::Recycle;
    Item.ID = ReadText(Object, IdKey.toUtf8().constData());
    Item.Name = ReadText(Object, bRecycled ? "rela_name" : "name");
    if (!bRecycled)
        Item.Path = ReadText(Object, "path");
    Item.Logo = Panel == ECenterPanelType::Image ? ReadSmallestThumb(Object)
                                                 : ReadText(Object, bRecycled ? "rela_logo" : "logo");
    Item.Size = JsonUtil::FindInt(Object, "size").value_or(0);
    Item.CreateDate = ReadDate(Object, bRecycled ? "delete_date" : "create_date");
    const char* UpdateKey = bRecycled                          ? "delete_date"
                            : Panel == ECenterPanelType::Image ? "create_date"
                                                               : "update_date";
    Item.UpdateDate = ReadDate(Object, UpdateKey);
    if (auto* File = dynamic_cast<UCenterFile*>(&Item)) {
        File->Code = ReadText(Object, "code");
        File->DirID = ReadText(Object, "dir_id");
        File->ZipType = ReadText(Object, "zip_type");
        File->Props = ReadText(Object, "props");
        File->Comments = ReadText(Object, "comments");
    }
    if (auto* Recycled = dynamic_cast<UCenterRecycle*>(&Item))
        Recycled->RelaType = ReadText(Object, "rela_type");
}

// Appends the records of a page that the list does not hold yet, and says how many.
template <typename T>
int AppendPage(std::vector<std::shared_ptr<T>>& List, const Json& Array, ECenterPanelType Panel, const QString& IdKey)
{
    QSet<QString> Held;
    for (const std::shared_ptr<T>& Item : List)
        Held.insert(Item->ID);
    int Added = 0;
    for (const Json& Object : Array) {
        if (!Object.is_object()) {
            Log(ELogLevel::Error, "a reply that is not an object");
            continue;
        }
        auto Item = std::make_shared<T>();
        ReadContent(Object, Panel, IdKey, *Item);
        if (Held.contains(Item->ID))
            continue;
        Held.insert(Item->ID);
        List.push_back(std::move(Item));
        ++Added;
    }
    return Added;
}

// Removes every record with one of the ids, whatever the case of its letters.
template <typename T>
void RemoveIds(std::vector<std::shared_ptr<T>>& List, const std::vector<QString>& IDs)
{
    std::erase_if(List, [&](const std::shared_ptr<T>& Item) {
        return std::ranges::any_of(IDs,
                                   [&](const QString& Id) { return Item->ID.compare(Id, Qt::CaseInsensitive) == 0; });
    });
}

// A folder and those below it. With bWritableOnly, a folder that may not be written to yields nothing at all.
std::shared_ptr<UCenterDir> BuildDir(const Json& Object, bool bWritableOnly)
{
    const std::optional<QString> Edit = JsonUtil::FindString(Object, "if_edit");
    if (bWritableOnly && Edit == LockedDir)
        return nullptr;
    auto Dir = std::make_shared<UCenterDir>();
    Dir->ID = JsonUtil::FindString(Object, "dir_id").value_or("");
    Dir->DirName = JsonUtil::FindString(Object, "dir_name").value_or("");
    Dir->bUsable = Edit != LockedDir;
    Dir->bEditable = Edit == EditableDir;
    if (const Json* Children = JsonUtil::FindArray(Object, "childs")) {
        for (const Json& Child : *Children) {
            if (!Child.is_object())
                Log(ELogLevel::Error, "an entry that is not an object");
            else if (const std::shared_ptr<UCenterDir> Built = BuildDir(Child, bWritableOnly))
                Built->AttachTo(Dir.get());
        }
    }
    return Dir;
}

std::vector<std::shared_ptr<UCenterDir>> BuildDirs(const Json& Reply, bool bWritableOnly)
{
    std::vector<std::shared_ptr<UCenterDir>> Dirs;
    if (const Json* List = JsonUtil::FindArray(Reply, "dirs")) {
        for (const Json& Object : *List) {
            if (!Object.is_object())
                Log(ELogLevel::Error, "a reply that is not an object");
            else if (std::shared_ptr<UCenterDir> Dir = BuildDir(Object, bWritableOnly))
                Dirs.push_back(std::move(Dir));
        }
    }
    return Dirs;
}

} // namespace

const std::vector<QString>& UCenterModule::GetOrderTexts()
{
    static const std::vector<QString> Orders{"update_date desc", "update_date", "create_date desc",
                                             "create_date",      "name",        "name desc"};
    return Orders;
}

NetCallback& UCenterModule::LoadContent(const std::shared_ptr<CenterContentResponse>& Request)
{
    const ECenterPanelType Panel = Request->PanelType;
    const FPanelKeys* Keys = FindPanelKeys(Panel);
    if (!Keys) {
        Log(ELogLevel::Error, static_cast<int>(Panel));
        return NetHelper::Get()->RefusedCall;
    }
    Request->ListingNumber = Request->CurrPage <= 1 ? ++LastListing : LastListing;
    const std::vector<QString>& Orders = GetOrderTexts();
    const bool bKnownOrder = Request->OrderType >= 0 && Request->OrderType < static_cast<int>(Orders.size());
    const QString Order = bKnownOrder ? Orders[Request->OrderType] : QString();
    const QString Page = QString::number(Request->CurrPage);
    const QString PageCount = QString::number(Request->PageCount);
    if (Request->DirID.isEmpty())
        Request->DirID = QString::number(static_cast<int>(Panel));
    StringMap<QString> Parameters;
    switch (Panel) {
    case ECenterPanelType::History:
        Request->DirID = HistoryDirId;
        Parameters = {{"name", "%"}, {"page_count", PageCount}, {"order", Order}};
        break;
    case ECenterPanelType::Recycle:
        Request->DirID = RecycleDirId;
        Parameters = {{"curr_page", Page}, {"page_count", PageCount}};
        break;
    default:
        Parameters = {
            {"dir_id", Request->DirID}, {"name", Request->Name}, {"curr_page", Page}, {"page_count", PageCount}};
        // Pictures are listed in the order they came.
        if (Panel != ECenterPanelType::Image)
            Parameters.insert({"order", Order});
    }
    return Send(Keys->ListAction, Parameters, Request, this, &UCenterModule::LoadContentCallback);
}

void UCenterModule::LoadContentCallback(NetResponse& Reply)
{
    auto* Request = dynamic_cast<CenterContentResponse*>(&Reply);
    if (!Request) {
        Log(ELogLevel::Error, "no Request");
        return;
    }
    // A page of a listing that was left would mix two folders or panels in one list.
    if (Request->ListingNumber < LastListing)
        return;
    const FPanelKeys* Keys = FindPanelKeys(Request->PanelType);
    LoadContentDirID = Request->DirID;
    if (!Keys)
        return;
    LoadContentCount = JsonUtil::FindInt(Reply.Json, "count").value_or(LoadContentCount);
    const Json* Found = JsonUtil::FindArray(Reply.Json, Keys->ArrayKey);
    const Json& Array = Found ? *Found : Json::array();
    const ECenterPanelType Panel = Request->PanelType;
    const QString& IdKey = Keys->IdKey;
    switch (Panel) {
    case ECenterPanelType::Material:
        Request->AddedCount = AppendPage(LoadContentMaterialList, Array, Panel, IdKey);
        break;
    case ECenterPanelType::Image:
        Request->AddedCount = AppendPage(LoadContentTextureList, Array, Panel, IdKey);
        break;
    case ECenterPanelType::Line:
        Request->AddedCount = AppendPage(LoadContentLineList, Array, Panel, IdKey);
        break;
    case ECenterPanelType::Template:
        Request->AddedCount = AppendPage(LoadContentTemplateList, Array, Panel, IdKey);
        break;
    case ECenterPanelType::Recycle:
        Request->AddedCount = AppendPage(LoadContentRecycleList, Array, Panel, IdKey);
        break;
    default:
        Request->AddedCount = AppendPage(LoadContentFileList, Array, Panel, IdKey);
    }
}

NetCallback& UCenterModule::LoadDir(const std::shared_ptr<CenterDirTreeResponse>& Request)
{
    const int Type = static_cast<int>(Request->DirType);
    if (Type < 1 || Type > 97)
        Log(ELogLevel::Error, Type);
    Request->TreeNumber = ++LastDirTree;
    return Send("dirQuery", {{"dir_type", QString::number(Type)}}, Request, this, &UCenterModule::LoadDirCallback);
}

void UCenterModule::LoadDirCallback(NetResponse& Reply)
{
    const auto* Request = dynamic_cast<const CenterDirTreeResponse*>(&Reply);
    if (!Request) {
        Log(ELogLevel::Error, "no Request");
        return;
    }
    // Two trees asked for in a row would both land in the list.
    if (Request->TreeNumber < LastDirTree)
        return;
    LoadDirType = Request->DirType;
    std::ranges::move(BuildDirs(Reply.Json, false), std::back_inserter(LoadDirList));
}

NetCallback& UCenterModule::LoadSaveDirs(const std::shared_ptr<CenterSaveDirResponse>& Request)
{
    const QString SolutionRoot = QString::number(static_cast<int>(ECenterPanelType::Solution));
    return Send("dirQuery", {{"dir_type", SolutionRoot}}, Request, this, &UCenterModule::LoadSaveDirCallback);
}

void UCenterModule::LoadSaveDirCallback(NetResponse& Reply)
{
    auto* Request = dynamic_cast<CenterSaveDirResponse*>(&Reply);
    if (!Request) {
        Log(ELogLevel::Error, "no Request");
        return;
    }
    std::ranges::move(BuildDirs(Reply.Json, true), std::back_inserter(Request->DirList));
}

NetCallback& UCenterModule::NewDir(const std::shared_ptr<CenterDirResponse>& Request)
{
    const QString Parent = Request->Dir ? Request->DirID : QString::number(static_cast<int>(Request->PanelType));
    return Send("dirCreate", {{"parent_dir_id", Parent}, {"dir_name", Request->DirName}}, Request, this,
                &UCenterModule::NewDirCallback);
}

void UCenterModule::NewDirCallback(NetResponse& Reply)
{
    auto* Request = dynamic_cast<CenterDirResponse*>(&Reply);
    if (!Request) {
        Log(ELogLevel::Error, "no Request");
        return;
    }
    auto Dir = std::make_shared<UCenterDir>();
    Dir->ID = ReadText(Reply.Json, "dir_id");
    Dir->DirName = ReadText(Reply.Json, "dir_name");
    Dir->bUsable = true;
    Dir->bEditable = true;
    Request->NewDirID = Dir->ID;
    if (Request->Dir)
        Dir->AttachTo(Request->Dir.get());
    else
        LoadDirList.push_back(std::move(Dir));
}

NetCallback& UCenterModule::RenameDir(const std::shared_ptr<CenterDirResponse>& Request)
{
    return Send("dirUpdate", {{"dir_id", Request->DirID}, {"dir_name", Request->DirName}}, Request, this,
                &UCenterModule::RenameDirCallback);
}

void UCenterModule::RenameDirCallback(NetResponse& Reply)
{
    auto* Request = dynamic_cast<CenterDirResponse*>(&Reply);
    if (!Request || !Request->Dir) {
        Log(ELogLevel::Error, "no Request or no Request->Dir");
        return;
    }
    Request->Dir->DirName = JsonUtil::FindString(Reply.Json, "dir_name").value_or(Request->Dir->DirName);
}

NetCallback& UCenterModule::DeleteDir(const std::shared_ptr<CenterDirResponse>& Request)
{
    return Send("dirDelete", {{"dir_id", Request->DirID}, {"force", "1"}}, Request, this,
                &UCenterModule::DeleteDirCallback);
}

void UCenterModule::DeleteDirCallback(NetResponse& Reply)
{
    auto* Request = dynamic_cast<CenterDirResponse*>(&Reply);
    if (!Request || !Request->Dir) {
        Log(ELogLevel::Error, "no Request or no Request->Dir");
        return;
    }
    const std::shared_ptr<UCenterDir> Dir = Request->Dir;
    if (Dir->Parent.Get())
        Dir->DetachFromParent();
    else
        std::erase(LoadDirList, Dir);
}

NetCallback& UCenterModule::RenameFile(const std::shared_ptr<CenterFileResponse>& Request)
{
    if (!Request->File) {
        Log(ELogLevel::Error, "no Request->File");
        return NetHelper::Get()->RefusedCall;
    }
    return Send("fileUpdate", {{"file_id", Request->File->ID}, {"name", Request->Name}}, Request, this,
                &UCenterModule::RenameFileCallback);
}

void UCenterModule::RenameFileCallback(NetResponse& Reply)
{
    auto* Request = dynamic_cast<CenterFileResponse*>(&Reply);
    const Json* File = Request ? JsonUtil::FindObject(Reply.Json, "files") : nullptr;
    if (!File || !Request->File) {
        Log(ELogLevel::Error, "no File or no Request->File");
        return;
    }
    Request->File->Name = JsonUtil::FindString(*File, "name").value_or(Request->File->Name);
}

NetCallback& UCenterModule::PasteFile(const std::vector<QString>& FileIds, const QString& DirId)
{
    Json Ids = Json::array();
    for (const QString& Id : FileIds)
        Ids.push_back(Id.toStdString());
    const QString Target = DirId.isEmpty() ? QString::number(static_cast<int>(ECenterPanelType::Solution)) : DirId;
    return SendBody("fileCopy", Json{{"file_ids", Ids}, {"dir_id", Target.toStdString()}}, {}, this, nullptr);
}

NetCallback& UCenterModule::DeleteContent(ECenterPanelType Panel, const std::vector<QString>& IDs)
{
    const FPanelKeys* Keys = FindPanelKeys(Panel);
    if (!Keys || Keys->DeleteAction.isEmpty()) {
        Log(ELogLevel::Error, static_cast<int>(Panel));
        return NetHelper::Get()->RefusedCall;
    }
    Json Ids = Json::array();
    for (const QString& Id : IDs)
        Ids.push_back(Id.toStdString());
    auto Request = std::make_shared<CenterDeleteResponse>();
    Request->PanelType = Panel;
    Request->IDs = IDs;
    return SendBody(Keys->DeleteAction, Json{{Keys->DeleteKey.toStdString(), Ids}}, Request, this,
                    &UCenterModule::DeleteContentCallback);
}

void UCenterModule::DeleteContentCallback(NetResponse& Reply)
{
    const auto* Request = dynamic_cast<const CenterDeleteResponse*>(&Reply);
    if (!Request) {
        Log(ELogLevel::Error, "no Request");
        return;
    }
    switch (Request->PanelType) {
    case ECenterPanelType::Solution:
        RemoveIds(LoadContentFileList, Request->IDs);
        break;
    case ECenterPanelType::Material:
        RemoveIds(LoadContentMaterialList, Request->IDs);
        break;
    case ECenterPanelType::Image:
        RemoveIds(LoadContentTextureList, Request->IDs);
        break;
    case ECenterPanelType::Template:
        RemoveIds(LoadContentTemplateList, Request->IDs);
        break;
    case ECenterPanelType::Recycle:
        RemoveIds(LoadContentRecycleList, Request->IDs);
        break;
    default:
        break;
    }
}
