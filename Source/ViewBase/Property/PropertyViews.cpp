#include "ViewBase/Property/PropertyViews.h"

#include "Common/Param/ParamSetting.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartBase.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"
#include "ModuleBase/Library/LibraryModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/Core/Json.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/NumberWidget.h"

namespace {

const QStringList TransformKeys = {"Element.Matrix.Location", "Element.Matrix.Rotate", "Element.Matrix.Scale"};

bool IsTransformKey(const QString& Key)
{
    return TransformKeys.contains(Key, Qt::CaseInsensitive);
}

AElementActor* FindElement(const QString& ID)
{
    const auto* Element = Cast<UOutlineElement>(UOutlineModule::Get()->FindObject(ID));
    return Element ? Element->GetActor() : nullptr;
}

// Said where the page would be empty.
UTextBlock* AttachPanel(UBaseParamValuePageView& Page, const FText& EmptyText)
{
    auto* Empty = new UTextBlock(EmptyText, EFontSize::Small, "TextMuted");
    Empty->SetAutoWrap(true);
    Column{Page.VCBParamPanel, Empty, Stretch{}}.Padding(Style::Grid(1.5)).AttachTo(&Page);
    return Empty;
}

// A value that the page shows but does not edit, lined up with the editors.
void AddInfoRow(UVerticalBox& Box, float TitleWidth, const FText& Name, const QString& Value)
{
    auto* Title = new USizeBox({TitleWidth, 0}, Controls::Label(Name));
    auto* Shown = new UTextBlock(FText::FromString(Value), EFontSize::Small);
    auto* Line = Row{Title, Fill{Shown}}.Spacing(Style::Grid(0.5)).ToWidget();
    Line->setContentsMargins(5, 0, 5, 0);
    Line->setObjectName("Info:" + Name.ToString());
    Shown->setObjectName("InfoValue:" + Name.ToString());
    Box.AddChild(Line);
}

// The name of what the first slot wears.
QString MaterialNameOf(const AActor* Actor)
{
    static const FText Plain{"Property", "PlainMaterial", "默认"};
    const auto* Mesh = dynamic_cast<const AElementMeshActor*>(Actor);
    const std::vector<int>& IDs = Mesh ? Mesh->GetMaterialIDs() : std::vector<int>{};
    const FElementMaterialInfo* Info = IDs.empty() ? nullptr : UElementModule::Get()->FindMaterial(IDs.front());
    return Info && !Info->Name.isEmpty() ? Info->Name : Plain.ToString();
}

// Where a door or window of the home has its model from.
QString ModelPathOf(const AActor& Piece)
{
    for (const QString& Tag : Piece.Tags)
        if (Tag.startsWith("url:"))
            return Tag.mid(4);
    return {};
}

// Lengths are kept in cm and shown in whole mm, as every length field of the product shows them.
QString Millimetres(double Centimetres)
{
    return QString::number(std::lround(Centimetres * 10)) + ' ' + ParamSetting::Millimetres.ToString();
}

// Width by height, the unit once after both.
QString Millimetres(double Width, double Height)
{
    return QString("%1 × %2").arg(std::lround(Width * 10)).arg(Millimetres(Height));
}

// Along the path, arcs included; in the moulding's own space.
double PathLength(const std::vector<FResourceCurve>& Curves)
{
    double Length = 0;
    for (const FResourceCurve& Curve : Curves) {
        const double Chord = glm::distance(Curve.Start, Curve.End);
        // The bulge is the tangent of a quarter of the arc's angle.
        const double Angle = Curve.bArc ? 4 * std::atan(std::abs(double{Curve.ArcBul})) : 0;
        Length += Angle > 1e-6 ? Chord * Angle / (2 * std::sin(Angle / 2)) : Chord;
    }
    return Length;
}

// The profile's width by its height, as the script gives them.
QString ProfileSize(const QString& Profile)
{
    const std::optional<Json> Read = JsonUtil::Parse(Profile);
    const std::optional<double> Width = Read ? JsonUtil::FindNumber(*Read, "width") : std::nullopt;
    const std::optional<double> Height = Read ? JsonUtil::FindNumber(*Read, "height") : std::nullopt;
    if (!Width || !Height)
        return {};
    return Millimetres(*Width, *Height);
}

// A page that was showing something closes when its selection is let go. Only at the end of the frame: a new
// selection often begins by clearing the old one.
void CloseWhenStillEmpty(UBaseParamValuePageView& Page, EViewPageType Type, std::function<bool()> IsEmpty)
{
    CallLater(Delay::Frames(0), {&Page, [Type, IsEmpty = std::move(IsEmpty)] {
                                     UBaseMainView* Main = UBaseMainView::Get();
                                     if (Main && IsEmpty() && Main->IsPageShow(Type))
                                         Main->ClosePage(Type);
                                 }});
}

// In logical pixels: wide enough for three coordinates in centimetres side by side.
constexpr FVector2D PageSize{360, 420};
// The names of the parameters are a few characters long.
constexpr float NameWidth = 84;
constexpr FVector2D SmallestPage{260, 200};

} // namespace

