import { isModest } from "../document/values";
import { signedArea, triangulate } from "./polygon";
import type { Mesh } from "./meshBuilder";
import type { Vec2 } from "./vec2";
import { extent } from "./lists";
import { readJson } from "../document/json";

/** Texture coordinates count metres, as on every other surface. */
const CENTIMETRES_PER_UV = 100;
/** Path points closer than this, in centimetres, are one point. */
const SAME_POINT = 1e-3;
/** A corner sharper than this would throw its mitre far out; it is cut at this length instead. */
const LONGEST_MITRE = 4;
/** A path this far above its element runs under a ceiling: its profile hangs down from there. */
const HANGING_HEIGHT = 1;

export type Vec3 = readonly [number, number, number];

/**
 * A moulding's profile, as its file gives it: a JSON object whose "points" are [depth, height] pairs in centimetres,
 * the depth measured from the wall into the room and the height up from the line. Nothing when the text is no such
 * profile, or when a number is past what any home holds: the sweep would make every vertex infinite.
 */
export function parseProfile(text: string): Vec2[] | undefined {
    let parsed: unknown;
    try {
        parsed = readJson(text);
    } catch {
        return undefined;
    }
    const points = (parsed as { points?: unknown } | null)?.points;
    if (!Array.isArray(points) || points.length < 3) return undefined;
    const profile: Vec2[] = [];
    for (let pointIndex = 0; pointIndex < points.length; pointIndex++) {
        const point = points[pointIndex];
        if (!Array.isArray(point) || point.length !== 2 || !point.every(isModest)) return undefined;
        profile.push({ x: point[0] as number, y: point[1] as number });
    }
    return Math.abs(signedArea(profile)) > 0 ? profile : undefined;
}

/** The depth and the height of a profile. */
export function profileSize(profile: readonly Vec2[]): Vec2 {
    const xs = extent(profile.map((point) => point.x));
    const ys = extent(profile.map((point) => point.y));
    return { x: xs.max - Math.min(0, xs.min), y: ys.max - Math.min(0, ys.min) };
}

const minus = (a: Vec3, b: Vec3): Vec3 => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
const dot3 = (a: Vec3, b: Vec3): number => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
const cross3 = (a: Vec3, b: Vec3): Vec3 => [
    a[1] * b[2] - a[2] * b[1],
    a[2] * b[0] - a[0] * b[2],
    a[0] * b[1] - a[1] * b[0],
];

function unit(x: number, y: number): Vec2 {
    const length = Math.hypot(x, y);
    return length > 0 ? { x: x / length, y: y / length } : { x: 0, y: 0 };
}

/** The corners of the path without repeats; closed when it ends where it began. */
function cornersOf(path: readonly Vec3[]): { corners: Vec3[]; closed: boolean } {
    const corners: Vec3[] = [];
    for (let pointIndex = 0; pointIndex < path.length; pointIndex++) {
        const point = path[pointIndex];
        const last = corners[corners.length - 1];
        if (!last || Math.hypot(point[0] - last[0], point[1] - last[1]) > SAME_POINT) corners.push(point);
    }
    const first = corners[0];
    const last = corners[corners.length - 1];
    const closed = corners.length > 2 && Math.hypot(first[0] - last[0], first[1] - last[1]) <= SAME_POINT;
    if (closed) corners.pop();
    return { corners, closed };
}

/** A mesh that grows a vertex and a triangle at a time. */
interface MeshWriter {
    /** Adds a vertex at a position in centimetres, its texture coordinates in centimetres too; its index. */
    vertex(position: Vec3, normal: Vec3, u: number, v: number): number;
    /** Adds a triangle wound so that it faces along the normal. */
    triangle(a: number, b: number, c: number, normal: Vec3): void;
    vertexCount(): number;
    finished(): Mesh;
}

function meshWriter(): MeshWriter {
    const mesh = { positions: [] as number[], normals: [] as number[], uvs: [] as number[], triangles: [] as number[] };
    const at = (index: number): Vec3 => mesh.positions.slice(3 * index, 3 * index + 3) as unknown as Vec3;
    return {
        vertex(position, normal, u, v) {
            mesh.positions.push(position[0], position[1], position[2]);
            mesh.normals.push(normal[0], normal[1], normal[2]);
            mesh.uvs.push(u / CENTIMETRES_PER_UV, v / CENTIMETRES_PER_UV);
            return mesh.positions.length / 3 - 1;
        },
        triangle(a, b, c, normal) {
            // A triangle faces towards (c - a) x (b - a).
            const facing = cross3(minus(at(c), at(a)), minus(at(b), at(a)));
            if (dot3(facing, normal) >= 0) mesh.triangles.push(a, b, c);
            else mesh.triangles.push(a, c, b);
        },
        vertexCount: () => mesh.positions.length / 3,
        finished: () => ({
            positions: Float64Array.from(mesh.positions),
            normals: Float32Array.from(mesh.normals),
            uvs: Float32Array.from(mesh.uvs),
            triangles: Int32Array.from(mesh.triangles),
            groups: new Int32Array(mesh.triangles.length / 3),
        }),
    };
}

