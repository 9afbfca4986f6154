#include "Plugins/QXShader/QXShaderModule.h"

#include "Platform/Core/Paths.h"
#include "Platform/Raster/ShaderFolders.h"

namespace {

const Modules::FRegistrant Registrant("QXShader", [] { return std::make_unique<FQXShaderModule>(); });

} // namespace

void FQXShaderModule::StartupModule()
{
    ShaderFolders::Map("/Project", Paths::Combine(Paths::ShippedDir(), "Plugins/QXShader/Shaders"));
}
