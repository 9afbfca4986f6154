import { extent } from "../../geometry/lists";
import { ringContains, type Ring } from "../../geometry/polygon";
import type { Vec2 } from "../../geometry/vec2";
import { bodyBox, overlaps, type Box } from "./crossings";
import { facesAmong, findFaces, loopsOf, NO_AREA, type Loop } from "./faces";
import { byId, type ById, type Plan, type Room, type Wall } from "./plan";
import { isSameList, roomsOf, shapedAmong, sidesOf, type OutlinedRoom } from "./rooms";
import { edgeOf } from "./wallGraph";

/** A room with the box around its floor, by which a search passes over the rooms far from an edit. */
export interface KnownRoom extends OutlinedRoom {
    readonly box: Box;
}

/** The rooms that the walls of a plan make, from which the search after the next edit starts. */
export interface FoundRooms {
    readonly walls: readonly Wall[];
    readonly wallsById: ById<Wall>;
    readonly boxes: WallBoxes;
    /** In the order of their ids, as the plan keeps them. */
    readonly rooms: readonly KnownRoom[];
    /** The rooms alone, for the plan to keep. */
    readonly roomList: readonly Room[];
    readonly roomsById: ById<KnownRoom>;
    /** Those that this search looked at; the others are as the one before found them. */
    readonly searched: readonly KnownRoom[];
    /** The ids of the rooms that the plan had and this search no longer found. */
    readonly removed: readonly number[];
    /** The ids of the rooms along each wall face, by its key. The next search takes this over and changes it. */
    readonly roomsAlong: ById<number[]>;
}

/** Centimetres; about a wall's length, so that a box meets a few cells. */
const CELL_SIZE = 400;
/** A box that covers more cells than this is tried against every source, rather than entered in all of its cells. */
const MOST_CELLS = 16;
/** Keeps cell keys whole numbers from 0 for any plan within a few kilometres of its origin. */
const CELL_SHIFT = 4096;

const cellOf = (coordinate: number): number => Math.floor(coordinate / CELL_SIZE) + CELL_SHIFT;
const cellKey = (column: number, row: number): number => column * 2 * CELL_SHIFT + row;

/** The boxes of a plan's walls by their places among its walls, found by the cells of the plan that they cover. */
class WallBoxes {
    private readonly boxes: Box[] = [];
    private readonly cells: ById<number[]> = {};
    private readonly large: number[] = [];

    constructor(walls: readonly Wall[]) {
        walls.forEach((wall, place) => this.enter(place, bodyBox(wall)));
    }

    replace(place: number, box: Box): void {
        this.forEachCell(this.boxes[place], (key) => {
            const cell = this.cells[key]!;
            cell.splice(cell.indexOf(place), 1);
        });
        if (!this.isSmall(this.boxes[place])) this.large.splice(this.large.indexOf(place), 1);
        this.enter(place, box);
    }

    /** The places, in order, of the walls whose boxes overlap any of the sources. */
    around(sources: readonly Box[]): number[] {
        const isSeen: ById<true> = {};
        const places: number[] = [];
        const visit = (place: number): void => {
            if (isSeen[place]) return;
            isSeen[place] = true;
            const box = this.boxes[place];
            if (sources.some((source) => overlaps(box, source))) places.push(place);
        };
        for (const source of sources)
            this.forCellsOf(source, (key) => {
                const cell = this.cells[key];
                if (cell) for (const place of cell) visit(place);
            });
        for (const place of this.large) visit(place);
        return places.sort((a, b) => a - b);
    }

    private enter(place: number, box: Box): void {
        this.boxes[place] = box;
        if (this.isSmall(box)) this.forEachCell(box, (key) => (this.cells[key] ??= []).push(place));
        else this.large.push(place);
    }

    private isSmall(box: Box): boolean {
        return (cellOf(box.maxX) - cellOf(box.minX) + 1) * (cellOf(box.maxY) - cellOf(box.minY) + 1) <= MOST_CELLS;
    }

    /** Of a wall's box, which is entered in them only if it is small. */
    private forEachCell(box: Box, visit: (key: number) => void): void {
        if (this.isSmall(box)) this.forCellsOf(box, visit);
    }

