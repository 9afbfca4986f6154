import * as v from "valibot";
import { WIDGET_KINDS, type Plan } from "../home/plan/plan";
import { DEFAULT_STOREY_HEIGHT, Storey, type Storeys } from "../home/storeys";
import { MAX_BULGE } from "../geometry/curve";
import { findFaces, planCost } from "../home/plan/faces";
import { PlanBeyondBounds } from "../home/plan/crossings";
import { atMost, entriesOf, listOf, MOST, membersOf, tooMany } from "./limits";
import { Id, MAX_REACH, Reach, Whole, withFastPath } from "./values";
import { pushAll } from "../geometry/lists";

// The home as the solution file keeps it: each storey's height and what was drawn on it. Rooms keep their ids, names
// and the wall faces that they were found by; their shapes follow from the walls when the home is opened.

const Vec2 = v.object({ x: Reach, y: Reach });
const Positive = v.pipe(Reach, v.minValue(0));
const Bulge = v.pipe(Reach, v.minValue(-MAX_BULGE), v.maxValue(MAX_BULGE));

const Wall = v.object({
    id: Id,
    start: Vec2,
    end: Vec2,
    isArc: v.boolean(),
    bulge: Bulge,
    thickness: Positive,
});

/**
 * The same check of a wall as `Wall`, written out: a plan of thousands of walls spent a good part of its opening in the
 * schema's steps for each of their numbers. Whatever this does not pass goes through `Wall`, which names the fault.
 */
function plainWall(input: unknown): v.InferOutput<typeof Wall> | undefined {
    if (typeof input !== "object" || input === null) return undefined;
    const { id, start, end, isArc, bulge, thickness } = input as Record<string, unknown>;
    const isId = typeof id === "number" && id >= 1 && id <= 0x7fffffff && id === Math.trunc(id);
    const isReach = (value: unknown): value is number =>
        typeof value === "number" && value >= -MAX_REACH && value <= MAX_REACH;
    const pointOf = (value: unknown): { x: number; y: number } | undefined => {
        if (typeof value !== "object" || value === null) return undefined;
        const { x, y } = value as Record<string, unknown>;
        return isReach(x) && isReach(y) ? { x, y } : undefined;
    };
    const from = pointOf(start);
    const to = pointOf(end);
    if (!isId || !from || !to || typeof isArc !== "boolean") return undefined;
    if (!isReach(bulge) || Math.abs(bulge) > MAX_BULGE || !isReach(thickness) || thickness < 0) return undefined;
    return { id: id as number, start: from, end: to, isArc, bulge, thickness };
}

const Widget = v.object({
    id: Id,
    kind: v.picklist(WIDGET_KINDS),
    points: listOf(Vec2, MOST.parts, "points in a widget"),
    wallIds: listOf(Id, MOST.parts, "walls of a widget"),
    depths: listOf(Reach, MOST.parts, "depths of a widget"),
    closedStart: v.boolean(),
    closedEnd: v.boolean(),
    height: Positive,
    elevation: Reach,
    mirrored: v.boolean(),
});

const Room = v.object({
    id: Id,
    floorId: Id,
    ceilingId: Id,
    name: v.string(),
    sides: listOf(Whole, 2 * MOST.walls, "sides of a room"),
});

/**
 * The same check, which passes an entry that it passed before as it did then: the plan hands out the walls, widgets
 * and rooms that it keeps, and never changes one in place, so a save after an edit checks only the entries that the
 * edit made. An entry from a file is a new one, and always checked.
 */
function rememberedById<Schema extends v.GenericSchema<unknown, { readonly id: number }>>(schema: Schema): Schema {
    let passed: Record<number, { input: unknown; output: unknown }> = {};
    let count = 0;
    return {
        ...schema,
        "~run"(dataset, config) {
            const input = dataset.value;
            const id = typeof input === "object" && input !== null ? (input as { id?: unknown }).id : undefined;
            const before = typeof id === "number" ? passed[id] : undefined;
            if (before && before.input === input) return { typed: true, value: before.output };
            const checked = schema["~run"](dataset, config);
            if (checked.typed && !checked.issues && typeof id === "number") {
                // Those of walls long gone are let go now and then.
                if (!before && ++count > 4 * MOST.walls) [passed, count] = [{}, 1];
                passed[id] = { input, output: checked.value };
            }
            return checked;
        },
    };
}

const StoredStorey = v.object({
    height: Positive,
    walls: listOf(rememberedById(withFastPath(Wall, plainWall)), MOST.walls, "walls"),
    widgets: listOf(rememberedById(Widget), MOST.widgets, "widgets"),
    rooms: listOf(rememberedById(Room), MOST.rooms, "rooms"),
});

/** The material of each group of a surface's mesh, by the id of the wall, bay, floor or ceiling. */
const Paint = v.object({ id: Id, slots: listOf(Whole, MOST.parts, "slots of a painting") });

/** Each storey is within the bounds, and so are all of them together. */
const storeysOf = (home: unknown) => entriesOf(membersOf(home).storeys).map(membersOf);
const HomeTotals = atMost([
    { what: "storeys", most: MOST.storeys, lists: (home) => [membersOf(home).storeys] },
    ...(["walls", "widgets", "rooms"] as const).map((what) => ({
        what,
        most: MOST[what],
        lists: (home: unknown) => storeysOf(home).map((storey) => storey[what]),
    })),
]);

