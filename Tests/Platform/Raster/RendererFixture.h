#pragma once

#include "Platform/Core/Paths.h"
#include "Platform/Raster/SceneRenderer.h"
#include "Platform/Scene/BasicShapes.h"
#include "Plugins/QXShader/QXShaderModule.h"

#include <QDir>

#include <gtest/gtest.h>

// A scene, a view of it and the picture that they give.
class RendererFixture : public testing::Test {
protected:
    RendererFixture() { FQXShaderModule::StartupModule(); }

    FSceneId AddBox(const FVector& Min, const FVector& Max, FMaterialModel Model = {})
    {
        const FSceneId Id = NewSceneId();
        Scene.Meshes.Set(Id, {std::make_shared<UStaticMesh>(BasicShapes::Box((Max - Min) / 2.0)),
                              {std::make_shared<UMaterialInterface>(std::move(Model))},
                              FTransform{.Translation = (Min + Max) / 2.0}.ToMatrix()});
        return Id;
    }

    void Render()
    {
        Picture = Renderer.Render(Scene, View, Overlay);
        ASSERT_FALSE(Picture.isNull()) << Renderer.GetError().toStdString();
    }

    // Leaves the picture beside the journeys' screenshots.
    void RenderAndKeep(const QString& Name)
    {
        Render();
        const QDir Folder(Paths::BinaryDir() + "/../journeys");
        Folder.mkpath(".");
        Picture.save(Folder.filePath(Name + ".png"));
    }

    QColor ColorAt(const FVector& Point) const
    {
        const FVector2D Pixel = View.Project(Point).value() * View.DevicePixelRatio;
        return Picture.pixelColor(static_cast<int>(Pixel.x), static_cast<int>(Pixel.y));
    }

    int BrightnessAt(const FVector& Point) const { return qGray(ColorAt(Point).rgb()); }

    FScene Scene;
    FSceneView View{.Size = {320, 240}};
    FPrimitiveDrawInterface Overlay;
    SceneRenderer Renderer;
    QImage Picture;
};
