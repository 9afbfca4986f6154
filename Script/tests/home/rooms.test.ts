import assert from "node:assert/strict";
import { test } from "node:test";
import { polygonArea, ringContains, signedArea, labelPoint } from "../../src/geometry/polygon";
import { distance } from "../../src/geometry/vec2";
import { History } from "../../src/home/history";
import { findFaces } from "../../src/home/plan/faces";
import { outlinesOf, planDrawing } from "../../src/home/plan/outline";
import type { Wall } from "../../src/home/plan/plan";
import { PlanEditor, type RoomChanges } from "../../src/home/planEditor";
import { Storey } from "../../src/home/storeys";
import { box, newId, planOf, ring, wall } from "./drawing";

const room = (): Wall[] => box(0, 0, 400, 300);
const ROOM_AREA = 380 * 280;
/** The part of a circle that lies beyond a chord at this distance from its centre. */
const segment = (radius: number, chord: number) =>
    radius ** 2 * Math.acos(chord / radius) - chord * Math.sqrt(radius ** 2 - chord ** 2);

const AREAS: [string, Wall[], number[], tolerance?: number][] = [
    ["a box", room(), [ROOM_AREA]],
    ["an open chain", room().slice(1), []],
    ["T-junctions on uncut walls", [...room(), wall([100, 0], [100, 300])], [80 * 280, 280 * 280]],
    ["crossings", [...room(), wall([200, -50], [200, 350]), wall([-50, 150], [450, 150])], Array(4).fill(180 * 130)],
    ["a room in a room", [...room(), ...box(100, 100, 200, 200)], [80 * 80, ROOM_AREA - 120 * 120]],
    [
        "three rooms in one another",
        [...room(), ...box(50, 50, 250, 250), ...box(100, 100, 200, 200)],
        [6400, 18000, 58000],
    ],
    [
        "an inner room tied to the outer",
        [...room(), ...box(100, 100, 200, 200), wall([0, 150], [100, 150])],
        [6400, ROOM_AREA - 14400 - 1600],
    ],
    ["a dangling wall", [...room(), wall([200, 0], [200, 110])], [ROOM_AREA - 2000]],
    ["a free wall", [...room(), wall([100, 100], [200, 100])], [ROOM_AREA - 2000]],
    ["a wall drawn twice, the thicker holding", [...room(), wall([400, 0], [0, 0], { thickness: 40 })], [380 * 270]],
    ["a stretch drawn twice", [...room(), wall([100, 0], [600, 0])], [ROOM_AREA]],
    [
        "a step in thickness",
        [wall([0, 0], [200, 0], { thickness: 40 }), wall([200, 0], [400, 0]), ...room().slice(1)],
        [ROOM_AREA - 1900],
    ],
    [
        "a step between walls nearly in line",
        [wall([0, 0], [200, 0.2], { thickness: 40 }), wall([200, 0.2], [400, 0]), ...room().slice(1)],
        [ROOM_AREA - 1940],
        5,
    ],
    ["a very short wall at a corner", ring([0, 0], [397, 0], [400, 3], [400, 300], [0, 300]), [ROOM_AREA]],
    [
        "a long wall across a row of small rooms",
        [
            ...Array.from({ length: 20 }, (_, place) => box(100 * place, 0, 100 * place + 100, 100)).flat(),
            wall([-50, 50], [2050, 50]),
        ],
        Array(40).fill(80 * 30),
    ],
    // A file may hold an end that stops short of the wall it runs to, inside that wall's body or a few millimetres short
    // of its face (at 10): it joins that wall.
    ...[0.5, 0.6, 5, 9.9, 10, 10.5].map((short): (typeof AREAS)[number] => [
        `a partition that stops ${short} cm short of the wall it runs to`,
        [...room(), wall([200, 300], [200, short])],
        [180 * 280, 180 * 280],
    ]),
    [
        "a partition short of the walls at both its ends",
        [...room(), wall([200, 295], [200, 3])],
        [180 * 280, 180 * 280],
    ],
    [
        "two partitions that stop short",
        [...room(), wall([150, 300], [150, 5]), wall([250, 7], [250, 300])],
        [80 * 280, 130 * 280, 130 * 280],
    ],
    ...[0.5, 0.6, 5, 10, 10.5].map((short): (typeof AREAS)[number] => [
        `a box whose last wall stops ${short} cm short of its first`,
        [wall([0, 0], [400, 0]), wall([400, 0], [400, 300]), wall([400, 300], [0, 300]), wall([0, 300], [0, short])],
        [ROOM_AREA],
    ]),
    ["a partition that stops well short of a wall", [...room(), wall([200, 300], [200, 15])], [ROOM_AREA - 275 * 20]],
    ["a gap too narrow for a floor", box(0, 0, 300, 15), []],
    ["a speck", box(0, 0, 4, 4), []],
    ["a wall of no length", [...room(), wall([0, 0], [0, 0]), wall([50, 50], [50, 50])], [ROOM_AREA]],
    [
        "a round room",
        [wall([0, 0], [400, 0], { bulge: 1 }), wall([400, 0], [0, 0], { bulge: 1 })],
        [Math.PI * 190 ** 2],
        150,
    ],
    ["an apse behind a wall", [...room(), wall([0, 0], [400, 0], { bulge: -1 })], [segment(190, 10), ROOM_AREA], 100],
    [
        "a wall across an arc",
        [wall([0, 0], [400, 0], { bulge: 1 }), wall([-50, 100], [450, 100])],
        [segment(190, 110)],
        100,
    ],
];

