#include "ViewBase/Library/MaterialView.h"

#include "Module/Scene/SceneModule.h"
#include "Module/Script/TypeScriptChannelMaterial.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Material/ElementMaterialObject.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Scene/PutIconView.h"
#include "ViewBase/Widget/TriggerTipWidget.h"

namespace {

constexpr int TileWidth = 96;
constexpr int TileHeight = 112;
constexpr int SwatchHeight = 72;
constexpr int InfoSide = 120;

constexpr int PutSwatchSide = 10;

FBrush Swatch(const FLinearColor& Color)
{
    return {.Fill = Color, .Radii = FVector4(Style::Size("Radius"))};
}

// What follows the pointer for a material that has no picture: a square of its colour.
QImage PutSwatch(const FLinearColor& Color)
{
    QImage Square(PutSwatchSide, PutSwatchSide, QImage::Format_ARGB32);
    Square.fill(Color.ToQColor());
    return Square;
}

} // namespace

UMaterialView::UMaterialView() : TLVList(new UTilePanelWidget)
{
    Title = FText{"MaterialView", "Title", "场景材质"};
    Icon = "swatch-book";
    TLVList->SetEntryClass<UMaterialObjectView>();
    TLVList->SetEntryWidth(TileWidth);
    TLVList->SetEntryHeight(TileHeight);
    TLVList->SetEntrySpacing(Style::Grid());
    TLVList->SelectionMode = ESelectionMode::None;
    TLVList->setObjectName("SceneMaterials");
    TLVList->SetEmptyNotice("swatch-book", FText{"MaterialView", "Empty", "场景中还没有材质"});
    LayoutItem(Column{Fill{TLVList}}.Padding(Style::Grid())).AttachTo(this);
    bCanResize = true;
    FirstShowSize = {360, 480};
}

void UMaterialView::NativeInit()
{
    TLVList->OwnView = this;
    UCenterModule* Center = UCenterModule::Get();
    if (Center && !Center->OnCreateMaterial.IsBound())
        Center->OnCreateMaterial.Bind(WeakOwner::None(), [](bool bCreated) {
            AViewHUD::Get()->ShowWaftMessage(bCreated ? EWaftMessageType::CollectSucceed
                                                      : EWaftMessageType::CollectFail);
        });
}

void UMaterialView::NativeShow()
{
    UElementModule::Get()->OnMaterialListChange.Bind(this, &UMaterialView::LoadSceneMaterial);
    LoadSceneMaterial();
}

void UMaterialView::NativeClose()
{
    if (UElementModule* Elements = UElementModule::Get(); Elements && Elements->OnMaterialListChange.IsBoundTo(this))
        Elements->OnMaterialListChange.Unbind();
    TLVList->ClearListItems();
}

void UMaterialView::LoadSceneMaterial()
{
    TLVList->SetListItems(UElementModule::Get()->GetMaterialList());
}

// An empty description would make an empty material on the server that no scene can use.
void UMaterialView::CollectMaterial(int MaterialID)
{
    const FElementMaterialInfo* Info = UElementModule::Get()->FindMaterial(MaterialID);
    QString Data;
    if (const UTypeScriptChannelMaterial* Channel = UTypeScriptChannelMaterial::Get())
        Channel->OnGetSerializeMaterial.ExecuteIfBound(MaterialID, Data);
    if (!Info || Data.isEmpty()) {
        Log(ELogLevel::Error, MaterialID);
        AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::CollectFail);
        return;
    }
    UCenterModule::Get()->CreateMyMaterial(MaterialID, Data);
}

void UMaterialView::DeleteMaterial(int MaterialID)
{
    UStackModule::Get()->NewStack<UStackDeleteMaterial>(MaterialID);
    if (USceneModule* Scene = USceneModule::Get())
        Scene->CancelPickup(MaterialID);
}

UMaterialObjectView::UMaterialObjectView()
    : IMGIcon(new UImage), TBKName(new UTextBlock({}, EFontSize::Small, "Text")), TTPInfo(new UTriggerTipWidget)
{
    IMGIcon->SetFit(EImageFit::Cover);
    IMGIcon->setFixedHeight(SwatchHeight);
    TTPInfo->TipType = EViewPopupType::MaterialInfo;
    TTPInfo->IconColor = Style::Color("TextMuted");
    TTPInfo->OnTipEvent.Bind(this, &UMaterialObjectView::InfoOnShow);
    SetContent(Column{IMGIcon, Row{Fill{TBKName}, TTPInfo}}.Padding(Style::Grid(0.5)).Spacing(Style::Grid(0.5)));
}

