#include "Platform/Script/ScriptMarshaller.h"

#include "Platform/Script/ScriptHandles.h"
#include "Platform/Script/ScriptRuntime.h"

using namespace ScriptShape;
using Outcome = ScriptMarshaller::Outcome;

namespace {

constexpr quint32 MatrixOrder = 4;
constexpr quint32 MatrixSize = MatrixOrder * MatrixOrder;
constexpr const char* ByteArrayClass = TypedArrayOf<std::uint8_t>;
// An array's length can be set to anything without filling it, and native memory would have to follow.
constexpr quint32 LongestList = 1 << 24;

quint32 LengthOf(const QJSValue& Array)
{
    return Array.property(QStringLiteral("length")).toUInt();
}

Outcome Within(const QString& Step, ScriptMismatch Mismatch)
{
    Mismatch.Path.prepend(Step);
    return Mismatch;
}

} // namespace

QJSValue ScriptMarshaller::Write(const ScriptType& Type, const void* Value)
{
    QJSValue Written = std::visit([&](const auto& Shape) { return WriteShape(Shape, Value); }, Type.Shape);
    if (const QJSValue* Prototype = FindValue(Prototypes, &Type))
        Written.setPrototype(*Prototype);
    return Written;
}

Outcome ScriptMarshaller::Read(const ScriptType& Type, const QJSValue& Source, void* Value)
{
    return std::visit([&](const auto& Shape) { return ReadShape(Shape, Source, Value); }, Type.Shape);
}

void ScriptMarshaller::AddMethod(const ScriptType& Type, const QString& Name, const QJSValue& Function)
{
    if (!Prototypes.contains(&Type)) {
        QJSValue Prototype = Runtime.GetEngine().newObject();
        Prototype.setPrototype(Write(Type, Type.Create().get()).prototype());
        Prototypes.emplace(&Type, Prototype);
    }
    Prototypes.at(&Type).setProperty(Name, Function);
}

QJSValue ScriptMarshaller::WriteShape(const Flag&, const void* Value)
{
    return At<bool>(Value);
}

Outcome ScriptMarshaller::ReadShape(const Flag&, const QJSValue& Source, void* Value)
{
    if (!Source.isBool())
        return ScriptMismatch{"true or false"};
    At<bool>(Value) = Source.toBool();
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const Text&, const void* Value)
{
    return At<QString>(Value);
}

Outcome ScriptMarshaller::ReadShape(const Text&, const QJSValue& Source, void* Value)
{
    if (!Source.isString())
        return ScriptMismatch{"a string"};
    At<QString>(Value) = Source.toString();
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const Bytes&, const void* Value)
{
    return MakeTypedArray(ByteArrayClass, At<QByteArray>(Value));
}

Outcome ScriptMarshaller::ReadShape(const Bytes&, const QJSValue& Source, void* Value)
{
    std::optional<QByteArray> Content = BytesOf(Source, ByteArrayClass);
    if (!Content)
        return ScriptMismatch{"a Uint8Array"};
    // The script can go on writing to the memory that it shares.
    Content->detach();
    At<QByteArray>(Value) = std::move(*Content);
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const Matrix&, const void* Value)
{
    QJSValue Array = Runtime.GetEngine().newArray(MatrixSize);
    for (quint32 Index = 0; Index < MatrixSize; ++Index)
        Array.setProperty(Index, At<FMatrix>(Value)[Index / MatrixOrder][Index % MatrixOrder]);
    return Array;
}

Outcome ScriptMarshaller::ReadShape(const Matrix&, const QJSValue& Source, void* Value)
{
    for (quint32 Index = 0; Index < MatrixSize; ++Index) {
        const QJSValue Entry = Source.property(Index);
        if (!Entry.isNumber() || (Index == 0 && LengthOf(Source) != MatrixSize))
            return ScriptMismatch{"an array of 16 numbers"};
        At<FMatrix>(Value)[Index / MatrixOrder][Index % MatrixOrder] = Entry.toNumber();
    }
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const Number& Shape, const void* Value)
{
    return Shape.Get(Value);
}

Outcome ScriptMarshaller::ReadShape(const Number& Shape, const QJSValue& Source, void* Value)
{
    if (!Source.isNumber())
        return ScriptMismatch{"a number"};
    const double Given = Source.toNumber();
    if (Shape.bWhole && !(Given >= Shape.Min && Given <= Shape.Max && Given == std::trunc(Given)))
        return ScriptMismatch{
            QString("a whole number from %1 to %2").arg(Shape.Min, 0, 'f', 0).arg(Shape.Max, 0, 'f', 0)};
    Shape.Set(Value, Given);
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const Enum& Shape, const void* Value)
{
    return Shape.Storage.Get(Value);
}

Outcome ScriptMarshaller::ReadShape(const Enum& Shape, const QJSValue& Source, void* Value)
{
    const auto IsGiven = [&](const auto& Entry) { return Entry.second == Source.toNumber(); };
    if (!Source.isNumber() || std::ranges::none_of(Shape.Entries, IsGiven))
        return ScriptMismatch{"a value of its enum"};
    Shape.Storage.Set(Value, Source.toNumber());
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const Record& Shape, const void* Value)
{
    QJSValue Object = Runtime.GetEngine().newObject();
    for (const Field& Each : Shape.Fields)
        Object.setProperty(Each.Name, Write(*Each.Type, static_cast<const char*>(Value) + Each.Offset));
    return Object;
}