for (const [name, walls, expected, tolerance = 1e-6] of AREAS) {
    test(`rooms: ${name}`, () => {
        const faces = findFaces(walls);
        const areas = faces.map(polygonArea).sort((a, b) => a - b);
        assert.equal(areas.length, expected.length);
        areas.forEach((area, place) =>
            assert.ok(Math.abs(area - expected[place]) <= tolerance, `${areas} for ${expected}`),
        );
        for (const face of faces) {
            assert.ok(signedArea(face.outer) > 0 && face.holes.every((hole) => signedArea(hole) < 0));
            const label = labelPoint(face);
            assert.ok(ringContains(face.outer, label) && !face.holes.some((hole) => ringContains(hole, label)));
        }
    });
}

test("an arc wall through a room leaves no sliver of a room where it runs along or cuts off another wall", () => {
    const cases: [Wall, number][] = [
        [wall([0, 150], [400, 150], { bulge: -1 }), 2],
        [wall([100, 0], [300, 300], { bulge: 1 }), 2],
        [wall([0, 100], [200, 0], { bulge: -0.5 }), 1],
    ];
    for (const [arc, rooms] of cases) {
        const areas = findFaces([...room(), arc]).map(polygonArea);
        assert.equal(areas.length, rooms, `${areas}`);
        assert.ok(
            areas.every((area) => area >= 1000),
            `${areas}`,
        );
    }
});

test("an outline begins with its four mitred corners, whichever walls are asked for", () => {
    const walls = room();
    const { points } = planDrawing(outlinesOf(walls, [walls[0]])[walls[0].id]!);
    assert.deepEqual(
        points.slice(0, 5).map(({ x, y }) => [x, y]),
        [
            [-10, -10],
            [10, 10],
            [390, 10],
            [410, -10],
            [-10, -10],
        ],
    );
});

test("outlines fill a junction exactly once", () => {
    const walls = [wall([0, 0], [100, 0]), wall([0, 0], [0, 100], { thickness: 40 }), wall([-100, 0], [0, 0])];
    const outlines = outlinesOf(walls);
    const area = walls.reduce((sum, { id }) => sum + Math.abs(signedArea(outlines[id]!.ring())), 0);
    assert.equal(area, 200 * 20 + 90 * 40);
});

