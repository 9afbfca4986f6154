#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Transform.h"

#include <QSize>

#include <optional>

enum class ECameraProjectionMode { Perspective, Orthographic };

struct FViewRay {
    FVector Origin{0};
    // Of unit length.
    FVector Direction = Math::Forward;
};

// A camera and the rectangle that it fills. Pixels are logical ones, counted from the top left corner.
struct FSceneView {
    // A perspective view shows nothing nearer than this.
    static constexpr double NearPlane = 5;
    // An orthographic view shows this far in front of the camera, and as far behind it.
    static constexpr double OrthoDepth = 50000;

    FVector Location{0};
    FRotator Rotation;
    ECameraProjectionMode ProjectionMode = ECameraProjectionMode::Perspective;
    // Horizontal, in degrees.
    double FieldOfView = 90;
    double OrthoWidth = 512;
    QSize Size{0, 0};
    double DevicePixelRatio = 1;
    // Shows where there is neither a surface nor the sky.
    FLinearColor BackgroundColor{0.014f, 0.016f, 0.019f};

    bool IsPerspective() const { return ProjectionMode == ECameraProjectionMode::Perspective; }
    QSize GetDeviceSize() const { return Size * DevicePixelRatio; }

    // Into view space: X to the right, Y up, Z ahead.
    FMatrix GetViewMatrix() const;
    // Into clip space: X, Y (up) and Z (ahead) from -1 to 1. A perspective view has no far plane.
    FMatrix GetProjectionMatrix() const;
    FMatrix GetViewProjectionMatrix() const { return GetProjectionMatrix() * GetViewMatrix(); }

    // Starts at the camera, or in an orthographic view in the camera's own plane.
    FViewRay Deproject(const FVector2D& Pixel) const;
    // The same ray from where the picture begins, which in an orthographic view is OrthoDepth behind the camera.
    FViewRay GetPickRay(const FVector2D& Pixel) const;
    // Nothing for a point behind a perspective camera, or a view without size.
    std::optional<FVector2D> Project(const FVector& Point) const;
    // The length in the world that one pixel spans at a point; 0 in a view without size.
    double GetPixelWorldSize(const FVector& Point) const;

    bool operator==(const FSceneView&) const = default;
};

// Deprojects the pixels of one view as FSceneView::Deproject does, with the view's axes and extent worked out once,
// for tracing many rays.
class FViewRays {
public:
    explicit FViewRays(const FSceneView& View);
    FViewRay operator()(const FVector2D& Pixel) const;

private:
    FVector Location;
    FVector2D Size;
    FVector2D HalfExtent;
    glm::dmat3 Axes;
    bool bPerspective;
};
