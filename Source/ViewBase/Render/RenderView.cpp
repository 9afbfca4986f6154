#include "ViewBase/Render/RenderView.h"

#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceAsset.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Image.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/Widget/AnglePanelWidget.h"

#include <QMouseEvent>

namespace {

constexpr int TileSize = 64;

QString KeyOf(const ParamValuePtr& Param)
{
    return Param ? Param->GetKey(true) : QString();
}

FStyleColorMap SkyTileColors()
{
    return {{EViewStyleStateType::Normal, {0, 0, 0, 0}},
            {EViewStyleStateType::NormalHover, {0.07F, 0.47F, 0.96F, 1}},
            {EViewStyleStateType::SelectHover, {0.05F, 0.37F, 0.75F, 1}},
            {EViewStyleStateType::Select, {0.06F, 0.42F, 0.87F, 1}}};
}

int RoundedIndex(const FParamValueBase* Param)
{
    const auto* Float = dynamic_cast<const FParamValueFloat*>(Param);
    return Float ? static_cast<int>(std::floor(Float->Value + 0.5F)) : -1;
}

} // namespace

URenderSkyTextureView::URenderSkyTextureView()
    : BDRBackground(new UBorder(FBrush::Themed("Field", "Clear", "Radius"))),
      IMGIcon(new UImage),
      ColorMap(SkyTileColors())
{
    IMGIcon->SetFit(EImageFit::Cover);
    Column{Fill{BDRBackground}}.AttachTo(this);
    Column{Fill{IMGIcon}}.Padding(3).AttachTo(BDRBackground);
    setFixedSize(TileSize, TileSize);
    setCursor(Qt::PointingHandCursor);
    Paint(EViewStyleStateType::Normal);
}

bool URenderSkyTextureView::Init(URenderView* Page, int InIndex, const FEnvironmentSkyTextureSetting* Row,
                                 const std::shared_ptr<FParamValueBase>& Param)
{
    if (!Row)
        return false;
    SkyTextureIndexParam = Param;
    if (!Param) {
        Log(ELogLevel::Error, InIndex);
        return false;
    }
    OwnView = Page;
    Index = InIndex;
    setObjectName(QString("SkyTexture:%1").arg(Index));
    if (UResourceModule* Resources = UResourceModule::Get())
        Resources->Load(EResourceKind::Asset, Row->IconPath).Bind(this, &URenderSkyTextureView::UpdateIcon);
    return true;
}

void URenderSkyTextureView::UpdateIcon(UResourceLoadBase& Request)
{
    const FResourceAsset Asset = Request.GetAsset();
    if (std::holds_alternative<std::monostate>(Asset)) {
        Log(ELogLevel::Error, Request.GetLoadPath());
        return;
    }
    std::shared_ptr<const UTexture2D> Texture;
    if (const auto* Picture = std::get_if<std::shared_ptr<UTexture2D>>(&Asset))
        Texture = *Picture;
    // A sky is a material: its panorama shows what it looks like.
    else if (const auto* Material = std::get_if<std::shared_ptr<UMaterialInterface>>(&Asset); Material && *Material)
        Texture = (*Material)->GetModel().BaseColorTexture;
    IMGIcon->SetPicture(Texture ? FPicture(Texture->ToImage()) : FPicture());
}

void URenderSkyTextureView::Paint(EViewStyleStateType State)
{
    const auto Found = ColorMap.find(State);
    if (Found == ColorMap.end()) {
        Log(ELogLevel::Error, EnumName(State));
        return;
    }
    BDRBackground->SetBrushColor(Found->second);
}

void URenderSkyTextureView::_SetStyleState()
{
    Paint(bSelect ? EViewStyleStateType::Select : EViewStyleStateType::Normal);
}

void URenderSkyTextureView::NativeOnMouseEnter()
{
    Paint(bSelect ? EViewStyleStateType::SelectHover : EViewStyleStateType::NormalHover);
}

void URenderSkyTextureView::NativeOnMouseLeave()
{
    _SetStyleState();
}

bool URenderSkyTextureView::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    if (Event.button() == Qt::LeftButton && OwnView) {
        // The press previews the other state.
        Paint(bSelect ? EViewStyleStateType::NormalHover : EViewStyleStateType::SelectHover);
        bPressed = true;
    }
    return true;
}

bool URenderSkyTextureView::NativeOnMouseButtonUp(const QMouseEvent& Event)
{
    if (!bPressed || !rect().contains(Event.position().toPoint()))
        return true;
    Paint(bSelect ? EViewStyleStateType::SelectHover : EViewStyleStateType::NormalHover);
    if (auto* Param = dynamic_cast<FParamValueFloat*>(SkyTextureIndexParam.get())) {
        Param->Value = static_cast<float>(Index);
        Param->FireValueApply();
    }
    if (OwnView)
        OwnView->UpdateSkyTextureSelect();
    bPressed = false;
    return true;
}

URenderView::URenderView()
{
    Title = FText{"RenderView", "Title", "渲染设置"};
    Icon = "sun";
    TitleWidth = 90;
    Column{Fill{new UScrollBox(VCBParamPanel)}}.Padding(Style::Grid()).AttachTo(this);
    bCanResize = true;
    FirstShowSize = {340, 640};
}

