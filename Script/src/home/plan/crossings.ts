import { Curve } from "../../geometry/curve";
import { PointIndex } from "../../geometry/pointIndex";
import { distance, isNear, meetSegments, step, type Vec2 } from "../../geometry/vec2";
import { edgeOf, JOIN_TOLERANCE, type Edge } from "./wallGraph";
import type { Wall } from "./plan";
import { boxOf, pushAll } from "../../geometry/lists";
import { MOST, tooMany } from "../../document/limits";
import { type InParts, Pace, whole } from "../../geometry/parts";

/** Where an arc's chords cross near a wall's end, that end is the junction. */
const END_CLEARANCE = 0.5;
/** The farthest that an end inside another wall's body is carried on to that wall's axis. */
const MOST_REACH = 50;
/**
 * How far short of another wall's face a free end may stop and still run into that wall: a gap that the plan does not
 * show at any scale a designer works at, left by a file's rounding rather than drawn.
 */
const FACE_GAP = 1;

interface Candidate extends Edge, Box {
    readonly points: readonly Vec2[];
    readonly cuts: Vec2[];
    /** Where its start and end join: its own, or on the axis of the wall in whose body a free end stops. */
    readonly ends: [Vec2, Vec2];
    /** Whether no other wall ends where its start and its end are. */
    readonly isFree: [boolean, boolean];
}

/** A plan whose walls would cost the build more than a solution may hold, with what it holds too much of. */
export class PlanBeyondBounds extends Error {
    constructor(
        readonly count: number,
        readonly what: string,
        readonly most: number,
    ) {
        super(tooMany(count, what, most));
    }
}

export type PlanarEdges = Edge[] & { cost: { pairs: number; pieces: number } };

/**
 * The walls as edges that meet only at their ends: cut where they cross or where one ends on another, and with a stretch
 * that was drawn twice left once. The editor mostly sees to this, but not for arcs, and a file may hold anything.
 */
export function planarEdges(walls: readonly Wall[]): PlanarEdges {
    return whole(planarEdgesInParts(walls));
}

/** The same a part at a time. */
export function* planarEdgesInParts(walls: readonly Wall[], pace = new Pace()): InParts<PlanarEdges> {
    const candidates: Candidate[] = [];
    for (let wallIndex = 0; wallIndex < walls.length; wallIndex++) {
        const wall = walls[wallIndex];
        candidates.push(candidateOf(wall));
        if (pace.tick()) yield;
    }
    yield* markFreeEnds(candidates, pace);
    // What the build costs follows the pairs of walls that lie near each other and the pieces that their crossings cut:
    // both are bounded, so that a plan of few walls that all run past each other is refused rather than built for
    // minutes.
    let pairs = 0;
    let pieces = walls.length;
    yield* forEachOverlap(candidates, pace, (first, second) => {
        if (++pairs > MOST.nearWalls)
            throw new PlanBeyondBounds(pairs, "pairs of walls near each other", MOST.nearWalls);
        if (isApart(first, second)) return;
        const cuts = first.cuts.length + second.cuts.length;
        findCuts(first, second);
        pieces += first.cuts.length + second.cuts.length - cuts;
        if (pieces > MOST.wallPieces) throw new PlanBeyondBounds(pieces, "wall pieces", MOST.wallPieces);
    });
    const edges: Edge[] = [];
    for (let candidateIndex = 0; candidateIndex < candidates.length; candidateIndex++) {
        const candidate = candidates[candidateIndex];
        pushAll(edges, piecesOf(candidate));
        if (pace.tick()) yield;
    }
    return Object.assign(yield* withoutDoubles(edges, pace), { cost: { pairs, pieces } });
}

/**
 * Whether two straight walls lie too far apart for either to cross the other, end on it or reach into its body: each
 * has both ends on one side of the other's axis, beyond that one's clearance. Parallel walls close together are common,
 * and this spares them the closer look.
 */
function isApart(first: Candidate, second: Candidate): boolean {
    if (first.axis.isArc || second.axis.isArc) return false;
    return isBeside(first, second) && isBeside(second, first);
}

