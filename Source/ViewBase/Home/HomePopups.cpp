#include "ViewBase/Home/HomePopups.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Solution/SolutionBounds.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/Popup/SpeedLevels.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Widget/CheckTextWidget.h"
#include "ViewBase/Widget/ComboBoxWidget.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/NumberWidget.h"

namespace {

UNumberWidget* LevelBox(const QString& Key)
{
    UNumberWidget* Box = Controls::NumberBox(0);
    Box->EventKey = Key;
    Box->SetLimitValue(true, SpeedLevels::Lowest, true, SpeedLevels::Highest);
    return Box;
}

// In square millimetres.
double SumUsedArea(float LayerZ)
{
    const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get();
    if (!Channel || !Channel->OnDoWorkWall.IsBound())
        return 0;
    std::vector<FHomeWorkWall> Walls;
    std::vector<FHomeWorkRoom> Rooms;
    Channel->OnDoWorkWall.ExecuteIfBound(Walls, Rooms, static_cast<int>(LayerZ));
    double Sum = 0;
    for (const FHomeWorkRoom& Room : Rooms)
        Sum += Room.AreaSize;
    return Sum;
}

} // namespace

UHomeSpeedView::UHomeSpeedView() : NMBMoveSpeed(LevelBox("MoveSpeed")), NMBScaleSpeed(LevelBox("ScaleSpeed"))
{
    SetContent(
        Column{
            Row{Controls::Label(FText{"HomeSpeed", "MoveSpeed", "移动速度"}), Stretch{}, NMBMoveSpeed},
            Row{Controls::Label(FText{"HomeSpeed", "ScaleSpeed", "缩放速度"}), Stretch{}, NMBScaleSpeed},
        }
            .Spacing(Style::Grid())
            .Padding(Style::Grid(1.5)),
        {220, 0});
}

void UHomeSpeedView::NativeInit()
{
    for (UNumberWidget* Box : {NMBMoveSpeed, NMBScaleSpeed})
        Box->OnNumberChange.Bind(
            this, [this](UNumberWidget* Changed, float Value, ETextCommit) { SpeedOnCommit(Changed, Value); });
    if (const AMainCharacter* Me = AMainCharacter::Get()) {
        BaseMoveSpeed = Me->BaseHomeMoveSpeed;
        BaseScaleSpeed = Me->BaseHomeScaleSpeed;
    }
}

void UHomeSpeedView::NativeShow(FVector2D /*Position*/)
{
    if (const AMainCharacter* Me = AMainCharacter::Get()) {
        NMBMoveSpeed->SetValue(static_cast<float>(SpeedLevels::ToLevel(Me->HomeMoveSpeed, BaseMoveSpeed)));
        NMBScaleSpeed->SetValue(static_cast<float>(SpeedLevels::ToLevel(Me->HomeScaleSpeed, BaseScaleSpeed)));
    }
}

void UHomeSpeedView::SpeedOnCommit(UNumberWidget* Box, float Value)
{
    AMainCharacter* Me = AMainCharacter::Get();
    if (!Me)
        return;
    const int Level = std::clamp(static_cast<int>(std::floor(Value + 0.5f)), SpeedLevels::Lowest, SpeedLevels::Highest);
    if (Box->EventKey == "MoveSpeed")
        Me->HomeMoveSpeed = static_cast<float>(SpeedLevels::ToSpeed(Level, BaseMoveSpeed));
    else if (Box->EventKey == "ScaleSpeed")
        Me->HomeScaleSpeed = static_cast<float>(SpeedLevels::ToSpeed(Level, BaseScaleSpeed));
}

