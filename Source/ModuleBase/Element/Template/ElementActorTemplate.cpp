#include "ModuleBase/Element/Template/ElementActorTemplate.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetResponse.h"

#include <QRegularExpression>

namespace {

constexpr float HundredthSlack = 0.006F;

// A lone sign or point counts, as 0.
bool IsNumeric(const QString& Text)
{
    static const QRegularExpression Number(QRegularExpression::anchoredPattern(R"([+-]?[0-9]*\.?[0-9]*)"));
    return !Text.isEmpty() && Number.match(Text).hasMatch();
}

// A template's lengths are centimetres, shown in millimetres as every other length is; a count comes as text without a
// point, and has no unit.
ParamValuePtr MakeParam(const FElementTemplateParam& Record, bool bCount)
{
    const FText Group{"Element", "Template", "参数"};
    const FText Name = FText::FromString(Record.Name);
    ParamValuePtr Param;
    if (Record.bNumberValue)
        Param = std::make_shared<FParamValueFloat>(Group, Name, Record.Value);
    else
        Param = std::make_shared<FParamValueString>(Group, Name, Record.ValueStr);
    Param->bNameAsKey = true;
    // Settings are shared by every template's parameter of the same name, which is a count in each or a length in each.
    if (Record.bNumberValue && bCount)
        ParamSettingRegistry::Register(*Param, {ParamSetting::Limit({}, {}, 0)});
    else if (Record.bNumberValue)
        ParamSettingRegistry::Register(*Param, {ParamSetting::Scale(10), ParamSetting::Limit({}, {}, 0),
                                                ParamSetting::Unit(ParamSetting::Millimetres)});
    return Param;
}

} // namespace

bool AElementActorTemplate::NativeInit(const FElementInitData& Init)
{
    const auto* Template = std::get_if<FTemplateInit>(&Init);
    if (!Template)
        return false;
    if (!Template->ID.isEmpty()) {
        NetCallback* Detail = UElementModule::RequestTemplateDetail(Template->ID);
        if (!Detail)
            return false;
        Detail->Bind(this, &AElementActorTemplate::TemplateDataOnCallback);
        bDetailPending = true;
    } else if (Template->Data) {
        BuildChildren(*Template->Data);
        BuildParams(Template->Data->ParamList);
    }
    return true;
}

void AElementActorTemplate::TemplateDataOnCallback(NetResponse& Reply)
{
    // A template that cannot be built has nothing more to wait for.
    bDetailPending = false;
    if (Reply.ErrCode != 0)
        return Log(ELogLevel::Error, "the reply failed", Reply.ErrCode);
    const Json* Detail = JsonUtil::FindObject(Reply.Json, "modules");
    if (!Detail)
        return Log(ELogLevel::Error, "no data");

    int ID = -1;
    FResourceTemplate Template;
    const QString File = JsonUtil::FindString(*Detail, "file").value_or("");
    UElementModule::Get()->NewTemplateRequest.ExecuteIfBound(File, ID, Template);
    SetTSID(ID);
    BuildChildren(Template);
    BuildParams(Template.ParamList);
}

// The script keeps each number within the template's range; the page shows the value that the children were built
// with, not the one typed beyond it.
void AElementActorTemplate::UpdateTemplateProperty(const FResourceTemplate& InTemplate)
{
    BuildChildren(InTemplate);
    // The script builds a number beyond its range at the nearest end. Left as typed, the page would show a size that
    // the element does not have.
    TakeKeptValues(InTemplate.ParamList);
}

void AElementActorTemplate::TakeKeptValues(const std::vector<FElementTemplateParam>& Records)
{
    for (auto Entry = ParamMap.begin(); Entry != ParamMap.end(); ++Entry) {
        FElementTemplateParam& Own = Entry.value();
        const auto Kept = std::ranges::find(Records, Own.ParamKey, &FElementTemplateParam::ParamKey);
        const std::shared_ptr<FParamValueFloat> Number = Entry.key()->AsFloat();
        if (Kept == Records.end() || !Kept->bNumberValue || !Number || !std::isfinite(Kept->Value))
            continue;
        // The script rounds to hundredths of a centimetre; a larger change is a limit.
        if (std::abs(Kept->Value - Number->Value) > HundredthSlack)
            TellKept(Own.Name, Number->Value, Kept->Value, IsNumeric(Kept->ValueStr));
        // Written without its handler: this is no edit of the designer's.
        Own.Value = Number->Value = Number->AppliedValue = Kept->Value;
    }
}

