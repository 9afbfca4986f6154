#include "Platform/Script/ScriptDeclarations.h"

#include <map>

namespace {

using namespace ScriptShape;

constexpr const char* Preamble =
    R"ts(// What native code offers to the script. Generated: change the C++ lists and build the target ScriptApi.

/** An out parameter: the callee writes `value`, the caller reads it afterwards. */
export interface Box<T> {
    value: T;
}

/** A native object. Any other call on one that has been destroyed throws. */
export interface Handle {
    IsValid(): boolean;
}

export interface NativeEvent<Listener> {
    /** Answers the token that `Remove` takes. */
    Add(listener: Listener): number;
    Remove(token: number): void;
}
)ts";

// A record that the script hands to a function may leave fields out, which then have their defaults.
enum class ERecords { Whole, Partial };

QString Block(const QString& Head, const QStringList& Lines, const QString& Indent = {})
{
    QString Text = Head + " {\n";
    for (const QString& Line : Lines)
        Text += Indent + "    " + Line + "\n";
    return Text + Indent + "}";
}

class DeclarationWriter {
public:
    explicit DeclarationWriter(const ScriptClassList& InClasses) : Classes(InClasses) {}

    QString Write()
    {
        QStringList Libraries;
        for (const ScriptClass& Class : Classes) {
            if (Class.Match)
                DeclareClass(Class);
            if (Class.Create || !Class.Statics.empty())
                Libraries << DeclareLibrary(Class);
        }
        Libraries.sort();

        QString Text = Preamble;
        for (const auto& [Name, Declaration] : Declarations)
            Text += "\n" + Declaration + "\n";
        return Text + "\n" + Block("export interface Libraries", Libraries) + "\n";
    }

private:
    void DeclareClass(const ScriptClass& Class)
    {
        QStringList Lines;
        for (const ScriptProperty& Property : Class.Properties)
            Lines << "readonly " + Property.Name + ": " + Mention(*Property.Type) + ";";
        for (const ScriptDelegateMember& Slot : Class.Delegates)
            Lines << Slot.Signature.Name + "?: " + HandlerType(Slot.Signature) + ";";
        for (const ScriptEvent& Event : Class.Events)
            Lines << "readonly " + Event.Signature.Name + ": NativeEvent<" + HandlerType(Event.Signature) + ">;";
        for (const ScriptFunction& Method : Class.Methods)
            Lines << FunctionLine(Method.Signature);
        if (Class.Create)
            Lines << "Destroy(): void;";
        const QString Base = Class.Base ? Class.Base->Name : "Handle";
        Declarations[Class.Name] = Block("export interface " + Class.Name + " extends " + Base, Lines);
    }

    QString DeclareLibrary(const ScriptClass& Class)
    {
        QStringList Lines;
        if (Class.Create)
            Lines << "New(): " + Class.Name + ";";
        for (const ScriptFunction& Function : Class.Statics)
            Lines << FunctionLine(Function.Signature);
        return Block("readonly " + Class.Name + ":", Lines, "    ") + ";";
    }

    QString FunctionLine(const ScriptSignature& Signature)
    {
        return Signature.Name + ParameterList(Signature, ERecords::Partial) + ": " + ResultType(Signature) + ";";
    }

    QString HandlerType(const ScriptSignature& Signature)
    {
        return ParameterList(Signature, ERecords::Whole) + " => " + ResultType(Signature);
    }

    QString ResultType(const ScriptSignature& Signature)
    {
        return Signature.Result ? Mention(*Signature.Result) : "void";
    }

    QString ParameterList(const ScriptSignature& Signature, ERecords Records)
    {
        // The box for a function may be empty; a handler's holds the preset answer.
        const QString BoxType = Records == ERecords::Partial ? "Partial<Box<%1>>" : "Box<%1>";
        QStringList Parameters;
        for (const auto& [Name, Type, bOut] : Signature.Parameters)
            Parameters << Name + ": " + (bOut ? BoxType.arg(Mention(*Type)) : Mention(*Type, Records));
        return "(" + Parameters.join(", ") + ")";
    }

    // The type as it is written where it is used. A named one is declared on its first mention.
    QString Mention(const ScriptType& Type, ERecords Records = ERecords::Whole)
    {
        if (Type.Name.isEmpty())
            return std::visit([&](const auto& Shape) { return Spell(Shape, Records); }, Type.Shape);
        if (Declarations.emplace(Type.Name, QString()).second)
            Declarations[Type.Name] = DeclareNamed(Type);
        return Records == ERecords::Partial && HasOptionalFields(Type) ? "Partial<" + Type.Name + ">" : Type.Name;
    }

    // Half a vector or colour is a mistake, not a wish for defaults.
    static bool HasOptionalFields(const ScriptType& Type)
    {
        const auto IsNumber = [](const Field& Each) { return std::holds_alternative<Number>(Each.Type->Shape); };
        const auto* Shape = std::get_if<Record>(&Type.Shape);
        return Shape && !std::ranges::all_of(Shape->Fields, IsNumber);
    }

    QString DeclareNamed(const ScriptType& Type)
    {
        QStringList Lines;
        if (const auto* Values = std::get_if<Enum>(&Type.Shape)) {
            for (const auto& [Name, Value] : Values->Entries)
                Lines << Name + " = " + QString::number(Value, 'f', 0) + ",";
            return Block("export enum " + Type.Name, Lines);
        }
        const auto* Members = std::get_if<Record>(&Type.Shape);
        if (!Members)
            return Block("export interface " + Type.Name + " extends Array<number>", ExtensionLines(Type));
        for (const Field& Each : Members->Fields)
            Lines << Each.Name + ": " + Mention(*Each.Type) + ";";
        return Block("export interface " + Type.Name, Lines + ExtensionLines(Type));
    }

    // Optional, because a value that the script has made itself does not have them.
    QStringList ExtensionLines(const ScriptType& Type)
    {
        QStringList Lines;
        for (const ScriptClass& Class : Classes) {
            for (const ScriptFunction& Function : Class.Extensions) {
                ScriptSignature Method = Function.Signature;
                if (Method.Parameters.front().Type != &Type)
                    continue;
                Method.Name += "?";
                Method.Parameters.erase(Method.Parameters.begin());
                Lines << FunctionLine(Method);
            }
        }
        return Lines;
    }

    QString Spell(const Flag&, ERecords) { return "boolean"; }
    QString Spell(const Text&, ERecords) { return "string"; }
    QString Spell(const Bytes&, ERecords) { return TypedArrayOf<std::uint8_t>; }
    QString Spell(const PackedList& Shape, ERecords) { return Shape.ArrayClass; }
    QString Spell(const Map& Shape, ERecords Records) { return "Map<number, " + Mention(*Shape.Value, Records) + ">"; }
    QString Spell(const auto&, ERecords) { return "number"; }

    QString Spell(const List& Shape, ERecords Records)
    {
        const QString Element = Mention(*Shape.Element, Records);
        return Element.contains('|') ? "(" + Element + ")[]" : Element + "[]";
    }

    QString Spell(const Handle& Shape, ERecords)
    {
        const auto Listed = std::ranges::find(Classes, Shape.Class, &ScriptClass::Type);
        return (Listed == Classes.end() ? "Handle" : Listed->Name) + " | null";
    }

    const ScriptClassList& Classes;
    // Sorted by name, so that a change to the lists moves nothing else in the file.
    std::map<QString, QString> Declarations;
};

} // namespace

QString WriteScriptDeclarations(const ScriptClassList& Classes)
{
    return DeclarationWriter(Classes).Write();
}
