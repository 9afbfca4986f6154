#include "Platform/MeshUtilities/DistanceFieldGeneration.h"
#include "Platform/Raster/Gl/GlDevice.h"
#include "Platform/Raster/Passes/FrameView.h"
#include "Platform/Raster/SceneRenderer.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/Photometry.h"
#include "Plugins/QXShader/QXShaderModule.h"
#include "Tests/Support/FurnishedFlat.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

constexpr QSize Size(1280, 720);

// Sways about the inside view, so that the flat fills the picture: the dearest case for lighting.
FSceneView OrbitingView(int Frame)
{
    FSceneView View = FurnishedFlat::InsideView(Size);
    const FVector Pivot = View.Location + View.Rotation.GetForwardVector() * 300.0;
    View.Rotation.Yaw += 15 * std::sin(Frame * 0.2);
    View.Location = Pivot - View.Rotation.GetForwardVector() * 300.0;
    return View;
}

constexpr const char* BareVertexShader = R"(#version 330 core
layout(location = 0) in vec3 VertexPosition;
layout(location = 1) in vec3 VertexNormal;
uniform mat4 ToClip;
out vec3 Position;
out vec3 Normal;
void main()
{
    Position = VertexPosition;
    Normal = VertexNormal;
    gl_Position = ToClip * vec4(Position, 1.0);
})";

constexpr const char* BareFragmentShader = R"(#version 330 core
in vec3 Position;
in vec3 Normal;
uniform vec3 Eye;
uniform vec4 Lamps[8];
out vec4 Result;
void main()
{
    vec3 N = normalize(Normal);
    vec3 V = normalize(Eye - Position);
    float Light = 0.1;
    for (int Index = 0; Index < 8; ++Index) {
        vec3 ToLamp = Lamps[Index].xyz - Position;
        vec3 L = normalize(ToLamp);
        float Highlight = pow(max(dot(N, normalize(L + V)), 0.0), 40.0);
        Light += (max(dot(N, L), 0.0) + Highlight) * Lamps[Index].w / dot(ToLamp, ToLamp);
    }
    Result = vec4(vec3(pow(Light / (1.0 + Light), 1.0 / 2.2)), 1.0);
})";

// The yardstick: the flat's triangles in one draw call with eight unshadowed lights, read back.
void Bare(benchmark::State& State)
{
    const FScene Scene = FurnishedFlat::Build();
    FMeshData Merged;
    for (const auto& [Id, Instance] : Scene.Meshes.GetEntries())
        Merged.Append(Instance.Mesh->GetData(), Instance.ToWorld);
    const auto Mesh = std::make_shared<const UStaticMesh>(std::move(Merged));
    std::vector<FVector4f> Lamps;
    for (const auto& [Id, Light] : Scene.Lights.GetEntries())
        Lamps.emplace_back(Light.Position, FLampBeam(Light).Strength.g);

    const std::shared_ptr<GlDevice> Device = GlDevice::Acquire();
    if (!Device)
        return State.SkipWithError("No OpenGL 3.3");
    const GlTexture Color(GlFormats::Color, Size);
    const GlTexture Depth(GlFormats::Depth, Size);
    const GlFramebuffer Target(&Color, &Depth);
    GlProgram Program(BareVertexShader, BareFragmentShader);
    QImage Picture(Size, QImage::Format_RGB32);
    const auto Draw = [&](int Frame) {
        const FFrameView View(OrbitingView(Frame), Size);
        Target.Use();
        GlState::ClearColor(0, {});
        GlState::ClearDepth();
        GlState::TestDepth(true);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        Program.Use();
        Program.Set("ToClip", View.ToClip);
        Program.Set("Eye", View.Eye);
        Program.Set("Lamps", Lamps);
        Device->BindMesh(Mesh);
        glDrawElements(GL_TRIANGLES, Mesh->GetNumTriangles() * 3, GL_UNSIGNED_INT, nullptr);
        Target.Read(GlFormats::Color, Picture.bits());
    };
    int Frame = 0;
    Draw(Frame);
    for ([[maybe_unused]] auto Iteration : State)
        Draw(++Frame);
    State.counters["triangles"] = Mesh->GetNumTriangles();
}

