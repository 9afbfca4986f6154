import assert from "node:assert/strict";
import { test } from "node:test";
import type { Mesh } from "../../src/geometry/meshBuilder";
import { buildShell, ShellBuild, type Body, type Shell } from "../../src/home/shell/shell";
import { Storey, Storeys } from "../../src/home/storeys";
import type { Plan } from "../../src/home/plan/plan";
import { box, planOf, wall, widget } from "./drawing";
import { PART_SIZE } from "../../src/geometry/parts";

type Vec3 = [number, number, number];
const minus = (a: Vec3, b: Vec3): Vec3 => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
const dot = (a: Vec3, b: Vec3): number => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
const cross = (a: Vec3, b: Vec3): Vec3 => [
    a[1] * b[2] - a[2] * b[1],
    a[2] * b[0] - a[0] * b[2],
    a[0] * b[1] - a[1] * b[0],
];
const triple = (values: ArrayLike<number>, index: number) =>
    Array.from({ length: 3 }, (_, axis) => values[3 * index + axis]) as Vec3;

function trianglesOf({ positions, normals, triangles, groups }: Mesh) {
    return Array.from(groups, (group, index) => {
        const corners = triple(triangles, index);
        const [a, b, c] = corners.map((corner) => triple(positions, corner)) as [Vec3, Vec3, Vec3];
        return { group, a, ab: minus(b, a), ac: minus(c, a), normal: triple(normals, corners[0]) };
    });
}

/** What a ray meets, nearest first. */
function tracer({ bodies }: Shell) {
    const triangles = bodies.flatMap(({ id, mesh }) => trianglesOf(mesh).map((triangle) => ({ id, ...triangle })));
    return (from: Vec3, along: Vec3) =>
        triangles
            .flatMap(({ id, group, a, ab, ac }) => {
                const facing = dot(cross(along, ac), ab);
                const u = dot(minus(from, a), cross(along, ac)) / facing;
                const v = dot(along, cross(minus(from, a), ab)) / facing;
                const distance = dot(ac, cross(minus(from, a), ab)) / facing;
                return u >= 0 && v >= 0 && u + v <= 1 && distance > 0
                    ? [{ id, group, distance, isFront: facing < 0 }]
                    : [];
            })
            .sort((first, second) => first.distance - second.distance);
}

/** Evenly spread over the sphere. */
const DIRECTIONS = Array.from({ length: 1500 }, (_, index): Vec3 => {
    const z = 1 - (2 * index + 1) / 1500;
    return [Math.sqrt(1 - z * z) * Math.cos(index * 2.39996), Math.sqrt(1 - z * z) * Math.sin(index * 2.39996), z];
});

// A pillar of 30 by 30 cm standing free inside the first room.
const squarePillar = () =>
    widget(
        "Pillar",
        [],
        [
            [50, 50],
            [80, 50],
            [80, 80],
            [50, 80],
        ],
    );

const shellOf = (...plans: Plan[]): Shell =>
    buildShell(
        new Storeys(
            0,
            plans.map((plan) => new Storey(270, plan)),
        ),
    );

test("an awkward room is closed, shows only fronts, and no two surfaces in one place", () => {
    const shell = shellOf(
        planOf([
            wall([0, 0], [200, 0], { thickness: 40 }),
            wall([200, 0], [400, 0]),
            wall([400, 0], [400, 300], { bulge: -0.7 }),
            wall([400, 300], [200, 300], { thickness: 10 }),
            wall([200, 300], [-500, 320]),
            wall([-500, 320], [0, 0]),
            wall([200, 300], [200, 220]),
        ]),
    );
    const trace = tracer(shell);
    for (const direction of DIRECTIONS) {
        const [first, second] = trace([260, 110, 130], direction);
        assert.ok(first?.isFront, `towards ${direction}`);
        assert.ok(!second?.isFront || second.distance - first.distance > 1e-6);
    }
});

test("openings go right through, also round corners, and show the inside of no wall", () => {
    const walls = [...box(0, 0, 400, 300), wall([400, 0], [600, 0])];
    const [south, east, north, west] = walls as [never, never, never, never];
    const shell = shellOf(
        planOf(walls, [
            widget(
                "Door",
                [south],
                [
                    [140, 0],
                    [50, 0],
                ],
                { elevation: 0, height: 210 },
            ),
            widget(
                "LWindow",
                [south, east],
                [
                    [300, 0],
                    [400, 0],
                    [400, 100],
                ],
            ),
            widget(
                "UTable",
                [east, north, west],
                [
                    [400, 220],
                    [400, 300],
                    [0, 300],
                    [0, 220],
                ],
                { closedStart: true },
            ),
            widget(
                "Beam",
                [],
                [
                    [190, 10],
                    [210, 10],
                    [210, 290],
                    [190, 290],
                ],
                { height: 30 },
            ),
        ]),
    );
    const trace = tracer(shell);
    const eye: Vec3 = [100, 150, 140];
    for (const through of [
        [100, 0],
        [380, 0],
        [400, 80],
        [200, 300],
        [0, 300],
    ] as const)
        assert.deepEqual(trace(eye, minus([...through, 140], eye)), [], `through ${through}`);
    assert.equal(trace(eye, [0, -150, 80])[0]?.id, walls[0].id, "the lintel");
    assert.equal(trace([100, 1, 50], [0, 0, -1])[0]?.distance, 50, "the threshold");
    assert.equal(trace([150, 345, 140], [0, 0, -1])[0]?.distance, 50, "the bay's sill");
    for (const direction of DIRECTIONS)
        assert.notEqual(trace(eye, direction)[0]?.isFront, false, `towards ${direction}`);

    for (const { mesh } of shell.bodies) {
        assert.ok([...mesh.positions, ...mesh.normals, ...mesh.uvs].every(Number.isFinite));
        for (const { ab, ac, normal } of trianglesOf(mesh)) assert.ok(dot(cross(ac, ab), normal) >= 0);
    }
    const [{ curves, gaps }] = shell.rooms as [Shell["rooms"][0]];
    assert.equal(curves.length, 4);
    const door = gaps.find(({ bottom }) => bottom === 0)!;
    assert.deepEqual([door.curve.start, door.curve.end, door.top], [{ x: 50, y: 10 }, { x: 140, y: 10 }, 210]);
});

