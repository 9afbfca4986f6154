#include "Content/Starter/Materials.h"
#include "Content/Starter/Models.h"
#include "Platform/Trace/StillTracer.h"
#include "Platform/Trace/TraceScene.h"
#include "RendererFixture.h"

namespace {

// CIELAB of a colour as the screen shows it, under D65.
FVector3f LabOf(QRgb Pixel)
{
    const auto Linear = [](int Channel) { return Colors::SrgbToLinear(static_cast<float>(Channel) / 255); };
    const FVector3f Rgb(Linear(qRed(Pixel)), Linear(qGreen(Pixel)), Linear(qBlue(Pixel)));
    const FVector3f Xyz(glm::dot(Rgb, FVector3f(0.4124f, 0.3576f, 0.1805f)) / 0.95047f,
                        glm::dot(Rgb, FVector3f(0.2126f, 0.7152f, 0.0722f)),
                        glm::dot(Rgb, FVector3f(0.0193f, 0.1192f, 0.9505f)) / 1.08883f);
    const auto F = [](float T) { return T > 216.0f / 24389 ? std::cbrt(T) : (24389.0f / 27 * T + 16) / 116; };
    return {116 * F(Xyz.y) - 16, 500 * (F(Xyz.x) - F(Xyz.y)), 200 * (F(Xyz.y) - F(Xyz.z))};
}

// The CIEDE2000 colour difference.
double DeltaE2000(const FVector3f& First, const FVector3f& Second)
{
    const auto Degrees = [](double Radians) { return Radians * 180 / std::numbers::pi; };
    const auto Radians = [](double Degrees) { return Degrees * std::numbers::pi / 180; };
    const double L1 = First.x, A1 = First.y, B1 = First.z;
    const double L2 = Second.x, A2 = Second.y, B2 = Second.z;
    const double MeanChroma = (std::hypot(A1, B1) + std::hypot(A2, B2)) / 2;
    const double Seventh = std::pow(MeanChroma, 7);
    const double G = 0.5 * (1 - std::sqrt(Seventh / (Seventh + std::pow(25.0, 7))));
    const double A1p = A1 * (1 + G), A2p = A2 * (1 + G);
    const double C1 = std::hypot(A1p, B1), C2 = std::hypot(A2p, B2);
    const auto Hue = [&](double B, double A) {
        const double H = Degrees(std::atan2(B, A));
        return H < 0 ? H + 360 : H;
    };
    const double H1 = C1 == 0 ? 0 : Hue(B1, A1p), H2 = C2 == 0 ? 0 : Hue(B2, A2p);
    double DH = H2 - H1;
    if (C1 * C2 == 0)
        DH = 0;
    else if (DH > 180)
        DH -= 360;
    else if (DH < -180)
        DH += 360;
    const double DL = L2 - L1, DC = C2 - C1;
    const double DHBig = 2 * std::sqrt(C1 * C2) * std::sin(Radians(DH / 2));
    const double L = (L1 + L2) / 2, C = (C1 + C2) / 2;
    double H = H1 + H2;
    if (C1 * C2 != 0) {
        if (std::abs(H1 - H2) <= 180)
            H /= 2;
        else
            H = H < 360 ? (H + 360) / 2 : (H - 360) / 2;
    }
    const double T = 1 - 0.17 * std::cos(Radians(H - 30)) + 0.24 * std::cos(Radians(2 * H)) +
                     0.32 * std::cos(Radians(3 * H + 6)) - 0.20 * std::cos(Radians(4 * H - 63));
    const double Turn = 30 * std::exp(-std::pow((H - 275) / 25, 2));
    const double C7 = std::pow(C, 7);
    const double RC = 2 * std::sqrt(C7 / (C7 + std::pow(25.0, 7)));
    const double SL = 1 + 0.015 * (L - 50) * (L - 50) / std::sqrt(20 + (L - 50) * (L - 50));
    const double SC = 1 + 0.045 * C;
    const double SH = 1 + 0.015 * C * T;
    const double RT = -std::sin(Radians(2 * Turn)) * RC;
    return std::sqrt(std::pow(DL / SL, 2) + std::pow(DC / SC, 2) + std::pow(DHBig / SH, 2) +
                     RT * (DC / SC) * (DHBig / SH));
}

// A first room: 4 by 5 m and 2.7 m high, one window of 1.2 by 1.5 m, light walls, an oak floor, the library's
// linen sofa and its floor lamp, by day.
struct FirstRoom : RendererFixture {
    static constexpr double Thick = 20;
    static constexpr double Width = 400;
    static constexpr double Depth = 500;
    static constexpr double High = 270;

    struct FSurface {
        std::string Name;
        FBox Bounds;
    };

