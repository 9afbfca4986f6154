#include "Module/Script/ScriptClasses.h"
#include "Platform/Core/Files.h"
#include "Platform/Script/ScriptDeclarations.h"

// Writes the TypeScript declarations of what the script can reach, or checks that a file holds them.
int main(int ArgumentCount, char** Arguments)
{
    const QString Mode = ArgumentCount == 3 ? Arguments[1] : "";
    if (Mode != "--write" && Mode != "--check") {
        qWarning("Usage: velora-script-api --write|--check FILE");
        return EXIT_FAILURE;
    }
    const QString Path = QString::fromLocal8Bit(Arguments[2]);
    const QByteArray Declarations = WriteScriptDeclarations(ListScriptClasses()).toUtf8();
    if (Files::Read(Path) == Declarations || (Mode == "--write" && Files::Write(Path, Declarations)))
        return EXIT_SUCCESS;
    qWarning().noquote() << Path << (Mode == "--write" ? "cannot be written" : "is stale: build the target ScriptApi");
    return EXIT_FAILURE;
}
