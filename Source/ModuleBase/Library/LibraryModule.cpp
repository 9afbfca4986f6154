#include "ModuleBase/Library/LibraryModule.h"

#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"

namespace {

QString Text(const Json& Object, const char* Key)
{
    return JsonUtil::FindString(Object, Key).value_or(QString());
}

// The objects of a reply's array Name, in order; an entry that is no object is logged at Site and left out.
std::vector<std::reference_wrapper<const Json>> ObjectsOf(const Json& Reply, const char* Name, const LogSite& Site)
{
    std::vector<std::reference_wrapper<const Json>> Objects;
    const Json* Items = JsonUtil::FindArray(Reply, Name);
    if (!Items)
        return Objects;
    for (const Json& Item : *Items) {
        if (Item.is_object())
            Objects.emplace_back(Item);
        else
            Log(Site);
    }
    return Objects;
}

QString PageText(int Page)
{
    return QString::number(Page);
}

// The value of the leading decimal digits, after blanks and a sign; 0 when there are none.
int LeadingInt(const QString& Text)
{
    int Index = 0;
    while (Index < Text.size() && Text[Index].isSpace())
        ++Index;
    bool bNegative = false;
    if (Index < Text.size() && (Text[Index] == '+' || Text[Index] == '-'))
        bNegative = Text[Index++] == '-';
    long long Value = 0;
    for (; Index < Text.size() && Text[Index] >= '0' && Text[Index] <= '9'; ++Index)
        Value = std::min<long long>(Value * 10 + (Text[Index].unicode() - '0'), std::numeric_limits<int>::max());
    return static_cast<int>(bNegative ? -Value : Value);
}

// "128x128" counts as 256; a key without "x" as its own number.
int LogoSize(const QString& Key)
{
    const qsizetype Split = Key.indexOf('x', 0, Qt::CaseInsensitive);
    if (Split < 0)
        return LeadingInt(Key);
    return LeadingInt(Key.left(Split)) + LeadingInt(Key.mid(Split + 1));
}

std::vector<QString> Texts(const Json& Object, const char* Key)
{
    std::vector<QString> Out;
    if (const Json* List = JsonUtil::FindArray(Object, Key))
        for (const Json& Each : *List)
            if (std::optional<QString> Value = JsonUtil::AsString(Each))
                Out.push_back(*Value);
    return Out;
}

QDateTime ReadDate(const Json& Object)
{
    return NetResponse::ParseDateTime(Text(Object, "create_date")).value_or(QDateTime());
}

void ReadPrivateDirs(const Json& List, const std::shared_ptr<FLibraryPrivateDir>& Parent,
                     std::vector<std::shared_ptr<FLibraryPrivateDir>>& Out)
{
    for (const Json& Object : List) {
        if (!Object.is_object()) {
            Log(ELogLevel::Error, "a reply that is not an object");
            continue;
        }
        auto Dir = std::make_shared<FLibraryPrivateDir>();
        Dir->DirID = Text(Object, "dir_id");
        Dir->DirName = Text(Object, "dir_name");
        Dir->CreateDate = ReadDate(Object);
        Dir->Parent = Parent;
        Out.push_back(Dir);
        if (const Json* Children = JsonUtil::FindArray(Object, "childs"))
            ReadPrivateDirs(*Children, Dir, Dir->Children);
    }
}

// Breadth first, so that top folders are found before nested ones.
std::shared_ptr<FLibraryPrivateDir> FindPrivateDir(const std::vector<std::shared_ptr<FLibraryPrivateDir>>& Top,
                                                   const QString& DirID)
{
    std::deque<std::shared_ptr<FLibraryPrivateDir>> Work(Top.begin(), Top.end());
    while (!Work.empty()) {
        std::shared_ptr<FLibraryPrivateDir> Dir = std::move(Work.front());
        Work.pop_front();
        if (Dir->DirID == DirID)
            return Dir;
        Work.insert(Work.end(), Dir->Children.begin(), Dir->Children.end());
    }
    return nullptr;
}

QString FailureText(const NetResponse& Reply)
{
    if (!Reply.ErrMsg.isEmpty())
        return Reply.ErrMsg;
    return QString("The library could not be loaded (%1)").arg(Reply.ErrCode);
}

} // namespace