function isBeside(host: Candidate, other: Candidate): boolean {
    const { start, end } = host.axis;
    const dx = end.x - start.x;
    const dy = end.y - start.y;
    const length = Math.hypot(dx, dy);
    if (!(length > JOIN_TOLERANCE)) return false;
    const clearance = Math.max(END_CLEARANCE, reachOf(host.wall)) + JOIN_TOLERANCE;
    const sideOf = ({ x, y }: Vec2): number => (dx * (y - start.y) - dy * (x - start.x)) / length;
    const a = sideOf(other.axis.start);
    const b = sideOf(other.axis.end);
    return (a > clearance && b > clearance) || (a < -clearance && b < -clearance);
}

/** A box that covers more cells than this is tried against every other, rather than entered in all of its cells. */
const MOST_CELLS = 16;
/** With more cells than this for each box the plan is mostly empty space; its boxes are then swept from the left. */
const MOST_CELLS_EACH = 64;

/** An area of the plan that holds a wall's body, within which the ends of other walls may stop. */
export interface Box {
    readonly minX: number;
    readonly maxX: number;
    readonly minY: number;
    readonly maxY: number;
}

/** Walls whose boxes do not overlap neither cut nor join each other. */
export function overlaps(a: Box, b: Box): boolean {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

/** The box that `planarEdges` gives the wall. */
export function bodyBox(wall: Wall): Box {
    return boxAround(wall, wall.isArc ? axisPoints(edgeOf(wall).axis) : [wall.start, wall.end]);
}

function axisPoints(axis: Curve): Vec2[] {
    return axis.isArc ? axis.points() : [axis.start, axis.end];
}

function boxAround(wall: Wall, points: readonly Vec2[]): Box {
    const box = boxOf(points);
    // The box holds the wall's body, in which the ends of others may stop.
    const clearance = Math.max(END_CLEARANCE, reachOf(wall));
    return {
        minX: box.minX - clearance,
        maxX: box.maxX + clearance,
        minY: box.minY - clearance,
        maxY: box.maxY + clearance,
    };
}

/**
 * Visits each pair of candidates whose boxes overlap once, the one further to the left first. A grid of cells about as
 * large as a wall keeps this near linear: sweeping from the left alone meets every wall of a whole column of rooms.
 */
function* forEachOverlap(
    candidates: readonly Candidate[],
    pace: Pace,
    visit: (first: Candidate, second: Candidate) => void,
): InParts<void> {
    const count = candidates.length;
    if (count < 2) return;
    let left = Infinity;
    let top = Infinity;
    let right = -Infinity;
    let bottom = -Infinity;
    let sizes = 0;
    for (let boxIndex = 0; boxIndex < candidates.length; boxIndex++) {
        const box = candidates[boxIndex];
        left = Math.min(left, box.minX);
        top = Math.min(top, box.minY);
        right = Math.max(right, box.maxX);
        bottom = Math.max(bottom, box.maxY);
        sizes += Math.max(box.maxX - box.minX, box.maxY - box.minY);
    }
    const size = Math.max(sizes / count, 1);
    const columns = Math.floor((right - left) / size) + 1;
    const rows = Math.floor((bottom - top) / size) + 1;
    if (!(columns * rows <= MOST_CELLS_EACH * count)) return yield* sweepFromLeft(candidates, pace, visit);

    // The first column and row of each box, by its place among the candidates.
    const firstColumn = new Int32Array(count);
    const firstRow = new Int32Array(count);
    const cells: number[][] = new Array(columns * rows);
    // The cells that hold a box, to be visited in the order of their keys.
    const filled: number[] = [];
    const large: number[] = [];
    for (let place = 0; place < count; place++) {
        const box = candidates[place];
        const c0 = Math.floor((box.minX - left) / size);
        const c1 = Math.floor((box.maxX - left) / size);
        const r0 = Math.floor((box.minY - top) / size);
        const r1 = Math.floor((box.maxY - top) / size);
        firstColumn[place] = c0;
        firstRow[place] = r0;
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > MOST_CELLS) {
            large.push(place);
            continue;
        }
        for (let r = r0; r <= r1; r++)
            for (let c = c0; c <= c1; c++) {
                const key = r * columns + c;
                const cell = cells[key];
                if (cell) cell.push(place);
                else {
                    cells[key] = [place];
                    filled.push(key);
                }
            }
        if (pace.tick()) yield;
    }
    const meet = (a: number, b: number): void => {
        const first = candidates[a];
        const second = candidates[b];
        if (!overlaps(first, second)) return;
        if (first.minX <= second.minX) visit(first, second);
        else visit(second, first);
    };
    filled.sort((a, b) => a - b);
    for (let keyIndex = 0; keyIndex < filled.length; keyIndex++) {
        const key = filled[keyIndex];
        const cell = cells[key];
        for (let i = 0; i < cell.length; i++) {
            for (let j = i + 1; j < cell.length; j++) {
                const a = cell[i];
                const b = cell[j];
                // Only in the first cell that both boxes cover.
                const shared = Math.max(firstRow[a], firstRow[b]) * columns + Math.max(firstColumn[a], firstColumn[b]);
                if (shared === key) meet(a, b);
            }
        }
        if (pace.tick(cell.length)) yield;
    }
    // Each large box meets every small one, and each large one before it.
    const isLarge = new Uint8Array(count);
    for (let placeIndex = 0; placeIndex < large.length; placeIndex++) {
        const place = large[placeIndex];
        for (let other = 0; other < count; other++) if (!isLarge[other] && other !== place) meet(place, other);
        isLarge[place] = 1;
        if (pace.tick(count / 8)) yield;
    }
}

