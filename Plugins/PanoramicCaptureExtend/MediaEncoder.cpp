#include "Plugins/PanoramicCaptureExtend/MediaEncoder.h"

#include <QDebug>
#include <QFile>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr AVRational MediaTimeBase{1, static_cast<int>(MediaTicksPerSecond)};

QString AvError(int Code)
{
    char Text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(Code, Text, sizeof(Text));
    return QString::fromUtf8(Text);
}

QByteArray Headers(const AVCodecContext* Context)
{
    return QByteArray(reinterpret_cast<const char*>(Context->extradata), Context->extradata_size);
}

struct FCodecDeleter {
    void operator()(AVCodecContext* Context) const { avcodec_free_context(&Context); }
};
struct FFrameDeleter {
    void operator()(AVFrame* Frame) const { av_frame_free(&Frame); }
};
struct FPacketDeleter {
    void operator()(AVPacket* Packet) const { av_packet_free(&Packet); }
};

using CodecPtr = std::unique_ptr<AVCodecContext, FCodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FFrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, FPacketDeleter>;

} // namespace

std::int64_t SecondsToMediaTicks(double Seconds)
{
    return static_cast<std::int64_t>(std::floor(Seconds * MediaTicksPerSecond + 0.5));
}

struct MediaEncoder::FState {
    CodecPtr Video;
    CodecPtr Audio;
    FramePtr Picture;
    FramePtr Sound;
    PacketPtr Packet{av_packet_alloc()};
    SwsContext* Scaler = nullptr;
    std::int64_t SamplesDone = 0;
    bool bDrained = false;

    ~FState() { sws_freeContext(Scaler); }
};

MediaEncoder::MediaEncoder() = default;

MediaEncoder::~MediaEncoder() = default;

bool MediaEncoder::Fail(const QString& Reason)
{
    Error = Reason;
    qWarning().noquote() << "Video:" << Reason;
    return false;
}

bool MediaEncoder::Open(int Width, int Height, int FrameRate, int BitRate, FPacketSink InSink)
{
    Close();
    Error.clear();
    av_log_set_level(AV_LOG_ERROR);
    if (Width <= 0 || Height <= 0 || FrameRate <= 0)
        return Fail(
            QString("A video of %1 by %2 at %3 frames a second cannot be made.").arg(Width).arg(Height).arg(FrameRate));
    Settings = {};
    Settings.Width = Width + (Width & 1);
    Settings.Height = Height + (Height & 1);
    Settings.FrameRate = FrameRate;
    Settings.BitRate = BitRate > 0 ? BitRate : 5'000'000;
    Sink = std::move(InSink);

    auto NewState = std::make_unique<FState>();
    const AVCodec* H264 = avcodec_find_encoder_by_name("libx264");
    if (!H264)
        return Fail("There is no H.264 encoder.");
    NewState->Video.reset(avcodec_alloc_context3(H264));
    AVCodecContext* Video = NewState->Video.get();
    Video->width = Settings.Width;
    Video->height = Settings.Height;
    Video->pix_fmt = AV_PIX_FMT_YUV420P;
    Video->time_base = {1, FrameRate};
    Video->framerate = {FrameRate, 1};
    Video->gop_size = FrameRate;
    Video->max_b_frames = 0;
    Video->bit_rate = Settings.BitRate;
    Video->rc_max_rate = static_cast<std::int64_t>(Settings.BitRate * 1.5);
    Video->rc_buffer_size = static_cast<int>(Settings.BitRate * 1.5);
    Video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(Video->priv_data, "preset", "veryfast", 0);
    av_opt_set(Video->priv_data, "forced-idr", "1", 0);
    // Each frame comes out as it goes in, so that a recording ends with its last picture.
    av_opt_set(Video->priv_data, "tune", "zerolatency", 0);
    if (const int Code = avcodec_open2(Video, H264, nullptr); Code < 0)
        return Fail("Creating video encoder failed: " + AvError(Code));
    Settings.VideoHeaders = Headers(Video);

    const AVCodec* Aac = avcodec_find_encoder_by_name("aac");
    if (!Aac)
        return Fail("There is no AAC encoder.");
    NewState->Audio.reset(avcodec_alloc_context3(Aac));
    AVCodecContext* Audio = NewState->Audio.get();
    Audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    Audio->sample_rate = Settings.SampleRate;
    av_channel_layout_default(&Audio->ch_layout, Settings.Channels);
    Audio->bit_rate = Settings.AudioBitRate;
    Audio->time_base = {1, Settings.SampleRate};
    Audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int Code = avcodec_open2(Audio, Aac, nullptr); Code < 0)
        return Fail("Creating audio encoder failed: " + AvError(Code));
    Settings.AudioHeaders = Headers(Audio);
    Settings.AudioFrameSize = Audio->frame_size > 0 ? Audio->frame_size : 1024;

    NewState->Picture.reset(av_frame_alloc());
    NewState->Picture->format = Video->pix_fmt;
    NewState->Picture->width = Video->width;
    NewState->Picture->height = Video->height;
    NewState->Sound.reset(av_frame_alloc());
    NewState->Sound->format = Audio->sample_fmt;
    NewState->Sound->sample_rate = Audio->sample_rate;
    NewState->Sound->nb_samples = Settings.AudioFrameSize;
    av_channel_layout_copy(&NewState->Sound->ch_layout, &Audio->ch_layout);
    if (av_frame_get_buffer(NewState->Picture.get(), 0) < 0 || av_frame_get_buffer(NewState->Sound.get(), 0) < 0)
        return Fail("There is no memory for a video frame.");
    av_samples_set_silence(NewState->Sound->data, 0, Settings.AudioFrameSize, Settings.Channels, Audio->sample_fmt);
    State = std::move(NewState);
    return true;
}

