#include "ModuleBase/Log/LogHelper.h"

#include "Common/Storage/CipherUnit.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Math.h"

#include <QDateTime>
#include <QDir>

LogHelper::LogHelper()
    : LogLevel(Math::TruncateToInt(Strings::LeadingNumber(HiddenSettings::GetText(ESettingHideVar::LogLevel))))
{
    SetGlobal(this);
    if (HiddenSettings::IsOn(ESettingHideVar::LogFile))
        _OpenFile();
}

LogHelper::~LogHelper()
{
    SetGlobal(nullptr);
    if (File.isOpen() && File.size() == 0)
        File.remove();
}

QString LogHelper::GetLogKey()
{
    constexpr int KeyLength = 28;
    return Config::GetSecret("LogKey",
                             [] { return Config::RandomText(KeyLength, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ!#%+-:=@"); });
}

bool LogHelper::Accepts(ELogLevel Level) const
{
    // Compared without sign: a negative "LogLevel" switches everything off.
    return File.isOpen() && static_cast<unsigned>(LogLevel) <= static_cast<unsigned>(Level);
}

void LogHelper::Write(const LogSite& Site, const QStringList& Arguments)
{
    const QString Function = FunctionText(Site.Location);
    const auto [Entry, bNewSite] =
        Keys.try_emplace(Function + u'-' + QString::number(Site.Location.line()), Keys.size());
    if (bNewSite)
        _WriteCallSite(Function, Site.Location.line(), Site.Level);

    const QString Event = QDateTime::currentDateTime().toString("ddHHmmss") + QString::number(Entry->second);
    _WriteLine(Arguments.isEmpty() ? Event : Event + u':' + Arguments.join(u','));
}

void LogHelper::_OpenFile()
{
    CipherKey = GetLogKey();
    const QDir Folder(SaveHelper::Get()->GetFilePath(EFileKind::LogFolder));
    if (CipherKey.isEmpty() || !Folder.mkpath("."))
        return;
    File.setFileName(Folder.filePath(QDateTime::currentDateTime().toString("yyyy-MM-dd_HH-mm-ss") + ".log"));
    File.open(QIODevice::Append | QIODevice::Unbuffered);
}

void LogHelper::_WriteCallSite(const QString& Function, unsigned Line, ELogLevel Level)
{
    const QString Description = QString("%1|%2|%3").arg(Function).arg(Line).arg(static_cast<unsigned>(Level));
    _WriteLine("FS-" + CipherUnit::EncryptToHex(Description, CipherKey));
}

void LogHelper::_WriteLine(const QString& Text)
{
    File.write(Text.toUtf8() + "\r\n");
}
