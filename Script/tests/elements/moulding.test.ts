import assert from "node:assert/strict";
import { test } from "node:test";
import { parseProfile, profileSize, sweepProfile, type Vec3 } from "../../src/geometry/moulding";
import type { Mesh } from "../../src/geometry/meshBuilder";

// A skirting 2 deep and 10 high, with a sloped top.
const SKIRTING = JSON.stringify({
    points: [
        [0, 0],
        [2, 0],
        [2, 8],
        [1, 10],
        [0, 10],
    ],
});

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
function enclosedVolume({ positions, triangles }: Mesh): number {
    let sum = 0;
    for (let index = 0; index < triangles.length; index += 3) {
        const [a, b, c] = [0, 1, 2].map((k) => corner(positions, triangles[index + k]));
        // Faces look towards (c - a) x (b - a).
        sum += dotted(a, crossed(minus(c, a), minus(b, a)));
    }
    return sum / 6;
}

function bounds({ positions }: Mesh) {
    const low = [Infinity, Infinity, Infinity];
    const high = [-Infinity, -Infinity, -Infinity];
    for (let index = 0; index < positions.length; index++) {
        low[index % 3] = Math.min(low[index % 3], positions[index]);
        high[index % 3] = Math.max(high[index % 3], positions[index]);
    }
    return { low, high };
}

test("a profile is read from its file, and anything else is no profile", () => {
    const profile = parseProfile(SKIRTING)!;
    assert.deepEqual(profileSize(profile), { x: 2, y: 10 });
    for (const bad of [
        "",
        "{}",
        "[1,2]",
        JSON.stringify({
            points: [
                [0, 0],
                [1, 1],
            ],
        }),
        '{"points":[[0,0],[1,"x"],[1,1]]}',
    ])
        assert.equal(parseProfile(bad), undefined, bad);
});

test("a straight run is a closed solid of the profile's area times its length", () => {
    const area = 2 * 8 + 1 * 2 + 0.5 * 1 * 2;
    const mesh = sweepProfile(parseProfile(SKIRTING)!, [
        [0, 0, 0],
        [100, 0, 0],
    ]);
    assert.ok(Math.abs(enclosedVolume(mesh) - area * 100) < 1e-6, "caps close it and every face looks out");
    const { low, high } = bounds(mesh);
    assert.deepEqual([low[2], high[2]], [0, 10], "it stands on its line");
    assert.deepEqual([low[1], high[1]], [-2, 0], "its depth lies to the right of its way");
});

test("round a room the corners are mitred and the loop is closed without caps", () => {
    const room: Vec3[] = [
        [0, 0, 0],
        [0, 300, 0],
        [400, 300, 0],
        [400, 0, 0],
        [0, 0, 0],
    ];
    const mesh = sweepProfile(parseProfile(SKIRTING)!, room);
    const { low, high } = bounds(mesh);
    assert.deepEqual([low[0], high[0], low[1], high[1]], [0, 400, 0, 300], "it keeps inside the room");
    // A mitred frame holds the profile's area times the length of the loop through the profile's centroid.
    const area = 19;
    const centroidDepth = (16 + 7 / 3) / area;
    const expected = area * (2 * (400 + 300) - 8 * centroidDepth);
    assert.ok(Math.abs(enclosedVolume(mesh) - expected) < 1e-6, `${enclosedVolume(mesh)} against ${expected}`);
});

test("under a ceiling the profile hangs down from its line", () => {
    const mesh = sweepProfile(parseProfile(SKIRTING)!, [
        [0, 0, 270],
        [100, 0, 270],
    ]);
    const { low, high } = bounds(mesh);
    assert.deepEqual([low[2], high[2]], [260, 270]);
    assert.ok(enclosedVolume(mesh) > 0, "mirrored, its faces still look out");
});
