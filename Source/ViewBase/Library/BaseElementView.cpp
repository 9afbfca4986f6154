#include "ViewBase/Library/BaseElementView.h"

#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/UI/Boxes.h"
#include "ViewBase/Framework/Page/FoldTabView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Scene/PutIconView.h"
#include "ViewBase/Widget/Controls.h"

UBaseElementButton::UBaseElementButton()
{
    IconSize = {32, 32};
    bHorizontal = false;
    bCentered = true;
    Controls::ApplyFlatStyle(*this);
}

UBaseElementView::UBaseElementView() : VCBRoot(new UVerticalBox(Style::Grid(0.5)))
{
    Title = FText{"BaseElement", "Title", "基础元素"};
    Icon = "shapes";
    using enum EBaseElementGroupType;
    BaseElementData = {
        {Geometry, EElementSketchType::Box, {}, {}, {"BaseElement", "Box", "立方体"}, "box"},
        {Geometry, EElementSketchType::Sphere, {}, {}, {"BaseElement", "Sphere", "球体"}, "circle"},
        {Geometry, EElementSketchType::Cylinder, {}, {}, {"BaseElement", "Cylinder", "圆柱"}, "cylinder"},
        {Light, {}, {}, EElementLightType::Point, {"BaseElement", "Point", "点光源"}, "lightbulb"},
        {Light, {}, {}, EElementLightType::Rect, {"BaseElement", "Rect", "面光源"}, "rectangle-horizontal"},
        {Light, {}, {}, EElementLightType::Spot, {"BaseElement", "Spot", "射灯"}, "lamp-ceiling"},
    };
    GroupNameMap = {{Geometry, {"BaseElement", "Geometry", "几何体"}},
                    {Light, {"BaseElement", "Light", "灯光"}},
                    {Anchor, {"BaseElement", "Anchor", "辅助"}}};
    LayoutItem(Column{VCBRoot, Stretch{}}.Padding(Style::Grid())).AttachTo(this);
}

void UBaseElementView::NativeInit()
{
    VCBRoot->ClearChildren();
    std::vector<std::pair<EBaseElementGroupType, std::vector<UBaseElementButton*>>> Groups;
    for (const FBaseElementSetting& Row : BaseElementData) {
        auto* Button = new UBaseElementButton;
        Button->EventKey = Row.Name.ToString();
        Button->setObjectName("Base:" + Row.Name.ToString());
        Button->OnClickEvent.Bind(this, &UBaseElementView::ButtonOnClick);
        Button->SetText(Row.Name);
        Button->SetIconTexture(Row.Icon);
        Button->SketchType = Row.SketchType;
        Button->AssistType = Row.AssistType;
        Button->LightType = Row.LightType;
        auto Group = std::ranges::find(Groups, Row.GroupType, &decltype(Groups)::value_type::first);
        if (Group == Groups.end())
            Group = Groups.insert(Groups.end(), {Row.GroupType, {}});
        Group->second.push_back(Button);
    }
    for (auto& [Type, Buttons] : Groups) {
        const auto Name = GroupNameMap.find(Type);
        if (Name == GroupNameMap.end()) {
            for (UBaseElementButton* Button : Buttons)
                Button->deleteLater();
            continue;
        }
        auto* Tab = VCBRoot->AddChild(new UFoldTabView);
        Tab->SetTitle(Name->second);
        auto* Panel = VCBRoot->AddChild(new UWrapBox(Style::Grid(0.5)));
        Tab->SetFoldWidget(Panel);
        for (UBaseElementButton* Button : Buttons)
            Panel->AddChild(new USizeBox(ButtonBoxSize, Fill{Button}));
    }
}

void UBaseElementView::ButtonOnClick(UButtonBaseWidget* Button)
{
    const auto* Element = Cast<UBaseElementButton>(Button);
    USceneModule* Scene = USceneModule::Get();
    if (!Element || !Scene)
        return;
    auto Put = std::make_shared<FScenePutInfo>();
    Put->Name = Element->EventKey;
    if (Element->SketchType != EElementSketchType::No) {
        Put->ElementType = EElementActorType::Sketch;
        Put->SketchType = Element->SketchType;
    } else if (Element->AssistType != EElementAssistType::No) {
        // Anchors have no element of their own in the scene yet.
        Log(ELogLevel::Warning, Element->EventKey);
        return;
    } else {
        Put->ElementType = EElementActorType::Light;
        Put->LightType = Element->LightType;
    }
    if (!Scene->SetPut(Put))
        Log(ELogLevel::Error, Element->EventKey);
    if (UPutIconView* Icon = AViewHUD::Get()->GetPutIconView())
        Icon->ShowPutIcon(Element->IconTexture, false);
}
