#pragma once

#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/List/BaseItemView.h"
#include "ViewBase/Param/ParamValueNotice.h"

#include <map>

class UButtonBaseWidget;
class UConfirmView;
class UImage;
class UMenuListView;
class UParamValueBoolView;
class UParamValueFloatComboView;
class UParamValueFloatDirectView;
class UParamValueFloatView;
class UParamValueSizeView;
class UParamValueStringView;
class UPhotoCameraObject;
class UPhotoView;
class UProgressView;
class UTextBlock;
class UTilePanelWidget;
class UVerticalBox;
class UWidgetSwitcher;

// A saved view as a tile with its picture and name, or the last tile, which adds the current view.
class UPhotoObjectView : public UBaseItemView {
public:
    UPhotoObjectView();

    // Shows the camera's thumbnail, and draws it first when there is none.
    void UpdateIcon();
    void UpdateName();
    UPhotoCameraObject* GetCamera() const { return OwnCamera.get(); }

    UImage* IMGIcon;
    UBorder* BDRName;
    UTextBlock* TBKName;
    FText NewAddName{"PhotoView", "NewAddName", "相机"};

    void SetStyleState(bool bHovered, bool bSelected) override;

protected:
    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void NativeOnItemSelectionChanged(bool bSelected) override;
    void CustomClick() override;
    void RightClick() override;

private:
    // The tick of a camera chosen for output.
    UBorder* const BDRChosen;
    std::shared_ptr<UPhotoCameraObject> OwnCamera;
    QPointer<UTilePanelWidget> OwnPanel;
    QPointer<UPhotoView> OwnView;
};

// Pictures of the scene: the output options, the saved views to take them from, and the output button. While the
// photo job runs a progress popup shows how far it has come, and a dialog tells how it ended.
class UPhotoView : public UBasePageView, public IParamValueNotice {
public:
    UPhotoView();

    void NoticeValueLinkage(const QString& ParamKey, UBaseParamValueView* View) override;
    void OutputOnClick();
    void TaskProcessOnCall(float Progress, const QString& Text);
    void ShowRightMenu(UPhotoObjectView* Tile);
    // The tiles again from the photo manager's list, as when the page is shown.
    void RefreshCameras() { NativeShow(); }

    UParamValueFloatDirectView* PV_Mode;
    UButtonBaseWidget* BTNOutput;
    UWidgetSwitcher* WSTSetting;
    UVerticalBox* VCBImage;
    UVerticalBox* VCBPanorama;
    UParamValueFloatComboView* PV_I_ResolutionType;
    UParamValueSizeView* PV_I_Resolution;
    UParamValueBoolView* PV_I_Lock;
    UParamValueFloatComboView* PV_I_ResType;
    UParamValueStringView* PV_P_Name;
    UParamValueStringView* PV_P_Note;
    UParamValueFloatComboView* PV_P_ResolutionType;
    UParamValueFloatView* PV_P_Thread;
    UTilePanelWidget* TLVList;

    float ParamTitleWidth = 70;
    std::map<int, FText> ErrorMessage;
    FText ScreenshotProgressTitle{"PhotoView", "ScreenshotProgress", "正在输出效果图"};
    FText PanoramaProgressTitle{"PhotoView", "PanoramaProgress", "正在生成全景图"};
    QPointer<UProgressView> ProgressView;

protected:
    void NativeInit() override;
    void NativeShow() override;
    void NativeClose() override;

private:
    void RightMenuOnCallback(UMenuListView& Menu);
    void RenameCallback(UConfirmView& Confirm, bool& bClose);
    void OutputConfirmOnCallback(UConfirmView& Confirm, bool& bClose);
    void TaskConfirmOnCallback(UConfirmView& Confirm, bool& bClose);
};
