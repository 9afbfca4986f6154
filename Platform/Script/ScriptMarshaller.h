#pragma once

#include "Platform/Script/ScriptType.h"

#include <QJSValue>

#include <unordered_map>

class ScriptHandles;
class ScriptRuntime;

// Why a script value does not fit a native one.
struct ScriptMismatch {
    QString Expected;
    // From the value that was read down to the one that is wrong: "[2].Geometry.Vertices".
    QString Path;

    QString Describe(const QString& Root) const { return Root + Path + " must be " + Expected; }
};

// Converts values between their native form and the script's.
class ScriptMarshaller {
public:
    using Outcome = std::optional<ScriptMismatch>;

    ScriptMarshaller(ScriptRuntime& InRuntime, ScriptHandles& InHandles) : Runtime(InRuntime), Handles(InHandles) {}

    QJSValue Write(const ScriptType& Type, const void* Value);

    // Reads over what Value holds. A field that the source lacks, or that the script cannot see, keeps its value, and
    // lists merge by position. After a mismatch Value is partly written.
    Outcome Read(const ScriptType& Type, const QJSValue& Source, void* Value);

    // Gives every value of the type that is written from now on this method.
    void AddMethod(const ScriptType& Type, const QString& Name, const QJSValue& Function);

private:
    QJSValue WriteShape(const ScriptShape::Flag&, const void* Value);
    QJSValue WriteShape(const ScriptShape::Text&, const void* Value);
    QJSValue WriteShape(const ScriptShape::Bytes&, const void* Value);
    QJSValue WriteShape(const ScriptShape::Matrix&, const void* Value);
    QJSValue WriteShape(const ScriptShape::Number& Shape, const void* Value);
    QJSValue WriteShape(const ScriptShape::Enum& Shape, const void* Value);
    QJSValue WriteShape(const ScriptShape::Record& Shape, const void* Value);
    QJSValue WriteShape(const ScriptShape::List& Shape, const void* Value);
    QJSValue WriteShape(const ScriptShape::PackedList& Shape, const void* Value);
    QJSValue WriteShape(const ScriptShape::Map& Shape, const void* Value);
    QJSValue WriteShape(const ScriptShape::Handle& Shape, const void* Value);

    Outcome ReadShape(const ScriptShape::Flag&, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::Text&, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::Bytes&, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::Matrix&, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::Number& Shape, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::Enum& Shape, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::Record& Shape, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::List& Shape, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::PackedList& Shape, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::Map& Shape, const QJSValue& Source, void* Value);
    Outcome ReadShape(const ScriptShape::Handle& Shape, const QJSValue& Source, void* Value);

    QJSValue MakeTypedArray(const char* ArrayClass, QByteArrayView Bytes);
    // Nothing unless the source is a typed array of that class.
    std::optional<QByteArray> BytesOf(const QJSValue& Source, const char* ArrayClass);
    // The constructor of a class of typed arrays, looked up once by its name.
    const QJSValue& ArrayClassNamed(const char* ArrayClass);

    ScriptRuntime& Runtime;
    std::unordered_map<const char*, QJSValue> ArrayClasses;
    ScriptHandles& Handles;
    std::unordered_map<const ScriptType*, QJSValue> Prototypes;
};
