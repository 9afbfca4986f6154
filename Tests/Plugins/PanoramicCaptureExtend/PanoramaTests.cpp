#include "Platform/Core/Tasks.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CompareRotations.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapGenerator.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapImages.h"
#include "Plugins/PanoramicCaptureExtend/EquirectangularToPersperctive.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaExecutor.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaGalleryFile.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaImageOutput.h"
#include "Tests/Support/ScratchProjectDir.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

using enum ECubeFaceEx;

constexpr double Near = 1e-7;

void ExpectNear(const FVector& Actual, const FVector& Expected)
{
    EXPECT_NEAR(glm::distance(Actual, Expected), 0, Near) << Actual.x << " " << Actual.y << " " << Actual.z;
}

TEST(CompareRotations, TurnTheAxesAsTheirTableSays)
{
    const double C = std::sqrt(0.5);
    const FVector X(1, 0, 0), Z(0, 0, 1);
    ExpectNear(CompareRotations::Get(0).Apply(X), {C, C, 0});
    ExpectNear(CompareRotations::Get(1).Apply(X), {0, -C, C});
    ExpectNear(CompareRotations::Get(2).Apply(X), {-C, 0, C});
    ExpectNear(CompareRotations::Get(1).Apply(Z), {1, 0, 0});
    ExpectNear(CompareRotations::Get(2).Apply(Z), {0, -1, 0});
    for (int Pass = 0; Pass < 3; ++Pass) {
        const FRowRotation Both = CompareRotations::Get(Pass) * CompareRotations::Get(Pass).Inverse();
        for (int Axis = 0; Axis < 3; ++Axis)
            ExpectNear(Both.Rows[static_cast<std::size_t>(Axis)], FRowRotation().Rows[static_cast<std::size_t>(Axis)]);
    }
}

TEST(CompareRotations, ARotatorTurnsLikeItsMatrixAlsoLookingStraightUp)
{
    for (const FRotator Rotator :
         {FRotator{10, 30, 0}, FRotator{90, 0, 180}, FRotator{-90, 0, 180}, FRotator{-35, 170, 60}}) {
        const FRowRotation Matrix = FRowRotation::Of(Rotator);
        const FRotator Back = Matrix.ToRotator();
        ExpectNear(Back.GetForwardVector(), Matrix.Rows[0]);
        ExpectNear(Back.GetRightVector(), Matrix.Rows[1]);
        ExpectNear(Back.GetUpVector(), Matrix.Rows[2]);
    }
}

TEST(CubeMapGenerator, DrawsFacesLargeEnoughToCutNinetyDegreesOut)
{
    // The middle ninety degrees of a view of Fov degrees that is W pixels wide span W / tan(Fov / 2) pixels.
    for (const int Face : {64, 511, 512, 720, 721, 1024, 2047, 4096})
        for (const float Fov : {90.0f, 91.0f, 95.0f, 100.0f, 120.0f, 150.0f}) {
            const int Drawn = UCubeMapGenerator::GetCaptureSize(Face, Fov);
            const double Exact = Face * std::tan(Fov * std::numbers::pi / 360);
            EXPECT_GE(Drawn, Face) << Face << " at " << Fov;
            EXPECT_NEAR(Drawn, Exact, 1.0) << Face << " at " << Fov;
            if (Fov == 90.0f)
                EXPECT_EQ(Drawn, Face);
        }
}

