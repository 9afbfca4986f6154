#include "Platform/Scene/Material.h"

#include "Platform/Core/Strings.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> LatestRevision = 0;

template <class Value>
using ParameterTable = StringMap<std::function<void(FMaterialModel&, const Value&)>>;

template <class Value>
auto Assign(Value FMaterialModel::*Field)
{
    return [Field](FMaterialModel& Model, const Value& NewValue) { Model.*Field = NewValue; };
}

auto AssignRedAndGreen(FVector2f FMaterialModel::*Field)
{
    return [Field](FMaterialModel& Model, const FLinearColor& Value) { Model.*Field = {Value.R, Value.G}; };
}

void Tint(FMaterialModel& Model, const FLinearColor& Color)
{
    Model.BaseColor = {std::lerp(1.0f, Color.R, Color.A), std::lerp(1.0f, Color.G, Color.A),
                       std::lerp(1.0f, Color.B, Color.A)};
}

template <class Value>
bool SetParameter(UMaterialInstanceDynamic& Material, const ParameterTable<Value>& Table, const QString& Name,
                  const Value& NewValue)
{
    const auto* Setter = FindValue(Table, Name);
    if (!Setter)
        return false;
    FMaterialModel Model = Material.GetModel();
    (*Setter)(Model, NewValue);
    Material.SetModel(std::move(Model));
    return true;
}

} // namespace

glm::mat3x2 FMaterialModel::GetUVTransform() const
{
    const float Cos = std::cos(glm::radians(UVRotation));
    const float Sin = std::sin(glm::radians(UVRotation));
    return {FVector2f(Cos, Sin) * UVScale.x, FVector2f(-Sin, Cos) * UVScale.y, UVOffset};
}

const std::shared_ptr<UMaterialInterface>& UMaterialInterface::GetDefault()
{
    static const auto Default = std::make_shared<UMaterialInterface>();
    return Default;
}

std::uint64_t UMaterialInterface::GetLatestRevision()
{
    return LatestRevision;
}

void UMaterialInterface::SetModel(FMaterialModel NewModel)
{
    if (NewModel == Model)
        return;
    Model = std::move(NewModel);
    Revision = ++LatestRevision;
}

std::shared_ptr<UMaterialInstanceDynamic>
UMaterialInstanceDynamic::Create(const std::shared_ptr<const UMaterialInterface>& Parent)
{
    return std::make_shared<UMaterialInstanceDynamic>(Parent ? Parent->GetModel() : FMaterialModel{});
}

bool UMaterialInstanceDynamic::SetScalarParameterValue(const QString& Name, float Value)
{
    static const ParameterTable<float> Table{{"Metallic", Assign(&FMaterialModel::Metallic)},
                                             {"Roughness", Assign(&FMaterialModel::Roughness)},
                                             {"Opacity", Assign(&FMaterialModel::Opacity)},
                                             {"UVRotation", Assign(&FMaterialModel::UVRotation)}};
    return SetParameter(*this, Table, Name, Value);
}

bool UMaterialInstanceDynamic::SetVectorParameterValue(const QString& Name, const FLinearColor& Value)
{
    static const ParameterTable<FLinearColor> Table{{"Color", Assign(&FMaterialModel::BaseColor)},
                                                    {"GizmoColor", Assign(&FMaterialModel::BaseColor)},
                                                    {"BaseColor", Tint},
                                                    {"Emissive", Assign(&FMaterialModel::Emissive)},
                                                    {"UVScale", AssignRedAndGreen(&FMaterialModel::UVScale)},
                                                    {"UVOffset", AssignRedAndGreen(&FMaterialModel::UVOffset)}};
    return SetParameter(*this, Table, Name, Value);
}

bool UMaterialInstanceDynamic::SetTextureParameterValue(const QString& Name,
                                                        const std::shared_ptr<const UTexture2D>& Value)
{
    static const ParameterTable<std::shared_ptr<const UTexture2D>> Table{
        {"Diffuse", Assign(&FMaterialModel::BaseColorTexture)},
        {"基础色", Assign(&FMaterialModel::BaseColorTexture)},
        {"Normal", Assign(&FMaterialModel::NormalTexture)},
        {"Roughness", Assign(&FMaterialModel::RoughnessTexture)}};
    return SetParameter(*this, Table, Name, Value);
}
