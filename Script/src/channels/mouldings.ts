import { Curve } from "../geometry/curve";
import { parseProfile, profileSize, sweepProfile, type Vec3 } from "../geometry/moulding";
import type { HomeLineWork, ResourceCurve, ResourceGeometry, TypeScriptChannelElement } from "../native/api";

const IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];

export type MouldingChannel = Pick<TypeScriptChannelElement, "OnGetLineSize" | "OnSetLineGeometry">;

/** Mouldings are swept here from their profile along their path; the native side only shows what comes back. */
export function connectMouldings(channel: MouldingChannel): void {
    channel.OnGetLineSize = (data, size) => {
        const profile = parseProfile(data);
        const { x, y } = profile ? profileSize(profile) : { x: 0, y: 0 };
        size.value = { X: x, Y: y };
    };
    channel.OnSetLineGeometry = (_replaced, works) => {
        for (const work of works.value) work.Geometry = lineGeometry(work);
    };
}

/**
 * The path as its corners. An arc is followed by chords as close to it as the plan draws it; its bulge tells, since the
 * points that come with it are not moved with the element.
 */
export function pathOf(curves: readonly ResourceCurve[]): Vec3[] {
    if (curves.length === 0) return [];
    const corners: Vec3[] = [[curves[0].Start.X, curves[0].Start.Y, curves[0].Start.Z]];
    for (const { Start, End, bArc, ArcBul } of curves) {
        const arc = new Curve({ x: Start.X, y: Start.Y }, { x: End.X, y: End.Y }, bArc ? ArcBul : 0);
        const stations = arc.stationsBetween(0, arc.length);
        for (const station of stations.slice(1, -1)) {
            const { x, y } = arc.pointAt(station);
            corners.push([x, y, Start.Z + ((End.Z - Start.Z) * station) / arc.length]);
        }
        corners.push([End.X, End.Y, End.Z]);
    }
    return corners;
}

/** Keeps the element's id, which showing a geometry takes over. */
export function lineGeometry(
    work: Pick<HomeLineWork, "CacheActor" | "CacheCurve" | "CacheOutlineData">,
): ResourceGeometry {
    const profile = parseProfile(work.CacheOutlineData);
    const mesh = profile ? sweepProfile(profile, pathOf(work.CacheCurve)) : undefined;
    return {
        ObjectID: work.CacheActor?.GetTSID() ?? -1,
        Matrix: IDENTITY.slice(),
        Vertices: Float64Array.from(mesh?.positions ?? []),
        Triangles: Int32Array.from(mesh?.triangles ?? []),
        TriangleGroups: Int32Array.from(mesh?.groups ?? []),
        GroupCount: 1,
        UV0: Float32Array.from(mesh?.uvs ?? []),
        Normals: Float32Array.from(mesh?.normals ?? []),
        Tangents: new Float32Array(0),
        Colors: new Float32Array(0),
        MaterialList: [],
        TagList: [],
    };
}
