#pragma once

#include <QString>

// What tells this computer from others. None of it changes with an update of software; what is unknown is empty.
namespace Machine {

// 32 lower-case hexadecimal digits, made once and kept among the desktop user's settings.
QString GetId();

QString GetCpuBrand();

// The PCI vendor and device numbers of the primary display adapter.
QString GetDisplayAdapter();

} // namespace Machine
