#include "ModuleBase/Resource/GeometryMesh.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Script/ScriptApi.h"
#include "Platform/Script/ScriptHost.h"

#include <benchmark/benchmark.h>

namespace {

// A rolling sheet of 400 by 250 vertices, with normals and texture coordinates.
constexpr const char* SheetScript = R"js(
const columns = 400, rows = 250, count = columns * rows;
const sheet = { Vertices: new Float64Array(3 * count), Normals: new Float32Array(3 * count),
    UV0: new Float32Array(2 * count), Triangles: new Int32Array(6 * (columns - 1) * (rows - 1)), GroupCount: 1 };
for (let at = 0, corner = 0; at < count; at++) {
    const x = at % columns, y = Math.floor(at / columns);
    sheet.Vertices.set([x, y, Math.sin(x / 10)], 3 * at);
    sheet.Normals[3 * at + 2] = 1;
    sheet.UV0.set([x / columns, y / rows], 2 * at);
    if (x < columns - 1 && y < rows - 1)
        sheet.Triangles.set([at, at + columns, at + 1, at + 1, at + columns, at + columns + 1], 6 * corner++);
}
const receiver = require("native").Arguments.Receiver;
receiver.OnAsk = () => receiver.Take(sheet);
)js";

// Makes the mesh that an element would show.
struct UMeshReceiver : UObject {
    void Take(const FResourceGeometry& Geometry)
    {
        Mesh = BuildStaticMeshFromGeometry(Geometry);
        VertexCount = Geometry.Vertices.size();
    }

    ScriptDelegate<void()> OnAsk;
    std::size_t VertexCount = 0;
    std::shared_ptr<UStaticMesh> Mesh;
};

void ScriptMesh(benchmark::State& State)
{
    ScriptApi Api;
    Api.Class<UMeshReceiver>()
        .Function("Take", &UMeshReceiver::Take, "Geometry")
        .Delegate("OnAsk", &UMeshReceiver::OnAsk);
    UMeshReceiver Receiver;
    Files::Write(Paths::ProjectDir() + "/sheet.js", SheetScript);
    ScriptHost Host(Api.TakeClasses(), Paths::ProjectDir(), [](auto, const QString& Line) { qWarning() << Line; });
    Host.Start("sheet", {{"Receiver", &Receiver}});

    for (auto _ : State)
        if (!Receiver.OnAsk.ExecuteIfBound())
            State.SkipWithError("The script failed");
    State.counters["vertices"] = static_cast<double>(Receiver.VertexCount);
}

BENCHMARK(ScriptMesh)->Name("Script/Mesh")->Unit(benchmark::kMillisecond);

} // namespace
