#include "ViewBase/ColorPanel/ColorPanelView.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Reflection.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/ColorSpace.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/Widget/Controls.h"

#include <QPainter>

namespace {

constexpr int SwatchCount = 30;
constexpr float SwatchHueStep = 12;
constexpr int SwatchSide = 17;
constexpr int WheelSide = 168;
constexpr int BarWidth = 96;
constexpr float NumberTitleWidth = 30;
constexpr float HexTitleWidth = 40;
// Smaller changes of a channel are no change.
constexpr float ChannelTolerance = 0.0001f;
constexpr double ShortestMove = 0.1;

const FText GroupColor{"ColorPanel", "GroupColor", "颜色"};

template <class Param, class Value>
std::shared_ptr<Param> NewParam(const char* Key, const char* Name, Value Initial)
{
    return std::make_shared<Param>(GroupColor, FText{"ColorPanel", Key, Name}, Initial);
}

bool Differs(const FLinearColor& A, const FLinearColor& B)
{
    return std::abs(A.R - B.R) >= ChannelTolerance || std::abs(A.G - B.G) >= ChannelTolerance ||
           std::abs(A.B - B.B) >= ChannelTolerance || std::abs(A.A - B.A) >= ChannelTolerance;
}

std::uint8_t ToLinearByte(float Channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(Channel, 0.0f, 1.0f) * 255));
}

LayoutItem NumberRow(UParamValueFloatView* Editor, UGradientBar* Bar)
{
    return Row{Fill{Editor}, Align{Qt::AlignVCenter, new USizeBox({BarWidth, 0}, Bar)}}.Spacing(Style::Grid());
}

} // namespace

UColorPanelColorElement::UColorPanelColorElement()
{
    setFixedSize(SwatchSide, SwatchSide);
    setCursor(Qt::PointingHandCursor);
    ColorMap = {{EViewStyleStateType::Normal, Colors::Transparent},
                {EViewStyleStateType::NormalHover, Style::Color("TextSoft")},
                {EViewStyleStateType::SelectHover, Style::Color("Accent")},
                {EViewStyleStateType::Select, Style::Color("Accent")}};
    SetStyleState(false, false);
}

void UColorPanelColorElement::SetStyleState(bool bHovered, bool bPressedNow)
{
    const FLinearColor* Color = FindValue(ColorMap, GetStyleState(bHovered, bPressedNow));
    if (!Color)
        return Log(ELogLevel::Error, "no swatch colour", EnumName(GetStyleState(bHovered, bPressedNow)));
    BorderColor = *Color;
    update();
}

bool UColorPanelColorElement::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    if (Event.buttons().testFlag(Qt::LeftButton)) {
        SetStyleState(true, true);
        bPressed = true;
    }
    return true;
}

bool UColorPanelColorElement::NativeOnMouseButtonUp(const QMouseEvent& /*Event*/)
{
    SetStyleState(true, false);
    if (OwnerPanel)
        OwnerPanel->SetShowColor(SwatchColor, false);
    bPressed = false;
    return true;
}

void UColorPanelColorElement::NativeOnMouseEnter()
{
    SetStyleState(true, false);
}

void UColorPanelColorElement::NativeOnMouseLeave()
{
    SetStyleState(false, false);
}

void UColorPanelColorElement::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::Antialiasing);
    const QRectF Area = QRectF(rect()).adjusted(1, 1, -1, -1);
    Painter.setPen(QPen(BorderColor.ToQColor(), 2));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRoundedRect(Area, 4, 4);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(SwatchColor.ToQColor());
    Painter.drawRoundedRect(Area.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
}

