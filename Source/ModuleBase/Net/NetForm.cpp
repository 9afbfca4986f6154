#include "ModuleBase/Net/NetForm.h"

#include "Platform/Core/Files.h"

#include <QDateTime>

std::shared_ptr<NetFormPart> NetFormPart::Create(QString Name, QString Value, QString ContentType, QByteArray Data)
{
    return std::make_shared<NetFormPart>(
        NetFormPart{std::move(Name), std::move(Value), std::move(ContentType), std::move(Data)});
}

namespace NetForm {
namespace {

constexpr QStringView FileNameKey = u"filename=";

QString OnOneLine(QString Text)
{
    return Text.replace('\r', "%0D").replace('\n', "%0A");
}

QString Quoted(const QString& Name)
{
    return '"' + OnOneLine(Name).replace('"', "%22") + '"';
}

QString FileNameAttribute(const QString& FileName)
{
    return FileNameKey.toString() + Quoted(FileName);
}

// Senders put a file's name between the quotes as the user chose it.
QString SafeAttributes(const QString& Attributes)
{
    const QString Opening = FileNameKey.toString() + '"';
    if (Attributes.startsWith(Opening) && Attributes.size() > Opening.size() && Attributes.endsWith('"'))
        return FileNameAttribute(Attributes.sliced(Opening.size()).chopped(1));
    return OnOneLine(Attributes);
}

QByteArray TypedContent(const QString& Attributes, const QString& Type, const QByteArray& Bytes)
{
    return (Attributes + "\r\nContent-Type: " + OnOneLine(Type) + "\r\n\r\n").toUtf8() + Bytes;
}

// All of a part that follows its name.
std::optional<QByteArray> PartContent(const NetFormPart& Part)
{
    if (!Part.Data.isEmpty())
        return TypedContent(SafeAttributes(Part.Value), Part.ContentType, Part.Data);
    if (Part.ContentType.isEmpty())
        return "\r\n\r\n" + Part.Value.toUtf8();

    const std::optional<QByteArray> Bytes = Files::Read(Part.Value);
    if (!Bytes)
        return std::nullopt;
    const QString FileName = Part.Value.section('/', -1).section('\\', -1);
    return TypedContent(FileNameAttribute(FileName), Part.ContentType, *Bytes);
}

} // namespace

QString NewBoundary()
{
    // The local time in ticks of 100 ns since 1 January of year 1.
    constexpr qint64 MsFromYearOneToEpoch = 62'135'596'800'000;
    constexpr qint64 TicksPerMs = 10'000;
    QDateTime Now = QDateTime::currentDateTime();
    Now.setTimeSpec(Qt::UTC);
    const qint64 Ticks = (MsFromYearOneToEpoch + Now.toMSecsSinceEpoch()) * TicksPerMs;
    return "----" + QString::number(static_cast<qint32>(Ticks));
}

QString ContentType(const QString& Boundary)
{
    return "multipart/form-data; boundary =" + Boundary;
}

std::optional<QByteArray> BuildBody(const NetFormParts& Parts, const QString& Boundary)
{
    const QByteArray Delimiter = "\r\n--" + Boundary.toUtf8();
    QByteArray Body;
    for (const std::shared_ptr<NetFormPart>& Part : Parts) {
        const std::optional<QByteArray> Content = PartContent(*Part);
        if (!Content)
            return std::nullopt;
        Body += Delimiter + "\r\nContent-Disposition: form-data;name=" + Quoted(Part->Name).toUtf8() + ';';
        Body += *Content;
    }
    Body += Delimiter + "--\r\n";
    return Body;
}

} // namespace NetForm
