#include "Content/Starter/LibraryWriter.h"
#include "Platform/Core/PrivateDisplay.h"
#include "Plugins/QXShader/QXShaderModule.h"

#include <QGuiApplication>

#include <optional>

// velora-starter FOLDER: writes the starter library into FOLDER.
int main(int ArgumentCount, char** Arguments)
{
    // Thumbnails need OpenGL, which needs an X server. Without one, a private one runs for as long as this program.
    std::optional<PrivateDisplay> Display;
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        Display.emplace("640x480x24");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication Application(ArgumentCount, Arguments);
    if (Application.arguments().size() != 2) {
        qWarning("Usage: velora-starter FOLDER");
        return EXIT_FAILURE;
    }
    FQXShaderModule::StartupModule();
    return LibraryWriter::Write(Application.arguments()[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
