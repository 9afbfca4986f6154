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
import { planarEdges, planarEdgesInParts, type PlanarEdges } from "./crossings";
import { MOST } from "../../document/limits";
import type { Wall } from "./plan";
import { type Edge, JOIN_TOLERANCE, joinEdges, joinEdgesInParts, type Arm } from "./wallGraph";
import { boxOf, pushAll } from "../../geometry/lists";
import { type InParts, Pace, whole } from "../../geometry/parts";
import type { ById } from "./plan";

/** Square centimetres; less floor than this is a gap between walls, not a room. */
const SMALLEST_ROOM = 1000;
/** Centimetres: a floor narrower than this on average is a sliver between walls that meet at a slant, not a room. */
const NARROWEST_ROOM = 8;
/** What rounding can make of no area at all. */
export const NO_AREA = 1e-3;

/**
 * An area that walls enclose, between their faces. The inside lies to the left of its rings. What it knows of the walls
 * around it is kept in numbers: a face kept between edits that held the arms around it would hold the walk along every
 * wall of its storey, which the script engine then marks at each of its collections.
 */
export interface Face extends Polygon {
    /**
     * The wall faces that have it on their left, each as its side (named as in `Room.sides`) and the length of its
     * piece of wall: those around it in order, then those around each hole.
     */
    readonly along: Float64Array;
    /**
     * The stretches of wall face along its outer ring, in order, each as the start's x and y, the end's x and y, and
     * the bulge; faces that their neighbours hide are left out.
     */
    readonly outerFaces: Float64Array;
}

/** Numbers for each wall face in `Face.along`, and for each stretch in `Face.outerFaces`. */
export const ALONG_STRIDE = 2;
export const STRETCH_STRIDE = 5;

/** A closed walk along walls that keeps one area on its left. */
export interface Loop {
    readonly arms: readonly Arm[];
    readonly axisRing: Ring;
    /** Positive for a walk inside walls, and not for one around the outside of a group of them. */
    readonly area: number;
}

/** What a plan's faces cost to find: the pairs of walls compared and the pieces cut. */
export interface PlanCost {
    readonly pairs: number;
    readonly pieces: number;
}

/** The walls of a plan, what cutting them costs, and the edges and faces among them once they are asked for. */
interface Known {
    readonly walls: readonly Wall[];
    readonly cost: PlanCost;
    /** Until the faces are found. */
    edges?: Edge[];
    faces?: readonly Face[];
}

/**
 * The lists of walls last asked for. Plans are never changed in place, and opening a solution asks for the faces of
 * each storey's walls from its check, from the 3D home and from the plan: they are cut once, and their faces found
 * once. A save checks only what the walls cost, and leaves the faces to whoever needs them. The costs of a few lists
 * are kept; their edges (until their faces are found) and faces only for as many walls as a solution holds, the
 * latest first. Those of a solution opened before had been kept with the next one, and the collector marked them all
 * at each of its collections while that one opened.
 */
const known: Known[] = [];
const MOST_KNOWN = MOST.storeys + 2;

function knownOf(walls: readonly Wall[]): Known {
    return placedFirst(walls, () => cut(walls));
}

/** The entry of the walls, or the one that `make` gives, first among those kept. */
function placedFirst(walls: readonly Wall[], make: () => Known): Known {
    let place = known.findIndex((entry) => entry.walls === walls);
    // A solution's check reads walls that are copies of the plan's: the same walls all the same.
    if (place < 0) place = known.findIndex((entry) => sameWalls(entry.walls, walls));
    const entry = place >= 0 ? known.splice(place, 1)[0] : make();
    known.unshift(entry);
    if (known.length > MOST_KNOWN) known.pop();
    let cutWalls = 0;
    for (const each of known) {
        cutWalls += each.edges || each.faces ? each.walls.length : 0;
        if (each !== entry && cutWalls > MOST.walls) each.edges = each.faces = undefined;
    }
    return entry;
}

function isKnown(walls: readonly Wall[]): boolean {
    return known.some((entry) => entry.walls === walls || sameWalls(entry.walls, walls));
}

function sameWalls(a: readonly Wall[], b: readonly Wall[]): boolean {
    if (a.length !== b.length) return false;
    return a.every((wall, index) => {
        const other = b[index];
        return (
            wall === other ||
            (wall.id === other.id &&
                wall.start.x === other.start.x &&
                wall.start.y === other.start.y &&
                wall.end.x === other.end.x &&
                wall.end.y === other.end.y &&
                wall.isArc === other.isArc &&
                wall.bulge === other.bulge &&
                wall.thickness === other.thickness)
        );
    });
}

