import assert from "node:assert/strict";
import { test } from "node:test";
import type { Ring } from "../../src/geometry/polygon";
import { distance, type Vec2 } from "../../src/geometry/vec2";
import { findRooms } from "../../src/home/plan/rooms";
import { EMPTY_PLAN, type Plan, type Wall } from "../../src/home/plan/plan";
import { searchRooms, type FoundRooms } from "../../src/home/plan/roomSearch";
import { box, newId, wall } from "./drawing";

/** The same numbers every run. */
function randomFrom(seed: number): () => number {
    let state = seed;
    return () => {
        state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
        return state / 2 ** 32;
    };
}

/** Rooms of 300 by 400 sharing their walls, as the plan draws them, with a few walls that cross, float or bend. */
function gridPlan(columns: number, rows: number): Wall[] {
    const at = (column: number, row: number): [number, number] => [column * 300, row * 400];
    const walls: Wall[] = [];
    for (let row = 0; row <= rows; row++)
        for (let column = 0; column <= columns; column++) {
            if (column < columns) walls.push(wall(at(column, row), at(column + 1, row)));
            if (row < rows) walls.push(wall(at(column, row), at(column, row + 1)));
        }
    return walls.concat(
        wall([20, 600], [580, 600]),
        wall([650, 100], [850, 100]),
        wall([300, 800], [600, 1200], { bulge: 0.4 }),
        ...box(700, 500, 800, 600),
    );
}

const ends = (walls: readonly Wall[]): Vec2[] => walls.flatMap(({ start, end }) => [start, end]);

/** One edit as the designer makes them: a corner dragged, a wall drawn, moved or deleted, a room boxed in. */
function edit(walls: Wall[], random: () => number): Wall[] {
    const pick = <T>(items: readonly T[]): T => items[Math.floor(random() * items.length)];
    const offset = (): number => Math.round((random() - 0.5) * 240);
    const kind = random();
    if (kind < 0.35) {
        const corner = pick(ends(walls));
        const moved = { x: corner.x + offset(), y: corner.y + offset() };
        const move = (point: Vec2) => (distance(point, corner) < 0.1 ? moved : point);
        return walls.map((each) =>
            distance(each.start, corner) < 0.1 || distance(each.end, corner) < 0.1
                ? { ...each, start: move(each.start), end: move(each.end) }
                : each,
        );
    }
    if (kind < 0.55) {
        const from = pick(ends(walls));
        const to = random() < 0.5 ? pick(ends(walls)) : { x: from.x + offset(), y: from.y + offset() };
        return walls.concat(wall([from.x, from.y], [to.x, to.y], { thickness: random() < 0.2 ? 40 : 20 }));
    }
    if (kind < 0.75) {
        const gone = pick(walls);
        return walls.filter((each) => each !== gone);
    }
    if (kind < 0.9) {
        const moved = pick(walls);
        return walls.map((each) =>
            each === moved ? { ...each, end: { x: each.end.x + offset(), y: each.end.y + offset() } } : each,
        );
    }
    const x = Math.round(random() * 1200);
    const y = Math.round(random() * 1600);
    return walls.concat(box(x, y, x + 100 + offset() / 4, y + 120));
}

function isSameRing(a: Ring, b: Ring): boolean {
    return a.length === b.length && a.every((point, place) => distance(point, b[place]) < 1e-6);
}

function assertSameRooms(searched: FoundRooms, full: ReturnType<typeof findRooms>, step: number): void {
    const rooms = searched.rooms;
    assert.deepEqual(
        rooms.map(({ room }) => room),
        full.map(({ room }) => room),
        `rooms after edit ${step}`,
    );
    rooms.forEach(({ face }, place) => {
        const other = full[place].face;
        assert.ok(
            isSameRing(face.outer, other.outer) &&
                face.holes.length === other.holes.length &&
                face.holes.every((hole, at) => isSameRing(hole, other.holes[at])),
            `the floor of room ${place} after edit ${step}`,
        );
    });
}