UScenePropertyView::UScenePropertyView()
{
    Title = {"SceneProperty", "Title", "属性"};
    bCanResize = true;
    MinResize = SmallestPage;
    FirstShowSize = PageSize;
    TitleWidth = NameWidth;
    EmptyText = AttachPanel(*this, {"SceneProperty", "Empty", "双击场景中的物体，即可在这里编辑它的属性。"});
}

void UScenePropertyView::NativeInit()
{
    UOutlineModule::Get()->OnSelectChange.Add(this, [this] { OutlineOnSelectChange(); });
    UElementModule::Get()->OnTransformChange.Add(this, [this](bool bByUser) { ElementOnTransformChange(bByUser); });
    UElementModule::Get()->OnValueKept.Add(this, [](const QString& Message) {
        if (const AViewHUD* HUD = AViewHUD::Get())
            HUD->ShowCustomMessage(EWaftMessageLevelType::Warning, Message);
    });
    // After every step, also one of another page or of the gizmo, and after undo and redo.
    UStackModule::Get()->OnStackMove.Add(this, [this] {
        TakeSnapshots();
        UpdateAllValue();
    });
    if (USceneModule* Scene = USceneModule::Get())
        Scene->OnHomeSelectChange.Add(this, [this] { OutlineOnSelectChange(); });
    if (ULibraryModule* Library = ULibraryModule::Get())
        Library->OnModelName.Add(this, [this](const QString& Path) {
            const AElementActor* Piece = USceneModule::Get() ? USceneModule::Get()->GetHomeSelection() : nullptr;
            if (Piece && ElementIDs.isEmpty() && Strings::EqualIgnoreCase{}(ModelPathOf(*Piece), Path))
                OutlineOnSelectChange();
        });
    bNoticeEnable = true;
}

void UScenePropertyView::NativeShow()
{
    OutlineOnSelectChange();
}

void UScenePropertyView::OutlineOnSelectChange()
{
    ElementIDs.clear();
    ParamValueList Combined;
    const AElementActorLine* Line = nullptr;
    for (const UOutlineObject* Object : UOutlineModule::Get()->GetSelectObjectList()) {
        const auto* Element = Cast<UOutlineElement>(Object);
        const AElementActor* Actor = Element ? Element->GetActor() : nullptr;
        if (!Actor)
            continue;
        ElementIDs << Object->GetID();
        std::ranges::copy(Actor->GetParamValueList(), std::back_inserter(Combined));
        Line = ElementIDs.size() == 1 ? dynamic_cast<const AElementActorLine*>(Actor) : nullptr;
    }
    TakeSnapshots();
    const AElementActor* HomePiece = USceneModule::Get() ? USceneModule::Get()->GetHomeSelection() : nullptr;
    const bool bEmpty = ElementIDs.isEmpty() && !HomePiece;
    EmptyText->SetVisibility(bEmpty ? EVisibility::Visible : EVisibility::Collapsed);
    if (ElementIDs.isEmpty()) {
        ClearParamValueList();
        if (HomePiece)
            ShowHomePiece(*HomePiece);
        else if (std::exchange(bShowing, false))
            CloseWhenStillEmpty(*this, EViewPageType::SceneProperty, [] {
                return UOutlineModule::Get()->GetSelectObjectList().empty() &&
                       !(USceneModule::Get() && USceneModule::Get()->GetHomeSelection());
            });
        bShowing = HomePiece != nullptr;
        return;
    }
    bShowing = true;
    BuildParamValueList(Combined);
    if (Line)
        ShowLine(*Line, ElementIDs.front());
    for (const auto& [Key, View] : ParamValueViewMap) {
        auto* Float = Cast<UParamValueFloatView>(View);
        if (Float && Key.startsWith("Element.Template.", Qt::CaseInsensitive)) {
            Float->bHaveChangeCommit = false;
            Float->NMBValue->bHaveChangeCommit = false;
        }
    }
}

