#include "ViewBase/Library/LibraryContentView.h"

#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Library/LibraryModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Library/LibraryPopups.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/Scene/PutIconView.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/TriggerTipWidget.h"

namespace {

constexpr int IconHeight = 96;
// Of the highlight, per second.
constexpr float HoverFadeSpeed = 3.0f;

} // namespace

ULibraryContentView::ULibraryContentView()
    : IMGIcon(new UImage),
      TBKName(new UTextBlock({}, EFontSize::Small, "Text")),
      BTNFavorite(Controls::SmallIconButton("star", FText{"LibraryView", "Collect", "收藏"})),
      TTPInfo(new UTriggerTipWidget)
{
    IMGIcon->SetFit(EImageFit::Cover);
    IMGIcon->setFixedHeight(IconHeight);
    IMGIcon->SetBrush(FBrush::Themed("Field", "Clear", "Radius"));
    BTNFavorite->EventKey = "Favorite";
    BTNFavorite->setObjectName("Favorite");
    BTNFavorite->OnClick(this, [this] { FavoriteOnClick(); });
    TTPInfo->TipType = EViewPopupType::LibraryInfo;
    TTPInfo->IconColor = Style::Color("TextMuted");
    TTPInfo->setObjectName("Info");
    TTPInfo->OnTipEvent.Bind(this, &ULibraryContentView::InfoOnShow);
    SetContent(Column{IMGIcon, Row{Fill{TBKName}, TTPInfo, BTNFavorite}.Spacing(Style::Grid(0.25))}
                   .Padding(Style::Grid(0.5))
                   .Spacing(Style::Grid(0.5)));
}

QImage ULibraryContentView::WidenByEdges(const QImage& Picture)
{
    if (Picture.isNull())
        return Picture;
    const QImage Source = Picture.convertToFormat(QImage::Format_ARGB32);
    const int Side = Source.width() / 2;
    QImage Wide(Source.width() + 2 * Side, Source.height(), QImage::Format_ARGB32);
    for (int Y = 0; Y < Source.height(); ++Y) {
        const auto* From = reinterpret_cast<const QRgb*>(Source.constScanLine(Y));
        auto* To = reinterpret_cast<QRgb*>(Wide.scanLine(Y));
        std::fill(To, To + Side, From[0]);
        std::copy(From, From + Source.width(), To + Side);
        std::fill(To + Side + Source.width(), To + Wide.width(), From[Source.width() - 1]);
    }
    return Wide;
}

std::optional<FLinearColor> ULibraryContentView::ReadColorLogo(const QString& Logo)
{
    if (!Logo.startsWith('{') || !Logo.endsWith('}'))
        return std::nullopt;
    const std::optional<Json> Object = JsonUtil::ParseObject(Logo);
    if (!Object)
        return std::nullopt;
    const auto Channel = [&](const char* Key, float Default) {
        return static_cast<float>(JsonUtil::FindNumber(*Object, Key).value_or(Default));
    };
    return FLinearColor{Channel("r", 0), Channel("g", 0), Channel("b", 0), Channel("a", 1)};
}

void ULibraryContentView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    OwnObject = std::dynamic_pointer_cast<ULibraryContent>(NewItem);
    OwnView = GetOwnView<ULibraryView>();
    if (!OwnObject || !OwnView) {
        Log(ELogLevel::Error, "no OwnObject or no OwnView");
        return;
    }
    bHoverIn = false;
    HoverAlpha = 0;
    SetStyleState(false, false);
    setObjectName("Item:" + OwnObject->Name);
    TBKName->SetText(OwnObject->Name);
    ShowFavorite();

    // Every hand-over starts from a plain swatch, so a tile never shows the picture of the record it showed before.
    IMGIcon->SetPicture({});
    IconPicture = {};
    IconPath.clear();
    const std::optional<FLinearColor> Color = ReadColorLogo(OwnObject->Icon);
    IMGIcon->SetBrush({.Fill = Color.value_or(FBrush::Themed("Field").Fill), .Radii = FVector4(Style::Size("Radius"))});
    if (Color)
        return;
    IconPath = OwnObject->bIsModel ? OwnObject->BigIcon : OwnObject->Icon;
    if (IconPath.isEmpty())
        return;
    UResourceModule::Get()
        ->Load(EResourceKind::Texture, IconPath, FResourceTextureOption{})
        .Bind(this, &ULibraryContentView::IconOnLoad);
}