    std::shared_ptr<UMaterialInterface> Starter(const QString& Ref)
    {
        auto& Found = Materials[Ref];
        if (!Found) {
            const FStarterMaterial* Material = StarterMaterials::Find(Ref);
            EXPECT_TRUE(Material) << Ref.toStdString();
            Found = std::make_shared<UMaterialInterface>(Material ? StarterMaterials::Bake(*Material, 512).Model
                                                                  : FMaterialModel{});
        }
        return Found;
    }

    void AddModel(const QString& Key, const FVector& Place, double Yaw)
    {
        const auto Found = std::ranges::find(StarterModels::GetAll(), Key, &FStarterModel::Key);
        ASSERT_NE(Found, StarterModels::GetAll().end());
        ModelBuilder Builder;
        Found->Build(Builder);
        FMaterialList List;
        for (const QString& Ref : Builder.GetMaterialRefs())
            List.push_back(Starter(Ref));
        const auto Mesh = std::make_shared<UStaticMesh>(Builder.Build());
        Scene.Meshes.Set(NewSceneId(), {Mesh, List, FTransform{FRotator{0, Yaw, 0}.Quaternion(), Place}.ToMatrix()});
        Surfaces.push_back(
            {Found->Key.toStdString(),
             TransformBox(FTransform{FRotator{0, Yaw, 0}.Quaternion(), Place}.ToMatrix(), Mesh->GetBounds())});
    }

    void Build()
    {
        const FMaterialModel Wall{.BaseColor = {0.8f, 0.79f, 0.76f}, .Roughness = 0.9f};
        const FMaterialModel Ceiling{.BaseColor = {0.85f, 0.85f, 0.84f}, .Roughness = 0.9f};
        Scene.Meshes.Set(NewSceneId(), {std::make_shared<UStaticMesh>(
                                            BasicShapes::Box({Width / 2 + Thick, Depth / 2 + Thick, Thick / 2})),
                                        {Starter("/木纹/Inst_木纹_3")},
                                        FTransform{.Translation = {Width / 2, Depth / 2, -Thick / 2}}.ToMatrix()});
        AddBox({-Thick, -Thick, High}, {Width + Thick, Depth + Thick, High + Thick}, Ceiling);
        AddBox({-Thick, -Thick, 0}, {0, Depth + Thick, High}, Wall);
        AddBox({Width, -Thick, 0}, {Width + Thick, Depth + Thick, High}, Wall);
        AddBox({0, Depth, 0}, {Width, Depth + Thick, High}, Wall);
        // The window wall at Y 0: an opening of 120 wide from 80 to 230 up.
        AddBox({0, -Thick, 0}, {140, 0, High}, Wall);
        AddBox({260, -Thick, 0}, {Width, 0, High}, Wall);
        AddBox({140, -Thick, 0}, {260, 0, 80}, Wall);
        AddBox({140, -Thick, 230}, {260, 0, High}, Wall);
        AddBox({140, -12, 80}, {260, -8, 230},
               {.Blend = EBlendMode::Translucent, .Roughness = 0.05f, .Opacity = 0.08f});
        AddModel("SofaLinen01", {200, 440, 0}, 180);
        AddModel("FloorLamp01", LampPlace, 0);
        Scene.Sun.Direction = FRotator{-35, 70, 0}.GetForwardVector();
        View = {.Location = {200, 150, 150}, .Rotation = {-12, 90, 0}, .FieldOfView = 80, .Size = {480, 270}};
        Surfaces.insert(Surfaces.begin(), {{"floor", FBox({0, 0, -1}, {Width, Depth, 0.5})},
                                           {"ceiling", FBox({0, 0, High - 0.5}, {Width, Depth, High + 1})},
                                           {"left wall", FBox({-1, 0, 0}, {0.5, Depth, High})},
                                           {"right wall", FBox({Width - 0.5, 0, 0}, {Width + 1, Depth, High})},
                                           {"back wall", FBox({0, Depth - 0.5, 0}, {Width, Depth + 1, High})}});
    }

    // The index of the surface that each pixel shows, or -1.
    std::vector<int> Label() const
    {
        const TraceScene Traced(Scene);
        std::vector<int> Labels(static_cast<std::size_t>(View.Size.width()) * View.Size.height(), -1);
        for (int Y = 0; Y < View.Size.height(); ++Y)
            for (int X = 0; X < View.Size.width(); ++X) {
                const FViewRay Ray = View.Deproject({X + 0.5, Y + 0.5});
                const auto Hit = Traced.Intersect(FVector3f(Ray.Origin), FVector3f(Ray.Direction),
                                                  std::numeric_limits<float>::infinity(), TraceScene::ERay::Camera);
                if (!Hit)
                    continue;
                for (int Index = 0; Index < std::ssize(Surfaces); ++Index)
                    if (Surfaces[Index].Bounds.Contains(FVector(Hit->Position))) {
                        Labels[static_cast<std::size_t>(Y) * View.Size.width() + X] = Index;
                        break;
                    }
            }
        return Labels;
    }

