import assert from "node:assert/strict";
import { test } from "node:test";
import { connectMouldings, type MouldingChannel } from "../../src/channels/mouldings";
import { handlesOf, moveHandle, pathCorners } from "../../src/geometry/lineHandles";
import type { ResourceCurve, SceneEditWorkLineByGetDrag, SceneEditWorkLineByMoveDrag } from "../../src/native/api";

const curve = (from: [number, number], to: [number, number]): ResourceCurve => ({
    Start: { X: from[0], Y: from[1], Z: 0 },
    End: { X: to[0], Y: to[1], Z: 0 },
    bArc: false,
    ArcBul: 0,
    ArcPointList: [],
});
const ends = (curves: ResourceCurve[]) =>
    curves.map(({ Start, End }) => ({
        start: [Start.X, Start.Y, Start.Z] as const,
        end: [End.X, End.Y, End.Z] as const,
    }));

test("an open path has a handle at each corner and one in each piece's middle; a closed one also closes", () => {
    const open = pathCorners(ends([curve([0, 0], [100, 0]), curve([100, 0], [100, 50])]));
    assert.deepEqual(handlesOf(open), [
        [0, 0, 0],
        [50, 0, 0],
        [100, 0, 0],
        [100, 25, 0],
        [100, 50, 0],
    ]);
    const closed = pathCorners(ends([curve([0, 0], [100, 0]), curve([100, 0], [0, 0.5])]));
    assert.equal(closed.closed, true, "ends 0.5 apart close the path");
    assert.deepEqual(handlesOf(closed).length, 4, "the first corner is not repeated, the closing piece has a middle");
    assert.equal(pathCorners(ends([curve([0, 0], [100, 0]), curve([100, 0], [0, 1])])).closed, false);
});

test("a corner handle moves its corner, a middle one both ends of its piece, and others nothing", () => {
    const path = pathCorners(ends([curve([0, 0], [100, 0]), curve([100, 0], [100, 50])]));
    assert.deepEqual(moveHandle(path, 2, [5, 0, 0]).corners[1], [105, 0, 0]);
    assert.deepEqual(moveHandle(path, 1, [0, 10, 0]).corners.slice(0, 2), [
        [0, 10, 0],
        [100, 10, 0],
    ]);
    for (const outside of [-1, 5, 9, 1.5]) assert.deepEqual(moveHandle(path, outside, [1, 1, 1]).corners, path.corners);
    assert.deepEqual(path.corners[1], [100, 0, 0], "the path moved is a copy");
});

test("the channel answers the handles in world space and moves the moulding's own path", () => {
    let curves = [curve([-50, 0], [50, 0])];
    const line = {
        GetTSID: () => 7,
        GetActorMatrix: () => [2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 300, 0, 10, 1],
        GetLineCurves: () => curves,
        SetLineCurves: (next: Partial<ResourceCurve>[]) => (curves = next as ResourceCurve[]),
        GetOutlineData: () =>
            JSON.stringify({
                points: [
                    [0, 0],
                    [2, 0],
                    [2, 10],
                    [0, 10],
                ],
            }),
    };
    const channel: MouldingChannel = {
        GetOutlineDataList: (nodes) => (nodes.value = [{ GetElement: () => ({ GetActor: () => line }) } as never]),
    };
    connectMouldings(channel);

    const asked = { value: [{ TSID: 7, PointList: [] }] as SceneEditWorkLineByGetDrag[] };
    channel.OnGetLineDrag!(asked);
    assert.deepEqual(asked.value[0].PointList[2], { X: 400, Y: 0, Z: 10 });

    const unknown = { value: [{ TSID: 8, PointList: [{ X: 1, Y: 1, Z: 1 }] }] };
    channel.OnGetLineDrag!(unknown);
    assert.deepEqual(unknown.value[0].PointList, [], "another id has no handles");

    const moved: { value: SceneEditWorkLineByMoveDrag[] } = {
        value: [
            {
                TSID: 7,
                bHaveGetGeometry: true,
                UpdateMap: new Map([[1, { X: 0, Y: 25, Z: 0 }]]),
                Geometry: {} as never,
            },
        ],
    };
    channel.OnMoveLineDrag!(moved);
    assert.deepEqual([curves[0].Start.Y, curves[0].End.Y], [25, 25]);
    assert.ok(moved.value[0].Geometry.Vertices.length > 0, "the moulding is swept along its new path");
});
