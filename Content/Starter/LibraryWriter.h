#pragma once

#include <QString>

// Writes the starter library into a folder:
//   Library.json  the catalogue: brands, filter parameters, classes, models and materials, mouldings and templates
//   Files/        what the content server serves as it lies: thumbnails, dependency lists, size boxes, descriptions
//   Stage/        the packs' assets, unenciphered, for the service to encipher under its own key when it seeds
// Thumbnails need OpenGL. False, with a warning, when anything could not be made or written.
namespace LibraryWriter {

bool Write(const QString& Folder);

} // namespace LibraryWriter
