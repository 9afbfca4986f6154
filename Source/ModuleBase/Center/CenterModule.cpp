#include "ModuleBase/Center/CenterModule.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"

namespace {

// The value of "if_edit" that keeps a folder from being written to.
const QString LockedDir = "0";
const QString EditableDir = "1";
const QString HistoryDirId = "H";

NetCallback& Send(const QString& Action, const StringMap<QString>& Parameters, std::shared_ptr<NetResponse> Record,
                  UCenterModule* Module, void (UCenterModule::*Handler)(NetResponse&))
{
    const std::shared_ptr<NetRequest> Request =
        NetHelper::Get()->NewRequest("Velora-" + Action, {}, NetHelper::MapToJsonString(Parameters), Record);
    Request->OnSuccess.Bind(Module, Handler);
    return Request->OnCall;
}

void ReadContent(const Json& Object, UCenterContent& Item)
{
    const auto Text = [&](const char* Key) { return JsonUtil::FindString(Object, Key).value_or(""); };
    const auto Date = [&](const char* Key) { return NetResponse::ParseDateTime(Text(Key)).value_or(QDateTime()); };
    Item.Name = Text("name");
    Item.Path = Text("path");
    Item.Logo = Text("logo");
    Item.Size = JsonUtil::FindInt(Object, "size").value_or(0);
    Item.CreateDate = Date("create_date");
    Item.UpdateDate = Date("update_date");
}

std::shared_ptr<UCenterFile> ReadFile(const Json& Object)
{
    auto File = std::make_shared<UCenterFile>();
    ReadContent(Object, *File);
    const auto Text = [&](const char* Key) { return JsonUtil::FindString(Object, Key).value_or(""); };
    File->ID = Text("file_id");
    File->Code = Text("code");
    File->DirID = Text("dir_id");
    File->ZipType = Text("zip_type");
    File->Props = Text("props");
    File->Comments = Text("comments");
    return File;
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
                Log(ELogLevel::Error);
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
                Log(ELogLevel::Error);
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

// Only the solution and history panels are listed so far; their files are the solutions that can be opened.
NetCallback& UCenterModule::LoadContent(const std::shared_ptr<CenterContentResponse>& Request)
{
    const ECenterPanelType Panel = Request->PanelType;
    if (Panel != ECenterPanelType::Solution && Panel != ECenterPanelType::History) {
        Log(ELogLevel::Error, static_cast<int>(Panel));
        return NetHelper::Get()->RefusedCall;
    }
    const std::vector<QString>& Orders = GetOrderTexts();
    const bool bKnownOrder = Request->OrderType >= 0 && Request->OrderType < static_cast<int>(Orders.size());
    const QString Order = bKnownOrder ? Orders[Request->OrderType] : QString();
    const QString PageCount = QString::number(Request->PageCount);
    if (Panel == ECenterPanelType::History) {
        Request->DirID = HistoryDirId;
        return Send("fileList", {{"name", "%"}, {"page_count", PageCount}, {"order", Order}}, Request, this,
                    &UCenterModule::LoadContentCallback);
    }
    if (Request->DirID.isEmpty())
        Request->DirID = QString::number(static_cast<int>(Panel));
    return Send("fileList",
                {{"dir_id", Request->DirID},
                 {"name", Request->Name},
                 {"curr_page", QString::number(Request->CurrPage)},
                 {"page_count", PageCount},
                 {"order", Order}},
                Request, this, &UCenterModule::LoadContentCallback);
}

void UCenterModule::LoadContentCallback(NetResponse& Reply)
{
    const auto* Request = dynamic_cast<const CenterContentResponse*>(&Reply);
    if (!Request) {
        Log(ELogLevel::Error);
        return;
    }
    LoadContentDirID = Request->DirID;
    LoadContentCount = JsonUtil::FindInt(Reply.Json, "count").value_or(LoadContentCount);
    const Json* Files = JsonUtil::FindArray(Reply.Json, "files");
    for (const Json& Object : Files ? *Files : Json::array()) {
        if (Object.is_object())
            LoadContentFileList.push_back(ReadFile(Object));
        else
            Log(ELogLevel::Error);
    }
}

NetCallback& UCenterModule::LoadDir(const std::shared_ptr<CenterDirTreeResponse>& Request)
{
    const int Type = static_cast<int>(Request->DirType);
    if (Type < 1 || Type > 97)
        Log(ELogLevel::Error, Type);
    return Send("dirQuery", {{"dir_type", QString::number(Type)}}, Request, this, &UCenterModule::LoadDirCallback);
}

void UCenterModule::LoadDirCallback(NetResponse& Reply)
{
    const auto* Request = dynamic_cast<const CenterDirTreeResponse*>(&Reply);
    if (!Request) {
        Log(ELogLevel::Error);
        return;
    }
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
        Log(ELogLevel::Error);
        return;
    }
    std::ranges::move(BuildDirs(Reply.Json, true), std::back_inserter(Request->DirList));
}

void UCenterModule::CreateMyMaterial(const QString& Name, const QString& Logo, const QString& Data)
{
    const QString MaterialRoot = QString::number(static_cast<int>(ECenterPanelType::Material));
    StringMap<QString> Parameters{{"dir_id", MaterialRoot}, {"name", Name}, {"file", Data}};
    // Only an address that the server gave can stand for the picture.
    if (Logo.startsWith("http") || Logo.startsWith("CAD/"))
        Parameters.insert({"logo", Logo});
    const std::shared_ptr<NetRequest> Request =
        NetHelper::Get()->NewRequest("Velora-materialCreate", {}, NetHelper::MapToJsonString(Parameters));
    Request->OnSuccess.Bind(this, [this](NetResponse& /*Reply*/) { OnCreateMaterial.ExecuteIfBound(true); });
    Request->OnCall.Bind(this, [this](NetResponse& Reply) {
        if (Reply.ErrCode != 0)
            OnCreateMaterial.ExecuteIfBound(false);
    });
}
