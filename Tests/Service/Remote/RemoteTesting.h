#pragma once

#include "Platform/Core/Json.h"
#include "Platform/Streaming/PixelStreamer.h"
#include "Tests/Support/TextSocket.h"

#include <QImage>

#include <optional>
#include <string>

// What the remote-viewing tests share: the signalling address of a port, a viewer's wait for a message, and a
// streamer of grey pictures.
namespace RemoteTesting {

inline std::string Signalling(int Port)
{
    return "ws://127.0.0.1:" + std::to_string(Port);
}

// The next message of that type, passing over others; nothing when none comes.
inline std::optional<Json> NextOfType(TextSocket& Socket, const std::string& Type)
{
    while (const std::optional<std::string> Text = Socket.Next()) {
        Json Message = Json::parse(*Text, nullptr, false);
        if (Message.is_object() && Message.value("type", "") == Type)
            return Message;
    }
    return std::nullopt;
}

// Streams grey pictures to the signalling server above the viewers' Port, signed in by Cookie.
inline bool StreamGrey(PixelStreamer& Streamer, int Port, const std::string& Cookie)
{
    Streamer.SetFrameSource([] {
        QImage Picture(64, 64, QImage::Format_RGB32);
        Picture.fill(Qt::gray);
        return Picture;
    });
    Streamer.SetSignallingServerUrl(QString::fromStdString(Signalling(Port + 1)));
    Streamer.SetSignallingCookie(QString::fromStdString(Cookie));
    return Streamer.StartStreaming();
}

} // namespace RemoteTesting
