#include "Platform/Raster/MeshThumbnail.h"

#include "Platform/Raster/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneView.h"

namespace MeshThumbnail {
namespace {

const FLinearColor Background{0.5f, 0.5f, 0.5f};
// tan 10° is its inverse, so the view is 20° wide.
constexpr double FocalLength = 5.671282;
constexpr double FieldOfView = 20;
// The model is turned by this before it is seen from its right (+Y) side; its sphere then fills about 85% of the
// picture from any side.
const FRotator ModelRotation{-10, 20, 20};
// Looking along -Y.
const FRotator SideCamera{0, -90, 0};

FSceneView FramingView(const UStaticMesh& Mesh, QSize Size)
{
    const FBox& Bounds = Mesh.GetBounds();
    const double Distance = 1.2 * FocalLength * std::max(glm::length(Bounds.GetExtent()), 1e-3);
    // Turning the model one way is turning the camera about it the other.
    const FQuat Turn = glm::inverse(ModelRotation.Quaternion());
    FSceneView View{.Location = Bounds.GetCenter() + Turn * FVector(0, Distance, 0),
                    .Rotation = FRotator::FromQuat(Turn * SideCamera.Quaternion()),
                    .FieldOfView = FieldOfView,
                    .Size = Size,
                    .BackgroundColor = Background};
    // A model of a few centimetres would lie within the near plane of a perspective view.
    if (Distance < FSceneView::NearPlane * 4) {
        View.ProjectionMode = ECameraProjectionMode::Orthographic;
        View.OrthoWidth = 2 * Distance / FocalLength;
    }
    return View;
}

} // namespace

QImage Render(const std::shared_ptr<const UStaticMesh>& Mesh, const FMaterialList& Materials, QSize Size)
{
    if (!Mesh || !Mesh->GetBounds().bIsValid)
        return {};
    FScene Scene;
    Scene.Meshes.Set(NewSceneId(), {.Mesh = Mesh, .Materials = Materials});
    Scene.Sky.Intensity = 1.5f;
    Scene.Sun.Emission.Intensity = 2 * glm::pi<float>();
    Scene.Sun.Direction = FRotator{-60, 100, 0}.GetForwardVector();
    Scene.Settings.bAutoExposure = true;
    SceneRenderer Renderer;
    return Renderer.Render(Scene, FramingView(*Mesh, Size));
}

QImage Plain(QSize Size)
{
    QImage Picture(Size, QImage::Format_ARGB32);
    Picture.fill(Background.ToQColor());
    return Picture;
}

} // namespace MeshThumbnail
