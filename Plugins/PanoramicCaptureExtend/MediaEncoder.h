#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Times of media are counted in 100-nanosecond units.
constexpr std::int64_t MediaTicksPerSecond = 10'000'000;
std::int64_t SecondsToMediaTicks(double Seconds);

// One encoded piece of a stream.
struct FMediaPacket {
    enum class EKind : std::int32_t { Audio = 0, Video = 1 };

    EKind Kind = EKind::Video;
    std::int64_t Time = 0;
    std::int64_t Duration = 0;
    QByteArray Data;
    bool bKeyFrame = false;
    int Width = 0;
    int Height = 0;
    int FrameRate = 0;

    bool IsVideo() const { return Kind == EKind::Video; }
};

// What a file needs to know of the two streams; it outlives the encoders that made the packets.
struct FMediaStreamSettings {
    int Width = 0;
    int Height = 0;
    int FrameRate = 30;
    int BitRate = 5'000'000;
    int SampleRate = 48000;
    int Channels = 2;
    int AudioBitRate = 192000;
    // The encoders' own headers, which a file keeps once for the stream.
    QByteArray VideoHeaders;
    QByteArray AudioHeaders;
    int AudioFrameSize = 1024;
};

// H.264 video without B-frames and a key frame every second, and AAC audio of silence. Packets come out in the order
// they are made, stamped in media ticks and with their durations.
class MediaEncoder {
public:
    using FPacketSink = std::function<void(FMediaPacket&&)>;

    MediaEncoder();
    ~MediaEncoder();
    MediaEncoder(const MediaEncoder&) = delete;
    MediaEncoder& operator=(const MediaEncoder&) = delete;

    // Sizes are made even. False, with the reason in GetError, when a size or the rate is not positive or an encoder
    // cannot be opened.
    bool Open(int Width, int Height, int FrameRate, int BitRate, FPacketSink Sink);
    bool IsOpen() const;
    const FMediaStreamSettings& GetSettings() const { return Settings; }
    const QString& GetError() const { return Error; }

    // A picture of B, G, R, A bytes, rows from the top, scaled to the video size when it differs. The frame lasts one
    // over the frame rate. With bKeyFrame it starts a group of pictures.
    bool EncodeFrame(const std::uint8_t* Bgra, int Width, int Height, int BytesPerLine, std::int64_t Time,
                     bool bKeyFrame = false);
    // Silent audio up to the given time.
    bool EncodeSilenceUntil(std::int64_t Time);
    // Hands out every packet the encoders still hold; they take nothing more after this.
    void Drain();
    void Close();

private:
    struct FState;

    bool Fail(const QString& Reason);

    std::unique_ptr<FState> State;
    FMediaStreamSettings Settings;
    FPacketSink Sink;
    QString Error;
};

// Writes packets as an MP4 file, times counted from the first packet. Audio goes in only when there is some. The file
// appears at the path only once it is complete; on failure, or when Abandoned is set before that, nothing is left
// there (a file that stood there before stays), and the reason is in Error.
bool WriteMp4(const QString& Path, const FMediaStreamSettings& Settings, const std::vector<FMediaPacket>& Packets,
              QString* Error = nullptr, const std::atomic<bool>* Abandoned = nullptr);
