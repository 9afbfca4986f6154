#include "ModuleBase/Resource/CustomImportHelper.h"
#include "Platform/Import/ModelTransfer.h"
#include "Platform/Scene/StaticMesh.h"
#include "Tests/Fuzz/FuzzTarget.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

// Model files as the designer imports them: copied into a file of their own, read by the reader process and made
// into the record's mesh and materials; and the reader's answers, as the application takes them back.
namespace {

// Within the process's own temporary folder, which goes with the process however it ends.
std::optional<QTemporaryDir> Folder;

void ImportFile(QByteArrayView Bytes)
{
    const QString Path = Folder->filePath("model.fbx");
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        File.write(Bytes.data(), Bytes.size()) != Bytes.size())
        return;
    File.close();
    UCustomImport Record;
    CustomImportHelper::SetModel(Record, Path, CustomImportHelper::ReadModel(Path, nullptr));
}

void TakeAnswer(QByteArrayView Bytes)
{
    std::optional<std::variant<FImportedModel, FImportError>> Answer = ModelTransfer::Decode(Bytes);
    if (auto* Model = Answer ? std::get_if<FImportedModel>(&*Answer) : nullptr)
        (void)std::make_shared<UStaticMesh>(std::move(Model->Data));
}

} // namespace

void FuzzSetUp()
{
    Folder.emplace();
}

void FuzzOne(QByteArrayView Data)
{
    const auto [Reader, Rest] = ChooseReader(Data, 2);
    if (Reader == 0)
        ImportFile(Rest);
    else
        TakeAnswer(Rest);
}
