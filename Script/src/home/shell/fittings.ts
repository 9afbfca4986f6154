import { isModest } from "../../document/values";
import { Curve } from "../../geometry/curve";
import type { Vec2 } from "../../geometry/vec2";
import { isBay } from "../plan/plan";
import { bayGlazing } from "./bodies";
import type { Opening } from "./openings";
import { readJson } from "../../document/json";

/** A bay round two corners has five panes. A widget keeps that many ids after its own for what stands in them. */
export const MAX_PANES = 5;
/** Centimetres; anything narrower is left unglazed. */
const NARROWEST_PANE = 10;
/**
 * Centimetres; the shortest side that a model's box may give. A box is kept with the solution, and a side the solution
 * could not read back would lock the designer out of it; a thinner side would also scale the model past any size.
 */
export const THINNEST_SIDE = 0.01;
/** A door's casing stands this far proud of each face of its wall. */
const CASING_PROUD = 1.5;

/**
 * A library model that fills openings. Its origin is the middle of its lower edge, X runs along its width and Y through
 * the wall; a door's hinge is at negative X.
 */
export interface FittingModel {
    readonly url: string;
    readonly logo: string;
    /** Width, depth and height in centimetres. */
    readonly size: readonly [number, number, number];
}

/** What stands in an opening until another model is chosen for it: the starter library's plainest door and window. */
export const DEFAULT_DOOR: FittingModel = { url: "/Models/DoorSingle01", logo: "", size: [100, 26, 215] };
export const DEFAULT_WINDOW: FittingModel = { url: "/Models/WindowCasement01", logo: "", size: [150, 27, 150] };

/** A flat part of an opening that takes one door or window. */
export interface Pane {
    readonly id: number;
    readonly opening: Opening;
    readonly index: number;
    readonly isDoor: boolean;
    readonly line: Curve;
}

export function panesOf(opening: Opening): Pane[] {
    const { widget } = opening;
    const corners = glazingOf(opening);
    const panes: Pane[] = [];
    for (let index = 0; index + 1 < corners.length; index++) {
        const isEnd = index === 0 ? widget.closedStart : index + 2 === corners.length && widget.closedEnd;
        const line = new Curve(corners[index], corners[index + 1]);
        if (line.length >= NARROWEST_PANE && !(isBay(widget.kind) && isEnd))
            panes.push({ id: widget.id + 1 + index, opening, index, isDoor: widget.kind === "Door", line });
    }
    return panes;
}

/** Where a model goes to fill a pane: sixteen numbers of a row-vector matrix, and its scale. */
export function fit({ opening, isDoor, line }: Pane, { size }: FittingModel): { matrix: number[]; scale: number[] } {
    const { x, y } = line.directionAt(0);
    const middle = line.middle();
    const depth = isDoor ? 2 * (opening.stretches[0].outline.halfWidth + CASING_PROUD) : size[1];
    // The editor calls a door mirrored when its hinge is at the start.
    const hand = isDoor && !opening.widget.mirrored ? -1 : 1;
    return {
        matrix: [x, y, 0, 0, -y, x, 0, 0, 0, 0, 1, 0, middle.x, middle.y, opening.bottom, 1],
        scale: [(hand * line.length) / size[0], depth / size[1], (opening.top - opening.bottom) / size[2]],
    };
}

/**
 * A model's box file: the JSON object of its "min", "max" and "size" corners in centimetres, or the bare array of its
 * width, depth and height. Nothing when a side is beyond what a solution keeps.
 */
export function parseBoxFile(bytes: Uint8Array): FittingModel["size"] | undefined {
    let parsed: unknown;
    try {
        let text = "";
        for (const byte of bytes.subarray(0, 1024)) text += String.fromCharCode(byte);
        parsed = readJson(text);
    } catch {
        return undefined;
    }
    const numbers = Array.isArray(parsed) ? parsed : (parsed as { size?: unknown } | null)?.size;
    const isSize =
        Array.isArray(numbers) &&
        numbers.length === 3 &&
        numbers.every((length) => isModest(length) && length >= THINNEST_SIDE);
    return isSize ? [numbers[0], numbers[1], numbers[2]] : undefined;
}

function glazingOf(opening: Opening): readonly Vec2[] {
    const { kind, points } = opening.widget;
    if (isBay(kind)) return bayGlazing(opening);
    return kind === "Hole" || kind === "LHole" || kind === "UHole" ? [] : points;
}
