#include "ModuleBase/Storage/SaveHelper.h"

#include "Common/Storage/StorageUnit.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"

#include <QDir>

#include <map>

namespace {

// Often enough that little is lost to a crash once space is back, seldom enough that a full disk costs nothing.
constexpr float RetrySeconds = 2;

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
    RetryCall.Cancel();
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
    const FFailedWrite Content{Text, false};
    return Told(Path, Content, Write(Path, Content));
}

bool SaveHelper::ReadCipherFile(const QString& Path, QString& OutText)
{
    return StorageUnit::LoadFile(Path, OutText, true, true);
}

bool SaveHelper::WriteCipherFile(const QString& Path, const QString& Text)
{
    const FFailedWrite Content{Text, true};
    return Told(Path, Content, Write(Path, Content));
}

bool SaveHelper::Write(const QString& Path, const FFailedWrite& Content)
{
    if (Content.bCipher)
        return StorageUnit::SaveFile(Path, Content.Text, true, true);
    return Files::Write(Path, "\xEF\xBB\xBF" + Content.Text.toUtf8());
}

void SaveHelper::ForgetFailedWrite(const QString& Path)
{
    FailedWrites.erase(Path);
}

void SaveHelper::RetryFailedWrites()
{
    std::vector<std::optional<EFileKind>> Written;
    for (auto Failed = FailedWrites.begin(); Failed != FailedWrites.end();) {
        // A retry that fails again says nothing more: what the designer was told still holds.
        if (!Write(Failed->first, Failed->second)) {
            ++Failed;
            continue;
        }
        Log(ELogLevel::Notice, Failed->first);
        Written.push_back(KindOf(Failed->first));
        Failed = FailedWrites.erase(Failed);
    }
    // Told only now, since what hears it may write again.
    for (const std::optional<EFileKind>& Kind : Written)
        OnWrittenAgain.ExecuteIfBound(Kind);
    ScheduleRetry();
}

void SaveHelper::ScheduleRetry()
{
    if (FailedWrites.empty() || RetryCall.IsRunning())
        return;
    RetryCall = CallLater(Delay::Seconds(RetrySeconds), {WeakOwner::None(), [this] {
                                                             RetryCall = {};
                                                             RetryFailedWrites();
                                                         }});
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

bool SaveHelper::Told(const QString& Path, const FFailedWrite& Content, bool bWritten)
{
    SaveHelper* Self = Get();
    if (!Self)
        return bWritten;
    if (bWritten) {
        // What this write replaced is out of date; had it failed, the designer now has the file after all.
        if (Self->FailedWrites.erase(Path))
            Self->OnWrittenAgain.ExecuteIfBound(Self->KindOf(Path));
    } else {
        Log(ELogLevel::Error, Path);
        Self->FailedWrites[Path] = Content;
        Self->OnWriteFailed.ExecuteIfBound(Self->KindOf(Path), Files::LastWriteFailure());
    }
    Self->ScheduleRetry();
    return bWritten;
}

void SaveHelper::ParseHideVar() const
{
    // A file that cannot be read leaves the settings as they were.
    if (const std::optional<QString> Text = Files::ReadText(GetFilePath(EFileKind::HiddenSettings)))
        HiddenSettings::Parse(*Text);
}
