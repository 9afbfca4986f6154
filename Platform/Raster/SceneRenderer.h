#pragma once

#include "Platform/Scene/PrimitiveDrawInterface.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneView.h"

// Makes pictures of a scene with OpenGL, off screen, on the game thread. It keeps shadows and bounced light from one
// picture to the next, so keep it for as long as it looks at the same scene. Docs/Rendering.md tells how it works.
class SceneRenderer {
public:
    // Touches no OpenGL before the first picture.
    SceneRenderer();
    ~SceneRenderer();

    // The finished picture, at once, in the view's device size. Null for a view without size, and after an error.
    QImage Render(const FScene& Scene, const FSceneView& View, const FPrimitiveDrawInterface& Overlay = {});

    // For a live view. Update makes a quick picture if anything differs from the last call, and Refine does a slice of
    // the work towards the finished one. Both tell whether the picture has changed.
    bool Update(const FScene& Scene, const FSceneView& View, const FPrimitiveDrawInterface& Overlay);
    bool Refine();
    // For a picture that is made over many calls and only shown once finished: takes in the scene and the view like
    // Update, but draws nothing, so that the first Refine begins the finished picture. Tells whether it differs.
    bool Load(const FScene& Scene, const FSceneView& View);
    bool IsSettled() const;
    const QImage& GetPicture() const { return Picture; }

    // Why there is no picture, for the user to read; empty while all is well.
    const QString& GetError() const { return Error; }
    // How often the scene has been shaded. Overlays and outlines do not add to it.
    int GetShadedCount() const { return ShadedCount; }

private:
    struct FState;

    bool Prepare(const FSceneView& View);
    // Both tell whether their input differs from the last.
    bool AcceptScene(const FScene& Scene, const FSceneView& View);
    bool AcceptOverlay(const FScene& Scene, const FPrimitiveDrawInterface& Overlay);
    void Compose();
    void Fail(const QString& Reason);

    std::unique_ptr<FState> State;
    QImage Picture;
    QString Error;
    int ShadedCount = 0;
};
