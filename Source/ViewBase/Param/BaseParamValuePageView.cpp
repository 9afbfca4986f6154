#include "ViewBase/Param/BaseParamValuePageView.h"

#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Reflection.h"
#include "Platform/UI/Boxes.h"
#include "ViewBase/Framework/Page/FoldTabView.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Param/ParamValueViews.h"

namespace {

QString GroupKeyOf(const FParamValueBase& Param)
{
    return Param.Group.Namespace + u'.' + Param.Group.Key;
}

QString NameKeyOf(const FParamValueBase& Param)
{
    return Param.GetKey(false);
}

} // namespace

UBaseParamValuePageView::UBaseParamValuePageView()
    : VCBParamPanel(new UVerticalBox(Style::Grid(0.5))),
      ViewClasses{UParamValueBoolView::LayoutPath,  UParamValueFloatView::LayoutPath,
                  UParamValueSizeView::LayoutPath,  UParamValueVectorView::LayoutPath,
                  UParamValueColorView::LayoutPath, UParamValueStringView::LayoutPath}
{
}

void UBaseParamValuePageView::ClearParamValueList()
{
    // An editor may be the one whose handler rebuilds the page: the panel lets its children go at the end of the frame.
    VCBParamPanel->ClearChildren();
    ParamValueViewMap.clear();
    InsertWidgetMap.clear();
    FillingBox = nullptr;
}

void UBaseParamValuePageView::BuildParamValueList(const ParamValueList& Params)
{
    StringMap<FGroupEntry> Groups;
    for (const ParamValuePtr& Param : Params) {
        if (!Param)
            continue;
        const QString GroupKey = GroupKeyOf(*Param);
        const QString NameKey = NameKeyOf(*Param);
        auto Group = Groups.find(GroupKey);
        if (Group == Groups.end())
            Group = Groups.insert({GroupKey, FGroupEntry{Param->Group, {}}}).first;
        StringMap<FNameEntry>& Names = Group.value().Names;
        auto Name = Names.find(NameKey);
        if (Name == Names.end()) {
            Names.insert({NameKey, FNameEntry{Param->Name, Param->Type, {Param}}});
            continue;
        }
        // Names and kinds are those of the group itself, so a later group of the same name key changes nothing here.
        if (Name.value().Type != Param->Type) {
            Log(ELogLevel::Error, GroupKey, NameKey, static_cast<int>(Name.value().Type),
                static_cast<int>(Param->Type));
            continue;
        }
        Name.value().Params.push_back(Param);
    }

    ClearParamValueList();
    if (Groups.empty())
        return;
    const bool bOneGroup = Groups.size() == 1;
    for (const auto& [GroupKey, Group] : Groups) {
        FillingBox = NewGroupBox(Group.Group, !bOneGroup && !Group.Group.IsEmpty());
        for (const auto& [NameKey, Entry] : Group.Names)
            _AddKey(GroupKey, NameKey, Entry);
    }
    if (bOneGroup)
        return;
    FillingBox = nullptr;
    NativeBuildEnd();
}

UVerticalBox* UBaseParamValuePageView::NewGroupBox(const FText& Title, bool bWithTab)
{
    UFoldTabView* Tab = bWithTab ? CreateWidget<UFoldTabView>(UFoldTabView::LayoutPath) : nullptr;
    if (Tab) {
        VCBParamPanel->AddChild(Tab);
        Tab->SetTitle(Title);
    }
    auto* Box = VCBParamPanel->AddChild(new UVerticalBox(Style::Grid(0.5)));
    if (Tab)
        Tab->SetFoldWidget(Box);
    return Box;
}

UVerticalBox* UBaseParamValuePageView::AddGroup(const FText& Title)
{
    return NewGroupBox(Title, true);
}

void UBaseParamValuePageView::_AddKey(const QString& GroupKey, const QString& NameKey, const FNameEntry& Entry)
{
    const QString ParamKey = GroupKey + u'.' + NameKey;
    const int Type = static_cast<int>(Entry.Type);
    const QString* Override = FindValue(OverrideViewMap, ParamKey);
    if (!Override && (Type < 0 || Type >= std::ssize(ViewClasses))) {
        Log(ELogLevel::Error, ParamKey, Type);
        return;
    }
    auto* View = CreateWidget<UBaseParamValueView>(Override ? *Override : ViewClasses[Type]);
    if (!View)
        return;
    ParamValueViewMap[ParamKey] = View;
    View->setContentsMargins(ValuePadding);
    FillingBox->AddChild(View);
    const float* GroupWidth = FindValue(TitleWidthMap, GroupKey);
    View->InitView(this, Entry.Name, GroupWidth ? *GroupWidth : TitleWidth, Entry.Params);
    if (std::ranges::any_of(InsertPanelKeyList,
                            [&](const QString& Key) { return Strings::EqualsIgnoreCase(Key, ParamKey); }))
        NeedInsertPanelView(ParamKey, View);
}

bool UBaseParamValuePageView::InsertWidgetView(const QString& Key, UWidget* Widget, const QMargins& Padding)
{
    if (!Widget || !FillingBox) {
        Log(ELogLevel::Error, Key);
        return false;
    }
    Widget->setContentsMargins(Padding);
    FillingBox->AddChild(Widget);
    InsertWidgetMap[Key] = Widget;
    return true;
}

void UBaseParamValuePageView::UpdateAllValue()
{
    for (const auto& [Key, View] : ParamValueViewMap)
        View->RefreshShowValue(true);
}

UBaseParamValueView* UBaseParamValuePageView::FindParamValueView(const QString& ParamKey) const
{
    UBaseParamValueView* const* View = FindValue(ParamValueViewMap, ParamKey);
    return View ? *View : nullptr;
}

UWidget* UBaseParamValuePageView::FindInsertedWidget(const QString& Key) const
{
    const QPointer<UWidget>* Widget = FindValue(InsertWidgetMap, Key);
    return Widget ? Widget->data() : nullptr;
}
