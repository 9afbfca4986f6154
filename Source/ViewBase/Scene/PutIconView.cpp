#include "ViewBase/Scene/PutIconView.h"

#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/UI/CanvasPanel.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Throbber.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "ViewBase/Framework/BaseMainView.h"

namespace {

// In logical pixels.
constexpr int IconSide = 56;
constexpr int BorderWidth = 3;
// Below and right of the pointer's tip, so that the spot under it stays in sight.
constexpr FVector2D PointerGap{14, 14};

const FLinearColor LoadingColor = FLinearColor::FromSrgb({.B = 128, .G = 128, .R = 128});
const FLinearColor FreeColor = FLinearColor::FromSrgb({.B = 255, .G = 255, .R = 255});
const FLinearColor BlockedColor = FLinearColor::FromSrgb({.R = 255});

FBrush RoundedFill(const FLinearColor& Fill, double Radius)
{
    FBrush Brush;
    Brush.Fill = Fill;
    Brush.Radii = FVector4(Radius);
    return Brush;
}

constexpr double BorderRadius = 8;

FVector2D GetPointer()
{
    const UWorld* World = Engine::Get()->GetWorld();
    const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    return Controller ? Controller->GetMousePosition() : FVector2D(0);
}

} // namespace

UPutIconView::UPutIconView()
    : Canvas(new UCanvasPanel),
      Image_Border(new UImage),
      Image_Icon(new UImage),
      Circular_Loading(new UThrobber(IconSide / 2))
{
    Image_Border->SetBrush(RoundedFill(FreeColor, BorderRadius));
    // Icons of the set are light, and read on the panels' own colour.
    Image_Icon->SetBrush(RoundedFill(FBrush::Themed("Raised").Fill, BorderRadius - BorderWidth));
    Image_Icon->SetFit(EImageFit::Cover);
    auto* Icon = Column{Image_Icon}.Padding(BorderWidth).ToWidget();
    Image_Overlay = Stack{Image_Border, Icon, Align(Qt::AlignCenter, Circular_Loading)}.ToWidget();
    Image_Overlay->SetLockSize(FVector2D(IconSide));
    Canvas->AddChild(Image_Overlay, FCanvasSlot{.Size = FVector2D(IconSide)});
    Column{Fill{Canvas}}.Spacing(0).AttachTo(this);
    // Nothing here is ever hit: the click goes to the scene.
    SetVisibility(EVisibility::Collapsed);
}

void UPutIconView::ShowPutIcon(const FPicture& Icon, bool bInReturnUser, const QString& InIconKey)
{
    bReturnUser = bInReturnUser;
    IconKey = InIconKey;
    SetVisibility(EVisibility::Collapsed);
    Image_Icon->SetPicture(Icon.IsEmpty() ? FPicture("box") : Icon);
    UpdateState();
    if (USceneModule::Get() && USceneModule::Get()->IsPutting())
        SetVisibility(EVisibility::HitTestInvisible);
}

void UPutIconView::PictureOnArrive(const QString& InIconKey, const FPicture& Icon)
{
    const USceneModule* Scene = USceneModule::Get();
    if (InIconKey.isEmpty() || InIconKey != IconKey || Icon.IsEmpty() || !Scene || !Scene->IsPutting())
        return;
    Image_Icon->SetPicture(Icon);
}

void UPutIconView::NativeTick(float /*DeltaSeconds*/)
{
    UpdateState();
}

void UPutIconView::UpdateState()
{
    const USceneModule* Scene = USceneModule::Get();
    if (!Scene || !Scene->IsPutting()) {
        const USettingModule* Settings = USettingModule::Get();
        if (std::exchange(bReturnUser, false) && Settings && Settings->bPutTemplateOverAndShow)
            if (UBaseMainView* Main = UBaseMainView::Get())
                Main->ShowPage(EViewPageType::User);
        IconKey.clear();
        SetVisibility(EVisibility::Collapsed);
        return;
    }
    const bool bWaiting = Scene->IsPutWaiting();
    // A preview that has loaded and stands where it can be placed speaks for itself.
    const bool bWanted = !(Scene->IsPutElement() && !bWaiting && Scene->CanPut());
    if (Image_Overlay->IsShown() != bWanted)
        Image_Overlay->SetVisibility(bWanted ? EVisibility::Visible : EVisibility::Collapsed);
    if (!bWanted)
        return;
    Circular_Loading->SetVisibility(bWaiting ? EVisibility::Visible : EVisibility::Collapsed);
    const FLinearColor& Color = bWaiting ? LoadingColor : Scene->CanPut() ? FreeColor : BlockedColor;
    if (Image_Border->GetBrush().Fill != Color)
        Image_Border->SetBrush(RoundedFill(Color, BorderRadius));
    Canvas->SetPosition(Image_Overlay, GetPointer() + PointerGap);
}

const UWidget& UPutIconView::GetOverlay() const
{
    return *Image_Overlay;
}

const FPicture& UPutIconView::GetIcon() const
{
    return Image_Icon->GetPicture();
}

bool UPutIconView::IsLoadingShown() const
{
    return Circular_Loading->IsShown();
}

FLinearColor UPutIconView::GetBorderColor() const
{
    return Image_Border->GetBrush().Fill;
}
