#pragma once

#include <QImage>

#include <optional>
#include <string>

// An uploaded picture in PNG, JPEG, WebP or BMP. Its bytes tell which; its name and declared type are not believed.
class Picture {
public:
    // Refused where its bytes are no picture, or where it has more pixels than the service decodes; then Refusal, if
    // given and the picture is only too large, says so with its size.
    static std::optional<Picture> Decode(QByteArrayView Bytes, std::string* Refusal = nullptr);

    // Upright and no larger than MaxSide pixels either way. One that is so already keeps its bytes.
    Picture FittedInto(int MaxSide) const;

    // An unguessable name that is never used again, since the application caches pictures for ever.
    QString NewName() const;

    const QByteArray& Encoded() const { return Bytes; }
    qint64 ByteCount() const { return Bytes.size(); }

private:
    QImage Image;
    QByteArray Bytes;
    QByteArray Format;
    bool bStoredUpright = true;
};
