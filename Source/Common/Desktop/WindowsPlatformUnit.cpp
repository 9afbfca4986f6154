#include "Common/Desktop/WindowsPlatformUnit.h"

#include "Platform/Core/Text.h"
#include "Platform/Desktop/FileDialogs.h"
#include "Platform/Desktop/Shell.h"

namespace {

using enum FileDialogs::EChoice;

QString Title(const QString& Source)
{
    return FText{"WindowsPlatformUnit", "NewTextTitle", Source}.ToString();
}

} // namespace

std::shared_ptr<WindowsPlatformUnit> WindowsPlatformUnit::Get()
{
    static const auto Instance = std::make_shared<WindowsPlatformUnit>();
    return Instance;
}

QStringList WindowsPlatformUnit::OpenImportFileDialog(const QStringList& Filters) const
{
    return FileDialogs::Open(Title("选择自定义导入的文件"), Filters.join(u'|'),
                             Filters.size() > 1 ? SeveralFiles : OneFile);
}

QStringList WindowsPlatformUnit::OpenTextureFileDialog() const
{
    return FileDialogs::Open(Title("选择纹理图片"), "PNG|*.png|JPG|*.jpg;*.jpeg", SeveralFiles);
}

QString WindowsPlatformUnit::SelectImageSaveFolder() const
{
    return FileDialogs::ChooseFolder(Title("选择保存图片文件夹"));
}

QString WindowsPlatformUnit::SelectImageSavePath(const QString& DefaultFolder, const QString& Filters) const
{
    return FileDialogs::Save(Title("选择保存图片文件地址"), Filters, DefaultFolder);
}

QString WindowsPlatformUnit::GetLocalIPAddress(const std::vector<NetworkAdapter>& Adapters) const
{
    for (const auto Bus : {NetworkAdapter::EBus::Pci, NetworkAdapter::EBus::Other})
        for (const NetworkAdapter& Adapter : Adapters)
            if (Adapter.bEthernet && Adapter.Bus == Bus && !Adapter.Ipv4Address.isEmpty())
                return Adapter.Ipv4Address;
    return {};
}

void WindowsPlatformUnit::OpenInExplorer(const QString& Path) const
{
    Shell::ShowInFileManager(Path);
}