TEST(PanoramaGalleryFile, LaysTheGalleryOutForItsViewer)
{
    FPanoramaGallery Gallery;
    Gallery.comments = "a \"b\"\n";
    Gallery.childen.push_back({3, "客厅", {0.1, 0, 400}, {0, -90.5, 0}, {{4, {1, 2, 3}}}});
    Gallery.childen.push_back({4, "b", {}, {}, {}});
    const QByteArray Expected = "{\r\n"
                                "\t\"panid\": \"0\",\r\n"
                                "\t\"name\": \"我的全景图\",\r\n"
                                "\t\"comments\": \"a \\\"b\\\"\\n\",\r\n"
                                "\t\"version\": \"v1\",\r\n"
                                "\t\"childen\": [\r\n"
                                "\t\t{\r\n"
                                "\t\t\t\"id\": 3,\r\n"
                                "\t\t\t\"name\": \"客厅\",\r\n"
                                "\t\t\t\"location\":\r\n"
                                "\t\t\t{\r\n"
                                "\t\t\t\t\"x\": 0.10000000000000001,\r\n"
                                "\t\t\t\t\"y\": 0,\r\n"
                                "\t\t\t\t\"z\": 400\r\n"
                                "\t\t\t},\r\n"
                                "\t\t\t\"rotation\":\r\n"
                                "\t\t\t{\r\n"
                                "\t\t\t\t\"pitch\": 0,\r\n"
                                "\t\t\t\t\"yaw\": -90.5,\r\n"
                                "\t\t\t\t\"roll\": 0\r\n"
                                "\t\t\t},\r\n"
                                "\t\t\t\"tipPoints\": [\r\n"
                                "\t\t\t\t{\r\n"
                                "\t\t\t\t\t\"relateId\": 4,\r\n"
                                "\t\t\t\t\t\"location\":\r\n"
                                "\t\t\t\t\t{\r\n"
                                "\t\t\t\t\t\t\"x\": 1,\r\n"
                                "\t\t\t\t\t\t\"y\": 2,\r\n"
                                "\t\t\t\t\t\t\"z\": 3\r\n"
                                "\t\t\t\t\t}\r\n"
                                "\t\t\t\t}\r\n"
                                "\t\t\t]\r\n"
                                "\t\t},\r\n"
                                "\t\t{\r\n"
                                "\t\t\t\"id\": 4,\r\n"
                                "\t\t\t\"name\": \"b\",\r\n"
                                "\t\t\t\"location\":\r\n"
                                "\t\t\t{\r\n"
                                "\t\t\t\t\"x\": 0,\r\n"
                                "\t\t\t\t\"y\": 0,\r\n"
                                "\t\t\t\t\"z\": 0\r\n"
                                "\t\t\t},\r\n"
                                "\t\t\t\"rotation\":\r\n"
                                "\t\t\t{\r\n"
                                "\t\t\t\t\"pitch\": 0,\r\n"
                                "\t\t\t\t\"yaw\": 0,\r\n"
                                "\t\t\t\t\"roll\": 0\r\n"
                                "\t\t\t},\r\n"
                                "\t\t\t\"tipPoints\": []\r\n"
                                "\t\t}\r\n"
                                "\t]\r\n"
                                "}";
    EXPECT_EQ(PanoramaGalleryFile::Serialise(Gallery).toStdString(), Expected.toStdString());
    EXPECT_TRUE(PanoramaGalleryFile::Serialise({}).contains("\"childen\": []"));
}

TEST(PanoramaGalleryFile, IsWrittenOnlyIntoOneFolderOfItsId)
{
    const ScratchProjectDir Project;
    FPanoramaGallery Gallery;
    for (const char* Refused : {"", "..", ".", "a/b", "a\\b", "c:"}) {
        Gallery.panid = Refused;
        EXPECT_EQ(PanoramaGalleryFile::Write(Gallery), "") << Refused;
    }
    Gallery.panid = "P7";
    const QString Path = PanoramaGalleryFile::Write(Gallery);
    ASSERT_TRUE(Path.endsWith("/textures/panorama/P7/gallery.json")) << Path.toStdString();
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_TRUE(File.readAll().startsWith("{\r\n\t\"panid\": \"P7\""));
    // A folder where the file should be cannot be replaced: the writer says so.
    File.close();
    QFile::remove(Path);
    QDir().mkpath(Path);
    EXPECT_EQ(PanoramaGalleryFile::Write(Gallery), "");
}

// A room of six walls of six colours, seen unlit, so that a pixel's colour tells which wall its ray meets.
class PanoramaRoom : public testing::Test {
protected:
    static constexpr FVector HalfRoom{300, 200, 150};