function* sweepFromLeft(
    candidates: readonly Candidate[],
    pace: Pace,
    visit: (first: Candidate, second: Candidate) => void,
): InParts<void> {
    const fromLeft = candidates.slice().sort((a, b) => a.minX - b.minX);
    for (let place = 0; place < fromLeft.length; place++) {
        const first = fromLeft[place];
        let next = place + 1;
        for (; next < fromLeft.length && fromLeft[next].minX <= first.maxX; next++) {
            const second = fromLeft[next];
            if (second.minY <= first.maxY && first.minY <= second.maxY) visit(first, second);
        }
        if (pace.tick(1 + (next - place) / 8)) yield;
    }
}

function candidateOf(wall: Wall): Candidate {
    const { axis } = edgeOf(wall);
    const points = axisPoints(axis);
    return {
        wall,
        axis,
        points,
        cuts: [],
        ends: [axis.start, axis.end],
        isFree: [true, true],
        ...boxAround(wall, points),
    };
}

/** How far from its axis the ends of others join the wall: its body, and the gap before its face. */
function reachOf(wall: Wall): number {
    return Math.min(wall.thickness / 2, MOST_REACH) + FACE_GAP;
}

function* markFreeEnds(candidates: readonly Candidate[], pace: Pace): InParts<void> {
    const ends = new PointIndex<{ point: Vec2; count: number }>(JOIN_TOLERANCE);
    const entryAt = (point: Vec2) => ends.find(point) ?? ends.add({ point, count: 0 });
    for (let candidateIndex = 0; candidateIndex < candidates.length; candidateIndex++) {
        const { axis } = candidates[candidateIndex];
        entryAt(axis.start).count++;
        entryAt(axis.end).count++;
        if (pace.tick()) yield;
    }
    for (let candidateIndex = 0; candidateIndex < candidates.length; candidateIndex++) {
        const candidate = candidates[candidateIndex];
        candidate.isFree[0] = entryAt(candidate.axis.start).count === 1;
        candidate.isFree[1] = entryAt(candidate.axis.end).count === 1;
        if (pace.tick()) yield;
    }
}

function isAtEnd({ axis }: Edge, point: Vec2, tolerance: number): boolean {
    return isNear(axis.start, point, tolerance) || isNear(axis.end, point, tolerance);
}

function findCuts(first: Candidate, second: Candidate): void {
    reachInto(first, second);
    reachInto(second, first);
    cutAtEnds(first, second);
    cutAtEnds(second, first);
    if (isSameAxis(first.axis, second.axis)) return;
    for (let a = 1; a < first.points.length; a++) {
        for (let b = 1; b < second.points.length; b++) {
            const crossing = meetSegments(first.points[a - 1], first.points[a], second.points[b - 1], second.points[b]);
            if (!crossing || isAtEnd(first, crossing, END_CLEARANCE) || isAtEnd(second, crossing, END_CLEARANCE))
                continue;
            first.cuts.push(crossing);
            second.cuts.push(crossing);
        }
    }
}