UHomeLayerView::UHomeLayerView()
    : CBBList(Controls::ComboBox()),
      BTNInsert(Controls::IconButton("arrow-down-to-line", FText{"HomeLayer", "Insert", "在下方插入楼层"})),
      BTNAdd(Controls::IconButton("arrow-up-to-line", FText{"HomeLayer", "Add", "在上方添加楼层"})),
      BTNDelete(Controls::IconButton("trash-2", FText{"HomeLayer", "Delete", "删除楼层"})),
      PV_LayerHeight(CreateWidget<UParamValueFloatView>(UParamValueFloatView::LayoutPath)),
      PV_BottomSize(CreateWidget<UParamValueFloatView>(UParamValueFloatView::LayoutPath)),
      TBKUseArea(Controls::Label(QString("0")))
{
    CBBList->setObjectName("HomeLayerList");
    BTNInsert->setObjectName("HomeLayerInsert");
    BTNAdd->setObjectName("HomeLayerAdd");
    BTNDelete->setObjectName("HomeLayerDelete");
    TBKUseArea->setObjectName("HomeLayerUseArea");
    SetContent(
        Column{
            Row{Fill{CBBList}, BTNInsert, BTNAdd, BTNDelete}.Spacing(Style::Grid(0.5)),
            PV_LayerHeight,
            PV_BottomSize,
            Row{Controls::Label(FText{"HomeLayer", "UseArea", "使用面积"}), Stretch{}, TBKUseArea,
                Controls::Label(QString("m²"))},
        }
            .Spacing(Style::Grid())
            .Padding(Style::Grid(1.5)),
        {300, 0});
}

void UHomeLayerView::NativeInit()
{
    for (UButtonBaseWidget* Button : {BTNInsert, BTNAdd, BTNDelete})
        Button->OnClick(this, [this, Button] { ButtonOnClick(Button); });
    CBBList->OnSelectChange.Bind(this, [this](UComboBoxWidget*, const FComboOption& Option, ESelectInfo Cause) {
        if (Option && Cause != ESelectInfo::Direct)
            ListOnSelect(*Option);
    });
    UHomeModule::Get()->OnLayersChange.Add(this, [this] {
        if (isVisible()) {
            BuildList();
            FillEditors();
        }
    });
    bNoticeEnable = true;
}

void UHomeLayerView::NativeShow(FVector2D /*Position*/)
{
    BuildList();
    FillEditors();
}

QString UHomeLayerView::GetLayerName(int Level) const
{
    return Level >= 0 ? QString::number(Level + 1) + LayerName.ToString()
                      : BottomLayerName.ToString() + QString::number(-Level) + LayerName.ToString();
}

void UHomeLayerView::BuildList()
{
    const HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    LayerNameMap.clear();
    LowestLevel = HighestLevel = 0;
    QStringList Options;
    QString Chosen;
    for (const int Level : Layers.GetLayerLevels()) {
        const QString Name = GetLayerName(Level);
        Options << Name;
        LayerNameMap[Name] = Level;
        LowestLevel = std::min(LowestLevel, Level);
        HighestLevel = std::max(HighestLevel, Level);
        if (Layers.EditContent && Layers.EditContent->Layer->Level == Level)
            Chosen = Name;
    }
    CBBList->SetOptions(Options, Chosen);
}

void UHomeLayerView::FillEditors()
{
    UHomeModule& Home = *UHomeModule::Get();
    if (const HomeLayerContent* Content = Home.LayerManager->EditContent.get()) {
        const HomeLayer& Layer = *Content->Layer;
        PV_LayerHeight->InitView(this, Layer.Height->Name, TitleWidth, {Layer.Height});
        PV_BottomSize->InitView(this, Layer.BottomSize->Name, TitleWidth, {Layer.BottomSize});
    }
    Home.ApplyLayerCut(EInputWorkType::Home);
    // Each storey shows its own area, also after a switch or an edit of the list.
    ShowUsedArea();
}

void UHomeLayerView::ShowUsedArea()
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    const double SquareMetres = Content ? SumUsedArea(Content->Layer->GetGlobalHeight()) * 1e-6 : 0;
    TBKUseArea->SetText(QString::number(std::floor(SquareMetres * 100 + 0.5) / 100, 'g', 12));
}