    PanoramaRoom()
    {
        World.GetScene().Settings.bLit = false;
        for (int Wall = 0; Wall < 6; ++Wall) {
            const int Axis = Wall / 2;
            const double Sign = Wall % 2 == 0 ? 1 : -1;
            FVector Half = HalfRoom + FVector(20);
            Half[Axis] = 10;
            FVector Centre(0);
            Centre[Axis] = Sign * (HalfRoom[Axis] + 10);
            World.GetScene().Meshes.Set(
                NewSceneId(), {std::make_shared<UStaticMesh>(BasicShapes::Box(FVector3f(Half))),
                               {std::make_shared<UMaterialInterface>(FMaterialModel{.BaseColor = WallColour(Wall)})},
                               FTransform{.Translation = Centre}.ToMatrix()});
        }
    }

    static FLinearColor WallColour(int Wall)
    {
        static const FLinearColor Colours[] = {{0.9f, 0.1f, 0.1f}, {0.1f, 0.9f, 0.1f}, {0.1f, 0.1f, 0.9f},
                                               {0.9f, 0.9f, 0.1f}, {0.1f, 0.9f, 0.9f}, {0.9f, 0.1f, 0.9f}};
        return Colours[Wall];
    }

    // The wall that a ray from Eye meets.
    static int WallAlong(const FVector& Eye, const FVector& Direction)
    {
        int Best = 0;
        double Nearest = std::numeric_limits<double>::infinity();
        for (int Axis = 0; Axis < 3; ++Axis) {
            if (std::abs(Direction[Axis]) < 1e-12)
                continue;
            const double Sign = Direction[Axis] > 0 ? 1 : -1;
            const double Distance = (Sign * HalfRoom[Axis] - Eye[Axis]) / Direction[Axis];
            if (Distance < Nearest)
                Nearest = Distance, Best = Axis * 2 + (Sign > 0 ? 0 : 1);
        }
        return Best;
    }

    // The wall whose colour is nearest to the pixel's.
    static int WallOf(const cv::Vec4b& Pixel)
    {
        int Best = -1;
        double Nearest = std::numeric_limits<double>::infinity();
        for (int Wall = 0; Wall < 6; ++Wall) {
            const FLinearColor Colour = WallColour(Wall);
            const auto Channel = [](float Linear) { return 255.0 * Colors::LinearToSrgb(Linear); };
            const double Distance = std::abs(Pixel[2] - Channel(Colour.R)) + std::abs(Pixel[1] - Channel(Colour.G)) +
                                    std::abs(Pixel[0] - Channel(Colour.B));
            if (Distance < Nearest)
                Nearest = Distance, Best = Wall;
        }
        return Nearest < 24 ? Best : -1;
    }

    void Frame()
    {
        Tasks::RunPosted();
        CoreTicker().Broadcast(1.0f / 60);
        QThread::msleep(1);
    }

    // Within a minute, or as many as the sanitizers' test presets ask for by VELORA_TEST_PATIENCE: their builds trace
    // several times slower, and a lit cut of 18 small pictures took 36,000 frames under the address sanitizer, where
    // the release build takes 5,000.
    template <class Condition>
    bool FramesUntil(Condition Done)
    {
        const auto Patience = std::chrono::minutes(std::max(1, qEnvironmentVariableIntValue("VELORA_TEST_PATIENCE")));
        for (const auto Start = std::chrono::steady_clock::now();
             std::chrono::steady_clock::now() - Start < Patience;) {
            if (Done())
                return true;
            Frame();
        }
        return Done();
    }

    ScratchProjectDir Project;
    UWorld World;
};

