import assert from "node:assert/strict";
import { test } from "node:test";
import { parseProfile, profileSize, sweepProfile, type Vec3 } from "../../src/geometry/moulding";
import { pathOf } from "../../src/channels/mouldings";
import { bounds, enclosedVolume } from "../meshChecks";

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
        '{"points":[[0,0],[1e300,0],[0,1e300]]}',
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

test("along an arc the moulding follows the curve, not its chord", () => {
    const radius = 100;
    const straight = {
        Start: { X: -100, Y: -50, Z: 0 },
        End: { X: 0, Y: 0, Z: 0 },
        bArc: false,
        ArcBul: 0,
        ArcPointList: [],
    };
    // A half circle that swells to the left of its way, through (100, 100).
    const half = { Start: { X: 0, Y: 0, Z: 0 }, End: { X: 200, Y: 0, Z: 0 }, bArc: true, ArcBul: 1, ArcPointList: [] };
    const path = pathOf([straight, half]);
    assert.deepEqual(path[0], [-100, -50, 0]);
    assert.deepEqual(path[path.length - 1], [200, 0, 0]);

    const mesh = sweepProfile(parseProfile(SKIRTING)!, pathOf([half]));
    const { high } = bounds(mesh);
    // Its chords stray from the arc by no more than the plan's do.
    assert.ok(high[1] > radius - 0.2 && high[1] <= radius, `it reaches the top of the arc, ${high[1]}`);
    for (let index = 0; index < mesh.positions.length; index += 3) {
        const out = Math.hypot(mesh.positions[index] - 100, mesh.positions[index + 1]);
        assert.ok(out <= radius + 1e-6 && out >= radius - 2.01, `every point lies in the band of its depth, ${out}`);
    }
    assert.ok(enclosedVolume(mesh) > 0);
});