/** Levels run from the lowest, which is 0 or below, upwards through the ground storey. */
export const StoredHome = v.nullish(
    v.pipe(
        HomeTotals,
        v.object({
            lowestLevel: v.pipe(Whole, v.maxValue(0)),
            storeys: v.array(StoredStorey),
            paint: v.optional(listOf(Paint, MOST.painted, "paintings"), []),
        }),
        v.check(({ lowestLevel, storeys }) => storeys.length > -lowestLevel, "There is no ground storey"),
        v.rawCheck(({ dataset, addIssue }) => {
            const beyond = dataset.typed ? beyondBuild(dataset.value.storeys) : undefined;
            if (beyond) addIssue({ message: beyond });
        }),
    ),
    null,
);
export type StoredHome = v.InferOutput<typeof StoredHome>;

/**
 * What the plan's build would make of walls that are each within their bounds: a few hundred walls that all cross
 * each other cut tens of thousands of pieces and rooms. The rooms and the 3D home are built from what this finds,
 * which is kept for them.
 */
function beyondBuild(storeys: readonly { walls: readonly Plan["walls"][number][] }[]): string | undefined {
    let pairs = 0;
    let pieces = 0;
    for (const { walls } of storeys) {
        try {
            const cost = planCost(walls);
            pairs += cost.pairs;
            pieces += cost.pieces;
        } catch (error) {
            if (error instanceof PlanBeyondBounds) return error.message;
            throw error;
        }
        if (pairs > MOST.nearWalls) return tooMany(pairs, "pairs of walls near each other", MOST.nearWalls);
        if (pieces > MOST.wallPieces) return tooMany(pieces, "wall pieces", MOST.wallPieces);
    }
    return undefined;
}

/**
 * Why a home of these storeys' plans could not be saved, as the check of a document gives it; nothing for one within
 * the bounds. The editor asks this before it makes an edit a step, so that no step makes a solution that could be
 * neither saved nor opened again. The plans' walls are cut once, for this and for the save after it.
 */
export function beyondBounds(plans: readonly Plan[]): string | undefined {
    if (plans.length > MOST.storeys) return tooMany(plans.length, "storeys", MOST.storeys);
    for (const what of ["walls", "widgets", "rooms"] as const) {
        let count = 0;
        for (const plan of plans) count += plan[what].length;
        if (count > MOST[what]) return tooMany(count, what, MOST[what]);
    }
    return beyondBuild(plans);
}

/**
 * Why a home whose walls enclose more rooms than a solution may hold is not opened, though it lists fewer: a document
 * written by hand or by another program. Its rooms would be found when it opened, and every step of the editor would
 * be refused for them, so nothing in it could be changed.
 */
export function enclosedBeyondBounds(stored: StoredHome): string | undefined {
    let rooms = 0;
    for (const { walls } of stored?.storeys ?? []) rooms += findFaces(walls).length;
    return rooms > MOST.rooms ? tooMany(rooms, "rooms", MOST.rooms) : undefined;
}

export type SavedHome = NonNullable<StoredHome>;
type SavedStorey = SavedHome["storeys"][number];

/**
 * What a home's storeys hold, as the last finished edit left them; a wall that is still being drawn is not saved.
 * Plans are never changed in place, so they are handed out as they are.
 */
export function saveHome(storeys: Storeys, paintOf: (id: number) => readonly number[]): SavedHome {
    const saved = ({ height, committed }: Storey) => ({ height, ...committed }) as unknown as SavedStorey;
    const home = { lowestLevel: storeys.lowestLevel, storeys: storeys.all.map(saved), paint: [] as SavedHome["paint"] };
    for (const id of idsInHome(home)) {
        const slots = paintOf(id);
        if (slots.length > 0) home.paint.push({ id, slots: slots.slice() });
    }
    return home;
}

/**
 * The last save when nothing of the home changed since, so that the solution need not check it again: plans are never
 * changed in place, so a storey that holds the same plan holds the same walls.
 */
export function sameAsBefore(before: SavedHome | undefined, now: SavedHome): SavedHome {
    if (!before || before.lowestLevel !== now.lowestLevel || before.storeys.length !== now.storeys.length) return now;
    const sameMembers = (a: object, b: object) => {
        const keys = Object.keys(a);
        return keys.length === Object.keys(b).length && keys.every((key) => (a as never)[key] === (b as never)[key]);
    };
    if (!before.storeys.every((storey, index) => sameMembers(storey, now.storeys[index]))) return now;
    const samePaint =
        before.paint.length === now.paint.length &&
        before.paint.every(({ id, slots }, index) => {
            const other = now.paint[index];
            return (
                other.id === id &&
                other.slots.length === slots.length &&
                slots.every((slot, at) => other.slots[at] === slot)
            );
        });
    return samePaint ? before : now;
}

/** Puts the stored storeys in the place of the present ones. Without a home there is one empty storey. */
export function loadHome(storeys: Storeys, stored: StoredHome): void {
    const opened = stored?.storeys.map(({ height, walls, widgets, rooms }): Storey => {
        const plan: Plan = { walls, widgets, rooms };
        return new Storey(height, plan);
    });
    storeys.lowestLevel = stored?.lowestLevel ?? 0;
    storeys.all.length = 0;
    pushAll(storeys.all, opened ?? [new Storey(DEFAULT_STOREY_HEIGHT)]);
}

/** Walls, widgets and rooms with their floors and ceilings each have an id of their own. */
export function idsInHome(stored: StoredHome): number[] {
    const ids: number[] = [];
    for (const { walls, widgets, rooms } of stored?.storeys ?? []) {
        for (const { id } of walls) ids.push(id);
        for (const { id } of widgets) ids.push(id);
        for (const { id, floorId, ceilingId } of rooms) ids.push(id, floorId, ceilingId);
    }
    return ids;
}