TEST_F(PanoramaRoom, FacesShowTheirOwnDirectionsAndJoinWithoutSeams)
{
    constexpr int Side = 48;
    const FVector Eye(60, -40, 20);
    const FRotator Cut{10, 30, 0};
    UCubeMapGenerator Generator(&World);
    Generator.SetTraceSettings(FStillSettings{.Samples = 1, .Bounces = 0, .bDenoise = false});
    std::vector<ECubeMapGenerationState> States;
    std::vector<float> Fractions;
    Generator.OnCubeMapProgressing.Add(WeakOwner::None(), [&](UCubeMapGenerator* From, const QString&, float Fraction) {
        States.push_back(From->GetState());
        Fractions.push_back(Fraction);
    });
    bool bFinished = false;
    Generator.OnCubeMapFinished.Add(WeakOwner::None(), [&](UCubeMapGenerator*) { bFinished = true; });
    Generator.Initilize(Eye, Cut, Side, 95, true, 3, 7, 0);
    ASSERT_TRUE(FramesUntil([&] { return bFinished; }));

    ASSERT_EQ(States.size(), 9u);
    for (std::size_t Index = 0; Index < States.size(); ++Index)
        EXPECT_EQ(static_cast<int>(States[Index]), static_cast<int>(Index) + 1);
    EXPECT_FLOAT_EQ(Fractions.front(), 0.11f);
    EXPECT_FLOAT_EQ(Fractions.back(), 1.0f);

    // Every pixel of every face looks where that face's camera looks through it.
    const FCubeMapImages& Images = *Generator.GetImages();
    ASSERT_EQ(Images.Faces.size(), 6u);
    const int Drawn = UCubeMapGenerator::GetCaptureSize(Side, 95);
    const int Offset = (Drawn - Side) / 2;
    for (const FCubeFaceInfo& Info : Generator.mFaceInfos) {
        const cv::Mat& Face = Images.Faces.at(Info.CubeFace);
        ASSERT_EQ(Face.rows, Side);
        const FSceneView View{.Location = Eye,
                              .Rotation = (FRowRotation::Of(Info.Rotator) * FRowRotation::Of(Cut)).ToRotator(),
                              .FieldOfView = 95,
                              .Size = {Drawn, Drawn}};
        int Agreed = 0;
        for (int Row = 0; Row < Side; ++Row)
            for (int Column = 0; Column < Side; ++Column) {
                const FViewRay Ray = View.Deproject({Column + Offset + 0.5, Row + Offset + 0.5});
                const cv::Vec4b Pixel = Face.at<cv::Vec4b>(Row, Column);
                Agreed += WallOf(Pixel) == WallAlong(Eye, Ray.Direction);
                EXPECT_EQ(Pixel[3], 255);
            }
        // Only pixels on a corner of the room, where two walls mix, may disagree.
        EXPECT_GT(Agreed, Side * Side * 95 / 100) << Info.Name.toStdString();
    }

    // The sphere that the faces make agrees with them in direction, also across every seam.
    FCubeMapImages Sphere;
    Sphere.Faces = Images.Faces;
    cv::Mat Equirect(2 * Side, 4 * Side, CV_8UC4, cv::Scalar(0, 0, 0, 255));
    ASSERT_TRUE(CubeToEquirect::Convert(Equirect, Images.Faces, false));
    int Agreed = 0;
    const FRowRotation Frame = FRowRotation::Of(Cut);
    for (int Row = 0; Row < Equirect.rows; ++Row)
        for (int Column = 0; Column < Equirect.cols; ++Column) {
            const FRotator Look{90 - 180.0 * Row / Equirect.rows, 360.0 * Column / Equirect.cols - 90, 0};
            const FVector Direction = Frame.Apply(Look.GetForwardVector());
            Agreed += WallOf(Equirect.at<cv::Vec4b>(Row, Column)) == WallAlong(Eye, Direction);
        }
    EXPECT_GT(Agreed, Equirect.rows * Equirect.cols * 95 / 100);
}

