#pragma once

#include "Platform/Core/Json.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

// A sketch box of a benchmark's solution: its scale across, its scale up and where it stands.
struct FBenchBox {
    double Scale = 1;
    double Height = 1;
    double X = 0;
    double Y = 0;
};

// A packed saved solution of sketch boxes in the given order. With bViewFromCorner the solution is seen from
// above one corner of the grid; without, the camera stays where the level puts it.
QString PackedBoxSolution(const std::vector<FBenchBox>& Boxes, bool bViewFromCorner);

// The saved record of a sketch box of 40 by 40 by 80 cm standing at (X, Y) on the floor.
Json BenchBoxRecord(int Id, double X, double Y);

class AppDriver;

// Starts the application, signs in, goes to the 3D scene and opens the packed solution there. False, with the
// benchmark skipped, where the script refuses the solution.
[[nodiscard]] bool OpenInScene(AppDriver& App, const QString& Packed, benchmark::State& State);
