import type { Vec2 } from "../geometry/vec2";
import type { HomeWorkWidget, ResourceGeometry } from "../native/api";
import { isBracing, WIDGET_KINDS, type ById, type Wall, type Widget } from "./plan/plan";

// The editor's widget records and the document's widgets. A record's points lie at the storey's floor plus the
// widget's elevation; a beam's or pillar's outline is an open ring both ways, and goes back closed.

const vector = ({ x, y }: Vec2, z: number) => ({ X: x, Y: y, Z: z });

/** A door's hinge lies at the start of its way when mirrored; the record tells the side by the order of its ends. */
function runsAgainst(points: readonly Vec2[], wall: Wall | undefined): boolean {
    if (!wall || points.length < 2) return false;
    const way = { x: points[1].x - points[0].x, y: points[1].y - points[0].y };
    return way.x * (wall.end.x - wall.start.x) + way.y * (wall.end.y - wall.start.y) < 0;
}

export function widgetOf(record: HomeWorkWidget, walls: ById<Wall>): Widget {
    const kind = WIDGET_KINDS[record.Type] ?? "Hole";
    const points = isBracing(kind)
        ? record.BRep.map(({ X, Y }) => ({ x: X, y: Y }))
        : record.PointList.map(({ X, Y }) => ({ x: X, y: Y }));
    const inWall = record.WallIDList.length === 1;
    const isReversed = inWall && runsAgainst(points, walls[record.WallIDList[0]]);
    return {
        id: record.ID,
        kind,
        points,
        wallIds: record.WallIDList.slice(),
        depths: record.DepthList.slice(),
        closedStart: record.TableLeftWall,
        closedEnd: record.TableRightWall,
        height: record.Height,
        elevation: record.Floor,
        mirrored: inWall && record.bMirror !== isReversed,
    };
}

export function recordOf(
    widget: Widget,
    floorZ: number,
    walls: ById<Wall>,
    geometry: ResourceGeometry,
): HomeWorkWidget {
    const bracing = isBracing(widget.kind);
    const inWall = widget.wallIds.length === 1;
    const isReversed = inWall && runsAgainst(widget.points, walls[widget.wallIds[0]]);
    const ring = bracing && widget.points.length > 0 ? widget.points.concat([widget.points[0]]) : [];
    return {
        ID: widget.id,
        bChange: true,
        Geometry: geometry,
        Type: WIDGET_KINDS.indexOf(widget.kind),
        PointList: bracing ? [] : widget.points.map((point) => vector(point, floorZ + widget.elevation)),
        DepthList: widget.depths.slice(),
        WallIDList: widget.wallIds.slice(),
        BRep: ring.map(({ x, y }) => ({ X: x, Y: y })),
        TableLeftWall: widget.closedStart,
        TableRightWall: widget.closedEnd,
        Height: widget.height,
        Floor: widget.elevation,
        bMirror: inWall && widget.mirrored !== isReversed,
    };
}