/** The way a profile is swept along: its corners, its segments, and where a point of the profile lies at a corner. */
interface Way {
    corners: readonly Vec3[];
    closed: boolean;
    segmentCount: number;
    /** The unit direction to the right of a segment, into the room. */
    inward(segment: number): Vec2;
    /** A profile point, [depth, height], placed at a corner along its mitre. */
    place(corner: number, point: Vec2): Vec3;
}

function wayOf(corners: readonly Vec3[], closed: boolean): Way {
    const segmentCount = closed ? corners.length : corners.length - 1;
    const inward = (index: number): Vec2 => {
        const from = corners[index % corners.length];
        const to = corners[(index + 1) % corners.length];
        const along = unit(to[0] - from[0], to[1] - from[1]);
        return { x: along.y, y: -along.x };
    };
    // At each corner the direction and length that a unit of depth takes, so that neighbouring pieces meet.
    const mitres: Vec2[] = corners.map((_, index) => {
        const before = index > 0 || closed ? inward((index + segmentCount - 1) % segmentCount) : inward(0);
        const after = index < segmentCount || closed ? inward(Math.min(index, segmentCount - 1)) : before;
        const half = unit(before.x + after.x, before.y + after.y);
        const cosine = half.x * after.x + half.y * after.y;
        const length = Math.min(cosine > 0 ? 1 / cosine : LONGEST_MITRE, LONGEST_MITRE);
        return { x: half.x * length, y: half.y * length };
    });
    const place = (corner: number, point: Vec2): Vec3 => {
        const base = corners[corner % corners.length];
        const mitre = mitres[corner % corners.length];
        return [base[0] + mitre.x * point.x, base[1] + mitre.y * point.x, base[2] + point.y];
    };
    return { corners, closed, segmentCount, inward, place };
}

/** A quad for each edge of the shape along each segment, its texture running along the way and round the shape. */
function sweepSides(writer: MeshWriter, shape: readonly Vec2[], way: Way): void {
    let travelled = 0;
    for (let segment = 0; segment < way.segmentCount; segment++) {
        const from = way.corners[segment];
        const to = way.corners[(segment + 1) % way.corners.length];
        const length = Math.hypot(to[0] - from[0], to[1] - from[1]);
        const side = way.inward(segment);
        let around = 0;
        for (let edge = 0; edge < shape.length; edge++) {
            const p = shape[edge];
            const q = shape[(edge + 1) % shape.length];
            const out = unit(q.y - p.y, -(q.x - p.x));
            const normal: Vec3 = [side.x * out.x, side.y * out.x, out.y];
            const step = Math.hypot(q.x - p.x, q.y - p.y);
            const a = writer.vertex(way.place(segment, p), normal, travelled, around);
            const b = writer.vertex(way.place(segment, q), normal, travelled, around + step);
            const c = writer.vertex(way.place(segment + 1, p), normal, travelled + length, around);
            const d = writer.vertex(way.place(segment + 1, q), normal, travelled + length, around + step);
            writer.triangle(a, b, c, normal);
            writer.triangle(b, d, c, normal);
            around += step;
        }
        travelled += length;
    }
}

/** Closes both ends of an open way with the shape, facing along the way out of it. */
function capEnds(writer: MeshWriter, shape: readonly Vec2[], way: Way): void {
    const { triangles } = triangulate({ outer: shape, holes: [] });
    const ends: [number, number][] = [
        [0, -1],
        [way.corners.length - 1, 1],
    ];
    for (const [corner, sign] of ends) {
        const segment = corner === 0 ? 0 : way.segmentCount - 1;
        const from = way.corners[segment];
        const to = way.corners[segment + 1];
        const along = unit(to[0] - from[0], to[1] - from[1]);
        const normal: Vec3 = [along.x * sign, along.y * sign, 0];
        const first = writer.vertexCount();
        for (let pointIndex = 0; pointIndex < shape.length; pointIndex++) {
            const point = shape[pointIndex];
            writer.vertex(way.place(corner, point), normal, point.x, point.y);
        }
        for (let index = 0; index < triangles.length; index += 3)
            writer.triangle(
                first + triangles[index],
                first + triangles[index + 1],
                first + triangles[index + 2],
                normal,
            );
    }
}

/**
 * Sweeps the profile along the path, its depth to the right of the way, which is the inside of a room whose boundary
 * the plan gives clockwise. Corners are mitred; an open path is capped at both ends. Normals face out of the profile.
 */
export function sweepProfile(profile: readonly Vec2[], path: readonly Vec3[]): Mesh {
    const writer = meshWriter();
    const { corners, closed } = cornersOf(path);
    if (corners.length < 2 || profile.length < 3) return writer.finished();
    const hanging = corners[0][2] > HANGING_HEIGHT;
    const shape = hanging ? profile.map((point) => ({ x: point.x, y: -point.y })) : profile.slice();
    if (signedArea(shape) < 0) shape.reverse();
    const way = wayOf(corners, closed);
    sweepSides(writer, shape, way);
    if (!closed) capEnds(writer, shape, way);
    return writer.finished();
}
