import { ringContains, labelPoint } from "../geometry/polygon";
import { cross, directionTo, distance, dot, subtract, type Vec2 } from "../geometry/vec2";
import type { Wall } from "./plan/plan";
import type { OutlinedRoom } from "./plan/rooms";
import { WallGroup } from "./shell/wallMesh";

// A plan edit that splits a wall or a room gives the new piece an id of its own. The piece is painted as the surface it
// was cut from, so that paint stays where the designer put it.

/** Centimetres that a piece may lie off the line of the wall that it was cut from. */
const ON_THE_LINE = 0.5;

/** The wall that a new straight wall was cut from, and whether it runs the other way. */
export function wallCutFrom(piece: Wall, before: readonly Wall[]): { source: Wall; isReversed: boolean } | undefined {
    if (piece.isArc || distance(piece.start, piece.end) === 0) return undefined;
    const middle = { x: (piece.start.x + piece.end.x) / 2, y: (piece.start.y + piece.end.y) / 2 };
    for (const source of before) {
        if (source.id === piece.id || source.isArc) continue;
        const length = distance(source.start, source.end);
        if (length === 0) continue;
        const along = directionTo(source.start, source.end);
        const offLine = (point: Vec2) => Math.abs(cross(along, subtract(point, source.start)));
        const station = dot(along, subtract(middle, source.start));
        if (offLine(piece.start) > ON_THE_LINE || offLine(piece.end) > ON_THE_LINE) continue;
        if (station <= 0 || station >= length) continue;
        return { source, isReversed: dot(along, directionTo(piece.start, piece.end)) < 0 };
    }
    return undefined;
}

/** A wall's paint as a piece of it that runs the other way wears it: its two faces change places. */
export function reversedWallPaint(slots: readonly number[]): number[] {
    const turned = slots.slice();
    [turned[WallGroup.Left], turned[WallGroup.Right]] = [slots[WallGroup.Right], slots[WallGroup.Left]];
    return turned.map((slot) => slot ?? -1);
}

/** The room that a new room was part of before the edit: the one whose shape held its middle. */
export function roomCutFrom(room: OutlinedRoom, before: readonly OutlinedRoom[]): OutlinedRoom | undefined {
    const middle = labelPoint(room.face);
    return before.find(
        ({ room: { id }, face }) =>
            id !== room.room.id &&
            ringContains(face.outer, middle) &&
            !face.holes.some((hole) => ringContains(hole, middle)),
    );
}
