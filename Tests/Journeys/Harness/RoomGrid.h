#pragma once

#include "Module/Home/Parts/HomePartPointers.h"

#include <vector>

class UHomeModule;

// Draws the walls of a grid of rooms of 3 by 4 metres, Columns by Rows of them, from the origin, in the undo step
// that is open. Returns the grid's points, row by row.
std::vector<PointPtr> DrawRoomGrid(UHomeModule& Home, int Columns, int Rows);

// One frame's exchange of the plan with the script, without the rest of the frame.
void RunHomeTick(UHomeModule& Home);
