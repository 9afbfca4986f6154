import assert from "node:assert/strict";
import { test } from "node:test";
import { connectPanoramaUpload, type UploadChannel } from "../src/channels/panoramaUpload";
import type { PhotoUploadPanoramaList as Job, ScriptFormPost } from "../src/native/api";

const JOB: Job = {
    Sign_AccessID: "id",
    Sign_Policy: "policy",
    Sign_Signature: "signature",
    Sign_Host: "https://store",
    UploadNameList: ["cover", "sphere"],
    LocalBasePath: "/pano",
    FileType: ".webp",
    PanID: "P",
    CutID: 2,
    bUploadRes: false,
    UploadMessage: "",
};

function upload(job: Partial<Job>, status: number, reply: string) {
    const keys: string[] = [];
    const outcomes: boolean[] = [];
    let living = 0;
    const New = (): ScriptFormPost => {
        living++;
        return {
            IsValid: () => true,
            Destroy: () => living--,
            AddText: (name, value) => name === "key" && keys.push(value),
            AddFile: () => {},
            Send(url) {
                if (url) this.OnDone!(status, reply);
                return url !== "";
            },
        };
    };
    const channel: UploadChannel = { UploadPanoramaFileOver: ({ bUploadRes }) => outcomes.push(bUploadRes) };
    connectPanoramaUpload(channel, {
        ScriptFormPost: { New },
        ScriptServices: { ReadFile: (path) => !path.includes("gone") },
    });
    channel.OnUploadPanoramaFile!({ ...JOB, ...job });
    assert.equal(living, 0);
    return [outcomes, keys];
}

test("a job is answered once, and stops at the first file that fails", () => {
    const both = ["P/2/cover.webp", "P/2/sphere.webp"];
    const gallery = { CutID: -1, UploadNameList: ["gallery"], FileType: ".json" };
    assert.deepEqual(upload({}, 200, '{"err_code":0}'), [[true], both]);
    assert.deepEqual(upload(gallery, 204, ""), [[true], ["P/gallery.json"]]);
    assert.deepEqual(upload({}, 200, '{"err_code":403}'), [[false], [both[0]]]);
    assert.deepEqual(upload({}, 0, ""), [[false], [both[0]]]);
    assert.deepEqual(upload({ Sign_Host: "" }, 200, ""), [[false], [both[0]]]);
    assert.deepEqual(upload({ UploadNameList: ["gone", "cover"] }, 200, ""), [[false], []]);
});