UColorPanelView::UColorPanelView()
    : ValueR(new UParamValueFloatView),
      ValueG(new UParamValueFloatView),
      ValueB(new UParamValueFloatView),
      ValueH(new UParamValueFloatView),
      ValueS(new UParamValueFloatView),
      ValueV(new UParamValueFloatView),
      IMGSignR(new UGradientBar),
      IMGSignG(new UGradientBar),
      IMGSignB(new UGradientBar),
      IMGSignH(new UGradientBar),
      IMGSignS(new UGradientBar),
      IMGSignV(new UGradientBar),
      Value16Linear(new UParamValueStringView),
      Value16RGB(new UParamValueStringView),
      BDRColorWheel(new UHueWheel),
      WRBColorList(new UWrapBox(Style::Grid(0.25))),
      BTNConfirm(Controls::PrimaryButton({"ColorPanel", "Confirm", "确定"})),
      BTNCancel(Controls::PlainButton({"ColorPanel", "Cancel", "取消"})),
      ParamR(NewParam<FParamValueFloat>("Red", "红", 0.0f)),
      ParamG(NewParam<FParamValueFloat>("Green", "绿", 0.0f)),
      ParamB(NewParam<FParamValueFloat>("Blue", "蓝", 0.0f)),
      ParamH(NewParam<FParamValueFloat>("Hue", "色相", 0.0f)),
      ParamS(NewParam<FParamValueFloat>("Saturability", "饱和", 0.0f)),
      ParamV(NewParam<FParamValueFloat>("Value", "明度", 0.0f)),
      Param16Linear(NewParam<FParamValueString>("16Linear", "线性值", QString())),
      Param16sRGB(NewParam<FParamValueString>("16sRGB", "sRGB", QString()))
{
    for (UBaseParamValueView* Editor : std::initializer_list<UBaseParamValueView*>{
             ValueR, ValueG, ValueB, ValueH, ValueS, ValueV, Value16Linear, Value16RGB})
        Editor->bCanBack = false;
    IMGSignH->SetHueSpectrum(true);
    BDRColorWheel->setFixedSize(WheelSide, WheelSide);

    Column{
        Row{Stretch{}, BDRColorWheel, Stretch{}},
        Row{Fill{Value16Linear}, Fill{Value16RGB}}.Spacing(Style::Grid()),
        Column{NumberRow(ValueR, IMGSignR), NumberRow(ValueG, IMGSignG), NumberRow(ValueB, IMGSignB),
               NumberRow(ValueH, IMGSignH), NumberRow(ValueS, IMGSignS), NumberRow(ValueV, IMGSignV)}
            .Spacing(Style::Grid(0.5)),
        WRBColorList,
        Row{Stretch{}, BTNCancel, BTNConfirm},
    }
        .Padding(Style::Grid(2))
        .AttachTo(this);
    setFixedWidth(Style::Grid(40));
}

void UColorPanelView::NativeInit()
{
    const std::vector<ParamValuePtr> Params{ParamR, ParamG, ParamB, ParamH, ParamS, ParamV, Param16Linear, Param16sRGB};
    for (const ParamValuePtr& Param : Params)
        Param->OnValueApply.Bind(this, &UColorPanelView::ParamOnChange);
    for (const auto& Channel : {ParamR, ParamG, ParamB, ParamS, ParamV})
        ParamSettingRegistry::Register(*Channel, {ParamSetting::Limit(0, 1, 3)});
    ParamSettingRegistry::Register(*ParamH, {ParamSetting::Limit(0, 359, 1)});

    BDRColorWheel->OnPress = [this](const QMouseEvent&) { return OnMouseDownEvent(); };
    BTNConfirm->EventKey = "Confirm";
    BTNCancel->EventKey = "Cancel";
    BTNConfirm->OnClickEvent.Bind(this, &UColorPanelView::ButtonOnClick);
    BTNCancel->OnClickEvent.Bind(this, &UColorPanelView::ButtonOnClick);

    for (int Index = 0; Index < SwatchCount; ++Index) {
        auto* Swatch = WRBColorList->AddChild(new UColorPanelColorElement);
        Swatch->OwnerPanel = this;
        Swatch->SwatchColor = ColorSpace::HsvToLinear({.H = Index * SwatchHueStep, .S = 1, .V = 1});
    }

    ValueR->SetParamValueList({ParamR});
    ValueG->SetParamValueList({ParamG});
    ValueB->SetParamValueList({ParamB});
    ValueH->SetParamValueList({ParamH});
    ValueS->SetParamValueList({ParamS});
    ValueV->SetParamValueList({ParamV});
    Value16Linear->SetParamValueList({Param16Linear});
    Value16RGB->SetParamValueList({Param16sRGB});
}

