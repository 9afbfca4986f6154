import { Curve } from "../../geometry/curve";
import {
    forEachEdge,
    liesOnTheWay,
    ringContains,
    signedArea,
    simplified,
    withoutLoops,
    type Polygon,
    type Ring,
} from "../../geometry/polygon";
import { distance, type Vec2 } from "../../geometry/vec2";
import { planarEdges } from "./crossings";
import type { Wall } from "./plan";
import { JOIN_TOLERANCE, joinEdges, type Arm } from "./wallGraph";
import { pushAll } from "../../geometry/lists";

/** Square centimetres; less floor than this is a gap between walls, not a room. */
const SMALLEST_ROOM = 1000;
/** Centimetres: a floor narrower than this on average is a sliver between walls that meet at a slant, not a room. */
const NARROWEST_ROOM = 8;
/** What rounding can make of no area at all. */
export const NO_AREA = 1e-3;

/** An area that walls enclose, between their faces. The inside lies to the left of its rings. */
export interface Face extends Polygon {
    /** The arms that have it on their left: those around it, in order, and those around each hole. */
    readonly loops: readonly (readonly Arm[])[];
}

/** A closed walk along walls that keeps one area on its left. */
export interface Loop {
    readonly arms: readonly Arm[];
    readonly axisRing: Ring;
    /** Positive for a walk inside walls, and not for one around the outside of a group of them. */
    readonly area: number;
}

export function findFaces(walls: readonly Wall[]): Face[] {
    return facesAmong(loopsOf(walls));
}

/** Every walk along the walls, in the order of the walls: each walk comes where the first of its walls does. */
export function loopsOf(walls: readonly Wall[]): Loop[] {
    return walkLoops(joinEdges(planarEdges(walls)));
}

/** The faces that the walks inside walls make, each walk around a group of walls a hole in the least one around it. */
export function facesAmong(loops: readonly Loop[]): Face[] {
    const enclosures = loops.filter((loop) => loop.area > NO_AREA).map((loop) => ({ loop, islands: [] as Loop[] }));
    for (const island of loops.filter((loop) => loop.area <= NO_AREA)) {
        const around = enclosures.filter(({ loop }) => encloses(loop, island));
        around.sort((a, b) => a.loop.area - b.loop.area)[0]?.islands.push(island);
    }

    const faces: Face[] = [];
    for (const { loop, islands } of enclosures) {
        const outer = floorRing(loop.arms, 1);
        const hasLength = loop.arms.filter((arm) => arm.leftStart < arm.leftEnd).length >= 2;
        if (!hasLength || isSliver(outer)) continue;
        const holes = islands.map((island) => floorRing(island.arms, -1));
        faces.push({
            outer,
            // One that reaches into the surrounding walls cannot be cut out; the floor then runs on beneath it.
            holes: holes.filter((hole) => hole.every((point) => ringContains(outer, point))),
            loops: [loop, ...islands].map(({ arms }) => arms),
        });
    }
    return faces;
}

function isSliver(outer: Ring): boolean {
    const area = signedArea(outer);
    let perimeter = 0;
    forEachEdge(outer, (from, to) => (perimeter += distance(from, to)));
    return area < SMALLEST_ROOM || (2 * area) / perimeter < NARROWEST_ROOM;
}

/** The face's outer boundary as lines and true arcs, for what runs along it. */
export function boundaryCurves(face: Face): Curve[] {
    const curves: Curve[] = [];
    const append = (curve: Curve): void => {
        if (curve.length < JOIN_TOLERANCE) return;
        const last = curves[curves.length - 1];
        if (last && continues(last, curve)) curves[curves.length - 1] = new Curve(last.start, curve.end);
        else curves.push(curve);
    };
    const faces = face.loops[0]
        .filter((arm) => arm.leftStart < arm.leftEnd)
        .map((arm) => arm.axis.part(arm.leftStart, arm.leftEnd, arm.halfWidth));
    faces.forEach((curve, place) => {
        append(curve);
        append(new Curve(curve.end, faces[(place + 1) % faces.length].start));
    });
    if (curves.length > 2 && continues(curves[curves.length - 1], curves[0]))
        curves[0] = new Curve(curves.pop()!.start, curves[0].end);
    return curves;
}

function continues(first: Curve, second: Curve): boolean {
    return !first.isArc && !second.isArc && liesOnTheWay(first.start, first.end, second.end);
}

function walkLoops(edges: readonly Arm[]): Loop[] {
    const loops: Loop[] = [];
    const walkFrom = (first: Arm): void => {
        const arms: Arm[] = [];
        const axisRing: Vec2[] = [];
        for (let arm = first; !arm.walked; arm = arm.twin.toRight) {
            arm.walked = true;
            arms.push(arm);
            if (arm.axis.isArc) pushAll(axisRing, arm.axis.points());
            else axisRing.push(arm.axis.start);
        }
        if (arms.length > 0) loops.push({ arms, axisRing, area: signedArea(axisRing) });
    };
    for (const arm of edges) {
        walkFrom(arm);
        walkFrom(arm.twin);
    }
    return loops;
}

/** A walk inside a group of walls is never larger than the walk around that group, so a group cannot enclose itself. */
export function encloses(loop: Loop, island: Loop): boolean {
    return loop.area > -island.area + NO_AREA && ringContains(loop.axisRing, island.axisRing[0]);
}

/** Along the left faces of the arms. A face that its neighbours hide runs backwards, and the loop it makes is cut off. */
function floorRing(arms: readonly Arm[], orientation: 1 | -1): Ring {
    const points: Vec2[] = [];
    for (const arm of arms) pushAll(points, arm.axis.points(arm.leftStart, arm.leftEnd, arm.halfWidth));
    return withoutLoops(simplified(points), orientation);
}
