#include "Common/Param/ParamValue.h"

#include "Common/Param/ParamText.h"

FParamValueBase::FParamValueBase(EParamValueType InType, FText InGroup, FText InName)
    : Group(std::move(InGroup)), Name(std::move(InName)), Type(InType)
{
}

std::shared_ptr<FParamValueBool> FParamValueBase::AsBool()
{
    return As<FParamValueBool>();
}

std::shared_ptr<FParamValueFloat> FParamValueBase::AsFloat()
{
    return As<FParamValueFloat>();
}

std::shared_ptr<FParamValueSize> FParamValueBase::AsSize()
{
    return As<FParamValueSize>();
}

std::shared_ptr<FParamValueVector> FParamValueBase::AsVector()
{
    return As<FParamValueVector>();
}

std::shared_ptr<FParamValueColor> FParamValueBase::AsColor()
{
    return As<FParamValueColor>();
}

std::shared_ptr<FParamValueString> FParamValueBase::AsString()
{
    return As<FParamValueString>();
}

QString FParamValueBase::GetKey(bool bWithGroup) const
{
    const QString& Key = bNameAsKey ? Name.ToString() : Name.Key;
    return bWithGroup ? Group.Namespace + u'.' + Group.Key + u'.' + Key : Key;
}

void FParamValueBase::FireValueApply()
{
    OnValueApply.ExecuteIfBound(weak_from_this().lock());
}

void FParamValueBase::FireValueCommit()
{
    OnValueCommit.ExecuteIfBound(weak_from_this().lock());
}

template <EParamValueType Kind, class T>
ParamValue<Kind, T>::ParamValue(FText InGroup, FText InName, const T& InValue)
    : FParamValueBase(Kind, std::move(InGroup), std::move(InName)), Value(InValue), AppliedValue(InValue)
{
}

template <EParamValueType Kind, class T>
void ParamValue<Kind, T>::SetValue(const T& NewValue)
{
    Value = NewValue;
    FireValueApply();
}

template <EParamValueType Kind, class T>
bool ParamValue<Kind, T>::IsApplied() const
{
    if constexpr (Kind == EParamValueType::String)
        return Strings::EqualsIgnoreCase(Value, AppliedValue);
    else
        return Value == AppliedValue;
}

template <EParamValueType Kind, class T>
void ParamValue<Kind, T>::Apply()
{
    AppliedValue = Value;
}

template <EParamValueType Kind, class T>
void ParamValue<Kind, T>::Revert()
{
    // The first handler may make the owner drop this parameter.
    const ParamValuePtr Self = weak_from_this().lock();
    SetValue(AppliedValue);
    FireValueCommit();
}

template <EParamValueType Kind, class T>
ParamValuePtr ParamValue<Kind, T>::Clone(bool bWithApplied) const
{
    const auto Copy = std::make_shared<ParamValue>(Group, Name, Value);
    if (bWithApplied)
        Copy->AppliedValue = AppliedValue;
    return Copy;
}

template <EParamValueType Kind, class T>
bool ParamValue<Kind, T>::CopyFrom(const ParamValuePtr& Other, bool bWithApplied)
{
    const auto* Source = dynamic_cast<const ParamValue*>(Other.get());
    if (!Source)
        return false;
    Value = Source->Value;
    if (bWithApplied)
        AppliedValue = Source->AppliedValue;
    return true;
}

template <EParamValueType Kind, class T>
QString ParamValue<Kind, T>::ToString() const
{
    return ParamText::Write(Value);
}

template <EParamValueType Kind, class T>
void ParamValue<Kind, T>::FromString(const QString& Text)
{
    ParamText::Read(Text, Value);
    FireValueApply();
}

template class ParamValue<EParamValueType::Bool, bool>;
template class ParamValue<EParamValueType::Float, float>;
template class ParamValue<EParamValueType::Size, FVector2D>;
template class ParamValue<EParamValueType::Vector, FVector>;
template class ParamValue<EParamValueType::Color, FLinearColor>;
template class ParamValue<EParamValueType::String, QString>;
