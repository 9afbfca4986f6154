#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Reflection.h"
#include "Platform/Core/Transform.h"

#include <memory>
#include <typeindex>
#include <variant>

// A native object on its way to or from the script: a UObject, or anything that a shared pointer owns.
struct ScriptObject {
    UObject* Object = nullptr;
    std::shared_ptr<void> Shared;
    std::type_index Type = typeid(void);

    template <class T>
    static ScriptObject From(const std::shared_ptr<T>& Pointer)
    {
        if constexpr (std::derived_from<T, UObject>)
            return {Pointer.get(), Pointer, typeid(T)};
        else
            return {nullptr, Pointer, typeid(T)};
    }

    template <class T>
    T* As() const
    {
        if constexpr (std::derived_from<T, UObject>)
            return Cast<T>(Object);
        else
            return Type == typeid(T) ? static_cast<T*>(Shared.get()) : nullptr;
    }

    // Null for no object.
    const void* Address() const { return Object ? Object : Shared.get(); }
};

struct ScriptType;

// The forms that a value takes in the script. Each reaches the native value through its address, so the code
// that converts and declares values is no template and is compiled once.
namespace ScriptShape {

struct Flag {};
struct Text {};
// A QByteArray, as a Uint8Array.
struct Bytes {};
// Sixteen numbers: the three axes, then the translation.
struct Matrix {};

struct Number {
    double (*Get)(const void*);
    void (*Set)(void*, double);
    bool bWhole;
    double Min;
    double Max;
};

struct Enum {
    Number Storage;
    std::vector<std::pair<QString, double>> Entries;
};

struct Field {
    QString Name;
    const ScriptType* Type;
    // From the start of the record, in bytes.
    std::ptrdiff_t Offset;
};

struct Record {
    std::vector<Field> Fields;
};

struct List {
    const ScriptType* Element;
    std::size_t ElementSize;
    std::size_t (*Count)(const void*);
    const void* (*Data)(const void*);
    // Keeps the elements that fit, and gives the first.
    void* (*Resize)(void*, std::size_t);
};

// A list that crosses as one typed array of all its components.
struct PackedList {
    List Items;
    const char* ArrayClass;
};

// A Map with integer keys, which keeps their order.
struct Map {
    const ScriptType* Value;
    std::vector<std::pair<int, const void*>> (*Entries)(const void*);
    void (*Clear)(void*);
    void* (*Insert)(void*, int);
};

struct Handle {
    std::type_index Class;
    ScriptObject (*Get)(const void*);
    // False for an object of another class.
    bool (*Set)(void*, const ScriptObject&);
};

using Any = std::variant<Flag, Text, Bytes, Matrix, Number, Enum, Record, List, PackedList, Map, Handle>;

} // namespace ScriptShape

struct ScriptType {
    // Empty unless it is a record, an enum or the matrix.
    QString Name;
    ScriptShape::Any Shape;
    std::shared_ptr<void> (*Create)();
    void (*Copy)(void* Target, const void* Source);
};

// The name that the script knows a C++ type by: without its prefix F, U or A.
QString ScriptNameOf(std::type_index Type);

template <class T>
const ScriptType& ScriptTypeOf();

// How each C++ type finds its shape.
namespace ScriptShape {

template <class T>
const T& At(const void* Address)
{
    return *static_cast<const T*>(Address);
}

template <class T>
T& At(void* Address)
{
    return *static_cast<T*>(Address);
}

template <class T>
ScriptType MakeType(Any Shape, QString Name = {})
{
    return {std::move(Name), std::move(Shape), []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
            [](void* Target, const void* Source) { At<T>(Target) = At<T>(Source); }};
}

template <class T, class Stored = T>
Number NumberOf()
{
    using Limits = std::numeric_limits<Stored>;
    return {[](const void* Value) { return static_cast<double>(At<T>(Value)); },
            [](void* Value, double New) { At<T>(Value) = static_cast<T>(static_cast<Stored>(New)); },
            Limits::is_integer, static_cast<double>(Limits::lowest()), static_cast<double>(Limits::max())};
}

template <class T>
Enum EnumOf()
{
    Enum Shape{NumberOf<T, std::underlying_type_t<T>>()};
    for (const auto& Entry : EnumEntries<T>())
        Shape.Entries.emplace_back(Entry.Name, static_cast<double>(Entry.Value));
    return Shape;
}

template <class T>
List ListOf()
{
    using Element = typename T::value_type;
    // An element may be a pointer, whose own size is then the stride that the check takes for a mistake.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    return {&ScriptTypeOf<Element>(), sizeof(Element),
            [](const void* Items) -> std::size_t { return At<T>(Items).size(); },
            [](const void* Items) -> const void* { return At<T>(Items).data(); },
            [](void* Items, std::size_t Count) -> void* {
                At<T>(Items).resize(Count);
                return At<T>(Items).data();
            }};
}

