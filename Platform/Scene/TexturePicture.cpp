#include "Platform/Scene/TexturePicture.h"

#include <QBuffer>
#include <QImageReader>

#include <png.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstring>
#include <limits>
#include <vector>

namespace TexturePicture {
namespace {

// An icon file's pictures beyond these first ones are not read.
constexpr int MostIconPictures = 32;

bool IsPng(QByteArrayView Bytes)
{
    return Bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(Bytes.data()), 0, 8) == 0;
}

std::uint32_t Little(QByteArrayView Bytes, qsizetype At, int Count)
{
    std::uint32_t Value = 0;
    for (int Index = Count - 1; Index >= 0; --Index)
        Value = Value << 8 | static_cast<std::uint8_t>(Bytes[At + Index]);
    return Value;
}

std::uint32_t Big(QByteArrayView Bytes, qsizetype At)
{
    std::uint32_t Value = 0;
    for (int Index = 0; Index < 4; ++Index)
        Value = Value << 8 | static_cast<std::uint8_t>(Bytes[At + Index]);
    return Value;
}

bool Has(QByteArrayView Bytes, qsizetype At, qsizetype Count)
{
    return At >= 0 && Count >= 0 && At <= Bytes.size() && Count <= Bytes.size() - At;
}

// Sizes as the files tell them, which may be anything: a side is kept in 64 bits and made no less than zero.
struct FClaim {
    qint64 Width = 0;
    qint64 Height = 0;
    // Sides of up to 32 bits may have a product beyond 63: it is then as large as may be told.
    qint64 Pixels() const
    {
        return Width != 0 && Height > std::numeric_limits<qint64>::max() / Width ? std::numeric_limits<qint64>::max()
                                                                                 : Width * Height;
    }
};

qint64 Magnitude(std::uint32_t Value)
{
    return std::abs(qint64{static_cast<std::int32_t>(Value)});
}

// Of a PNG's header, or nothing when the bytes hold none.
std::optional<FClaim> PngClaim(QByteArrayView Bytes, qsizetype At)
{
    if (!Has(Bytes, At, 24) || !IsPng(Bytes.sliced(At)))
        return std::nullopt;
    return FClaim{Big(Bytes, At + 16), Big(Bytes, At + 20)};
}

// Of a bitmap's information header, which follows the file header in a BMP file and stands alone in an icon file.
std::optional<FClaim> BitmapClaim(QByteArrayView Bytes, qsizetype At)
{
    if (!Has(Bytes, At, 12))
        return std::nullopt;
    if (Little(Bytes, At, 4) == 12)
        return FClaim{Little(Bytes, At + 4, 2), Little(Bytes, At + 6, 2)};
    return FClaim{Magnitude(Little(Bytes, At + 4, 4)), Magnitude(Little(Bytes, At + 8, 4))};
}

// The largest of the pictures of an icon file: each is a PNG or a bitmap twice its height, for its mask.
FClaim IcoClaim(QByteArrayView Bytes)
{
    FClaim Largest;
    const qsizetype Count = Has(Bytes, 0, 6) ? Little(Bytes, 4, 2) : 0;
    for (qsizetype Entry = 6; Entry < 6 + Count * 16 && Has(Bytes, Entry, 16); Entry += 16) {
        const qsizetype At = Little(Bytes, Entry + 12, 4);
        FClaim Claim = PngClaim(Bytes, At).value_or(BitmapClaim(Bytes, At).value_or(FClaim{}));
        if (!PngClaim(Bytes, At))
            Claim.Height /= 2;
        if (Claim.Pixels() > Largest.Pixels())
            Largest = Claim;
    }
    return Largest;
}

// The largest of the PNG pictures of an Apple icon file; its other kinds are no larger than 1024 pixels square.
FClaim IcnsClaim(QByteArrayView Bytes)
{
    FClaim Largest{1024, 1024};
    for (qsizetype At = 8; Has(Bytes, At, 8);) {
        const std::uint32_t Length = Big(Bytes, At + 4);
        if (Length < 8)
            break;
        if (const std::optional<FClaim> Claim = PngClaim(Bytes, At + 8); Claim && Claim->Pixels() > Largest.Pixels())
            Largest = *Claim;
        At += Length;
    }
    return Largest;
}

// Whether a JPEG's frame is baseline or extended Huffman, which its decoder reads a band of rows at a time; a
// progressive, lossless or arithmetic frame is held whole.
bool IsStreamedJpeg(QByteArrayView Bytes)
{
    for (qsizetype At = 2; Has(Bytes, At, 4);) {
        if (static_cast<std::uint8_t>(Bytes[At]) != 0xFF)
            return false;
        const auto Marker = static_cast<std::uint8_t>(Bytes[At + 1]);
        if (Marker == 0xFF) {
            ++At;
            continue;
        }
        if (Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC)
            return Marker == 0xC0 || Marker == 0xC1;
        if (Marker == 0x01 || (Marker >= 0xD0 && Marker <= 0xD8)) {
            At += 2;
            continue;
        }
        At += 2 + qsizetype{static_cast<std::uint8_t>(Bytes[At + 2])} * 256 + static_cast<std::uint8_t>(Bytes[At + 3]);
    }
    return false;
}

bool Fits(FClaim Claim, qint64 Most)
{
    if (Claim.Width > 0 && Claim.Height > 0 && Claim.Pixels() <= Most)
        return true;
    if (Claim.Width > 0 && Claim.Height > 0)
        LogRefusal({static_cast<int>(std::min<qint64>(Claim.Width, INT_MAX)),
                    static_cast<int>(std::min<qint64>(Claim.Height, INT_MAX))},
                   Most);
    return false;
}

// Its header's interlace byte.
bool IsInterlacedPng(QByteArrayView Bytes)
{
    constexpr qsizetype InterlaceByte = 28;
    return Bytes.size() > InterlaceByte && Bytes[InterlaceByte] != 0;
}

struct FPngSource {
    QByteArrayView Bytes;
    qsizetype Read = 0;
};

void ReadPngBytes(png_structp Png, png_bytep Into, png_size_t Count)
{
    auto& Source = *static_cast<FPngSource*>(png_get_io_ptr(Png));
    if (Count > static_cast<png_size_t>(Source.Bytes.size() - Source.Read))
        png_error(Png, "the file ends early");
    std::memcpy(Into, Source.Bytes.data() + Source.Read, Count);
    Source.Read += static_cast<qsizetype>(Count);
}

void IgnorePngWarning(png_structp /*Png*/, png_const_charp /*Message*/) {}

// What the reading fills in; it lives outside the frame that libpng may jump back to.
struct FPngReading {
    int Width = 0;
    int Height = 0;
    int Factor = 1;
    std::vector<png_byte> Row;
    std::vector<std::uint32_t> Sums; // of the output row that is being gathered, four channels a pixel
    QImage Image;
};

bool ReadPngHead(png_structp Png, png_infop Info, FPngReading& Reading)
{
    png_read_info(Png, Info);
    Reading.Width = static_cast<int>(png_get_image_width(Png, Info));
    Reading.Height = static_cast<int>(png_get_image_height(Png, Info));
    if (!Fits({png_get_image_width(Png, Info), png_get_image_height(Png, Info)}, MostClaimedPixels))
        return false;
    // The passes of an interlaced picture come back to every row: it is not read here.
    if (png_get_interlace_type(Png, Info) != PNG_INTERLACE_NONE)
        return false;
    png_set_expand(Png);
    png_set_strip_16(Png);
    png_set_gray_to_rgb(Png);
    png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(Png);
    png_read_update_info(Png, Info);
    if (png_get_rowbytes(Png, Info) != static_cast<png_size_t>(Reading.Width) * 4)
        return false;
    Reading.Factor = Reduction({Reading.Width, Reading.Height});
    const int OutWidth = (Reading.Width + Reading.Factor - 1) / Reading.Factor;
    const int OutHeight = (Reading.Height + Reading.Factor - 1) / Reading.Factor;
    Reading.Image = QImage(OutWidth, OutHeight, QImage::Format_ARGB32);
    Reading.Row.resize(static_cast<std::size_t>(Reading.Width) * 4);
    Reading.Sums.assign(static_cast<std::size_t>(OutWidth) * 4, 0);
    return !Reading.Image.isNull();
}

// Adds each block of Factor x Factor pixels into one pixel of the result, a row at a time.
void ReadPngRows(png_structp Png, FPngReading& Reading)
{
    const int OutWidth = Reading.Image.width();
    for (int Y = 0; Y < Reading.Height; ++Y) {
        png_read_row(Png, Reading.Row.data(), nullptr);
        const png_byte* In = Reading.Row.data();
        const png_byte* const End = In + Reading.Row.size();
        for (std::uint32_t* Sum = Reading.Sums.data(); In < End; Sum += 4) {
            const png_byte* const BlockEnd = std::min(In + std::ptrdiff_t{Reading.Factor} * 4, End);
            for (; In < BlockEnd; In += 4) {
                Sum[0] += In[0];
                Sum[1] += In[1];
                Sum[2] += In[2];
                Sum[3] += In[3];
            }
        }
        if ((Y + 1) % Reading.Factor != 0 && Y + 1 != Reading.Height)
            continue;
        const int OutY = Y / Reading.Factor;
        const int Rows = Y - OutY * Reading.Factor + 1;
        uchar* Out = Reading.Image.scanLine(OutY);
        for (int OutX = 0; OutX < OutWidth; ++OutX) {
            const int Columns = std::min(Reading.Factor, Reading.Width - OutX * Reading.Factor);
            const auto Count = static_cast<std::uint32_t>(Rows * Columns);
            for (int Channel = 0; Channel < 4; ++Channel) {
                std::uint32_t& Sum = Reading.Sums[static_cast<std::size_t>(OutX) * 4 + Channel];
                Out[OutX * 4 + Channel] = static_cast<uchar>((Sum + Count / 2) / Count);
                Sum = 0;
            }
        }
    }
}

// False when libpng refuses the file, which it tells by jumping back here; what it was reading is then dropped.
bool ReadPng(png_structp Png, png_infop Info, FPngReading& Reading)
{
    if (setjmp(png_jmpbuf(Png)))
        return false;
    if (!ReadPngHead(Png, Info, Reading))
        return false;
    ReadPngRows(Png, Reading);
    return true;
}

QImage DecodePng(QByteArrayView Bytes)
{
    png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnorePngWarning);
    png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
    FPngSource Source{Bytes};
    FPngReading Reading;
    bool bRead = false;
    if (Info) {
        png_set_read_fn(Png, &Source, ReadPngBytes);
        bRead = ReadPng(Png, Info, Reading);
    }
    png_destroy_read_struct(&Png, Info ? &Info : nullptr, nullptr);
    return bRead ? std::move(Reading.Image) : QImage();
}

