#include "Platform/Streaming/StreamingSettings.h"

#include "Platform/Core/Console.h"

namespace {

// Registered at start, so that a console line may set them before the first streamer.
ConsoleVariable FpsVariable("PixelStreaming.WebRTC.Fps", 30, "Pictures a second that a streamer sends");
ConsoleVariable MaxQPVariable("PixelStreaming.Encoder.MaxQP", 51, "The coarsest quantiser of a streamer, 0 to 63");
ConsoleVariable MinBitrateVariable("PixelStreaming.WebRTC.MinBitrate", 100,
                                   "The lowest bit rate of a streamer, kbit/s");
ConsoleVariable MaxBitrateVariable("PixelStreaming.WebRTC.MaxBitrate", 20000,
                                   "The highest bit rate of a streamer, kbit/s");

} // namespace

namespace StreamingSettings {

ConsoleVariable& Fps()
{
    return FpsVariable;
}

ConsoleVariable& MaxQP()
{
    return MaxQPVariable;
}

ConsoleVariable& MinBitrate()
{
    return MinBitrateVariable;
}

ConsoleVariable& MaxBitrate()
{
    return MaxBitrateVariable;
}

} // namespace StreamingSettings
