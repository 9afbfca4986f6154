#include "Content/Starter/Models.h"

#include "Content/Starter/Shapes.h"
#include "Platform/Scene/BasicShapes.h"

namespace {

using Shapes::Place;
using V = FVector3f;

// The starter materials that the models wear.
const QString Oak = "/木纹/Inst_木纹_3";
const QString Walnut = "/木纹/Inst_木纹_2";
const QString Teak = "/木纹/Inst_木纹_4";
const QString WhiteMarble = "/石材/Inst_石材_1";
const QString BlackMarble = "/石材/Inst_石材_2";
const QString Granite = "/石材/Inst_石材_3";
const QString Terrazzo = "/石材/Inst_石材_4";
const QString Ceramic = "/瓷砖/Inst_瓷砖_5";
const QString Linen = "/布料/Inst_布料_1";
const QString Velvet = "/布料/Inst_布料_2";
const QString Navy = "/布料/Inst_布料_3";
const QString Boucle = "/布料/Inst_布料_4";
const QString Cognac = "/皮革/Inst_皮革_1";
const QString BlackLeather = "/皮革/Inst_皮革_2";
const QString CreamLeather = "/皮革/Inst_皮革_3";
const QString Steel = "/金属/Inst_金属_1";
const QString Brass = "/金属/Inst_金属_2";
const QString BlackMetal = "/金属/Inst_金属_3";
const QString Chrome = "/金属/Inst_金属_4";
const QString ClearGlass = "/玻璃/Inst_玻璃_1";
const QString FrostedGlass = "/玻璃/Inst_玻璃_2";
const QString SmokedGlass = "/玻璃/Inst_玻璃_3";
const QString Lacquer = "/模型/Inst_模型_1";
const QString Foliage = "/模型/Inst_模型_2";
const QString Soil = "/模型/Inst_模型_3";
const QString Shade = "/模型/Inst_模型_4";
const QString Bulb = "/模型/Inst_模型_5";
const QString Mirror = "/模型/Inst_模型_6";
const QString Rubber = "/模型/Inst_模型_7";
const QString Bark = "/模型/Inst_模型_8";
const QString Clay = "/模型/Inst_模型_9";
const QString Spines = "/模型/Inst_模型_10";

using Recipe = std::function<void(ModelBuilder&)>;

// The recipes draw a model as seen from its front, with the front towards -Y. One that has a back, to stand against a
// wall, is turned half round once drawn, so that its back comes to the lowest y.
Recipe Backed(Recipe Draw)
{
    return [Draw = std::move(Draw)](ModelBuilder& Model) {
        Draw(Model);
        Model.TurnAround();
    };
}

// Tilted about X by Tilt degrees, then moved.
FMatrix Orient(V Location, float Tilt)
{
    return Shapes::Orient(Location, 0, 0, Tilt);
}

// Four legs inside a rectangle of the given half size, splayed outwards by Splay cm at the foot.
void FourLegs(ModelBuilder& Model, const QString& Ref, FVector2f Half, float Height, float Top, float Bottom,
              float Splay = 0)
{
    for (const FVector2f& Corner : {FVector2f(-1, -1), FVector2f(1, -1), FVector2f(1, 1), FVector2f(-1, 1)}) {
        const V Foot(Corner * (Half + Splay), 0);
        const V Head(Corner * Half, Height);
        Model.Add(Shapes::Sweep(Shapes::Circle(Top, 16), {Foot, (Foot + Head) / 2.0F, Head}), Ref);
        Model.Add(Shapes::Lathe({{0, 0}, {Bottom, 0}, {Bottom, 0.6F}, {0, 0.6F}}, 16), Rubber, Place(Foot));
    }
}

// A bar handle standing off a front that faces -Y, centred at Centre, across (or upright when bUpright).
void BarHandle(ModelBuilder& Model, const QString& Ref, V Centre, float Length, bool bUpright = false)
{
    const V Along = bUpright ? V(0, 0, Length / 2) : V(Length / 2, 0, 0);
    const V Out(0, -3, 0);
    Model.Add(Shapes::Tube({Centre - Along, Centre - Along + Out * 0.6F, Centre - Along * 0.9F + Out,
                            Centre + Along * 0.9F + Out, Centre + Along + Out * 0.6F, Centre + Along},
                           0.6F, 12),
              Ref);
}

// A carcass with a grid of fronts on its -Y face, each with a handle.
void Cabinet(ModelBuilder& Model, const QString& Body, const QString& Front, const QString& Handle, V Min, V Max,
             int Columns, int Rows, bool bDrawers)
{
    constexpr float Gap = 0.3F;
    constexpr float Thickness = 1.8F;
    Model.Block(Body, Min + V(0, Thickness, 0), Max, 0.4F);
    const FVector2f Cell((Max.x - Min.x) / static_cast<float>(Columns), (Max.z - Min.z) / static_cast<float>(Rows));
    for (int Row = 0; Row < Rows; ++Row) {
        for (int Column = 0; Column < Columns; ++Column) {
            const V Low(Min.x + Cell.x * static_cast<float>(Column) + Gap, Min.y,
                        Min.z + Cell.y * static_cast<float>(Row) + Gap);
            const V High(Low.x + Cell.x - 2 * Gap, Min.y + Thickness, Low.z + Cell.y - 2 * Gap);
            Model.Block(Front, Low, High, 0.3F);
            const bool bLeft = Column % 2 == 0;
            const V HandleAt = bDrawers || Columns == 1
                                   ? V((Low.x + High.x) / 2, Min.y, High.z - std::min(6.0F, Cell.y / 4))
                                   : V(bLeft ? High.x - 4 : Low.x + 4, Min.y, (Low.z + High.z) / 2);
            BarHandle(Model, Handle, HandleAt, bDrawers ? std::min(16.0F, Cell.x * 0.4F) : 14, !bDrawers);
        }
    }
}

// A seat cushion and back cushions along a frame: the upholstered part of sofas and armchairs.
void Upholstery(ModelBuilder& Model, const QString& Fabric, float Width, float Depth, int Seats, float SeatHeight,
                float ArmWidth, float BackHeight)
{
    const float Inner = Width - 2 * ArmWidth;
    const float SeatWidth = Inner / static_cast<float>(Seats);
    // The frame: a plinth, two arms and a back, all padded.
    Model.Block(Fabric, V(-Width / 2, -Depth / 2, 12), V(Width / 2, Depth / 2, SeatHeight - 12), 4);
    for (const float Side : {-1.0F, 1.0F})
        Model.Add(Shapes::Cushion(V(ArmWidth, Depth, 62 - 12), 6, 1), Fabric,
                  Place(V(Side * (Width - ArmWidth) / 2, 0, 12 + 25)));
    Model.Add(Shapes::Cushion(V(Inner, 18, BackHeight - 12), 6, 1), Fabric,
              Place(V(0, Depth / 2 - 9, 12 + (BackHeight - 12) / 2)));
    for (int Seat = 0; Seat < Seats; ++Seat) {
        const float X = -Inner / 2 + SeatWidth * (static_cast<float>(Seat) + 0.5F);
        Model.Add(Shapes::Cushion(V(SeatWidth - 1, Depth - 22, 14), 5, 2.5F), Fabric,
                  Place(V(X, -9, SeatHeight - 12 + 7)));
        Model.Add(Shapes::Cushion(V(SeatWidth - 4, 18, 46), 7, 3), Fabric,
                  Orient(V(X, Depth / 2 - 28, SeatHeight + 22), -12));
    }
}

void Sofa(ModelBuilder& Model, const QString& Fabric, int Seats, float Width)
{
    Upholstery(Model, Fabric, Width, 92, Seats, 44, 20, 78);
    FourLegs(Model, Walnut, {Width / 2 - 10, 46 - 10}, 12, 2.2F, 1.6F);
}

void Table(ModelBuilder& Model, const QString& Top, const QString& Legs, V Size, float TopThickness, float Splay)
{
    Model.Block(Top, V(-Size.x / 2, -Size.y / 2, Size.z - TopThickness), V(Size.x / 2, Size.y / 2, Size.z), 0.8F);
    Model.Block(Legs, V(-Size.x / 2 + 6, -Size.y / 2 + 6, Size.z - TopThickness - 8),
                V(Size.x / 2 - 6, Size.y / 2 - 6, Size.z - TopThickness), 0.3F);
    FourLegs(Model, Legs, {Size.x / 2 - 8, Size.y / 2 - 8}, Size.z - TopThickness, 2.4F, 1.5F, Splay);
}

void Chair(ModelBuilder& Model, const QString& Frame, const QString& Seat, float SeatHeight)
{
    FourLegs(Model, Frame, {19, 19}, SeatHeight - 3, 1.8F, 1.2F, 2);
    Model.Add(Shapes::Cushion(V(46, 44, 6), 2.5F, 1), Seat, Place(V(0, -1, SeatHeight)));
    for (const float Side : {-1.0F, 1.0F})
        Model.Add(Shapes::Tube({V(Side * 19, 19, SeatHeight - 3), V(Side * 19.5F, 22, SeatHeight + 20),
                                V(Side * 20, 25, SeatHeight + 42)},
                               1.6F),
                  Frame);
    Model.Add(Shapes::Sweep(Shapes::RoundedRectangle({2.2F, 12}, 1),
                            {V(-21, 25, SeatHeight + 36), V(-10, 27, SeatHeight + 36), V(0, 27.5F, SeatHeight + 36),
                             V(10, 27, SeatHeight + 36), V(21, 25, SeatHeight + 36)}),
              Frame);
}

void Bed(ModelBuilder& Model, float Width, const QString& Fabric)
{
    constexpr float Length = 210;
    Model.Block(Fabric, V(-Width / 2 - 4, -Length / 2, 8), V(Width / 2 + 4, Length / 2 - 8, 36), 3);
    Model.Add(Shapes::Cushion(V(Width, Length - 14, 24), 6, 1), Linen, Place(V(0, -4, 48)));
    Model.Add(Shapes::Cushion(V(Width + 6, Length * 0.55F, 5), 2.5F, 1.5F), Navy, Place(V(0, -Length * 0.2F, 61)));
    Model.Add(Shapes::Cushion(V(Width + 10, 10, 82), 5, 2), Fabric, Place(V(0, Length / 2 - 6, 36 + 41)));
    const int Pillows = Width > 150 ? 2 : 1;
    for (int Pillow = 0; Pillow < Pillows; ++Pillow) {
        const float X = Pillows == 1 ? 0 : (Pillow == 0 ? -Width / 4 : Width / 4);
        Model.Add(Shapes::Cushion(V(Width / static_cast<float>(Pillows) - 14, 40, 10), 5, 4), Linen,
                  Orient(V(X, Length / 2 - 36, 68), -20));
    }
    FourLegs(Model, Walnut, {Width / 2 - 6, Length / 2 - 12}, 8, 2.5F, 2);
}

void Lamp(ModelBuilder& Model, float ShadeBottom, float ShadeTop, float ShadeHeight, float At)
{
    Model.Add(Shapes::Lathe({{ShadeBottom, 0}, {ShadeTop, ShadeHeight}}, 48), Shade, Place(V(0, 0, At)));
    Model.Add(BasicShapes::Sphere(4, 24, 12), Bulb, Place(V(0, 0, At + ShadeHeight * 0.4F)));
}

void Plant(ModelBuilder& Model, int Leaves, float Reach, float LeafLength, float LeafWidth, float PotRadius,
           float PotHeight)
{
    Model.Add(Shapes::Lathe({{0, 0},
                             {PotRadius * 0.75F, 0},
                             {PotRadius * 0.75F, 0},
                             {PotRadius, PotHeight},
                             {PotRadius, PotHeight},
                             {PotRadius - 1.2F, PotHeight},
                             {PotRadius - 1.2F, PotHeight},
                             {PotRadius - 1.4F, PotHeight - 3}},
                            40),
              Clay);
    Model.Add(Shapes::Lathe({{0, PotHeight - 3}, {PotRadius - 1.4F, PotHeight - 3}}, 40), Soil);
    for (int Leaf = 0; Leaf < Leaves; ++Leaf) {
        const float Turn = 137.5F * static_cast<float>(Leaf);
        const float Share = static_cast<float>(Leaf) / static_cast<float>(Leaves);
        const float Rise = Reach * (0.45F + 0.55F * std::sin(Share * 2.6F + 0.3F));
        const float Radians = glm::radians(Turn);
        const V Out(std::cos(Radians), std::sin(Radians), 0);
        const V Tip = V(0, 0, PotHeight) + Out * (LeafLength * 0.35F) + V(0, 0, Rise);
        Model.Add(Shapes::Tube({V(0, 0, PotHeight - 2), V(0, 0, PotHeight) + Out * 3.0F + V(0, 0, Rise * 0.5F), Tip},
                               0.5F, 6),
                  Foliage);
        Model.Add(Shapes::Leaf(LeafLength, LeafWidth * (0.8F + 0.4F * Share), LeafLength * 0.35F), Foliage,
                  Shapes::Orient(Tip, 20 - 30 * Share, Turn, 0));
    }
}

// A door leaf of width and height, with its middle at X and the wall's middle at Y 0.
void DoorLeaf(ModelBuilder& Model, float X, float Width, float Height, bool bHandleRight)
{
    Model.Block(Lacquer, V(X - Width / 2, -2, 1), V(X + Width / 2, 2, Height), 0.3F);
    for (const float Face : {-1.0F, 1.0F})
        for (const float Low : {12.0F, Height * 0.55F})
            Model.Add(Shapes::Sweep(Shapes::RoundedRectangle({1.2F, 1.2F}, 0.5F),
                                    {V(X - Width / 2 + 12, Face * 2.2F, Low), V(X + Width / 2 - 12, Face * 2.2F, Low),
                                     V(X + Width / 2 - 12, Face * 2.2F, Low + Height * 0.35F),
                                     V(X - Width / 2 + 12, Face * 2.2F, Low + Height * 0.35F),
                                     V(X - Width / 2 + 12, Face * 2.2F, Low)},
                                    false, V(0, Face, 0)),
                      Lacquer);
    const float HandleX = X + (bHandleRight ? Width / 2 - 7 : -Width / 2 + 7);
    for (const float Face : {-1.0F, 1.0F}) {
        Model.Add(Shapes::Lathe({{0, 0}, {3, 0}, {3, 0}, {3, 1}}, 24), Brass,
                  Shapes::Orient(V(HandleX, Face * 2, 100), 0, 0, Face * 90));
        Model.Add(Shapes::Tube({V(HandleX, Face * 2.2F, 100), V(HandleX, Face * 6, 100),
                                V(HandleX + (bHandleRight ? -12.0F : 12.0F), Face * 6, 100)},
                               1),
                  Brass);
    }
}

// A frame around an opening of width and height, through a wall of Depth, with a sill below a window.
void Casing(ModelBuilder& Model, const QString& Ref, float Width, float Height, bool bSill, float Depth)
{
    const float Bar = 6;
    Model.Block(Ref, V(-Width / 2, -Depth / 2, 0), V(-Width / 2 + Bar, Depth / 2, Height), 0.4F);
    Model.Block(Ref, V(Width / 2 - Bar, -Depth / 2, 0), V(Width / 2, Depth / 2, Height), 0.4F);
    Model.Block(Ref, V(-Width / 2, -Depth / 2, Height - Bar), V(Width / 2, Depth / 2, Height), 0.4F);
    if (bSill)
        Model.Block(Ref, V(-Width / 2, -Depth / 2 - 3, 0), V(Width / 2, Depth / 2, Bar), 0.4F);
}

// A glazed sash with a slim frame, from Min to Max.
void Sash(ModelBuilder& Model, V Min, V Max)
{
    constexpr float Bar = 4.5F;
    Model.Block(BlackMetal, Min, V(Min.x + Bar, Max.y, Max.z), 0.3F);
    Model.Block(BlackMetal, V(Max.x - Bar, Min.y, Min.z), Max, 0.3F);
    Model.Block(BlackMetal, Min, V(Max.x, Max.y, Min.z + Bar), 0.3F);
    Model.Block(BlackMetal, V(Min.x, Min.y, Max.z - Bar), Max, 0.3F);
    const float Middle = (Min.y + Max.y) / 2;
    Model.Add(BasicShapes::Box(V((Max.x - Min.x) / 2 - Bar, 0.4F, (Max.z - Min.z) / 2 - Bar)), ClearGlass,
              Place(V((Min.x + Max.x) / 2, Middle, (Min.z + Max.z) / 2)));
}

// The opening's sill height is the plan's; the model begins at the bottom of the opening.
void Window(ModelBuilder& Model, float Width, float Height, bool bSill, int Panes, bool bSliding)
{
    Casing(Model, Lacquer, Width, Height, bSill, 24);
    const float Inner = Width - 12;
    const float Pane = Inner / static_cast<float>(Panes);
    for (int Index = 0; Index < Panes; ++Index) {
        const float Left = -Inner / 2 + Pane * static_cast<float>(Index);
        const float Y = bSliding ? (Index % 2 == 0 ? -3.0F : 3.0F) : 0;
        const float Overlap = bSliding ? 3 : 0;
        Sash(Model, V(Left - (Index > 0 ? Overlap : 0), Y - 2.5F, bSill ? 6 : 0),
             V(Left + Pane + (Index + 1 < Panes ? Overlap : 0), Y + 2.5F, Height - 6));
        if (!bSliding)
            BarHandle(Model, Steel, V(Left + Pane - 8, Y - 2.5F, Height / 2), 10, true);
    }
}

void Kitchen(ModelBuilder& Model)
{
    Cabinet(Model, Lacquer, Lacquer, Steel, V(-120, -30, 10), V(120, 30, 86), 4, 1, false);
    Model.Block(BlackMetal, V(-119, -24, 0), V(119, 29, 10), 0.2F);
    Model.Block(Terrazzo, V(-121, -32, 86), V(121, 30, 90), 0.4F);
    // A sink let into the top, and its tap.
    Model.Add(Shapes::Sweep(Shapes::RoundedRectangle({44, 36}, 4), {V(45, 0, 90.05F), V(45, 0, 90.2F)}, false), Steel);
    Model.Block(Steel, V(25, -16, 72), V(65, 16, 89.9F), 3);
    Model.Add(Shapes::Tube({V(45, 24, 90), V(45, 24, 118), V(45, 16, 124), V(45, 6, 118)}, 1.2F, 16), Chrome);
    // A hob of black glass.
    Model.Block(SmokedGlass, V(-90, -22, 90), V(-30, 22, 90.6F), 0.3F);
    for (const FVector2f& Ring : {FVector2f(-75, -9), FVector2f(-45, -9), FVector2f(-75, 10), FVector2f(-45, 10)})
        Model.Add(Shapes::Tube({V(Ring, 90.62F), V(Ring, 90.7F)}, 7, 32), Steel);
}

void Vase(ModelBuilder& Model)
{
    Model.Add(
        Shapes::Lathe(
            {{0, 0}, {6, 0}, {6, 0}, {9, 6}, {11, 14}, {9, 22}, {4, 28}, {3.5F, 32}, {5, 35}, {4.4F, 35}, {3, 32}}, 48),
        Ceramic);
    for (int Stem = 0; Stem < 5; ++Stem) {
        const float Turn = 72.0F * static_cast<float>(Stem);
        const float Radians = glm::radians(Turn);
        const V Top(std::cos(Radians) * 10, std::sin(Radians) * 10, 62 + 6 * static_cast<float>(Stem % 2));
        Model.Add(Shapes::Tube({V(0, 0, 30), Top}, 0.35F, 6), Foliage);
        Model.Add(Shapes::Leaf(12, 5, 3), Foliage, Shapes::Orient(Top, 30, Turn, 0));
    }
}

void OliveTree(ModelBuilder& Model)
{
    Model.Add(Shapes::Lathe({{0, 0}, {20, 0}, {20, 0}, {22, 45}, {22, 45}, {19, 45}, {19, 45}, {18.5F, 42}}, 40),
              Terrazzo);
    Model.Add(Shapes::Lathe({{0, 42}, {18.5F, 42}}, 40), Soil);
    Model.Add(Shapes::Tube({V(0, 0, 40), V(3, 2, 90), V(-2, 1, 120), V(1, -1, 135)}, 3.2F, 12), Bark);
    // Branches fan out from the top of the trunk, each dense with narrow leaves.
    for (int Branch = 0; Branch < 7; ++Branch) {
        const float Turn = glm::radians(51.4F * static_cast<float>(Branch));
        const V Out(std::cos(Turn), std::sin(Turn), 0);
        const V Start(1, -1, 130 + 3 * static_cast<float>(Branch % 3));
        const V End = Start + Out * 38.0F + V(0, 0, 32 + 8 * static_cast<float>(Branch % 2));
        Model.Add(Shapes::Tube({Start, (Start + End) / 2.0F + V(0, 0, 6), End}, 1.1F, 8), Bark);
        for (int Twig = 0; Twig < 22; ++Twig) {
            const float Share = static_cast<float>(Twig) / 22;
            const V At = glm::mix(Start, End, 0.25F + 0.75F * Share) + V(0, 0, 6 * Share);
            const float Yaw = glm::degrees(Turn) + 137.5F * static_cast<float>(Twig);
            Model.Add(Shapes::Leaf(11, 2.2F, 2.5F), Foliage,
                      Shapes::Orient(At, 15 - 20 * static_cast<float>(Twig % 3), Yaw, 0));
        }
    }
}

void Toilet(ModelBuilder& Model)
{
    // An oval bowl on a narrow foot, its seat following the rim, and a low cistern behind.
    const FMatrix Oval = Place(V(0, -6, 0), 0, V(1, 1.35F, 1));
    Model.Add(Shapes::Lathe({{0, 0}, {11, 0}, {11, 0}, {12, 10}, {16, 24}, {19.5F, 36}, {19.5F, 38}, {0, 38}}, 48),
              Ceramic, Oval);
    Model.Add(
        Shapes::Lathe(
            {{13, 38.2F}, {19.8F, 38.2F}, {20.2F, 39.4F}, {19.8F, 40.6F}, {13, 40.6F}, {12.6F, 39.4F}, {13, 38.2F}},
            48),
        Lacquer, Oval);
    Model.Add(Shapes::Lathe({{0, 40.8F}, {19.6F, 40.8F}, {20, 42}, {19.6F, 43.2F}, {0, 43.6F}}, 48), Lacquer, Oval);
    Model.Block(Ceramic, V(-18, 14, 36), V(18, 32, 76), 5);
    Model.Block(Ceramic, V(-12, 12, 0), V(12, 26, 40), 4);
    Model.Add(Shapes::Lathe({{0, 76}, {2.5F, 76}, {2.5F, 77}, {0, 77}}, 24), Chrome, Place(V(0, 23, 0)));
}

void Bathtub(ModelBuilder& Model)
{
    Model.Add(
        Shapes::Lathe(
            {{0, 8}, {30, 8}, {38, 14}, {44, 40}, {46, 58}, {46, 60}, {43, 60}, {41, 58}, {39, 40}, {33, 16}, {0, 14}},
            64),
        Ceramic, Place(V(0, 0, 0), 90, V(1.8F, 1, 1)));
    for (const float X : {-60.0F, 60.0F})
        for (const float Y : {-22.0F, 22.0F})
            Model.Add(BasicShapes::Sphere(5, 16, 8), Brass, Place(V(X, Y, 5)));
}

void OfficeChair(ModelBuilder& Model)
{
    for (int Arm = 0; Arm < 5; ++Arm) {
        const float Angle = glm::radians(72.0F * static_cast<float>(Arm));
        const V Out(std::cos(Angle), std::sin(Angle), 0);
        Model.Add(Shapes::Tube({V(0, 0, 9), Out * 30.0F + V(0, 0, 7)}, 1.8F), BlackMetal);
        Model.Add(BasicShapes::Sphere(2.6F, 16, 8), Rubber, Place(Out * 30.0F + V(0, 0, 2.6F)));
    }
    Model.Add(Shapes::Lathe({{0, 8}, {3, 8}, {3, 8}, {2.4F, 42}, {0, 42}}, 24), Chrome);
    Model.Add(Shapes::Cushion(V(50, 48, 8), 4, 1.5F), BlackLeather, Place(V(0, -2, 47)));
    Model.Add(Shapes::Cushion(V(46, 8, 56), 6, 2), BlackLeather, Orient(V(0, 24, 82), -8));
    Model.Add(Shapes::Tube({V(0, 16, 46), V(0, 22, 50), V(0, 26, 60)}, 1.8F), BlackMetal);
    for (const float Side : {-1.0F, 1.0F})
        Model.Add(Shapes::Tube({V(Side * 22, -4, 48), V(Side * 26, -4, 64), V(Side * 26, -14, 66), V(Side * 26, 8, 66)},
                               1.5F),
                  BlackMetal);
}

void FloorLamp(ModelBuilder& Model)
{
    Model.Add(Shapes::Lathe({{0, 0}, {16, 0}, {16, 0}, {16, 3}, {0, 4}}, 48), BlackMarble);
    std::vector<V> Arc;
    for (int Step = 0; Step <= 16; ++Step) {
        const float Angle = glm::radians(90.0F * static_cast<float>(Step) / 16);
        Arc.push_back(V(-60 + 60 * (1 - std::cos(Angle)), 0, 3 + 150 * std::sin(Angle)));
    }
    for (V& Point : Arc)
        Point.x += 60;
    Model.Add(Shapes::Tube(Arc, 1, 12), Brass);
    // A dome open below, white within, so that the bulb lights the floor and the inside of its shade.
    Model.Add(Shapes::Lathe({{19, 0}, {20, 0}, {20, 0}, {12, 16}, {0, 18}}, 48), BlackMetal, Place(V(60, 0, 138)));
    Model.Add(Shapes::Lathe({{0, 17}, {11, 15}, {19, 0}}, 48), Lacquer, Place(V(60, 0, 138)));
    Model.Add(BasicShapes::Sphere(5, 24, 12), Bulb, Place(V(60, 0, 140)));
}

void Bookshelf(ModelBuilder& Model)
{
    for (const float X : {-45.0F, 43.0F})
        Model.Block(Oak, V(X, -16, 0), V(X + 2, 16, 200), 0.3F);
    for (int Shelf = 0; Shelf < 6; ++Shelf) {
        const float Z = 4 + 38.5F * static_cast<float>(Shelf);
        Model.Block(Oak, V(-43, -16, Z), V(43, 16, Z + 2), 0.3F);
        if (Shelf < 5)
            Model.Block(Spines, V(-40 + 8 * static_cast<float>(Shelf % 2), -12, Z + 2),
                        V(20 - 6 * static_cast<float>(Shelf % 3), 12, Z + 26 + 4 * static_cast<float>(Shelf % 2)),
                        0.4F);
    }
    Model.Block(Oak, V(-45, 15, 0), V(45, 16, 200), 0.2F);
}

void Vanity(ModelBuilder& Model)
{
    Cabinet(Model, Teak, Teak, Brass, V(-40, -24, 14), V(40, 24, 70), 2, 2, true);
    FourLegs(Model, Brass, {36, 20}, 14, 1.2F, 1.0F);
    Model.Block(WhiteMarble, V(-41, -25, 70), V(41, 25, 73), 0.4F);
    Model.Add(
        Shapes::Lathe({{0, 0}, {18, 0}, {18, 0}, {20, 12}, {20, 12}, {18.5F, 12}, {18.5F, 12}, {16, 2}, {0, 2}}, 48),
        Ceramic, Place(V(0, -2, 73)));
    Model.Add(Shapes::Tube({V(0, 20, 73), V(0, 20, 100), V(0, 10, 104), V(0, 6, 98)}, 1.1F, 16), Brass);
    Model.Add(Shapes::Sweep(Shapes::RoundedRectangle({70, 80}, 12), {V(0, 23, 140), V(0, 25, 140)}), Mirror,
              Shapes::Orient(V(0, 0, 0), 0, 0, 0));
}

// The starter library, a row a model with its recipe: one table, which reads best whole.
std::vector<FStarterModel> MakeAll()
{
    return {
        {"SofaLinen01", "三人布艺沙发", "沙发", "现代", "米", "栖居",
         Backed([](ModelBuilder& M) { Sofa(M, Boucle, 3, 224); })},
        {"SofaVelvet01", "双人绒布沙发", "沙发", "轻奢", "灰", "维罗家居",
         Backed([](ModelBuilder& M) { Sofa(M, Velvet, 2, 176); })},
        {"SofaLeather01", "三人真皮沙发", "沙发", "现代", "棕", "维罗家居",
         Backed([](ModelBuilder& M) { Sofa(M, Cognac, 3, 230); })},
        {"Armchair01", "单人休闲椅", "沙发", "北欧", "蓝", "木言", Backed([](ModelBuilder& M) {
             Upholstery(M, Navy, 82, 84, 1, 42, 14, 80);
             FourLegs(M, Oak, {30, 30}, 12, 2.2F, 1.5F, 2);
         })},
        {"CoffeeTable01", "大理石茶几", "桌几", "轻奢", "白", "维罗家居",
         [](ModelBuilder& M) {
             M.Add(Shapes::Lathe({{0, 40}, {50, 40}, {50, 40}, {50, 43}, {50, 43}, {0, 43}}, 64), WhiteMarble);
             M.Add(Shapes::Lathe({{0, 0}, {30, 0}, {30, 0}, {28, 4}, {22, 40}, {0, 40}}, 64), Brass);
         }},
        {"SideTable01", "圆形边几", "桌几", "北欧", "原木", "木言",
         [](ModelBuilder& M) {
             M.Add(Shapes::Lathe({{0, 52}, {22, 52}, {22.5F, 53}, {22.5F, 54.5F}, {22, 55}, {0, 55}}, 48), Oak);
             for (int Leg = 0; Leg < 3; ++Leg) {
                 const float Angle = glm::radians(120.0F * static_cast<float>(Leg));
                 const V Out(std::cos(Angle), std::sin(Angle), 0);
                 M.Add(Shapes::Tube({Out * 19.0F, Out * 15.0F + V(0, 0, 52)}, 1.4F), BlackMetal);
             }
         }},
        {"DiningTable01", "实木餐桌", "桌几", "北欧", "原木", "木言",
         [](ModelBuilder& M) { Table(M, Oak, Oak, V(180, 90, 75), 4, 2); }},
        {"Desk01", "胡桃木书桌", "桌几", "现代", "棕", "木言", Backed([](ModelBuilder& M) {
             M.Block(Walnut, V(-70, -35, 72), V(70, 35, 75), 0.6F);
             Cabinet(M, Walnut, Walnut, Brass, V(28, -34, 4), V(68, 33, 72), 1, 3, true);
             for (const float X : {-66.0F, -40.0F})
                 M.Block(BlackMetal, V(X - 1.5F, -32, 0), V(X + 1.5F, 32, 72), 0.5F);
             M.Block(BlackMetal, V(-66, 28, 60), V(-40, 31, 63), 0.5F);
         })},
        {"DoubleBed01", "双人床 1.8米", "床", "现代", "灰", "栖居",
         Backed([](ModelBuilder& M) { Bed(M, 180, Velvet); })},
        {"SingleBed01", "单人床 1.2米", "床", "北欧", "米", "栖居",
         Backed([](ModelBuilder& M) { Bed(M, 120, Linen); })},
        {"TVStand01", "悬浮电视柜", "柜架", "现代", "白", "维罗家居", Backed([](ModelBuilder& M) {
             Cabinet(M, Lacquer, Oak, BlackMetal, V(-100, -20, 18), V(100, 20, 50), 4, 1, true);
             FourLegs(M, BlackMetal, {92, 14}, 18, 1.4F, 1.2F);
         })},
        {"Bookshelf01", "开放书架", "柜架", "北欧", "原木", "木言", Backed(Bookshelf)},
        {"Wardrobe01", "四门衣柜", "柜架", "现代", "白", "栖居", Backed([](ModelBuilder& M) {
             Cabinet(M, Lacquer, Lacquer, Brass, V(-100, -30, 8), V(100, 30, 230), 4, 1, false);
             M.Block(Oak, V(-99, -28, 0), V(99, 29, 8), 0.2F);
         })},
        {"Nightstand01", "床头柜", "柜架", "北欧", "原木", "木言", Backed([](ModelBuilder& M) {
             Cabinet(M, Oak, Oak, Brass, V(-25, -20, 16), V(25, 20, 52), 1, 2, true);
             FourLegs(M, Oak, {21, 16}, 16, 1.6F, 1.1F, 1);
         })},
        {"Sideboard01", "餐边柜", "柜架", "轻奢", "棕", "维罗家居", Backed([](ModelBuilder& M) {
             Cabinet(M, Walnut, Walnut, Brass, V(-80, -22, 14), V(80, 22, 84), 3, 1, false);
             M.Block(BlackMarble, V(-81, -23, 84), V(81, 23, 86), 0.3F);
             FourLegs(M, Brass, {74, 16}, 14, 1.2F, 1.0F);
         })},
        {"Dresser01", "梳妆台", "柜架", "轻奢", "白", "栖居", Backed([](ModelBuilder& M) {
             Cabinet(M, Lacquer, Lacquer, Brass, V(-50, -22, 60), V(50, 22, 76), 2, 1, true);
             FourLegs(M, Brass, {46, 18}, 60, 1.2F, 1.0F);
             M.Add(Shapes::Lathe({{0, 0}, {30, 0}, {30, 0}, {30, 1.5F}, {30, 1.5F}, {0, 1.5F}}, 64), Brass,
                   Shapes::Orient(V(0, 18, 112), 90, 90, 0));
             M.Add(BasicShapes::Cylinder(28.5F, 0.3F, 64), Mirror, Shapes::Orient(V(0, 16.8F, 112), 90, 90, 0));
         })},
        {"DiningChair01", "实木餐椅", "椅凳", "北欧", "原木", "木言",
         Backed([](ModelBuilder& M) { Chair(M, Oak, Linen, 46); })},
        {"DiningChair02", "皮质餐椅", "椅凳", "现代", "黑", "维罗家居",
         Backed([](ModelBuilder& M) { Chair(M, BlackMetal, BlackLeather, 46); })},
        {"OfficeChair01", "人体工学办公椅", "椅凳", "现代", "黑", "光合", Backed(OfficeChair)},
        {"BarStool01", "吧台凳", "椅凳", "现代", "棕", "光合",
         [](ModelBuilder& M) {
             M.Add(Shapes::Cushion(V(38, 36, 7), 3, 1.2F), Cognac, Place(V(0, 0, 73)));
             FourLegs(M, BlackMetal, {14, 14}, 70, 1.2F, 1.0F, 4);
             M.Add(Shapes::Sweep(Shapes::Circle(0.9F, 10),
                                 {V(-16, -16, 28), V(16, -16, 28), V(16, 16, 28), V(-16, 16, 28), V(-16, -16, 28)},
                                 false),
                   BlackMetal);
         }},
        {"KitchenBase01", "橱柜地柜含水槽", "厨房", "现代", "白", "维罗家居", Backed(Kitchen)},
        {"KitchenWall01", "橱柜吊柜", "厨房", "现代", "白", "维罗家居", Backed([](ModelBuilder& M) {
             Cabinet(M, Lacquer, Lacquer, Steel, V(-120, -17, 0), V(120, 17, 72), 4, 1, false);
         })},
        {"Fridge01", "双开门冰箱", "厨房", "现代", "灰", "光合", Backed([](ModelBuilder& M) {
             M.Block(Steel, V(-45, -30, 4), V(45, 34, 182), 2);
             M.Block(Steel, V(-44.6F, -33, 5), V(-0.4F, -30, 181), 1.5F);
             M.Block(Steel, V(0.4F, -33, 5), V(44.6F, -30, 181), 1.5F);
             for (const float X : {-4.0F, 4.0F})
                 BarHandle(M, Chrome, V(X, -33, 120), 40, true);
             M.Block(Rubber, V(-42, -26, 0), V(42, 30, 4), 0.5F);
         })},
        {"Vanity01", "浴室柜", "卫浴", "现代", "原木", "栖居", Backed(Vanity)},
        {"Toilet01", "智能马桶", "卫浴", "现代", "白", "光合", Backed(Toilet)},
        {"Bathtub01", "独立浴缸", "卫浴", "轻奢", "白", "栖居", Bathtub},
        {"FloorLamp01", "弧形落地灯", "灯具", "现代", "黑", "光合", FloorLamp},
        {"TableLamp01", "亚麻台灯", "灯具", "北欧", "米", "光合",
         [](ModelBuilder& M) {
             M.Add(Shapes::Lathe({{0, 0}, {9, 0}, {11, 6}, {12, 18}, {8, 30}, {3, 34}, {1.2F, 36}, {1.2F, 42}, {0, 42}},
                                 48),
                   Ceramic);
             Lamp(M, 20, 15, 26, 36);
         }},
        {"Pendant01", "黄铜吊灯", "灯具", "轻奢", "白", "光合",
         [](ModelBuilder& M) {
             M.Add(Shapes::Lathe({{0, 95}, {8, 95}, {8, 95}, {8, 97}, {0, 97}}, 32), Brass);
             M.Add(Shapes::Tube({V(0, 0, 35), V(0, 0, 95)}, 0.3F, 8), BlackMetal);
             M.Add(Shapes::Lathe({{0, 0}, {18, 0}, {18, 0}, {17.6F, 2}, {10, 20}, {2, 34}, {0, 35}}, 48), FrostedGlass);
             M.Add(Shapes::Lathe({{2, 34}, {4, 36}, {4, 36}, {0, 36}}, 24), Brass);
             M.Add(BasicShapes::Sphere(5, 24, 12), Bulb, Place(V(0, 0, 12)));
         }},
        {"CeilingLamp01", "圆形吸顶灯", "灯具", "现代", "白", "光合",
         [](ModelBuilder& M) {
             M.Add(Shapes::Lathe({{0, 0}, {24, 0}, {25, 2}, {25, 6}, {25, 6}, {0, 6}}, 64), FrostedGlass);
             M.Add(Shapes::Lathe({{0, 0.5F}, {22, 0.5F}}, 64), Bulb, Place(V(0, 0, 0.2F)));
             M.Add(Shapes::Lathe({{0, 6}, {26, 6}, {26, 6}, {26, 8}, {26, 8}, {0, 8}}, 64), Lacquer);
         }},
        {"Monstera01", "龟背竹盆栽", "装饰", "北欧", "绿", "木言",
         [](ModelBuilder& M) { Plant(M, 11, 70, 42, 30, 18, 32); }},
        {"OliveTree01", "橄榄树", "装饰", "现代", "绿", "木言", OliveTree},
        {"Succulent01", "多肉组合", "装饰", "北欧", "绿", "木言",
         [](ModelBuilder& M) { Plant(M, 16, 3, 9, 5, 9, 10); }},
        {"Rug01", "羊毛地毯", "装饰", "现代", "米", "栖居",
         [](ModelBuilder& M) {
             M.Add(Shapes::Cushion(V(240, 170, 1.2F), 0.6F, 0), Navy, Place(V(0, 0, 0.6F)));
             M.Add(Shapes::Cushion(V(216, 146, 0.4F), 0.2F, 0), Boucle, Place(V(0, 0, 1.3F)));
         }},
        {"FloorMirror01", "落地镜", "装饰", "轻奢", "黑", "维罗家居", Backed([](ModelBuilder& M) {
             M.Add(Shapes::Sweep(Shapes::RoundedRectangle({3, 3}, 1),
                                 {V(-30, 0, 2), V(30, 0, 2), V(30, 0, 168), V(-30, 0, 168), V(-30, 0, 2)}, false,
                                 V(0, 1, 0)),
                   BlackMetal, Shapes::Orient(V(0, 0, 0), 0, 0, -6));
             M.Add(BasicShapes::Box(V(28.5F, 0.3F, 81.5F)), Mirror, Shapes::Orient(V(0, -1, 85), 0, 0, -6));
         })},
        {"Vase01", "陶瓷花瓶", "装饰", "中式", "蓝", "木言", Vase},
        {"DoorSingle01", "单开实木门", "门", "现代", "白", "栖居",
         [](ModelBuilder& M) {
             Casing(M, Lacquer, 100, 215, false, 26);
             DoorLeaf(M, 0, 88, 209, true);
         }},
        {"DoorDouble01", "双开门", "门", "中式", "棕", "栖居",
         [](ModelBuilder& M) {
             Casing(M, Walnut, 160, 225, false, 26);
             DoorLeaf(M, -37, 73.6F, 219, true);
             DoorLeaf(M, 37, 73.6F, 219, false);
         }},
        {"DoorSliding01", "玻璃推拉门", "门", "现代", "黑", "光合",
         [](ModelBuilder& M) {
             Casing(M, BlackMetal, 160, 220, false, 12);
             Sash(M, V(-74, -5, 1), V(4, 0, 214));
             Sash(M, V(-4, 0.5F, 1), V(74, 5.5F, 214));
         }},
        {"WindowCasement01", "双扇平开窗", "窗", "现代", "白", "光合",
         [](ModelBuilder& M) { Window(M, 150, 150, true, 2, false); }},
        {"WindowSliding01", "推拉窗", "窗", "现代", "黑", "光合",
         [](ModelBuilder& M) { Window(M, 180, 140, true, 2, true); }},
        {"WindowFrench01", "落地窗", "窗", "轻奢", "黑", "光合",
         [](ModelBuilder& M) { Window(M, 240, 250, false, 3, false); }},
    };
}

} // namespace

