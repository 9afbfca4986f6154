import type { Curve } from "../../geometry/curve";
import { PointIndex } from "../../geometry/pointIndex";
import { simplified, triangulate, type Ring } from "../../geometry/polygon";
import { clamp, midpoint, type Vec2 } from "../../geometry/vec2";
import { byId, type ById, type Wall } from "./plan";
import { edgeOf, JOIN_TOLERANCE, joinEdges, type Arm } from "./wallGraph";

export interface Span {
    readonly from: number;
    readonly to: number;
}

/** A wall's mitred footprint. */
export class Outline {
    readonly axis: Curve;
    readonly halfWidth: number;
    /** The stations between which each face runs. */
    readonly left: Span;
    readonly right: Span;

    constructor(readonly arm: Arm) {
        this.axis = arm.axis;
        this.halfWidth = arm.halfWidth;
        this.left = forwards(arm.leftStart, arm.leftEnd);
        this.right = forwards(arm.rightStart, arm.axis.length - arm.twin.leftStart);
    }

    leftAt(station: number): Vec2 {
        return this.axis.pointAt(clamp(station, this.left.from, this.left.to), this.halfWidth);
    }

    rightAt(station: number): Vec2 {
        return this.axis.pointAt(clamp(station, this.right.from, this.right.to), -this.halfWidth);
    }

    /** The footprint between two stations; an infinite one takes in the wall's share of that junction. */
    ring(from = -Infinity, to = Infinity): Ring {
        const along = (face: Span, offset: number): Vec2[] =>
            this.axis.points(clamp(from, face.from, face.to), clamp(to, face.from, face.to), offset);
        return simplified(
            along(this.left, this.halfWidth).concat(
                to === Infinity ? junctionShare(this.arm.twin) : [],
                along(this.right, -this.halfWidth).reverse(),
                from === -Infinity ? junctionShare(this.arm) : [],
            ),
        );
    }
}

/**
 * The way round an arm's end from its right corner to its left: half of any step or bevel to the neighbour on either side,
 * and between them the junction's centre.
 */
export function junctionShare(arm: Arm): Vec2[] {
    return [
        midpoint(arm.rightCorner, arm.toRight.leftCorner),
        arm.junction.point,
        midpoint(arm.leftCorner, arm.toLeft.rightCorner),
    ];
}

/**
 * The outlines of whole storeys last asked for. Plans are never changed in place, and an opened solution draws every
 * wall of the storey it shows both in the plan and in the 3D home; a storey edited in the plan and then looked at in 3D
 * has its walls' outlines drawn once too. Only two are kept, as each holds on to the joints of all the storey's walls.
 */
const wholeStoreys: { readonly walls: readonly Wall[]; readonly outlines: Readonly<ById<Outline>> }[] = [];
const MOST_WHOLE_STOREYS = 2;

/** The outlines of the wanted walls among all those of a storey, by id. A wall of no length has none. */
export function outlinesOf(walls: readonly Wall[], wanted: readonly Wall[] = walls): Readonly<ById<Outline>> {
    if (wanted !== walls) return outlinesAmong(walls, wanted);
    const place = wholeStoreys.findIndex((entry) => entry.walls === walls);
    const entry = place >= 0 ? wholeStoreys.splice(place, 1)[0] : { walls, outlines: outlinesAmong(walls, walls) };
    wholeStoreys.unshift(entry);
    if (wholeStoreys.length > MOST_WHOLE_STOREYS) wholeStoreys.pop();
    return entry.outlines;
}

function outlinesAmong(walls: readonly Wall[], wanted: readonly Wall[]): ById<Outline> {
    const isWanted = byId(wanted);
    const outlines: ById<Outline> = {};
    const arms = joinEdges((wanted === walls ? walls : touching(walls, wanted)).map(edgeOf));
    for (let armIndex = 0; armIndex < arms.length; armIndex++) {
        const arm = arms[armIndex];
        if (isWanted[arm.wall.id]) outlines[arm.wall.id] = new Outline(arm);
    }
    return outlines;
}

/**
 * The outline as the plan draws it. The editor measures on the first five points: the right and left corner at the start,
 * the left and right corner at the end, and the first again.
 */
export function planDrawing(outline: Outline): { points: Vec2[]; triangles: number[] } {
    const first = outline.rightAt(-Infinity);
    const corners = [first, outline.leftAt(-Infinity), outline.leftAt(Infinity), outline.rightAt(Infinity), first];
    const { points, triangles } = triangulate({ outer: outline.ring(), holes: [] });
    return { points: corners.concat(points), triangles: triangles.map((index) => index + corners.length) };
}

/** A face that its neighbours hide altogether shrinks to a point. */
function forwards(from: number, to: number): Span {
    return from <= to ? { from, to } : { from: (from + to) / 2, to: (from + to) / 2 };
}

function touching(walls: readonly Wall[], wanted: readonly Wall[]): Wall[] {
    const ends = new PointIndex<{ point: Vec2 }>(JOIN_TOLERANCE);
    let minX = Infinity;
    let maxX = -Infinity;
    let minY = Infinity;
    let maxY = -Infinity;
    for (let wallIndex = 0; wallIndex < wanted.length; wallIndex++) {
        const wall = wanted[wallIndex];
        for (let end = 0; end < 2; end++) {
            const point = end === 0 ? wall.start : wall.end;
            ends.add({ point });
            minX = Math.min(minX, point.x - JOIN_TOLERANCE);
            maxX = Math.max(maxX, point.x + JOIN_TOLERANCE);
            minY = Math.min(minY, point.y - JOIN_TOLERANCE);
            maxY = Math.max(maxY, point.y + JOIN_TOLERANCE);
        }
    }
    // This looks at every wall of the storey at each step of a drag, so the box is tested here rather than in a call.
    const found: Wall[] = [];
    for (let place = 0; place < walls.length; place++) {
        const wall = walls[place];
        const { start, end } = wall;
        if (
            (start.x >= minX && start.x <= maxX && start.y >= minY && start.y <= maxY && ends.find(start)) ||
            (end.x >= minX && end.x <= maxX && end.y >= minY && end.y <= maxY && ends.find(end))
        )
            found.push(wall);
    }
    return found;
}