void ULibraryContentView::SetStyleState(bool bHovered, bool /*bSelected*/)
{
    bHoverIn = bHovered;
    const auto Color = [&](EViewStyleStateType State) {
        const FLinearColor* Found = FindValue(ColorMap, State);
        return Found ? *Found : Colors::Transparent;
    };
    BDRBackground->SetBrushColor(
        Colors::Mix(Color(EViewStyleStateType::Normal), Color(EViewStyleStateType::NormalHover), HoverAlpha));
}

void ULibraryContentView::NativeTick(float DeltaSeconds)
{
    const float Target = bHoverIn ? 1.0f : 0.0f;
    if (HoverAlpha == Target)
        return;
    const float Step = HoverFadeSpeed * DeltaSeconds;
    HoverAlpha = bHoverIn ? std::min(1.0f, HoverAlpha + Step) : std::max(0.0f, HoverAlpha - Step);
    SetStyleState(bHoverIn, false);
}

bool ULibraryContentView::HasPicture() const
{
    return !IMGIcon->GetPicture().IsEmpty();
}

void ULibraryContentView::IconOnLoad(UResourceLoadBase& Request)
{
    if (Request.GetLoadPath() != IconPath)
        return;
    const std::shared_ptr<UTexture2D> Texture = Request.GetTexture();
    if (!Texture)
        return;
    IconPicture = Texture->ToImage();
    // Models and materials alike are pictured on a plain ground, which the tile carries out to its sides.
    IMGIcon->SetPicture(WidenByEdges(IconPicture));
    // A placement started from this record before its picture came shows it from now on.
    if (const AViewHUD* HUD = AViewHUD::Get())
        if (UPutIconView* View = HUD->GetPutIconView())
            View->PictureOnArrive(IconPath, IMGIcon->GetPicture());
}

void ULibraryContentView::ShowFavorite()
{
    const bool bCollected = OwnObject && !OwnObject->CollectID.isEmpty();
    BTNFavorite->SetIconTexture(bCollected ? FavoriteIcon : UnFavoriteIcon);
    BTNFavorite->SetSelected(bCollected);
    BTNFavorite->SetShown(OwnObject && OwnObject->bIsModel);
}

namespace {

// Only the 3D scene paints with a picked material; elsewhere a pick would follow the pointer and land nowhere, so the
// designer is told where to go instead.
bool CanPickMaterialHere()
{
    const UInputModule* Input = UInputModule::Get();
    if (Input && Input->GetNowWorkType() == EInputWorkType::Scene)
        return true;
    if (const AViewHUD* HUD = AViewHUD::Get())
        HUD->ShowCustomMessage(EWaftMessageLevelType::Warning,
                               FCaption("Library", "MaterialInSceneOnly", "材质请在3D视图中使用"));
    return false;
}

} // namespace

// The detail handler keeps the record that was clicked, since the tile may show another one when the answer comes.
// The picture beside the pointer is the one the tile shows when the answer comes, while it still shows that record.
void ULibraryContentView::CustomClick()
{
    if (!OwnObject || (!OwnObject->bIsModel && !CanPickMaterialHere()))
        return;
    const std::shared_ptr<ULibraryContent> Record = OwnObject;
    const bool bClassMenu = OwnView && (OwnView->GetMenuType() == ELibraryDirType::Model ||
                                        OwnView->GetMenuType() == ELibraryDirType::Material);
    const QString Category = bClassMenu ? _GetPutCategory(OwnView->GetLoadClass()) : QString();
    ULibraryModule::Get()
        ->GetDetail(Record->ModuleID)
        .Bind(WeakOwner::None(), [Record, Category, Tile = QPointer<ULibraryContentView>(this)](
                                     const QString& /*ModuleID*/, const FLibraryDetail* Detail) {
            if (!Detail) {
                Log(ELogLevel::Error, Record->ModuleID);
                AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::NetError);
                return;
            }
            const bool bShown = Tile && Tile->OwnObject == Record;
            PlaceDetail(*Record, *Detail, Category, bShown ? Tile->IMGIcon->GetPicture() : FPicture(),
                        bShown ? Tile->IconPath : QString());
        });
}

