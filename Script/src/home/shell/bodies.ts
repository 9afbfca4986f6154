import { MeshBuilder, type Mesh } from "../../geometry/meshBuilder";
import { forEachEdge, signedArea, simplified, type Polygon, type Ring } from "../../geometry/polygon";
import { step, type Vec2 } from "../../geometry/vec2";
import { shiftedWay, type Opening, type Stretch } from "./openings";

/** The separately painted surfaces of a bay window. */
export enum BayGroup {
    Masonry,
    Sill,
}

/** Centimetres: the band that carries a bay's glass, and the slabs under and over it. */
const BAY_RIM = 8;
const BAY_SLAB = 10;

export function levelMesh(polygon: Polygon, z: number, facing: 1 | -1): Mesh {
    const builder = new MeshBuilder();
    builder.level(polygon, z, facing, 0);
    return builder.mesh;
}

/** A beam or a pillar. A face that lies against the floor or the ceiling is hidden, but seen from above it needs a top. */
export function prismMesh(outline: Ring, bottom: number, top: number, hasUnderside: boolean): Mesh {
    const builder = new MeshBuilder();
    const outer = simplified(outline);
    addSides(builder, outer, bottom, top, 0);
    builder.level({ outer, holes: [] }, top, 1, 0);
    if (hasUnderside) builder.level({ outer, holes: [] }, bottom, -1, 0);
    return builder.mesh;
}

/** What stands out from the wall: a slab below, a slab above, and a cheek at each end that is closed. */
export function bayMesh(opening: Opening): Mesh {
    const { widget, stretches, bottom, top } = opening;
    const builder = new MeshBuilder();
    const atWall = shiftedWay(opening, wallFace, BAY_RIM);
    const atRim = shiftedWay(opening, (stretch) => reach(stretch) + BAY_RIM, BAY_RIM);
    const slab = { outer: simplified(atWall.concat(atRim.slice().reverse())), holes: [] };
    for (const [low, high] of [
        [bottom - BAY_SLAB, bottom],
        [top, top + BAY_SLAB],
    ] as const) {
        addSides(builder, slab.outer, low, high, BayGroup.Masonry);
        builder.level(slab, low, -1, BayGroup.Masonry);
        builder.level(slab, high, 1, high === bottom ? BayGroup.Sill : BayGroup.Masonry);
    }

    const addCheek = (corner: number, inwards: Vec2): void => {
        const edge = [atWall[corner], atRim[corner]];
        const inner = edge.map((point) => step(point, inwards, BAY_RIM)).reverse();
        addSides(builder, edge.concat(inner), bottom, top, BayGroup.Masonry);
    };
    if (widget.closedStart) addCheek(0, stretches[0].way.directionAt(0));
    if (widget.closedEnd) addCheek(stretches.length, stretches[stretches.length - 1].way.reversed().directionAt(0));
    return builder.mesh;
}

/** The corners of a bay's glazing, along the middle of its rim. */
export function bayGlazing(opening: Opening): Vec2[] {
    const atWall = shiftedWay(opening, wallFace, BAY_RIM / 2);
    const front = shiftedWay(opening, (stretch) => reach(stretch) + BAY_RIM / 2, BAY_RIM / 2);
    return [atWall[0], ...front, atWall[atWall.length - 1]];
}

function wallFace({ outline }: Stretch): number {
    return outline.halfWidth;
}

/** From the wall's axis to the inside of the rim. */
function reach({ outline, depth }: Stretch): number {
    return Math.max(depth - outline.halfWidth, outline.halfWidth);
}

function addSides(builder: MeshBuilder, ring: Ring, bottom: number, top: number, group: number): void {
    const outsideOnTheLeft = signedArea(ring) < 0 ? ring : ring.slice().reverse();
    forEachEdge(outsideOnTheLeft, (from, to) => builder.flatUpright(from, to, bottom, top, group));
}
