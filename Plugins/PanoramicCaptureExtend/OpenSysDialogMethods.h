#pragma once

#include "Platform/Core/Reflection.h"

#include <QString>

#include <cstdint>

enum class ESystemFileDialogTypeEx : std::uint8_t { Save, Open };
BOOST_DESCRIBE_ENUM(ESystemFileDialogTypeEx, Save, Open)

// The desktop's own dialog to save or open one file, through the application's one dialog service.
class UOpenSysDialogMethods {
public:
    // Filter is "name|*.a;*.b" pairs. A default path that names a file opens its folder; an empty one the project
    // folder. A saved name without an extension gets that of the chosen file type before any overwrite question.
    // False when the dialog is cancelled or gives no path; OutFilePath is then empty.
    static bool OpenSystemFileDialog(QString& OutFilePath, const QString& Title, const QString& DefaultPath,
                                     ESystemFileDialogTypeEx Type, const QString& Filter);
};
