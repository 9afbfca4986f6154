import { MOST } from "../document/limits";
import type { SolutionFile } from "../document/solutionFile";
import type { Box, Libraries, TypeScriptChannelSolution } from "../native/api";

type Channel = Pick<
    TypeScriptChannelSolution,
    "OnInitSolution" | "OnCheckSolution" | "OnSerializeSolution" | "OnGetMost"
>;
type Packer = Pick<Libraries["ScriptServices"], "PackText" | "UnpackText">;

/** Outside the script a solution is gzip in Base64. A handler that throws is a failure for its native caller. */
export function connectSolution(channel: Channel, packer: Packer, file: SolutionFile): void {
    channel.OnInitSolution = (packed) => {
        if (packed === "") return file.startNew();
        const text: Box<string> = { value: "" };
        if (!packer.UnpackText(packed, text)) throw new Error("The solution is damaged: it cannot be unpacked");
        file.open(text.value);
    };
    channel.OnCheckSolution = (packed, reason) => {
        const text: Box<string> = { value: "" };
        if (packed !== "" && !packer.UnpackText(packed, text)) reason.value = "方案文件已损坏或过大（无法解开）";
        else reason.value = packed === "" ? "" : (file.refusal(text.value) ?? "");
    };
    channel.OnSerializeSolution = (packed) => {
        if (!packer.PackText(file.save(), packed)) throw new Error("The solution cannot be packed");
    };
    // The editor stops at the same bounds as a document is checked against.
    channel.OnGetMost = (what, most) => {
        most.value = Object.prototype.hasOwnProperty.call(MOST, what) ? MOST[what as keyof typeof MOST] : 0;
    };
}
