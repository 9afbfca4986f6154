#include "Platform/Streaming/PixelStreamer.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Json.h"
#include "Platform/Streaming/AnswerCandidates.h"
#include "Platform/Streaming/IceCandidate.h"
#include "Platform/Streaming/SignallingMessage.h"
#include "Platform/Streaming/StreamingSettings.h"

#define GST_USE_UNSTABLE_API
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/video/video.h>
#include <gst/webrtc/webrtc.h>

#define ASIO_STANDALONE
#include <QDebug>
#include <QTimer>

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Client = websocketpp::client<websocketpp::config::asio_client>;
using Handle = websocketpp::connection_hdl;

constexpr int MostWidth = 1920;
constexpr auto RetryInterval = std::chrono::seconds(2);
constexpr auto RetryTimeout = std::chrono::seconds(30);
constexpr auto CloseWait = std::chrono::milliseconds(300);
constexpr int PayloadType = 96;
constexpr int KeyFrameSeconds = 10;
// How often the browsers' loss reports are read, and the share of lost packets that makes the encoder give way.
constexpr auto RateCheckInterval = std::chrono::seconds(2);
constexpr double LossToSlowDown = 0.05;
constexpr double LossToSpeedUp = 0.01;

const char* const RtpCaps = "application/x-rtp,media=video,encoding-name=VP8,clock-rate=90000,payload=96";

bool HasElements()
{
    for (const char* Name : {"appsrc", "videoconvert", "vp8enc", "rtpvp8pay", "tee", "queue", "webrtcbin"})
        if (GstElementFactory* Factory = gst_element_factory_find(Name))
            gst_object_unref(Factory);
        else
            return false;
    return true;
}

bool StartGStreamer()
{
    static const bool bReady = [] {
        GError* Error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &Error)) {
            qWarning("Streaming is not available: %s", Error ? Error->message : "");
            g_clear_error(&Error);
            return false;
        }
        return HasElements();
    }();
    return bReady;
}

// The even size, no wider than MostWidth, in which the stream keeps the proportions of the first picture.
QSize StreamSize(QSize Picture)
{
    if (Picture.width() > MostWidth)
        Picture = QSize(MostWidth, Picture.height() * MostWidth / Picture.width());
    return {std::max(2, Picture.width() & ~1), std::max(2, Picture.height() & ~1)};
}

// The one way by which the threads of GStreamer reach the streamer: it takes them only while the streamer lives, and
// the streamer waits for those under way before it goes. An element may call back long after it has left the pipeline.
template <class Owner>
class Lifeline {
public:
    explicit Lifeline(Owner* Alive) : Alive(Alive) {}

    template <class Call>
    void Use(Call&& Calling)
    {
        {
            const std::lock_guard Held(Lock);
            if (!Alive)
                return;
            ++Using;
        }
        Calling(*Alive);
        {
            const std::lock_guard Held(Lock);
            --Using;
        }
        Idle.notify_all();
    }

    void Cut()
    {
        std::unique_lock Held(Lock);
        Alive = nullptr;
        Idle.wait(Held, [this] { return Using == 0; });
    }

private:
    std::mutex Lock;
    std::condition_variable Idle;
    Owner* Alive;
    int Using = 0;
};

} // namespace

class PixelStreamer::FImpl {
public:
    FImpl(const QString& Url, const QString& Cookie, const FrameSource& InSource)
        : Source(InSource), Url(Url.toStdString()), Cookie(Cookie.toStdString())
    {
    }