Outcome ScriptMarshaller::ReadShape(const Record& Shape, const QJSValue& Source, void* Value)
{
    if (!Source.isObject() || Source.isArray())
        return ScriptMismatch{"an object"};
    for (const Field& Each : Shape.Fields) {
        const QJSValue Member = Source.property(Each.Name);
        if (Member.isUndefined())
            continue;
        if (Outcome Mismatch = Read(*Each.Type, Member, static_cast<char*>(Value) + Each.Offset))
            return Within("." + Each.Name, *Mismatch);
    }
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const List& Shape, const void* Value)
{
    const auto Count = static_cast<quint32>(Shape.Count(Value));
    const auto* First = static_cast<const char*>(Shape.Data(Value));
    QJSValue Array = Runtime.GetEngine().newArray();
    for (quint32 Index = 0; Index < Count; ++Index)
        Array.setProperty(Index, Write(*Shape.Element, First + Index * Shape.ElementSize));
    return Array;
}

Outcome ScriptMarshaller::ReadShape(const List& Shape, const QJSValue& Source, void* Value)
{
    const quint32 Count = LengthOf(Source);
    if (!Source.isArray() || Count > LongestList)
        return ScriptMismatch{"an array"};
    auto* First = static_cast<char*>(Shape.Resize(Value, Count));
    for (quint32 Index = 0; Index < Count; ++Index)
        if (Outcome Mismatch = Read(*Shape.Element, Source.property(Index), First + Index * Shape.ElementSize))
            return Within(QString("[%1]").arg(Index), *Mismatch);
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const PackedList& Shape, const void* Value)
{
    const List& Items = Shape.Items;
    const auto Size = static_cast<qsizetype>(Items.Count(Value)) * static_cast<qsizetype>(Items.ElementSize);
    return MakeTypedArray(Shape.ArrayClass, {static_cast<const char*>(Items.Data(Value)), Size});
}

Outcome ScriptMarshaller::ReadShape(const PackedList& Shape, const QJSValue& Source, void* Value)
{
    const List& Items = Shape.Items;
    const std::optional<QByteArray> Content = BytesOf(Source, Shape.ArrayClass);
    if (!Content || Content->size() % Items.ElementSize != 0)
        return ScriptMismatch{QString("a %1 of whole elements").arg(Shape.ArrayClass)};
    std::ranges::copy(*Content, static_cast<char*>(Items.Resize(Value, Content->size() / Items.ElementSize)));
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const Map& Shape, const void* Value)
{
    QJSValue Pairs = Runtime.GetEngine().newArray();
    quint32 Count = 0;
    for (const auto& [Key, Entry] : Shape.Entries(Value)) {
        QJSValue Pair = Runtime.GetEngine().newArray();
        Pair.setProperty(0, Key);
        Pair.setProperty(1, Write(*Shape.Value, Entry));
        Pairs.setProperty(Count++, Pair);
    }
    return Runtime.CallHelper(QStringLiteral("makeMap"), {Pairs});
}

Outcome ScriptMarshaller::ReadShape(const Map& Shape, const QJSValue& Source, void* Value)
{
    const QJSValue Pairs = Runtime.CallHelper(QStringLiteral("mapEntries"), {Source});
    if (!Pairs.isArray())
        return ScriptMismatch{"a Map"};
    Shape.Clear(Value);
    for (quint32 Index = 0, Count = LengthOf(Pairs); Index < Count; ++Index) {
        const QJSValue Pair = Pairs.property(Index);
        int Key = 0;
        if (Read(ScriptTypeOf<int>(), Pair.property(0), &Key))
            return ScriptMismatch{"a Map with whole numbers as keys"};
        if (Outcome Mismatch = Read(*Shape.Value, Pair.property(1), Shape.Insert(Value, Key)))
            return Within(QString(".get(%1)").arg(Key), *Mismatch);
    }
    return {};
}

QJSValue ScriptMarshaller::WriteShape(const Handle& Shape, const void* Value)
{
    return Handles.HandleOf(Shape.Get(Value));
}

Outcome ScriptMarshaller::ReadShape(const Handle& Shape, const QJSValue& Source, void* Value)
{
    const std::optional<ScriptObject> Object = Source.isNull() ? ScriptObject{} : Handles.Resolve(Source);
    if (!Object || !Shape.Set(Value, *Object))
        return ScriptMismatch{"null or a living " + ScriptNameOf(Shape.Class)};
    return {};
}

QJSValue ScriptMarshaller::MakeTypedArray(const char* ArrayClass, QByteArrayView Bytes)
{
    QJSEngine& Engine = Runtime.GetEngine();
    Runtime.NoteBulkBytes(Bytes.size());
    const QJSValue Content = Bytes.isEmpty() ? QJSValue(0) : Engine.toScriptValue(Bytes.toByteArray());
    return ArrayClassNamed(ArrayClass).callAsConstructor({Content});
}

const QJSValue& ScriptMarshaller::ArrayClassNamed(const char* ArrayClass)
{
    auto Found = ArrayClasses.find(ArrayClass);
    if (Found == ArrayClasses.end())
        Found = ArrayClasses.emplace(ArrayClass, Runtime.GetEngine().globalObject().property(ArrayClass)).first;
    return Found->second;
}

std::optional<QByteArray> ScriptMarshaller::BytesOf(const QJSValue& Source, const char* ArrayClass)
{
    const QJSValue Buffer = Runtime.CallHelper(QStringLiteral("viewedBytes"), {Source, ArrayClassNamed(ArrayClass)});
    if (!Buffer.isObject() || Buffer.isError())
        return std::nullopt;
    QByteArray Bytes = qjsvalue_cast<QByteArray>(Buffer);
    Runtime.NoteBulkBytes(Bytes.size());
    return Bytes;
}
