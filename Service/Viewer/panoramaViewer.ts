// The page that a panorama's address opens: its views, each a cube of six pictures, one after the other.
import { Viewer } from "@photo-sphere-viewer/core";
import { CubemapAdapter } from "@photo-sphere-viewer/cubemap-adapter";
import "@photo-sphere-viewer/core/index.css";
import "./panoramaViewer.css";

interface Cut {
    id: number;
    name: string;
    rotation?: { pitch: number; yaw: number; roll: number };
}

interface Gallery {
    name: string;
    comments: string;
    version: string;
    childen: Cut[];
}

const page = document.getElementById("viewer") as HTMLElement;
const files = page.dataset.files ?? "";
const cutList = document.getElementById("cuts") as HTMLElement;
const title = document.getElementById("title") as HTMLElement;

function fail(message: string): void {
    page.classList.add("failed");
    page.textContent = message;
}

function isSphere(gallery: Gallery): boolean {
    return gallery.version.toLowerCase() === "v2";
}

// The faces are named after the cube of the capture, each as its camera saw it.
function cube(cut: Cut) {
    const face = (name: string) => `${files}${cut.id}/${name}.webp`;
    return {
        type: "separate" as const,
        paths: {
            left: face("PosX_Left"),
            front: face("NegZ_Front"),
            right: face("NegX_Right"),
            back: face("PosZ_Back"),
            top: face("PosY_Top"),
            bottom: face("NegY_Bottom"),
        },
        flipTopBottom: false,
    };
}

function show(gallery: Gallery): void {
    title.textContent = gallery.name;
    title.title = gallery.comments;
    document.title = gallery.name;
    const cuts = gallery.childen;
    if (cuts.length === 0) return fail("这个全景图没有视角。");
    const sphere = isSphere(gallery);
    const panorama = (cut: Cut) => (sphere ? `${files}${cut.id}/sphere.webp` : cube(cut));
    // The pictures are taken along the camera, which may look up or down: the horizon is levelled here.
    const level = (cut: Cut) => ({ tilt: (-(cut.rotation?.pitch ?? 0) * Math.PI) / 180, pan: 0, roll: 0 });
    const viewer = new Viewer({
        container: page,
        adapter: sphere ? undefined : CubemapAdapter,
        panorama: panorama(cuts[0]),
        sphereCorrection: level(cuts[0]),
        // The sphere's middle looks to the right of the camera.
        defaultYaw: sphere ? "-90deg" : 0,
        navbar: ["zoom", "move", "caption", "fullscreen"],
        caption: cuts[0].name,
        loadingTxt: "正在加载…",
        lang: {
            zoom: "缩放",
            zoomOut: "缩小",
            zoomIn: "放大",
            moveUp: "向上",
            moveDown: "向下",
            moveLeft: "向左",
            moveRight: "向右",
            fullscreen: "全屏",
            description: "说明",
            menu: "菜单",
            close: "关闭",
            twoFingers: "请用两根手指移动",
            ctrlZoom: "按住 Ctrl 并滚动以缩放",
            loadError: "全景图无法加载",
            webglError: "这个浏览器不支持 WebGL",
        },
    });
    cuts.forEach((cut, index) => {
        const button = document.createElement("button");
        button.textContent = cut.name || `视角 ${index + 1}`;
        button.addEventListener("click", () => {
            for (const other of Array.from(cutList.children)) other.classList.remove("chosen");
            button.classList.add("chosen");
            void viewer.setPanorama(panorama(cut), { caption: cut.name, sphereCorrection: level(cut) });
        });
        if (index === 0) button.classList.add("chosen");
        cutList.appendChild(button);
    });
    cutList.hidden = cuts.length < 2;
}

fetch(`${files}gallery.json`)
    .then((reply) => {
        if (!reply.ok) throw new Error(String(reply.status));
        return reply.json() as Promise<Gallery>;
    })
    .then(show)
    .catch(() => fail("全景图无法打开，它可能尚未上传完成或已被删除。"));
