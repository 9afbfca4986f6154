// The page that a panorama's address opens: its views, each a cube of six pictures, one after the other.
import { Viewer } from "@photo-sphere-viewer/core";
import { CubemapAdapter } from "@photo-sphere-viewer/cubemap-adapter";
import "@photo-sphere-viewer/core/index.css";
import "./panoramaViewer.css";

interface Cut {
    id: number;
    name: string;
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

function isSphere(gallery: Gallery): boolean {
    return gallery.version.toLowerCase() === "v2";
}

// The faces are named after the cube of the capture; top and bottom are turned half way round.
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
        flipTopBottom: true,
    };
}

function show(gallery: Gallery): void {
    title.textContent = gallery.name;
    title.title = gallery.comments;
    document.title = gallery.name;
    const cuts = gallery.childen;
    if (cuts.length === 0) {
        page.textContent = "这个全景图没有视角。";
        return;
    }
    const sphere = isSphere(gallery);
    const panorama = (cut: Cut) => (sphere ? `${files}${cut.id}/sphere.webp` : cube(cut));
    const viewer = new Viewer({
        container: page,
        adapter: sphere ? undefined : CubemapAdapter,
        panorama: panorama(cuts[0]),
        // The sphere's middle looks to the right of the camera.
        defaultYaw: sphere ? "-90deg" : 0,
        navbar: ["zoom", "move", "caption", "fullscreen"],
        caption: cuts[0].name,
        loadingTxt: "正在加载…",
    });
    cuts.forEach((cut, index) => {
        const button = document.createElement("button");
        button.textContent = cut.name || `视角 ${index + 1}`;
        button.addEventListener("click", () => {
            for (const other of Array.from(cutList.children)) other.classList.remove("chosen");
            button.classList.add("chosen");
            void viewer.setPanorama(panorama(cut), { caption: cut.name });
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
    .catch(() => {
        page.textContent = "全景图无法打开，它可能尚未上传完成或已被删除。";
    });
