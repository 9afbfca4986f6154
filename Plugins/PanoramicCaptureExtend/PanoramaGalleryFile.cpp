#include "Plugins/PanoramicCaptureExtend/PanoramaGalleryFile.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"

#include <QDebug>
#include <QDir>

#include <charconv>

namespace PanoramaGalleryFile {
namespace {

// Lays the document out line by line as the viewer's files have always been laid out.
class Writer {
public:
    QByteArray Take() { return std::move(Text); }

    // An object member opens its brace on the next line; an array's bracket follows its key.
    void Open(const char* Key, char Brace)
    {
        BeginMember();
        if (Key && Brace == '{') {
            Text += Quoted(Key) + ":\r\n";
            Indent();
            Text += Brace;
        } else {
            Text += Key ? Quoted(Key) + ": " + Brace : QByteArray(1, Brace);
        }
        Empty.push_back(true);
    }

    void Close(char Brace)
    {
        const bool bEmpty = Empty.back();
        Empty.pop_back();
        if (!bEmpty || Brace == '}') {
            Text += "\r\n";
            Indent();
        }
        Text += Brace;
    }

    void Member(const char* Key, const QByteArray& Value)
    {
        BeginMember();
        Text += Quoted(Key) + ": " + Value;
    }

    static QByteArray Quoted(const QString& Value)
    {
        QByteArray Out = "\"";
        for (const char32_t Code : Value.toUcs4()) {
            switch (Code) {
            case U'"':
                Out += "\\\"";
                break;
            case U'\\':
                Out += "\\\\";
                break;
            case U'\b':
                Out += "\\b";
                break;
            case U'\f':
                Out += "\\f";
                break;
            case U'\n':
                Out += "\\n";
                break;
            case U'\r':
                Out += "\\r";
                break;
            case U'\t':
                Out += "\\t";
                break;
            default:
                if (Code < 0x20)
                    Out += QByteArray("\\u") + QByteArray::number(static_cast<int>(Code), 16).rightJustified(4, '0');
                else
                    Out += QString::fromUcs4(&Code, 1).toUtf8();
            }
        }
        return Out + '"';
    }

    static QByteArray Number(double Value)
    {
        std::array<char, 32> Buffer{};
        const auto End =
            std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), Value, std::chars_format::general, 17).ptr;
        return QByteArray(Buffer.data(), End - Buffer.data());
    }

private:
    void BeginMember()
    {
        if (!Empty.empty()) {
            if (!Empty.back())
                Text += ',';
            Empty.back() = false;
            Text += "\r\n";
        }
        Indent();
    }

    void Indent() { Text += QByteArray(static_cast<qsizetype>(Empty.size()), '\t'); }

    QByteArray Text;
    // For each open brace, whether nothing is in it yet.
    std::vector<bool> Empty;
};

void WriteVector(Writer& Out, const char* Key, const FVector& Value)
{
    Out.Open(Key, '{');
    Out.Member("x", Writer::Number(Value.x));
    Out.Member("y", Writer::Number(Value.y));
    Out.Member("z", Writer::Number(Value.z));
    Out.Close('}');
}

void WriteCut(Writer& Out, const FCubeMapCutInfo& Cut)
{
    Out.Open(nullptr, '{');
    Out.Member("id", QByteArray::number(Cut.id));
    Out.Member("name", Writer::Quoted(Cut.name));
    WriteVector(Out, "location", Cut.location);
    Out.Open("rotation", '{');
    Out.Member("pitch", Writer::Number(Cut.rotation.Pitch));
    Out.Member("yaw", Writer::Number(Cut.rotation.Yaw));
    Out.Member("roll", Writer::Number(Cut.rotation.Roll));
    Out.Close('}');
    Out.Open("tipPoints", '[');
    for (const FTipPoint& Tip : Cut.tipPoints) {
        Out.Open(nullptr, '{');
        Out.Member("relateId", QByteArray::number(Tip.relateId));
        WriteVector(Out, "location", Tip.location);
        Out.Close('}');
    }
    Out.Close(']');
    Out.Close('}');
}

} // namespace

bool IsFolderName(const QString& PanId)
{
    return !PanId.isEmpty() && PanId != "." && PanId != ".." && !PanId.contains(u'/') && !PanId.contains(u'\\') &&
           !PanId.contains(u':');
}

QString FolderOf(const QString& PanId)
{
    return QDir(Paths::Combine(Paths::ProjectDir(), "textures/panorama/" + PanId)).absolutePath();
}

QByteArray Serialise(const FPanoramaGallery& Gallery)
{
    Writer Out;
    Out.Open(nullptr, '{');
    Out.Member("panid", Writer::Quoted(Gallery.panid));
    Out.Member("name", Writer::Quoted(Gallery.name));
    Out.Member("comments", Writer::Quoted(Gallery.comments));
    Out.Member("version", Writer::Quoted(Gallery.version));
    Out.Open("childen", '[');
    for (const FCubeMapCutInfo& Cut : Gallery.childen)
        WriteCut(Out, Cut);
    Out.Close(']');
    Out.Close('}');
    return Out.Take();
}

QString Write(const FPanoramaGallery& Gallery)
{
    if (!IsFolderName(Gallery.panid)) {
        qWarning().noquote() << "A panorama id that names no folder:" << Gallery.panid;
        return {};
    }
    const QString Folder = FolderOf(Gallery.panid);
    QString Path = Folder + "/gallery.json";
    if (!Files::Write(Path, Serialise(Gallery))) {
        qWarning().noquote() << "The gallery file cannot be written to" << Path;
        return {};
    }
    return Path;
}

} // namespace PanoramaGalleryFile
