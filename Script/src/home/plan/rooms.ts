import { pushAll } from "../../geometry/lists";
import { type InParts, Pace, whole } from "../../geometry/parts";
import type { Polygon } from "../../geometry/polygon";
import { ALONG_STRIDE, findFaces, type Face } from "./faces";
import { byId, type ById, type Plan, type Room, type Wall } from "./plan";

/** A room with the floor that its walls leave it. */
export interface OutlinedRoom {
    readonly room: Room;
    readonly face: Polygon;
}

/** As found among the walls: its face knows the walls around it. */
export interface ShapedRoom extends OutlinedRoom {
    readonly face: Face;
}

/** Without the walk along the walls, which holds on to every wall of the plan that it was found in. */
export function outlined({ room, face }: OutlinedRoom): OutlinedRoom {
    return { room, face: { outer: face.outer, holes: face.holes } };
}

/** The plan's rooms as its walls now make them. Those that are recognised keep their ids and names. */
export function findRooms(plan: Plan, newId: () => number): ShapedRoom[] {
    return roomsOf(plan.rooms, findFaces(plan.walls), newId);
}

/** The rooms that the faces make of those they continue; a face that continues none is a new room. */
export function roomsOf(rooms: readonly Room[], faces: readonly Face[], newId: () => number): ShapedRoom[] {
    const owners = whole(recognise(rooms, faces));
    return faces
        .map((face, place) => {
            const owner = owners[place];
            const sides = sidesOf(face);
            // A room that kept its walls stays the same object, which the undo steps then share.
            if (owner && isSameList(owner.sides, sides)) return { room: owner, face };
            const { id, floorId, ceilingId, name } = owner ?? {
                id: newId(),
                floorId: newId(),
                ceilingId: newId(),
                name: "",
            };
            return { room: { id, floorId, ceilingId, name, sides }, face };
        })
        .sort((a, b) => a.room.id - b.room.id);
}

/**
 * The present shapes of the rooms that lie along the moved walls, found among those rooms' own walls only. The fresh
 * walls count only where a room does not close without them, so that a wall that is still being drawn cuts no room.
 */
export function reshapeRooms(plan: Plan, moved: readonly Wall[], isFresh: (wall: Wall) => boolean): ShapedRoom[] {
    const isMoved = byId(moved);
    const rooms: Room[] = [];
    for (let roomIndex = 0; roomIndex < plan.rooms.length; roomIndex++) {
        const room = plan.rooms[roomIndex];
        if (liesAlong(room, isMoved)) rooms.push(room);
    }
    if (rooms.length === 0) return [];
    const isOwn: ById<true> = {};
    for (let roomIndex = 0; roomIndex < rooms.length; roomIndex++) {
        const room = rooms[roomIndex];
        for (const side of room.sides) isOwn[Math.abs(side)] = true;
    }

    const own: Wall[] = [];
    for (let wallIndex = 0; wallIndex < plan.walls.length; wallIndex++) {
        const wall = plan.walls[wallIndex];
        if (isOwn[wall.id]) own.push(wall);
    }
    const shaped = shapedRooms({ rooms, walls: own });
    if (shaped.length === rooms.length) return shaped;
    return shapedRooms({ rooms, walls: plan.walls.filter((wall) => isOwn[wall.id] || isFresh(wall)) });
}

function liesAlong(room: Room, walls: ById<Wall>): boolean {
    for (let sideIndex = 0; sideIndex < room.sides.length; sideIndex++)
        if (walls[Math.abs(room.sides[sideIndex])]) return true;
    return false;
}

/** The shapes of the rooms that the plan already has, as far as its walls still enclose them. */
export function shapedRooms({ rooms, walls }: Pick<Plan, "rooms" | "walls">): ShapedRoom[] {
    return shapedAmong(rooms, findFaces(walls));
}

/** The rooms that the faces continue, each with its face. */
export function shapedAmong(rooms: readonly Room[], faces: readonly Face[]): ShapedRoom[] {
    return whole(shapedAmongInParts(rooms, faces));
}

