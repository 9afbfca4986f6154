#include "Platform/Script/ScriptBridge.h"

namespace {

const QString BoxContent = QStringLiteral("value");

} // namespace

ScriptBridge::ScriptBridge(ScriptClassList InClasses, std::function<void(const QString&)> InReport)
    : Classes(std::move(InClasses)),
      Report(std::move(InReport)),
      Runtime(Report),
      Libraries(Runtime.GetEngine().newObject())
{
    std::unordered_map<const ScriptClass*, QJSValue> Prototypes{{nullptr, MakeRootPrototype()}};
    Handles.SetRootPrototype(Prototypes[nullptr]);
    for (const ScriptClass& Class : Classes) {
        if (Class.Match) {
            QJSValue& Prototype = Prototypes[&Class] = MakePrototype(Class);
            Prototype.setPrototype(Prototypes[Class.Base]);
            Handles.AddClass(Class, Prototype);
        }
        if (Class.Create || !Class.Statics.empty())
            AddLibrary(Class);
        for (const ScriptFunction& Function : Class.Extensions)
            AddExtension(Function);
    }
}

QJSValue ScriptBridge::MakeRootPrototype()
{
    const auto IsAlive = [this](const QJSValue& This, const QJSValue&) { return Handles.Resolve(This).has_value(); };
    QJSValue Prototype = Runtime.GetEngine().newObject();
    Prototype.setProperty("IsValid", Runtime.MakeFunction(IsAlive));
    return Prototype;
}

QJSValue ScriptBridge::MakePrototype(const ScriptClass& Class)
{
    QJSValue Prototype = Runtime.GetEngine().newObject();
    for (const ScriptFunction& Method : Class.Methods) {
        const auto Call = [this, &Method](void* Self, const QJSValue& Given) {
            return CallNative(Method, Self, Given);
        };
        Prototype.setProperty(Method.Signature.Name, MakeMember(Class, Method.Signature.Name, Call));
    }
    for (const ScriptProperty& Property : Class.Properties) {
        const auto Get = [this, &Property](void* Self, const QJSValue&) {
            return Marshaller.Write(*Property.Type, Property.Address(Self));
        };
        Runtime.DefineProperty(Prototype, Property.Name, MakeMember(Class, Property.Name, Get), {});
    }
    for (const ScriptDelegateMember& Slot : Class.Delegates)
        AddDelegate(Prototype, Class, Slot);
    for (const ScriptEvent& Event : Class.Events)
        AddEvent(Prototype, Class, Event);
    if (Class.Create) {
        const auto Destroy = [this](const QJSValue& This, const QJSValue&) {
            Handles.Release(This);
            return QJSValue();
        };
        Prototype.setProperty("Destroy", Runtime.MakeFunction(Destroy));
    }
    return Prototype;
}

void ScriptBridge::AddLibrary(const ScriptClass& Class)
{
    QJSValue Library = Runtime.GetEngine().newObject();
    for (const ScriptFunction& Function : Class.Statics) {
        const auto Call = [this, &Function](const QJSValue&, const QJSValue& Given) {
            return CallNative(Function, nullptr, Given);
        };
        Library.setProperty(Function.Signature.Name, Runtime.MakeFunction(Call));
    }
    if (Class.Create) {
        const auto New = [this, &Class](const QJSValue&, const QJSValue&) { return Handles.Adopt(Class.Create()); };
        Library.setProperty("New", Runtime.MakeFunction(New));
    }
    Libraries.setProperty(Class.Name, Library);
}

void ScriptBridge::AddExtension(const ScriptFunction& Function)
{
    const auto Call = [this, &Function](const QJSValue& This, const QJSValue& Given) {
        Given.property("unshift").callWithInstance(Given, {This});
        return CallNative(Function, nullptr, Given);
    };
    Marshaller.AddMethod(*Function.Signature.Parameters.front().Type, Function.Signature.Name,
                         Runtime.MakeFunction(Call));
}

void ScriptBridge::AddDelegate(const QJSValue& Prototype, const ScriptClass& Class, const ScriptDelegateMember& Slot)
{
    const auto Bind = [this, &Slot](void* Self, const QJSValue& Given) {
        const QJSValue Handler = Given.property(0);
        if (Handler.isCallable())
            Slot.Target(Self).Bind(this, MakeHandler(Slot.Signature, Handler));
        else if (Handler.isUndefined() || Handler.isNull())
            Slot.Target(Self).Unbind();
        else
            return Runtime.Throw(Slot.Signature.Name + " must be a function");
        return QJSValue();
    };
    Runtime.DefineProperty(Prototype, Slot.Signature.Name, {}, MakeMember(Class, Slot.Signature.Name, Bind));
}

