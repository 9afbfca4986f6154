#pragma once

#include <QApplication>
#include <QSize>

#include <memory>

// The pixel size of the primary desktop, or an empty size where none can be read. Before Qt is started, a
// short-lived connection to the display answers.
QSize PrimaryDesktopResolution();

// Starts Qt, with every size of the interface multiplied by InterfaceScale when it is above 1 (a scale that the
// user's environment sets wins). Where no window can be opened, says so in one line and ends the process with a
// failure.
std::unique_ptr<QApplication> ConnectToDisplay(int& ArgumentCount, char** Arguments, double InterfaceScale = 1.0);
