#include "Platform/Core/Box.h"
#include "Platform/Core/Color.h"
#include "Platform/Core/Transform.h"
#include "Tests/Support/Printers.h"

namespace {

const FVector Probe(3, -5, 7);

TEST(Rotator, TurnsWithTheWorldsSigns)
{
    EXPECT_THAT(FRotator{.Yaw = 90}.RotateVector(Math::Forward), IsNear(Math::Right));
    EXPECT_THAT(FRotator{.Pitch = 90}.RotateVector(Math::Forward), IsNear(Math::Up));
    EXPECT_THAT(FRotator{.Roll = 90}.RotateVector(Math::Right), IsNear(-Math::Up));
    // Roll first takes Y down, pitch then takes that forward, and yaw to the right.
    EXPECT_THAT((FRotator{90, 90, 90}.RotateVector(Math::Right)), IsNear(Math::Right));
}

TEST(Rotator, SurvivesAQuaternionAlsoAtThePoles)
{
    for (const FRotator& Rotation : {FRotator{10, 20, 30}, {-80, -170, 100}, {0, 135, 0}})
        EXPECT_THAT(FRotator::FromQuat(Rotation.Quaternion()).Euler(), IsNear(Rotation.Euler()));
    for (const FRotator& Rotation : {FRotator{90, 40, 25}, {-90, -90, 0}, {-90, 10, 70}})
        EXPECT_THAT(FRotator::FromQuat(Rotation.Quaternion()).RotateVector(Probe),
                    IsNear(Rotation.RotateVector(Probe)));
}

TEST(Transform, DecomposesMirroredAndFlattenedMatrices)
{
    for (const FVector& Scale : {FVector(1, 2, 3), {-1, 2, 3}, {2, -1, 1}, {-1, -1, -1}, {1, 0, 2}, {0, 0, 0}}) {
        const FTransform Original{FRotator{15, 50, -20}.Quaternion(), {100, 200, 300}, Scale};
        const FTransform Decomposed = FTransform::FromMatrix(Original.ToMatrix());
        EXPECT_THAT(Math::TransformPosition(Original.ToMatrix(), Probe), IsNear(Original.TransformPosition(Probe)));
        EXPECT_THAT(Decomposed.TransformPosition(Probe), IsNear(Original.TransformPosition(Probe)));
        EXPECT_EQ(Decomposed.Scale3D.x < 0, Scale.x * Scale.y * Scale.z < 0);
    }
    EXPECT_TRUE(FTransform::FromMatrix(FMatrix(0)).IsFinite());
}

TEST(Transform, ComposesAsItsMatricesDoAlsoUnderAMirror)
{
    const FTransform Child{FRotator{10, 30, 20}.Quaternion(), {1, 2, 3}, {1, 2, 1}};
    for (const FVector& Scale : {FVector(2), FVector(-2, 2, 2)}) {
        const FTransform Parent{FRotator{.Yaw = 70}.Quaternion(), {10, 0, 5}, Scale};
        const FTransform World = Child.Then(Parent);
        EXPECT_THAT(World.TransformPosition(Probe), IsNear(Parent.TransformPosition(Child.TransformPosition(Probe))));
        EXPECT_THAT(World.RelativeTo(Parent).TransformPosition(Probe), IsNear(Child.TransformPosition(Probe)));
    }
}

TEST(Box, TurnsWithItsTransformAndStaysEmptyWhenEmpty)
{
    const FMatrix Turn = FTransform{FRotator{.Yaw = 90}.Quaternion(), {10, 0, 0}}.ToMatrix();
    const FBox Turned = TransformBox(Turn, {{0, 0, 0}, {4, 2, 1}});
    EXPECT_THAT(Turned.Min, IsNear(FVector(8, 0, 0)));
    EXPECT_THAT(Turned.Max, IsNear(FVector(10, 4, 1)));
    EXPECT_FALSE(TransformBox(Turn, {}).bIsValid);
}

TEST(Color, EveryByteSurvivesLinearLightAndTheRestIsClamped)
{
    for (int Level = 0; Level < 256; ++Level) {
        const auto Byte = static_cast<std::uint8_t>(Level);
        const FColor Color{Byte, 0, 255, Byte};
        EXPECT_EQ(FLinearColor::FromSrgb(Color).ToSrgb(), Color);
    }
    EXPECT_EQ((FLinearColor{0.5f, -1, 7, NAN}.ToQColor()), QColor(188, 0, 255, 0));
}

} // namespace