void ULibraryModule::EndPlay()
{
    ManagerComponent::EndPlay();
    OnLoadDir.Unbind();
    OnGetDetail.Unbind();
}

void ULibraryModule::StampListing(LibraryListResponse& Request)
{
    if (Request.CurrPage <= 1)
        ++Listing;
    Request.Listing = Listing;
}

NetCallback& ULibraryModule::SendList(const QString& Action, const QString& Body,
                                      const std::shared_ptr<LibraryListResponse>& Request,
                                      void (ULibraryModule::*Handler)(NetResponse&))
{
    StampListing(*Request);
    const std::shared_ptr<NetRequest> Sent = NetHelper::Get()->NewRequest(Action, {}, Body, Request);
    Sent->OnSuccess.Bind(this, Handler);
    return Sent->OnCall;
}

NetCallback& ULibraryModule::SendList(const QString& Action, const NetFormParts& Parts,
                                      const std::shared_ptr<LibraryListResponse>& Request,
                                      void (ULibraryModule::*Handler)(NetResponse&))
{
    StampListing(*Request);
    const std::shared_ptr<NetRequest> Sent = NetHelper::Get()->NewFormRequest(Action, {}, Parts, Request);
    Sent->OnSuccess.Bind(this, Handler);
    return Sent->OnCall;
}

NetCallback& ULibraryModule::LoadContentClass(const std::shared_ptr<LibraryClassResponse>& Request)
{
    const auto Field = [](const QString& Name, const QString& Value) { return NetFormPart::Create(Name, Value); };
    NetFormParts Parts{Field("class_id", Request->ClassID), Field("curr_page", PageText(Request->CurrPage)),
                       Field("page_count", PageText(Request->PageCount))};
    if (!Request->Name.isEmpty())
        Parts.push_back(Field("name", Request->Name));
    if (!Request->Brands.empty())
        Parts.push_back(Field("brands", JsonUtil::ToText(Json(Request->Brands))));
    if (!Request->Params.empty()) {
        Json Params = Json::object();
        for (const auto& [Key, Values] : Request->Params)
            Params[Key.toStdString()] = Values;
        Parts.push_back(Field("params", JsonUtil::ToText(Params)));
    }
    // Only a chosen order is sent, so a service that knows none lists as it always did.
    if (Request->SortType == ELibrarySortType::New)
        Parts.push_back(Field("sort", "new"));
    else if (Request->SortType == ELibrarySortType::Hot)
        Parts.push_back(Field("sort", "hot"));
    return SendList("Velora-modulesList", Parts, Request, &ULibraryModule::LoadContentClassOnCallback);
}

NetCallback& ULibraryModule::LoadContentFavorite(const std::shared_ptr<LibraryFavoriteResponse>& Request)
{
    StringMap<QString> Body{{"dir_id", Request->DirID},
                            {"curr_page", PageText(Request->CurrPage)},
                            {"page_count", PageText(Request->PageCount)}};
    if (!Request->ClassID.isEmpty())
        Body.insert({"class_id", Request->ClassID});
    if (!Request->Name.isEmpty())
        Body.insert({"name", Request->Name});
    return SendList("Velora-queryModuleCollect", NetHelper::MapToJsonString(Body), Request,
                    &ULibraryModule::LoadContentFavoriteOnCallback);
}

NetCallback& ULibraryModule::LoadContentPrivate(const std::shared_ptr<LibraryPrivateResponse>& Request)
{
    StringMap<QString> Body{{"dir_id", Request->DirID},
                            {"curr_page", PageText(Request->CurrPage)},
                            {"page_count", PageText(Request->PageCount)}};
    for (const auto& [Key, Value] :
         {std::pair{"module_id", Request->ModuleID}, {"name", Request->Name}, {"sn", Request->SN}})
        if (!Value.isEmpty())
            Body.insert({Key, Value});
    return SendList("Velora-privateModuleLists", NetHelper::MapToJsonString(Body), Request,
                    &ULibraryModule::LoadContentPrivateOnCallback);
}

