#pragma once

#include "Platform/Core/Strings.h"
#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/Param/BaseParamValueView.h"

class UVerticalBox;

// A page that edits parameter objects: one fold tab per group and, below it, one editor per parameter key, which
// holds that key's parameters of every object shown. Edits come back through the page's notice methods.
class UBaseParamValuePageView : public UBasePageView, public IParamValueNotice {
public:
    UBaseParamValuePageView();

    // Rebuilds the whole panel; nothing of the last build is kept.
    void BuildParamValueList(const ParamValueList& Params);
    void ClearParamValueList();
    // Shows values that changed elsewhere, and reports nothing.
    void UpdateAllValue();

    // Null when the key has no editor in the last build.
    UBaseParamValueView* FindParamValueView(const QString& ParamKey) const;
    UWidget* FindInsertedWidget(const QString& Key) const;

    UVerticalBox* VCBParamPanel;
    // Layout paths of the editors, by the kind of parameter.
    std::array<QString, 6> ViewClasses;
    float TitleWidth = 100;
    // By group key ("Element.Matrix").
    StringMap<float> TitleWidthMap;
    // Editor layouts for single parameter keys, in place of the one of the kind.
    StringMap<QString> OverrideViewMap;
    // Keys after whose editor NeedInsertPanelView is called.
    QStringList InsertPanelKeyList;
    QMargins ValuePadding{5, 0, 5, 0};

protected:
    // After a build of two or more groups.
    virtual void NativeBuildEnd() {}
    // Right after the editor of a key of InsertPanelKeyList, while its group box is being filled.
    virtual void NeedInsertPanelView(const QString& /*ParamKey*/, UBaseParamValueView* /*View*/) {}
    // Only from NeedInsertPanelView: puts a widget below the editor. The page keeps it by key until the next build.
    bool InsertWidgetView(const QString& Key, UWidget* Widget, const QMargins& Padding = {});
    template <std::derived_from<UWidget> Widget>
    Widget* InsertWidgetView(const QString& Key, const QMargins& Padding = {})
    {
        auto* Inserted = new Widget;
        if (InsertWidgetView(Key, Inserted, Padding))
            return Inserted;
        delete Inserted;
        return nullptr;
    }

    // A fold tab and its box at the end of the panel, for a page that adds a group of its own.
    UVerticalBox* AddGroup(const FText& Title);

    StringMap<UBaseParamValueView*> ParamValueViewMap;
    StringMap<QPointer<UWidget>> InsertWidgetMap;

private:
    struct FNameEntry {
        FText Name;
        EParamValueType Type;
        ParamValueList Params;
    };
    struct FGroupEntry {
        FText Group;
        StringMap<FNameEntry> Names;
    };

    UVerticalBox* NewGroupBox(const FText& Title, bool bWithTab);
    void _AddKey(const QString& GroupKey, const QString& NameKey, const FNameEntry& Entry);

    UVerticalBox* FillingBox = nullptr;
};
