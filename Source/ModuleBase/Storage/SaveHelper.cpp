#include "ModuleBase/Storage/SaveHelper.h"

#include "Common/Storage/StorageUnit.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"

#include <QDir>

#include <map>

namespace {

const std::map<EFileKind, const char*> PathsInCache = {
    {EFileKind::Root, "Config/Root"},
    {EFileKind::SolutionCache, "Config/Cache_"},
    {EFileKind::Login, "Config/Login"},
    {EFileKind::HiddenSettings, "Config/Var"},
    {EFileKind::UserConfig, "Config/User_"},
    {EFileKind::LogFolder, "Log"},
    {EFileKind::Installer, "velora_canvas_install.exe"},
    {EFileKind::CustomFolder, "Custom"},
    {EFileKind::ResourceFolder, "Res"},
    {EFileKind::Share, "Config/Share"},
    {EFileKind::ShareSoftware, "Config/ShareSoftware"},
    {EFileKind::ShareEnvironment, "Config/ShareEnvironment"},
};

} // namespace

SaveHelper::SaveHelper() : CacheFolder(Paths::Combine(Paths::ProjectDir(), "Cache"))
{
    SetGlobal(this);
    QDir(CacheFolder).mkpath("Config");
}

SaveHelper::~SaveHelper()
{
    SetGlobal(nullptr);
}

QString SaveHelper::GetFilePath(EFileKind Kind) const
{
    if (const auto* Path = FindValue(PathsInCache, Kind))
        return Paths::Combine(CacheFolder, *Path);
    Log(ELogLevel::Error, static_cast<unsigned>(Kind));
    return {};
}

QString SaveHelper::GetUserFilePath(EFileKind Kind, const QString& UserName) const
{
    return GetFilePath(Kind) + Paths::EscapeFileName(UserName);
}

bool SaveHelper::ReadFile(const QString& Path, QString& OutText)
{
    const std::optional<QString> Text = Files::ReadText(Path);
    if (Text)
        OutText = *Text;
    return Text.has_value();
}

bool SaveHelper::WriteFile(const QString& Path, const QString& Text)
{
    return Told(Path, Files::Write(Path, "\xEF\xBB\xBF" + Text.toUtf8()));
}

bool SaveHelper::ReadCipherFile(const QString& Path, QString& OutText)
{
    return StorageUnit::LoadFile(Path, OutText, true, true);
}

bool SaveHelper::WriteCipherFile(const QString& Path, const QString& Text)
{
    return Told(Path, StorageUnit::SaveFile(Path, Text, true, true));
}

std::optional<EFileKind> SaveHelper::KindOf(const QString& Path) const
{
    for (const auto& [Kind, Name] : PathsInCache) {
        const QString Own = Paths::Combine(CacheFolder, Name);
        const bool bPrefix = Kind == EFileKind::SolutionCache || Kind == EFileKind::UserConfig;
        if (Path == Own || (bPrefix && Path.startsWith(Own)) || Path.startsWith(Own + '/'))
            return Kind;
    }
    return std::nullopt;
}

bool SaveHelper::Told(const QString& Path, bool bWritten)
{
    if (SaveHelper* Self = Get(); Self && !bWritten) {
        Log(ELogLevel::Error, Path);
        Self->OnWriteFailed.ExecuteIfBound(Self->KindOf(Path), Files::LastWriteFailure());
    }
    return bWritten;
}

void SaveHelper::ParseHideVar() const
{
    // A file that cannot be read leaves the settings as they were.
    if (const std::optional<QString> Text = Files::ReadText(GetFilePath(EFileKind::HiddenSettings)))
        HiddenSettings::Parse(*Text);
}
