#pragma once

#include <QApplication>

#include <memory>

// Starts Qt. Where no window can be opened, says so in one line and ends the process with a failure.
std::unique_ptr<QApplication> ConnectToDisplay(int& ArgumentCount, char** Arguments);
