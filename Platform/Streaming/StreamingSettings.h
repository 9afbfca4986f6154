#pragma once

class ConsoleVariable;

// The console variables that tune a streamer. A streamer reads them when it starts.
namespace StreamingSettings {

// Pictures a second.
ConsoleVariable& Fps();
// The coarsest quantiser the encoder may use, from 0 to 63: lower keeps more detail and needs more bits.
ConsoleVariable& MaxQP();
// In kbit/s. The encoder never aims below the first; it starts at the second and gives way down to the first while
// the browser reports lost packets.
ConsoleVariable& MinBitrate();
ConsoleVariable& MaxBitrate();

} // namespace StreamingSettings