QSize ScaledBy(QSize Size, int Factor)
{
    return {(Size.width() + Factor - 1) / Factor, (Size.height() + Factor - 1) / Factor};
}

// Through Qt, once the header's claim has been checked. A format whose decoder cannot reduce is reduced once whole.
QImage DecodeWithReader(QByteArrayView Bytes, const char* Format, QSize ScaledSize = {})
{
    QByteArray Copy = QByteArray::fromRawData(Bytes.data(), Bytes.size());
    QBuffer Buffer(&Copy);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer, Format);
    Reader.setAutoDetectImageFormat(false);
    if (!Reader.canRead())
        return {};
    if (ScaledSize.isValid())
        Reader.setScaledSize(ScaledSize);
    QImage Image = Reader.read();
    for (int Index = 1; !Reader.supportsAnimation() && Index < std::min(Reader.imageCount(), MostIconPictures) &&
                        Reader.jumpToImage(Index);
         ++Index)
        if (QImage Other = Reader.read(); Other.width() > Image.width())
            Image = std::move(Other);
    if (const QSize Reduced = ReducedSize(Image.size()); !Image.isNull() && Reduced != Image.size())
        Image = Image.scaled(Reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Image.convertTo(QImage::Format_ARGB32);
    return Image;
}

// The sides of a JPEG are divided by a power of two, which its decoder reduces by while it decodes.
QImage DecodeJpeg(QByteArrayView Bytes)
{
    QByteArray Copy = QByteArray::fromRawData(Bytes.data(), Bytes.size());
    QBuffer Buffer(&Copy);
    Buffer.open(QIODevice::ReadOnly);
    const QSize Size = QImageReader(&Buffer, "jpeg").size();
    if (!Fits({Size.width(), Size.height()}, IsStreamedJpeg(Bytes) ? MostClaimedPixels : MostWholePixels))
        return {};
    int Factor = 1;
    while (Factor < Reduction(Size))
        Factor *= 2;
    return DecodeWithReader(Bytes, "jpeg", Factor > 1 ? ScaledBy(Size, Factor) : QSize());
}