// A moulding is made from its profile along its path: the page names both, and what it wears.
void UScenePropertyView::ShowLine(const AElementActorLine& Line, const QString& ID)
{
    UVerticalBox* Box = AddGroup({"SceneProperty", "Line", "线条"});
    const auto* Entry = Cast<UOutlineElement>(UOutlineModule::Get()->FindObject(ID));
    if (Entry)
        AddInfoRow(*Box, TitleWidth, {"SceneProperty", "LineName", "名称"}, Entry->GetText());
    if (const QString Size = ProfileSize(Line.GetOutlineData()); !Size.isEmpty())
        AddInfoRow(*Box, TitleWidth, {"SceneProperty", "LineProfile", "截面"}, Size);
    AddInfoRow(*Box, TitleWidth, {"SceneProperty", "LineLength", "长度"}, Millimetres(PathLength(Line.GetCurves())));
    AddInfoRow(*Box, TitleWidth, {"SceneProperty", "LineMaterial", "材质"}, MaterialNameOf(&Line));
}

// The floors, ceilings and walls of the home and the doors and windows in its openings are drawn from the plan, where
// their shapes are edited: here the page says what they are and what they wear.
void UScenePropertyView::ShowHomePiece(const AElementActor& Piece)
{
    const bool bDoor = Piece.ActorHasTag("hole-door");
    const bool bWindow = Piece.ActorHasTag("hole-window");
    FText Kind{"SceneProperty", "HomeWall", "墙面"};
    if (bDoor)
        Kind = {"SceneProperty", "HomeDoor", "门"};
    else if (bWindow)
        Kind = {"SceneProperty", "HomeWindow", "窗"};
    else if (Piece.ActorHasTag("HomeFloor"))
        Kind = {"SceneProperty", "HomeFloor", "地面"};
    else if (Piece.ActorHasTag("HomeCeiling"))
        Kind = {"SceneProperty", "HomeCeiling", "顶面"};
    else if (Piece.ActorHasTag("HomeSill"))
        Kind = {"SceneProperty", "HomeSill", "窗台"};
    else if (Piece.ActorHasTag("HomeBracing"))
        Kind = {"SceneProperty", "HomeBracing", "梁柱"};
    UVerticalBox* Box = AddGroup(Kind);
    const auto* Mesh = dynamic_cast<const AElementMeshActor*>(&Piece);
    if (bDoor || bWindow) {
        // In the model's own axes, which stand square to its wall however the wall runs.
        const FVector Size = Mesh ? Mesh->MeshComponent->GetLocalBounds().GetSize() *
                                        glm::abs(Mesh->MeshComponent->GetComponentTransform().Scale3D)
                                  : FVector(0);
        // The library's name, once it has said it; until then, or when it does not know the model, its file's.
        const QString Path = ModelPathOf(Piece);
        QString Model = ULibraryModule::Get() ? ULibraryModule::Get()->FindModelName(Path) : QString();
        if (Model.isEmpty())
            Model = Path.section('/', -1).section('.', 0, 0);
        if (!Model.isEmpty())
            AddInfoRow(*Box, TitleWidth, {"SceneProperty", "HomeModel", "型号"}, Model);
        AddInfoRow(*Box, TitleWidth, {"SceneProperty", "HomeSize", "尺寸"},
                   Millimetres(std::max(Size.x, Size.y), Size.z));
    } else if (Mesh) {
        AddInfoRow(*Box, TitleWidth, {"SceneProperty", "HomeHeight", "标高"},
                   Millimetres(Mesh->MeshComponent->GetWorldBounds().Min.z));
    }
    AddInfoRow(*Box, TitleWidth, {"SceneProperty", "HomeMaterial", "材质"}, MaterialNameOf(&Piece));
}