    ~FImpl()
    {
        Life->Cut();
        bEnding = true;
        Timer.stop();
        // The close frame tells the signalling server at once that the stream has ended.
        asio::post(Io, [this] {
            std::error_code Ignored;
            if (!Server.expired())
                Signalling.close(Server, websocketpp::close::status::going_away, "", Ignored);
        });
        const auto Deadline = std::chrono::steady_clock::now() + CloseWait;
        while (bConnected && Worker.joinable() && std::chrono::steady_clock::now() < Deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Io.stop();
        if (Worker.joinable())
            Worker.join();
        for (auto& [Id, Viewer] : std::map(Viewers))
            RemoveViewer(Id);
        if (Pipeline) {
            gst_element_set_state(Pipeline, GST_STATE_NULL);
            gst_object_unref(Pipeline);
        }
    }

    bool Start()
    {
        MinBitrate = std::max(1, StreamingSettings::MinBitrate().GetInt());
        MaxBitrate = std::max(MinBitrate, StreamingSettings::MaxBitrate().GetInt());
        Bitrate = MaxBitrate;
        const int Fps = std::clamp(StreamingSettings::Fps().GetInt(), 1, 60);
        if (!BuildPipeline(Fps))
            return false;
        QObject::connect(&Timer, &QTimer::timeout, [this] { TakePicture(); });
        Timer.start(1000 / Fps);
        StartSignalling();
        return true;
    }

    int ViewerCount() const
    {
        const std::lock_guard Held(Lock);
        return static_cast<int>(Viewers.size());
    }

private:
    struct FViewer {
        GstElement* Queue = nullptr;
        GstElement* Peer = nullptr;
        GstPad* TeePad = nullptr;
    };
    // What a signal handler of one viewer's webrtcbin needs.
    struct FViewerContext {
        std::shared_ptr<Lifeline<FImpl>> Life;
        int Id;
    };

    bool BuildPipeline(int Fps)
    {
        const int QuantiserTop = std::clamp(StreamingSettings::MaxQP().GetInt(), 0, 63);
        const std::string Description =
            "appsrc name=source is-live=true format=time do-timestamp=true max-buffers=2 leaky-type=2 ! "
            "videoconvert ! video/x-raw,format=I420 ! "
            "vp8enc name=encoder deadline=1 cpu-used=8 end-usage=cbr threads=2 error-resilient=default "
            "target-bitrate=" +
            std::to_string(Bitrate * 1000) + " max-quantizer=" + std::to_string(QuantiserTop) +
            " keyframe-max-dist=" + std::to_string(Fps * KeyFrameSeconds) +
            " ! rtpvp8pay pt=" + std::to_string(PayloadType) + " ! " + RtpCaps +
            " ! tee name=split allow-not-linked=true";
        GError* Error = nullptr;
        Pipeline = gst_parse_launch(Description.c_str(), &Error);
        if (Error) {
            qWarning("Cannot build the stream: %s", Error->message);
            g_clear_error(&Error);
            if (Pipeline)
                gst_object_unref(std::exchange(Pipeline, nullptr));
            return false;
        }
        AppSource = gst_bin_get_by_name(GST_BIN(Pipeline), "source");
        Encoder = gst_bin_get_by_name(GST_BIN(Pipeline), "encoder");
        Split = gst_bin_get_by_name(GST_BIN(Pipeline), "split");
        // The bin holds them; the pipeline holds the bin.
        gst_object_unref(AppSource);
        gst_object_unref(Encoder);
        gst_object_unref(Split);
        FramesPerSecond = Fps;
        return gst_element_set_state(Pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    }

    // On the game thread.
    void TakePicture()
    {
        if (ViewerCount() == 0 || !Source)
            return;
        QImage Picture = Source();
        if (Picture.isNull())
            return;
        if (!Size.isValid()) {
            Size = StreamSize(Picture.size());
            const std::string Caps = "video/x-raw,format=BGRx,width=" + std::to_string(Size.width()) +
                                     ",height=" + std::to_string(Size.height()) +
                                     ",framerate=" + std::to_string(FramesPerSecond) + "/1";
            GstCaps* Parsed = gst_caps_from_string(Caps.c_str());
            gst_app_src_set_caps(GST_APP_SRC(AppSource), Parsed);
            gst_caps_unref(Parsed);
        }
        if (Picture.size() != Size)
            Picture = Picture.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Picture = Picture.convertToFormat(QImage::Format_RGB32);
        const gsize RowBytes = Size.width() * 4;
        GstBuffer* Buffer = gst_buffer_new_allocate(nullptr, RowBytes * Size.height(), nullptr);
        GstMapInfo Map;
        gst_buffer_map(Buffer, &Map, GST_MAP_WRITE);
        for (int Row = 0; Row < Size.height(); ++Row)
            std::memcpy(Map.data + Row * RowBytes, Picture.constScanLine(Row), RowBytes);
        gst_buffer_unmap(Buffer, &Map);
        gst_app_src_push_buffer(GST_APP_SRC(AppSource), Buffer);
    }

    // Signalling, on the thread of the connection

    void StartSignalling()
    {
        Signalling.clear_access_channels(websocketpp::log::alevel::all);
        Signalling.clear_error_channels(websocketpp::log::elevel::all);
        std::error_code Error;
        Signalling.init_asio(&Io, Error);
        if (Error)
            return;
        Signalling.set_message_handler(
            [this](const Handle&, const Client::message_ptr& Message) { Receive(Message->get_payload()); });
        Signalling.set_open_handler([this](Handle Opened) {
            Server = std::move(Opened);
            bConnected = true;
        });
        Signalling.set_fail_handler([this](const Handle&) { RetryLater(); });
        Signalling.set_close_handler([this](const Handle&) { ServerGone(); });
        GiveUpAt = std::chrono::steady_clock::now() + RetryTimeout;
        Connect();
        WatchRate();
        Worker = std::thread([this] {
            const auto Busy = asio::make_work_guard(Io);
            try {
                Io.run();
            } catch (const std::exception& Failure) {
                qWarning("Streaming stopped: %s", Failure.what());
            }
        });
    }

    void Connect()
    {
        std::error_code Error;
        const Client::connection_ptr Connection = Signalling.get_connection(Url, Error);
        if (Error) {
            qWarning("Cannot reach the signalling server %s: %s", Url.c_str(), Error.message().c_str());
            return;
        }
        if (!Cookie.empty())
            Connection->append_header("Cookie", Cookie);
        Signalling.connect(Connection);
    }

    void RetryLater()
    {
        if (std::chrono::steady_clock::now() + RetryInterval > GiveUpAt) {
            qWarning("The signalling server %s does not answer", Url.c_str());
            return;
        }
        auto Wait = std::make_shared<asio::steady_timer>(Io, RetryInterval);
        Wait->async_wait([this, Wait](const std::error_code& Error) {
            if (!Error)
                Connect();
        });
    }

    // A signalling server that went away, to be started again, is looked for as at the start.
    void ServerGone()
    {
        Server.reset();
        bConnected = false;
        for (auto& [Id, Viewer] : ViewersCopy())
            RemoveViewer(Id);
        if (bEnding)
            return;
        GiveUpAt = std::chrono::steady_clock::now() + RetryTimeout;
        RetryLater();
    }

    void Send(const Json& Message)
    {
        asio::post(Io, [this, Text = Message.dump()] {
            std::error_code Ignored;
            if (!Server.expired())
                Signalling.send(Server, Text, websocketpp::frame::opcode::text, Ignored);
        });
    }

    void Receive(const std::string& Payload)
    {
        using EType = FSignallingMessage::EType;
        const std::optional<FSignallingMessage> Message = ReadSignallingMessage(Payload);
        if (!Message)
            return;
        switch (Message->Type) {
        case EType::Viewer:
            return AddViewer(Message->Viewer);
        case EType::Gone:
            return RemoveViewer(Message->Viewer);
        case EType::Answer:
            return TakeAnswer(Message->Viewer, Message->Text);
        case EType::Candidate:
            return TakeCandidate(Message->Viewer, Message->Text, Message->Line);
        }
    }

    std::map<int, FViewer> ViewersCopy() const
    {
        const std::lock_guard Held(Lock);
        return Viewers;
    }

    GstElement* PeerOf(int Id) const
    {
        const std::lock_guard Held(Lock);
        const auto Found = Viewers.find(Id);
        return Found == Viewers.end() ? nullptr : Found->second.Peer;
    }

    // WebRTC, on the threads of the connection and of GStreamer

    void AddViewer(int Id)
    {
        if (PeerOf(Id) || ViewerCount() >= MostViewers)
            return;
        FViewer Viewer;
        Viewer.Queue = gst_element_factory_make("queue", nullptr);
        Viewer.Peer = gst_element_factory_make("webrtcbin", nullptr);
        g_object_set(Viewer.Queue, "leaky", 2, "max-size-buffers", 200, "max-size-time", guint64(0), "max-size-bytes",
                     0u, nullptr);
        g_object_set(Viewer.Peer, "bundle-policy", GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE, nullptr);
        gst_bin_add_many(GST_BIN(Pipeline), Viewer.Queue, Viewer.Peer, nullptr);
        // Known before its connection can make an offer, which may be ready before this returns. Only this thread
        // removes viewers.
        {
            const std::lock_guard Held(Lock);
            Viewers[Id] = Viewer;
        }

        const auto Forget = [](gpointer Context, GClosure*) { delete static_cast<FViewerContext*>(Context); };
        g_signal_connect_data(Viewer.Peer, "on-negotiation-needed", G_CALLBACK(&FImpl::OnNegotiationNeeded),
                              new FViewerContext{Life, Id}, Forget, GConnectFlags(0));
        g_signal_connect_data(Viewer.Peer, "on-ice-candidate", G_CALLBACK(&FImpl::OnIceCandidate),
                              new FViewerContext{Life, Id}, Forget, GConnectFlags(0));
        g_signal_connect_data(Viewer.Peer, "notify::connection-state", G_CALLBACK(&FImpl::OnConnectionState),
                              new FViewerContext{Life, Id}, Forget, GConnectFlags(0));

        GstPad* PeerPad = gst_element_request_pad_simple(Viewer.Peer, "sink_%u");
        GstPad* QueueSink = gst_element_get_static_pad(Viewer.Queue, "sink");
        GstPad* QueueSource = gst_element_get_static_pad(Viewer.Queue, "src");
        gst_pad_link(QueueSource, PeerPad);
        GstWebRTCRTPTransceiver* Transceiver = nullptr;
        g_object_get(PeerPad, "transceiver", &Transceiver, nullptr);
        if (Transceiver) {
            GstCaps* Caps = gst_caps_from_string(RtpCaps);
            g_object_set(Transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY, "codec-preferences",
                         Caps, nullptr);
            gst_caps_unref(Caps);
            gst_object_unref(Transceiver);
        }
        gst_element_sync_state_with_parent(Viewer.Queue);
        gst_element_sync_state_with_parent(Viewer.Peer);
        Viewer.TeePad = gst_element_request_pad_simple(Split, "src_%u");
        gst_pad_link(Viewer.TeePad, QueueSink);
        gst_object_unref(QueueSink);
        gst_object_unref(QueueSource);
        gst_object_unref(PeerPad);
        {
            const std::lock_guard Held(Lock);
            Viewers[Id].TeePad = Viewer.TeePad;
        }
        // A new viewer cannot start from the middle of a run of frames, and need not wait for the next tick.
        gst_element_send_event(Encoder, gst_video_event_new_upstream_force_key_unit(GST_CLOCK_TIME_NONE, TRUE, 0));
        QMetaObject::invokeMethod(
            &Timer, [this] { TakePicture(); }, Qt::QueuedConnection);
    }

    void RemoveViewer(int Id)
    {
        FViewer Viewer;
        {
            const std::lock_guard Held(Lock);
            const auto Found = Viewers.find(Id);
            if (Found == Viewers.end())
                return;
            Viewer = Found->second;
            Viewers.erase(Found);
        }
        GstPad* QueueSink = gst_element_get_static_pad(Viewer.Queue, "sink");
        gst_pad_unlink(Viewer.TeePad, QueueSink);
        gst_object_unref(QueueSink);
        gst_element_release_request_pad(Split, Viewer.TeePad);
        gst_object_unref(Viewer.TeePad);
        // The connection first: until its browser has answered it holds back what the queue gives it, and the queue
        // cannot stop while it does. Stopped, it lets go.
        for (GstElement* Element : {Viewer.Peer, Viewer.Queue}) {
            gst_element_set_state(Element, GST_STATE_NULL);
            gst_bin_remove(GST_BIN(Pipeline), Element);
        }
    }

    static void OnNegotiationNeeded(GstElement* Peer, FViewerContext* Context)
    {
        auto* Offered = new FViewerContext(*Context);
        GstPromise* Promise = gst_promise_new_with_change_func(
            [](GstPromise* Done, gpointer Data) {
                const std::unique_ptr<FViewerContext> Viewer(static_cast<FViewerContext*>(Data));
                Viewer->Life->Use([&](FImpl& Owner) { Owner.SendOffer(Viewer->Id, Done); });
                gst_promise_unref(Done);
            },
            Offered, nullptr);
        g_signal_emit_by_name(Peer, "create-offer", nullptr, Promise);
    }

    void SendOffer(int Id, GstPromise* Done)
    {
        GstElement* Peer = PeerOf(Id);
        const GstStructure* Reply = gst_promise_get_reply(Done);
        GstWebRTCSessionDescription* Offer = nullptr;
        if (!Peer || !Reply ||
            !gst_structure_get(Reply, "offer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &Offer, nullptr)) {
            GError* Error = nullptr;
            if (Reply && gst_structure_get(Reply, "error", G_TYPE_ERROR, &Error, nullptr))
                qWarning("No offer for viewer %d: %s", Id, Error->message);
            else
                qWarning("No offer for viewer %d%s", Id, Peer ? "" : ", who has gone");
            g_clear_error(&Error);
            return;
        }
        g_signal_emit_by_name(Peer, "set-local-description", Offer, nullptr);
        gchar* Text = gst_sdp_message_as_text(Offer->sdp);
        Send({{"type", "offer"}, {"id", Id}, {"sdp", Text}});
        g_free(Text);
        gst_webrtc_session_description_free(Offer);
    }

    // What was sent before the connection stood is lost: the browser starts from a key frame sent now.
    static void OnConnectionState(GstElement* Peer, GParamSpec*, FViewerContext* Context)
    {
        GstWebRTCPeerConnectionState State = GST_WEBRTC_PEER_CONNECTION_STATE_NEW;
        g_object_get(Peer, "connection-state", &State, nullptr);
        if (State != GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED)
            return;
        Context->Life->Use([](FImpl& Owner) {
            gst_element_send_event(Owner.Encoder,
                                   gst_video_event_new_upstream_force_key_unit(GST_CLOCK_TIME_NONE, TRUE, 0));
            // The timer goes with the streamer, and the call with it.
            QMetaObject::invokeMethod(
                &Owner.Timer, [&Owner] { Owner.TakePicture(); }, Qt::QueuedConnection);
        });
    }

    static void OnIceCandidate(GstElement*, guint Line, gchar* Candidate, FViewerContext* Context)
    {
        Context->Life->Use([&](FImpl& Owner) {
            Owner.Send({{"type", "candidate"}, {"id", Context->Id}, {"candidate", Candidate}, {"sdpMLineIndex", Line}});
        });
    }

    // Candidates written into the answer take the same way as those sent after it.
    void TakeAnswer(int Id, const std::string& Sdp)
    {
        GstElement* Peer = PeerOf(Id);
        const std::optional<FAnswer> Read = Peer ? ReadAnswer(Sdp, MostMediaLines) : std::nullopt;
        GstSDPMessage* Message = nullptr;
        if (!Read || gst_sdp_message_new_from_text(Read->Description.c_str(), &Message) != GST_SDP_OK)
            return;
        GstWebRTCSessionDescription* Answer = gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_ANSWER, Message);
        g_signal_emit_by_name(Peer, "set-remote-description", Answer, nullptr);
        gst_webrtc_session_description_free(Answer);
        for (const FAnswerCandidate& Candidate : Read->Candidates)
            TakeCandidate(Id, Candidate.Candidate, Candidate.Line);
    }

    // WebRTC is handed numbers alone. A name it would look up itself, and that look-up ends only when the game
    // thread's event loop runs; until then it keeps the connection's network agent alive after the viewer has gone,
    // and the agent calls into what went with the viewer. So names are looked up here, each on a thread that reaches
    // the streamer only while it lives, and a name without a number is dropped: the browser finds the way by itself
    // then, from the checks it sends to our own candidates.
    void TakeCandidate(int Id, const std::string& Candidate, int Line)
    {
        if (Line < 0)
            return;
        const std::string_view Address = IceCandidate::GetAddress(Candidate);
        switch (IceCandidate::Classify(Address)) {
        case IceCandidate::EAddress::Number:
            return AddCandidate(Id, Candidate, Line);
        case IceCandidate::EAddress::Invalid:
            return;
        case IceCandidate::EAddress::Name:
            break;
        }
        if (!PeerOf(Id) || LookingUp >= MostLookUps)
            return;
        try {
            std::thread([Life = Life, Id, Line, Candidate, Name = std::string(Address)] {
                std::optional<std::string> Number = IceCandidate::LookUp(Name);
                Life->Use([&](FImpl& Owner) {
                    asio::post(Owner.Io, [&Owner, Id, Line, Candidate, Number = std::move(Number)] {
                        --Owner.LookingUp;
                        if (Number && IceCandidate::Classify(*Number) == IceCandidate::EAddress::Number)
                            Owner.AddCandidate(Id, IceCandidate::WithAddress(Candidate, *Number), Line);
                    });
                });
            }).detach();
            ++LookingUp;
        } catch (const std::system_error& Failure) {
            qWarning("A viewer's address is not looked up: %s", Failure.what());
        }
    }

    void AddCandidate(int Id, const std::string& Candidate, int Line)
    {
        if (GstElement* Peer = PeerOf(Id))
            g_signal_emit_by_name(Peer, "add-ice-candidate", guint(Line), Candidate.c_str());
    }

    // Bit rate: down a step while any browser loses packets, back up a little while none does.

    void WatchRate()
    {
        auto Wait = std::make_shared<asio::steady_timer>(Io, RateCheckInterval);
        Wait->async_wait([this, Wait](const std::error_code& Error) {
            if (Error)
                return;
            for (const auto& [Id, Viewer] : ViewersCopy())
                AskLoss(Viewer.Peer);
            AdjustRate();
            WatchRate();
        });
    }

    void AskLoss(GstElement* Peer)
    {
        GstPromise* Promise = gst_promise_new_with_change_func(
            [](GstPromise* Done, gpointer Data) {
                static_cast<FViewerContext*>(Data)->Life->Use(
                    [Done](FImpl& Owner) { Owner.TakeStats(gst_promise_get_reply(Done)); });
                gst_promise_unref(Done);
            },
            new FViewerContext{Life, 0}, [](gpointer Data) { delete static_cast<FViewerContext*>(Data); });
        g_signal_emit_by_name(Peer, "get-stats", nullptr, Promise);
    }

    void TakeStats(const GstStructure* Stats)
    {
        if (!Stats)
            return;
        gst_structure_foreach(Stats, &FImpl::CollectLoss, this);
    }

    static gboolean CollectLoss(GQuark, const GValue* Value, gpointer Data)
    {
        if (!GST_VALUE_HOLDS_STRUCTURE(Value))
            return TRUE;
        const GstStructure* Entry = gst_value_get_structure(Value);
        GstWebRTCStatsType Type;
        gdouble Lost = 0;
        if (gst_structure_get(Entry, "type", GST_TYPE_WEBRTC_STATS_TYPE, &Type, nullptr) &&
            Type == GST_WEBRTC_STATS_REMOTE_INBOUND_RTP && gst_structure_get_double(Entry, "fraction-lost", &Lost)) {
            auto* Owner = static_cast<FImpl*>(Data);
            const std::lock_guard Held(Owner->Lock);
            Owner->WorstLoss = std::max(Owner->WorstLoss, Lost);
        }
        return TRUE;
    }

    void AdjustRate()
    {
        double Loss = 0;
        {
            const std::lock_guard Held(Lock);
            Loss = std::exchange(WorstLoss, 0.0);
        }
        int Wanted = Bitrate;
        if (Loss > LossToSlowDown)
            Wanted = std::max(MinBitrate, Bitrate * 3 / 4);
        else if (Loss < LossToSpeedUp)
            Wanted = std::min(MaxBitrate, Bitrate + std::max(1, Bitrate / 10));
        if (Wanted == Bitrate)
            return;
        Bitrate = Wanted;
        g_object_set(Encoder, "target-bitrate", gint(Bitrate * 1000), nullptr);
    }

    static constexpr int MostViewers = 8;
    // Our offers have one media line; a candidate for one beyond these is for none.
    static constexpr guint MostMediaLines = 64;
    // Names looked up at once, on the thread of the connection.
    static constexpr int MostLookUps = 8;

    const FrameSource& Source;
    const std::string Url;
    const std::string Cookie;
    QTimer Timer;
    QSize Size;
    int FramesPerSecond = 0;
    // In kbit/s.
    int MinBitrate = 0, MaxBitrate = 0, Bitrate = 0;
    double WorstLoss = 0;

    GstElement* Pipeline = nullptr;
    GstElement* AppSource = nullptr;
    GstElement* Encoder = nullptr;
    GstElement* Split = nullptr;

    asio::io_context Io;
    Client Signalling;
    // Set once the stream ends, when the signalling server's going is no loss.
    std::atomic<bool> bEnding = false;
    Handle Server;
    std::atomic<bool> bConnected = false;
    std::chrono::steady_clock::time_point GiveUpAt;
    std::thread Worker;
    int LookingUp = 0;

    mutable std::mutex Lock;
    std::map<int, FViewer> Viewers;

    const std::shared_ptr<Lifeline<FImpl>> Life = std::make_shared<Lifeline<FImpl>>(this);
};

PixelStreamer::PixelStreamer(QString InId) : Id(std::move(InId)) {}

PixelStreamer::~PixelStreamer()
{
    StopStreaming();
}

bool PixelStreamer::CanStream()
{
    return StartGStreamer();
}

void PixelStreamer::SetFrameSource(FrameSource InSource)
{
    Source = std::move(InSource);
}

void PixelStreamer::SetSignallingServerUrl(const QString& Url)
{
    SignallingUrl = Url;
}

void PixelStreamer::SetSignallingCookie(const QString& Cookie)
{
    SignallingCookie = Cookie;
}

bool PixelStreamer::StartStreaming()
{
    if (Impl)
        return true;
    if (!StartGStreamer())
        return false;
    auto Started = std::make_unique<FImpl>(SignallingUrl, SignallingCookie, Source);
    if (!Started->Start())
        return false;
    Impl = std::move(Started);
    return true;
}

void PixelStreamer::StopStreaming()
{
    Impl.reset();
}

int PixelStreamer::GetViewerCount() const
{
    return Impl ? Impl->ViewerCount() : 0;
}