TEST_F(PanoramaRoom, LitNeighbouringFacesMeetWithoutAStep)
{
    // Daylight through the open top of the room, metered by the camera, with noise in every picture.
    FScene& Scene = World.GetScene();
    Scene.Settings.bLit = true;
    Scene.Settings.bAutoExposure = true;
    std::vector<FSceneId> Ceiling;
    for (const auto& [Id, Mesh] : Scene.Meshes.GetEntries())
        if (Mesh.ToWorld[3][2] > HalfRoom.z)
            Ceiling.push_back(Id);
    for (const FSceneId Id : Ceiling)
        Scene.Meshes.Remove(Id);
    constexpr int Side = 32;
    UCubeMapGenerator Generator(&World);
    Generator.SetTraceSettings(FStillSettings{.Samples = 16, .Bounces = 2});
    bool bFinished = false;
    Generator.OnCubeMapFinished.Add(WeakOwner::None(), [&](UCubeMapGenerator*) { bFinished = true; });
    Generator.Initilize({0, 0, -60}, {}, Side, 95, true, 2, 0, 0);
    ASSERT_TRUE(FramesUntil([&] { return bFinished; }));

    const FFaceImages& Faces = Generator.GetImages()->Faces;
    const auto Brightness = [](const cv::Mat& Face, int Column) {
        double Sum = 0;
        int Rows = 0;
        for (int Row = Side / 4; Row < Side * 3 / 4; ++Row, ++Rows) {
            const cv::Vec4b& Pixel = Face.at<cv::Vec4b>(Row, Column);
            Sum += (Pixel[0] + Pixel[1] + Pixel[2]) / 3.0;
        }
        return Sum / Rows;
    };
    // Left, front, right and back stand in a ring: each one's right edge meets the next one's left edge.
    const ECubeFaceEx Ring[] = {CubeFace_PosX, CubeFace_NegZ, CubeFace_NegX, CubeFace_PosZ};
    for (int Index = 0; Index < 4; ++Index) {
        const cv::Mat& Face = Faces.at(Ring[Index]);
        const cv::Mat& Next = Faces.at(Ring[(Index + 1) % 4]);
        EXPECT_GT(Brightness(Face, Side - 1), 10);
        // The step across the seam is no larger than the steps beside it, within each face.
        const double Across = std::abs(Brightness(Face, Side - 1) - Brightness(Next, 0));
        const double Beside = std::abs(Brightness(Face, Side - 2) - Brightness(Face, Side - 1)) +
                              std::abs(Brightness(Next, 0) - Brightness(Next, 1));
        EXPECT_LE(Across, Beside + 2) << Index;
    }
}

TEST_F(PanoramaRoom, ExecutorCapturesCutsInTheGivenOrderAndWritesTheirPictures)
{
    UPanoramaExecutor Executor(&World);
    Executor.SetPanoramaCubemapFaceSize(32);
    Executor.SetPanoramaParallelNumber(0);
    EXPECT_EQ(Executor.AddCut(0, "a", {0, 0, 0}, {}), 0);
    EXPECT_EQ(Executor.AddCut(1, "b", {100, 50, 0}, {0, 90, 0}), 1);
    EXPECT_TRUE(Executor.AddTipPoint(1, {0, {1, 2, 3}}));
    EXPECT_FALSE(Executor.AddTipPoint(5, {0, {}}));
    EXPECT_FALSE(Executor.CaptureCuts({}));
    EXPECT_FALSE(Executor.CaptureCuts({7}));
    EXPECT_FALSE(Executor.HasExecutingTask());

    Executor.mPanoramaGallery.panid = "P1";
    std::vector<int> Finished;
    std::vector<bool> bFilesThere;
    Executor.OnPanoramaCutFinishlly.Add(WeakOwner::None(), [&](const QString& PanId, const FCubeMapCutInfo& Cut) {
        EXPECT_EQ(PanId, "P1");
        Finished.push_back(Cut.id);
        bFilesThere.push_back(QFile::exists(Executor.CutFolder(Cut.id) + "/NegZ_Front.webp"));
    });
    ASSERT_TRUE(Executor.CaptureCuts({1, 9, 0, 1}));
    EXPECT_EQ(Executor.AddCut(2, "c", {}, {}), -1);
    EXPECT_FALSE(Executor.UpdateGallery({}));
    ASSERT_TRUE(FramesUntil([&] { return !Executor.HasExecutingTask(); }));
    EXPECT_EQ(Finished, (std::vector<int>{1, 0}));
    EXPECT_EQ(bFilesThere, (std::vector<bool>{true, true}));

    const QString Folder = Executor.CutFolder(0);
    EXPECT_EQ(cv::imread((Folder + "/cover.webp").toStdString()).size(), cv::Size(256, 256));
    for (int Face = 0; Face < 6; ++Face) {
        const QString Name = PanoramaImageOutput::FaceName(static_cast<ECubeFaceEx>(Face));
        EXPECT_EQ(cv::imread((Folder + "/" + Name + ".webp").toStdString()).size(), cv::Size(32, 32))
            << Name.toStdString();
    }
    const QString Gallery = Executor.Convert2JsonFilePath();
    EXPECT_EQ(Gallery, PanoramaGalleryFile::FolderOf("P1") + "/gallery.json");

    // A second gallery of the sphere version writes the sphere in place of the faces, and a cleared cut that is still
    // captured raises nothing.
    Executor.Clear();
    EXPECT_EQ(Executor.mPanoramaGallery.panid, "P1");
    EXPECT_TRUE(Executor.mPanoramaGallery.childen.empty());
    Executor.mPanoramaGallery.version = "V2";
    Executor.AddCut(4, "d", {}, {});
    Finished.clear();
    ASSERT_TRUE(Executor.CaptureCut(4));
    ASSERT_TRUE(FramesUntil([&] { return !Executor.HasExecutingTask(); }));
    EXPECT_EQ(Finished, (std::vector<int>{4}));
    EXPECT_EQ(cv::imread((Executor.CutFolder(4) + "/sphere.webp").toStdString()).size(), cv::Size(128, 64));
    EXPECT_FALSE(QFile::exists(Executor.CutFolder(4) + "/NegZ_Front.webp"));

    Executor.AddCut(5, "e", {}, {});
    ASSERT_TRUE(Executor.CaptureCut(5));
    Executor.Clear();
    for (int Frames = 0; Frames < 3000; ++Frames)
        Frame();
    EXPECT_EQ(Finished, (std::vector<int>{4}));
}