    /** Of any box; one much larger than the plan's cells visits only those that hold walls. */
    private forCellsOf(box: Box, visit: (key: number) => void): void {
        const [c0, c1, r0, r1] = [cellOf(box.minX), cellOf(box.maxX), cellOf(box.minY), cellOf(box.maxY)];
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > 4 * this.boxes.length + MOST_CELLS) {
            for (const key of Object.keys(this.cells).map(Number)) {
                const column = Math.floor(key / (2 * CELL_SHIFT));
                const row = key - column * 2 * CELL_SHIFT;
                if (column >= c0 && column <= c1 && row >= r0 && row <= r1) visit(key);
            }
            return;
        }
        for (let column = c0; column <= c1; column++) for (let row = r0; row <= r1; row++) visit(cellKey(column, row));
    }
}

/**
 * The rooms of the plan, as `findRooms` finds them among all its walls. After an edit only the rooms along the walls
 * that changed since the last search are looked for again, with the rooms that share a wall face with them.
 */
export function searchRooms(plan: Plan, newId: () => number, last?: FoundRooms): FoundRooms {
    const near = last && searchNear(last, plan, newId);
    if (near) return near;
    const rooms = roomsOf(plan.rooms, findFaces(plan.walls), newId).map(known);
    const isFound: ById<true> = {};
    for (const { room } of rooms) isFound[room.id] = true;
    const removed = plan.rooms.map(({ id }) => id).filter((id) => !isFound[id]);
    return foundRooms(plan.walls, byId(plan.walls), new WallBoxes(plan.walls), rooms, rooms, undefined, removed);
}

/** The rooms that the plan already has, and what a search would find if its walls make exactly those rooms. */
export function roomsKept(plan: Plan): { shaped: KnownRoom[]; found?: FoundRooms } {
    const faces = findFaces(plan.walls);
    const shaped = shapedAmong(plan.rooms, faces);
    const isWhole =
        shaped.length === faces.length &&
        shaped.length === plan.rooms.length &&
        shaped.every(({ room, face }) => isSameList(room.sides, sidesOf(face)));
    const rooms = shaped.map(known);
    if (!isWhole) return { shaped: rooms };
    const sorted = rooms.slice().sort((a, b) => a.room.id - b.room.id);
    return { shaped: rooms, found: foundRooms(plan.walls, byId(plan.walls), new WallBoxes(plan.walls), sorted, []) };
}

function known({ room, face }: OutlinedRoom): KnownRoom {
    return { room, face: { outer: face.outer, holes: face.holes }, box: boxOf(face.outer) };
}

function foundRooms(
    walls: readonly Wall[],
    wallsById: ById<Wall>,
    boxes: WallBoxes,
    rooms: readonly KnownRoom[],
    searched: readonly KnownRoom[],
    along?: ById<number[]>,
    removed: readonly number[] = [],
): FoundRooms {
    const roomsById: ById<KnownRoom> = {};
    for (const each of rooms) roomsById[each.room.id] = each;
    let roomsAlong = along;
    if (!roomsAlong) {
        roomsAlong = {};
        for (const { room } of rooms) for (const side of room.sides) (roomsAlong[keyOf(side)] ??= []).push(room.id);
    }
    const roomList = rooms.map(({ room }) => room);
    return { walls, wallsById, boxes, rooms, roomList, roomsById, searched, removed, roomsAlong };
}

function boxOf(ring: Ring): Box {
    const xs = extent(ring.map(({ x }) => x));
    const ys = extent(ring.map(({ y }) => y));
    return { minX: xs.min, maxX: xs.max, minY: ys.min, maxY: ys.max };
}

const isInBox = (box: Box, { x, y }: Vec2): boolean => x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY;

/**
 * The walls as they were and as they are, of those that changed since the last search. When every wall keeps its place
 * the last search's tables are taken over.
 */
