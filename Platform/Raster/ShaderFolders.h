#pragma once

#include <QString>

#include <optional>

// Shaders are files, named by virtual paths such as "/Project/Shade.frag".
namespace ShaderFolders {

void Map(const QString& VirtualFolder, const QString& RealFolder);

// The text of a file, with each `#include "/Virtual/Path"` line replaced by that file, once at the most. Nothing,
// and a warning, when one of them cannot be read.
std::optional<QString> LoadSource(const QString& VirtualPath);

} // namespace ShaderFolders
