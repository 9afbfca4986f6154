#pragma once

#include <QString>

// A small library in a service's data folder, for journeys and benchmarks: a living-room class of 45 sofas with a type,
// a colour and two brands, a class of 5 lamps, and a material class of 6 colours and 2 pictured tiles. Each model has
// pictures of two sizes below the folder's files.
namespace LibrarySeed {

constexpr int SofaCount = 45;

void Fill(const QString& DataDir);

} // namespace LibrarySeed
