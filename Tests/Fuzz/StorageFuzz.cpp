#include "Common/Param/ParamValueUnit.h"
#include "Common/Storage/StorageUnit.h"
#include "ModuleBase/Setting/UserConfig.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Json.h"
#include "Tests/Fuzz/FuzzTarget.h"

#include <QTemporaryDir>

// The files that the application keeps on the user's disk: compressed and enciphered texts, the Base64 form, the
// user's configuration with its packed settings document, and the JSON that all of them hold.
namespace {

QString FilePath;

void ReadStoredFile(QByteArrayView Bytes, bool bDecrypt, bool bUncompress, ECompressionFormat Format)
{
    Files::Write(FilePath, Bytes);
    QString Text;
    if (StorageUnit::LoadFile(FilePath, Text, bDecrypt, bUncompress, Format))
        (void)JsonUtil::Parse(Text);
}

} // namespace

void FuzzSetUp()
{
    static const QTemporaryDir Folder;
    FilePath = Folder.filePath("Stored");
}

void FuzzOne(QByteArrayView Data)
{
    const auto [Reader, Rest] = ChooseReader(Data, 6);
    switch (Reader) {
    case 0:
        ReadStoredFile(Rest, true, true, ECompressionFormat::Zlib);
        break;
    case 1:
        ReadStoredFile(Rest, false, true, ECompressionFormat::Gzip);
        break;
    case 2:
        ReadStoredFile(Rest, true, false, ECompressionFormat::Zlib);
        break;
    case 3:
        (void)StorageUnit::UncompressFromBase64(QString::fromLatin1(Rest), ECompressionFormat::Gzip);
        break;
    case 4:
        (void)JsonUtil::ParseUtf8(Rest);
        break;
    case 5: {
        // A configuration as the server sends it; its document is read as the settings module reads it.
        const std::optional<Json> Reply = JsonUtil::ParseUtf8(Rest);
        const Json* Object = Reply ? JsonUtil::FindObject(*Reply, "config") : nullptr;
        if (!Object)
            break;
        const auto [Document, Result] = FUserConfig::FromServer(*Object).ReadDocument();
        if (const Json* Keyboard = JsonUtil::FindObject(Document, "Keyboard"))
            (void)KeyboardSection::Read(*Keyboard);
        break;
    }
    }
}
