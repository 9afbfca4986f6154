#include "Platform/World/Display.h"
#include "VeloraCanvas/Project.h"
#include "ViewBase/Framework/DPIScaleHelper.h"

int main(int ArgumentCount, char** Arguments)
{
    UDPIScaleHelper InterfaceScale;
    const std::unique_ptr<QApplication> Application =
        ConnectToDisplay(ArgumentCount, Arguments, InterfaceScale.GetDPIScaleBasedOnSize({}));
    Engine(RegisterProject()).Run();
}
