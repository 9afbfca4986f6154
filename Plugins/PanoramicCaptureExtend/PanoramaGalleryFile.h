#pragma once

#include "Plugins/PanoramicCaptureExtend/PanoramaTypes.h"

#include <QByteArray>

// The file "gallery.json" that describes a panorama to its viewer: UTF-8 without a byte-order mark, CR LF line ends,
// a tab per level, numbers as "%.17g" whatever the locale.
namespace PanoramaGalleryFile {

// A panorama id names one folder: not empty, no separator or colon, not "." or "..".
bool IsFolderName(const QString& PanId);
// The folder of the panorama's files: the project folder, "textures", "panorama" and the id.
QString FolderOf(const QString& PanId);
QByteArray Serialise(const FPanoramaGallery& Gallery);
// Replaces the file at once and gives its path; empty when the id names no folder or the file cannot be written.
QString Write(const FPanoramaGallery& Gallery);

} // namespace PanoramaGalleryFile