void ScriptBridge::AddEvent(const QJSValue& Prototype, const ScriptClass& Class, const ScriptEvent& Event)
{
    const QString& Name = Event.Signature.Name;
    const QJSValue Add = MakeMember(Class, Name, [this, &Event](void* Self, const QJSValue& Given) -> QJSValue {
        const QJSValue Listener = Given.property(0);
        if (!Listener.isCallable())
            return Runtime.Throw(Event.Signature.Name + ".Add takes a function");
        return static_cast<double>(Event.Add(Self, this, MakeHandler(Event.Signature, Listener)));
    });
    const QJSValue Remove = MakeMember(Class, Name, [&Event](void* Self, const QJSValue& Given) {
        Event.Remove(Self, DelegateHandle{Given.property(0).toUInt()});
        return QJSValue();
    });
    const auto Get = [this, Add, Remove](const QJSValue& This, const QJSValue&) {
        return Runtime.CallHelper("makeEvent", {This, Add, Remove});
    };
    Runtime.DefineProperty(Prototype, Name, Runtime.MakeFunction(Get), {});
}

QJSValue ScriptBridge::MakeMember(const ScriptClass& Class, const QString& Name, const Member& Body)
{
    return Runtime.MakeFunction([this, &Class, Name, Body](const QJSValue& This, const QJSValue& Given) {
        // Holds a shared object for the length of the call.
        const std::optional<ScriptObject> Object = Handles.Resolve(This);
        void* Self = Object ? Class.Match(*Object) : nullptr;
        return Self ? Body(Self, Given) : Runtime.Throw(Name + " needs a living " + Class.Name);
    });
}

std::function<ErasedCall> ScriptBridge::MakeHandler(const ScriptSignature& Signature, const QJSValue& Function)
{
    return [this, &Signature, Function](void* const* Arguments, void* Result) {
        return CallScript(Signature, Function, Arguments, Result);
    };
}

QJSValue ScriptBridge::CallNative(const ScriptFunction& Function, void* Self, const QJSValue& Arguments)
{
    const ScriptSignature& Signature = Function.Signature;
    std::vector<std::shared_ptr<void>> Values;
    std::vector<void*> Addresses;
    for (const ScriptParameter& Parameter : Signature.Parameters) {
        QJSValue Given = Arguments.property(static_cast<quint32>(Values.size()));
        Addresses.push_back(Values.emplace_back(Parameter.Type->Create()).get());
        if (Parameter.bOut) {
            if (!Given.isObject() || Given.isArray())
                return Runtime.Throw(Signature.Name + ": " + Parameter.Name + " must be a box, { value }");
            if (Given = Given.property(BoxContent); Given.isUndefined())
                continue;
        }
        if (const auto Mismatch = Marshaller.Read(*Parameter.Type, Given, Addresses.back()))
            return Runtime.Throw(Signature.Name + ": " + Mismatch->Describe(Parameter.Name));
    }

    const std::shared_ptr<void> Result = Signature.Result ? Signature.Result->Create() : nullptr;
    Function.Invoke(Self, Addresses.data(), Result.get());

    for (quint32 Index = 0; Index < Addresses.size(); ++Index)
        if (const ScriptParameter& Parameter = Signature.Parameters[Index]; Parameter.bOut)
            Arguments.property(Index).setProperty(BoxContent, Marshaller.Write(*Parameter.Type, Addresses[Index]));
    return Result ? Marshaller.Write(*Signature.Result, Result.get()) : QJSValue();
}

bool ScriptBridge::CallScript(const ScriptSignature& Signature, const QJSValue& Function, void* const* Arguments,
                              void* Result)
{
    QJSValueList Given;
    for (const ScriptParameter& Parameter : Signature.Parameters) {
        const QJSValue Value = Marshaller.Write(*Parameter.Type, Arguments[Given.size()]);
        Given.append(Parameter.bOut ? Runtime.GetEngine().newObject() : Value);
        if (Parameter.bOut)
            Given.last().setProperty(BoxContent, Value);
    }
    const std::optional<QJSValue> Returned = Runtime.Call(Signature.Name, Function, Given);
    return Returned && TakeAnswers(Signature, Given, *Returned, Arguments, Result);
}

// All answers are read into copies first, so that the caller gets all of them or none.
bool ScriptBridge::TakeAnswers(const ScriptSignature& Signature, const QJSValueList& Boxes, const QJSValue& Returned,
                               void* const* Arguments, void* Result)
{
    struct Answer {
        const ScriptType& Type;
        void* Target;
        std::shared_ptr<void> Value;
    };
    std::vector<Answer> Answers;
    const auto Take = [&](const QString& Name, const ScriptType& Type, const QJSValue& Source, void* Target) {
        void* Copy = Answers.emplace_back(Answer{Type, Target, Type.Create()}).Value.get();
        Type.Copy(Copy, Target);
        const auto Mismatch = Marshaller.Read(Type, Source, Copy);
        if (Mismatch)
            Report(Signature.Name + ": " + Mismatch->Describe(Name));
        return !Mismatch;
    };

    for (qsizetype Index = 0; Index < Boxes.size(); ++Index) {
        const auto& [Name, Type, bOut] = Signature.Parameters[Index];
        if (bOut && !Take(Name, *Type, Boxes[Index].property(BoxContent), Arguments[Index]))
            return false;
    }
    if (Signature.Result && !Take("the result", *Signature.Result, Returned, Result))
        return false;
    for (const Answer& Each : Answers)
        Each.Type.Copy(Each.Target, Each.Value.get());
    return true;
}