void UScenePropertyView::TakeSnapshots()
{
    ElementValueMap.clear();
    ElementTransformMap.clear();
    for (const QString& ID : ElementIDs) {
        const AElementActor* Actor = FindElement(ID);
        if (!Actor)
            continue;
        for (const ParamValuePtr& Param : Actor->GetParamValueList()) {
            const QString Key = Param->GetKey(true);
            if (IsTransformKey(Key))
                ElementTransformMap[ID] = UStackElementTransform::GetTransform(*Actor);
            else
                ElementValueMap[Key][ID] = Param->ToString();
        }
    }
}

void UScenePropertyView::ElementOnTransformChange(bool bByUser)
{
    if (!bByUser)
        return;
    if (!UOutlineModule::Get()->GetSelectActorList().empty())
        UpdateAllValue();
    else if (!(USceneModule::Get() && USceneModule::Get()->GetHomeSelection()))
        ClearParamValueList();
}

void UScenePropertyView::NoticeValueChange(const QString& ParamKey, UBaseParamValueView* View)
{
    if (IsTransformKey(ParamKey)) {
        StringMap<FTransform> Before = ElementTransformMap;
        return UStackModule::Get()->AddElementTransformStack(Before);
    }
    const StringMap<QString>* Known = FindValue(ElementValueMap, ParamKey);
    if (!Known)
        return;
    const StringMap<QString> Before = *Known;
    StringMap<QString> After = Before;
    const ParamValueList Edited = View->GetParamValueList();
    if (View->IsMultiValue()) {
        for (const auto& [ID, Text] : Before) {
            const AElementActor* Actor = FindElement(ID);
            if (!Actor)
                continue;
            for (const ParamValuePtr& Param : Actor->GetParamValueList())
                if (std::ranges::count(Edited, Param) > 0) {
                    After[ID] = Param->ToString();
                    break;
                }
        }
    } else if (!Edited.empty()) {
        for (const auto& [ID, Text] : Before)
            After[ID] = Edited.front()->ToString();
    }
    UStackModule::Get()->NewStack<UStackElementProperty>(ParamKey, Before, After);
}

UHomePropertyView::UHomePropertyView()
{
    Title = {"HomeProperty", "Title", "属性"};
    bCanResize = true;
    MinResize = SmallestPage;
    FirstShowSize = PageSize;
    TitleWidth = NameWidth;
    EmptyText = AttachPanel(*this, {"HomeProperty", "Empty", "选中墙、门窗或房间，即可在这里编辑它的属性。"});
}

void UHomePropertyView::NativeInit()
{
    UHomeModule::Get()->OnSelectChange.Add(this, [this] { HomeOnSelectChange(); });
    bNoticeEnable = true;
}

void UHomePropertyView::NativeShow()
{
    HomeOnSelectChange();
}

void UHomePropertyView::HomeOnSelectChange()
{
    const std::vector<std::weak_ptr<HomePartBase>> Selected = UHomeModule::Get()->SelectList;
    EmptyText->SetVisibility(Selected.empty() ? EVisibility::Visible : EVisibility::Collapsed);
    if (Selected.empty()) {
        ClearParamValueList();
        if (std::exchange(bShowing, false))
            CloseWhenStillEmpty(*this, EViewPageType::HomeProperty,
                                [] { return UHomeModule::Get()->SelectList.empty(); });
        return;
    }
    bShowing = true;
    ParamValueList Combined;
    for (const std::weak_ptr<HomePartBase>& Each : Selected) {
        if (const PartPtr Part = Each.lock())
            std::ranges::copy(Part->GetParamList(), std::back_inserter(Combined));
        else
            Log(ELogLevel::Detail, "... HomeElement is destroyed ...");
    }
    BuildParamValueList(Combined);
}

void UHomePropertyView::NoticeValueChange(const QString& /*ParamKey*/, UBaseParamValueView* View)
{
    for (const ParamValuePtr& Param : View->GetParamValueList())
        Param->FireValueCommit();
}