test("a sharp corner has no spike", () => {
    const walls = [wall([0, 0], [500, 0]), wall([0, 0], [500, 20])];
    const outlines = outlinesOf(walls);
    for (const { id } of walls)
        for (const point of outlines[id]!.ring()) assert.ok(point.x > -25 && distance(point, { x: 0, y: 0 }) < 510);
});

function editorOf(walls: Wall[]) {
    const history = new History();
    const editor = new PlanEditor(new Storey(270, planOf(walls)), history, newId);
    const commit = (): RoomChanges => {
        let seen!: RoomChanges;
        editor.commit((changes) => (seen = changes));
        return seen;
    };
    return { editor, history, commit, names: () => editor.storey.plan.rooms.map(({ name }) => name) };
}

test("the larger part of a divided room keeps its name, and has it still when the wall goes", () => {
    const { editor, history, commit, names } = editorOf(room());
    const { id } = editor.rooms()[0].room;
    editor.renameRoom(id, "客厅");
    commit();

    const divider = wall([100, 0], [100, 300]);
    assert.deepEqual(editor.putWalls([divider]), [], "a wall that is still being drawn cuts no room");
    assert.deepEqual(
        commit().changed.map(({ room, face }) => [room.name, polygonArea(face)]),
        [
            ["客厅", 280 * 280],
            ["", 80 * 280],
        ],
    );

    const small = editor.rooms()[1].room.id;
    editor.remove(divider.id);
    assert.deepEqual(commit().removed, [small]);
    assert.equal(editor.rooms()[0].room.id, id);

    assert.ok(history.undo());
    assert.deepEqual(names(), ["客厅", ""]);
    assert.ok(history.undo() && history.undo() && !history.undo());
    assert.deepEqual(names(), [""]);
});

test("rooms in a row between two long walls keep their names when one wall between them moves", () => {
    // Far more rooms along each long wall than the most that are weighed against every face along it.
    const count = 60;
    const walls = [wall([-50, 0], [100 * count + 50, 0]), wall([-50, 300], [100 * count + 50, 300])];
    for (let place = 0; place <= count; place++) walls.push(wall([100 * place, -50], [100 * place, 350]));
    const { editor, commit } = editorOf(walls);
    const byPlace = () =>
        editor
            .rooms()
            .map(({ room, face }) => ({ name: room.name, x: labelPoint(face).x }))
            .sort((a, b) => a.x - b.x)
            .map(({ name }) => name);
    const rooms = editor.rooms().sort((a, b) => labelPoint(a.face).x - labelPoint(b.face).x);
    assert.equal(rooms.length, count);
    rooms.forEach(({ room }, place) => editor.renameRoom(room.id, `${place}`));
    commit();

    const moved = walls[2 + count / 2]!;
    editor.putWalls([{ ...moved, start: { x: moved.start.x + 30, y: -50 }, end: { x: moved.end.x + 30, y: 350 } }]);
    commit();
    assert.deepEqual(
        byPlace(),
        Array.from({ length: count }, (_, place) => `${place}`),
    );
});

test("a drag reshapes the rooms along it and no others", () => {
    const near = room();
    const { editor, commit } = editorOf([...near, ...box(1000, 0, 1400, 300)]);
    const moved = near.map((each) => {
        const move = (point: Wall["start"]) => (point.x === 400 ? { x: 500, y: point.y } : point);
        return { ...each, start: move(each.start), end: move(each.end) };
    });
    assert.deepEqual(
        editor.putWalls(moved.slice(0, 3)).map(({ face }) => polygonArea(face)),
        [480 * 280],
    );
    assert.deepEqual(commit(), { removed: [], changed: [] });
});

test("forgotten steps keep their places", () => {
    const { editor, history, commit } = editorOf(room());
    commit();
    history.forget();
    editor.putWalls([wall([100, 0], [100, 300])]);
    commit();
    assert.deepEqual([history.undo(), history.undo(), history.redo(), history.redo()], [true, false, false, true]);
    assert.equal(editor.storey.plan.rooms.length, 2);
});
