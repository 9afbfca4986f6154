#pragma once

#include "ViewBase/List/BaseItemView.h"

class UCenterFile;
class UImage;
class UTextBlock;
class UButtonBottomTextWidget;

// A solution file of the user centre as a tile: its logo, name and date, and the button that opens it. A double
// click opens it too.
class UUserFileItemView : public UBaseItemView {
public:
    UUserFileItemView();

protected:
    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void NoticeDoubleClick() override { _Work(); }

private:
    void _Work() const;
    void _ShowLogo(const UCenterFile& File);

    UImage* IMGLogo;
    UTextBlock* TBKName;
    UTextBlock* TBKDate;
    UButtonBottomTextWidget* BTNWork;
};
