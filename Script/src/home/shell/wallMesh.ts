import { flatPosts, MeshBuilder, type Mesh, type Post } from "../../geometry/meshBuilder";
import { clamp, distance, leftOf, scale, type Vec2 } from "../../geometry/vec2";
import { junctionShare, type Outline, type Span } from "../plan/outline";
import type { Arm } from "../plan/wallGraph";

/** The separately painted surfaces of a wall. */
export enum WallGroup {
    Left,
    Right,
    Reveals,
    Top,
    Thresholds,
}

/** Stations along the wall, infinite where the opening runs on round the corner, and world heights. */
export interface Cut extends Span {
    readonly bottom: number;
    readonly top: number;
}

/** The top lies this far below the rim, so that it does not flicker against a floor that rests on the wall. */
const TOP_RECESS = 0.2;

export function wallMesh(outline: Outline, bottom: number, top: number, cuts: readonly Cut[]): Mesh {
    const builder = new MeshBuilder();
    const levels = [bottom, top];
    for (let cutIndex = 0; cutIndex < cuts.length; cutIndex++) {
        const cut = cuts[cutIndex];
        levels.push(cut.bottom, cut.top);
    }
    const heights = sortedDistinct(levels);
    // All columns are broken at the same heights, so that no corner of one panel lies on the edge of another.
    const addColumn = (from: Post, to: Post, station: number, group: WallGroup): void => {
        for (let row = 1; row < heights.length; row++) {
            const low = heights[row - 1];
            const high = heights[row];
            if (!isOpen(cuts, station, low, high)) builder.upright(from, to, low, high, group);
        }
    };

    // By place throughout: the script engine makes garbage at every step of a `for...of` and of a destructuring, and
    // this runs for every wall of the home.
    for (let group = WallGroup.Left; group <= WallGroup.Right; group++) {
        const stations = faceStations(outline, group, cuts);
        const posts = facePosts(outline, group, stations);
        for (let column = 1; column < posts.length; column++)
            addColumn(posts[column - 1], posts[column], (stations[column - 1] + stations[column]) / 2, group);
    }
    for (let end = 0; end < 2; end++) {
        const edges = endEdges(end === 0 ? outline.arm : outline.arm.twin);
        for (let edgeIndex = 0; edgeIndex < edges.length; edgeIndex++) {
            const posts = flatPosts(edges[edgeIndex]);
            addColumn(posts[0], posts[1], end === 0 ? -Infinity : Infinity, WallGroup.Reveals);
        }
    }
    builder.level({ outer: outline.ring(), holes: [] }, top - TOP_RECESS, 1, WallGroup.Top);
    for (let cutIndex = 0; cutIndex < cuts.length; cutIndex++) {
        const cut = cuts[cutIndex];
        addReveals(builder, outline, cut, cut.bottom === bottom);
    }
    return builder.mesh;
}

/** In the order that has the face looking to the left. */
function faceStations(outline: Outline, group: WallGroup, cuts: readonly Cut[]): number[] {
    const { from, to } = group === WallGroup.Left ? outline.left : outline.right;
    const stations = outline.axis.stationsBetween(from, to);
    for (let cutIndex = 0; cutIndex < cuts.length; cutIndex++) {
        const cut = cuts[cutIndex];
        stations.push(clamp(cut.from, from, to), clamp(cut.to, from, to));
    }
    return group === WallGroup.Left ? sortedDistinct(stations) : sortedDistinct(stations).reverse();
}

function facePosts({ axis, halfWidth }: Outline, group: WallGroup, stations: readonly number[]): Post[] {
    const side = group === WallGroup.Left ? 1 : -1;
    const points = stations.map((station) => axis.pointAt(station, side * halfWidth));
    if (!axis.isArc) return flatPosts(points);
    let u = 0;
    return points.map((point, place) => {
        u += distance(points[Math.max(place - 1, 0)], point);
        return { point, normal: scale(leftOf(axis.directionAt(stations[place])), side), u };
    });
}

/**
 * What can be seen of a wall's end: all of a free end, else its half of a step or bevel. Where more than two walls meet,
 * the faces between them are built too, for an opening round the corner lays the third wall's end bare.
 */
function endEdges(arm: Arm): Vec2[][] {
    const share = junctionShare(arm);
    const right = share[0];
    const centre = share[1];
    const left = share[2];
    const outer = [
        [arm.rightCorner, right],
        [left, arm.leftCorner],
    ];
    return arm.junction.arms.length > 2
        ? outer.concat([
              [right, centre],
              [centre, left],
          ])
        : outer;
}

function addReveals(builder: MeshBuilder, outline: Outline, cut: Cut, reachesFloor: boolean): void {
    const footprint = { outer: outline.ring(cut.from, cut.to), holes: [] };
    builder.level(footprint, cut.bottom, 1, reachesFloor ? WallGroup.Thresholds : WallGroup.Reveals);
    builder.level(footprint, cut.top, -1, WallGroup.Reveals);
    if (isFinite(cut.from))
        builder.flatUpright(
            outline.leftAt(cut.from),
            outline.rightAt(cut.from),
            cut.bottom,
            cut.top,
            WallGroup.Reveals,
        );
    if (isFinite(cut.to))
        builder.flatUpright(outline.rightAt(cut.to), outline.leftAt(cut.to), cut.bottom, cut.top, WallGroup.Reveals);
}

/** Whether a cut takes the whole panel at the station between the two heights. */
function isOpen(cuts: readonly Cut[], station: number, low: number, high: number): boolean {
    for (let cutIndex = 0; cutIndex < cuts.length; cutIndex++) {
        const cut = cuts[cutIndex];
        if (cut.from <= station && station <= cut.to && cut.bottom <= low && high <= cut.top) return true;
    }
    return false;
}

function sortedDistinct(values: number[]): number[] {
    const sorted = values.sort((a, b) => a - b);
    let kept = 0;
    for (let place = 0; place < sorted.length; place++)
        if (place === 0 || sorted[place] !== sorted[kept - 1]) sorted[kept++] = sorted[place];
    sorted.length = kept;
    return sorted;
}
