#include "Platform/Core/Config.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"

#include <QDir>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace Config {
namespace {

QString ConfigPath(const QString& Name)
{
    return Paths::ProjectDir() + "/Config/" + Name;
}

Json ReadObject(const QString& Path)
{
    return JsonUtil::ParseObject(Files::ReadText(Path).value_or("")).value_or(Json::object());
}

QByteArray EnvironmentName(QString Name)
{
    static const QRegularExpression WordStart("(?<=[a-z0-9])(?=[A-Z])");
    return "VELORA_" + Name.replace(WordStart, "_").toUpper().toLatin1();
}

} // namespace

QString GetValue(const QString& Name)
{
    if (QString Value = qEnvironmentVariable(EnvironmentName(Name)); !Value.isEmpty())
        return Value;
    if (const std::optional<QString> Value = JsonUtil::FindString(LoadObject("Settings"), Name))
        return *Value;
    return JsonUtil::FindString(ReadObject(Paths::ShippedDir() + "/Content/DefaultSettings.json"), Name).value_or("");
}

QString GetSecret(const QString& Name, const std::function<QString()>& Generate)
{
    if (QString Value = GetValue(Name); !Value.isEmpty())
        return Value;

    const QString Path = ConfigPath("Keys/" + Name);
    if (!QFile::exists(Path)) {
        // Two instances that start together must end up with the same key.
        constexpr int LockTimeoutMs = 5000;
        QFileInfo(Path).dir().mkpath(".");
        QLockFile Lock(Path + ".lock");
        if (Lock.tryLock(LockTimeoutMs) && !QFile::exists(Path))
            Files::Write(Path, Generate().toUtf8(), Files::EAccess::OwnerOnly);
    }
    return Files::ReadText(Path).value_or("").trimmed();
}

QString RandomText(int Length, QStringView Alphabet)
{
    QString Text(Length, Qt::Uninitialized);
    for (QChar& Character : Text)
        Character = Alphabet[QRandomGenerator::system()->bounded(Alphabet.size())];
    return Text;
}

Json LoadObject(const QString& Name)
{
    return ReadObject(ConfigPath(Name + ".json"));
}

bool SaveObject(const QString& Name, const Json& Object)
{
    return Files::Write(ConfigPath(Name + ".json"), JsonUtil::ToPrettyText(Object).toUtf8());
}

} // namespace Config
