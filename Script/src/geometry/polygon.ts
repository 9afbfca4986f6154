import earcut from "earcut";
import polylabel from "polylabel";
import { cross, distance, dot, isNear, meetSegments, subtract, type Vec2 } from "./vec2";
import { pushAll } from "./lists";

/** A closed outline; the first point is not repeated. */
export type Ring = readonly Vec2[];

export interface Polygon {
    readonly outer: Ring;
    readonly holes: readonly Ring[];
}

/** Points closer than this, in centimetres, are one point of an outline. */
const SAME_POINT = 1e-3;

/** Calls `visit` with each edge of a ring, the closing one first. */
export function forEachEdge(ring: Ring, visit: (from: Vec2, to: Vec2) => void): void {
    let from = ring[ring.length - 1];
    for (let index = 0; index < ring.length; index++) {
        visit(from, ring[index]);
        from = ring[index];
    }
}

/** Positive when the inside lies to the left of the edges. */
export function signedArea(ring: Ring): number {
    let twice = 0;
    forEachEdge(ring, (from, to) => (twice += cross(from, to)));
    return twice / 2;
}

export function polygonArea(polygon: Polygon): number {
    return polygon.holes.reduce((area, hole) => area - Math.abs(signedArea(hole)), Math.abs(signedArea(polygon.outer)));
}

export function ringContains(ring: Ring, point: Vec2): boolean {
    let inside = false;
    forEachEdge(ring, (from, to) => {
        const straddles = from.y > point.y !== to.y > point.y;
        if (straddles && point.x < from.x + ((point.y - from.y) / (to.y - from.y)) * (to.x - from.x)) inside = !inside;
    });
    return inside;
}

/** Whether `middle` adds nothing to the way from `before` to `after`. */
export function liesOnTheWay(before: Vec2, middle: Vec2, after: Vec2): boolean {
    const arriving = subtract(middle, before);
    const leaving = subtract(after, middle);
    return Math.abs(cross(arriving, leaving)) <= SAME_POINT * distance(before, after) && dot(arriving, leaving) >= 0;
}

/** Without repeated points, and without points in the middle of a straight edge. */
export function simplified(ring: Ring): Vec2[] {
    const distinct = ring.filter((point, index) => !isNear(point, ring[(index + 1) % ring.length], SAME_POINT));
    const count = distinct.length;
    return distinct.filter(
        (point, index) => !liesOnTheWay(distinct[(index + count - 1) % count], point, distinct[(index + 1) % count]),
    );
}

/** Where a ring crosses itself, keeps the part that runs the wanted way (1 or -1) with the larger area. */
export function withoutLoops(ring: Ring, orientation: number): Ring {
    const count = ring.length;
    for (let first = 0; first < count - 2; first++) {
        for (let second = first + 2; second < (first === 0 ? count - 1 : count); second++) {
            const crossing = meetSegments(ring[first], ring[first + 1], ring[second], ring[(second + 1) % count]);
            if (!crossing) continue;
            const loop = ring.slice(first + 1, second + 1).concat([crossing]);
            const rest = ring.slice(0, first + 1).concat([crossing], ring.slice(second + 1));
            const kept = signedArea(loop) * orientation > signedArea(rest) * orientation ? loop : rest;
            return withoutLoops(simplified(kept), orientation);
        }
    }
    return ring;
}

/** The points of the outer ring and then of the holes, and index triples into them of either winding. */
export function triangulate(polygon: Polygon): { points: Vec2[]; triangles: number[] } {
    const points = polygon.outer.slice();
    const holeStarts: number[] = [];
    for (let holeIndex = 0; holeIndex < polygon.holes.length; holeIndex++) {
        const hole = polygon.holes[holeIndex];
        holeStarts.push(points.length);
        pushAll(points, hole);
    }
    const coordinates: number[] = [];
    for (let pointIndex = 0; pointIndex < points.length; pointIndex++) {
        const point = points[pointIndex];
        coordinates.push(point.x, point.y);
    }
    return { points, triangles: earcut(coordinates, holeStarts) };
}

/** A point well inside the polygon, for its label. */
export function labelPoint(polygon: Polygon): Vec2 {
    const { outer, holes } = polygon;
    if (holes.length === 0 && isConvex(outer)) return centroid(outer);
    const precision = Math.sqrt(Math.abs(signedArea(outer))) / 40;
    const rings = [outer, ...holes].map((ring) => ring.map((point): [number, number] => [point.x, point.y]));
    const [x, y] = polylabel(rings, precision);
    return { x, y };
}

function isConvex(ring: Ring): boolean {
    const orientation = signedArea(ring);
    return ring.every((point, index) => {
        const next = ring[(index + 1) % ring.length];
        return cross(subtract(next, point), subtract(ring[(index + 2) % ring.length], next)) * orientation >= 0;
    });
}

function centroid(ring: Ring): Vec2 {
    let x = 0;
    let y = 0;
    forEachEdge(ring, (from, to) => {
        x += (from.x + to.x) * cross(from, to);
        y += (from.y + to.y) * cross(from, to);
    });
    const weight = 6 * signedArea(ring);
    return { x: x / weight, y: y / weight };
}
