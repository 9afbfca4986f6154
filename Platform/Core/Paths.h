#pragma once

#include <QString>

// Folders are absolute and have no trailing separator.
namespace Paths {

// Where the application keeps what it writes: VELORA_PROJECT_DIR, else the checkout that it was built from, else
// the user's data folder.
QString ProjectDir();

// What ships with the application and is only read: "Content", shaders.
QString ShippedDir();

// The folder of our executables.
QString BinaryDir();

// The working folder at the start of the process.
QString LaunchDir();

// Joins with exactly one "/".
QString Combine(const QString& Folder, const QString& Name);

// Where the last part of a path or an address begins, after its last slash or backslash; 0 when it has none.
qsizetype NameStart(const QString& Path);

// True when a part of the path between slashes or backslashes is "..", which climbs out of where the path points.
bool HasParentStep(const QString& Path);

// Name with its slashes, backslashes, percent signs and control characters percent-encoded, so that it stays within
// one part of a path.
QString EscapeFileName(const QString& Name);

} // namespace Paths