void UColorPanelView::NativeShow()
{
    bConfirm = false;
    const std::pair<UBaseParamValueView*, ParamValuePtr> Editors[] = {{ValueR, ParamR},
                                                                      {ValueG, ParamG},
                                                                      {ValueB, ParamB},
                                                                      {ValueH, ParamH},
                                                                      {ValueS, ParamS},
                                                                      {ValueV, ParamV},
                                                                      {Value16Linear, Param16Linear},
                                                                      {Value16RGB, Param16sRGB}};
    for (const auto& [Editor, Param] : Editors)
        Editor->InitView(this, Param->Name, Param->Type == EParamValueType::String ? HexTitleWidth : NumberTitleWidth,
                         {Param});
}

void UColorPanelView::NativeClose()
{
    if (!ColorCallback.IsBound())
        return;
    const FColorCallback Callback = std::exchange(ColorCallback, {});
    Callback.ExecuteIfBound(bConfirm ? ShowColor : OpenColor, bConfirm ? Confirmed : Restored);
}

UColorPanelView::FColorCallback& UColorPanelView::SetColor(const FLinearColor& Color)
{
    if (ColorCallback.IsBound()) {
        const FColorCallback Previous = std::exchange(ColorCallback, {});
        Previous.ExecuteIfBound(OpenColor, Restored);
    }
    ColorCallback.Unbind();
    OpenColor = Color;
    SetShowColor(Color, true);
    return ColorCallback;
}

void UColorPanelView::SetShowColor(const FLinearColor& Color, bool bForce)
{
    if (!bForce && !Differs(Color, ShowColor))
        return;
    bColorUpdating = true;
    ShowColor = Color;
    const FHsvColor Hsv = ColorSpace::LinearToHsv(Color);
    ParamR->SetValue(Color.R);
    ParamG->SetValue(Color.G);
    ParamB->SetValue(Color.B);
    ParamH->SetValue(Hsv.H);
    ParamS->SetValue(Hsv.S);
    ParamV->SetValue(Hsv.V);
    const FColor Linear{.B = ToLinearByte(Color.B), .G = ToLinearByte(Color.G), .R = ToLinearByte(Color.R)};
    Param16Linear->SetValue(ColorSpace::ToHexRgb(Linear));
    Param16sRGB->SetValue(ColorSpace::ToHexRgb(Color.ToSrgb()));
    for (UBaseParamValueView* Editor : std::initializer_list<UBaseParamValueView*>{
             ValueR, ValueG, ValueB, ValueH, ValueS, ValueV, Value16Linear, Value16RGB})
        Editor->RefreshShowValue(true);

    const double PickRadius = BDRColorWheel->width() * 0.5 * Hsv.S;
    const double Hue = glm::radians(static_cast<double>(Hsv.H));
    BDRColorWheel->SetPickOffset({std::cos(Hue) * PickRadius, std::sin(Hue) * PickRadius});

    const auto Opaque = [](float R, float G, float B) { return FLinearColor{R, G, B, 1}; };
    IMGSignR->SetColors(Opaque(0, Color.G, Color.B), Opaque(1, Color.G, Color.B));
    IMGSignG->SetColors(Opaque(Color.R, 0, Color.B), Opaque(Color.R, 1, Color.B));
    IMGSignB->SetColors(Opaque(Color.R, Color.G, 0), Opaque(Color.R, Color.G, 1));
    IMGSignS->SetColors(Opaque(Hsv.V, Hsv.V, Hsv.V), ColorSpace::HsvToLinear({.H = Hsv.H, .S = 1, .V = 1}));
    IMGSignV->SetColors(Colors::Black, ColorSpace::HsvToLinear({.H = Hsv.H, .S = Hsv.S, .V = 1}));

    ColorCallback.ExecuteIfBound(ShowColor, LiveChange);
    bColorUpdating = false;
}