function cut(walls: readonly Wall[]): Known {
    return knownCut(walls, planarEdges(walls));
}

function knownCut(walls: readonly Wall[], edges: PlanarEdges): Known {
    return { walls, edges, cost: edges.cost };
}

export function findFaces(walls: readonly Wall[]): readonly Face[] {
    return whole(findFacesInParts(walls));
}

/**
 * The same a part at a time, for the 3D home of a large plan. What is found is kept as `findFaces` keeps it, and what
 * is kept already is not looked for again.
 */
export function* findFacesInParts(walls: readonly Wall[]): InParts<readonly Face[]> {
    const pace = new Pace();
    let entry: Known;
    if (isKnown(walls)) entry = knownOf(walls);
    else {
        const edges = yield* planarEdgesInParts(walls, pace);
        // Whoever asked for the same walls in the meantime found the same edges.
        entry = placedFirst(walls, () => knownCut(walls, edges));
    }
    if (!entry.faces) {
        // The edges of walls that were asked for long ago are let go, and cut again when their faces are wanted.
        const edges = entry.edges ?? (yield* planarEdgesInParts(walls, pace));
        entry.edges ??= edges;
        const arms = yield* joinEdgesInParts(edges, pace);
        const faces = yield* facesAmongInParts(yield* walkLoopsInParts(arms, pace), pace);
        entry.faces ??= faces;
        // The faces are all that is asked of the edges from now on.
        entry.edges = undefined;
    }
    return entry.faces;
}

/** Throws `PlanBeyondBounds` for walls that would cost more than a solution may hold. */
export function planCost(walls: readonly Wall[]): PlanCost {
    return knownOf(walls).cost;
}

/** Every walk along the walls, in the order of the walls: each walk comes where the first of its walls does. */
export function loopsOf(walls: readonly Wall[]): Loop[] {
    return walkLoops(joinEdges(planarEdges(walls)));
}

/** The faces that the walks inside walls make, each walk around a group of walls a hole in the least one around it. */
export function facesAmong(loops: readonly Loop[]): Face[] {
    return whole(facesAmongInParts(loops, new Pace()));
}

