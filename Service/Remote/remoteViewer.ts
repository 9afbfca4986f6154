// The page in which a client watches the designer's viewport. It asks the signalling server named in its address
// for the streamer's offer, answers it, and shows the picture that arrives.
import "./remoteViewer.css";

interface Signal {
    type: string;
    sdp?: string;
    candidate?: string;
    sdpMLineIndex?: number;
}

const picture = document.getElementById("picture") as HTMLVideoElement;
const status = document.getElementById("status") as HTMLElement;

function show(text: string): void {
    status.textContent = text;
    status.hidden = text === "";
}

// Only a WebSocket address is taken from the page's own address.
function signallingAddress(): string | null {
    const query = new URLSearchParams(location.search);
    const address = query.get("ss") ?? query.get("server");
    return address && /^wss?:\/\/[^\s/?#]+(\/[^\s]*)?$/.test(address) ? address : null;
}

function watch(address: string): void {
    const socket = new WebSocket(address);
    let connection: RTCPeerConnection | null = null;
    let ended = false;
    const send = (signal: Signal) => socket.send(JSON.stringify(signal));

    function close(): void {
        connection?.close();
        connection = null;
        picture.srcObject = null;
    }

    async function answer(offer: string): Promise<void> {
        close();
        const peer = new RTCPeerConnection();
        connection = peer;
        peer.ontrack = (event) => {
            picture.srcObject = event.streams[0] ?? new MediaStream([event.track]);
        };
        peer.onicecandidate = (event) => {
            if (event.candidate)
                send({
                    type: "candidate",
                    candidate: event.candidate.candidate,
                    sdpMLineIndex: event.candidate.sdpMLineIndex ?? 0,
                });
        };
        peer.onconnectionstatechange = () => {
            if (peer.connectionState === "failed") show("无法接收画面，请检查网络");
        };
        await peer.setRemoteDescription({ type: "offer", sdp: offer });
        const reply = await peer.createAnswer();
        await peer.setLocalDescription(reply);
        send({ type: "answer", sdp: reply.sdp ?? "" });
    }

    socket.onmessage = (event) => {
        let signal: Signal;
        try {
            signal = JSON.parse(String(event.data)) as Signal;
        } catch {
            return;
        }
        if (signal.type === "waiting") show("等待设计师开始共享…");
        else if (signal.type === "joined") show("正在接收画面…");
        else if (signal.type === "offer" && signal.sdp)
            answer(signal.sdp).catch(() => show("无法接收画面"));
        else if (signal.type === "candidate" && signal.candidate && connection)
            connection
                .addIceCandidate({ candidate: signal.candidate, sdpMLineIndex: signal.sdpMLineIndex ?? 0 })
                .catch(() => undefined);
        else if (signal.type === "ended") {
            ended = true;
            close();
            show("共享已结束");
        }
    };
    socket.onclose = () => {
        if (ended) return;
        const hadPicture = picture.readyState > 0;
        close();
        show(hadPicture ? "共享已结束" : "无法连接到共享");
    };
}

picture.addEventListener("playing", () => show(""));
const address = signallingAddress();
if (address) watch(address);
else show("地址无效：缺少共享服务器");
