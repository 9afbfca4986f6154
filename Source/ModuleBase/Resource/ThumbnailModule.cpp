#include "ModuleBase/Resource/ThumbnailModule.h"

#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/CustomModule.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/ImageBytes.h"
#include "Platform/Raster/MeshThumbnail.h"
#include "Platform/Scene/StaticMesh.h"

namespace {

constexpr float CaptureSeconds = 0.5F;

// The model dressed as its placed copies are: alpha says how much the colour tints the picture.
FMaterialList DressedMaterials(const UCustomImport& Record)
{
    const UElementModule* Elements = UElementModule::Get();
    const std::shared_ptr<UMaterialInterface> Parent = Elements ? Elements->ImportMaterial : nullptr;
    FMaterialList Materials;
    for (const UCustomImportMaterial& Source : Record.MaterialList) {
        const auto Material = UMaterialInstanceDynamic::Create(Parent);
        FLinearColor Color = Source.BaseColor;
        Color.A = Source.DiffuseTexture ? 0 : 1;
        if (Source.DiffuseTexture)
            Material->SetTextureParameterValue("Diffuse", Source.DiffuseTexture);
        Material->SetVectorParameterValue("BaseColor", Color);
        if (Source.NormalTexture)
            Material->SetTextureParameterValue("Normal", Source.NormalTexture);
        Materials.push_back(Material);
    }
    return Materials;
}

// A record that still exists, is still listed and has a mesh to draw.
std::shared_ptr<UCustomImport> FindDrawable(const std::weak_ptr<UCustomBase>& Entry)
{
    const std::shared_ptr<UCustomBase> Record = Entry.lock();
    const UCustomModule* Customs = UCustomModule::Get();
    if (!Record || !Customs)
        return nullptr;
    const auto* Listed = FindValue(Customs->CustomMap, Record->Guid);
    auto Import = std::dynamic_pointer_cast<UCustomImport>(Record);
    return Listed && *Listed == Record && Import && Import->Mesh ? Import : nullptr;
}

} // namespace

void UThumbnailModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    if (UCustomModule* Customs = UCustomModule::Get())
        Customs->OnNeedThumbnail.Bind(this, &UThumbnailModule::AddThumbnailTask);
}

void UThumbnailModule::EndPlay()
{
    CaptureLoop.Cancel();
    ManagerComponent::EndPlay();
}

void UThumbnailModule::AddThumbnailTask(UCustomBase& Record)
{
    const UCustomModule* Customs = UCustomModule::Get();
    const auto* Listed = Customs ? FindValue(Customs->CustomMap, Record.Guid) : nullptr;
    if (!Listed || Listed->get() != &Record)
        return;
    const bool bListed =
        std::ranges::any_of(CustomTaskList, [&](const auto& Entry) { return Entry.lock() == *Listed; });
    if (!bListed)
        CustomTaskList.push_back(*Listed);
    ExecuteThumbnailTask();
}

void UThumbnailModule::ExecuteThumbnailTask()
{
    std::erase_if(CustomTaskList, [](const auto& Entry) { return !FindDrawable(Entry); });
    if (CustomTaskList.empty())
        CaptureLoop.Cancel();
    else if (!CaptureLoop.IsRunning())
        CaptureLoop =
            CallLater(Delay::Seconds(CaptureSeconds).Looping(), {this, &UThumbnailModule::CaptureOnDelayCall});
}

void UThumbnailModule::CaptureOnDelayCall()
{
    ExecuteThumbnailTask();
    if (CustomTaskList.empty())
        return;
    const std::shared_ptr<UCustomImport> Record = FindDrawable(CustomTaskList.front());
    CustomTaskList.erase(CustomTaskList.begin());
    const QSize Size(IconSize, IconSize);
    QImage Picture = MeshThumbnail::Render(Record->Mesh, DressedMaterials(*Record), Size);
    // Without a picture the model would never be announced, and its placed copies would stay empty.
    if (Picture.isNull()) {
        Log(ELogLevel::Error, Record->Guid);
        Picture = MeshThumbnail::Plain(Size);
    }
    const QString IconPath = UCustomModule::Get()->GetIconPath(Record->Guid);
    if (!Files::Write(IconPath, ImageBytes::Encode(Picture)))
        Log(ELogLevel::Error, IconPath);
    Record->Icon = std::make_shared<UTexture2D>(Picture);
    ExecuteThumbnailTask();
}