void UColorPanelView::ParamOnChange(const ParamValuePtr& Param)
{
    if (bColorUpdating || !Param)
        return;
    FLinearColor Color = ShowColor;
    const auto WithHsv = [&](auto Change) {
        FHsvColor Hsv = ColorSpace::LinearToHsv(Color);
        Change(Hsv);
        Color = ColorSpace::HsvToLinear(Hsv);
    };
    if (Param == ParamR)
        Color.R = ParamR->Value;
    else if (Param == ParamG)
        Color.G = ParamG->Value;
    else if (Param == ParamB)
        Color.B = ParamB->Value;
    else if (Param == ParamH)
        WithHsv([&](FHsvColor& Hsv) { Hsv.H = ParamH->Value; });
    else if (Param == ParamS)
        WithHsv([&](FHsvColor& Hsv) { Hsv.S = ParamS->Value; });
    else if (Param == ParamV)
        WithHsv([&](FHsvColor& Hsv) { Hsv.V = ParamV->Value; });
    else if (Param == Param16Linear)
        Color = HexToColor(Param16Linear->Value.left(6));
    else if (Param == Param16sRGB)
        Color = FLinearColor::FromSrgb(ColorSpace::ParseHexColor(Param16sRGB->Value.trimmed()));
    SetShowColor(Color, false);
}

FLinearColor UColorPanelView::HexToColor(const QString& Text)
{
    return {HexPairToFloat(Text.left(2)), HexPairToFloat(Text.left(4).right(2)), HexPairToFloat(Text.right(2)), 1};
}

float UColorPanelView::HexPairToFloat(const QString& Text)
{
    static const QString Digits = "0123456789ABCDEF";
    const auto Position = [](QChar Character) {
        const auto Found = Digits.indexOf(Character.toUpper());
        return Found < 0 ? 255 : static_cast<int>(Found);
    };
    const int High = Text.isEmpty() ? 255 : Position(Text.front());
    const int Low = Text.isEmpty() ? 255 : Position(Text.back());
    return static_cast<float>((High * 16 + Low) % 256) / 255;
}

void UColorPanelView::PickWheelColor(FVector2D Offset, float Radius)
{
    double Hue = glm::degrees(std::atan2(Offset.y, Offset.x));
    if (Hue < 0)
        Hue += 360;
    FHsvColor Hsv = ColorSpace::LinearToHsv(ShowColor);
    Hsv.H = static_cast<float>(Hue);
    Hsv.S = Radius > 0 ? static_cast<float>(std::min(glm::length(Offset) / Radius, 1.0)) : 1;
    SetShowColor(ColorSpace::HsvToLinear(Hsv), false);
}

bool UColorPanelView::OnMouseDownEvent()
{
    UBaseMainView* MainView = UBaseMainView::Get();
    if (!MainView)
        return true;
    WheelCenter = MainView->ToViewPosition(BDRColorWheel, BDRColorWheel->GetCentre());
    DragLastPosition = {0, 0};
    WheelRadius = static_cast<float>(BDRColorWheel->width() / 2.0);
    MainView->SetDragTarget(this);
    return true;
}

void UColorPanelView::ViewDragMove(FVector2D Position)
{
    if (glm::distance(Position, DragLastPosition) < ShortestMove)
        return;
    DragLastPosition = Position;
    PickWheelColor(Position - WheelCenter, WheelRadius);
}

void UColorPanelView::ViewDragEnd(FVector2D Position)
{
    PickWheelColor(Position - WheelCenter, WheelRadius);
}

void UColorPanelView::ButtonOnClick(UButtonBaseWidget* Button)
{
    if (Button == BTNConfirm)
        bConfirm = true;
    else if (Button == BTNCancel)
        bConfirm = false;
    if (UBaseMainView* MainView = UBaseMainView::Get())
        MainView->ClosePage(GetPageType());
}