function* facesAmongInParts(loops: readonly Loop[], pace: Pace): InParts<Face[]> {
    const enclosures = loops.filter((loop) => loop.area > NO_AREA).map((loop) => ({ loop, islands: [] as Loop[] }));
    const near = yield* enclosuresAt(enclosures, pace);
    for (const island of loops.filter((loop) => loop.area <= NO_AREA)) {
        const around = near(island.axisRing[0]).filter(({ loop }) => encloses(loop, island));
        around.sort((a, b) => a.loop.area - b.loop.area)[0]?.islands.push(island);
        if (pace.tick()) yield;
    }

    const faces: Face[] = [];
    for (let enclosureIndex = 0; enclosureIndex < enclosures.length; enclosureIndex++) {
        const { loop, islands } = enclosures[enclosureIndex];
        const stretches: number[] = [];
        const outer = floorRing(loop.arms, 1, stretches);
        const hasLength = stretches.length >= 2 * STRETCH_STRIDE;
        if (!hasLength || isSliver(outer)) continue;
        const holes = islands.map((island) => floorRing(island.arms, -1));
        faces.push({
            outer,
            // One that reaches into the surrounding walls cannot be cut out; the floor then runs on beneath it.
            holes: holes.filter((hole) => hole.every((point) => ringContains(outer, point))),
            along: alongOf(loop, islands),
            outerFaces: Float64Array.from(stretches),
        });
        if (pace.tick()) yield;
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
    const { outerFaces: stretches } = face;
    const faces: Curve[] = [];
    for (let place = 0; place < stretches.length; place += STRETCH_STRIDE)
        faces.push(
            new Curve(
                { x: stretches[place], y: stretches[place + 1] },
                { x: stretches[place + 2], y: stretches[place + 3] },
                stretches[place + 4],
            ),
        );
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
    return whole(walkLoopsInParts(edges, new Pace()));
}

function* walkLoopsInParts(edges: readonly Arm[], pace: Pace): InParts<Loop[]> {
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
    for (let armIndex = 0; armIndex < edges.length; armIndex++) {
        const arm = edges[armIndex];
        walkFrom(arm);
        walkFrom(arm.twin);
        if (pace.tick()) yield;
    }
    return loops;
}

/** A box that covers more cells than this is looked at for every point, rather than entered in all of its cells. */
const MOST_CELLS = 16;

/**
 * The enclosures whose bounds hold a point, from a grid of cells about as large as an enclosure: a plan of a thousand
 * rooms apart from each other has a thousand islands, and trying each against every room would cost a million tests.
 */
function* enclosuresAt<Entry extends { loop: Loop }>(
    entries: readonly Entry[],
    pace: Pace,
): InParts<(point: Vec2) => Entry[]> {
    const boxes: { minX: number; maxX: number; minY: number; maxY: number }[] = [];
    for (let entryIndex = 0; entryIndex < entries.length; entryIndex++) {
        const { loop } = entries[entryIndex];
        boxes.push(boxOf(loop.axisRing));
        if (pace.tick()) yield;
    }
    let left = Infinity;
    let top = Infinity;
    let sizes = 0;
    for (let boxIndex = 0; boxIndex < boxes.length; boxIndex++) {
        const box = boxes[boxIndex];
        left = Math.min(left, box.minX);
        top = Math.min(top, box.minY);
        sizes += Math.max(box.maxX - box.minX, box.maxY - box.minY);
    }
    const size = Math.max(sizes / Math.max(boxes.length, 1), 1);
    const cellOf = (x: number, y: number): number =>
        Math.floor((y - top) / size) * 65536 + Math.floor((x - left) / size);
    const cells: ById<number[]> = {};
    const large: number[] = [];
    boxes.forEach((box, place) => {
        const c0 = Math.floor((box.minX - left) / size);
        const c1 = Math.floor((box.maxX - left) / size);
        const r0 = Math.floor((box.minY - top) / size);
        const r1 = Math.floor((box.maxY - top) / size);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > MOST_CELLS || c1 >= 65536) return large.push(place);
        for (let r = r0; r <= r1; r++) for (let c = c0; c <= c1; c++) (cells[r * 65536 + c] ??= []).push(place);
    });
    return (point) => {
        const places = point.x < left || point.y < top ? large : large.concat(cells[cellOf(point.x, point.y)] ?? []);
        return places
            .filter((place) => {
                const box = boxes[place];
                return point.x >= box.minX && point.x <= box.maxX && point.y >= box.minY && point.y <= box.maxY;
            })
            .map((place) => entries[place]);
    };
}

/** A walk inside a group of walls is never larger than the walk around that group, so a group cannot enclose itself. */
export function encloses(loop: Loop, island: Loop): boolean {
    return loop.area > -island.area + NO_AREA && ringContains(loop.axisRing, island.axisRing[0]);
}

/**
 * Along the left faces of the arms. A face that its neighbours hide runs backwards, and the loop it makes is cut off.
 * The stretches of the faces that are not hidden go to `stretches`, as `Face.outerFaces` keeps them.
 */
function floorRing(arms: readonly Arm[], orientation: 1 | -1, stretches?: number[]): Ring {
    const points: Vec2[] = [];
    for (let armIndex = 0; armIndex < arms.length; armIndex++) {
        const arm = arms[armIndex];
        const { axis, leftStart, leftEnd, halfWidth } = arm;
        const along = axis.points(leftStart, leftEnd, halfWidth);
        // The first and last points are the stretch's ends, as `Curve.part` finds them.
        if (stretches && leftStart < leftEnd) {
            const start = along[0];
            const end = along[along.length - 1];
            stretches.push(start.x, start.y, end.x, end.y, axis.bulgeOver(leftEnd - leftStart));
        }
        pushAll(points, along);
    }
    return withoutLoops(simplified(points), orientation);
}

/** The sides and lengths of the arms of the walk around a face and of those around its holes, as `Face.along`. */
function alongOf(loop: Loop, islands: readonly Loop[]): Float64Array {
    let count = loop.arms.length;
    for (let islandIndex = 0; islandIndex < islands.length; islandIndex++) count += islands[islandIndex].arms.length;
    const along = new Float64Array(ALONG_STRIDE * count);
    let place = 0;
    for (let loopIndex = -1; loopIndex < islands.length; loopIndex++) {
        const { arms } = loopIndex < 0 ? loop : islands[loopIndex];
        for (let armIndex = 0; armIndex < arms.length; armIndex++) {
            const { side, axis } = arms[armIndex];
            along[place++] = side;
            along[place++] = axis.length;
        }
    }
    return along;
}
