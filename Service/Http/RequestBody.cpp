#include "Service/Http/RequestBody.h"

#include <QRegularExpression>

// Forms are parsed here because cpp-httplib refuses the application's "boundary =" and drops a field whose
// disposition ends in ";".
namespace {

constexpr std::size_t MaxFormParts = 32;
constexpr std::size_t MaxPartHeaderBytes = 8192;
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view HeaderEnd = "\r\n\r\n";

std::optional<std::string> FindQuoted(const QString& Header, const QRegularExpression& Attribute)
{
    const QRegularExpressionMatch Match = Attribute.match(Header);
    if (!Match.hasMatch())
        return std::nullopt;
    return Match.captured(1).replace("%22", "\"").replace("%0D", "\r").replace("%0A", "\n").toStdString();
}

// A part begins with the line end of its boundary.
bool AddPart(ParameterMap& Fields, std::string_view Part)
{
    static const QRegularExpression NameAttribute(R"re(;\s*name="([^"]*)")re");
    static const QRegularExpression FileNameAttribute(R"re(;\s*filename="([^"]*)")re");

    const std::size_t HeaderSize = Part.substr(0, MaxPartHeaderBytes).find(HeaderEnd);
    if (!Part.starts_with(LineEnd) || HeaderSize == Part.npos)
        return false;
    const QString Header = QString::fromUtf8(Part.substr(0, HeaderSize));
    const std::optional<std::string> Name = FindQuoted(Header, NameAttribute);
    if (!Name)
        return false;

    Fields[*Name] = Part.substr(HeaderSize + HeaderEnd.size());
    if (const std::optional<std::string> FileName = FindQuoted(Header, FileNameAttribute))
        Fields[*Name + ".filename"] = *FileName;
    return true;
}

std::optional<ParameterMap> ParseForm(const std::string& Boundary, std::string_view Body)
{
    // The first boundary need not follow a line end.
    const std::string Delimiter = std::string(LineEnd) + "--" + Boundary;
    const std::string_view Opening = std::string_view(Delimiter).substr(LineEnd.size());
    const std::size_t Start = Body.find(Opening);
    if (Start == Body.npos)
        return std::nullopt;
    Body.remove_prefix(Start + Opening.size());

    ParameterMap Fields = ParameterMap::object();
    for (std::size_t Count = 0; !Body.starts_with("--"); ++Count) {
        const std::size_t End = Body.find(Delimiter);
        if (End == Body.npos || Count == MaxFormParts || !AddPart(Fields, Body.substr(0, End)))
            return std::nullopt;
        Body.remove_prefix(End + Delimiter.size());
    }
    return Fields;
}

} // namespace

std::optional<ParameterMap> ParseRequestBody(std::string_view ContentType, std::string_view Body)
{
    static const QRegularExpression FormType(R"(\Amultipart/form-data\s*;\s*boundary\s*=\s*"?([^";]{1,70}))",
                                             QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch Form = FormType.match(QString::fromUtf8(ContentType)); Form.hasMatch())
        return ParseForm(Form.captured(1).toStdString(), Body);
    if (Body.empty())
        return ParameterMap::object();

    ParameterMap Object = ParameterMap::parse(Body, nullptr, false);
    return Object.is_object() ? std::make_optional<ParameterMap>(std::move(Object)) : std::nullopt;
}
