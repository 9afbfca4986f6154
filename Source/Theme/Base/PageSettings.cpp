#include "Theme/Base/PageSettings.h"

#include "Platform/Core/Reflection.h"
#include "ViewBase/Framework/KeyRows.h"

namespace {

// As tall as the page's content.
constexpr FVector2D SideSize{320, 0};
// Three coordinates side by side read whole, in millimetres and a hundred metres from the middle of the plan.
constexpr FVector2D PropertySize{400, 0};

FViewPageFloatingSetting AtSide(EViewPageType Type, const char* Title, const char* Icon,
                                EViewShowDirType Corner = EViewShowDirType::LeftTop)
{
    return {.Title = {"ViewPage", EnumName(Type), Title},
            .Icon = Icon,
            .Type = Type,
            .FirstShowSize = SideSize,
            .FirstShowDirType = Corner};
}

FViewPageFloatingSetting AtPointer(EViewPageType Type, const char* Title, const char* Icon)
{
    FViewPageFloatingSetting Row = AtSide(Type, Title, Icon, EViewShowDirType::RightTop);
    Row.FirstShowSize = {};
    Row.FirstShowType = EViewShowType::MousePoint;
    return Row;
}

FViewPageFloatingSetting Wide(FViewPageFloatingSetting Row)
{
    Row.FirstShowSize = PropertySize;
    return Row;
}

// With a smallest size, the user can resize it.
FViewPageFloatingSetting Centred(EViewPageType Type, const char* Title, const char* Icon, FVector2D Size,
                                 FVector2D MinResize = {})
{
    FViewPageFloatingSetting Row = AtSide(Type, Title, Icon);
    Row.bCanResize = MinResize != FVector2D();
    Row.MinResize = MinResize;
    Row.FirstShowSize = Size;
    Row.FirstShowType = EViewShowType::Center;
    return Row;
}

std::vector<FViewPageFloatingSetting> MakeRows()
{
    using enum EViewPageType;
    return {
        Centred(User, "个人中心", "circle-user-round", {1120, 680}, {840, 480}),
        AtSide(Outline, "大纲", "list-tree"),
        AtSide(Library, "素材库", "sofa"),
        AtSide(Render, "渲染设置", "sun"),
        Centred(Setting, "设置", "settings", {560, 520}),
        AtSide(Photo, "效果图", "camera"),
        AtSide(Video, "视频", "video"),
        Wide(AtSide(SceneProperty, "属性", "sliders-horizontal", EViewShowDirType::RightTop)),
        AtSide(BaseElement, "基础元素", "shapes"),
        AtSide(HomeBrush, "绘制户型", "pencil-ruler"),
        Wide(AtSide(HomeProperty, "属性", "sliders-horizontal", EViewShowDirType::RightTop)),
        AtPointer(ColorPanel, "颜色", "palette"),
        AtSide(Material, "场景材质", "swatch-book"),
        AtSide(Custom, "我的模型", "package"),
        Centred(Share, "分享", "share-2", {720, 520}, {480, 360}),
    };
}

} // namespace

const FViewPageFloatingSetting* FindPageSetting(EViewPageType Type)
{
    static const auto Rows = KeyRows(MakeRows(), &FViewPageFloatingSetting::Type);
    return FindValue(Rows, Type);
}