bool ULibraryModule::BeginListReply(NetResponse& Reply)
{
    auto* Request = dynamic_cast<LibraryListResponse*>(&Reply);
    if (!Request) {
        Log(ELogLevel::Error, "no Request");
        return false;
    }
    if (Request->Listing < Listing) {
        Request->bSuperseded = true;
        return false;
    }
    if (Request->CurrPage <= 1)
        LoadContentList.clear();
    ContentCount = JsonUtil::FindInt(Reply.Json, "count").value_or(ContentCount);
    return true;
}

// A short page moves the later ones, so a page may repeat records that the list already holds.
void ULibraryModule::AppendContent(std::shared_ptr<ULibraryContent> Content)
{
    const auto Same = [&](const std::shared_ptr<ULibraryContent>& Each) {
        return Each->ModuleID == Content->ModuleID && Each->CollectID == Content->CollectID;
    };
    if (std::ranges::none_of(LoadContentList, Same))
        LoadContentList.push_back(std::move(Content));
}

void ULibraryModule::LoadContentClassOnCallback(NetResponse& Reply)
{
    if (!BeginListReply(Reply))
        return;
    const bool bModel = static_cast<const LibraryClassResponse&>(Reply).bModel;
    for (const Json& Object : ObjectsOf(Reply.Json, "data", ELogLevel::Error)) {
        auto Content = std::make_shared<ULibraryContent>();
        Content->DirType = bModel ? ELibraryDirType::Model : ELibraryDirType::Material;
        Content->bIsModel = Text(Object, "type") == "1";
        Content->ModuleID = Text(Object, "module_id");
        Content->Source = Text(Object, "source");
        Content->Name = Text(Object, "name");
        Content->SN = Text(Object, "sn");
        Content->Dimension = Text(Object, "dimension");
        Content->Downloads = Text(Object, "downloads");
        Content->BuyURL = Text(Object, "buy_url");
        if (const Json* Collect = JsonUtil::FindObject(Object, "collect")) {
            Content->CollectID = Text(*Collect, "collect_id");
            Content->DirID = Text(*Collect, "dir_id");
        }
        if (Content->bIsModel)
            ReadModelLogo(Text(Object, "logo"), Content->Icon, Content->BigIcon);
        else
            Content->Icon = Text(Object, "logo");
        AppendContent(std::move(Content));
    }
}

void ULibraryModule::LoadContentFavoriteOnCallback(NetResponse& Reply)
{
    if (!BeginListReply(Reply))
        return;
    for (const Json& Object : ObjectsOf(Reply.Json, "modules", ELogLevel::Error)) {
        auto Content = std::make_shared<ULibraryContent>();
        Content->DirType = ELibraryDirType::Favorite;
        Content->bIsModel = Text(Object, "type") == "1";
        Content->CollectID = Text(Object, "collect_id");
        Content->DirID = Text(Object, "dir_id");
        Content->ModuleID = Text(Object, "module_id");
        Content->Name = Text(Object, "name");
        Content->SN = Text(Object, "sn");
        Content->Downloads = Text(Object, "downloads");
        if (Content->bIsModel)
            ReadModelLogo(Text(Object, "logo"), Content->Icon, Content->BigIcon);
        else
            Content->Icon = Text(Object, "logo");
        AppendContent(std::move(Content));
    }

    auto& Request = static_cast<LibraryFavoriteResponse&>(Reply);
    Request.ClassNames.clear();
    for (const Json& Object : ObjectsOf(Reply.Json, "class", ELogLevel::Error)) {
        const QString ID = Text(Object, "class_id");
        if (Request.ClassNames.count(ID))
            Log(ELogLevel::Error, ID);
        else
            Request.ClassNames.insert({ID, Text(Object, "class_name")});
    }
}

void ULibraryModule::LoadContentPrivateOnCallback(NetResponse& Reply)
{
    if (!BeginListReply(Reply))
        return;
    for (const Json& Object : ObjectsOf(Reply.Json, "modules", ELogLevel::Error)) {
        auto Content = std::make_shared<ULibraryContent>();
        Content->DirType = ELibraryDirType::Private;
        Content->bIsModel = true;
        Content->DirID = Text(Object, "dir_id");
        Content->ModuleID = Text(Object, "module_id");
        Content->Name = Text(Object, "name");
        Content->SN = Text(Object, "sn");
        Content->Dimension = Text(Object, "dimension");
        Content->Comments = Text(Object, "comments");
        ReadModelLogo(Text(Object, "logo"), Content->Icon, Content->BigIcon);
        AppendContent(std::move(Content));
    }
}