QString ULibraryContentView::_GetPutCategory(const std::weak_ptr<FLibraryClass>& Class)
{
    for (std::shared_ptr<FLibraryClass> Each = Class.lock(); Each; Each = Each->Parent.lock()) {
        if (Each->Name == u"门")
            return "Door";
        if (Each->Name == u"窗")
            return "Window";
    }
    return {};
}

namespace {

void ShowPutIcon(const FPicture& Icon, const QString& IconKey)
{
    if (UPutIconView* View = AViewHUD::Get()->GetPutIconView())
        View->ShowPutIcon(Icon, false, IconKey);
}

} // namespace

bool ULibraryContentView::PlaceDetail(const ULibraryContent& Record, const FLibraryDetail& Detail,
                                      const QString& Category, const FPicture& Icon, const QString& IconKey)
{
    USceneModule* Scene = USceneModule::Get();
    if (!Scene)
        return false;
    if (!Record.bIsModel) {
        UElementModule* Elements = UElementModule::Get();
        if (!Elements || Detail.Path.isEmpty())
            return false;
        Elements->GetMaterialByRef(Detail.Path, Record.Name)
            .Bind(WeakOwner::None(), [Ref = Detail.Path, Icon, IconKey](int ID) {
                if (ID < 1) {
                    Log(ELogLevel::Error, Ref, ID);
                } else if (USceneModule* Picking = USceneModule::Get(); Picking && CanPickMaterialHere()) {
                    Picking->SetPickupMaterial(ID);
                    ShowPutIcon(Icon, IconKey);
                }
            });
        return true;
    }
    auto Put = std::make_shared<FScenePutInfo>();
    if (Detail.Source == "2") {
        Put->ElementType = EElementActorType::Template;
        Put->ID = Record.SN;
        Put->Name = Record.Name;
    } else {
        // A door or window keeps its large picture, which the plan shows for the opening it fills.
        Put->ElementType = EElementActorType::Library;
        Put->ID = Detail.Path;
        Put->Name = Category.isEmpty() ? Record.Name : Record.BigIcon;
        Put->HomeKind = Category == "Door" ? 1 : Category == "Window" ? 2 : 0;
    }
    // The icon is asked for either way; it shows only while some placement runs.
    const bool bPut = Scene->SetPut(Put);
    if (!bPut)
        Log(ELogLevel::Error, Put->ID);
    ShowPutIcon(Icon, IconKey);
    return bPut;
}

void ULibraryContentView::FavoriteOnClick()
{
    if (!OwnObject)
        return;
    if (!OwnObject->CollectID.isEmpty()) {
        ULibraryModule::Get()
            ->DeleteCollect(OwnObject->CollectID)
            .Bind(this, &ULibraryContentView::DeleteCollectOnCallback);
        return;
    }
    UBaseMainView* Main = UBaseMainView::Get();
    if (!Main || !OwnView)
        return;
    const FVector2D Position = Main->ToViewPosition(BTNFavorite, BTNFavorite->rect().bottomRight());
    if (auto* Popup = Cast<ULibraryFavoriteWorkView>(Main->ShowPopup(EViewPopupType::LibraryFavoriteWork, Position)))
        Popup->InitShow(OwnView->DefaultFavoriteName, OwnObject, this);
}

void ULibraryContentView::DeleteCollectOnCallback(NetResponse& Reply)
{
    if (Reply.ErrCode != 0) {
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
        return;
    }
    if (OwnView && OwnObject &&
        (OwnObject->DirType == ELibraryDirType::Favorite || OwnObject->DirType == ELibraryDirType::Private))
        OwnView->ShowModuleList();
    else
        ShowFavorite();
}

void ULibraryContentView::InfoOnShow(UBasePopupView* Popup)
{
    if (auto* Info = Cast<ULibraryInfoView>(Popup))
        Info->InitShow(OwnObject, IconPicture.isNull() ? IMGIcon->GetPicture() : FPicture(IconPicture));
}
