#pragma once

#include <QString>

// 32 lower-case hexadecimal digits. Each character counts as one byte, and one that is not ASCII as "?".
QString Md5Hex(const QString& Text);
