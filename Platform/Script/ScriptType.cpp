#include "Platform/Script/ScriptType.h"

#include <boost/core/demangle.hpp>

QString ScriptNameOf(std::type_index Type)
{
    const QString Name = QString::fromStdString(boost::core::demangle(Type.name())).section("::", -1);
    const bool bHasPrefix = Name.size() > 1 && QStringView(u"FUA").contains(Name[0]) && Name[1].isUpper();
    return bHasPrefix ? Name.mid(1) : Name;
}

namespace ScriptShape {
namespace {

// The names alternate with the members: "X", &FVector::x, "Y", ...
template <class T, class Member, class... Rest>
void AddFields(Record& Shape, const T& Sample, const char* Name, Member T::*Pointer, Rest... Others)
{
    Shape.Fields.push_back(FieldOf(Name, &Sample, Sample.*Pointer));
    if constexpr (sizeof...(Others) > 0)
        AddFields(Shape, Sample, Others...);
}

template <class T>
ScriptType MakeRecord(const char* Name, auto... NamesAndMembers)
{
    Record Shape;
    AddFields(Shape, T{}, NamesAndMembers...);
    return MakeType<T>(std::move(Shape), Name);
}

} // namespace

template <>
ScriptType TypeOf<bool>()
{
    return MakeType<bool>(Flag{});
}

template <>
ScriptType TypeOf<QString>()
{
    return MakeType<QString>(Text{});
}

template <>
ScriptType TypeOf<QByteArray>()
{
    return MakeType<QByteArray>(Bytes{});
}

template <>
ScriptType TypeOf<FMatrix>()
{
    return MakeType<FMatrix>(Matrix{}, "Matrix");
}

template <>
ScriptType TypeOf<FVector>()
{
    return MakeRecord<FVector>("Vector", "X", &FVector::x, "Y", &FVector::y, "Z", &FVector::z);
}

template <>
ScriptType TypeOf<FVector3f>()
{
    return MakeRecord<FVector3f>("Vector", "X", &FVector3f::x, "Y", &FVector3f::y, "Z", &FVector3f::z);
}

template <>
ScriptType TypeOf<FVector2D>()
{
    return MakeRecord<FVector2D>("Vector2D", "X", &FVector2D::x, "Y", &FVector2D::y);
}

template <>
ScriptType TypeOf<FVector2f>()
{
    return MakeRecord<FVector2f>("Vector2D", "X", &FVector2f::x, "Y", &FVector2f::y);
}

template <>
ScriptType TypeOf<FQuat>()
{
    return MakeRecord<FQuat>("Quat", "X", &FQuat::x, "Y", &FQuat::y, "Z", &FQuat::z, "W", &FQuat::w);
}

template <>
ScriptType TypeOf<FRotator>()
{
    return MakeRecord<FRotator>("Rotator", "Pitch", &FRotator::Pitch, "Yaw", &FRotator::Yaw, "Roll", &FRotator::Roll);
}

template <>
ScriptType TypeOf<FTransform>()
{
    return MakeRecord<FTransform>("Transform", "Rotation", &FTransform::Rotation, "Translation",
                                  &FTransform::Translation, "Scale3D", &FTransform::Scale3D);
}

template <>
ScriptType TypeOf<FLinearColor>()
{
    return MakeRecord<FLinearColor>("LinearColor", "R", &FLinearColor::R, "G", &FLinearColor::G, "B", &FLinearColor::B,
                                    "A", &FLinearColor::A);
}

} // namespace ScriptShape
