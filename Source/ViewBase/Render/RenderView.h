#pragma once

#include "ViewBase/Param/BaseParamValuePageView.h"
#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

class UAnglePanelWidget;
class UBorder;
class UImage;
class URenderView;
class UResourceLoadBase;
class UWrapBox;
struct FEnvironmentSkyTextureSetting;

// One sky to choose, as a tile with its picture; a click makes it the scene's sky.
class URenderSkyTextureView : public UUserWidget {
public:
    URenderSkyTextureView();

    // False without a row or a parameter to write.
    bool Init(URenderView* Page, int InIndex, const FEnvironmentSkyTextureSetting* Row,
              const std::shared_ptr<FParamValueBase>& Param);
    void UpdateIcon(UResourceLoadBase& Request);
    // The colour of the chosen or plain state.
    void _SetStyleState();

    int GetIndex() const { return Index; }
    bool bSelect = false;

    UBorder* BDRBackground;
    UImage* IMGIcon;
    FStyleColorMap ColorMap;

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;
    void NativeOnMouseEnter() override;
    void NativeOnMouseLeave() override;

private:
    void Paint(EViewStyleStateType State);

    int Index = -1;
    std::shared_ptr<FParamValueBase> SkyTextureIndexParam;
    QPointer<URenderView> OwnView;
    bool bPressed = false;
};

// The environment of the scene: render quality, the sky's picture, sky light, sun and exposure. Each group's switch
// shows or hides the rest of its group; the skies are tiles below their switch, and two dials turn the sun.
class URenderView : public UBaseParamValuePageView {
public:
    URenderView();

    // The tile of the SkyTextureIndex value is the only one chosen.
    void UpdateSkyTextureSelect();
    void NoticeValueLinkage(const QString& ParamKey, UBaseParamValueView* View) override;

    std::vector<URenderSkyTextureView*> SkyTextureViewList;
    UWrapBox* SkyTexturePanel = nullptr;
    UAnglePanelWidget* SunPitchAngle = nullptr;
    UAnglePanelWidget* SunYawAngle = nullptr;

    QString SkyTextureKey;
    std::shared_ptr<FParamValueBase> SkyTextureIndexParam;
    QString SkyKey;
    QStringList SkyKeyList;
    QString SunKey;
    QStringList SunKeyList;
    QString ExposureKey;
    QStringList ExposureKeyList;
    QString SunPitchKey;
    QString SunYawKey;

protected:
    void NativeInit() override;
    void NativeShow() override;
    void NeedInsertPanelView(const QString& ParamKey, UBaseParamValueView* View) override;

private:
    UAnglePanelWidget* InsertDial(const QString& Key, const QString& Name, bool bPitch);
};