QByteArrayView ChunkName(QByteArrayView Bytes, qsizetype At)
{
    return Bytes.sliced(At, 4);
}

// The first picture's own bytes in a WebP file: a simple file's one, or the first of an extended or animated file's,
// without the alpha that is kept beside it and not used.
QByteArrayView WebPBitstream(QByteArrayView Bytes, qsizetype From, qsizetype To, bool bInFrame)
{
    for (qsizetype At = From; At + 8 <= To;) {
        const qsizetype Length = std::min<qsizetype>(Little(Bytes, At + 4, 4), To - At - 8);
        const QByteArrayView Name = ChunkName(Bytes, At);
        if (Name == "VP8 " || Name == "VP8L")
            return Bytes.sliced(At + 8, Length);
        if (Name == "ANMF" && !bInFrame && Length > 16)
            return WebPBitstream(Bytes, At + 8 + 16, At + 8 + Length, true);
        At += 8 + Length + (Length & 1);
    }
    return {};
}

// Lossy pictures are reduced by the decoder as their rows come; a lossless one is held whole by the decoder.
QImage DecodeWebP(QByteArrayView Bytes)
{
    const QByteArrayView Stream = WebPBitstream(Bytes, 12, Bytes.size(), false);
    WebPDecoderConfig Config;
    if (Stream.isEmpty() || !WebPInitDecoderConfig(&Config))
        return {};
    const auto* Data = reinterpret_cast<const std::uint8_t*>(Stream.data());
    const auto Size = static_cast<std::size_t>(Stream.size());
    if (WebPGetFeatures(Data, Size, &Config.input) != VP8_STATUS_OK)
        return {};
    const QSize Whole(Config.input.width, Config.input.height);
    if (!Fits({Whole.width(), Whole.height()}, Config.input.format == 1 ? MostClaimedPixels : MostWholePixels))
        return {};
    QImage Image(ReducedSize(Whole), QImage::Format_ARGB32);
    if (Image.isNull())
        return {};
    Config.options.use_scaling = Image.size() != Whole;
    Config.options.scaled_width = Image.width();
    Config.options.scaled_height = Image.height();
    Config.output.colorspace = MODE_BGRA;
    Config.output.is_external_memory = 1;
    Config.output.u.RGBA.rgba = Image.bits();
    Config.output.u.RGBA.stride = static_cast<int>(Image.bytesPerLine());
    Config.output.u.RGBA.size = static_cast<std::size_t>(Image.sizeInBytes());
    const bool bDecoded = WebPDecode(Data, Size, &Config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&Config.output);
    if (!bDecoded)
        return {};
    for (int Y = 0; Y < Image.height(); ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int X = 0; X < Image.width(); ++X)
            Row[X] |= 0xFF000000u;
    }
    return Image;
}

