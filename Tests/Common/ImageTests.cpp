#include "Common/Image/ImageUnit.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Scene/Texture2D.h"
#include "Tests/Support/LargePictures.h"
#include "Tests/Support/Printers.h"

#include <QBuffer>
#include <QImageWriter>

#include <ImfRgbaFile.h>
#include <link.h>

#include <cstdint>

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

TEST(ImageUnit, EveryKindLoadsEvenUnderAWrongExtension)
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

// Pictures far larger than their files, each as small on disk as its kind allows.
namespace Large {

QByteArray Little(quint32 Value, int Count)
{
    QByteArray Bytes;
    for (int Index = 0; Index < Count; ++Index)
        Bytes += static_cast<char>(Value >> (8 * Index) & 0xFF);
    return Bytes;
}

QByteArray Big(quint32 Value)
{
    char Bytes[4];
    qToBigEndian(Value, Bytes);
    return {Bytes, 4};
}

// Its header alone, of 24 bits a pixel.
QByteArray Bmp(int Width, int Height)
{
    return "BM" + Little(54, 4) + Little(0, 4) + Little(54, 4) + Little(40, 4) + Little(Width, 4) + Little(Height, 4) +
           Little(1, 2) + Little(24, 2) + QByteArray(24, 0);
}

QByteArray Ico(const QByteArray& Picture)
{
    return Little(0, 2) + Little(1, 2) + Little(1, 2) + QByteArray(4, 0) + Little(1, 2) + Little(32, 2) +
           Little(Picture.size(), 4) + Little(22, 4) + Picture;
}

QByteArray Icns(const QByteArray& Picture)
{
    return "icns" + Big(16 + Picture.size()) + "ic10" + Big(8 + Picture.size()) + Picture;
}

QByteArray InterlacedPng(int Width, int Height)
{
    QByteArray File = LargePictures::HalfRedHalfBluePng(Width, Height, false);
    File[28] = 1;
    const auto* Head = reinterpret_cast<const Bytef*>(File.constData() + 12);
    return File.first(29) + Big(static_cast<quint32>(crc32(0, Head, 17))) + File.sliced(33);
}

// The header of a lossless picture, with nothing of its pixels.
QByteArray LosslessWebP(int Width, int Height)
{
    const QByteArray Stream = "\x2F" + Little((Width - 1) | (Height - 1) << 14, 4) + QByteArray(7, 0);
    return "RIFF" + Little(12 + Stream.size(), 4) + "WEBPVP8L" + Little(Stream.size(), 4) + Stream;
}

QByteArray Encoded(const QImage& Image, const char* Format, bool bProgressive = false)
{
    QBuffer Buffer;
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, Format);
    Writer.setProgressiveScanWrite(bProgressive);
    EXPECT_TRUE(Writer.write(Image)) << Format;
    return Buffer.data();
}

QImage Filled(int Width, int Height)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(qRgb(200, 100, 0));
    return Image;
}

// A small picture that claims another size in its frame's header: what it lacks is made up by the decoder.
QByteArray Jpeg(int Width, int Height, bool bProgressive)
{
    QByteArray File = Encoded(Filled(16, 16), "jpeg", bProgressive);
    const qsizetype Frame = File.indexOf(bProgressive ? "\xFF\xC2" : "\xFF\xC0");
    File.replace(Frame + 5, 4, Big(static_cast<quint32>(Height) << 16 | static_cast<quint32>(Width)));
    return File;
}

QByteArray Svg(int Width, int Height)
{
    return QString("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 2 2'>"
                   "<rect width='1' height='1' fill='red'/></svg>")
        .arg(Width)
        .arg(Height)
        .toUtf8();
}

// Grey, of one channel, written a row at a time.
void WriteExr(const QString& Path, int Width, int Height)
{
    std::vector<Imf::Rgba> Row(static_cast<std::size_t>(Width), Imf::Rgba(0.5f, 0.5f, 0.5f, 1));
    Imf::RgbaOutputFile File(qUtf8Printable(Path), Width, Height, Imf::WRITE_Y, 1, Imath::V2f(0, 0), 1,
                             Imf::INCREASING_Y, Imf::ZIP_COMPRESSION);
    File.setFrameBuffer(Row.data(), 1, 0);
    for (int Y = 0; Y < Height; ++Y)
        File.writePixels(1);
}

} // namespace Large