void ULibraryModule::ReadModelLogo(const QString& Logo, QString& OutIcon, QString& OutBigIcon)
{
    const std::optional<Json> Sizes = JsonUtil::ParseObject(Logo);
    if (!Sizes) {
        Log(ELogLevel::Error, "no Sizes");
        return;
    }
    std::optional<std::pair<int, QString>> Small;
    std::optional<std::pair<int, QString>> Large;
    for (const auto& [Key, Value] : Sizes->items()) {
        const int Size = LogoSize(QString::fromStdString(Key));
        const QString Address = JsonUtil::AsString(Value).value_or(QString());
        if (!Small || Size < Small->first)
            Small.emplace(Size, Address);
        if (!Large || Size > Large->first)
            Large.emplace(Size, Address);
    }
    if (Small && !Small->second.isEmpty())
        OutIcon = Small->second;
    if (Large && !Large->second.isEmpty())
        OutBigIcon = Large->second;
}

FLinearColor ULibraryModule::ReadHexColor(const QString& Text)
{
    const QString Digits = Text.startsWith('#') ? Text.mid(1) : Text;
    const auto Digit = [&](int Index) {
        const int Value = QString(Digits[Index]).toInt(nullptr, 16);
        return static_cast<std::uint8_t>(Value);
    };
    const auto Pair = [&](int Index) { return static_cast<std::uint8_t>(Digit(Index) * 16 + Digit(Index + 1)); };
    FColor Color;
    switch (Digits.size()) {
    case 3:
        Color = {.B = static_cast<std::uint8_t>(Digit(2) * 17),
                 .G = static_cast<std::uint8_t>(Digit(1) * 17),
                 .R = static_cast<std::uint8_t>(Digit(0) * 17),
                 .A = 255};
        break;
    case 6:
        Color = {.B = Pair(4), .G = Pair(2), .R = Pair(0), .A = 255};
        break;
    case 8:
        Color = {.B = Pair(4), .G = Pair(2), .R = Pair(0), .A = Pair(6)};
        break;
    default:
        return Colors::Transparent;
    }
    return FLinearColor::FromSrgb(Color);
}

Delegate<void(const QString&, const FLibraryDetail*)>& ULibraryModule::GetDetail(const QString& ModuleID)
{
    DetailWanted = ModuleID;
    if (DetailCache.count(ModuleID)) {
        CallLater(Delay::Frames(0), {this, [this, ModuleID] { GetDetailOnDelayCall(ModuleID); }});
        return OnGetDetail;
    }
    const std::shared_ptr<NetRequest> Sent =
        NetHelper::Get()->NewRequest("Velora-modulesDetail", {}, NetHelper::MapToJsonString({{"module_id", ModuleID}}));
    Sent->OnCall.Bind(this, [this, ModuleID](NetResponse& Reply) { DetailOnCallback(ModuleID, Reply); });
    return OnGetDetail;
}

void ULibraryModule::GetDetailOnDelayCall(const QString& ModuleID)
{
    const auto Found = DetailCache.find(ModuleID);
    if (Found != DetailCache.end() && Strings::EqualIgnoreCase{}(ModuleID, DetailWanted))
        OnGetDetail.ExecuteIfBound(ModuleID, &Found->second);
}

// Only a good answer is kept, so that a failed request can be made again; and only the latest question is answered,
// so that a slow reply does not act for a model that the designer has left.
void ULibraryModule::DetailOnCallback(const QString& ModuleID, NetResponse& Reply)
{
    const FLibraryDetail* Detail = nullptr;
    if (Reply.ErrCode == 0 && Reply.Json.is_object()) {
        FLibraryDetail& Entry = DetailCache[ModuleID];
        Entry = {Text(Reply.Json, "sn"), Text(Reply.Json, "type"), Text(Reply.Json, "source"),
                 Text(Reply.Json, "path")};
        Detail = &Entry;
    }
    if (Strings::EqualIgnoreCase{}(ModuleID, DetailWanted))
        OnGetDetail.ExecuteIfBound(ModuleID, Detail);
}

