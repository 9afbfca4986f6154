#include "Platform/Script/ScriptRuntime.h"

namespace {

constexpr std::size_t BytesBetweenCollections = 64 << 20;
// The engine marks its whole heap whenever the text made since its last collection passes a limit. That limit starts
// at 128 KiB and grows only while text that stays alive fills most of it, and the engine makes two short texts for
// every step of every `for...of`, spread and destructuring, so a large plan had its heap marked dozens of times in one
// edit, each time at the cost of the whole plan. Text of this many characters that lives as long as the engine keeps
// the limit at about twice its size. Its characters are never written, so it takes address space, not memory.
constexpr qsizetype ReserveCharacters = 8 << 20;
// The engine also collects whenever its blocks run out while they hold more than twice what the last collection left,
// and it hands back the blocks that a collection empties, so it never keeps much room: at 3,200 walls a commit made
// its heap be marked some thirty times. Blocks that stay in use raise that mark, and with it the room between two
// collections. These are arrays with room for as many values as the engine reserves at once and none in them, which
// cost a collection little to mark. Twice as many cut the collections of opening the largest solution by half but
// made a drag among 3,200 walls four times slower.
constexpr int ReserveArrays = 512;
constexpr int ReserveArrayLength = 4095;

constexpr const char* HelperSource = R"js((function (gate, crossing) {
    "use strict";
    return {
        // Spreading walks an iterator, whose every step makes garbage; these run at every crossing of the bridge.
        makeFunction: (index) => function () {
            crossing.self = this;
            crossing.args = Array.prototype.slice.call(arguments);
            gate.mappedInt(index);
            const result = crossing.result;
            crossing.self = crossing.args = crossing.result = undefined;
            return result;
        },
        guard(callee) {
            try {
                return { result: callee.apply(undefined, Array.prototype.slice.call(arguments, 1)) };
            } catch (error) {
                return { failure: String(error) + (error instanceof Error ? "\n" + error.stack : "") };
            }
        },
        defineProperty: (object, name, get, set) => Object.defineProperty(object, name, { get, set }),
        makeHandle: (prototype, id) => Object.create(prototype, { handleId: { value: id } }),
        makeEvent: (self, add, remove) => ({ Add: add.bind(self), Remove: remove.bind(self) }),
        makeReserve(count, length) {
            const arrays = [];
            for (let made = 0; made < count; made++) arrays.push(new Array(length));
            return arrays;
        },
        makeMap: (entries) => new Map(entries),
        mapEntries: (map) => (map instanceof Map ? Array.from(map) : undefined),
        viewedBytes(view, arrayClass) {
            if (!(view instanceof arrayClass))
                return undefined;
            const isWhole = view.byteLength === view.buffer.byteLength;
            return isWhole ? view.buffer : view.buffer.slice(view.byteOffset, view.byteOffset + view.byteLength);
        },
    };
}))js";

} // namespace

ScriptRuntime::ScriptRuntime(std::function<void(const QString&)> InReport)
    : Report(std::move(InReport)), Crossing(Engine.newObject())
{
    QJSEngine::setObjectOwnership(&Gate, QJSEngine::CppOwnership);
    QObject::connect(&Gate, &QSignalMapper::mappedInt, [this](int Index) { Dispatch(Index); });
    Helpers = Engine.evaluate(HelperSource, "host").call({Engine.newQObject(&Gate), Crossing});
    Helpers.setProperty(QStringLiteral("reserve"), QString(ReserveCharacters, Qt::Uninitialized));
    Helpers.setProperty(QStringLiteral("room"),
                        CallHelper(QStringLiteral("makeReserve"), {ReserveArrays, ReserveArrayLength}));
}

QJSValue ScriptRuntime::MakeFunction(NativeFunction Function)
{
    Functions.push_back(std::move(Function));
    return CallHelper("makeFunction", {static_cast<int>(Functions.size() - 1)});
}

void ScriptRuntime::DefineProperty(const QJSValue& Object, const QString& Name, const QJSValue& Getter,
                                   const QJSValue& Setter)
{
    CallHelper("defineProperty", {Object, Name, Getter, Setter});
}

QJSValue ScriptRuntime::Throw(const QString& Message)
{
    Engine.throwError(QJSValue::TypeError, Message);
    return {};
}

std::optional<QJSValue> ScriptRuntime::Call(const QString& Name, const QJSValue& Function, QJSValueList Arguments)
{
    if (UncollectedBytes > BytesBetweenCollections)
        CollectGarbage();
    Arguments.prepend(Function);
    ++CallDepth;
    const QJSValue Outcome = CallHelper(QStringLiteral("guard"), Arguments);
    --CallDepth;
    if (Outcome.hasOwnProperty(QStringLiteral("result")))
        return Outcome.property(QStringLiteral("result"));
    // The guard itself fails when the stack is used up.
    Report(Name + ": " + (Outcome.hasOwnProperty("failure") ? Outcome.property("failure") : Outcome).toString());
    return std::nullopt;
}

void ScriptRuntime::CollectGarbage()
{
    if (CallDepth > 0)
        return;
    Engine.collectGarbage();
    UncollectedBytes = 0;
}

QJSValue ScriptRuntime::CallHelper(const QString& Name, const QJSValueList& Arguments) const
{
    auto Found = HelperFunctions.find(Name);
    if (Found == HelperFunctions.end())
        Found = HelperFunctions.emplace(Name, Helpers.property(Name)).first;
    return Found->second.call(Arguments);
}

void ScriptRuntime::Dispatch(int FunctionIndex)
{
    const QJSValue Result =
        Functions[FunctionIndex](Crossing.property(QStringLiteral("self")), Crossing.property(QStringLiteral("args")));
    // Setting a property would swallow the exception that is on its way.
    if (!Engine.hasError())
        Crossing.setProperty(QStringLiteral("result"), Result);
}
