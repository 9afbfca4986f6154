#include "Platform/Raster/MeshThumbnail.h"
#include "RendererFixture.h"

namespace {

using Thumbnail = RendererFixture;

// Whatever its size and shape, a model lies wholly within its picture and spans most of it; only a long thin one
// seen end on, along Y, spans less.
TEST_F(Thumbnail, AModelOfAnySizeOrShapeFillsThePictureWithoutBeingCut)
{
    const auto Red =
        std::make_shared<UMaterialInterface>(FMaterialModel{.Shading = EShadingModel::Unlit, .BaseColor = {1, 0, 0}});
    constexpr int Side = 120;
    const struct {
        FVector3f Half;
        int Span;
    } Cases[] = {
        {{50, 50, 50}, 72},     {{200, 10, 10}, 72}, {{10, 10, 200}, 72},
        {{1000, 800, 150}, 72}, {{1, 1, 1}, 72},     {{10, 200, 10}, 40},
    };
    for (const auto& [Half, Span] : Cases) {
        const QImage Picture =
            MeshThumbnail::Render(std::make_shared<UStaticMesh>(BasicShapes::Box(Half)), {Red}, {Side, Side});
        ASSERT_FALSE(Picture.isNull());
        QRect Covered;
        for (int Y = 0; Y < Side; ++Y)
            for (int X = 0; X < Side; ++X)
                if (const QColor Color = Picture.pixelColor(X, Y); Color.red() - Color.green() > 100)
                    Covered |= QRect(X, Y, 1, 1);
        const std::string Shape = std::to_string(Half.x) + " " + std::to_string(Half.y) + " " + std::to_string(Half.z);
        EXPECT_TRUE(QRect(1, 1, Side - 2, Side - 2).contains(Covered)) << Shape;
        EXPECT_GT(std::max(Covered.width(), Covered.height()), Span) << Shape;
    }
}

} // namespace
