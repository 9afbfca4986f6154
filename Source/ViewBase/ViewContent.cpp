#include "ViewBase/ViewContent.h"

#include "ViewBase/Center/ShareViews.h"
#include "ViewBase/Center/SolutionSaveView.h"
#include "ViewBase/Center/UserSearchDirView.h"
#include "ViewBase/Center/UserView.h"
#include "ViewBase/ColorPanel/ColorPanelView.h"
#include "ViewBase/Design/DesignViewportView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/Page/FoldTabView.h"
#include "ViewBase/Framework/Popup/ProgressView.h"
#include "ViewBase/Framework/ViewRegistry.h"
#include "ViewBase/Home/HomeBrushView.h"
#include "ViewBase/Home/HomePopups.h"
#include "ViewBase/Home/HomeViewportView.h"
#include "ViewBase/Library/BaseElementView.h"
#include "ViewBase/Library/CustomView.h"
#include "ViewBase/Library/LibraryFilterFlagView.h"
#include "ViewBase/Library/LibraryPopups.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/Library/MaterialView.h"
#include "ViewBase/Outline/OutlineView.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/Photo/PhotoView.h"
#include "ViewBase/Property/PropertyViews.h"
#include "ViewBase/Render/RenderView.h"
#include "ViewBase/Scene/SceneViewportPopups.h"
#include "ViewBase/Scene/SceneViewportView.h"
#include "ViewBase/Setting/SettingView.h"
#include "ViewBase/Video/VideoViewLayout.h"

void RegisterViewContent()
{
    RegisterLayout<UConfirmView>(GetLayoutPath(EViewPopupType::Confirm));
    RegisterLayout<UMenuListView>(GetLayoutPath(EViewPopupType::MenuList));
    RegisterLayout<UProgressView>(GetLayoutPath(EViewPopupType::Progress));
    RegisterLayout<USolutionSaveView>(GetLayoutPath(EViewPopupType::SolutionSave));

    RegisterLayout<UUserView>(GetLayoutPath(EViewPageType::User));
    RegisterLayout<UUserSearchDirView>(GetLayoutPath(EViewPopupType::UserSearchDir));
    RegisterLayout<UShareView>(GetLayoutPath(EViewPageType::Share));
    RegisterLayout<UShareConfirmView>(GetLayoutPath(EViewPopupType::ShareConfirm));
    RegisterLayout<ULibraryView>(GetLayoutPath(EViewPageType::Library));
    RegisterLayout<ULibraryFilterFlagView>(GetLayoutPath(EViewPopupType::LibraryFilterFlag));
    RegisterLayout<ULibraryFavoriteWorkView>(GetLayoutPath(EViewPopupType::LibraryFavoriteWork));
    RegisterLayout<ULibraryInfoView>(GetLayoutPath(EViewPopupType::LibraryInfo));
    RegisterLayout<UMaterialView>(GetLayoutPath(EViewPageType::Material));
    RegisterLayout<UBaseElementView>(GetLayoutPath(EViewPageType::BaseElement));
    RegisterLayout<UCustomView>(GetLayoutPath(EViewPageType::Custom));
    RegisterLayout<UMaterialInfoView>(GetLayoutPath(EViewPopupType::MaterialInfo));
    RegisterLayout<USettingView>(GetLayoutPath(EViewPageType::Setting));
    RegisterLayout<UColorPanelView>(GetLayoutPath(EViewPageType::ColorPanel));
    RegisterLayout<URenderView>(GetLayoutPath(EViewPageType::Render));
    RegisterLayout<UPhotoView>(GetLayoutPath(EViewPageType::Photo));
    RegisterLayout<UVideoViewLayout>(GetLayoutPath(EViewPageType::Video));

    RegisterLayout<UFoldTabView>(UFoldTabView::LayoutPath);
    RegisterLayout<UParamValueBoolView>(UParamValueBoolView::LayoutPath);
    RegisterLayout<UParamValueFloatView>(UParamValueFloatView::LayoutPath);
    RegisterLayout<UParamValueFloatComboView>(UParamValueFloatComboView::LayoutPath);
    RegisterLayout<UParamValueFloatDirectView>(UParamValueFloatDirectView::LayoutPath);
    RegisterLayout<UParamValueSizeView>(UParamValueSizeView::LayoutPath);
    RegisterLayout<UParamValueVectorView>(UParamValueVectorView::LayoutPath);
    RegisterLayout<UParamValueColorView>(UParamValueColorView::LayoutPath);
    RegisterLayout<UParamValueStringView>(UParamValueStringView::LayoutPath);

    RegisterLayout<UOutlineView>(GetLayoutPath(EViewPageType::Outline));

    RegisterLayout<UHomeBrushView>(GetLayoutPath(EViewPageType::HomeBrush));
    RegisterLayout<UHomeViewportView>(GetLayoutPath(EInputWorkType::Home));
    RegisterLayout<UHomeSpeedView>(GetLayoutPath(EViewPopupType::HomeSpeed));
    RegisterLayout<UHomeLayerView>(GetLayoutPath(EViewPopupType::HomeLayer));
    RegisterLayout<UHomeShowView>(GetLayoutPath(EViewPopupType::HomeShow));

    RegisterLayout<USceneViewportView>(GetLayoutPath(EInputWorkType::Scene));
    RegisterLayout<UGizmoLockView>(GetLayoutPath(EViewPopupType::GizmoLock));
    RegisterLayout<UCameraInfoView>(GetLayoutPath(EViewPopupType::CameraInfo));
    RegisterLayout<URoamSpeedView>(GetLayoutPath(EViewPopupType::RoamSpeed));
    RegisterLayout<URoamTypeView>(GetLayoutPath(EViewPopupType::RoamType));
    RegisterLayout<UScenePropertyView>(GetLayoutPath(EViewPageType::SceneProperty));
    RegisterLayout<UHomePropertyView>(GetLayoutPath(EViewPageType::HomeProperty));

    RegisterLayout<UDesignViewportView>(GetLayoutPath(EInputWorkType::Design));
}
