// velora-pack: turns model files into library packs with thumbnails, and adds them to a service's library.
//
//     velora-pack [--data DIR | --out DIR] [--class ID] [--brand ID] [--name NAME] FILE...

#include "Platform/Core/ImageBytes.h"
#include "Service/Database/Database.h"
#include "Service/Store/Catalogue.h"
#include "Service/Store/FileStore.h"
#include "Tools/Pack/ModelPacker.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString PakFolder = "Paks/paks_cooked2/ue_resource/Content/";

struct FOptions {
    QString DataDir;
    QString OutDir;
    std::optional<qint64> ClassId;
    std::optional<qint64> BrandId;
    QString Name;
    QStringList Files;
};

std::optional<qint64> ToId(const QString& Text)
{
    bool bNumber = false;
    const qint64 Id = Text.toLongLong(&bNumber);
    return bNumber ? std::optional(Id) : std::nullopt;
}

std::optional<FOptions> ParseOptions(const QApplication& Application)
{
    QCommandLineParser Parser;
    Parser.setApplicationDescription("Turns model files into library packs with thumbnails.");
    Parser.addHelpOption();
    const QCommandLineOption Data("data", "Adds the models to the library of the service with this data folder.",
                                  "DIR");
    const QCommandLineOption Out("out", "Writes the packs and thumbnails below this folder instead.", "DIR");
    const QCommandLineOption Class("class", "The library class of the models.", "ID");
    const QCommandLineOption Brand("brand", "Their brand.", "ID");
    const QCommandLineOption Name("name", "The name in the library; the file's name when not given.", "NAME");
    Parser.addOptions({Data, Out, Class, Brand, Name});
    Parser.addPositionalArgument("FILE", "A model file that the reader knows, such as FBX.", "FILE...");
    Parser.process(Application);
    FOptions Options{.DataDir = Parser.value(Data),
                     .OutDir = Parser.value(Out),
                     .ClassId = ToId(Parser.value(Class)),
                     .BrandId = ToId(Parser.value(Brand)),
                     .Name = Parser.value(Name),
                     .Files = Parser.positionalArguments()};
    if (Options.Files.isEmpty() || Options.DataDir.isEmpty() == Options.OutDir.isEmpty()) {
        std::fputs(qPrintable(Parser.helpText()), stderr);
        return std::nullopt;
    }
    return Options;
}

// The asset names of a pack come from this name, so it keeps only what any file system takes.
QString AssetName(const QString& Name)
{
    QString Safe = Name.trimmed();
    for (QChar& Character : Safe)
        if (!Character.isLetterOrNumber() && Character != u'_' && Character != u'-')
            Character = u'_';
    return Safe;
}

bool WriteAll(const FileStore& Store, const FPackedModel& Packed, const QString& PicturePath)
{
    for (const auto& [Name, Bytes] : Packed.Files)
        if (!Store.Write(PakFolder + Name, Bytes))
            return false;
    return Store.Write(PicturePath, ImageBytes::Encode(Packed.Thumbnail));
}

bool AddToLibrary(const QString& DataDir, const FOptions& Options, const FPackedModel& Packed, const QString& Name,
                  const QString& PicturePath)
{
    const std::unique_ptr<Database> Records = Database::Open(DataDir);
    if (!Records)
        return false;
    const QString Size = QString("%1x%2x%3")
                             .arg(std::lround(Packed.Size.x))
                             .arg(std::lround(Packed.Size.y))
                             .arg(std::lround(Packed.Size.z));
    const QString Logo = QString::fromStdString(Json{{"256x256", PicturePath.toStdString()}}.dump());
    Transaction Db(*Records, EDatabaseAccess::Write);
    const qint64 Id = Catalogue::AddModule(Db, {.ClassId = Options.ClassId,
                                                .BrandId = Options.BrandId,
                                                .Name = Name.toStdString(),
                                                .SN = Packed.Path.mid(1).replace('/', '-').toStdString(),
                                                .Logo = Logo.toStdString(),
                                                .Path = Packed.Path.toStdString(),
                                                .Dimension = Size.toStdString()});
    if (Id == 0 || !Db.Commit())
        return false;
    std::printf("%s\t%lld\t%s\n", qPrintable(Packed.Path), static_cast<long long>(Id), qPrintable(Name));
    return true;
}

bool PackFile(const QString& File, const FOptions& Options, const FPakKey& Key)
{
    std::variant<FImportedModel, FImportError> Model = ModelImport::ReadFile(File);
    const QString Name = Options.Name.isEmpty() ? QFileInfo(File).completeBaseName() : Options.Name;
    std::variant<FPackedModel, FImportError> Packed =
        std::holds_alternative<FImportedModel>(Model)
            ? ModelPacker::Pack(std::get<FImportedModel>(Model), AssetName(Name), Key)
            : std::get<FImportError>(Model);
    if (const auto* Error = std::get_if<FImportError>(&Packed)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(File), qPrintable(Error->Text));
        return false;
    }
    const FPackedModel& Result = std::get<FPackedModel>(Packed);
    const QString PicturePath = "Library" + Result.Path + ".png";
    const bool bDone = Options.OutDir.isEmpty() ? WriteAll(FileStore(Options.DataDir), Result, PicturePath) &&
                                                      AddToLibrary(Options.DataDir, Options, Result, Name, PicturePath)
                                                : WriteAll(FileStore(Options.OutDir), Result, PicturePath);
    if (!bDone)
        std::fprintf(stderr, "%s: cannot write the library\n", qPrintable(File));
    return bDone;
}

} // namespace

int main(int Count, char** Arguments)
{
    QApplication Application(Count, Arguments);
    const std::optional<FOptions> Options = ParseOptions(Application);
    if (!Options)
        return 2;
    const std::optional<FPakKey> Key = PakKey::GetConfigured();
    if (!Key)
        return 1;
    bool bAll = true;
    for (const QString& File : Options->Files)
        bAll = PackFile(File, *Options, *Key) && bAll;
    return bAll ? 0 : 1;
}
