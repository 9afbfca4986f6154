import type { HomeRoomCache, ResourceCurve, ResourceGeometry } from "../native/api";
import type { Curve } from "../geometry/curve";
import { NO_MATERIAL, type Materials } from "../document/materials";
import type { Body, BodyKind, RoomBoundary } from "./shell/shell";

const IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
/** What every body of the home has none of, shared: native code only reads it, and an empty array cannot be written. */
const NO_FLOATS = new Float32Array(0);
/** The native side tells the bodies apart by these tags. */
const KIND_TAGS: Readonly<Record<BodyKind, string>> = {
    wall: "HomeWall",
    floor: "HomeFloor",
    ceiling: "HomeCeiling",
    sill: "HomeSill",
    bracing: "HomeBracing",
};

/** Each group wears the material painted on it, or else the solution's default floor or wall. */
export function bodyGeometry({ id, kind, mesh, finishes }: Body, materials: Materials): ResourceGeometry {
    const painted = materials.paintingOf(id);
    return {
        ObjectID: id,
        Matrix: IDENTITY.slice(),
        Vertices: mesh.positions,
        Triangles: mesh.triangles,
        TriangleGroups: mesh.groups,
        GroupCount: finishes.length,
        UV0: mesh.uvs,
        Normals: mesh.normals,
        Tangents: NO_FLOATS,
        Colors: NO_FLOATS,
        MaterialList: finishes.map((finish, slot) => materials.shownOn(finish, painted[slot] ?? NO_MATERIAL)),
        TagList: [KIND_TAGS[kind]],
    };
}

function curveRecord(curve: Curve, z: number): ResourceCurve {
    return {
        Start: { X: curve.start.x, Y: curve.start.y, Z: z },
        End: { X: curve.end.x, Y: curve.end.y, Z: z },
        bArc: curve.bulge !== 0,
        ArcBul: curve.bulge,
        ArcPointList: [],
    };
}

/** What mouldings need of a room: its boundary, closed, and where openings break it. */
export function roomCache({ id, floorZ, curves, gaps }: RoomBoundary): HomeRoomCache {
    return {
        ID: id,
        FloorZ: floorZ,
        Matrix: IDENTITY.slice(),
        CurveList: curves.map((curve) => curveRecord(curve, floorZ)),
        HoleList: gaps.map((gap) => ({
            ID: gap.id,
            MinZ: gap.bottom,
            MaxZ: gap.top,
            Curve: curveRecord(gap.curve, gap.bottom),
        })),
    };
}