void UHomeLayerView::ButtonOnClick(UButtonBaseWidget* Button)
{
    HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    if (Button == BTNInsert || Button == BTNAdd) {
        if (!SolutionBounds::Admits(SolutionBounds::EKind::Storey, static_cast<int>(Layers.Layers.size())))
            return;
        const LayerPtr Added = Layers.AddLayer(Button == BTNInsert ? LowestLevel - 1 : HighestLevel + 1);
        if (!Added)
            return;
        Layers.SetEditLayer(Added->Level);
        UStackModule::Get()->AddStoreysStack();
    } else if (Button == BTNDelete) {
        const FComboOption Chosen = CBBList->GetSelectItem();
        const int* Level = Chosen ? FindValue(LayerNameMap, *Chosen) : nullptr;
        if (!Level || !Layers.RemoveLayer(*Level))
            return;
        UStackModule::Get()->AddStoreysStack();
    } else {
        return;
    }
    BuildList();
    FillEditors();
}

void UHomeLayerView::ListOnSelect(const QString& Option)
{
    const int* Level = FindValue(LayerNameMap, Option);
    if (!Level)
        return;
    UHomeModule::Get()->LayerManager->SetEditLayer(*Level);
    FillEditors();
}

// Each change of a height is an undo step of its own.
void UHomeLayerView::NoticeValueChange(const QString& /*ParamKey*/, UBaseParamValueView* /*View*/)
{
    UStackModule::Get()->AddStoreysStack();
    ShowUsedArea();
}

UHomeShowView::UHomeShowView()
{
    for (const auto& [Kind, Name] : EnumEntries<EElementActorType>())
        if (Kind != EElementActorType::No)
            TypeNameMap[Kind] = {};
    // The kinds that a designer tells apart in the plan; the others get no box.
    TypeNameMap[EElementActorType::Sketch] = {"HomeShow", "Sketch", "基础模型"};
    TypeNameMap[EElementActorType::Light] = {"HomeShow", "Light", "灯光"};
    TypeNameMap[EElementActorType::Library] = {"HomeShow", "Library", "家具"};
    TypeNameMap[EElementActorType::ImportMesh] = {"HomeShow", "ImportMesh", "导入模型"};
    TypeNameMap[EElementActorType::Template] = {"HomeShow", "Template", "模板"};
    TypeNameMap[EElementActorType::Line] = {"HomeShow", "Line", "线条"};
    VCBElement = new UVerticalBox(0);
    SetContent(Column{VCBElement}.Padding(Style::Grid(1.5), BoxesMargin), {180, 0});
}

void UHomeShowView::NativeInit()
{
    for (const auto& [Kind, Text] : TypeNameMap) {
        if (Text.IsEmpty())
            continue;
        UCheckTextWidget* Box = VCBElement->AddChild(Controls::CheckBox(Text));
        Box->setMinimumHeight(BoxHeight);
        Box->EventKey.clear();
        Box->OnCheckEvent.Bind(this, [this](UCheckTextWidget* Checked) { TypeOnCheck(Checked); });
        TypeBoxes.emplace_back(Kind, Box);
    }
    SZBRoot->SetHeightOverride(BoxHeight * static_cast<double>(TypeBoxes.size()) + 2 * BoxesMargin);
}

void UHomeShowView::NativeShow(FVector2D /*Position*/)
{
    const UElementModule* Elements = UElementModule::Get();
    for (const auto& [Kind, Box] : TypeBoxes)
        Box->SetIsChecked(!Elements || !Elements->IsTypeHidden(Kind));
}

void UHomeShowView::TypeOnCheck(UCheckTextWidget* Box)
{
    const auto Found = std::ranges::find(TypeBoxes, Box, &std::pair<EElementActorType, UCheckTextWidget*>::second);
    UElementModule* Elements = UElementModule::Get();
    if (Found == TypeBoxes.end() || !Elements)
        return;
    Elements->SwitchTypeHidden(Found->first);
    Box->SetIsChecked(!Elements->IsTypeHidden(Found->first));
}
