import { Curve } from "../../geometry/curve";
import { meetLines, step, type Vec2 } from "../../geometry/vec2";
import type { Outline } from "../plan/outline";
import { isBracing, type ById, type Widget } from "../plan/plan";
import type { Cut } from "./wallMesh";

/** The part of an opening that lies in one wall. */
export interface Stretch {
    /** Along the wall's axis, in the opening's own direction. */
    readonly way: Curve;
    readonly outline: Outline;
    readonly depth: number;
}

/** An opening as it lies in the walls, between two world heights. */
export interface Opening {
    readonly widget: Widget;
    readonly stretches: readonly Stretch[];
    readonly bottom: number;
    readonly top: number;
}

/** Leaves out an opening that has lost a wall, or that a lowered storey has no room for. */
export function placeOpenings(
    widgets: readonly Widget[],
    outlines: Readonly<ById<Outline>>,
    floorZ: number,
    ceilingZ: number,
): Opening[] {
    const openings: Opening[] = [];
    for (let widgetIndex = 0; widgetIndex < widgets.length; widgetIndex++) {
        const widget = widgets[widgetIndex];
        const { points, wallIds, depths } = widget;
        const bottom = floorZ + Math.max(widget.elevation, 0);
        const top = Math.min(bottom + widget.height, ceilingZ);
        if (isBracing(widget.kind) || top <= bottom || !wallIds.every((id) => outlines[id])) continue;
        const stretches = wallIds.map((id, place) => ({
            way: new Curve(points[place], points[place + 1]),
            outline: outlines[id]!,
            depth: depths[place] ?? 0,
        }));
        openings.push({ widget, stretches, bottom, top });
    }
    return openings;
}

/** What the openings take out of each wall. */
export function cutsByWall(openings: readonly Opening[]): ById<Cut[]> {
    const cuts: ById<Cut[]> = {};
    for (let openingIndex = 0; openingIndex < openings.length; openingIndex++) {
        const { stretches, bottom, top } = openings[openingIndex];
        stretches.forEach(({ way, outline }, place) => {
            const [start, end] = [outline.axis.stationOf(way.start), outline.axis.stationOf(way.end)];
            const onwards = end > start ? Infinity : -Infinity;
            const ends = [place > 0 ? -onwards : start, place < stretches.length - 1 ? onwards : end];
            const [from, to] = ends[0] < ends[1] ? ends : [ends[1], ends[0]];
            (cuts[outline.arm.wall.id] ??= []).push({ from, to, bottom, top });
        });
    }
    return cuts;
}

/** The opening's way moved to its right, each stretch by its own amount, and lengthened at both ends. */
export function shiftedWay({ stretches }: Opening, shiftOf: (stretch: Stretch) => number, overhang = 0): Vec2[] {
    const points = stretches.map((stretch, place) => {
        const start = stretch.way.pointAt(0, -shiftOf(stretch));
        const along = stretch.way.directionAt(0);
        const before = stretches[place - 1];
        if (!before) return step(start, along, -overhang);
        const meeting = meetLines(start, along, before.way.pointAt(0, -shiftOf(before)), before.way.directionAt(0));
        return step(start, along, meeting?.a ?? 0);
    });
    const last = stretches[stretches.length - 1];
    return points.concat([last.way.pointAt(last.way.length + overhang, -shiftOf(last))]);
}
