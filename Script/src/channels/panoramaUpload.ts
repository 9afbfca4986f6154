import type { Libraries, PhotoUploadPanoramaList as Job, TypeScriptChannelSolution } from "../native/api";

export interface UploadChannel extends Pick<TypeScriptChannelSolution, "OnUploadPanoramaFile"> {
    UploadPanoramaFileOver(job: Job): void;
}

export interface UploadServices extends Pick<Libraries, "ScriptFormPost"> {
    readonly ScriptServices: Pick<Libraries["ScriptServices"], "ReadFile">;
}

/** Hears why something failed, or nothing when it went well. */
type Done = (failure?: string) => void;

const CONTENT_TYPES: Record<string, string> = { ".webp": "image/webp", ".json": "application/json" };

/** Posts a job's files to the object store one after the other. Every job is answered, once. */
export function connectPanoramaUpload(channel: UploadChannel, services: UploadServices): void {
    channel.OnUploadPanoramaFile = (job) => {
        const waiting = job.UploadNameList.slice();
        const goOn: Done = (failure) => {
            const name = waiting.shift();
            if (!failure && name !== undefined) return postFile(services, job, name + job.FileType, goOn);
            channel.UploadPanoramaFileOver({ ...job, bUploadRes: !failure, UploadMessage: failure ?? "" });
        };
        goOn();
    };
}

function postFile(services: UploadServices, job: Job, fileName: string, done: Done): void {
    const bytes = { value: new Uint8Array(0) };
    if (!services.ScriptServices.ReadFile(`${job.LocalBasePath}/${fileName}`, bytes)) {
        return done(`无法读取 ${fileName}`);
    }

    const form = services.ScriptFormPost.New();
    const end: Done = (failure) => {
        form.Destroy();
        done(failure);
    };
    form.AddText("accessid", job.Sign_AccessID);
    form.AddText("policy", job.Sign_Policy);
    form.AddText("signature", job.Sign_Signature);
    // The gallery file belongs to no view, and lies above the views' folders.
    form.AddText("key", job.CutID < 0 ? `${job.PanID}/${fileName}` : `${job.PanID}/${job.CutID}/${fileName}`);
    form.AddFile("file", fileName, CONTENT_TYPES[job.FileType] ?? "application/octet-stream", bytes.value);
    form.OnDone = (status, reply) => end(isStored(status, reply) ? undefined : `${fileName} 上传失败 (${status})`);
    if (!form.Send(job.Sign_Host)) end("上传地址无效");
}

/** An object store answers with a status alone; our own service may also refuse with an error code. */
function isStored(status: number, reply: string): boolean {
    return status >= 200 && status < 300 && !/"err_code"\s*:\s*"?-?[1-9]/.test(reply);
}
