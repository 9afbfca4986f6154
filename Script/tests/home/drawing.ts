import { flatGeometry } from "../../src/channels/home";
import type { Vec2 } from "../../src/geometry/vec2";
import { EMPTY_PLAN, type Plan, type Wall, type Widget, type WidgetKind } from "../../src/home/plan/plan";
import { findRooms } from "../../src/home/plan/rooms";
import type { HomeWorkWall } from "../../src/native/api";

// Short ways to write a plan down.

export type Point = readonly [x: number, y: number];

let lastId = 0;
export const newId = (): number => ++lastId;

const toVec = ([x, y]: Point): Vec2 => ({ x, y });

export function wall(start: Point, end: Point, { thickness = 20, bulge = 0 } = {}): Wall {
    return { id: newId(), start: toVec(start), end: toVec(end), isArc: bulge !== 0, bulge, thickness };
}

export function ring(...points: Point[]): Wall[] {
    return points.map((point, place) => wall(point, points[(place + 1) % points.length]));
}

export function box(x0: number, y0: number, x1: number, y1: number): Wall[] {
    return ring([x0, y0], [x1, y0], [x1, y1], [x0, y1]);
}

export function widget(kind: WidgetKind, walls: Wall[], points: Point[], values: Partial<Widget> = {}): Widget {
    return {
        id: newId(),
        kind,
        points: points.map(toVec),
        wallIds: walls.map(({ id }) => id),
        depths: walls.map(() => 60),
        closedStart: false,
        closedEnd: false,
        height: 120,
        elevation: 90,
        mirrored: false,
        ...values,
    };
}

export function planOf(walls: Wall[], widgets: Widget[] = []): Plan {
    return { walls, widgets, rooms: findRooms({ ...EMPTY_PLAN, walls }, newId).map(({ room }) => room) };
}

/** A wall as the editor sends it: a new one has no id yet. */
export function wallRecord(ID: number, [x0, y0]: readonly number[], [x1, y1]: readonly number[]): HomeWorkWall {
    return {
        ID,
        bChange: ID > 0,
        StartPoint: { X: x0, Y: y0, Z: 0 },
        EndPoint: { X: x1, Y: y1, Z: 0 },
        bArc: false,
        Bulge: 0,
        Width: 20,
        Height: 280,
        Geometry: flatGeometry([], []),
    };
}
