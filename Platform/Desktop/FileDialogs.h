#pragma once

#include <QStringList>

// The desktop's dialogs, modal to the active window. No frame runs while one is open. Paths come back absolute and
// clean, and empty when the user cancels.
// Filters are pairs of a description and its masks, "PNG|*.png|JPG|*.jpg;*.jpeg"; an odd number of parts is no filter.
namespace FileDialogs {

enum class EChoice { OneFile, SeveralFiles };

// Without a start folder it opens where the last dialog was answered.
QStringList Open(const QString& Title, const QString& Filters, EChoice Choice, const QString& StartFolder = {});

// A name without an extension gets that of the chosen file type, before the user is asked about overwriting.
QString Save(const QString& Title, const QString& Filters, const QString& StartFolder);

QString ChooseFolder(const QString& Title);

} // namespace FileDialogs
