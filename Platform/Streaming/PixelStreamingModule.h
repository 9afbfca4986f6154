#pragma once

#include "Platform/Streaming/PixelStreamer.h"

// The streamers of this run, by identifier. Whoever creates one owns it; the module only finds it while it lives.
namespace PixelStreamingModule {

std::shared_ptr<PixelStreamer> FindStreamer(const QString& Id);
// Null when the identifier is taken or this machine cannot stream.
std::shared_ptr<PixelStreamer> CreateStreamer(const QString& Id);

} // namespace PixelStreamingModule