    // The mean CIELAB colour of each surface that fills at least a hundredth of the picture, away from its edges.
    std::map<int, FVector3f> MeanColors(const QImage& Shown, const std::vector<int>& Labels) const
    {
        constexpr int Margin = 3;
        const int W = View.Size.width();
        const int H = View.Size.height();
        std::map<int, std::pair<FVector3f, int>> Sums;
        for (int Y = Margin; Y < H - Margin; ++Y)
            for (int X = Margin; X < W - Margin; ++X) {
                const int Label = Labels[static_cast<std::size_t>(Y) * W + X];
                if (Label < 0)
                    continue;
                bool bInside = true;
                for (const auto& [DX, DY] : {std::pair{-Margin, 0}, {Margin, 0}, {0, -Margin}, {0, Margin}})
                    bInside &= Labels[static_cast<std::size_t>(Y + DY) * W + X + DX] == Label;
                if (!bInside)
                    continue;
                auto& [Sum, Count] = Sums[Label];
                Sum += LabOf(Shown.pixel(X, Y));
                ++Count;
            }
        std::map<int, FVector3f> Means;
        for (const auto& [Label, Sum] : Sums)
            if (Sum.second >= W * H / 100)
                Means[Label] = Sum.first / static_cast<float>(Sum.second);
        return Means;
    }

    // Renders the view and traces its still at the photo page's default quality, keeps both beside the journeys'
    // screenshots, and expects the mean colours of every large surface to differ by no more than MostDifference in
    // CIEDE2000; gives the means.
    std::pair<std::map<int, FVector3f>, std::map<int, FVector3f>> ExpectSameColours(const QString& Name,
                                                                                    double MostDifference = 5)
    {
        RenderAndKeep(Name + "Viewport");
        const std::optional<FStill> Traced = StillTracer::Trace(Scene, View, FStillSettings::ForQuality(5));
        EXPECT_TRUE(Traced);
        if (!Traced)
            return {};
        Still = Traced->Picture;
        Still.save(QDir(Paths::BinaryDir() + "/../journeys").filePath(Name + "Still.png"));
        const std::vector<int> Labels = Label();
        std::pair<std::map<int, FVector3f>, std::map<int, FVector3f>> Means{MeanColors(Picture, Labels),
                                                                            MeanColors(Still, Labels)};
        EXPECT_GE(Means.first.size(), 5U);
        for (const auto& [Index, Shown] : Means.first) {
            const FVector3f& Other = Means.second[Index];
            const double Difference = DeltaE2000(Shown, Other);
            EXPECT_LE(Difference, MostDifference)
                << Surfaces[Index].Name << ": the viewport shows L " << Shown.x << ", a " << Shown.y << ", b "
                << Shown.z << ", the still L " << Other.x << ", a " << Other.y << ", b " << Other.z;
            std::printf("%s: %s differs by %.2f\n", Name.toUtf8().constData(), Surfaces[Index].Name.c_str(),
                        Difference);
        }
        return Means;
    }

    static constexpr int LeftWall = 2;
    const FVector LampPlace{40, 420, 0};
    QImage Still;
    std::map<QString, std::shared_ptr<UMaterialInterface>> Materials;
    std::vector<FSurface> Surfaces;
};

// Each large surface of the room shows in the still in the colour that the settled viewport gives it, seen from the
// middle of the room and from beside its window. Most of what lights its walls comes in through the window from the
// sky low over the horizon, the brightest part of it; a viewport that took the sky as even all over let the light
// from the oak floor outweigh the sky's, and yellowed every wall.
TEST_F(FirstRoom, ByDayEachLargeSurfaceHasTheColourOfTheViewportInTheStill)
{
    Build();
    for (const double From : {150.0, 40.0}) {
        View.Location.y = From;
        ExpectSameColours(QString("FirstRoomByDayFrom%1").arg(From));
    }
}

// A designer puts a light in the bulb of the library's floor lamp: it lights the room in the still as in the
// viewport, and its bulb shows bright.
TEST_F(FirstRoom, AtNightALampOfTheLibraryLightsTheStillAsTheViewport)
{
    Build();
    Scene.Sun.Emission.Intensity = 0;
    Scene.Sky.Intensity = 0.02f;
    const FVector Bulb = LampPlace + FVector(60, 0, 140);
    Scene.Lights.Set(NewSceneId(),
                     {.Emission = {.Intensity = 60, .Temperature = 3000, .bUseTemperature = true}, .Position = Bulb});
    const auto [Viewport, Traced] = ExpectSameColours("FirstRoomAtNight");
    EXPECT_GT(Traced.at(LeftWall).x, 30) << "the wall beside the lamp is lit";
    const FVector2D BulbPixel = View.Project(Bulb - FVector(0, 0, 4)).value();
    EXPECT_GT(qGray(Still.pixel(static_cast<int>(BulbPixel.x), static_cast<int>(BulbPixel.y))), 200);
}

} // namespace
