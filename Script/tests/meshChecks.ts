import type { Mesh } from "../src/geometry/meshBuilder";

type V = [number, number, number];
const corner = (values: ArrayLike<number>, index: number): V => [
    values[3 * index],
    values[3 * index + 1],
    values[3 * index + 2],
];
const minus = (a: V, b: V): V => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
const crossed = (a: V, b: V): V => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
const dotted = (a: V, b: V) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];

/** Twice the volume that the mesh encloses, by the divergence theorem; it is only right for a closed mesh. */
export function enclosedVolume({ positions, triangles }: Mesh): number {
    let sum = 0;
    for (let index = 0; index < triangles.length; index += 3) {
        const [a, b, c] = [0, 1, 2].map((k) => corner(positions, triangles[index + k]));
        // Faces look towards (c - a) x (b - a).
        sum += dotted(a, crossed(minus(c, a), minus(b, a)));
    }
    return sum / 6;
}

export function bounds({ positions }: Pick<Mesh, "positions">) {
    const low = [Infinity, Infinity, Infinity];
    const high = [-Infinity, -Infinity, -Infinity];
    for (let index = 0; index < positions.length; index++) {
        low[index % 3] = Math.min(low[index % 3], positions[index]);
        high[index % 3] = Math.max(high[index % 3], positions[index]);
    }
    return { low, high };
}
