#include "BenchSolutions.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Tests/Journeys/Harness/AppDriver.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Count = 500;
constexpr int PartCount = 3;

// 499 boxes on a grid and a wardrobe among them, as a saved solution.
QString WardrobeAmongBoxes()
{
    QStringList Elements;
    for (int Index = 0; Index < Count - 1; ++Index) {
        const int Row = Index / 25;
        Elements << QString(R"({"id":%1,"name":"box","hidden":false,"frozen":false,)"
                            R"("matrix":[0.3,0,0,0,0,0.3,0,0,0,0,0.3,0,%2,%3,0,1],"materials":[],)"
                            R"("content":{"kind":"sketch","data":["1"]}})")
                        .arg(1000 + Index)
                        .arg(Index % 25 * 60.0)
                        .arg(Row * 60.0 + 200);
    }
    Elements << QString(R"({"id":900,"name":"衣柜","hidden":false,"frozen":false,)"
                        R"("matrix":[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1],"materials":[],)"
                        R"("content":{"kind":"template","module":"{\"template\":\"wardrobe\"}","values":{},)"
                        R"("parts":[{"id":901,"materials":[]},{"id":902,"materials":[]},{"id":903,"materials":[]}],)"
                        R"("frame":[0,1,0,0,-1,0,0,0,0,0,1,0,100,50,0,1]}})");
    const QString Text = QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":%1,)"
                                 R"("outline":{"name":"","folded":false,"folders":[],"elements":[%2]}})")
                             .arg(1000 + Count)
                             .arg(Elements.join(','));
    QString Packed;
    UScriptServices::PackText(Text, Packed);
    return Packed;
}

AElementActorTemplate* FindTemplate()
{
    for (AElementActor* Actor : UOutlineModule::Get()->GetActorList())
        if (auto* Template = dynamic_cast<AElementActorTemplate*>(Actor))
            return Template;
    return nullptr;
}

// One change of a wardrobe's width in the property page among 500 elements, as the page records it: the new value,
// the undo step that tells the script, the script's new parts and the template's rebuild, without drawing the frame.
void TemplateRebuild(benchmark::State& State)
{
    AppDriver App;
    if (!OpenInScene(App, WardrobeAmongBoxes(), State))
        return;
    AElementActorTemplate* Wardrobe = FindTemplate();
    const UOutlineElement* Entry = Wardrobe ? UOutlineModule::Get()->FindElement(Wardrobe) : nullptr;
    ParamValuePtr Width;
    for (const ParamValuePtr& Param : Wardrobe ? Wardrobe->GetParamValueList() : ParamValueList{})
        if (Param->Name.ToString() == "宽度")
            Width = Param;
    if (!Entry || !Width || Wardrobe->MeshComponentList.size() != PartCount) {
        State.SkipWithError("The wardrobe was not built");
        return;
    }
    int Change = 0;
    for (auto _ : State) {
        const QString Before = Width->ToString();
        Width->FromString(++Change % 2 ? "200" : "160");
        UStackModule::Get()->NewStack<UStackElementProperty>(Width->GetKey(true),
                                                             StringMap<QString>{{Entry->GetID(), Before}},
                                                             StringMap<QString>{{Entry->GetID(), Width->ToString()}});
    }
    State.counters["elements"] = static_cast<double>(UOutlineModule::Get()->GetActorList().size());
    State.counters["parts"] = static_cast<double>(Wardrobe->MeshComponentList.size());
    App.Stop();
}

BENCHMARK(TemplateRebuild)->Name("Template/Rebuild")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
