#pragma once

#include "ViewBase/Framework/Menu/MenuListSettings.h"
#include "ViewBase/Widget/ButtonBaseWidget.h"

// An entry of a menu in which none has an icon. Its object name is its id.
class UMenuListItemView_Text : public UButtonBaseWidget {
public:
    explicit UMenuListItemView_Text(FViewMenuListItemSetting InSetting);

    QSize sizeHint() const override;

protected:
    virtual int GetTextIndent() const;
    void PaintContent(QPainter& Painter) override;

    const FViewMenuListItemSetting Setting;
};

// An entry with room for an icon before its name.
class UMenuListItemView_Icon : public UMenuListItemView_Text {
public:
    using UMenuListItemView_Text::UMenuListItemView_Text;

protected:
    int GetTextIndent() const override;
    void PaintContent(QPainter& Painter) override;
};
