#pragma once

#include "Platform/Scene/SceneView.h"
#include "Platform/World/SceneComponent.h"

// Looks along its X axis.
class UCameraComponent : public USceneComponent {
public:
    // The caller fills in the size.
    FSceneView GetCameraView() const;

    // Horizontal, in degrees. The setters ignore a value that is not finite.
    double GetFieldOfView() const { return FieldOfView; }
    virtual void SetFieldOfView(double Degrees);

    double GetOrthoWidth() const { return OrthoWidth; }
    void SetOrthoWidth(double Width);

    ECameraProjectionMode ProjectionMode = ECameraProjectionMode::Perspective;
    // What an orthographic view shows where there is no surface.
    FLinearColor OrthoBackground = FSceneView().BackgroundColor;

private:
    double FieldOfView = 90;
    double OrthoWidth = 512;
};

// A camera with a zoom lens, which has only the fields of view that its focal lengths give. All is in focus.
class UCineCameraComponent : public UCameraComponent {
public:
    void SetFieldOfView(double Degrees) override;
};