void URenderView::NativeInit()
{
    const UEnvironmentModule* Environment = UEnvironmentModule::Get();
    if (!Environment) {
        Log(ELogLevel::Error, "no environment");
        return;
    }
    const UEnvironmentModule& E = *Environment;
    SkyTextureKey = KeyOf(E.EnableSkyTexture);
    SkyTextureIndexParam = E.SkyTextureIndex;
    SkyKey = KeyOf(E.EnableSky);
    SkyKeyList = {KeyOf(E.SkyColor), KeyOf(E.SkyIntensity), KeyOf(E.SkyBounce)};
    SunKey = KeyOf(E.EnableSun);
    SunKeyList = {KeyOf(E.SunShadow),      KeyOf(E.SunIntensity), KeyOf(E.SunBounce), KeyOf(E.SunColor),
                  KeyOf(E.SunTemperature), KeyOf(E.SunPitch),     KeyOf(E.SunYaw)};
    ExposureKey = KeyOf(E.EnableExposure);
    ExposureKeyList = {KeyOf(E.AutoExposure), KeyOf(E.ExposureCompensation)};
    SunPitchKey = KeyOf(E.SunPitch);
    SunYawKey = KeyOf(E.SunYaw);
    InsertPanelKeyList = {SkyTextureKey, SunPitchKey, SunYawKey};
    BuildParamValueList({E.LightQuality, E.Percentage,   E.Sharpen,        E.LowRender,    E.EnableSkyTexture,
                         E.EnableSky,    E.SkyColor,     E.SkyIntensity,   E.SkyBounce,    E.EnableSun,
                         E.SunShadow,    E.SunIntensity, E.SunBounce,      E.SunColor,     E.SunTemperature,
                         E.SunPitch,     E.SunYaw,       E.EnableExposure, E.AutoExposure, E.ExposureCompensation});
    bNoticeEnable = true;
}

void URenderView::NativeShow()
{
    UpdateAllValue();
    for (const QString& Key : {SkyTextureKey, SkyKey, SunKey, ExposureKey})
        if (UBaseParamValueView* View = FindParamValueView(Key))
            NoticeValueLinkage(Key, View);
    UpdateSkyTextureSelect();
}

void URenderView::UpdateSkyTextureSelect()
{
    const int Chosen = RoundedIndex(SkyTextureIndexParam.get());
    for (std::size_t Position = 0; Position < SkyTextureViewList.size(); ++Position) {
        URenderSkyTextureView* Tile = SkyTextureViewList[Position];
        Tile->bSelect = static_cast<int>(Position) == Chosen;
        Tile->_SetStyleState();
    }
}

UAnglePanelWidget* URenderView::InsertDial(const QString& Key, const QString& Name, bool bPitch)
{
    auto* Editor = dynamic_cast<UParamValueFloatView*>(FindParamValueView(Key));
    auto* Dial = InsertWidgetView<UAnglePanelWidget>(Name, QMargins(static_cast<int>(TitleWidth) + 20, 0, 0, 0));
    if (!Editor || !Dial) {
        Log(ELogLevel::Error, Key);
        return Dial;
    }
    // The elevation runs over the upper half from the horizon on the left to the one on the right; the rotation
    // goes all the way round.
    if (bPitch) {
        Dial->PanelType = 5;
        Dial->ValueRange = {0, 180};
        Dial->PanelSize = {120, 66};
    } else {
        Dial->PanelType = 0;
        Dial->ValueRange = {0, 360};
        Dial->AngleLoop = true;
        Dial->PanelSize = {96, 96};
    }
    Dial->setObjectName(Name);
    Dial->SynchronizeProperties();
    Dial->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Editor->SetAnglePanel(Dial);
    return Dial;
}

void URenderView::NeedInsertPanelView(const QString& ParamKey, UBaseParamValueView* /*View*/)
{
    if (ParamKey == SkyTextureKey) {
        if (!SkyTextureIndexParam) {
            Log(ELogLevel::Error, "no sky index");
            return;
        }
        SkyTexturePanel = InsertWidgetView<UWrapBox>("SkyTexture", ValuePadding);
        SkyTextureViewList.clear();
        if (!SkyTexturePanel)
            return;
        const UEnvironmentModule* Environment = UEnvironmentModule::Get();
        for (int Row = 0; Environment && Row < std::ssize(Environment->SkyTextureRows); ++Row) {
            auto* Tile = new URenderSkyTextureView;
            if (Tile->Init(this, Row, &Environment->SkyTextureRows[Row], SkyTextureIndexParam)) {
                SkyTexturePanel->AddChild(Tile);
                SkyTextureViewList.push_back(Tile);
            } else {
                delete Tile;
            }
        }
    } else if (ParamKey == SunPitchKey) {
        SunPitchAngle = InsertDial(ParamKey, "SunPitch", true);
    } else if (ParamKey == SunYawKey) {
        SunYawAngle = InsertDial(ParamKey, "SunYaw", false);
    }
}

void URenderView::NoticeValueLinkage(const QString& ParamKey, UBaseParamValueView* View)
{
    const auto* Switch = dynamic_cast<UParamValueBoolView*>(View);
    const bool bOn = Switch && Switch->ShowValue;
    const auto Show = [&](const QStringList& Keys) {
        for (const QString& Key : Keys)
            if (UBaseParamValueView* Editor = FindParamValueView(Key))
                Editor->SetShown(bOn);
    };
    if (ParamKey == SkyTextureKey) {
        if (SkyTexturePanel)
            SkyTexturePanel->SetShown(bOn);
    } else if (ParamKey == SkyKey) {
        Show(SkyKeyList);
    } else if (ParamKey == SunKey) {
        for (UAnglePanelWidget* Dial : {SunPitchAngle, SunYawAngle})
            if (Dial)
                Dial->SetShown(bOn);
        Show(SunKeyList);
    } else if (ParamKey == ExposureKey) {
        Show(ExposureKeyList);
    }
}
