#include "ModuleBase/Element/ElementActor.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Setting/HiddenSettings.h"

namespace {

constexpr float MillimetresPerCentimetre = 10;

std::shared_ptr<FParamValueVector> MakeTransformParam(const QString& Key, const QString& Label, double Initial)
{
    static const FText Group{"Element", "Matrix", "变换"};
    return std::make_shared<FParamValueVector>(Group, FText{Group.Namespace, Key, Label}, FVector(Initial));
}

FMatrix MakeMatrix(const FVector& Location, const FVector& Euler, const FVector& Scale)
{
    return FTransform{FRotator::FromEuler(Euler).Quaternion(), Location, Scale}.ToMatrix();
}

void AnnounceTransform()
{
    if (UElementModule* Elements = UElementModule::Get())
        Elements->BroadcastTransformChange();
}

} // namespace

AElementActor::AElementActor()
    : LocationParam(MakeTransformParam("Location", "坐标", 0)),
      RotateParam(MakeTransformParam("Rotate", "旋转", 0)),
      ScaleParam(MakeTransformParam("Scale", "缩放", 1))
{
    SetRootComponent(CreateComponent<USceneComponent>("Root"));
    LocationParam->OnValueApply.Bind(this, &AElementActor::LocationOnApply);
    RotateParam->OnValueApply.Bind(this, &AElementActor::RotateOnApply);
    ScaleParam->OnValueApply.Bind(this, &AElementActor::ScaleOnApply);

    const ParamSettingPtr OneDigit = ParamSetting::Limit({}, {}, 1);
    ParamSettingRegistry::Register(*LocationParam, {ParamSetting::Scale(MillimetresPerCentimetre), OneDigit,
                                                    ParamSetting::Unit(ParamSetting::Millimetres)});
    ParamSettingRegistry::Register(*RotateParam, {OneDigit, ParamSetting::Unit(ParamSetting::Degrees)});
    ParamSettingRegistry::Register(*ScaleParam, {OneDigit});
}

void AElementActor::SetTSID(int InID)
{
    TSID = InID;
    NativeTSIDChange();
}

FMatrix AElementActor::GetActorMatrix() const
{
    return MakeMatrix(LocationParam->Value, RotateParam->Value, ScaleParam->Value);
}

FMatrix AElementActor::GetActorOrigMatrix() const
{
    return MakeMatrix(LocationParam->AppliedValue, RotateParam->AppliedValue, ScaleParam->AppliedValue);
}

void AElementActor::OfferValue(FParamValueVector& Param, const FVector& Value)
{
    if (Math::IsFinite(Value) && !Math::IsNearlyEqual(Value, Param.Value))
        Param.SetValue(Value);
}

void AElementActor::OfferLocationAndRotation(const FTransform& Transform)
{
    OfferValue(*LocationParam, Transform.Translation);
    OfferValue(*RotateParam, Transform.Rotator().Euler());
}

void AElementActor::OfferMatrix(const FMatrix& Matrix)
{
    const FTransform Transform = FTransform::FromMatrix(Matrix);
    OfferLocationAndRotation(Transform);
    OfferValue(*ScaleParam, Transform.Scale3D);
}

void AElementActor::RefreshState()
{
    bDisplayReady = true;
    bSelected = bHidden = bFrozen = false;
    if (const UElementModule* Elements = UElementModule::Get()) {
        bTypeHidden = Elements->IsTypeHidden(ElementType);
        bRangeCut = Elements->GetLayerRange().IsActive();
        bSelectHighlightOff = Elements->HasDisplayFlag(EElementDisplayFlag::SelectHighlightOff);
        bHelperHidden = Elements->HasDisplayFlag(EElementDisplayFlag::HelperHidden);
    }
    for (const auto& Param : {LocationParam, RotateParam, ScaleParam})
        Param->Apply();
    UpdateHidden();
    OnSelectChange();
    OnFreezeChange();
    ShowHelper();
}

void AElementActor::UpdateHidden()
{
    const UElementModule* Elements = UElementModule::Get();
    const bool bCutAway = bRangeCut && Elements && Elements->GetLayerRange().Excludes(GetCutHeight());
    bSceneHidden = bDeleted || bCutAway || bHidden || bTypeHidden;
    SetActorEnableCollision(!bSceneHidden);
    SetActorHiddenInGame(bSceneHidden);
}

bool AElementActor::IsHighlighted() const
{
    return bSelected && !bSelectHighlightOff && !HiddenSettings::HasTestSign(ESettingTestSign::CloseElementOutline);
}

void AElementActor::Destroyed()
{
    if (UOutlineModule* Outline = UOutlineModule::Get(); Outline && bDisplayReady)
        Outline->IC_UnregisterActor(this);
}

void AElementActor::LocationOnApply(const ParamValuePtr&)
{
    if (bRangeCut)
        UpdateHidden();
    if (!Math::IsFinite(LocationParam->Value))
        return;
    SetActorLocation(LocationParam->Value);
    AnnounceTransform();
}

void AElementActor::RotateOnApply(const ParamValuePtr&)
{
    FVector& Euler = RotateParam->Value;
    Euler = {Math::ClampAxis(Euler.x), Math::ClampAxis(Euler.y), Math::ClampAxis(Euler.z)};
    if (!Math::IsFinite(Euler))
        return;
    SetActorRotation(FRotator::FromEuler(Euler));
    AnnounceTransform();
}

void AElementActor::ScaleOnApply(const ParamValuePtr&)
{
    if (!Math::IsFinite(ScaleParam->Value))
        return;
    SetActorScale3D(ScaleParam->Value);
    AnnounceTransform();
}