test("rooms found around each edit are those that a search of the whole plan finds", () => {
    for (const seed of [1, 2, 3, 4, 5, 6]) {
        const random = randomFrom(seed);
        // Both searches give new rooms the same ids.
        let nearIds = 1e6;
        let fullIds = 1e6;
        let plan: Plan = { ...EMPTY_PLAN, walls: gridPlan(6, 5) };
        let found = searchRooms(plan, () => ++nearIds);
        plan = { ...plan, rooms: found.rooms.map(({ room }) => room) };
        fullIds = nearIds;
        let lookedNear = 0;
        for (let step = 0; step < 60; step++) {
            plan = { ...plan, walls: edit(plan.walls.slice(), random) };
            if (step % 7 === 3 && plan.rooms.length > 0) {
                // A renamed room is still the room that was found.
                const [first, ...others] = plan.rooms;
                plan = { ...plan, rooms: [{ ...first, name: `room ${step}` }, ...others] };
            }
            found = searchRooms(plan, () => ++nearIds, found);
            assertSameRooms(
                found,
                findRooms(plan, () => ++fullIds),
                step,
            );
            assert.equal(nearIds, fullIds, `ids given out by edit ${step}`);
            if (found.searched.length < found.rooms.length) lookedNear++;
            plan = { ...plan, rooms: found.rooms.map(({ room }) => room) };
        }
        assert.ok(lookedNear > 20, `seed ${seed}: only ${lookedNear} edits were searched near their walls`);
    }
});

test("a plan searched again unchanged looks at no room, and one whose rooms are not those found is searched whole", () => {
    const walls = [...box(0, 0, 400, 300), ...box(400, 0, 800, 300)];
    let plan: Plan = { ...EMPTY_PLAN, walls };
    const first = searchRooms(plan, newId);
    plan = { ...plan, rooms: first.rooms.map(({ room }) => room) };
    assert.equal(searchRooms(plan, newId, first).searched.length, 0);

    const strange = { ...plan, rooms: [{ ...plan.rooms[0], sides: [walls[0].id] }] };
    const whole = searchRooms(strange, newId, first);
    assert.equal(whole.searched.length, 2);
    assert.equal(whole.rooms[0].room.id, plan.rooms[0].id);
});

/** A chain of walls along the points, open between the last point and the first. */
const chain = (...points: [number, number][]): Wall[] =>
    points.slice(1).map((point, place) => wall(points[place], point));

const AFTER_EDITS: [string, Wall[], (walls: Wall[]) => Wall[]][] = [
    [
        "a long chain of walls closed into a room",
        chain(
            [0, 0],
            [300, 0],
            [600, 0],
            [900, 0],
            [1200, 0],
            [1200, 450],
            [1200, 900],
            [900, 900],
            [600, 900],
            [300, 900],
            [0, 900],
        ),
        (walls) => walls.concat(wall([0, 900], [0, 0])),
    ],
    [
        "walls closed around a free-standing pillar",
        [...chain([0, 0], [1200, 0], [1200, 900], [0, 900]), ...box(500, 400, 560, 460)],
        (walls) => walls.concat(wall([0, 900], [0, 0])),
    ],
    [
        "the wall between a room and a long hall taken away",
        [...box(0, 0, 300, 400), ...chain([300, 0], [1500, 0], [1500, 400], [300, 400])],
        (walls) => walls.filter((each) => !(each.start.x === 300 && each.end.x === 300)),
    ],
    [
        "a hall cut in two",
        [...box(0, 0, 1500, 400), ...box(200, 100, 260, 160), ...box(1200, 100, 1260, 160)],
        (walls) => walls.concat(wall([750, 0], [750, 400])),
    ],
];

for (const [name, before, after] of AFTER_EDITS) {
    test(`rooms after an edit: ${name}`, () => {
        const far = box(5000, 0, 5400, 300);
        let plan: Plan = { ...EMPTY_PLAN, walls: [...before, ...far] };
        let nearIds = 1e6;
        const first = searchRooms(plan, () => ++nearIds);
        let fullIds = nearIds;
        plan = { walls: [...after(before), ...far], widgets: [], rooms: first.rooms.map(({ room }) => room) };
        const found = searchRooms(plan, () => ++nearIds, first);
        assertSameRooms(
            found,
            findRooms(plan, () => ++fullIds),
            0,
        );
        assert.ok(found.searched.length < found.rooms.length, "the far room is not looked for again");
    });
}
