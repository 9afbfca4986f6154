#pragma once

#include "Platform/UI/Caption.h"
#include "Platform/UI/UserWidget.h"

class UBorder;
class UImage;
class UTextBlock;

// The heading of a group. A click folds the group away, and another brings it back.
class UFoldTabView : public UUserWidget {
public:
    static inline const QString LayoutPath = "/VeloraCanvasLogic/ViewBase/Common/FoldTab/BP_FoldTabView";

    UFoldTabView();

    void SetTitle(const FCaption& Title);
    void SetFoldWidget(UWidget* Widget);

    // Read by SetFoldWidget.
    bool bDefaultFold = false;

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;
    void NativeOnMouseEnter() override;
    void NativeOnMouseLeave() override;

private:
    void _SetFolded(bool bFolded);

    UImage* IMGFoldSign;
    UTextBlock* TBKName;
    UBorder* IMGBackground;
    QPointer<UWidget> FoldWidget;
};
