#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Photo/PhotoModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"
#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Core/Paths.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Tests/Journeys/Harness/HomeJourney.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "Tests/Support/PictureChecks.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Photo/PhotoView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A designer draws a flat of two rooms, opens it again furnished and lit, and photographs the living room by day
// and by night.
struct DayAndNight : HomeJourney {
    static UPhotoModule& Photo() { return *UPhotoModule::Get(); }
    static UEnvironmentModule& Environment() { return *UEnvironmentModule::Get(); }

    // A living room on the left and a bedroom on the right, a door between them and one out, and three windows.
    void DrawFlat()
    {
        ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
        ASSERT_TRUE(DrawRooms({{{600, 220}, {850, 480}}, {{850, 220}, {1050, 480}}}));
        Click(FindNamed("HomeBrushDoor"));
        ClickAlong({{800, 482}, {850, 400}});
        Click(FindNamed("HomeBrushWindow"));
        ClickAlong({{725, 218}, {598, 330}, {950, 218}});
        Click({1100, 600}, Qt::RightButton);
    }

    // Of the living room and the bedroom, in cm.
    static std::array<FBox2D, 2> Rooms()
    {
        const auto [Min, Max] = Bounds();
        double Between = Max.x;
        for (const auto& Wall : Layer().Walls) {
            const double X = Wall->FirstPoint->Location.x;
            if (std::abs(X - Wall->SecondPoint->Location.x) < 1 && X > Min.x + 1 && X < Max.x - 1)
                Between = X;
        }
        const double Inner = HomePartWall::DefaultHalfWidth;
        return {FBox2D(Min + Inner, FVector2D(Between, Max.y) - Inner),
                FBox2D(FVector2D(Between, Min.y) + Inner, Max - Inner)};
    }

    static QJsonObject Vector(const FVector& Value) { return {{"X", Value.x}, {"Y", Value.y}, {"Z", Value.z}}; }

    // Turned about the vertical by a multiple of 90 degrees; a model's back is at its lowest y, its front towards +y.
    static QJsonArray Placed(const FVector& Where, int QuarterTurns = 0)
    {
        static constexpr std::array<std::array<double, 2>, 4> Turns{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
        const auto [Cosine, Sine] = Turns[QuarterTurns & 3];
        return {Cosine, Sine, 0, 0, -Sine, Cosine, 0, 0, 0, 0, 1, 0, Where.x, Where.y, Where.z, 1};
    }

    // Saves what was drawn, adds the furniture, the lamps and a camera, and opens it again.
    void Furnish()
    {
        QString Saved;
        QString Text;
        ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Saved));
        ASSERT_TRUE(UScriptServices::UnpackText(Saved, Text));
        QJsonObject Solution = QJsonDocument::fromJson(Text.toUtf8()).object();
        const double Ceiling = Solution["home"].toObject()["storeys"].toArray().at(0).toObject()["height"].toDouble();
        ASSERT_GT(Ceiling, 200);
        const auto [Living, Bedroom] = Rooms();
        const FVector2D L = Living.Min;
        const FVector2D LSize = Living.GetSize();
        const FVector2D B = Bedroom.Min;
        const FVector2D BSize = Bedroom.GetSize();

