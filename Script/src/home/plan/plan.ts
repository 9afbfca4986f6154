import type { Vec2 } from "../../geometry/vec2";

// What was drawn on one storey. Nothing here is changed in place, so an undo step only keeps an earlier plan.

export interface Wall {
    readonly id: number;
    readonly start: Vec2;
    readonly end: Vec2;
    readonly isArc: boolean;
    /** As in `Curve`; a straight wall keeps one too. */
    readonly bulge: number;
    readonly thickness: number;
}

/** The "Table" kinds are bay windows; "L" runs round one corner and "U" round two. */
export const WIDGET_KINDS = [
    "Door",
    "Hole",
    "LHole",
    "UHole",
    "Window",
    "LWindow",
    "UWindow",
    "Table",
    "LTable",
    "UTable",
    "Beam",
    "Pillar",
] as const;
export type WidgetKind = (typeof WIDGET_KINDS)[number];

/** An opening through walls, or a beam or pillar. */
export interface Widget {
    readonly id: number;
    readonly kind: WidgetKind;
    /** An opening's way along the axes of its walls, or the outline of a beam or pillar. Doors and bays go to its right. */
    readonly points: readonly Vec2[];
    /** The wall under each stretch of the way. */
    readonly wallIds: readonly number[];
    /** For each stretch, how far a bay reaches from the wall's left face. */
    readonly depths: readonly number[];
    /** Whether a bay's first and last end are masonry rather than glass. */
    readonly closedStart: boolean;
    readonly closedEnd: boolean;
    readonly height: number;
    /** Of its bottom over the storey's floor. */
    readonly elevation: number;
    readonly mirrored: boolean;
}

/** A room's identity. Its shape follows from the walls. */
export interface Room {
    readonly id: number;
    readonly floorId: number;
    readonly ceilingId: number;
    readonly name: string;
    /** The wall faces around it, by which it is recognised after an edit: a wall's id for its left face, negated for its right. */
    readonly sides: readonly number[];
}

export interface Plan {
    readonly walls: readonly Wall[];
    readonly widgets: readonly Widget[];
    readonly rooms: readonly Room[];
}

export const EMPTY_PLAN: Plan = { walls: [], widgets: [], rooms: [] };

export const isBracing = (kind: WidgetKind): boolean => kind === "Beam" || kind === "Pillar";
export const isBay = (kind: WidgetKind): boolean => kind === "Table" || kind === "LTable" || kind === "UTable";

/** A table by id. The script engine's Map searches its keys one by one, so this is a plain object. */
export type ById<T> = { [id: number]: T | undefined };

export function byId<T extends { readonly id: number }>(items: readonly T[]): ById<T> {
    const table: ById<T> = {};
    for (let place = 0; place < items.length; place++) {
        const item = items[place];
        table[item.id] = item;
    }
    return table;
}

/**
 * The list with each changed item in the place of the one with its id, or at the end. It runs at every step of a drag
 * over all the walls of the storey, in one pass without a call for each wall.
 */
export function withChanges<T extends { readonly id: number }>(items: readonly T[], changes: readonly T[]): T[] {
    const changed = byId(changes);
    const isKnown: ById<true> = {};
    const result: T[] = [];
    for (let place = 0; place < items.length; place++) {
        const item = items[place];
        const change = changed[item.id];
        if (change) isKnown[item.id] = true;
        result.push(change ?? item);
    }
    for (let place = 0; place < changes.length; place++) {
        const change = changes[place];
        if (!isKnown[change.id]) result.push(change);
    }
    return result;
}
