#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Objects keep the order of their members.
using Json = nlohmann::ordered_json;

// Lets a QString stand wherever a JSON value is built.
inline void to_json(Json& Value, const QString& Text)
{
    Value = Text.toStdString();
}

// Reading never throws and is lenient, as our stored files and the server's replies need: member names ignore
// ASCII case, and numbers, flags and texts convert into one another.
namespace JsonUtil {

// Also takes a byte-order mark and the bare words True and False.
std::optional<Json> Parse(const QString& Text);
std::optional<Json> ParseUtf8(QByteArrayView Bytes);
// Nothing unless the text is a JSON object.
std::optional<Json> ParseObject(const QString& Text);

QString ToText(const Json& Value);
QString ToPrettyText(const Json& Value);

// Each gives nothing for null, arrays and objects. A text is a number only when all of it is, and a true flag when
// it is "true", "yes", "on" or a number other than 0.
std::optional<QString> AsString(const Json& Value);
std::optional<double> AsNumber(const Json& Value);
std::optional<bool> AsBool(const Json& Value);

// Null when Object is no object or has no such member.
const Json* Find(const Json& Object, const QString& Name);
const Json* FindObject(const Json& Object, const QString& Name);
const Json* FindArray(const Json& Object, const QString& Name);

std::optional<QString> FindString(const Json& Object, const QString& Name);
std::optional<double> FindNumber(const Json& Object, const QString& Name);
// Truncated towards zero.
std::optional<int> FindInt(const Json& Object, const QString& Name);
std::optional<bool> FindBool(const Json& Object, const QString& Name);

} // namespace JsonUtil
