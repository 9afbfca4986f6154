#pragma once

#include "Common/Param/ParamValue.h"
#include "ModuleBase/Element/ElementDisplayState.h"
#include "ModuleBase/Element/ElementInitData.h"
#include "Platform/World/Actor.h"
#include "Platform/World/Components/PrimitiveComponent.h"

// Base of everything that is placed in the scene. UElementModule makes elements, and the outline registers them.
class AElementActor : public AActor, public IElementDisplayState {
public:
    AElementActor();

    EElementActorType GetActorType() const { return ElementType; }

    // The element's id in the script's document; -1 until the script has given it one.
    int GetTSID() const { return TSID; }
    void SetTSID(int InID);

    // From the current values of the three transform parameters, and from their applied values.
    FMatrix GetActorMatrix() const;
    FMatrix GetActorOrigMatrix() const;

    // Sets and fires a transform parameter, unless the value is not finite or hardly differs. It is not applied.
    static void OfferValue(FParamValueVector& Param, const FVector& Value);

    // What the property page lists.
    virtual ParamValueList GetParamValueList() const { return {LocationParam, RotateParam, ScaleParam}; }
    // What InitByData makes the element again from.
    virtual std::vector<QString> GetElementData() const { return {}; }
    virtual std::vector<QString> GetElementDataForTS() const { return {}; }
    // False while its mesh or its profile is on the way.
    virtual bool IsElementReady() const { return true; }
    // In cm: the height by which the element module's range shows or hides the element.
    virtual double GetCutHeight() const { return LocationParam->Value.z; }

    void DestroyElement() override { Destroy(); }
    void RefreshState() override;
    void UpdateHidden() override;
    // Each shows a changed flag: bSeeThrough, bHelperHidden.
    virtual void UpdateThrough() {}
    // Whether it wears the see-through material now: only shapes and mouldings do, the other kinds keep their look.
    virtual bool IsShownThrough() const { return false; }
    virtual void ShowHelper() {}

    // A registered component below the root. One that can be hit gets the profile.
    template <std::derived_from<USceneComponent> T>
    T* NewElementComponent(const QString& Profile = "Outline")
    {
        T* Component = CreateComponent<T>();
        if constexpr (std::derived_from<T, UPrimitiveComponent>)
            Component->SetCollisionProfileName(Profile);
        Component->AttachToComponent(GetRootComponent());
        Component->RegisterComponent();
        return Component;
    }

    // In cm; in degrees of roll, pitch and yaw; and as factors.
    const std::shared_ptr<FParamValueVector> LocationParam;
    const std::shared_ptr<FParamValueVector> RotateParam;
    const std::shared_ptr<FParamValueVector> ScaleParam;
    // The element snaps to others while it is moved.
    bool bAllowAdsorb = true;
    // No until the element has been initialised.
    EElementActorType ElementType = EElementActorType::No;

protected:
    friend class UElementModule;

    virtual bool NativeInit(const FElementInitData& /*Init*/) { return false; }
    virtual bool InitByData(const std::vector<QString>& /*Texts*/) { return false; }
    virtual void NativeTSIDChange() {}
    void Destroyed() override;

    void OfferLocationAndRotation(const FTransform& Transform);
    void OfferMatrix(const FMatrix& Matrix);
    // Whether the element wears the selection outline.
    bool IsHighlighted() const;

private:
    void LocationOnApply(const ParamValuePtr&);
    void RotateOnApply(const ParamValuePtr&);
    void ScaleOnApply(const ParamValuePtr&);

    int TSID = -1;
};

// Holds a place and nothing else. It has nothing to be made from, so the element module never keeps one.
class AElementActorPlaceholder : public AElementActor {};