function changesOf(
    last: FoundRooms,
    now: readonly Wall[],
): { walls: ById<Wall>; boxes: WallBoxes; changed: Wall[] } | undefined {
    const changed: Wall[] = [];
    if (now.length === last.walls.length) {
        let isInPlace = true;
        for (let place = 0; place < now.length && isInPlace; place++) {
            const wall = now[place];
            const before = last.walls[place];
            if (wall === before) continue;
            isInPlace = wall.id === before.id;
            changed.push(wall, before);
        }
        if (isInPlace) {
            const { wallsById } = last;
            const { boxes } = last;
            for (let place = 0; place < now.length; place++) {
                if (now[place] === last.walls[place]) continue;
                wallsById[now[place].id] = now[place];
                boxes.replace(place, bodyBox(now[place]));
            }
            return { walls: wallsById, boxes, changed };
        }
        changed.length = 0;
    }
    const walls: ById<Wall> = {};
    for (const wall of now) {
        if (walls[wall.id]) return undefined;
        walls[wall.id] = wall;
        const before = last.wallsById[wall.id];
        if (before !== wall) changed.push(wall);
        if (before && before !== wall) changed.push(before);
    }
    for (const wall of last.walls) if (!walls[wall.id]) changed.push(wall);
    return { walls, boxes: new WallBoxes(now), changed };
}

/** Whole numbers from 0 are the keys that the script engine looks up quickly. */
function keyOf(side: number): number {
    return side > 0 ? 2 * side : 1 - 2 * side;
}

/**
 * The walks along the walls around an edit. The wanted walks are those along the marked wall faces; every wall that
 * they pass is taken into the search, and every room along their faces is looked for again, until the walks close
 * among the walls taken. The walls whose boxes meet theirs are joined with them, so that the pieces and mitres of the
 * walls taken come out as among all the walls of the plan.
 */
class NearSearch {
    readonly isAffected: ById<true> = {};
    private readonly isTaken: ById<true> = {};
    private readonly taken: number[] = [];
    private readonly isMarked: ById<true> = {};
    private readonly pending: number[] = [];
    /** Since the walks were last found, and since the wanted ones were last marked. */
    private hasTaken = true;
    private hasMarked = false;

    constructor(
        private readonly plan: Plan,
        private readonly walls: ById<Wall>,
        private readonly roomOf: (id: number) => Room,
        private readonly last: FoundRooms,
    ) {}

    /** Both faces of the wall. */
    touch(id: number): void {
        this.mark(id);
        this.mark(-id);
        this.take(id);
    }

    affect(room: Room): void {
        if (this.isAffected[room.id]) return;
        this.isAffected[room.id] = true;
        for (const side of room.sides) {
            this.mark(side);
            this.take(Math.abs(side));
        }
    }

    /** The wanted walks, every one of them among the walls taken. */
    loops(boxes: WallBoxes): Loop[] {
        const { walls } = this.plan;
        let loops: Loop[] = [];
        for (;;) {
            this.settle();
            if (this.hasTaken) {
                this.hasTaken = false;
                const around = boxes.around(this.taken.map((id) => bodyBox(this.walls[id]!)));
                loops = loopsOf(around.map((place) => walls[place]));
            }
            this.hasMarked = false;
            const wanted = loops.filter((loop) => loop.arms.some((arm) => this.isMarked[keyOf(arm.side)]));
            for (const loop of wanted) {
                for (const arm of loop.arms) {
                    this.take(arm.wall.id);
                    this.mark(arm.side);
                }
            }
            this.settle();
            if (this.hasTaken || this.hasMarked) continue;
            this.takeWhatLiesInside(wanted, boxes);
            this.settle();
            if (!this.hasTaken && !this.hasMarked) return wanted;
        }
    }

    /**
     * Each group of walls inside a wanted room is a hole in it, and each wanted group inside a room that is not looked
     * for again makes it a hole in that room.
     */
    private takeWhatLiesInside(wanted: readonly Loop[], boxes: WallBoxes): void {
        const enclosures = wanted
            .filter((loop) => loop.area > NO_AREA)
            .map((loop) => ({ ring: loop.axisRing, box: boxOf(loop.axisRing), isOwn: byId(loop.arms.map(armWall)) }));
        const { walls } = this.plan;
        for (const place of boxes.around(enclosures.map(({ box }) => box))) {
            const wall = walls[place];
            const middle = edgeOf(wall).axis.middle();
            for (const { ring, box, isOwn } of enclosures)
                if (!isOwn[wall.id] && isInBox(box, middle) && ringContains(ring, middle)) this.touch(wall.id);
        }
        for (const island of wanted) {
            if (island.area > NO_AREA) continue;
            const point = island.axisRing[0];
            for (const each of this.last.rooms)
                if (!this.isAffected[each.room.id] && floorHolds(each, point)) this.affect(this.roomOf(each.room.id));
        }
    }