/** Cuts the host where the other's ends stop on its axis, unless they were carried on to an axis already. */
function cutAtEnds(host: Candidate, other: Candidate): void {
    if (other.ends[0] === other.axis.start) cutAtEnd(host, other.axis.start);
    if (other.ends[1] === other.axis.end) cutAtEnd(host, other.axis.end);
}

function cutAtEnd(host: Candidate, end: Vec2): void {
    const isInBox = end.x >= host.minX && end.x <= host.maxX && end.y >= host.minY && end.y <= host.maxY;
    if (isInBox && !isAtEnd(host, end, JOIN_TOLERANCE) && host.axis.distanceTo(end) <= END_CLEARANCE)
        host.cuts.push(end);
}

/**
 * A free end of a straight wall that stops inside the body of another, or just short of its face, runs on to that
 * other's axis, as the wall looks to run into the other: the plan then has the junction that the designer sees. Pointer drawing puts such
 * ends on the axis already; a file may not.
 */
function reachInto(wall: Candidate, host: Candidate): void {
    if (wall.axis.isArc || wall === host) return;
    const reach = reachOf(host.wall);
    for (let index = 0; index < 2; index++) {
        const place = index as 0 | 1;
        const end = wall.ends[place];
        if (!wall.isFree[place] || end !== (place === 0 ? wall.axis.start : wall.axis.end)) continue;
        const away = host.axis.distanceTo(end);
        // An end near enough the axis to be on it needs no carrying; one a little off it would bend the host.
        if (away <= JOIN_TOLERANCE || away > reach || isAtEnd(host, end, JOIN_TOLERANCE)) continue;
        const outwards = wall.axis.directionAt(place === 0 ? 0 : wall.axis.length);
        const far = step(end, outwards, place === 0 ? -2 * reach : 2 * reach);
        let met: Vec2 | undefined;
        for (let a = 1; a < host.points.length; a++) {
            const crossing = meetSegments(end, far, host.points[a - 1], host.points[a]);
            if (crossing && (!met || distance(end, crossing) < distance(end, met))) met = crossing;
        }
        if (!met) continue;
        const on = met;
        const hostEnd = [host.axis.start, host.axis.end].find((point) => isNear(point, on, END_CLEARANCE));
        if (!hostEnd) host.cuts.push(on);
        wall.ends[place] = hostEnd ?? on;
    }
}

function piecesOf(candidate: Candidate): Edge[] {
    const { wall, cuts, ends } = candidate;
    const isCarried = ends[0] !== candidate.axis.start || ends[1] !== candidate.axis.end;
    if (cuts.length === 0 && !isCarried) return [candidate];
    // Only a straight wall is carried on.
    const axis = isCarried ? new Curve(ends[0], ends[1], 0) : candidate.axis;
    if (cuts.length === 0) return [{ wall, axis }];
    const stops = [axis.start, ...cuts, axis.end]
        .map((point) => ({ point, station: axis.stationOf(point) }))
        .sort((a, b) => a.station - b.station);
    return stops.slice(1).map((to, place) => {
        const from = stops[place];
        return { wall, axis: new Curve(from.point, to.point, axis.bulgeOver(to.station - from.station)) };
    });
}

function isSameAxis(a: Curve, b: Curve): boolean {
    const joins = (first: Vec2, last: Vec2) =>
        isNear(a.start, first, JOIN_TOLERANCE) && isNear(a.end, last, JOIN_TOLERANCE);
    return (joins(b.start, b.end) || joins(b.end, b.start)) && isNear(a.middle(), b.middle(), END_CLEARANCE);
}

/** Of two edges in one place, the thicker stays. */
function* withoutDoubles(edges: readonly Edge[], pace: Pace): InParts<Edge[]> {
    const middles = new PointIndex<{ point: Vec2; place: number }>(END_CLEARANCE);
    const kept: Edge[] = [];
    for (let edgeIndex = 0; edgeIndex < edges.length; edgeIndex++) {
        const edge = edges[edgeIndex];
        const point = edge.axis.middle();
        const other = middles.find(point);
        if (!other || !isSameAxis(kept[other.place].axis, edge.axis))
            middles.add({ point, place: kept.push(edge) - 1 });
        else if (edge.wall.thickness > kept[other.place].wall.thickness) kept[other.place] = edge;
        if (pace.tick()) yield;
    }
    return kept;
}
