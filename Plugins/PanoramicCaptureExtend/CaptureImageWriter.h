#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object.h"
#include "Plugins/PanoramicCaptureExtend/CaptureTypes.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class UCaptureRenderTarget;

namespace CaptureImageWriter {

// The file name extension of a format, with its dot; empty for one that cannot be written.
QString ExtensionOf(EImageFormatEx Format);

// Pixels in B, G, R, A order, rows from the top. Nothing for too few pixels or a format without an encoder.
std::optional<QByteArray> Encode(const std::vector<FColor>& Pixels, FIntPoint Size, EImageFormatEx Format, int Quality);

// Encodes first and then replaces the file at once, creating its folder; on any failure the file that was there stays
// as it was. Then, in a later frame on the game thread, the owner's OnSaveToDiskFinished and OnSaveToDiskFinished_BP
// hear of the path, or its OnSaveToDiskFailed does. From any thread; the owner is taken on the game thread.
void SaveImageFile(WeakObject<UCaptureRenderTarget> Owner, const std::vector<FColor>& Pixels, const QString& Path,
                   FIntPoint Size, EImageFormatEx Format, int Quality);

} // namespace CaptureImageWriter