TEST(SphereToPerspective, CutsTheSquareOfTheViewOutOfThePanorama)
{
    const ScratchProjectDir Project;
    // Columns of the panorama are coloured by their longitude, rows by their latitude.
    cv::Mat Sphere(180, 360, CV_8UC3);
    for (int Row = 0; Row < Sphere.rows; ++Row)
        for (int Column = 0; Column < Sphere.cols; ++Column)
            Sphere.at<cv::Vec3b>(Row, Column) = {static_cast<uchar>(Column * 255 / 359), static_cast<uchar>(Row), 128};
    const QString Source = QDir::temp().filePath("sphere-check.png");
    const QString Result = QDir::temp().filePath("sphere-check-view.png");
    ASSERT_TRUE(cv::imwrite(Source.toStdString(), Sphere));
    struct FCase {
        int Side;
        float Fov;
    };
    for (const FCase Case : {FCase{64, 90}, FCase{72, 95}, FCase{64, 60}}) {
        ASSERT_TRUE(UEquirectangularToPersperctive::SphereToPerspective(Source, Result, Case.Side, 40, 0, 0, Case.Fov));
        const cv::Mat View = cv::imread(Result.toStdString(), cv::IMREAD_UNCHANGED);
        ASSERT_EQ(View.size(), cv::Size(Case.Side, Case.Side)) << Case.Fov;
        // The middle of the view shows the middle of the panorama.
        const cv::Vec4b Middle = View.at<cv::Vec4b>(Case.Side / 2, Case.Side / 2);
        EXPECT_NEAR(Middle[0], 127, 3);
        EXPECT_NEAR(Middle[1], 90, 3);
        // A view of 90 degrees reaches 45 degrees to either side.
        if (Case.Fov == 90)
            EXPECT_NEAR(View.at<cv::Vec4b>(Case.Side / 2, Case.Side - 1)[0], 127 + 45 * 255 / 360.0, 4);
    }
    EXPECT_FALSE(UEquirectangularToPersperctive::SphereToPerspective(Source + "gone", Result, 64, 64, 0, 0, 90));
}

} // namespace
