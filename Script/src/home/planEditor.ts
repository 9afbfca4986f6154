import type { Polygon, Ring } from "../geometry/polygon";
import { isNear } from "../geometry/vec2";
import type { History } from "./history";
import { PlanBeyondBounds } from "./plan/crossings";
import { byId, withChanges, type ById, type Plan, type Room, type Wall, type Widget } from "./plan/plan";
import { roomsKept, searchRooms, type FoundRooms } from "./plan/roomSearch";
import { outlined, reshapeRooms, shapedRooms, type OutlinedRoom } from "./plan/rooms";
import type { Storey } from "./storeys";

export interface RoomChanges {
    readonly removed: readonly number[];
    /** New rooms, and those whose shape is not the one last given out. */
    readonly changed: readonly OutlinedRoom[];
}

/**
 * Follows the edits of one storey while it is shown in the plan. During an edit rooms only change shape; they come and go
 * when it is finished, so that a wall that merely passes through costs no room its name or its beams.
 */
export class PlanEditor {
    // Shapes are kept as outlines alone: a face found among the walls holds on to the whole plan that it was found in,
    // and the script engine marks all that it holds at every collection.
    private readonly shown: ById<Polygon> = {};
    /** The rooms of the last step with their shapes, which depend on its walls and rooms alone. */
    private committedShapes?: { walls: readonly Wall[]; rooms: readonly Room[]; shaped: readonly OutlinedRoom[] };
    /** A finished edit has changed rooms, and their beams have yet to follow. */
    private isSettling = false;
    /** What the last step found, around the changes to which the next one looks for rooms. */
    private found?: FoundRooms;

    constructor(
        readonly storey: Storey,
        private readonly history: History,
        private readonly newId: () => number,
    ) {
        const { shaped, found } = roomsKept(storey.plan);
        for (const { room, face } of shaped) this.shown[room.id] = face;
        this.found = found;
    }

    /** With the shapes last given out: all, or those whose ids are wanted. */
    rooms(isWanted?: ById<true>): OutlinedRoom[] {
        const shaped: OutlinedRoom[] = [];
        const { rooms } = this.storey.plan;
        for (let place = 0; place < rooms.length; place++) {
            const room = rooms[place];
            const face = this.shown[room.id];
            if (face && (!isWanted || isWanted[room.id])) shaped.push({ room, face });
        }
        return shaped;
    }

    /** As the last step left them, although the rooms along a running edit have already taken their new shapes. */
    committedRooms(): readonly OutlinedRoom[] {
        const { walls, rooms } = this.storey.committed;
        const known = this.committedShapes;
        if (known?.walls === walls && known.rooms === rooms) return known.shaped;
        const shaped = shapedRooms(this.storey.committed).map(outlined);
        return (this.committedShapes = { walls, rooms, shaped }).shaped;
    }

    /** Gives the rooms that have changed shape. */
    putWalls(walls: readonly Wall[]): OutlinedRoom[] {
        const { storey } = this;
        this.isSettling = false;
        storey.plan = { ...storey.plan, walls: withChanges(storey.plan.walls, walls) };
        let committed: ById<Wall> | undefined;
        const isFresh = (wall: Wall): boolean => !(committed ??= byId(storey.committed.walls))[wall.id];
        return this.show(reshapeRooms(storey.plan, walls, isFresh));
    }

    putWidgets(widgets: readonly Widget[]): void {
        const { storey } = this;
        const known = byId(storey.plan.widgets);
        storey.plan = { ...storey.plan, widgets: withChanges(storey.plan.widgets, widgets) };
        if (this.isSettling && widgets.every((widget) => followsItsRoom(widget, known[widget.id])))
            this.history.amend(storey);
        this.isSettling = false;
    }

    renameRoom(id: number, name: string): void {
        const { plan } = this.storey;
        const room = plan.rooms.find((each) => each.id === id);
        if (room && room.name !== name)
            this.storey.plan = { ...plan, rooms: withChanges(plan.rooms, [{ ...room, name }]) };
    }

    /** A wall or a widget; an unknown id changes nothing. */
    remove(id: number): void {
        const { plan } = this.storey;
        const stays = (item: { id: number }): boolean => item.id !== id;
        this.storey.plan = { ...plan, walls: plan.walls.filter(stays), widgets: plan.widgets.filter(stays) };
    }

    /**
     * Finds the rooms around what the edit changed and makes the edit an undo step. What `apply` removes along with a
     * room is part of the step. A plan that `refusal` refuses with its rooms, or whose walls would cost more than a
     * solution may hold, is no step: the storey is put back as the last step left it, the reason is answered, and this
     * editor is done with, as the shapes that it gave out during the edit are no longer the storey's.
     */
    commit(
        apply: (changes: RoomChanges) => void,
        refusal: (plan: Plan) => string | undefined = () => undefined,
    ): string | undefined {
        const { storey } = this;
        let found: FoundRooms;
        try {
            found = searchRooms(storey.plan, this.newId, this.found);
        } catch (error) {
            if (!(error instanceof PlanBeyondBounds)) throw error;
            storey.plan = storey.committed;
            return error.message;
        }
        const rooms = found.roomList;
        const reason = refusal({ ...storey.plan, rooms });
        if (reason !== undefined) {
            storey.plan = storey.committed;
            return reason;
        }
        this.found = found;
        storey.plan = { ...storey.plan, rooms };
        const changed = this.show(found.searched);
        apply({ removed: found.removed, changed });
        this.history.commit(storey);
        // What was found is what the step holds, unless applying it changed the walls or the rooms.
        this.committedShapes = { walls: storey.plan.walls, rooms, shaped: found.rooms };
        this.isSettling = changed.length > 0;
        return undefined;
    }

    private show(found: readonly OutlinedRoom[]): OutlinedRoom[] {
        const rooms = found.map(outlined);
        const changed = rooms.filter(({ room, face }) => !isSameShape(this.shown[room.id], face));
        for (const { room, face } of rooms) this.shown[room.id] = face;
        return changed;
    }
}

function followsItsRoom(widget: Widget, before: Widget | undefined): boolean {
    return widget.kind === "Beam" && widget.height === before?.height;
}

function isSameShape(a: Polygon | undefined, b: Polygon): boolean {
    return (
        a !== undefined &&
        isSameRing(a.outer, b.outer) &&
        a.holes.length === b.holes.length &&
        a.holes.every((hole, place) => isSameRing(hole, b.holes[place]))
    );
}

/** Whichever point each begins at. */
function isSameRing(a: Ring, b: Ring): boolean {
    const tolerance = 1e-6;
    const shift = b.findIndex((point) => isNear(point, a[0], tolerance));
    return (
        a.length === b.length &&
        shift >= 0 &&
        a.every((point, place) => isNear(point, b[(place + shift) % b.length], tolerance))
    );
}
