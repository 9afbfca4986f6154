#include "Platform/Core/Machine.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Strings.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Machine {
namespace {

QString ReadTrimmed(const QString& Path)
{
    return Files::ReadText(Path).value_or("").trimmed();
}

} // namespace

QString GetId()
{
    const QString Path =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/VeloraCanvas/MachineId";
    if (!QFile::exists(Path))
        Files::Write(Path, Strings::NewGuid().toLower().toLatin1(), Files::EAccess::OwnerOnly);
    return ReadTrimmed(Path);
}

QString GetCpuBrand()
{
    static const QRegularExpression Brand("model name\\s*: (.*)");
    return Brand.match(ReadTrimmed("/proc/cpuinfo")).captured(1);
}

QString GetDisplayAdapter()
{
    for (const QFileInfo& Device : QDir("/sys/bus/pci/devices").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const QString Folder = Device.filePath(); ReadTrimmed(Folder + "/boot_vga") == "1")
            return ReadTrimmed(Folder + "/vendor") + ':' + ReadTrimmed(Folder + "/device");
    return {};
}

} // namespace Machine
