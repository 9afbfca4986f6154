#include "Theme/Normal/NormalTables.h"

#include "Module/Scene/SceneModule.h"
#include "Module/Solution/SolutionModule.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Scene/PutIconView.h"

namespace {

using Page = EViewPageType;
using Menu = EViewMenuListType;
using Action = EInputActionType;
using Work = EInputWorkType;

std::function<void()> LeaveSolution(ESolutionNextType Type)
{
    return
        [Type] { USolutionModule::Get()->CheckSaveNext(std::make_shared<SolutionNextData>(SolutionNextData{Type})); };
}

std::function<void()> PutLight(EElementLightType Type, const QString& Name)
{
    return [Type, Name] {
        auto Put = std::make_shared<FScenePutInfo>();
        Put->ElementType = EElementActorType::Light;
        Put->LightType = Type;
        Put->Name = Name;
        USceneModule::Get()->SetPut(Put);
        if (UPutIconView* Icon = AViewHUD::Get()->GetPutIconView())
            Icon->ShowPutIcon(FPicture("lightbulb"), false);
    };
}

} // namespace

std::span<const FMainButtonSetting> NormalTables::TopLeft()
{
    static const FMainButtonSetting Rows[] = {
        {"File", "文件", "menu", Menu::MainFile},
        {"Undo", "撤销", "undo-2", Action::SolutionUndo},
        {"Redo", "重做", "redo-2", Action::SolutionRedo},
        {"Put", "放置", "lightbulb", Menu::MainPut, Work::Scene},
    };
    return Rows;
}

std::span<const FMainButtonSetting> NormalTables::WorkSwitch()
{
    static const FMainButtonSetting Rows[] = {
        {"WorkHome", "户型", "grid-2x2", Work::Home},
        {"WorkScene", "3D", "box", Work::Scene},
        {"WorkDesign", "设计", "paintbrush", Work::Design},
    };
    return Rows;
}

std::span<const FMainButtonSetting> NormalTables::TopRight()
{
    static const FMainButtonSetting Rows[] = {
        {"User", "个人中心", "circle-user-round", FPageTab{Page::User, "S"}},
        {"Share", "分享", "share-2", Page::Share},
        {"Setting", "设置", "settings", Page::Setting},
    };
    return Rows;
}

std::span<const FMainButtonSetting> NormalTables::Rail()
{
    static const FMainButtonSetting Rows[] = {
        {"HomeBrush", "绘制", "pencil-ruler", Page::HomeBrush, Work::Home},
        {"Library", "素材库", "sofa", Page::Library},
        {"HomeShow", "显示", "eye", EViewPopupType::HomeShow, Work::Home},
        {"BaseElement", "基础元素", "shapes", Page::BaseElement, Work::Scene},
        {"Custom", "我的模型", "package", Page::Custom, Work::Scene},
        {"Material", "场景材质", "swatch-book", Page::Material, Work::Scene},
        {"Outline", "大纲", "list-tree", Page::Outline, Work::Scene},
        {"Render", "渲染", "sun", Page::Render, Work::Scene},
        {"Photo", "效果图", "camera", Page::Photo, Work::Scene},
        {"Video", "视频", "video", Page::Video, Work::Scene},
    };
    return Rows;
}

std::span<const FMainButtonSetting> NormalTables::UserTabs()
{
    static const FMainButtonSetting Rows[] = {
        {"UserSolution", "方案", "folder", FPageTab{Page::User, "S"}},
        {"UserMaterial", "材质", "swatch-book", FPageTab{Page::User, "M"}},
        {"UserImage", "图片", "image", FPageTab{Page::User, "I"}},
        {"UserLine", "线条", "spline", FPageTab{Page::User, "L"}},
        {"UserTemplate", "模板", "layout-template", FPageTab{Page::User, "T"}},
        {"UserHistory", "历史", "clock", FPageTab{Page::User, "H"}},
        {"UserRecycle", "回收站", "trash", FPageTab{Page::User, "R"}},
    };
    return Rows;
}

std::span<const FMainMenuCommand> NormalTables::MenuCommands()
{
    static const FMainMenuCommand Rows[] = {
        {Menu::MainFile, "New", LeaveSolution(ESolutionNextType::New)},
        {Menu::MainFile, "Save", Action::SolutionSave},
        {Menu::MainFile, "SaveAs", Action::SolutionSaveAs},
        {Menu::MainFile, "Logout", LeaveSolution(ESolutionNextType::Logout)},
        {Menu::MainPut, "LightPoint", PutLight(EElementLightType::Point, "点光源")},
        {Menu::MainPut, "LightRect", PutLight(EElementLightType::Rect, "面光源")},
        {Menu::MainPut, "LightSpot", PutLight(EElementLightType::Spot, "聚光灯")},
    };
    return Rows;
}

EViewPageType NormalTables::GetEntryPage(EInputWorkType Entered)
{
    return Entered == Work::Home ? Page::HomeBrush : Page::No;
}
