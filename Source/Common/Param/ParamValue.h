#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Text.h"

// List is reserved: no parameter has that kind.
enum class EParamValueType : std::int32_t { Bool, Float, Size, Vector, Color, String, List };

template <EParamValueType Kind, class T>
class ParamValue;

using FParamValueBool = ParamValue<EParamValueType::Bool, bool>;
using FParamValueFloat = ParamValue<EParamValueType::Float, float>;
using FParamValueSize = ParamValue<EParamValueType::Size, FVector2D>;
using FParamValueVector = ParamValue<EParamValueType::Vector, FVector>;
using FParamValueColor = ParamValue<EParamValueType::Color, FLinearColor>;
using FParamValueString = ParamValue<EParamValueType::String, QString>;

class FParamValueBase;
using ParamValuePtr = std::shared_ptr<FParamValueBase>;
using ParamValueList = std::vector<ParamValuePtr>;

// One editable value of some owner, with a second, "applied" copy to return to. Always held by shared pointers.
class FParamValueBase : public std::enable_shared_from_this<FParamValueBase> {
public:
    FParamValueBase(const FParamValueBase&) = delete;
    virtual ~FParamValueBase() = default;

    // Each is null unless the parameter is of that kind.
    std::shared_ptr<FParamValueBool> AsBool();
    std::shared_ptr<FParamValueFloat> AsFloat();
    std::shared_ptr<FParamValueSize> AsSize();
    std::shared_ptr<FParamValueVector> AsVector();
    std::shared_ptr<FParamValueColor> AsColor();
    std::shared_ptr<FParamValueString> AsString();

    template <class Param>
    std::shared_ptr<Param> As()
    {
        return std::dynamic_pointer_cast<Param>(weak_from_this().lock());
    }

    // With the group: "<group namespace>.<group key>.<parameter key>", by which editors find their settings.
    QString GetKey(bool bWithGroup = false) const;

    // Texts that differ only in ASCII case count as the same.
    virtual bool IsApplied() const = 0;
    // Makes the current value the point of return. Fires nothing.
    virtual void Apply() = 0;
    // Returns to the applied value and fires both delegates, even when that changes nothing.
    virtual void Revert() = 0;

    // The clone has no bindings, and bNameAsKey is not carried over.
    virtual ParamValuePtr Clone(bool bWithApplied = false) const = 0;
    // False when Other is null or of another kind. Fires nothing.
    virtual bool CopyFrom(const ParamValuePtr& Other, bool bWithApplied = false) = 0;

    virtual QString ToString() const = 0;
    // Sets the value and fires OnValueApply.
    virtual void FromString(const QString& Text) = 0;

    void FireValueApply();
    void FireValueCommit();

    // After every change: the owner applies the value to what it controls.
    Delegate<void(const ParamValuePtr&)> OnValueApply;
    // After a change that is complete in one step: the owner records it for undo.
    Delegate<void(const ParamValuePtr&)> OnValueCommit;

    FText Group;
    FText Name;
    const EParamValueType Type;
    // For a name that has no localization key: its display string is the key.
    bool bNameAsKey = false;

protected:
    FParamValueBase(EParamValueType InType, FText InGroup, FText InName);
};

template <EParamValueType Kind, class T>
class ParamValue final : public FParamValueBase {
public:
    using ValueType = T;

    ParamValue(FText InGroup, FText InName, const T& InValue);

    // Sets the value and fires OnValueApply.
    void SetValue(const T& NewValue);

    bool IsApplied() const override;
    void Apply() override;
    void Revert() override;
    ParamValuePtr Clone(bool bWithApplied = false) const override;
    bool CopyFrom(const ParamValuePtr& Other, bool bWithApplied = false) override;
    QString ToString() const override;
    void FromString(const QString& Text) override;

    T Value;
    T AppliedValue;
};

extern template class ParamValue<EParamValueType::Bool, bool>;
extern template class ParamValue<EParamValueType::Float, float>;
extern template class ParamValue<EParamValueType::Size, FVector2D>;
extern template class ParamValue<EParamValueType::Vector, FVector>;
extern template class ParamValue<EParamValueType::Color, FLinearColor>;
extern template class ParamValue<EParamValueType::String, QString>;