// The typed array that holds the components of T; null when there is none.
template <class T>
constexpr const char* TypedArrayOf = nullptr;
template <>
inline constexpr const char* TypedArrayOf<std::uint8_t> = "Uint8Array";
template <>
inline constexpr const char* TypedArrayOf<int> = "Int32Array";
template <>
inline constexpr const char* TypedArrayOf<float> = "Float32Array";
template <>
inline constexpr const char* TypedArrayOf<double> = "Float64Array";
template <>
inline constexpr const char* TypedArrayOf<FLinearColor> = TypedArrayOf<float>;
template <glm::length_t N, class Component>
constexpr const char* TypedArrayOf<glm::vec<N, Component>> = TypedArrayOf<Component>;

template <class T>
concept Packable = TypedArrayOf<typename T::value_type> != nullptr && requires(T Items) { Items.resize(0); };

template <Packable T>
const ScriptType& PackedTypeOf()
{
    static const ScriptType Type = MakeType<T>(PackedList{ListOf<T>(), TypedArrayOf<typename T::value_type>});
    return Type;
}

template <class T>
Field FieldOf(const char* Name, const void* Owner, const T& Member)
{
    return {Name, &ScriptTypeOf<T>(), reinterpret_cast<const char*>(&Member) - static_cast<const char*>(Owner)};
}

// A record names the lists that cross as typed arrays in a static member `BulkFields`.
template <class T>
bool IsBulkField(std::string_view Name)
{
    if constexpr (requires { T::BulkFields; })
        return std::ranges::count(T::BulkFields, Name) > 0;
    return false;
}

template <class T>
Record RecordOf()
{
    const T Sample{};
    Record Shape;
    ForEachField(Sample, [&]<class Member>(const char* Name, const Member& Value) {
        Shape.Fields.push_back(FieldOf(Name, &Sample, Value));
        if constexpr (Packable<Member>)
            if (IsBulkField<T>(Name))
                Shape.Fields.back().Type = &PackedTypeOf<Member>();
    });
    return Shape;
}

template <class T>
Map MapOf()
{
    return {&ScriptTypeOf<typename T::mapped_type>(),
            [](const void* Items) {
                std::vector<std::pair<int, const void*>> Entries;
                for (const auto& [Key, Value] : At<T>(Items))
                    Entries.emplace_back(Key, &Value);
                return Entries;
            },
            [](void* Items) { At<T>(Items).clear(); },
            [](void* Items, int Key) -> void* { return &At<T>(Items)[Key]; }};
}

template <std::derived_from<UObject> T, class Pointer>
Handle PointerHandleOf()
{
    return {typeid(T),
            [](const void* Value) {
                return ScriptObject{static_cast<T*>(At<Pointer>(Value)), {}, typeid(T)};
            },
            [](void* Value, const ScriptObject& Object) {
                At<Pointer>(Value) = Object.As<T>();
                return Object.As<T>() || !Object.Address();
            }};
}

template <class T>
Handle HandleOf(T**)
{
    return PointerHandleOf<T, T*>();
}

template <class T>
Handle HandleOf(WeakObject<T>*)
{
    return PointerHandleOf<T, WeakObject<T>>();
}

template <class T>
Handle HandleOf(std::shared_ptr<T>*)
{
    return {typeid(T), [](const void* Value) { return ScriptObject::From(At<std::shared_ptr<T>>(Value)); },
            [](void* Value, const ScriptObject& Object) {
                T* Found = Object.Shared ? Object.As<T>() : nullptr;
                At<std::shared_ptr<T>>(Value) = std::shared_ptr<T>(Object.Shared, Found);
                return Found || !Object.Address();
            }};
}

template <class T>
ScriptType TypeOf()
{
    if constexpr (std::is_arithmetic_v<T>)
        return MakeType<T>(NumberOf<T>());
    else if constexpr (DescribedEnum<T>)
        return MakeType<T>(EnumOf<T>(), ScriptNameOf(typeid(T)));
    else if constexpr (DescribedRecord<T>)
        return MakeType<T>(RecordOf<T>(), ScriptNameOf(typeid(T)));
    else if constexpr (std::same_as<T, std::vector<std::uint8_t>>)
        return PackedTypeOf<T>();
    else if constexpr (requires { requires std::same_as<typename T::key_type, int>; })
        return MakeType<T>(MapOf<T>());
    else if constexpr (requires(T Items) { Items.resize(0); })
        return MakeType<T>(ListOf<T>());
    else
        return MakeType<T>(HandleOf(static_cast<T*>(nullptr)));
}

template <>
ScriptType TypeOf<bool>();
template <>
ScriptType TypeOf<QString>();
template <>
ScriptType TypeOf<QByteArray>();
template <>
ScriptType TypeOf<FVector>();
template <>
ScriptType TypeOf<FVector2D>();
template <>
ScriptType TypeOf<FVector3f>();
template <>
ScriptType TypeOf<FVector2f>();
template <>
ScriptType TypeOf<FQuat>();
template <>
ScriptType TypeOf<FRotator>();
template <>
ScriptType TypeOf<FTransform>();
template <>
ScriptType TypeOf<FMatrix>();
template <>
ScriptType TypeOf<FLinearColor>();

} // namespace ScriptShape

template <class T>
const ScriptType& ScriptTypeOf()
{
    static const ScriptType Type = ScriptShape::TypeOf<T>();
    return Type;
}
