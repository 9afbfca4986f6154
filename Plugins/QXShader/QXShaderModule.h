#pragma once

#include "Platform/Core/Modules.h"

// The plug-in that brings the project's shaders; the module "QXShader".
class FQXShaderModule : public Modules::IModule {
public:
    // Maps "/Project" to the plug-in's shader folder, for good. It must come before the first picture.
    static void StartupModule();
};
