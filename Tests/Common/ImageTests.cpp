#include "Common/Image/ImageUnit.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Scene/Texture2D.h"
#include "Tests/Support/Printers.h"

#include <ImfRgbaFile.h>

namespace {

QString PathOf(const QString& Name)
{
    return Paths::ProjectDir() + "/纹理" + Name;
}

QString SavePicture(const QString& Name, const char* Format, QRgb Color = qRgb(200, 100, 0))
{
    QImage Image(32, 32, QImage::Format_ARGB32);
    Image.fill(Color);
    EXPECT_TRUE(Image.save(PathOf(Name), Format, 100)) << Format;
    return PathOf(Name);
}

TEST(ImageUnit, EveryRasterFormatLoadsEvenUnderAWrongExtension)
{
    const std::pair<const char*, const char*> Cases[] = {{".png", "png"},  {".JPG", "jpeg"},  {".bmp", "bmp"},
                                                         {".ico", "ico"},  {".icns", "icns"}, {".webp", "webp"},
                                                         {".jpeg", "png"}, {".exr", "bmp"}};
    for (const auto& [Extension, Format] : Cases) {
        const auto Texture = ImageUnit::LoadTexture(SavePicture(Extension, Format));
        ASSERT_TRUE(Texture) << Extension;
        EXPECT_EQ(Texture->GetSizeX(), 32);
        const FColor Pixel = Texture->GetPixels().back();
        EXPECT_THAT(FVector(Pixel.R, Pixel.G, Pixel.B), IsNear(FVector(200, 100, 0), 2)) << Extension;
    }
}

TEST(ImageUnit, ExrIsEncodedToSrgb)
{
    {
        const Imf::Rgba Pixels[] = {{0, 0, 0, 1}, {4, 0.5, 0, 1}};
        Imf::RgbaOutputFile File(qUtf8Printable(PathOf(".exr")), 1, 2);
        File.setFrameBuffer(Pixels, 1, 1);
        File.writePixels(2);
    }
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Bytes;
    ASSERT_TRUE(ImageUnit::LoadImageData(PathOf(".exr"), Width, Height, Bytes));
    EXPECT_EQ(std::pair(Width, Height), std::pair(1, 2));
    EXPECT_THAT(Bytes, testing::ElementsAre(0, 0, 0, 255, 0, 188, 255, 255));
}

// The window of an EXR's pixels may lie anywhere, and its corners are what the file says.
TEST(ImageUnit, AnExrIsReadWhereverItsPixelsLieAndRefusedWhenTheyAreMoreThanAPictureHolds)
{
    struct FCase {
        Imath::Box2i Window;
        bool bRead;
    };
    const FCase Cases[] = {
        // Its corners add up to nought, so that the pixels' first place is their own.
        {{{3, -3}, {3, -2}}, true},
        {{{-5, 0}, {40000, 40000}}, false},
    };
    for (const auto& [Window, bRead] : Cases) {
        {
            const Imf::Rgba Pixels[] = {{0, 0, 0, 1}, {4, 0.5, 0, 1}};
            Imf::RgbaOutputFile File(qUtf8Printable(PathOf(".exr")), Imf::Header(Window, Window));
            if (bRead) {
                File.setFrameBuffer(Pixels, 1, 1);
                File.writePixels(2);
            }
        }
        int Width = 0, Height = 0;
        std::vector<std::uint8_t> Bytes;
        ASSERT_EQ(ImageUnit::LoadImageData(PathOf(".exr"), Width, Height, Bytes), bRead) << Window.max.x;
        if (bRead)
            EXPECT_THAT(Bytes, testing::ElementsAre(0, 0, 0, 255, 0, 188, 255, 255));
        else
            EXPECT_EQ(std::pair(Width, Height), std::pair(0, 0));
    }
}

TEST(ImageUnit, OnlyWebPLosesItsTransparency)
{
    const QRgb Glass = qRgba(200, 100, 0, 128);
    EXPECT_EQ(ImageUnit::LoadTexture(SavePicture(".png", "png", Glass))->ToImage().pixel(0, 0), Glass);
    EXPECT_EQ(ImageUnit::LoadTexture(SavePicture(".webp", "webp", Glass))->ToImage().pixel(0, 0), qRgb(200, 100, 0));
}

TEST(ImageUnit, WhatIsNoImageGivesNothing)
{
    for (const char* Extension : {".png", ".exr", ".webp", ".svg", ".ico", ".icns"}) {
        EXPECT_FALSE(ImageUnit::LoadTexture(PathOf(Extension)));
        Files::Write(PathOf(Extension), "only text");
        EXPECT_FALSE(ImageUnit::LoadTexture(PathOf(Extension)));
    }
    EXPECT_FALSE(ImageUnit::LoadTexture(SavePicture(".txt", "png")));
    EXPECT_FALSE(ImageUnit::MakeSvgIcon("M0 0H9", {9, 9}, {0, 0}, 1));
    EXPECT_FALSE(ImageUnit::MakeSvgIcon("M0 0H9", {9, 9}, {30000, 30000}, 1));
}

TEST(ImageUnit, TilingIsSetOnlyWhenBothAxesNameAMode)
{
    const QString Path = SavePicture(".png", "png");
    EXPECT_EQ(ImageUnit::LoadTexture(Path, 1, 2)->GetSettings().AddressY, ETextureAddress::Mirror);
    EXPECT_EQ(ImageUnit::LoadTexture(Path, 1, 3)->GetSettings().AddressX, ETextureAddress::Wrap);
}

TEST(ImageUnit, SvgFilesHave96DotsToTheInchAndNoRawPixels)
{
    Files::Write(PathOf(".svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='1in' height='12.7mm' "
                                 "viewBox='0 0 2 1'><rect x='1' width='1' height='1' fill='red'/></svg>");
    const QImage Image = ImageUnit::LoadTexture(PathOf(".svg"))->ToImage();
    ASSERT_EQ(Image.size(), QSize(96, 48));
    EXPECT_EQ(Image.pixel(95, 47), qRgb(255, 0, 0));
    EXPECT_EQ(Image.pixel(46, 47), 0u);

    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Bytes;
    EXPECT_FALSE(ImageUnit::LoadImageData(PathOf(".svg"), Width, Height, Bytes));
}

TEST(ImageUnit, AnIconDrawsItsPathAndNothingSmuggledInWithIt)
{
    const QImage Icon = ImageUnit::MakeSvgIcon("M0 50H100", {100, 100}, {30, 30}, 10)->ToImage();
    ASSERT_EQ(Icon.size(), QSize(30, 30));
    EXPECT_EQ(Icon.pixel(15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(Icon.pixel(15, 5), 0u);

    const auto Smuggled =
        ImageUnit::MakeSvgIcon("M0 0'/><rect width='100' height='100'/><path d='M0 0", {100, 100}, {30, 30}, 1);
    EXPECT_TRUE(!Smuggled || Smuggled->ToImage().pixel(15, 15) == 0);
}

} // namespace
