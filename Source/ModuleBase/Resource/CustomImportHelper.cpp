#include "ModuleBase/Resource/CustomImportHelper.h"

#include "ModuleBase/Log/Log.h"
#include "Platform/Scene/StaticMesh.h"

namespace CustomImportHelper {
namespace {

std::shared_ptr<UTexture2D> MakeTexture(const QImage& Picture, bool bSrgb)
{
    return Picture.isNull() ? nullptr : std::make_shared<UTexture2D>(Picture, FTextureSettings{.bSrgb = bSrgb});
}

} // namespace

FReadResult ReadModel(const QString& Path, const std::atomic<bool>* bGivenUp)
{
    return ModelImport::ReadFile(Path, {}, bGivenUp);
}

bool SetModel(UCustomImport& Record, const QString& Path, FReadResult Result)
{
    if (const auto* Error = std::get_if<FImportError>(&Result)) {
        Log(ELogLevel::Error, Path, Error->Text);
        return false;
    }
    FImportedModel& Model = std::get<FImportedModel>(Result);
    Record.Mesh = std::make_shared<UStaticMesh>(std::move(Model.Data));
    Record.MaterialList.clear();
    for (const FImportedMaterial& Material : Model.Materials)
        // A normal map holds directions, not colours.
        Record.MaterialList.push_back({.BaseColor = Material.BaseColor,
                                       .DiffuseTexture = MakeTexture(Material.Diffuse, true),
                                       .NormalTexture = MakeTexture(Material.Normal, false)});
    return true;
}

} // namespace CustomImportHelper