QImage DecodeWhole(QByteArrayView Bytes, const char* Format, FClaim Claim)
{
    return Fits(Claim, MostWholePixels) ? DecodeWithReader(Bytes, Format) : QImage();
}

} // namespace

EKind KindOf(QByteArrayView Bytes)
{
    const auto Starts = [&](QByteArrayView Head, qsizetype At = 0) {
        return Has(Bytes, At, Head.size()) && Bytes.sliced(At, Head.size()) == Head;
    };
    if (IsPng(Bytes))
        return EKind::PNG;
    if (Starts("\xFF\xD8\xFF"))
        return EKind::JPEG;
    if (Starts("BM"))
        return EKind::BMP;
    if (Starts(QByteArrayView("\0\0\1\0", 4)))
        return EKind::ICO;
    if (Starts("icns"))
        return EKind::ICNS;
    if (Starts("RIFF") && Starts("WEBP", 8))
        return EKind::WebP;
    if (Starts("\x76\x2F\x31\x01"))
        return EKind::EXR;
    // A drawing is text that begins with markup and names its root early.
    QByteArrayView Text = Bytes.first(std::min<qsizetype>(Bytes.size(), 4096));
    if (Text.startsWith("\xEF\xBB\xBF"))
        Text = Text.sliced(3);
    Text = Text.trimmed();
    return Text.startsWith('<') && Text.indexOf("<svg") >= 0 ? EKind::SVG : EKind::Unknown;
}

int Reduction(QSize Size)
{
    const int Longest = std::max(Size.width(), Size.height());
    return Longest <= MostSide ? 1 : (Longest + MostSide - 1) / MostSide;
}

QSize ReducedSize(QSize Size)
{
    return ScaledBy(Size, Reduction(Size));
}

void LogRefusal(QSize Claimed, qint64 Most)
{
    qWarning().noquote() << QString("A picture of %1 x %2 pixels is refused: this kind is read up to %3 pixels")
                                .arg(Claimed.width())
                                .arg(Claimed.height())
                                .arg(Most);
}

QImage Decode(QByteArrayView Bytes)
{
    switch (KindOf(Bytes)) {
    case EKind::PNG:
        // An interlaced picture comes back to every row: it is left to Qt, which holds it whole.
        return IsInterlacedPng(Bytes) ? DecodeWhole(Bytes, "png", PngClaim(Bytes, 0).value_or(FClaim{}))
                                      : DecodePng(Bytes);
    case EKind::JPEG:
        return DecodeJpeg(Bytes);
    case EKind::WebP:
        return DecodeWebP(Bytes);
    case EKind::BMP:
        return DecodeWhole(Bytes, "bmp", BitmapClaim(Bytes, 14).value_or(FClaim{}));
    case EKind::ICO:
        return DecodeWhole(Bytes, "ico", IcoClaim(Bytes));
    case EKind::ICNS:
        return DecodeWhole(Bytes, "icns", IcnsClaim(Bytes));
    case EKind::EXR:
    case EKind::SVG:
    case EKind::Unknown:
        break;
    }
    return {};
}

} // namespace TexturePicture