        int NextId = Solution["nextId"].toInt() + 100;
        QJsonArray Elements;
        const auto Model = [&](const QString& Key, const FVector& Where, int QuarterTurns = 0) {
            Elements.append(QJsonObject{
                {"id", NextId++},
                {"name", Key},
                {"hidden", false},
                {"frozen", false},
                {"matrix", Placed(Where, QuarterTurns)},
                {"materials", QJsonArray()},
                {"content", QJsonObject{{"kind", "library"}, {"path", QString("/Game/Models/%1/Mesh_%1").arg(Key)}}}});
        };
        const auto Lamp = [&](const FVector& Where, double Lumens) {
            const QJsonObject Values{{"Intensity", Lumens},
                                     {"LightColor", QJsonObject{{"R", 1}, {"G", 1}, {"B", 1}, {"A", 1}}},
                                     {"Temperature", 3000},
                                     {"AttenuationRadius", 1000},
                                     {"IndirectLightingIntensity", 1},
                                     {"SpecularScale", 1},
                                     {"CastShadows", true},
                                     {"SourceRadius", 6},
                                     {"SoftSourceRadius", 0},
                                     {"SourceLength", 0},
                                     {"SourceWidth", 0},
                                     {"SourceHeight", 0},
                                     {"BarnDoorAngle", 88},
                                     {"BarnDoorLength", 20},
                                     {"InnerConeAngle", 0},
                                     {"OuterConeAngle", 45}};
            Elements.append(
                QJsonObject{{"id", NextId++},
                            {"name", "灯"},
                            {"hidden", false},
                            {"frozen", false},
                            {"matrix", Placed(Where)},
                            {"materials", QJsonArray()},
                            {"content", QJsonObject{{"kind", "light"}, {"shape", "point"}, {"values", Values}}}});
        };
        const FVector2D Middle = Living.GetCenter();
        Model("Rug01", {Middle.x, L.y + LSize.y * 0.42, 0});
        Model("SofaLinen01", {Middle.x, L.y + 55, 0});
        Model("CoffeeTable01", {Middle.x, L.y + LSize.y * 0.42, 0});
        Model("FloorLamp01", {L.x + 35, L.y + 40, 0});
        Lamp({L.x + 95, L.y + 40, 135}, 60);
        Model("Monstera01", {L.x + LSize.x - 40, L.y + 40, 0});
        Model("Armchair01", {L.x + 60, L.y + LSize.y * 0.55, 0}, 3);
        Model("Pendant01", {Middle.x, L.y + LSize.y * 0.42, Ceiling - 97});
        Lamp({Middle.x, L.y + LSize.y * 0.42, Ceiling - 90}, 100);
        Model("DoubleBed01", {B.x + BSize.x / 2, B.y + 110, 0});
        Model("CeilingLamp01", {B.x + BSize.x / 2, B.y + BSize.y / 2, Ceiling - 8});
        Lamp({B.x + BSize.x / 2, B.y + BSize.y / 2, Ceiling - 30}, 100);

        QJsonObject Outline = Solution["outline"].toObject();
        Outline["elements"] = Elements;
        Solution["outline"] = Outline;
        Solution["nextId"] = NextId;
        // From the door to the bedroom, towards the windows.
        const FVector Eye(L.x + LSize.x - 35, L.y + LSize.y - 35, 150);
        const FVector Aim(L.x + LSize.x * 0.3, L.y + LSize.y * 0.2, 70);
        const QJsonObject View{{"Target", Vector(Eye)}, {"LookAtDir", Vector(glm::normalize(Aim - Eye))}, {"FOV", 75}};
        QJsonObject Camera = View;
        Camera["Name"] = "客厅";
        Solution["cameras"] = QJsonArray{Camera};
        Solution["viewpoint"] = View;