QString ULibraryModule::FindModelName(const QString& Path)
{
    if (Path.isEmpty())
        return {};
    if (const QString* Known = FindValue(ModelNames, Path))
        return *Known;
    ModelNames[Path] = QString();
    const NetFormParts Parts{NetFormPart::Create("path", Path), NetFormPart::Create("curr_page", PageText(1)),
                             NetFormPart::Create("page_count", PageText(1))};
    NetHelper::Get()
        ->NewFormRequest("Velora-modulesList", {}, Parts)
        ->OnCall.Bind(this, [this, Path](NetResponse& Reply) { ModelNameOnCallback(Path, Reply); });
    return {};
}

void ULibraryModule::ModelNameOnCallback(const QString& Path, NetResponse& Reply)
{
    if (Reply.ErrCode != 0)
        return Log(ELogLevel::Warning, Path);
    const std::vector<std::reference_wrapper<const Json>> Found = ObjectsOf(Reply.Json, "data", ELogLevel::Error);
    const QString Name = Found.empty() ? QString() : Text(Found.front(), "name");
    if (Name.isEmpty())
        return;
    ModelNames[Path] = Name;
    OnModelName.Broadcast(Path);
}

Delegate<void(const QString&)>& ULibraryModule::LoadDir()
{
    ClassIndex.clear();
    DirData = std::make_shared<FLibraryDirData>();
    bDirLoadFailed = false;
    SendDirStep(1);
    return OnLoadDir;
}

void ULibraryModule::SendDirStep(int Step)
{
    static const std::pair<const char*, QString> Steps[] = {
        {"Velora-modulesClassList", R"({"class_type":"1"})"},
        {"Velora-modulesClassList", R"({"class_type":"2"})"},
        {"Velora-queryCollectDir", R"({"order":"dir_name"})"},
        {"Velora-queryPriviteModuleDirs", QString()},
    };
    const auto& [Action, Body] = Steps[Step - 1];
    NetHelper::Get()->NewRequest(Action, {}, Body)->OnCall.Bind(this, [this, Step](NetResponse& Reply) {
        DirStepOnCallback(Step, Reply);
    });
}

void ULibraryModule::DirStepOnCallback(int Step, NetResponse& Reply)
{
    if (Reply.ErrCode != 0) {
        EndDirLoad(FailureText(Reply));
        return;
    }
    if (!DirData)
        DirData = std::make_shared<FLibraryDirData>();
    FLibraryDirData& Data = *DirData;
    switch (Step) {
    case 1:
        ReadClassData(Reply.Json, Data.ModelClass);
        break;
    case 2:
        ReadClassData(Reply.Json, Data.MaterialClass);
        break;
    case 3: {
        Data.FavoriteDirs.clear();
        for (const Json& Object : ObjectsOf(Reply.Json, "dirs", ELogLevel::Error)) {
            Data.FavoriteDirs.push_back(std::make_shared<FLibraryFavoriteDir>(
                FLibraryFavoriteDir{Text(Object, "dir_id"), Text(Object, "dir_name"), ReadDate(Object)}));
        }
        break;
    }
    default:
        Data.PrivateDirs.clear();
        if (const Json* Dirs = JsonUtil::FindArray(Reply.Json, "dirs"))
            ReadPrivateDirs(*Dirs, nullptr, Data.PrivateDirs);
        EndDirLoad({});
        return;
    }
    SendDirStep(Step + 1);
}

void ULibraryModule::EndDirLoad(const QString& Error)
{
    bDirLoadFailed = !Error.isEmpty();
    OnLoadDir.ExecuteIfBound(Error);
}