// A picture larger than a texture is decoded at a size that fits, without the whole of it held, whatever its kind and
// whatever its name; one whose kind is held whole by its decoder is refused beyond a small bound, and any beyond the
// largest that is read at all.
TEST(ImageUnit, EveryKindOfHugePictureIsDecodedSmallOrRefusedWithoutBeingHeldWhole)
{
    struct FCase {
        const char* Name;
        const char* Extension;
        QByteArray Bytes;
        QSize Expected; // none when it is refused
    };
    const FCase Cases[] = {
        {"BMP", ".bmp", Large::Bmp(16000, 16000), {}},
        {"BMP under a PNG's name", ".png", Large::Bmp(16000, 16000), {}},
        {"BMP of few pixels, wide", ".bmp", Large::Encoded(Large::Filled(8200, 64), "bmp"), {2734, 22}},
        {"icon of a PNG", ".ico", Large::Ico(LargePictures::HalfRedHalfBluePng(16000, 16000, false)), {}},
        {"Apple icon of a PNG", ".icns", Large::Icns(LargePictures::HalfRedHalfBluePng(16000, 16000, false)), {}},
        {"interlaced PNG", ".png", Large::InterlacedPng(16000, 16000), {}},
        {"lossless WebP", ".webp", Large::LosslessWebP(16000, 16000), {}},
        {"lossy WebP, wide", ".webp", Large::Encoded(Large::Filled(8200, 64), "webp"), {2734, 22}},
        {"baseline JPEG", ".jpg", Large::Jpeg(16000, 16000, false), {4000, 4000}},
        {"baseline JPEG beyond any bound", ".jpg", Large::Jpeg(20000, 20000, false), {}},
        {"progressive JPEG", ".jpg", Large::Jpeg(16000, 16000, true), {}},
        {"SVG", ".svg", Large::Svg(16000, 16000), {4000, 4000}},
        {"SVG under a PNG's name", ".png", Large::Svg(16000, 16000), {4000, 4000}},
        {"SVG beyond any bound", ".svg", Large::Svg(20000, 20000), {}},
    };
    // The address sanitizer keeps freed blocks resident, up to 256 MB by default, so that a use after free is caught:
    // there the EXR's peak grew by 344 MB, where the release build's grows by 60 MB, and within the bound with none
    // kept.
    std::int64_t Kept = 0;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    Kept = std::int64_t{256} << 20;
#endif
#endif
    const std::int64_t Before = LargePictures::PeakResidentBytes();
    const auto Check = [&](const QString& Path, QSize Expected, const char* Name) {
        const std::shared_ptr<UTexture2D> Texture = ImageUnit::LoadTexture(Path);
        EXPECT_EQ(Texture ? QSize(Texture->GetSizeX(), Texture->GetSizeY()) : QSize(), Expected) << Name;
        // The whole picture would be a gigabyte.
        EXPECT_LT(LargePictures::PeakResidentBytes() - Before, (std::int64_t{256} << 20) + Kept) << Name;
    };
    for (const FCase& Case : Cases) {
        ASSERT_TRUE(Files::Write(PathOf(Case.Extension), Case.Bytes));
        Check(PathOf(Case.Extension), Case.Expected, Case.Name);
    }
    Large::WriteExr(PathOf(".exr"), 16000, 16000);
    Check(PathOf(".exr"), {4000, 4000}, "EXR");
    const QImage Grey = ImageUnit::LoadTexture(PathOf(".exr"))->ToImage();
    EXPECT_EQ(Grey.pixel(3999, 3999), qRgb(188, 188, 188));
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
    // Once the application has read one, in this test or an earlier one of the process, the library writes none larger
    // than it reads: its limits are the process's. They are lifted for the writing, and set back as the application
    // sets them.
    Imf::Header::setMaxImageSize(0, 0);
    const auto PathOfCase = [](const FCase& Case) { return PathOf(QString::number(Case.Window.max.x) + ".exr"); };
    for (const auto& Case : Cases) {
        const Imf::Rgba Pixels[] = {{0, 0, 0, 1}, {4, 0.5, 0, 1}};
        Imf::RgbaOutputFile File(qUtf8Printable(PathOfCase(Case)), Imf::Header(Case.Window, Case.Window));
        if (Case.bRead) {
            File.setFrameBuffer(Pixels, 1, 1);
            File.writePixels(2);
        }
    }
    Imf::Header::setMaxImageSize(16384, 16384);
    for (const auto& Case : Cases) {
        int Width = 0, Height = 0;
        std::vector<std::uint8_t> Bytes;
        ASSERT_EQ(ImageUnit::LoadImageData(PathOfCase(Case), Width, Height, Bytes), Case.bRead) << Case.Window.max.x;
        if (Case.bRead)
            EXPECT_THAT(Bytes, testing::ElementsAre(0, 0, 0, 255, 0, 188, 255, 255));
        else
            EXPECT_EQ(std::pair(Width, Height), std::pair(0, 0));
    }
}

// The address sanitizer's record of a library's thread data that lives in a block allocated after start-up, as a
// library that a reader loads has it, was now and then a range that could not be read, and the leak check at the end
// of the process failed on it. Under the sanitizer the readers' libraries are loaded with the process, and their data
// lies in each thread's first block, with this program's own.
TEST(ImageUnit, UnderTheAddressSanitizerTheReadersKeepTheirThreadDataInTheFirstBlock)
{
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
    GTEST_SKIP() << "only the address sanitizer keeps a record of such blocks";
#endif
#endif
    for (const auto& [Extension, Format] : {std::pair{".jpg", "jpeg"}, {".png", "png"}, {".webp", "webp"}})
        ASSERT_TRUE(ImageUnit::LoadTexture(SavePicture(Extension, Format))) << Extension;
    static thread_local int Own = 0;
    struct FBlocks {
        std::uintptr_t Own;
        std::vector<std::string> Elsewhere;
    } Blocks{reinterpret_cast<std::uintptr_t>(&Own), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* Library, std::size_t, void* Data) {
            auto& Blocks = *static_cast<FBlocks*>(Data);
            const auto Block = reinterpret_cast<std::uintptr_t>(Library->dlpi_tls_data);
            constexpr std::uintptr_t FirstBlock = 1 << 20;
            if (Block != 0 && (Block > Blocks.Own ? Block - Blocks.Own : Blocks.Own - Block) > FirstBlock)
                Blocks.Elsewhere.emplace_back(Library->dlpi_name);
            return 0;
        },
        &Blocks);
    EXPECT_THAT(Blocks.Elsewhere, testing::IsEmpty());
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