        OpenSolution(QString::fromUtf8(QJsonDocument(Solution).toJson(QJsonDocument::Compact)));
        // Every model has come from the library.
        ASSERT_TRUE(WaitUntil([&] {
            const std::vector<AElementActor*> Actors = UOutlineModule::Get()->GetActorList();
            return Actors.size() >= static_cast<std::size_t>(Elements.size()) &&
                   std::ranges::all_of(Actors, [](AElementActor* Actor) {
                       const auto* Model = dynamic_cast<AElementActorLibrary*>(Actor);
                       return !Model || Model->MeshComponent->GetStaticMesh();
                   });
        }));
        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        // The doors and windows and the models' textures come in their own time.
        std::uint64_t Revision = 0;
        QElapsedTimer Unchanged;
        ASSERT_TRUE(WaitUntil([&] {
            const std::uint64_t Now = Engine::Get()->GetWorld()->GetScene().Meshes.GetRevision();
            if (std::exchange(Revision, Now) != Now)
                Unchanged.start();
            return Unchanged.elapsed() > 3000;
        }));
    }

    // Through the photo page, with the camera of the living room chosen, into the folder.
    QImage Photograph(const QString& Folder)
    {
        Click(FindNamed("MainPhoto"));
        Step(2);
        auto* View = Cast<UPhotoView>(Main().FindPage(EViewPageType::Photo));
        EXPECT_TRUE(View && !Photo().CameraList.empty());
        if (!View || Photo().CameraList.empty())
            return {};
        if (!Photo().CameraList[0]->bSelected)
            Click(View->TLVList->GetEntryWidgetFromItem(Photo().CameraList[0].get()));
        Photo().I_ResolutionType->SetValue(0);
        Photo().I_Lock->SetValue(false);
        Photo().I_Resolution->SetValue(FVector2D(640, 360));
        Photo().I_ResType->SetValue(1);
        {
            const FileDialogAnswer Choice({Folder});
            Click(FindNamed("PhotoOutput"));
        }
        EXPECT_TRUE(WaitUntil([&] {
            return IsAsking(EViewConfirmType::PhotoScreenshotOK) && UCaptureExtensionMethods::GetRunningCount() == 0;
        }));
        Step();
        Click(FindNamed("ConfirmOk"));
        Main().ClosePage(EViewPageType::Photo);
        Step(2);
        const QStringList Written = QDir(Folder).entryList({"*.png"}, QDir::Files);
        EXPECT_EQ(Written.size(), 1);
        return Written.isEmpty() ? QImage() : QImage(QDir(Folder).filePath(Written[0]));
    }
};

double MeanBrightness(const QImage& Picture)
{
    double Sum = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Sum += qGray(Picture.pixel(X, Y));
    return Sum / (Picture.width() * Picture.height());
}

// Of the columns of a band across the picture: how warm the light is, red over blue.
double Warmth(const QImage& Picture)
{
    double Red = 0;
    double Blue = 0;
    for (int Y = Picture.height() / 4; Y < Picture.height() * 3 / 4; ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            Red += qRed(Picture.pixel(X, Y));
            Blue += qBlue(Picture.pixel(X, Y));
        }
    return Red / std::max(Blue, 1.0);
}

TEST_F(DayAndNight, TheFurnishedLivingRoomIsPhotographedCleanByDayAndByNight)
{
    Start();
    SignIn();
    WaitUntilLoaded();
    DrawFlat();
    Furnish();
    // The default light quality, which traces each picture of this size in seconds.
    Environment().LightQuality->SetValue(5);
    Screenshot("day-and-night-viewport");

    const QDir Kept(Paths::BinaryDir() + "/../journeys");
    QTemporaryDir DayFolder;
    const QImage Day = Photograph(DayFolder.path());
    ASSERT_EQ(Day.size(), QSize(640, 360));
    Day.save(Kept.filePath("FlatPhotographByDay.png"));

    // Night: no sun, a faint sky light, and no picture of a day sky behind the windows.
    Environment().EnableSun->SetValue(false);
    Environment().SkyIntensity->SetValue(0.02F);
    Environment().EnableSkyTexture->SetValue(false);
    Step(2);
    Screenshot("day-and-night-viewport-night");
    QTemporaryDir NightFolder;
    const QImage Night = Photograph(NightFolder.path());
    ASSERT_EQ(Night.size(), QSize(640, 360));
    Night.save(Kept.filePath("FlatPhotographByNight.png"));

    EXPECT_GT(MeanBrightness(Day), 120) << "a bright room by day";
    EXPECT_LT(MeanBrightness(Day), 215);
    EXPECT_GT(MeanBrightness(Night), 60) << "the lamps light the room by night";
    EXPECT_LT(MeanBrightness(Night), MeanBrightness(Day) - 40);
    EXPECT_GT(Warmth(Night), Warmth(Day) + 0.1) << "lamplight is warmer than daylight";
    for (const QImage* Picture : {&Day, &Night}) {
        const char* When = Picture == &Day ? "day" : "night";
        // A blotchy picture measures 2 and more.
        EXPECT_LT(MedianRoughness(*Picture), 1.2) << When;
        // Joints of sashes and cushions, a rug's edge or a leaf's tip thinner than a pixel show as dotted lines.
        EXPECT_LE(CountSpeckles(*Picture), 32) << When;
    }
}

} // namespace
