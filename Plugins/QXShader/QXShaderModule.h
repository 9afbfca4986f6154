#pragma once

// The plug-in that brings the project's shaders.
class FQXShaderModule {
public:
    // Maps "/Project" to the plug-in's shader folder, for good. It must come before the first picture.
    static void StartupModule();
};
