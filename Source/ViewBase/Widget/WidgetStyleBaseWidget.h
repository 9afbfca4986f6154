#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/UI/Brush.h"
#include "Platform/UI/Caption.h"
#include "Platform/UI/Style.h"
#include "Platform/UI/Widget.h"
#include "ViewBase/Framework/ViewTypes.h"
#include "ViewBase/Widget/ViewStyle.h"

#include <map>

using FStyleColorMap = std::map<EViewStyleStateType, FLinearColor>;

// The colours of a control that no theme has dressed; see Controls.h for those that one has.
FStyleColorMap DefaultStyleColorMap();
// From names of the style sheet.
FStyleColorMap ThemedColorMap(std::string_view Normal, std::string_view NormalHover, std::string_view Select,
                              std::string_view SelectHover);

// The caption of a control that has been given none.
inline const FText UnsetText = FText::FromString("未设置");

// The base of the controls. Their look is in public members: a layout sets them and then calls SynchronizeProperties.
class UWidgetStyleBaseWidget : public TViewStyled<UWidget> {
public:
    virtual void SynchronizeProperties();
    void SetLockSize(FVector2D Size);

    // Lets a view that binds one handler to several controls tell them apart.
    QString EventKey;
    // A fixed width and height; a side of 0 or less is free.
    FVector2D LockSize;

protected:
    // Draws what follows smoothly, and dimmed when the control takes no input.
    void PreparePainter(QPainter& Painter, bool bDimmed = false) const;
};

int MeasureText(const QFont& Font, const QString& Text);
// One line, vertically centred, ending in an ellipsis when it does not fit.
void PaintText(QPainter& Painter, const QRect& Area, const QString& Text, const QFont& Font, const FLinearColor& Color,
               Qt::Alignment Horizontal = Qt::AlignLeft);
