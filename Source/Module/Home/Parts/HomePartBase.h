#pragma once

#include "Common/Param/ParamValue.h"
#include "Module/Canvas/CanvasProxy.h"
#include "Module/Home/HomePartTypes.h"
#include "Module/Home/Parts/HomePartPointers.h"

// A piece of the floor plan: a point, a wall, a room or a widget. Always held by shared pointers; a part holds what
// hangs on it, and knows what it hangs on only weakly. What it binds with `this` ends with it.
class HomePartBase : public std::enable_shared_from_this<HomePartBase>, public Trackable {
public:
    HomePartBase(const HomePartBase&) = delete;
    virtual ~HomePartBase();

    // Each is null for a part of another kind, and during construction and destruction.
    PointPtr GetPoint();
    WallPtr GetWall();
    WidgetPtr GetWidget();
    RoomPtr GetRoom();
    template <class Part>
    std::shared_ptr<Part> As()
    {
        return std::dynamic_pointer_cast<Part>(weak_from_this().lock());
    }

    // Unlinks the part from the plan and releases its proxies.
    virtual bool Remove();
    virtual ParamValueList GetParamList() const { return {}; }
    // Whether a pillar leans on walls.
    virtual bool GetAttachFlag() const { return false; }
    virtual void SetAttachFlag(bool /*bAttach*/) {}
    virtual void Inverse() {}
    virtual void Mirror() {}
    // Of the part's anchor, in logical pixels.
    virtual FVector2D GetScreenPosition() const { return FVector2D(0); }
    virtual bool HasShape() const { return false; }
    virtual bool IsPillar() const { return false; }
    // Shows the look of GetState.
    virtual void RefreshState() {}
    virtual void UpdateProxyVisible();
    // Rebuilds the drawing if bDirty is set, and clears it.
    virtual void UpdateProxy() {}
    // Takes the values of another part of its kind, and fires nothing.
    virtual void ApplyBrushValue(const PartPtr& /*Brush*/) {}
    virtual void RefreshAidedPoints() {}
    virtual void ParamValueOnChange(const ParamValuePtr& /*Param*/) {}
    virtual void ParamValueOnApply(const ParamValuePtr& /*Param*/) {}
    // A null proxy matches a part that has none.
    virtual bool OwnsProxy(const MeshProxyPtr& Other) const { return Other == Proxy; }
    virtual bool GetBoundBox(FVector2D& /*OutCenter*/, FVector2D& /*OutSize*/) const { return false; }

    void SignChange() { bDirty = true; }
    void SetPreview(bool bNewPreview) { bPreview = bNewPreview; }
    void ReleaseProxy();
    // False before the first drawing, and once the canvas has released the proxy.
    bool HasLiveProxy() const { return Proxy && Proxy->bAlive; }
    // Hover wins over Error, and Error over Select.
    EHomePartStateType GetState() const;

    bool bReleased = false;
    // It belongs to a drawing in progress.
    bool bPreview;
    // The script has not given it an id yet.
    bool bNew = true;
    int Id = 0;
    const EHomePartType Type;
    bool bDirty = false;
    bool bHover = false;
    bool bSelect = false;
    bool bError = false;
    bool bVisible = true;
    // The length text of a preview wall takes typed input.
    bool bLengthInput = true;
    MeshProxyPtr Proxy;

protected:
    HomePartBase(EHomePartType InType, bool bInPreview) : bPreview(bInPreview), Type(InType) {}

    // An override releases the kind's own proxies, and calls this unless it runs from the destructor.
    virtual void NativeReleaseProxy(bool bFromDestructor);

    // A parameter in the group that all parts share.
    template <class Param>
    static std::shared_ptr<Param> MakeParam(const QString& Key, const QString& Label, typename Param::ValueType Value)
    {
        return std::make_shared<Param>(FText{"Home", "GroupNormal", "属性"}, FText{"Home", Key, Label}, Value);
    }
    // Its two delegates reach ParamValueOnChange and ParamValueOnApply.
    void BindParam(FParamValueBase& Param);
    // Begins and ends a named edit, which makes it one undo step.
    static void RecordEdit(const QString& Name);
    static FVector2D ProjectToScreen(const FVector2D& PlanPoint);
    // The CanvasDepth of this part's drawing: a preview lies above the finished parts.
    int GetDrawDepth(int Depth) const { return bPreview ? Depth + CanvasDepth::PreviewLift : Depth; }
    // Gives the main proxy the entry of the present state, if there is one.
    void ShowStateMaterial(const std::map<EHomePartStateType, std::shared_ptr<UMaterialInterface>>& Materials);
};