test("storeys stand on one another without a gap, and each side of a wall has its own group", () => {
    const trace = tracer(shellOf(planOf(box(0, 0, 400, 300)), planOf(box(0, 0, 400, 300))));
    for (const z of [1, 269, 290, 309.9, 310.1, 579]) assert.equal(trace([150, -100, z], [0, 1, 0])[0]?.distance, 90);
    assert.equal(trace([150, 100, 400], [0, 0, -1])[0]?.distance, 90);
    assert.notEqual(trace([150, -100, 99], [0, 1, 0])[0]?.group, trace([150, 100, 99], [0, -1, 0])[0]?.group);
});

test("under an open ceiling the walls reach past it, so that no seam opens along the edge where they meet", () => {
    const trace = tracer(shellOf(planOf(box(0, 0, 400, 300))));
    for (const z of [269.5, 270.5]) assert.equal(trace([150, 100, z], [0, -1, 0])[0]?.distance, 90);
    assert.equal(trace([150, 100, 100], [0, 0, 1])[0]?.distance, 170);
});

test("storeys are numbered and stacked as the editor does it", () => {
    const storeys = new Storeys();
    storeys.add(1, 300.9);
    storeys.add(-1, 250);
    storeys.add(-2, 200);
    assert.deepEqual(storeys.floorHeights(), [-530, -290, 0, 310, 650]);
    storeys.remove(storeys.withFloorAt(-290)!);
    storeys.remove(storeys.withFloorAt(0)!);
    assert.deepEqual(storeys.floorHeights(), [-240, 0, 340]);
    assert.equal(storeys.at(-1)?.height, 200);
});

test("each body says what it is, so that a click on it in the scene can name it", () => {
    const walls = box(0, 0, 400, 300);
    const pillar = squarePillar();
    const shell = shellOf(planOf(walls, [pillar]));
    const kinds = shell.bodies.map(({ kind }) => kind).sort();
    assert.deepEqual(kinds, ["bracing", "ceiling", "floor", "wall", "wall", "wall", "wall"]);
});

test("built a few bodies at a time, the shell is the one built at once, in the same order", () => {
    const walls = [...box(0, 0, 400, 300), ...box(400, 0, 700, 300)];
    const door = widget(
        "Door",
        [walls[0]!],
        [
            [100, 0],
            [190, 0],
        ],
        { height: 210, elevation: 0 },
    );
    const pillar = squarePillar();
    const storeys = new Storeys(0, [
        new Storey(270, planOf(walls, [door, pillar])),
        new Storey(250, planOf(box(0, 0, 400, 300))),
    ]);
    const whole = buildShell(storeys);
    const kinds = whole.bodies.map(({ kind }) => kind);
    assert.deepEqual(kinds, [
        ...Array(8).fill("wall"),
        "bracing",
        ...["floor", "ceiling", "floor", "ceiling"],
        ...Array(4).fill("wall"),
        ...["floor", "ceiling"],
    ]);
    for (const count of [1, 3]) {
        const build = new ShellBuild(storeys);
        const bodies: Body[] = [];
        while (!build.isDone) {
            const slice = build.next(count);
            assert.ok(slice.length <= count + 1, "a step makes one body, or a floor and its ceiling");
            bodies.push(...slice);
        }
        assert.deepEqual(bodies, whole.bodies);
        assert.equal(build.openings.length, 1);
        assert.deepEqual(build.openings, whole.openings);
        assert.deepEqual(build.rooms, whole.rooms);
    }
});

test("the rooms of a large storey are looked for over many slices, and the home is the one built at once", () => {
    const walls: ReturnType<typeof wall>[] = [];
    for (let row = 0; row <= 20; row++)
        for (let column = 0; column <= 30; column++) {
            const [x, y] = [column * 300, row * 400];
            if (column < 30) walls.push(wall([x, y], [x + 300, y]));
            if (row < 20) walls.push(wall([x, y], [x, y + 400]));
        }
    const { rooms } = planOf(walls);
    // Moved a little, so that the rooms are found anew rather than taken from those found for the plan above.
    const moved = walls.map((each) => ({
        ...each,
        start: { x: each.start.x + 1, y: each.start.y },
        end: { x: each.end.x + 1, y: each.end.y },
    }));
    const storeys = new Storeys(0, [new Storey(270, { walls: moved, widgets: [], rooms })]);

    const build = new ShellBuild(storeys);
    const bodies: Body[] = [];
    let withoutBodies = 0;
    while (!build.isDone) {
        const slice = build.next(16);
        if (slice.length === 0) ++withoutBodies;
        bodies.push(...slice);
    }
    assert.ok(withoutBodies >= walls.length / PART_SIZE, `${withoutBodies} slices without bodies`);
    const whole = buildShell(storeys);
    assert.equal(whole.rooms.length, 600);
    assert.deepEqual(bodies, whole.bodies);
    assert.deepEqual(build.rooms, whole.rooms);
});
