#pragma once

#include "Platform/Scene/StaticMesh.h"

#include <QImage>

// Pictures of one mesh for library tiles and the designer's own models: seen from its side, turned and tipped a little
// so that three faces show, framed to fill most of the picture, under a soft sky and one light, on mid grey.
namespace MeshThumbnail {

// A material of the list, where it is not null, stands in for the mesh's own in its slot. Null without OpenGL.
QImage Render(const std::shared_ptr<const UStaticMesh>& Mesh, const FMaterialList& Materials, QSize Size);

// The mid grey alone, for a model that could not be drawn.
QImage Plain(QSize Size);

} // namespace MeshThumbnail
