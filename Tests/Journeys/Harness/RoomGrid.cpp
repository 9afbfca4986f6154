#include "Tests/Journeys/Harness/RoomGrid.h"

#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartPoint.h"

namespace {

struct HomeTick : UHomeModule {
    static void Run(UHomeModule& Home) { (Home.*(&HomeTick::TickComponent))(0); }
};

} // namespace

std::vector<PointPtr> DrawRoomGrid(UHomeModule& Home, int Columns, int Rows)
{
    std::vector<PointPtr> Points;
    for (int Row = 0; Row <= Rows; ++Row)
        for (int Column = 0; Column <= Columns; ++Column)
            Points.push_back(std::make_shared<HomePartPoint>(FVector2D(Column * 300.0, Row * 400.0)));
    const auto At = [&](int Column, int Row) { return Points[Row * (Columns + 1) + Column]; };
    for (int Row = 0; Row <= Rows; ++Row)
        for (int Column = 0; Column <= Columns; ++Column) {
            if (Column < Columns)
                Home.NewWall(At(Column, Row), At(Column + 1, Row));
            if (Row < Rows)
                Home.NewWall(At(Column, Row), At(Column, Row + 1));
        }
    return Points;
}

void RunHomeTick(UHomeModule& Home)
{
    HomeTick::Run(Home);
}
