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

    // The most entries of any list or members of any object in a JSON text, the most entries of the lists and objects
    // that hold one another up to the one being read, counted together, and how deep they nest, in one pass that
    // reads nothing else: the script's reader is not given a text whose lists are too long for the engine's stack.
    // Strings are skipped, escapes and all; a text that is no JSON is measured all the same.
    static void MeasureJson(const QString& Text, int& OutLongest, int& OutOpen, int& OutDeepest);

    static bool ReadFile(const QString& Path, QByteArray& OutBytes);
};