bool MediaEncoder::IsOpen() const
{
    return State && !State->bDrained;
}

void MediaEncoder::Close()
{
    State.reset();
}

namespace {

// Sends one frame (or the end, for null) and hands on what comes out.
bool SendAndReceive(AVCodecContext* Context, AVFrame* Frame, AVPacket* Packet, FMediaPacket::EKind Kind,
                    const FMediaStreamSettings& Settings, const MediaEncoder::FPacketSink& Sink, QString& Error)
{
    if (const int Code = avcodec_send_frame(Context, Frame); Code < 0) {
        Error = "Encoding failed: " + AvError(Code);
        return false;
    }
    while (true) {
        const int Code = avcodec_receive_packet(Context, Packet);
        if (Code == AVERROR(EAGAIN) || Code == AVERROR_EOF)
            return true;
        if (Code < 0) {
            Error = "Encoding failed: " + AvError(Code);
            return false;
        }
        FMediaPacket Out;
        Out.Kind = Kind;
        Out.Time = av_rescale_q(Packet->pts, Context->time_base, MediaTimeBase);
        const std::int64_t Duration = Packet->duration > 0
                                          ? Packet->duration
                                          : (Kind == FMediaPacket::EKind::Video ? 1 : Settings.AudioFrameSize);
        Out.Duration = av_rescale_q(Duration, Context->time_base, MediaTimeBase);
        Out.Data = QByteArray(reinterpret_cast<const char*>(Packet->data), Packet->size);
        Out.bKeyFrame = (Packet->flags & AV_PKT_FLAG_KEY) != 0;
        if (Kind == FMediaPacket::EKind::Video) {
            Out.Width = Settings.Width;
            Out.Height = Settings.Height;
            Out.FrameRate = Settings.FrameRate;
        }
        av_packet_unref(Packet);
        if (Sink)
            Sink(std::move(Out));
    }
}

} // namespace

bool MediaEncoder::EncodeFrame(const std::uint8_t* Bgra, int Width, int Height, int BytesPerLine, std::int64_t Time,
                               bool bKeyFrame)
{
    if (!IsOpen())
        return Fail("The video encoder is not open.");
    if (!Bgra || Width <= 0 || Height <= 0)
        return Fail("A video frame has no picture.");
    AVFrame* Picture = State->Picture.get();
    State->Scaler = sws_getCachedContext(State->Scaler, Width, Height, AV_PIX_FMT_BGRA, Picture->width, Picture->height,
                                         AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!State->Scaler || av_frame_make_writable(Picture) < 0)
        return Fail("A video frame cannot be converted.");
    const std::uint8_t* Source[] = {Bgra};
    const int SourceLines[] = {BytesPerLine};
    sws_scale(State->Scaler, Source, SourceLines, 0, Height, Picture->data, Picture->linesize);
    Picture->pts = av_rescale_q(Time, MediaTimeBase, State->Video->time_base);
    Picture->pict_type = bKeyFrame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    return SendAndReceive(State->Video.get(), Picture, State->Packet.get(), FMediaPacket::EKind::Video, Settings, Sink,
                          Error) ||
           Fail(Error);
}

