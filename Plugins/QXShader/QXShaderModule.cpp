#include "Plugins/QXShader/QXShaderModule.h"

#include "Platform/Core/Paths.h"
#include "Platform/Raster/ShaderFolders.h"

void FQXShaderModule::StartupModule()
{
    ShaderFolders::Map("/Project", Paths::Combine(Paths::ShippedDir(), "Plugins/QXShader/Shaders"));
}
