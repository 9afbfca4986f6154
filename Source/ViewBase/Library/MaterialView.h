#pragma once

#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"
#include "ViewBase/List/BaseItemView.h"

class UElementMaterialObject;
class UImage;
class UMenuListView;
class UResourceLoadBase;
class UTextBlock;
class UTilePanelWidget;
class UTriggerTipWidget;

// The materials that the scene uses. A click picks one up to paint with; its menu keeps it among the designer's
// materials or deletes it from the scene.
class UMaterialView : public UBasePageView {
public:
    UMaterialView();

    // Follows the element module's list.
    void LoadSceneMaterial();
    // Keeps a material among the designer's own; nothing is sent without the script's description of it.
    static void CollectMaterial(int MaterialID);
    // Deletes it as one undo step, and ends a pick-up of it.
    static void DeleteMaterial(int MaterialID);

    UTilePanelWidget* const TLVList;

protected:
    void NativeInit() override;
    void NativeShow() override;
    void NativeClose() override;
};

class UMaterialObjectView : public UBaseItemView {
public:
    UMaterialObjectView();

    bool HasPicture() const;

protected:
    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void CustomClick() override;
    void RightClick() override;

private:
    void IconOnLoad(UResourceLoadBase& Request);
    void InfoOnShow(UBasePopupView* Popup);
    static void MenuListOnCallback(UMenuListView& Menu);

    UImage* IMGIcon;
    UTextBlock* TBKName;
    UTriggerTipWidget* TTPInfo;
    std::shared_ptr<UElementMaterialObject> OwnObject;
};

// The name and picture of a scene material, beside the pointer.
class UMaterialInfoView : public UBasePopupView {
public:
    UMaterialInfoView();

    void InitShow(const std::shared_ptr<UElementMaterialObject>& Material, const UImage* Icon);

    UImage* const IMGIcon;
    UTextBlock* const TBKName;
};
