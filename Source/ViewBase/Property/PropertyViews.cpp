#include "ViewBase/Property/PropertyViews.h"

#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartBase.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Widget/NumberWidget.h"

namespace {

const QStringList TransformKeys = {"Element.Matrix.Location", "Element.Matrix.Rotate", "Element.Matrix.Scale"};

bool IsTransformKey(const QString& Key)
{
    return TransformKeys.contains(Key, Qt::CaseInsensitive);
}

AElementActor* FindElement(const QString& ID)
{
    const auto* Element = Cast<UOutlineElement>(UOutlineModule::Get()->FindObject(ID));
    return Element ? Element->GetActor() : nullptr;
}

void AttachPanel(UBaseParamValuePageView& Page)
{
    Column{Page.VCBParamPanel, Stretch{}}.Padding(Style::Grid(1.5)).AttachTo(&Page);
}

// In logical pixels: wide enough for three coordinates in centimetres side by side.
constexpr FVector2D PageSize{360, 420};
// The names of the parameters are a few characters long.
constexpr float NameWidth = 84;
constexpr FVector2D SmallestPage{260, 200};

} // namespace

UScenePropertyView::UScenePropertyView()
{
    Title = {"SceneProperty", "Title", "属性"};
    bCanResize = true;
    MinResize = SmallestPage;
    FirstShowSize = PageSize;
    TitleWidth = NameWidth;
    AttachPanel(*this);
}

void UScenePropertyView::NativeInit()
{
    UOutlineModule::Get()->OnSelectChange.Add(this, [this] { OutlineOnSelectChange(); });
    UElementModule::Get()->OnTransformChange.Add(this, [this](bool bByUser) { ElementOnTransformChange(bByUser); });
    // After every step, also one of another page or of the gizmo, and after undo and redo.
    UStackModule::Get()->OnStackMove.Add(this, [this] {
        TakeSnapshots();
        UpdateAllValue();
    });
    bNoticeEnable = true;
}

void UScenePropertyView::NativeShow()
{
    OutlineOnSelectChange();
}

void UScenePropertyView::OutlineOnSelectChange()
{
    ElementIDs.clear();
    ParamValueList Combined;
    for (const UOutlineObject* Object : UOutlineModule::Get()->GetSelectObjectList()) {
        const auto* Element = Cast<UOutlineElement>(Object);
        const AElementActor* Actor = Element ? Element->GetActor() : nullptr;
        if (!Actor)
            continue;
        ElementIDs << Object->GetID();
        std::ranges::copy(Actor->GetParamValueList(), std::back_inserter(Combined));
    }
    TakeSnapshots();
    if (ElementIDs.isEmpty())
        return ClearParamValueList();
    BuildParamValueList(Combined);
    for (const auto& [Key, View] : ParamValueViewMap) {
        auto* Float = Cast<UParamValueFloatView>(View);
        if (Float && Key.startsWith("Element.Template.", Qt::CaseInsensitive)) {
            Float->bHaveChangeCommit = false;
            Float->NMBValue->bHaveChangeCommit = false;
        }
    }
}

void UScenePropertyView::TakeSnapshots()
{
    ElementValueMap.clear();
    ElementTransformMap.clear();
    for (const QString& ID : ElementIDs) {
        const AElementActor* Actor = FindElement(ID);
        if (!Actor)
            continue;
        for (const ParamValuePtr& Param : Actor->GetParamValueList()) {
            const QString Key = Param->GetKey(true);
            if (IsTransformKey(Key))
                ElementTransformMap[ID] = UStackElementTransform::GetTransform(*Actor);
            else
                ElementValueMap[Key][ID] = Param->ToString();
        }
    }
}

void UScenePropertyView::ElementOnTransformChange(bool bByUser)
{
    if (!bByUser)
        return;
    if (!UOutlineModule::Get()->GetSelectActorList().empty())
        UpdateAllValue();
    else
        ClearParamValueList();
}

void UScenePropertyView::NoticeValueChange(const QString& ParamKey, UBaseParamValueView* View)
{
    if (IsTransformKey(ParamKey)) {
        StringMap<FTransform> Before = ElementTransformMap;
        return UStackModule::Get()->AddElementTransformStack(Before);
    }
    const StringMap<QString>* Known = FindValue(ElementValueMap, ParamKey);
    if (!Known)
        return;
    const StringMap<QString> Before = *Known;
    StringMap<QString> After = Before;
    const ParamValueList Edited = View->GetParamValueList();
    if (View->IsMultiValue()) {
        for (const auto& [ID, Text] : Before) {
            const AElementActor* Actor = FindElement(ID);
            if (!Actor)
                continue;
            for (const ParamValuePtr& Param : Actor->GetParamValueList())
                if (std::ranges::count(Edited, Param) > 0) {
                    After[ID] = Param->ToString();
                    break;
                }
        }
    } else if (!Edited.empty()) {
        for (const auto& [ID, Text] : Before)
            After[ID] = Edited.front()->ToString();
    }
    UStackModule::Get()->NewStack<UStackElementProperty>(ParamKey, Before, After);
}

UHomePropertyView::UHomePropertyView()
{
    Title = {"HomeProperty", "Title", "属性"};
    bCanResize = true;
    MinResize = SmallestPage;
    FirstShowSize = PageSize;
    TitleWidth = NameWidth;
    AttachPanel(*this);
}

void UHomePropertyView::NativeInit()
{
    UHomeModule::Get()->OnSelectChange.Add(this, [this] { HomeOnSelectChange(); });
    bNoticeEnable = true;
}

void UHomePropertyView::NativeShow()
{
    HomeOnSelectChange();
}

void UHomePropertyView::HomeOnSelectChange()
{
    const std::vector<std::weak_ptr<HomePartBase>> Selected = UHomeModule::Get()->SelectList;
    if (Selected.empty())
        return ClearParamValueList();
    ParamValueList Combined;
    for (const std::weak_ptr<HomePartBase>& Each : Selected) {
        if (const PartPtr Part = Each.lock())
            std::ranges::copy(Part->GetParamList(), std::back_inserter(Combined));
        else
            Log(ELogLevel::Detail, "... HomeElement is destroyed ...");
    }
    BuildParamValueList(Combined);
}

void UHomePropertyView::NoticeValueChange(const QString& /*ParamKey*/, UBaseParamValueView* View)
{
    for (const ParamValuePtr& Param : View->GetParamValueList())
        Param->FireValueCommit();
}
