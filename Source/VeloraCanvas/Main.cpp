#include "VeloraCanvas/Project.h"

#include <QApplication>

int main(int ArgumentCount, char** Arguments)
{
    const QApplication Application(ArgumentCount, Arguments);
    Engine(RegisterProject()).Run();
}
