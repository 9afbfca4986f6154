#include "Platform/Scene/TexturePicture.h"

#include <QBuffer>
#include <QImageReader>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace TexturePicture {
namespace {

// Pictures that a decoder holds whole before they are reduced are no larger than this.
constexpr qint64 MostWholePixels = qint64{8192} * 8192;

bool IsPng(QByteArrayView Bytes)
{
    return Bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(Bytes.data()), 0, 8) == 0;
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
    if (Reading.Width <= 0 || Reading.Height <= 0 || qint64{Reading.Width} * Reading.Height > MostClaimedPixels)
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

// Through Qt, whose JPEG decoder reduces while it decodes when it is asked for a smaller size.
QImage DecodeWithReader(QByteArrayView Bytes, const char* Format)
{
    QByteArray Copy = QByteArray::fromRawData(Bytes.data(), Bytes.size());
    QBuffer Buffer(&Copy);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer, Format);
    const QSize Size = Reader.size();
    const bool bReducesWhileDecoding = Reader.format() == "jpeg";
    if (Size.isValid() &&
        qint64{Size.width()} * Size.height() > (bReducesWhileDecoding ? MostClaimedPixels : MostWholePixels))
        return {};
    if (const int Factor = Size.isValid() ? Reduction(Size) : 1; Factor > 1)
        Reader.setScaledSize({(Size.width() + Factor - 1) / Factor, (Size.height() + Factor - 1) / Factor});
    QImage Image = Reader.read();
    // A format whose header tells no size is reduced once it is whole.
    if (const int Factor = Reduction(Image.size()); !Image.isNull() && Factor > 1)
        Image = Image.scaled((Image.width() + Factor - 1) / Factor, (Image.height() + Factor - 1) / Factor,
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int Reduction(QSize Size)
{
    const int Longest = std::max(Size.width(), Size.height());
    return Longest <= MostSide ? 1 : (Longest + MostSide - 1) / MostSide;
}

QImage Decode(QByteArrayView Bytes, const char* Format)
{
    const bool bNamedPng = Format && QByteArrayView(Format).compare("png", Qt::CaseInsensitive) == 0;
    if ((bNamedPng || !Format) && IsPng(Bytes)) {
        QImage Image = DecodePng(Bytes);
        // An interlaced picture is left to Qt, within its limit of memory.
        if (!Image.isNull() || !IsInterlacedPng(Bytes))
            return Image;
    }
    return DecodeWithReader(Bytes, Format);
}

} // namespace TexturePicture
