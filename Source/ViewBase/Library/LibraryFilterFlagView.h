#pragma once

#include "ModuleBase/Library/LibraryRecords.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"
#include "ViewBase/Widget/Buttons.h"

class UVerticalBox;
class ULibraryView;

// A caption, a brand or a value of the flag popup.
class ULibraryFilterFlagTitleWidget : public UButtonTextWidget {
public:
    ULibraryFilterFlagTitleWidget();

    bool bFlagValue = true;
};

// Narrows a class by one brand and one value of each further parameter; every pick applies at once.
class ULibraryFilterFlagView : public UBasePopupView {
public:
    ULibraryFilterFlagView();

    // Builds the sections when the page shows another class than before, then shows the page's choice.
    void ShowView(ULibraryView* Page, const std::vector<QString>& Brands, const StringMap<QString>& Flags);

    UVerticalBox* const VCBPanel;
    UButtonBaseWidget* const BTNClear;
    FText BrandTitleName{"LibraryFilter", "Brand", "品牌"};

protected:
    void NativeClose() override;

private:
    void BuildSections(const FLibraryClass& Class, const FLibraryClassData& Catalogue);
    void TitleOnClick(UButtonBaseWidget* Button);
    void ClearOnClick();
    void RefreshSelection();
    void Apply();

    QPointer<ULibraryView> OwnView;
    // Compared by identity only; weak, so that a reloaded catalogue cannot pass for it.
    std::weak_ptr<FLibraryClass> BuiltClass;
    std::vector<QString> SelectedBrands;
    StringMap<QString> SelectedFlags;
    std::vector<ULibraryFilterFlagTitleWidget*> BrandButtons;
    StringMap<std::vector<ULibraryFilterFlagTitleWidget*>> ValueButtons;
};