bool MediaEncoder::EncodeSilenceUntil(std::int64_t Time)
{
    if (!IsOpen())
        return Fail("The audio encoder is not open.");
    AVFrame* Sound = State->Sound.get();
    while (av_rescale_q(State->SamplesDone, State->Audio->time_base, MediaTimeBase) < Time) {
        if (av_frame_make_writable(Sound) < 0)
            return Fail("An audio frame cannot be written.");
        av_samples_set_silence(Sound->data, 0, Sound->nb_samples, Settings.Channels, State->Audio->sample_fmt);
        Sound->pts = State->SamplesDone;
        State->SamplesDone += Sound->nb_samples;
        if (!SendAndReceive(State->Audio.get(), Sound, State->Packet.get(), FMediaPacket::EKind::Audio, Settings, Sink,
                            Error))
            return Fail(Error);
    }
    return true;
}

void MediaEncoder::Drain()
{
    if (!IsOpen())
        return;
    SendAndReceive(State->Video.get(), nullptr, State->Packet.get(), FMediaPacket::EKind::Video, Settings, Sink, Error);
    SendAndReceive(State->Audio.get(), nullptr, State->Packet.get(), FMediaPacket::EKind::Audio, Settings, Sink, Error);
    State->bDrained = true;
}

namespace {

AVStream* AddStream(AVFormatContext* File, AVMediaType Type, AVCodecID Codec, const QByteArray& Headers)
{
    AVStream* Stream = avformat_new_stream(File, nullptr);
    if (!Stream)
        return nullptr;
    Stream->codecpar->codec_type = Type;
    Stream->codecpar->codec_id = Codec;
    if (!Headers.isEmpty()) {
        Stream->codecpar->extradata =
            static_cast<std::uint8_t*>(av_mallocz(Headers.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!Stream->codecpar->extradata)
            return nullptr;
        std::copy(Headers.begin(), Headers.end(), Stream->codecpar->extradata);
        Stream->codecpar->extradata_size = static_cast<int>(Headers.size());
    }
    return Stream;
}

constexpr char AbandonedReason[] = "The video was abandoned before it was complete.";

// The file's video stream and, when any packet is sound, its audio stream; nothing for a stream that cannot be made.
struct FMp4Streams {
    AVStream* Video = nullptr;
    AVStream* Audio = nullptr;
};

bool AddStreams(AVFormatContext* File, const FMediaStreamSettings& Settings, bool bAudio, FMp4Streams& Streams,
                QString& Error)
{
    AVStream* Video = AddStream(File, AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_H264, Settings.VideoHeaders);
    if (!Video) {
        Error = "The video stream cannot be made.";
        return false;
    }
    Video->codecpar->width = Settings.Width;
    Video->codecpar->height = Settings.Height;
    Video->codecpar->bit_rate = Settings.BitRate;
    Video->codecpar->format = AV_PIX_FMT_YUV420P;
    Video->codecpar->sample_aspect_ratio = {1, 1};
    Video->codecpar->field_order = AV_FIELD_PROGRESSIVE;
    Video->time_base = {1, Settings.FrameRate * 1000};
    Video->avg_frame_rate = {Settings.FrameRate, 1};
    Streams.Video = Video;
    if (!bAudio)
        return true;
    AVStream* Audio = AddStream(File, AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AAC, Settings.AudioHeaders);
    if (!Audio) {
        Error = "The audio stream cannot be made.";
        return false;
    }
    Audio->codecpar->sample_rate = Settings.SampleRate;
    av_channel_layout_default(&Audio->codecpar->ch_layout, Settings.Channels);
    Audio->codecpar->bit_rate = Settings.AudioBitRate;
    Audio->codecpar->frame_size = Settings.AudioFrameSize;
    Audio->time_base = {1, Settings.SampleRate};
    Streams.Audio = Audio;
    return true;
}

// Writes the packets in their order, timed from the first; a packet of a stream the file lacks is passed over.
bool WritePackets(AVFormatContext* File, const FMp4Streams& Streams, const std::vector<FMediaPacket>& Packets,
                  QString& Error, const std::atomic<bool>* Abandoned)
{
    const std::int64_t Start = Packets.front().Time;
    const PacketPtr Packet(av_packet_alloc());
    for (const FMediaPacket& Media : Packets) {
        if (Abandoned && Abandoned->load()) {
            Error = AbandonedReason;
            return false;
        }
        AVStream* Stream = Media.IsVideo() ? Streams.Video : Streams.Audio;
        if (!Stream)
            continue;
        av_packet_unref(Packet.get());
        if (av_new_packet(Packet.get(), static_cast<int>(Media.Data.size())) < 0) {
            Error = "There is no memory for a video packet.";
            return false;
        }
        std::copy(Media.Data.begin(), Media.Data.end(), Packet->data);
        Packet->stream_index = Stream->index;
        Packet->pts = Packet->dts = av_rescale_q(Media.Time - Start, MediaTimeBase, Stream->time_base);
        Packet->duration = av_rescale_q(Media.Duration, MediaTimeBase, Stream->time_base);
        if (Media.bKeyFrame || !Media.IsVideo())
            Packet->flags |= AV_PKT_FLAG_KEY;
        if (const int Code = av_interleaved_write_frame(File, Packet.get()); Code < 0) {
            Error = "A video packet cannot be written: " + AvError(Code);
            return false;
        }
    }
    return true;
}

bool WriteMp4File(const QByteArray& Path, const FMediaStreamSettings& Settings,
                  const std::vector<FMediaPacket>& Packets, QString& Error, const std::atomic<bool>* Abandoned)
{
    AVFormatContext* File = nullptr;
    if (const int Code = avformat_alloc_output_context2(&File, nullptr, "mp4", Path.constData()); Code < 0 || !File) {
        Error = "The video file cannot be made: " + AvError(Code);
        return false;
    }
    const std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> Owner(File, [](AVFormatContext* Context) {
        if (Context->pb)
            avio_closep(&Context->pb);
        avformat_free_context(Context);
    });
    const bool bAudio = std::ranges::any_of(Packets, [](const FMediaPacket& Packet) { return !Packet.IsVideo(); });
    FMp4Streams Streams;
    if (!AddStreams(File, Settings, bAudio, Streams, Error))
        return false;
    if (const int Code = avio_open(&File->pb, Path.constData(), AVIO_FLAG_WRITE); Code < 0) {
        Error = "The video file cannot be opened: " + AvError(Code);
        return false;
    }
    if (const int Code = avformat_write_header(File, nullptr); Code < 0) {
        Error = "The video file cannot be begun: " + AvError(Code);
        return false;
    }
    if (!WritePackets(File, Streams, Packets, Error, Abandoned))
        return false;
    if (const int Code = av_write_trailer(File); Code < 0) {
        Error = "The video file cannot be finished: " + AvError(Code);
        return false;
    }
    if (const int Code = avio_closep(&File->pb); Code < 0) {
        Error = "The video file cannot be closed: " + AvError(Code);
        return false;
    }
    return true;
}

} // namespace

bool WriteMp4(const QString& Path, const FMediaStreamSettings& Settings, const std::vector<FMediaPacket>& Packets,
              QString* Error, const std::atomic<bool>* Abandoned)
{
    QString Reason;
    bool bWritten = false;
    const QString Partial = Path + ".part";
    if (Packets.empty() || !Packets.front().IsVideo())
        Reason = "There is no video to write.";
    else if (Settings.Width <= 0 || Settings.Height <= 0 || Settings.FrameRate <= 0)
        Reason = "The video has no size.";
    else
        bWritten = WriteMp4File(QFile::encodeName(Partial), Settings, Packets, Reason, Abandoned);
    // The last moment to let go of it: once in its place, the file is the film.
    if (bWritten && Abandoned && Abandoned->load()) {
        bWritten = false;
        Reason = AbandonedReason;
    }
    if (bWritten) {
        QFile::remove(Path);
        bWritten = QFile::rename(Partial, Path);
        if (!bWritten)
            Reason = "The video file cannot be put in its place.";
    }
    QFile::remove(Partial);
    if (!bWritten) {
        qWarning().noquote() << "Video:" << Path << Reason;
        if (Error)
            *Error = Reason;
    }
    return bWritten;
}
