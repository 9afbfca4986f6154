#include "SceneForComparison.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/Photometry.h"
#include "Platform/Trace/PathTracer.h"
#include "Platform/Trace/TraceScene.h"

namespace {

// The sky's shape is given at this many heights above the horizon, evenly from the horizon to overhead.
constexpr int SkyHeights = 1024;

template <typename Vector>
Json ListOf(const Vector& Value)
{
    Json List = Json::array();
    for (int Index = 0; Index < Vector::length(); ++Index)
        List.push_back(Value[Index]);
    return List;
}

Json MaterialOf(const FMaterialModel& Model)
{
    return {{"baseColor", {Model.BaseColor.R, Model.BaseColor.G, Model.BaseColor.B}},
            {"roughness", Model.Roughness},
            {"metallic", Model.Metallic},
            {"translucent", Model.Blend == EBlendMode::Translucent},
            {"opacity", Model.Opacity}};
}

} // namespace

bool WriteSceneForComparison(const QString& Path, const FScene& Scene, const FSceneView& View, float DaylightScale)
{
    Json Boxes = Json::array();
    for (const auto& [Id, Instance] : Scene.Meshes.GetEntries()) {
        const FBox& Bounds = Instance.Mesh->GetBounds();
        Json Matrix = Json::array();
        for (int Column = 0; Column < 4; ++Column)
            for (int Row = 0; Row < 4; ++Row)
                Matrix.push_back(Instance.ToWorld[Column][Row]);
        Boxes.push_back({{"min", ListOf(Bounds.Min)},
                         {"max", ListOf(Bounds.Max)},
                         {"toWorldByColumns", Matrix},
                         {"material", MaterialOf(Instance.GetMaterial(0).GetModel())}});
    }

    const TraceScene Traced(Scene);
    const FTraceEnvironment Environment = FTraceEnvironment::Of(Scene, Traced, DaylightScale);
    Json SkyShape = Json::array();
    for (int Height = 0; Height <= SkyHeights; ++Height)
        SkyShape.push_back(Photometry::SkyShape(static_cast<float>(Height) / SkyHeights));
    const Json Camera = {{"location", ListOf(View.Location)},
                         {"forward", ListOf(View.Rotation.GetForwardVector())},
                         {"right", ListOf(View.Rotation.GetRightVector())},
                         {"up", ListOf(View.Rotation.GetUpVector())},
                         {"horizontalFieldOfView", View.FieldOfView},
                         {"width", View.GetDeviceSize().width()},
                         {"height", View.GetDeviceSize().height()}};
    const Json Light = {
        {"daylightScale", DaylightScale},
        {"toSun", ListOf(Environment.ToSun)},
        {"sunCosine", Environment.SunCosine},
        // The sun's disk is a small cone; what it gives a surface that faces it is its radiance times its solid angle.
        {"sunIrradiance",
         ListOf(Environment.SunRadiance * static_cast<float>(2 * Math::Pi * (1 - Environment.SunCosine)))},
        {"sunSpecular", Environment.SunSpecular},
        // The light from a height h of the sky above the horizon is skyLight * skyShape[h * (count - 1)]; below the
        // horizon lies the ground, a matte plane.
        {"skyLight", ListOf(Environment.SkyLight)},
        {"skyShape", SkyShape},
        {"groundHeight", Environment.GroundHeight},
        {"groundAlbedo", ListOf(Environment.GroundAlbedo)},
    };
    const Json Whole = {{"boxes", Boxes}, {"camera", Camera}, {"light", Light}};
    return Files::Write(Path, QByteArray::fromStdString(Whole.dump(1)));
}
