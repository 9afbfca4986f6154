#pragma once

#include "Platform/Raster/SceneRenderer.h"
#include "Platform/Scene/StaticMesh.h"

// Pictures of the library's models and materials on a mid-grey ground, lit as every thumbnail of the library is.
class ThumbnailStudio {
public:
    explicit ThumbnailStudio(int InSize) : Size(InSize) {}

    // Seen from the front, a little to its left and from above. Null after a render failure.
    QImage Model(const std::shared_ptr<const UStaticMesh>& Mesh);
    // Several models in their places, framed together.
    QImage Group(const std::vector<std::pair<std::shared_ptr<const UStaticMesh>, FMatrix>>& Parts);
    // A ball that wears the material, beside a rounded slab of it.
    QImage Material(const std::shared_ptr<UMaterialInterface>& Material);

    const QString& GetError() const { return Renderer.GetError(); }

private:
    QImage Shoot(FScene& Scene, const FBox& Bounds);

    int Size;
    SceneRenderer Renderer;
};
