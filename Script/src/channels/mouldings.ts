import { Curve } from "../geometry/curve";
import { handlesOf, type LinePath, moveHandle, pathCorners } from "../geometry/lineHandles";
import { parseProfile, profileSize, sweepProfile, type Vec3 } from "../geometry/moulding";
import type {
    ElementActor,
    ElementActorLine,
    HomeLineWork,
    Matrix,
    ResourceCurve,
    ResourceGeometry,
    TypeScriptChannelElement,
    Vector,
} from "../native/api";
import type { OutlineNode } from "./elementChannel";

const IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];

/** A placed moulding as its handles need it. */
export type LineActor = Pick<ElementActorLine, "GetTSID" | "GetLineCurves" | "SetLineCurves" | "GetOutlineData"> & {
    GetActorMatrix(): Matrix;
};

export type MouldingChannel = Pick<
    TypeScriptChannelElement,
    "OnGetLineSize" | "OnSetLineGeometry" | "OnGetLineDrag" | "OnMoveLineDrag"
> & {
    GetOutlineDataList(nodes: { value?: (OutlineNode | null)[] }): void;
};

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
    channel.OnGetLineDrag = (list) => {
        for (const request of list.value) {
            const line = findLine(channel, request.TSID);
            request.PointList = line
                ? handlesOf(pathOf3(line)).map((point) => toWorld(line.GetActorMatrix(), point))
                : [];
        }
    };
    // Offsets are in the moulding's own units; the moved path is kept on the element, which saves it.
    channel.OnMoveLineDrag = (list) => {
        for (const move of list.value) {
            const line = findLine(channel, move.TSID);
            if (!line) continue;
            let path = pathOf3(line);
            move.UpdateMap.forEach((offset, index) => {
                path = moveHandle(path, index, [offset.X, offset.Y, offset.Z]);
            });
            const curves = curvesAlong(line.GetLineCurves(), path);
            line.SetLineCurves(curves);
            if (move.bHaveGetGeometry)
                move.Geometry = lineGeometry({
                    CacheActor: line as unknown as ElementActor,
                    CacheCurve: curves,
                    CacheOutlineData: line.GetOutlineData(),
                });
        }
    };
}

function findLine(channel: MouldingChannel, id: number): LineActor | undefined {
    if (id <= 0) return undefined;
    const nodes: { value?: (OutlineNode | null)[] } = { value: [] };
    channel.GetOutlineDataList(nodes);
    for (const node of nodes.value ?? []) {
        const actor = node?.GetElement()?.GetActor() as unknown as LineActor | null | undefined;
        if (actor && actor.GetTSID() === id && typeof actor.GetLineCurves === "function") return actor;
    }
    return undefined;
}

const vec = ({ X, Y, Z }: Vector): Vec3 => [X, Y, Z];

function pathOf3(line: LineActor): LinePath {
    return pathCorners(line.GetLineCurves().map(({ Start, End }) => ({ start: vec(Start), end: vec(End) })));
}

/** Row vectors: the point's coordinates weigh the matrix's three axes, then the translation is added. */
function toWorld(m: readonly number[], [x, y, z]: Vec3): Vector {
    return {
        X: x * m[0] + y * m[4] + z * m[8] + m[12],
        Y: x * m[1] + y * m[5] + z * m[9] + m[13],
        Z: x * m[2] + y * m[6] + z * m[10] + m[14],
    };
}

/** The curves again, their ends on the moved corners; an arc keeps its bulge, and is drawn anew from it. */
export function curvesAlong(curves: readonly ResourceCurve[], { corners, closed }: LinePath): ResourceCurve[] {
    const at = (index: number) => corners[closed ? index % corners.length : index];
    return curves.map((curve, index) => {
        const [start, end] = [at(index), at(index + 1)];
        if (!start || !end) return curve;
        const toVector = ([X, Y, Z]: Vec3): Vector => ({ X, Y, Z });
        const same = (a: Vector, b: Vec3) => a.X === b[0] && a.Y === b[1] && a.Z === b[2];
        const moved = !same(curve.Start, start) || !same(curve.End, end);
        return {
            Start: toVector(start),
            End: toVector(end),
            bArc: curve.bArc,
            ArcBul: curve.ArcBul,
            ArcPointList: moved ? [] : curve.ArcPointList,
        };
    });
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
