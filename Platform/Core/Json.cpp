#include "Platform/Core/Json.h"

#include "Platform/Core/Math.h"
#include "Platform/Core/Strings.h"

namespace JsonUtil {
namespace {

// Copying and printing a value recurse, so deeper input could overflow the stack.
constexpr int MaxDepth = 256;

// Lower-cases the words outside strings; false when the text nests too deeply.
bool Normalize(std::string& Text)
{
    bool bInString = false;
    int Depth = 0;
    for (std::size_t Index = 0; Index < Text.size(); ++Index) {
        char& Character = Text[Index];
        if (Character == '"')
            bInString = !bInString;
        else if (bInString)
            Index += Character == '\\';
        else if (Character >= 'A' && Character <= 'Z')
            Character += 'a' - 'A';
        else if (Character == ']' || Character == '}')
            --Depth;
        else if ((Character == '[' || Character == '{') && ++Depth > MaxDepth)
            return false;
    }
    return true;
}

QString Dump(const Json& Value, int Indent)
{
    return QString::fromStdString(Value.dump(Indent, '\t', false, Json::error_handler_t::replace));
}

} // namespace

std::optional<Json> Parse(const QString& Text)
{
    return ParseUtf8(Text.toUtf8());
}

std::optional<Json> ParseUtf8(QByteArrayView Bytes)
{
    std::string Text(Bytes.begin(), Bytes.end());
    if (!Normalize(Text))
        return std::nullopt;
    Json Value = Json::parse(Text, nullptr, false);
    if (Value.is_discarded())
        return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(Value));
}

std::optional<Json> ParseObject(const QString& Text)
{
    std::optional<Json> Value = Parse(Text);
    if (Value && !Value->is_object())
        Value.reset();
    return Value;
}

QString ToText(const Json& Value)
{
    return Dump(Value, -1);
}

QString ToPrettyText(const Json& Value)
{
    return Dump(Value, 1);
}

std::optional<QString> AsString(const Json& Value)
{
    if (Value.is_string())
        return QString::fromStdString(Value.get_ref<const std::string&>());
    if (Value.is_number_float())
        return Strings::SanitizeFloat(Value.get<double>(), 0);
    if (Value.is_number() || Value.is_boolean())
        return ToText(Value);
    return std::nullopt;
}

std::optional<double> AsNumber(const Json& Value)
{
    if (Value.is_number())
        return Value.get<double>();
    if (Value.is_boolean())
        return Value.get<bool>() ? 1 : 0;
    return Value.is_string() ? Strings::ParseNumber(QString::fromStdString(Value.get_ref<const std::string&>()))
                             : std::nullopt;
}

std::optional<bool> AsBool(const Json& Value)
{
    if (const std::optional<double> Number = AsNumber(Value))
        return *Number != 0;
    if (!Value.is_string())
        return std::nullopt;
    const QString Word = Strings::ToLowerAscii(QString::fromStdString(Value.get_ref<const std::string&>()));
    return Word == "true" || Word == "yes" || Word == "on";
}

const Json* Find(const Json& Object, const QString& Name)
{
    if (!Object.is_object())
        return nullptr;
    // Of several members whose names differ only in case, the last one holds.
    const QByteArray Wanted = Name.toUtf8();
    const Json* Found = nullptr;
    for (const auto& [Key, Value] : Object.get_ref<const Json::object_t&>())
        if (std::ssize(Key) == Wanted.size() && Strings::EqualsIgnoreCase(QString::fromStdString(Key), Name))
            Found = &Value;
    return Found;
}

const Json* FindObject(const Json& Object, const QString& Name)
{
    const Json* Value = Find(Object, Name);
    return Value && Value->is_object() ? Value : nullptr;
}

const Json* FindArray(const Json& Object, const QString& Name)
{
    const Json* Value = Find(Object, Name);
    return Value && Value->is_array() ? Value : nullptr;
}

std::optional<QString> FindString(const Json& Object, const QString& Name)
{
    const Json* Value = Find(Object, Name);
    return Value ? AsString(*Value) : std::nullopt;
}

std::optional<double> FindNumber(const Json& Object, const QString& Name)
{
    const Json* Value = Find(Object, Name);
    return Value ? AsNumber(*Value) : std::nullopt;
}

std::optional<int> FindInt(const Json& Object, const QString& Name)
{
    const std::optional<double> Number = FindNumber(Object, Name);
    return Number ? std::optional(Math::TruncateToInt(*Number)) : std::nullopt;
}

std::optional<bool> FindBool(const Json& Object, const QString& Name)
{
    const Json* Value = Find(Object, Name);
    return Value ? AsBool(*Value) : std::nullopt;
}

} // namespace JsonUtil
