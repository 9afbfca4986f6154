#include "VeloraCanvas/Project.h"

#include <QApplication>

FProjectClasses RegisterProject()
{
    QApplication::setApplicationName("VeloraCanvas");
    return {};
}
