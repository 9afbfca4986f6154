#include "Platform/Pak/PakWriter.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Strings.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringDecoder>

void PakWriter::AddMesh(const QString& Name, const FPakMesh& Mesh)
{
    Add(EPakAssetKind::Mesh, Name, PakAssets::Encode(Mesh), PakAssets::GetReferences(Mesh));
}

void PakWriter::AddMaterial(const QString& Name, const FPakMaterial& Material)
{
    Add(EPakAssetKind::Material, Name, PakAssets::Encode(Material), PakAssets::GetReferences(Material));
}

void PakWriter::AddTexture(const QString& Name, const FPakTexture& Texture)
{
    Add(EPakAssetKind::Texture, Name, PakAssets::Encode(Texture), {});
}

void PakWriter::Add(EPakAssetKind Kind, const QString& Name, QByteArray Data, const std::vector<QString>& References)
{
    std::erase_if(Entries, [&](const FPakEntry& Entry) { return Strings::EqualsIgnoreCase(Entry.Name, Name); });
    Entries.push_back({.Kind = Kind, .Name = Name, .Data = std::move(Data)});
    for (const QString& Path : References)
        if (std::ranges::find(Dependencies, Path) == Dependencies.end())
            Dependencies.push_back(Path);
    // An asset that another of this pack names is no dependency.
    std::erase_if(Dependencies, [&](const QString& Path) {
        return std::ranges::any_of(Entries, [&](const FPakEntry& Entry) {
            return Strings::EqualsIgnoreCase(Path, ContentFolder + '/' + Entry.Name);
        });
    });
}

bool PakWriter::Save(const QString& PakPath, const FPakKey& Key) const
{
    const std::variant<QByteArray, FPakError> File = PakArchive::Write(Entries, Key);
    if (const auto* Error = std::get_if<FPakError>(&File)) {
        qWarning().noquote() << "Cannot pack" << PakPath << ":" << Error->Text;
        return false;
    }
    const bool bWritten = Files::Write(PakPath, std::get<QByteArray>(File)) &&
                          Files::Write(PakDependencies::ListPathOf(PakPath), PakDependencies::ToText(Dependencies));
    if (!bWritten)
        qWarning().noquote() << "Cannot write" << PakPath;
    return bWritten;
}

namespace PakDependencies {

QByteArray ToText(const std::vector<QString>& Paths)
{
    QStringList Lines(Paths.begin(), Paths.end());
    return Lines.join('\n').toUtf8();
}

std::vector<QString> Parse(QByteArrayView Text)
{
    // UTF-16 is known by its byte-order mark; anything else is UTF-8, whose own mark is dropped.
    const auto Encoding = Text.startsWith("\xFF\xFE")   ? QStringConverter::Utf16LE
                          : Text.startsWith("\xFE\xFF") ? QStringConverter::Utf16BE
                                                        : QStringConverter::Utf8;
    QStringDecoder Decoder(Encoding);
    const QString Decoded = Decoder(Text);
    static const QRegularExpression LineEnd("\r\n|\r|\n");
    std::vector<QString> Paths;
    for (const QString& Line : Decoded.split(LineEnd))
        if (const QString Path = Line.trimmed(); !Path.isEmpty())
            Paths.push_back(Path);
    return Paths;
}

QString ListPathOf(const QString& PakPath)
{
    const bool bPak = Strings::EndsWithIgnoreCase(PakPath, u".pak");
    return (bPak ? PakPath.chopped(4) : PakPath) + ".uimp";
}

} // namespace PakDependencies
