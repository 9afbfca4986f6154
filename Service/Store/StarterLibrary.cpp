#include "Service/Store/StarterLibrary.h"

#include "Platform/Core/Files.h"
#include "Platform/Pak/PakStage.h"
#include "Service/Store/Catalogue.h"
#include "Service/Store/FileStore.h"
#include "Service/Store/Items.h"

#include <QDirIterator>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace StarterLibrary {
namespace {

using FKeyMap = std::map<std::string, qint64>;

std::optional<qint64> Lookup(const FKeyMap& Ids, const Json& Key)
{
    if (!Key.is_string())
        return std::nullopt;
    const auto Found = Ids.find(Key.get<std::string>());
    return Found == Ids.end() ? std::nullopt : std::optional(Found->second);
}

std::vector<qint64> LookupAll(const FKeyMap& Ids, const Json& Keys)
{
    std::vector<qint64> Found;
    for (const Json& Key : Keys)
        if (const std::optional<qint64> Id = Lookup(Ids, Key))
            Found.push_back(*Id);
    return Found;
}

std::string Text(const Json& Record, const char* Name)
{
    const Json* Member = JsonUtil::Find(Record, Name);
    return Member && Member->is_string() ? Member->get<std::string>() : std::string();
}

// Classes name their parent by key, so a parent comes first.
FKeyMap AddRecords(Transaction& Db, const Json& Library)
{
    FKeyMap Brands;
    FKeyMap Params;
    FKeyMap Classes;
    for (const Json& Brand : Library.value("brands", Json::array()))
        Brands[Text(Brand, "key")] = Catalogue::AddBrand(Db, Text(Brand, "name"), Text(Brand, "logo"));
    for (const Json& Param : Library.value("params", Json::array()))
        Params[Text(Param, "key")] = Catalogue::AddParam(Db, Text(Param, "name"), Param.value("choices", Json()));
    for (const Json& Class : Library.value("classes", Json::array())) {
        const Json* Id = JsonUtil::Find(Class, "id");
        Classes[Text(Class, "key")] = Catalogue::AddClass(
            Db, {.Type = static_cast<EModuleType>(Class.value("type", 1)),
                 .Id = Id && Id->is_number_integer() ? std::optional(Id->get<qint64>()) : std::nullopt,
                 .ParentId = Lookup(Classes, Class.value("parent", Json())),
                 .Name = Text(Class, "name"),
                 .Logo = Text(Class, "logo"),
                 .ParamIds = LookupAll(Params, Class.value("params", Json::array())),
                 .BrandIds = LookupAll(Brands, Class.value("brands", Json::array()))});
    }
    for (const Json& Module : Library.value("modules", Json::array())) {
        FCatalogueModule Record{.Type = static_cast<EModuleType>(Module.value("type", 1)),
                                .ClassId = Lookup(Classes, Module.value("class", Json())),
                                .BrandId = Lookup(Brands, Module.value("brand", Json())),
                                .Name = Text(Module, "name"),
                                .SN = Text(Module, "sn"),
                                .Logo = Text(Module, "logo"),
                                .Path = Text(Module, "path"),
                                .Dimension = Text(Module, "dimension")};
        for (const Json& Pair : Module.value("params", Json::array()))
            if (Pair.is_array() && Pair.size() == 2 && Pair[1].is_string())
                if (const std::optional<qint64> ParamId = Lookup(Params, Pair[0]))
                    Record.ParamValues.emplace_back(*ParamId, Pair[1].get<std::string>());
        Catalogue::AddModule(Db, Record);
    }
    return Classes;
}

// The library lists each template as a model whose serial number is the id of a copy that nobody can sign in to
// own; the detail of a template is open to all.
constexpr std::string_view TemplateOwner = "\x01starter";
constexpr std::string_view NoPassword = "!";

void AddStarterItems(Transaction& Db, const Json& Library, const FKeyMap& Classes)
{
    constexpr Sql Keep = "INSERT INTO starter_items VALUES (?, ?, ?, ?)";
    for (const Json& Moulding : Library.value("mouldings", Json::array()))
        Db.Run(Keep, EKind::Moulding, Text(Moulding, "name"), Text(Moulding, "logo"), Text(Moulding, "file"));
    const Json& Templates = Library.value("templates", Json::array());
    if (Templates.empty())
        return;
    Db.Run("INSERT INTO users (name, password_hash) VALUES (?, ?)", TemplateOwner, NoPassword);
    const qint64 Owner = Db.Number("SELECT id FROM users WHERE name = ?", TemplateOwner).value_or(0);
    for (const Json& Template : Templates) {
        const std::string Name = Text(Template, "name");
        const std::string Logo = Text(Template, "logo");
        const std::string File = Text(Template, "file");
        Db.Run(Keep, EKind::Template, Name, Logo, File);
        const qint64 Id = Items::Add(Db, {.UserId = Owner,
                                          .Kind = EKind::Template,
                                          .FolderId = RootFolderOf(EKind::Template),
                                          .Name = Name,
                                          .Logo = Logo,
                                          .File = File});
        const Json& Module = Template.value("module", Json::object());
        Catalogue::AddModule(Db, {.ClassId = Lookup(Classes, Module.value("class", Json())),
                                  .Source = "2",
                                  .Name = Name,
                                  .SN = std::to_string(Id),
                                  .Logo = Text(Module, "logo"),
                                  .Path = Text(Module, "path"),
                                  .Dimension = Text(Module, "dimension")});
    }
}

// Hundreds of files, each flushed on its own, would take seconds; one flush of the whole disk follows them instead.
// Until the records are committed nothing names them, and a seeding that stopped half way starts again.
bool WriteUnflushed(const FileStore& Store, const QString& Name, QByteArrayView Bytes)
{
    const std::optional<QString> Path = Store.Locate(Name);
    if (!Path || !QDir().mkpath(QFileInfo(*Path).path()))
        return false;
    QFile File(*Path + ".part");
    // The write only fills a buffer: a disk that is full says so when the buffer is emptied.
    const bool bWritten = File.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                          File.write(Bytes.data(), Bytes.size()) == Bytes.size() && File.flush();
    File.close();
    return bWritten &&
           std::rename(QFile::encodeName(File.fileName()).constData(), QFile::encodeName(*Path).constData()) == 0;
}

bool FlushDisk(const QString& DataDir)
{
    const int Folder = open(QFile::encodeName(DataDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool bFlushed = Folder >= 0 && syncfs(Folder) == 0;
    if (Folder >= 0)
        close(Folder);
    return bFlushed;
}

// Each file below Files of the library, as it lies, and each staged pack enciphered.
bool CopyFiles(const QString& LibraryDir, const QString& DataDir, const FPakKey& Key)
{
    const FileStore Store(DataDir);
    for (const QString& Kind : {QString("Files"), QString("Stage")}) {
        const QDir Root(LibraryDir + '/' + Kind);
        for (QDirIterator Found(Root.path(), QDir::Files, QDirIterator::Subdirectories); Found.hasNext();) {
            const QString Path = Found.next();
            const QString Name = Root.relativeFilePath(Path);
            QFile Source(Path);
            const std::optional<QByteArray> Bytes =
                Source.open(QIODevice::ReadOnly) ? std::optional(Source.readAll()) : std::nullopt;
            if (!Bytes)
                return false;
            if (Kind == "Files") {
                if (!WriteUnflushed(Store, Name, *Bytes))
                    return false;
                continue;
            }
            const std::optional<std::vector<FPakEntry>> Entries = PakStage::Read(*Bytes);
            const auto Pak = Entries ? PakArchive::Write(*Entries, Key) : std::variant<QByteArray, FPakError>();
            const QByteArray* Packed = std::get_if<QByteArray>(&Pak);
            if (!Entries || !Packed || !WriteUnflushed(Store, Name, *Packed)) {
                qWarning().noquote() << "The starter pack" << Name << "is damaged or cannot be stored";
                return false;
            }
        }
    }
    return FlushDisk(DataDir);
}

} // namespace

bool SeedIfEmpty(Database& Records, const QString& DataDir, const QString& LibraryDir, const FPakKey& Key)
{
    const QString CataloguePath = LibraryDir + "/Library.json";
    if (!QFileInfo(CataloguePath).isFile())
        return true;
    Transaction Db(Records, EDatabaseAccess::Write);
    if (Db.Number("SELECT count(*) FROM classes").value_or(0) > 0)
        return true;

    const std::optional<QByteArray> Text = Files::Read(CataloguePath);
    const std::optional<Json> Library = Text ? JsonUtil::ParseUtf8(*Text) : std::nullopt;
    if (!Library || !Library->is_object()) {
        qWarning("The starter library cannot be read");
        return false;
    }
    // The files first: records that name missing files would be worse than files that nothing names.
    if (!CopyFiles(LibraryDir, DataDir, Key))
        return false;
    AddStarterItems(Db, *Library, AddRecords(Db, *Library));
    for (const Json& User : Db.Rows("SELECT id AS user_id FROM users WHERE name != ?", TemplateOwner))
        SeedUser(Db, std::stoll(User["user_id"].get<std::string>()));
    if (!Db.Commit()) {
        qWarning("The starter library's records cannot be stored");
        return false;
    }
    return true;
}

void SeedUser(Transaction& Db, qint64 UserId)
{
    for (const Json& Item : Db.Rows("SELECT kind, name, logo, file FROM starter_items")) {
        const auto Kind = static_cast<EKind>(Item["kind"].get<qint64>());
        const std::string Name = Item["name"];
        const std::string Logo = Item["logo"];
        const std::string File = Item["file"];
        Items::Add(
            Db,
            {.UserId = UserId, .Kind = Kind, .FolderId = RootFolderOf(Kind), .Name = Name, .Logo = Logo, .File = File});
    }
}

} // namespace StarterLibrary