void ULibraryModule::ReadClassData(const Json& Root, FLibraryClassData& Out)
{
    Out.Classes.clear();
    if (const Json* Classes = JsonUtil::FindArray(Root, "class"))
        for (const Json& Each : *Classes)
            ReadClass(Each, nullptr, Out.Classes);

    Out.Params.clear();
    if (const Json* Params = JsonUtil::FindObject(Root, "params")) {
        for (const Json& Object : *Params) {
            if (!Object.is_object()) {
                Log(ELogLevel::Severe, "a reply that is not an object");
                continue;
            }
            FLibraryParam Param;
            Param.ID = Text(Object, "param_id");
            Param.Name = Text(Object, "param_name");
            Param.Type = JsonUtil::FindInt(Object, "param_type").value_or(0);
            if (Param.Type != 2) {
                Param.Enums = Texts(Object, "param_enums");
            } else if (const Json* Colors = JsonUtil::FindObject(Object, "param_enums")) {
                for (const auto& [Name, Value] : Colors->items())
                    Param.ColorEnums.insert(
                        {QString::fromStdString(Name), ReadHexColor(JsonUtil::AsString(Value).value_or(QString()))});
            } else {
                Log(ELogLevel::Severe, Param.ID);
            }
            Out.Params.erase(Param.ID);
            Out.Params.insert({Param.ID, std::move(Param)});
        }
    }

    Out.Brands.clear();
    if (const Json* Brands = JsonUtil::FindObject(Root, "brands")) {
        for (const Json& Object : *Brands) {
            if (!Object.is_object()) {
                Log(ELogLevel::Severe, "a reply that is not an object");
                continue;
            }
            FLibraryBrand Brand{Text(Object, "brand_id"), Text(Object, "name"), Text(Object, "logo")};
            Out.Brands.erase(Brand.ID);
            Out.Brands.insert({Brand.ID, std::move(Brand)});
        }
    }
}

void ULibraryModule::ReadClass(const Json& Value, const std::shared_ptr<FLibraryClass>& Parent,
                               std::vector<std::shared_ptr<FLibraryClass>>& Out)
{
    if (!Value.is_object()) {
        Log(ELogLevel::Severe, "an entry that is not an object");
        return;
    }
    auto Class = std::make_shared<FLibraryClass>();
    Class->Parent = Parent;
    Class->ID = Text(Value, "id");
    Out.push_back(Class);
    Class->Name = Text(Value, "name");
    Class->Logo = Text(Value, "logo");
    Class->ParamIDs = Texts(Value, "params");
    Class->BrandIDs = Texts(Value, "brands");
    if (ClassIndex.count(Class->ID))
        Log(ELogLevel::Error, Class->ID);
    else
        ClassIndex.insert({Class->ID, Class});
    if (const Json* Children = JsonUtil::FindArray(Value, "c"))
        for (const Json& Child : *Children)
            ReadClass(Child, Class, Class->Children);
}

NetCallback& ULibraryModule::SendDirOperation(const QString& Action, const Json& Body, int Type, const QString& ID,
                                              const QString& Name, void (ULibraryModule::*Handler)(NetResponse&))
{
    auto Record = std::make_shared<LibraryDirResponse>();
    Record->Type = Type;
    Record->ID = ID;
    Record->Name = Name;
    const std::shared_ptr<NetRequest> Sent = NetHelper::Get()->NewRequest(Action, {}, JsonUtil::ToText(Body), Record);
    Sent->OnSuccess.Bind(this, Handler);
    return Sent->OnCall;
}

NetCallback& ULibraryModule::CreateCollectDir(const QString& DirName)
{
    return SendDirOperation("Velora-createCollectDir", {{"dir_name", DirName}}, 0, {}, DirName,
                            &ULibraryModule::FavoriteOnCallback);
}

NetCallback& ULibraryModule::RenameCollectDir(const QString& DirID, const QString& DirName)
{
    return SendDirOperation("Velora-updateCollectDir", {{"dir_id", DirID}, {"dir_name", DirName}}, 1, DirID, DirName,
                            &ULibraryModule::FavoriteOnCallback);
}

NetCallback& ULibraryModule::DeleteCollectDir(const QString& DirID)
{
    return SendDirOperation("Velora-deleteCollectDir", {{"dir_id", DirID}, {"delete_type", "1"}}, 2, DirID, {},
                            &ULibraryModule::FavoriteOnCallback);
}

NetCallback& ULibraryModule::AddModuleCollect(const QString& DirID, const QString& ModuleID)
{
    return SendDirOperation("Velora-createModuleCollect", {{"dir_id", DirID}, {"module_id", ModuleID}}, 3, ModuleID, {},
                            &ULibraryModule::FavoriteOnCallback);
}

NetCallback& ULibraryModule::DeleteCollect(const QString& CollectID)
{
    return SendDirOperation("Velora-deleteModuleCollect", {{"collect_ids", Json::array({CollectID})}}, 4, CollectID, {},
                            &ULibraryModule::FavoriteOnCallback);
}

