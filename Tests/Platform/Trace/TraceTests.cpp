#include "Platform/World/Components/DynamicMeshComponent.h"
#include "Platform/World/Components/ShapeComponents.h"
#include "Platform/World/HitResult.h"
#include "Tests/Support/Obstacles.h"
#include "Tests/Support/Printers.h"

#include <random>

namespace {

using enum ECollisionChannel;

class Traces : public testing::Test {
protected:
    std::optional<FHitResult> Down(const FVector2D& At, const FCollisionQuery& Query = Elements) const
    {
        return World.LineTraceSingle(FVector(At, 50'000), FVector(At, -950'000), Query);
    }

    static inline const FCollisionQuery Elements = FCollisionQuery::ByObjectTypes({Element});
    UWorld World;
};

TEST_F(Traces, ALineFindsTheNearestFaceAndListsTheRestInOrder)
{
    const auto* Floor = SpawnBlock(World, {{-500, -500, -10}, {500, 500, 0}});
    const auto* Table = SpawnBlock(World, {{-50, -50, 70}, {50, 50, 75}});

    const auto Hit = Down({10, 20});
    ASSERT_TRUE(Hit);
    EXPECT_EQ(Hit->Component, Table);
    EXPECT_THAT(Hit->ImpactPoint, IsNear(FVector(10, 20, 75), 1e-6));
    EXPECT_THAT(Hit->ImpactNormal, IsNear(Math::Up));
    const UStaticMesh& Mesh = *Table->GetMesh();
    EXPECT_THAT(Mesh.GetVertices()[Mesh.GetIndices()[3 * Hit->FaceIndex]].Normal, IsNear(FVector3f(0, 0, 1)));

    const auto All = World.LineTraceMulti({0, 0, -100}, {0, 0, 100}, Elements);
    ASSERT_EQ(All.size(), 2U);
    EXPECT_EQ(All[0].Component, Floor);
    EXPECT_EQ(All[1].Component, Table);
    EXPECT_FALSE(World.LineTraceSingle({0, 0, 100}, {0, 0, 76}, Elements));
    EXPECT_EQ(Down({0, 0}, FCollisionQuery(Elements).Ignoring(Table->GetOwner()))->Component, Floor);
}

TEST_F(Traces, ProfilesDecideWhoAnswers)
{
    const struct {
        const char* Profile;
        FChannelSet Type;
        FChannelSet Blocks;
    } Cases[] = {
        {"NoCollision", {}, {}},
        {"BlockAll", {WorldStatic}, {Visibility, RoomPick}},
        {"Outline", {Element}, {Visibility}},
        {"SceneToolGizmo", {Gizmo}, {}},
        {"AssistSign", {AssistSign}, {}},
    };
    auto* Block = SpawnBlock(World, {FVector(-50), FVector(50)});
    for (const auto& Case : Cases) {
        Block->SetCollisionProfileName(Case.Profile);
        for (const ECollisionChannel Channel : {WorldStatic, Visibility, Gizmo, Element, RoomPick, AssistSign}) {
            EXPECT_EQ(Down({0, 0}, FCollisionQuery::ByObjectTypes({Channel})).has_value(), Case.Type.Contains(Channel))
                << Case.Profile;
            EXPECT_EQ(Down({0, 0}, FCollisionQuery::ByChannel(Channel)).has_value(), Case.Blocks.Contains(Channel))
                << Case.Profile;
        }
    }

    Block->SetCollisionProfileName("BlockAll");
    Block->SetCollisionResponseToChannel(RoomPick, ECollisionResponse::Ignore);
    Block->SetCollisionObjectType(ElementBox);
    EXPECT_FALSE(Down({0, 0}, FCollisionQuery::ByChannel(RoomPick)));
    EXPECT_TRUE(Down({0, 0}, FCollisionQuery::ByObjectTypes({ElementBox})));
}

TEST_F(Traces, WhatIsMovedHiddenRefilledOrDestroyedCountsAtOnce)
{
    auto* Ball = SpawnMesh(World, BasicShapes::Sphere(50));
    auto* Canvas = SpawnComponent<UDynamicMeshComponent>(World, {.Translation = {0, 0, -100}});
    AActor* Actor = Ball->GetOwner();
    EXPECT_TRUE(Down({0, 0}));

    Actor->SetActorLocation({300, 0, 0});
    EXPECT_FALSE(Down({0, 0}));
    Canvas->SetMeshData(BasicShapes::Plane({20, 20}));
    EXPECT_TRUE(Down({0, 0}));

    Actor->SetActorHiddenInGame(true);
    EXPECT_FALSE(Down({300, 0}));
    Actor->SetActorHiddenInGame(false);
    Ball->SetVisibility(false);
    EXPECT_FALSE(Down({300, 0}));
    Ball->SetVisibility(true);
    EXPECT_TRUE(Down({300, 0}));
    Actor->Destroy();
    EXPECT_FALSE(Down({300, 0}));
    EXPECT_TRUE(Down({0, 0}));
}

TEST_F(Traces, TheBackOfAFaceIsHitOnlyWhereItIsDrawn)
{
    auto* Ceiling = SpawnMesh(World, BasicShapes::Plane({100, 100}), {FRotator{.Roll = 180}.Quaternion()});
    EXPECT_FALSE(Down({0, 0}));
    Ceiling->SetMaterial(0, std::make_shared<UMaterialInterface>(FMaterialModel{.bTwoSided = true}));
    ASSERT_TRUE(Down({0, 0}));
    EXPECT_THAT(Down({0, 0})->ImpactNormal, IsNear(Math::Up));

    SpawnMesh(World, BasicShapes::Sphere(50), {.Translation = {300, 0, 0}, .Scale3D = {-1, 1, 2}});
    EXPECT_NEAR(Down({300, 0})->ImpactPoint.z, 100, 0.01) << "a mirrored mesh keeps its outside";
}

TEST_F(Traces, BoxesAlsoFlatOnesAndSpheresAreHitThoughUnseen)
{
    auto* Handle = SpawnComponent<UBoxComponent>(World, {FRotator{.Yaw = 45}.Quaternion(), {0, 0, 30}, {-2, 2, 2}});
    Handle->SetBoxExtent({10, 10, 0});
    Handle->SetVisibility(false);
    ASSERT_TRUE(Down({27, 0}));
    EXPECT_THAT(Down({27, 0})->ImpactPoint, IsNear(FVector(27, 0, 30)));
    EXPECT_THAT(Down({27, 0})->ImpactNormal, IsNear(Math::Up));
    EXPECT_FALSE(Down({19, 19}));

    SpawnComponent<USphereComponent>(World, {.Translation = {200, 0, 0}})->SetSphereRadius(5);
    ASSERT_TRUE(Down({203, 0}));
    EXPECT_THAT(Down({203, 0})->ImpactNormal, IsNear(FVector(0.6, 0, 0.8)));
    EXPECT_FALSE(Down({204, 4}));
}

TEST_F(Traces, BrokenInputBreaksNothing)
{
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    FMeshData Damaged = BasicShapes::Sphere(50);
    Damaged.Vertices[Damaged.Vertices.size() / 2].Position.x = NaN;
    Damaged.Indices.insert(Damaged.Indices.end(), {0, 0, 1, 5, 6, 1'000'000});
    SpawnMesh(World, Damaged);
    SpawnMesh(World, {});
    SpawnMesh(World, BasicShapes::Sphere(50), {.Translation = {300, 0, 0}, .Scale3D = {1, 1, 0}});

    EXPECT_TRUE(Down({1, 1}));
    EXPECT_TRUE(Down({301, 1})) << "a mesh scaled flat";
    EXPECT_FALSE(Down({NaN, 0}));
    EXPECT_FALSE(World.LineTraceSingle(FVector(0), FVector(0), Elements));
    EXPECT_FALSE(World.SweepSingle(FVector(0), FVector(NaN), FCollisionShape::Sphere(1), Elements));
    EXPECT_TRUE(World.SweepSingle({0, 0, 100}, FVector(0), FCollisionShape::Box(FVector(60)), Elements));
}

TEST_F(Traces, ShapesStopAtTouchAndSlideAlongWhatTheyTouch)
{
    SpawnBlock(World, {{-500, -500, -10}, {0, 500, 0}});
    SpawnBlock(World, {{0, -500, -10}, {500, 500, 0}});
    const auto* Wall = SpawnBlock(World, {{200, -500, 0}, {210, 500, 270}});
    SpawnComponent<UBoxComponent>(World, {.Translation = {-300, 0, 50}})->SetBoxExtent(FVector(50));
    SpawnComponent<USphereComponent>(World, {.Translation = {0, 300, 40}})->SetSphereRadius(10);

    const FVector Start(0, 0, 40);
    const std::pair<FCollisionShape, double> ShapesAndReach[] = {
        {FCollisionShape::Box({-30, 30, 40}), 30},
        {FCollisionShape::Box({30, 30, 40}, FRotator{.Yaw = 45}.Quaternion()), 30 * std::sqrt(2)},
        {FCollisionShape::Sphere(40), 40},
        {FCollisionShape::Capsule(25, 40), 25},
    };
    for (const auto& [Shape, Reach] : ShapesAndReach) {
        SCOPED_TRACE(Reach);
        EXPECT_FALSE(World.SweepSingle(Start, Start, Shape, Elements)) << "standing on the floor is no overlap";
        for (const auto& [Direction, Distance] :
             {std::pair{Math::Forward, 200}, {-Math::Forward, 250}, {Math::Right, 290}}) {
            const auto Hit = World.SweepSingle(Start, Start + Direction * 400.0, Shape, Elements);
            ASSERT_TRUE(Hit);
            EXPECT_THAT(Hit->Location, IsNear(Start + Direction * (Distance - Reach)));
            EXPECT_FALSE(Hit->bStartPenetrating);
        }

        const FVector AtWall(200 - Reach, 0, 40);
        EXPECT_FALSE(World.SweepSingle(AtWall, AtWall - Math::Right * 300.0, Shape, Elements));
        const auto Pushed = World.SweepSingle(AtWall, AtWall + FVector(5, 5, 0), Shape, Elements);
        ASSERT_TRUE(Pushed);
        EXPECT_NEAR(Pushed->Time, 0, 1e-6);
        EXPECT_THAT(Pushed->ImpactNormal, IsNear(-Math::Forward));

        const auto Overlaps = World.SweepMulti(AtWall + Math::Forward, AtWall + Math::Forward, Shape, Elements);
        ASSERT_EQ(Overlaps.size(), 1U);
        EXPECT_EQ(Overlaps[0].Component, Wall);
        EXPECT_TRUE(Overlaps[0].bStartPenetrating);
    }
}

TEST_F(Traces, TheSearchTreeAgreesWithTestingEveryTriangle)
{
    const FTransform Place{FRotator{20, 30, 40}.Quaternion(), {10, 20, 30}, {-1, 2, 0.5}};
    const FMeshData Shape = BasicShapes::Cone(50, 80);
    SpawnMesh(World, Shape, Place);
    SpawnComponent<UDynamicMeshComponent>(World, Place, "BlockAll")->SetMeshData(Shape);
    const auto Direct = FCollisionQuery::ByObjectTypes({WorldStatic});

    std::mt19937 Random(1);
    const auto Anywhere = [&] {
        std::uniform_real_distribution Spread(-150.0, 150.0);
        return FVector{Spread(Random), Spread(Random), Spread(Random)};
    };
    const auto TimeOf = [](const std::optional<FHitResult>& Hit) { return Hit ? Hit->Time : -1; };
    int Hits = 0;
    for (int Round = 0; Round < 300; ++Round) {
        const FVector From = Anywhere();
        const FVector To = Anywhere();
        const double LineTime = TimeOf(World.LineTraceSingle(From, To, Direct));
        EXPECT_NEAR(TimeOf(World.LineTraceSingle(From, To, Elements)), LineTime, 1e-6);
        for (const auto& Moved : {FCollisionShape::Box({5, 10, 20}, FRotator::FromEuler(To).Quaternion()),
                                  FCollisionShape::Capsule(8, 30)}) {
            const double Time = TimeOf(World.SweepSingle(From, To, Moved, Direct));
            EXPECT_NEAR(TimeOf(World.SweepSingle(From, To, Moved, Elements)), Time, 1e-6);
            EXPECT_TRUE(LineTime < 0 || (Time >= 0 && Time < LineTime)) << "a shape hits before its centre does";
        }
        Hits += LineTime >= 0;
    }
    EXPECT_GT(Hits, 20);
}

} // namespace