// As the page shows the number: a length in millimetres, a count as it is.
void AElementActorTemplate::TellKept(const QString& Name, float Entered, float Taken, bool bCount) const
{
    const auto Shown = [bCount](float Value) {
        return bCount ? QString::number(std::lround(Value))
                      : QString::number(std::lround(Value * 10)) + ' ' + ParamSetting::Millimetres.ToString();
    };
    const FText& Message = Entered < Taken ? RaisedText : LoweredText;
    UElementModule::Get()->OnValueKept.Broadcast(
        Message.Format({{"name", Name}, {"entered", Shown(Entered)}, {"value", Shown(Taken)}}));
}

void AElementActorTemplate::BuildChildren(const FResourceTemplate& Template)
{
    if (Template.GeometryList.empty() && Template.LibraryList.empty())
        return;
    for (UElementMeshComponent* Child : std::exchange(MeshComponentList, {}))
        Child->DestroyComponent();
    bHasHCEChild = false;

    const auto NewChild = [this] {
        return MeshComponentList.emplace_back(NewElementComponent<UElementMeshComponent>());
    };
    for (const FResourceGeometry& Geometry : Template.GeometryList) {
        UElementMeshComponent* Child = NewChild();
        Child->SetStaticMeshFromGeometry(Geometry);
        bHasHCEChild |= Child->ComponentHasTag("ChildHCE");
    }
    for (const FResourceLibrary& Model : Template.LibraryList)
        NewChild()->SetStaticMeshFromLibrary(Model);
    MoveOriginToChildren();
    OnSelectChange();
}

// The children come with their places in the world as their relative ones, and keep those places.
void AElementActorTemplate::MoveOriginToChildren()
{
    FBox Places;
    for (const UElementMeshComponent* Child : MeshComponentList)
        Places += Child->GetRelativeTransform().Translation;
    for (UElementMeshComponent* Child : MeshComponentList)
        Child->SetRelativeLocation(Child->GetRelativeTransform().Translation - Places.Min);
    LocationParam->SetValue(Places.Min);
    RotateParam->SetValue(FVector(0));
}

void AElementActorTemplate::BuildParams(const std::vector<FElementTemplateParam>& Records)
{
    ParamMap.clear();
    for (FElementTemplateParam Record : Records) {
        const bool bCount = IsNumeric(Record.ValueStr);
        if (bCount) {
            Record.Value = static_cast<float>(Strings::LeadingNumber(std::exchange(Record.ValueStr, {})));
            Record.bNumberValue = true;
        }
        Record.bChanged = false;
        const ParamValuePtr Param = MakeParam(Record, bCount);
        Param->OnValueApply.Bind(this, &AElementActorTemplate::ParamOnApply);
        ParamMap[Param] = std::move(Record);
    }
}

void AElementActorTemplate::ParamOnApply(const ParamValuePtr& Param)
{
    FElementTemplateParam* Record = FindValue(ParamMap, Param);
    if (!Record)
        return;
    if (Record->bNumberValue)
        Record->Value = Param->AsFloat()->Value;
    else
        Record->ValueStr = Param->AsString()->Value;
    Record->bChanged = true;
}

std::vector<FElementTemplateParam> AElementActorTemplate::GetTemplateParamList()
{
    std::vector<FElementTemplateParam> Changed;
    for (auto Entry = ParamMap.begin(); Entry != ParamMap.end(); ++Entry)
        if (std::exchange(Entry.value().bChanged, false))
            Changed.push_back(Entry.value());
    return Changed;
}

bool AElementActorTemplate::IsHungFromCeiling() const
{
    return std::ranges::any_of(MeshComponentList, [](const UElementMeshComponent* Part) {
        return Part && Part->ComponentHasTag("HungFromCeiling");
    });
}

ParamValueList AElementActorTemplate::GetParamValueList() const
{
    ParamValueList Params{LocationParam, RotateParam};
    for (const auto& [Param, Record] : ParamMap)
        Params.push_back(Param);
    return Params;
}

bool AElementActorTemplate::IsElementReady() const
{
    if (bDetailPending)
        return false;
    if (MeshComponentList.empty())
        return true;
    bAllChildrenReady |= std::ranges::all_of(MeshComponentList, &UElementMeshComponent::IsMeshLoaded);
    return bAllChildrenReady;
}

void AElementActorTemplate::OnSelectChange()
{
    for (UElementMeshComponent* Child : MeshComponentList)
        Child->SetRenderCustomDepth(IsHighlighted());
}