void ModelBuilder::Add(const FMeshData& Part, const QString& MaterialRef, const FMatrix& Where)
{
    const auto Found = std::find(Refs.begin(), Refs.end(), MaterialRef);
    const auto Slot = static_cast<std::size_t>(Found - Refs.begin());
    if (Found == Refs.end()) {
        Refs.push_back(MaterialRef);
        Parts.emplace_back();
    }
    Parts[Slot].Append(Part, Where, 0);
}

void ModelBuilder::Block(const QString& MaterialRef, FVector3f Min, FVector3f Max, float Radius)
{
    Add(Shapes::RoundedBox(glm::abs(Max - Min), Radius, Radius > 0.5F ? 4 : 2), MaterialRef, Place((Min + Max) / 2.0F));
}

FMeshData ModelBuilder::Build() const
{
    const FMatrix Where = bTurned ? FMatrix(-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) : FMatrix(1);
    FMeshData Mesh;
    for (std::size_t Slot = 0; Slot < Parts.size(); ++Slot)
        Mesh.Append(Parts[Slot], Where, static_cast<int>(Slot));
    return Mesh;
}

namespace StarterModels {

const std::vector<FStarterModel>& GetAll()
{
    static const std::vector<FStarterModel> All = MakeAll();
    return All;
}

} // namespace StarterModels