    private take(id: number): void {
        if (this.isTaken[id] || !this.walls[id]) return;
        this.isTaken[id] = true;
        this.taken.push(id);
        this.hasTaken = true;
    }

    private mark(side: number): void {
        const key = keyOf(side);
        if (this.isMarked[key]) return;
        this.isMarked[key] = true;
        this.hasMarked = true;
        this.pending.push(key);
    }

    /** Every room along a marked face is looked for again. */
    private settle(): void {
        for (let key = this.pending.pop(); key !== undefined; key = this.pending.pop())
            for (const id of this.last.roomsAlong[key] ?? []) this.affect(this.roomOf(id));
    }
}

/** The rooms after an edit, found near the walls that it changed; none where the plan is not the one last searched. */
function searchNear(last: FoundRooms, plan: Plan, newId: () => number): FoundRooms | undefined {
    // The rooms must be those last found, though they may have been renamed since.
    let roomOf = (id: number): Room => last.roomsById[id]!.room;
    if (plan.rooms !== last.roomList) {
        if (plan.rooms.length !== last.rooms.length) return undefined;
        for (const room of plan.rooms) {
            const before = last.roomsById[room.id]?.room;
            if (!before || (before.sides !== room.sides && !isSameList(before.sides, room.sides))) return undefined;
        }
        const rooms = byId(plan.rooms);
        roomOf = (id) => rooms[id]!;
    }
    const current = (known: KnownRoom): KnownRoom => {
        const room = roomOf(known.room.id);
        return room === known.room ? known : { ...known, room };
    };

    const changes = changesOf(last, plan.walls);
    if (!changes) return undefined;
    const { walls, boxes, changed } = changes;
    if (changed.length === 0) return foundRooms(plan.walls, walls, boxes, last.rooms.map(current), [], last.roomsAlong);

    const search = new NearSearch(plan, walls, roomOf, last);
    // A changed wall changes the pieces of the walls that it meets and of those whose ends it shared or now shares;
    // such an end, and any wall body that it may now run on into, lies in the changed wall's box. A wall put down
    // inside a room, apart from its walls, is a group of walls inside the room, which the search looks for.
    for (const place of boxes.around(changed.map(bodyBox))) search.touch(plan.walls[place].id);
    for (const wall of changed) search.touch(wall.id);
    const wanted = search.loops(boxes);
    const affected = plan.rooms.filter((room) => search.isAffected[room.id]);
    const removed = affected.map(({ id }) => id);
    const searched = roomsOf(affected, facesAmong(wanted), newId).map(known);

    const merged: KnownRoom[] = [];
    let next = 0;
    for (const each of last.rooms) {
        if (search.isAffected[each.room.id]) continue;
        while (next < searched.length && searched[next].room.id < each.room.id) merged.push(searched[next++]);
        merged.push(current(each));
    }
    while (next < searched.length) merged.push(searched[next++]);
    // The rooms along each face, as they are now.
    const { roomsAlong } = last;
    for (const room of affected) {
        for (const side of room.sides) {
            const key = keyOf(side);
            roomsAlong[key] = roomsAlong[key]!.filter((id) => id !== room.id);
        }
    }
    for (const { room } of searched) for (const side of room.sides) (roomsAlong[keyOf(side)] ??= []).push(room.id);
    const isFound: ById<true> = {};
    for (const { room } of searched) isFound[room.id] = true;
    return foundRooms(
        plan.walls,
        walls,
        boxes,
        merged,
        searched,
        roomsAlong,
        removed.filter((id) => !isFound[id]),
    );
}

function floorHolds({ box, face }: KnownRoom, point: Vec2): boolean {
    return (
        isInBox(box, point) && ringContains(face.outer, point) && !face.holes.some((hole) => ringContains(hole, point))
    );
}

function armWall({ wall }: { wall: Wall }): Wall {
    return wall;
}
