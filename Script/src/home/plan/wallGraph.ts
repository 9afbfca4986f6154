import { Curve } from "../../geometry/curve";
import { PointIndex } from "../../geometry/pointIndex";
import { clamp, cross, dot, meetLines, type Vec2 } from "../../geometry/vec2";
import type { Wall } from "./plan";
import { type InParts, Pace, whole } from "../../geometry/parts";

/** Wall ends closer than this, in centimetres, are joined. */
export const JOIN_TOLERANCE = 0.1;
/** How many half thicknesses a mitre may stick out before it is cut off. */
const MITRE_LIMIT = 2;
const ARC_MITRE_ROUNDS = 12;

/** A wall, or the piece of one between two junctions. */
export interface Edge {
    readonly wall: Wall;
    readonly axis: Curve;
}

export interface Junction {
    readonly point: Vec2;
    /** In the order of turning left. */
    readonly arms: Arm[];
}

/** An edge as seen from the junction at one of its ends. */
export class Arm {
    /** The same edge from its other end. */
    twin: Arm = this;
    /** The next arm of the junction, turning left and turning right. */
    toLeft: Arm = this;
    toRight: Arm = this;
    /** The stations at which its left and right faces begin. */
    leftStart = 0;
    rightStart = 0;
    /** A mark for the search of rooms. */
    walked = false;
    readonly halfWidth: number;

    constructor(
        readonly junction: Junction,
        readonly wall: Wall,
        readonly axis: Curve,
        /** Its left face, named as in `Room.sides`. */
        readonly side: number,
    ) {
        this.halfWidth = wall.thickness / 2;
    }

    get leftEnd(): number {
        return this.axis.length - this.twin.rightStart;
    }

    get leftCorner(): Vec2 {
        return this.axis.pointAt(this.leftStart, this.halfWidth);
    }

    get rightCorner(): Vec2 {
        return this.axis.pointAt(this.rightStart, -this.halfWidth);
    }
}

export function edgeOf(wall: Wall): Edge {
    return { wall, axis: new Curve(wall.start, wall.end, wall.isArc ? wall.bulge : 0) };
}

/** Joins the edges at their ends and mitres them. Gives each edge's arm at its start; an edge of no length has none. */
export function joinEdges(edges: readonly Edge[]): Arm[] {
    return whole(joinEdgesInParts(edges, new Pace()));
}

/** The same a part at a time. */
export function* joinEdgesInParts(edges: readonly Edge[], pace: Pace): InParts<Arm[]> {
    const index = new PointIndex<Junction>(JOIN_TOLERANCE);
    const junctions: Junction[] = [];
    const junctionAt = (point: Vec2): Junction =>
        index.find(point) ?? junctions[junctions.push(index.add({ point, arms: [] })) - 1];

    const arms: Arm[] = [];
    for (let edgeIndex = 0; edgeIndex < edges.length; edgeIndex++) {
        const { wall, axis } = edges[edgeIndex];
        const from = junctionAt(axis.start);
        const to = junctionAt(axis.end);
        if (from === to) continue;
        const arm = new Arm(from, wall, new Curve(from.point, to.point, axis.bulge), wall.id);
        arm.twin = new Arm(to, wall, arm.axis.reversed(), -wall.id);
        arm.twin.twin = arm;
        from.arms.push(arm);
        to.arms.push(arm.twin);
        arms.push(arm);
        if (pace.tick()) yield;
    }
    for (let junctionIndex = 0; junctionIndex < junctions.length; junctionIndex++) {
        const junction = junctions[junctionIndex];
        mitreJunction(junction);
        if (pace.tick()) yield;
    }
    return arms;
}

function mitreJunction({ arms }: Junction): void {
    if (arms.length < 2) return;
    if (arms.length > 2) {
        const sorted = arms.map((arm) => ({ arm, heading: headingOf(arm) })).sort((a, b) => a.heading - b.heading);
        sorted.forEach(({ arm }, place) => (arms[place] = arm));
    }
    arms.forEach((arm, place) => {
        arm.toLeft = arms[(place + 1) % arms.length];
        arm.toLeft.toRight = arm;
        mitre(arm, arm.toLeft);
    });
}

/** The way an arm leaves, taken a centimetre along so that an arc and its tangent are told apart. */
function leavingDirection({ axis }: Arm): Vec2 {
    return axis.directionAt(1);
}

function headingOf(arm: Arm): number {
    const { x, y } = leavingDirection(arm);
    return Math.atan2(y, x);
}

/** Lets the left face of one arm meet the right face of the next. */
function mitre(first: Arm, second: Arm): void {
    const meeting = meetFaces(first, second);
    if (!meeting) return;
    const reach = MITRE_LIMIT * Math.max(first.halfWidth, second.halfWidth);
    const along = leavingDirection(first);
    const other = leavingDirection(second);
    // Walls of different thickness that are nearly in line would meet far away; they get a step instead.
    if (dot(along, other) < 0 && Math.max(Math.abs(meeting.a), Math.abs(meeting.b)) > reach) return;
    const isSpike = cross(along, other) < 0 && Math.min(meeting.a, meeting.b) < -reach;
    first.leftStart = isSpike ? -reach / MITRE_LIMIT : clamp(meeting.a, -reach, first.axis.length);
    second.rightStart = isSpike ? -reach / MITRE_LIMIT : clamp(meeting.b, -reach, second.axis.length);
}

/** The stations at which the two faces meet. On an arc, each round follows the tangents found by the last. */
function meetFaces(first: Arm, second: Arm): { a: number; b: number } | undefined {
    const curved = first.axis.isArc || second.axis.isArc;
    // Faces that leave along one tangent part only gradually, so the search must begin away from the junction.
    const along = leavingDirection(first);
    const other = leavingDirection(second);
    const isNarrow = curved && dot(along, other) > 0.5 && cross(along, other) > 0;
    let a = isNarrow ? 2 * first.halfWidth : 0;
    let b = isNarrow ? 2 * second.halfWidth : 0;
    for (let round = curved ? ARC_MITRE_ROUNDS : 1; round > 0; round--) {
        const further = meetLines(
            first.axis.pointAt(a, first.halfWidth),
            first.axis.velocityAt(a, first.halfWidth),
            second.axis.pointAt(b, -second.halfWidth),
            second.axis.velocityAt(b, -second.halfWidth),
        );
        if (!further) return undefined;
        a += further.a;
        b += further.b;
        if (curved && Math.abs(further.a) + Math.abs(further.b) < 1e-6) return { a, b };
    }
    return curved ? undefined : { a, b };
}
