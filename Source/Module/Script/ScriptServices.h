#pragma once

#include <QString>

class ScriptApi;

// What JavaScript alone cannot do. Each function that answers false leaves its out value alone.
class UScriptServices {
public:
    static void Describe(ScriptApi& Api);

    // The Base64 form of the gzip stream of the text's UTF-8 bytes.
    static bool PackText(const QString& Text, QString& OutPacked);
    // False unless the Base64 and the stream are whole and the checksum fits.
    static bool UnpackText(const QString& Packed, QString& OutText);

    static bool ReadFile(const QString& Path, QByteArray& OutBytes);
};
