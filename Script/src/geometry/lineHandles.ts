import type { Vec3 } from "./moulding";

// The handles by which a moulding's path is reshaped in 3D: one at each corner and one in the middle of each piece,
// in path order, so that even indices are corners and odd ones middles.

/** Ends this near, squared, make a closed path. */
const CLOSED_SQUARED = 1;

export interface LinePath {
    corners: Vec3[];
    closed: boolean;
}

/** The corners of a path of joined curves; a closed one does not repeat its first corner at the end. */
export function pathCorners(ends: readonly { start: Vec3; end: Vec3 }[]): LinePath {
    if (ends.length === 0) return { corners: [], closed: false };
    const corners = [ends[0].start, ...ends.map(({ end }) => end)];
    const [first, last] = [corners[0], corners[corners.length - 1]];
    const gap = [0, 1, 2].reduce((sum, axis) => sum + (last[axis] - first[axis]) ** 2, 0);
    const closed = ends.length >= 2 && gap < CLOSED_SQUARED;
    if (closed) corners.pop();
    return { corners, closed };
}

const middle = (a: Vec3, b: Vec3): Vec3 => [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2];

export function handlesOf({ corners, closed }: LinePath): Vec3[] {
    const handles: Vec3[] = [];
    corners.forEach((corner, index) => {
        handles.push(corner);
        const next = corners[index + 1] ?? (closed && corners.length > 1 ? corners[0] : undefined);
        if (next) handles.push(middle(corner, next));
    });
    return handles;
}

/** Moves a corner, or both ends of a piece for a middle handle. Indices outside the handles change nothing. */
export function moveHandle({ corners, closed }: LinePath, index: number, offset: Vec3): LinePath {
    const moved: [number, number, number][] = corners.map((corner) => [corner[0], corner[1], corner[2]]);
    const shift = (at: number) => {
        const corner = moved[at];
        if (corner) for (const axis of [0, 1, 2]) corner[axis] += offset[axis];
    };
    if (Number.isInteger(index) && index >= 0) {
        const first = Math.floor(index / 2);
        if (index % 2 === 0) shift(first);
        else if (first + 1 < moved.length) [first, first + 1].forEach(shift);
        else if (closed && moved.length > 1 && first < moved.length) [first, 0].forEach(shift);
    }
    return { corners: moved, closed };
}