bool UMaterialObjectView::HasPicture() const
{
    return !IMGIcon->GetPicture().IsEmpty();
}

// Each hand-over starts from the plain colour, so a reused tile never shows the picture of another material.
void UMaterialObjectView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    OwnObject = std::dynamic_pointer_cast<UElementMaterialObject>(NewItem);
    if (!OwnObject) {
        Log(ELogLevel::Error, "no OwnObject");
        return;
    }
    const FElementMaterialInfo& Info = *OwnObject->Info;
    setObjectName("Material:" + Info.Name);
    TBKName->SetText(Info.Name);
    IMGIcon->SetPicture({});
    IMGIcon->SetTint(Colors::White);
    IMGIcon->SetBrush(Swatch(Info.Color));
    if (!Info.Icon.isEmpty())
        UResourceModule::Get()
            ->Load(EResourceKind::Texture, Info.Icon, FResourceTextureOption{})
            .Bind(this, &UMaterialObjectView::IconOnLoad);
}

void UMaterialObjectView::IconOnLoad(UResourceLoadBase& Request)
{
    if (!OwnObject || Request.GetLoadPath() != OwnObject->Info->Icon)
        return;
    if (const std::shared_ptr<UTexture2D> Texture = Request.GetTexture()) {
        IMGIcon->SetPicture(Texture->ToImage());
        IMGIcon->SetTint(OwnObject->Info->Color);
    }
}

void UMaterialObjectView::CustomClick()
{
    if (!OwnObject || !USceneModule::Get())
        return;
    if (!USceneModule::Get()->SetPickupMaterial(OwnObject->MaterialID))
        Log(ELogLevel::Error, OwnObject->MaterialID);
    if (UPutIconView* Icon = AViewHUD::Get()->GetPutIconView())
        Icon->ShowPutIcon(HasPicture() ? IMGIcon->GetPicture() : FPicture(PutSwatch(IMGIcon->GetBrush().Fill)), false);
}

// The menu keeps the id of the material it was opened for, whatever the list shows when a choice is made.
void UMaterialObjectView::RightClick()
{
    if (!OwnObject || OwnObject->Info->Default)
        return;
    ShowMenu({.Type = EViewMenuListType::SceneMaterial, .UserData = OwnObject->MaterialID})
        .Bind(WeakOwner::None(), &UMaterialObjectView::MenuListOnCallback);
}

void UMaterialObjectView::MenuListOnCallback(UMenuListView& Menu)
{
    const int* MaterialID = Menu.GetUserData<int>();
    if (!MaterialID)
        return;
    if (Menu.GetChosenID() == "Collect")
        UMaterialView::CollectMaterial(*MaterialID);
    else if (Menu.GetChosenID() == "Delete")
        UMaterialView::DeleteMaterial(*MaterialID);
}

void UMaterialObjectView::InfoOnShow(UBasePopupView* Popup)
{
    if (auto* Info = Cast<UMaterialInfoView>(Popup))
        Info->InitShow(OwnObject, IMGIcon);
}

UMaterialInfoView::UMaterialInfoView() : IMGIcon(new UImage), TBKName(new UTextBlock({}, EFontSize::Body, "TextStrong"))
{
    ShowType = EViewPopupShowType::Tip;
    IMGIcon->SetFit(EImageFit::Cover);
    IMGIcon->setFixedSize(InfoSide, InfoSide);
    SetContent(Column{IMGIcon, TBKName}.Padding(Style::Grid()).Spacing(Style::Grid(0.5)),
               {InfoSide + 2 * Style::Grid(), 0});
}

void UMaterialInfoView::InitShow(const std::shared_ptr<UElementMaterialObject>& Material, const UImage* Icon)
{
    if (!Material || !Material->Info || !Icon) {
        Log(ELogLevel::Error, "no Material or no Material->Info or no Icon");
        return;
    }
    TBKName->SetText(Material->Info->Name);
    IMGIcon->SetBrush(Icon->GetBrush());
    IMGIcon->SetPicture(Icon->GetPicture());
    IMGIcon->SetTint(Icon->GetTint());
}
