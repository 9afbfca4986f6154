#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

// Sends pictures to browsers over WebRTC. It meets them through a signalling server: for each viewer that the
// server announces, it offers a connection of its own, and all of them share one encoder. Pictures are taken on
// the game thread, at the rate of StreamingSettings::Fps, and only while somebody watches.
class PixelStreamer {
public:
    using FrameSource = std::function<QImage()>;

    explicit PixelStreamer(QString Id);
    ~PixelStreamer();

    // False when this machine lacks the encoder or WebRTC; nothing else is checked.
    static bool CanStream();

    // The picture to send; a null image sends nothing that time.
    void SetFrameSource(FrameSource Source);
    void SetSignallingServerUrl(const QString& Url);
    const QString& GetSignallingServerUrl() const { return SignallingUrl; }
    // Sent with the request that joins the signalling server, which takes only its owner's streamer.
    void SetSignallingCookie(const QString& Cookie);

    // False when the pipeline cannot be built. The signalling server is tried again every 2 seconds for 30
    // seconds; once it has been reached and goes, the viewers go with it.
    bool StartStreaming();
    void StopStreaming();
    bool IsStreaming() const { return Impl != nullptr; }

    // Connected browsers.
    int GetViewerCount() const;

    const QString Id;

private:
    class FImpl;
    FrameSource Source;
    QString SignallingUrl;
    QString SignallingCookie;
    std::unique_ptr<FImpl> Impl;
};
