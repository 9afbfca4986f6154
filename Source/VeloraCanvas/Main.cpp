#include "Platform/World/Display.h"
#include "VeloraCanvas/Project.h"

int main(int ArgumentCount, char** Arguments)
{
    const std::unique_ptr<QApplication> Application = ConnectToDisplay(ArgumentCount, Arguments);
    Engine(RegisterProject()).Run();
}