/** The same a part at a time. */
export function* shapedAmongInParts(rooms: readonly Room[], faces: readonly Face[]): InParts<ShapedRoom[]> {
    const shaped: ShapedRoom[] = [];
    (yield* recognise(rooms, faces)).forEach((room, place) => room && shaped.push({ room, face: faces[place] }));
    return shaped;
}

export function isSameList(a: readonly number[], b: readonly number[]): boolean {
    return a.length === b.length && a.every((value, place) => value === b[place]);
}

export function sidesOf(face: Face): number[] {
    const sides: number[] = [];
    const { along } = face;
    for (let place = 0; place < along.length; place += ALONG_STRIDE) {
        const side = along[place];
        if (!sides.includes(side)) sides.push(side);
    }
    return sides.sort((a, b) => a - b);
}

/** Rooms along one side of a wall beyond which that side alone does not make a room a face's match. */
const MANY_ALONG = 32;

/**
 * For each face, the room that it continues. The pairs that share the greatest length of wall are matched first. A
 * side that more than `MANY_ALONG` rooms lie along, as a long wall that many others cross, adds its length only to the
 * rooms that the face's other sides found: each face would otherwise be weighed against every room along it.
 */
function* recognise(rooms: readonly Room[], faces: readonly Face[]): InParts<(Room | undefined)[]> {
    const pace = new Pace();
    // Whole numbers from 0 are the keys that the script engine looks up quickly.
    const keyOf = (side: number): number => (side > 0 ? 2 * side : 1 - 2 * side);
    const roomsAlong: ById<Room[]> = {};
    for (let roomIndex = 0; roomIndex < rooms.length; roomIndex++) {
        const room = rooms[roomIndex];
        for (let sideIndex = 0; sideIndex < room.sides.length; sideIndex++) {
            const side = room.sides[sideIndex];
            (roomsAlong[keyOf(side)] ??= []).push(room);
        }
        if (pace.tick()) yield;
    }

    type Pair = { room: Room; place: number; shared: number };
    const pairs: Pair[] = [];
    for (let place = 0; place < faces.length; place++) {
        const face = faces[place];
        const own: Pair[] = [];
        const crowded: { side: number; length: number }[] = [];
        const share = (room: Room, length: number) => {
            const pair = own.find((each) => each.room === room);
            if (pair) pair.shared += length;
            else own.push({ room, place, shared: length });
        };
        const sides = face.along;
        for (let sidePlace = 0; sidePlace < sides.length; sidePlace += ALONG_STRIDE) {
            const side = sides[sidePlace];
            const length = sides[sidePlace + 1];
            const along = roomsAlong[keyOf(side)] ?? [];
            if (along.length > MANY_ALONG) crowded.push({ side, length });
            else
                for (let roomIndex = 0; roomIndex < along.length; roomIndex++) {
                    const room = along[roomIndex];
                    share(room, length);
                }
        }
        // A face along crowded sides alone is weighed against the rooms along the least crowded of them.
        const fewest = <Arm extends { side: number }>(a: Arm, b: Arm): Arm =>
            roomsAlong[keyOf(a.side)]!.length <= roomsAlong[keyOf(b.side)]!.length ? a : b;
        if (own.length === 0 && crowded.length > 0)
            for (const room of roomsAlong[keyOf(crowded.reduce(fewest).side)]!) own.push({ room, place, shared: 0 });
        for (const { side, length } of crowded)
            for (let pairIndex = 0; pairIndex < own.length; pairIndex++) {
                const pair = own[pairIndex];
                if (pair.room.sides.includes(side)) pair.shared += length;
            }
        pushAll(pairs, own);
        if (pace.tick()) yield;
    }

    const owners = faces.map((): Room | undefined => undefined);
    const isTaken: ById<true> = {};
    pairs.sort((a, b) => b.shared - a.shared || a.room.id - b.room.id || a.place - b.place);
    for (let pairIndex = 0; pairIndex < pairs.length; pairIndex++) {
        const { room, place } = pairs[pairIndex];
        if (owners[place] || isTaken[room.id]) continue;
        owners[place] = room;
        isTaken[room.id] = true;
    }
    return owners;
}
