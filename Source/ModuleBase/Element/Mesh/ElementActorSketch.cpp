#include "ModuleBase/Element/Mesh/ElementActorSketch.h"

#include "ModuleBase/Element/ElementModule.h"

bool AElementActorSketch::NativeInit(const FElementInitData& Init)
{
    const auto* Sketch = std::get_if<FSketchInit>(&Init);
    const auto* Mesh = Sketch ? FindValue(UElementModule::Get()->SketchMeshMap, Sketch->SubType) : nullptr;
    if (!Mesh || !*Mesh)
        return false;
    SketchType = Sketch->SubType;
    MeshComponent->SetStaticMesh(*Mesh);
    BoundingBoxInit(*this, (*Mesh)->GetBounds());
    InitMaterial(GetTSID());
    return true;
}

bool AElementActorSketch::InitByData(const std::vector<QString>& Texts)
{
    return !Texts.empty() && NativeInit(FSketchInit{EElementSketchType{Strings::LeadingInteger(Texts[0])}});
}