NetCallback& ULibraryModule::CreatePrivateDir(const QString& ParentID, const QString& DirName)
{
    const QString Parent = ParentID.isEmpty() ? QString("0") : ParentID;
    return SendDirOperation("Velora-createPrivteModuleDir", {{"parent_dir_id", Parent}, {"dir_name", DirName}}, 0,
                            Parent, DirName, &ULibraryModule::PrivateOnCallback);
}

NetCallback& ULibraryModule::RenamePrivateDir(const QString& DirID, const QString& DirName)
{
    return SendDirOperation("Velora-updatePrivteModuleDir", {{"dir_id", DirID}, {"dir_name", DirName}}, 1, DirID,
                            DirName, &ULibraryModule::PrivateOnCallback);
}

NetCallback& ULibraryModule::DeletePrivateDir(const QString& DirID)
{
    return SendDirOperation("Velora-deletePrivateModuleDir", {{"dir_id", DirID}}, 2, DirID, {},
                            &ULibraryModule::PrivateOnCallback);
}

void ULibraryModule::FavoriteOnCallback(NetResponse& Reply)
{
    auto& Record = static_cast<LibraryDirResponse&>(Reply);
    const auto SameId = [&](const QString& ID) { return Strings::EqualIgnoreCase{}(ID, Record.ID); };
    if (Record.Type <= 2 && !DirData)
        return;
    switch (Record.Type) {
    case 0: {
        auto Dir = std::make_shared<FLibraryFavoriteDir>();
        Dir->DirID = Text(Reply.Json, "dir_id");
        Dir->DirName = Record.Name;
        DirData->FavoriteDirs.push_back(Dir);
        Record.ID = Dir->DirID;
        break;
    }
    case 1:
    case 2: {
        auto& Dirs = DirData->FavoriteDirs;
        const auto Found = std::ranges::find_if(Dirs, [&](const auto& Dir) { return SameId(Dir->DirID); });
        if (Found == Dirs.end())
            break;
        if (Record.Type == 1)
            (*Found)->DirName = Record.Name;
        else
            Dirs.erase(Found);
        break;
    }
    case 3: {
        const auto Found =
            std::ranges::find_if(LoadContentList, [&](const auto& Content) { return SameId(Content->ModuleID); });
        if (Found != LoadContentList.end()) {
            (*Found)->CollectID = JsonUtil::FindString(Reply.Json, "collect_id").value_or((*Found)->CollectID);
            (*Found)->DirID = JsonUtil::FindString(Reply.Json, "dir_id").value_or((*Found)->DirID);
        }
        break;
    }
    case 4: {
        // A listed favourite was there only because it lay in a favourite folder.
        std::erase_if(LoadContentList, [&](const std::shared_ptr<ULibraryContent>& Content) {
            if (Content->CollectID != Record.ID)
                return false;
            Content->CollectID.clear();
            Content->DirID.clear();
            return Content->DirType == ELibraryDirType::Favorite;
        });
        break;
    }
    default:
        break;
    }
}

void ULibraryModule::PrivateOnCallback(NetResponse& Reply)
{
    if (!DirData)
        return;
    auto& Record = static_cast<LibraryDirResponse&>(Reply);
    auto& Top = DirData->PrivateDirs;
    switch (Record.Type) {
    case 0: {
        const std::shared_ptr<FLibraryPrivateDir> Parent = Record.ID == "0" ? nullptr : FindPrivateDir(Top, Record.ID);
        auto Dir = std::make_shared<FLibraryPrivateDir>();
        Dir->DirID = Text(Reply.Json, "dir_id");
        Dir->DirName = Record.Name;
        Dir->Parent = Parent;
        (Parent ? Parent->Children : Top).push_back(Dir);
        Record.ID = Dir->DirID;
        break;
    }
    case 1:
        if (const std::shared_ptr<FLibraryPrivateDir> Dir = FindPrivateDir(Top, Record.ID))
            Dir->DirName = Record.Name;
        break;
    case 2:
        if (const std::shared_ptr<FLibraryPrivateDir> Dir = FindPrivateDir(Top, Record.ID)) {
            const std::shared_ptr<FLibraryPrivateDir> Parent = Dir->Parent.lock();
            std::erase(Parent ? Parent->Children : Top, Dir);
        }
        break;
    default:
        break;
    }
}
