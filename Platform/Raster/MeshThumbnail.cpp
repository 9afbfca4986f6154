#include "Platform/Raster/MeshThumbnail.h"

#include "Platform/Raster/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneView.h"

namespace MeshThumbnail {
namespace {

const FLinearColor Background{0.21f, 0.21f, 0.21f};
constexpr double FieldOfView = 30;
const FRotator CameraRotation{-15, 30, 0};

FSceneView FramingView(const UStaticMesh& Mesh, QSize Size)
{
    const FVector Centre = Mesh.GetBounds().GetCenter();
    const double Radius = std::max(Mesh.GetSphereRadius(), 1.0);
    const double Distance = Radius / std::sin(glm::radians(FieldOfView / 2)) * 1.05;
    FSceneView View{.Location = Centre - CameraRotation.GetForwardVector() * Distance,
                    .Rotation = CameraRotation,
                    .FieldOfView = FieldOfView,
                    .Size = Size,
                    .BackgroundColor = Background};
    // A model of a few centimetres would lie within the near plane of a perspective view.
    if (Distance < FSceneView::NearPlane * 4) {
        View.ProjectionMode = ECameraProjectionMode::Orthographic;
        View.OrthoWidth = Radius * 2.1;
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
