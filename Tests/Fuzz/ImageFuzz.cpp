#include "Common/Image/ImageUnit.h"
#include "Platform/Core/Files.h"
#include "Platform/Scene/Texture2D.h"
#include "Tests/Fuzz/FuzzTarget.h"

#include <QTemporaryDir>

#include <array>
#include <optional>

// Pictures as the application loads them into textures: downloaded from the library, brought by the designer, and
// the user centre's icons drawn from the server's outlines. The file's name decides only whether it is read, as it
// does there; its bytes tell its kind.
namespace {

constexpr std::array<const char*, 8> Extensions{"png", "jpg", "bmp", "ico", "icns", "exr", "webp", "svg"};
// After a reader for each kind of file, the icons' outlines.
constexpr int IconReader = static_cast<int>(Extensions.size());

// Within the process's own temporary folder, which goes with the process however it ends.
std::optional<QTemporaryDir> Folder;

} // namespace

void FuzzSetUp()
{
    Folder.emplace();
}

void FuzzOne(QByteArrayView Data)
{
    const auto [Reader, Rest] = ChooseReader(Data, IconReader + 1);
    if (Reader == IconReader) {
        (void)ImageUnit::MakeSvgIcon(QString::fromUtf8(Rest), {24, 24}, {48, 48}, 2);
        return;
    }
    const QString Path = Folder->filePath(QString("picture.") + Extensions[static_cast<std::size_t>(Reader)]);
    if (Files::Write(Path, Rest))
        (void)ImageUnit::LoadTexture(Path);
}