// Times Draw for one frame after another, once shaders are compiled and the light is known.
void Measure(benchmark::State& State, FScene Scene, const std::function<void(SceneRenderer&, FScene&, int Frame)>& Draw)
{
    FQXShaderModule::StartupModule();
    SceneRenderer Renderer;
    if (Renderer.Render(Scene, OrbitingView(0)).isNull())
        return State.SkipWithError("No picture");
    int Frame = 1;
    Draw(Renderer, Scene, Frame);
    for ([[maybe_unused]] auto Iteration : State)
        Draw(Renderer, Scene, ++Frame);
}

void Moving(benchmark::State& State)
{
    Measure(State, FurnishedFlat::Build(),
            [](SceneRenderer& Renderer, FScene& Scene, int Frame) { Renderer.Update(Scene, OrbitingView(Frame), {}); });
}

// The same while distance fields are built for walls in the background, as they are while a solution opens.
void MovingWhileBuilding(benchmark::State& State)
{
    const UStaticMesh Wall(BasicShapes::Box({200, 10, 140}));
    const FMeshBuildGeometry Geometry = FMeshBuildGeometry::From(Wall);
    const std::vector<FDistanceFieldMaterialData> Materials{{}};
    std::atomic<int> Built = 0;
    std::jthread Builder([&](const std::stop_token& Stop) {
        while (!Stop.stop_requested()) {
            FDistanceFieldVolumeData Volume;
            GenerateSignedDistanceFieldVolumeData(Geometry, Materials, 2.0f, false, Volume);
            ++Built;
        }
    });
    Moving(State);
    Builder.request_stop();
    Builder.join();
    State.counters["fields"] = Built.load();
}

void Settled(benchmark::State& State)
{
    Measure(State, FurnishedFlat::Build(),
            [](SceneRenderer& Renderer, FScene& Scene, int Frame) { Renderer.Render(Scene, OrbitingView(Frame)); });
}

// The last thing built is dragged: shadows are drawn anew in every frame.
void Dragging(benchmark::State& State)
{
    Measure(State, FurnishedFlat::Build(), [](SceneRenderer& Renderer, FScene& Scene, int Frame) {
        auto [Id, Instance] = *Scene.Meshes.GetEntries().rbegin();
        Instance.ToWorld[3] = {300 + Frame % 50, 250, 40, 1};
        Scene.Meshes.Set(Id, Instance);
        Renderer.Update(Scene, OrbitingView(0), {});
    });
}

// From a change of the sun to the finished picture, with its bounced light.
void Relit(benchmark::State& State)
{
    Measure(State, FurnishedFlat::Build(), [](SceneRenderer& Renderer, FScene& Scene, int Frame) {
        Scene.Sun.Direction = FRotator{-41, -135.0 + Frame, 0}.GetForwardVector();
        Renderer.Render(Scene, OrbitingView(0));
    });
}

// A plan of 600 shapes with their outlines is panned.
void Plan(benchmark::State& State)
{
    FScene Scene;
    FPrimitiveDrawInterface Lines;
    const auto Fill = std::make_shared<UMaterialInterface>(FMaterialModel{.Shading = EShadingModel::Unlit});
    for (int Index = 0; Index < 600; ++Index) {
        const FVector Centre(Index / 30 * 100 - 1000, Index % 30 * 100 - 1500, 0);
        Scene.Meshes.Set(NewSceneId(), {std::make_shared<UStaticMesh>(BasicShapes::Plane({40, 40})),
                                        {Fill},
                                        FTransform{.Translation = Centre}.ToMatrix()});
        for (const double Yaw : {0, 90, 180, 270}) {
            const FRotator Turn{0, Yaw, 0};
            Lines.DrawLine(Centre + Turn.RotateVector({40, -40, 1}), Centre + Turn.RotateVector({40, 40, 1}),
                           Colors::White);
        }
    }
    Measure(State, std::move(Scene), [&](SceneRenderer& Renderer, FScene& Shown, int Frame) {
        Renderer.Update(
            Shown, {{0, Frame % 100, 1000}, {-90, 0, 0}, ECameraProjectionMode::Orthographic, 90, 3600, Size}, Lines);
    });
}

} // namespace

BENCHMARK(Bare)->Name("Viewport/Bare")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Moving)->Name("Viewport/Moving")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MovingWhileBuilding)->Name("Viewport/Moving/WhileBuilding")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Settled)->Name("Viewport/Settled")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Dragging)->Name("Viewport/Dragging")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Relit)->Name("Viewport/Relit")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Plan)->Name("Viewport/Plan")->Unit(benchmark::kMillisecond)->UseRealTime();
