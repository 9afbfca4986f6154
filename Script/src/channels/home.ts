import {
    beyondBounds,
    enclosedBeyondBounds,
    idsInHome,
    loadHome,
    sameAsBefore,
    type SavedHome,
    saveHome,
    StoredHome,
} from "../document/home";
import type { Ids } from "../document/ids";
import type { Materials } from "../document/materials";
import { fullInChinese } from "../document/limits";
import type { Section } from "../document/solutionFile";
import { labelPoint, polygonArea } from "../geometry/polygon";
import type { Vec2 } from "../geometry/vec2";
import { History, layoutOf } from "../home/history";
import { reversedWallPaint, roomCutFrom, wallCutFrom } from "../home/inheritedPaint";
import { outlinesOf, planDrawing } from "../home/plan/outline";
import { byId, type Wall } from "../home/plan/plan";
import { findFaces } from "../home/plan/faces";
import { findRooms, type OutlinedRoom } from "../home/plan/rooms";
import { PlanEditor } from "../home/planEditor";
import { bodyGeometry, roomCache } from "../home/sceneRecords";
import { MAX_PANES } from "../home/shell/fittings";
import { ShellBuild } from "../home/shell/shell";
import { DEFAULT_STOREY_HEIGHT, Storeys } from "../home/storeys";
import { recordOf, widgetOf } from "../home/widgetRecords";
import type { Box, HomeWorkRoom, HomeWorkWall, ResourceGeometry, TypeScriptChannelHome } from "../native/api";
import { Fittings } from "./fittings";

export type HomeChannel = Pick<
    TypeScriptChannelHome,
    | "OnDoWorkWall"
    | "OnDeleteObject"
    | "OnSetEditLayer"
    | "OnAddHomeStack"
    | "OnUndoHomeStack"
    | "OnRedoHomeStack"
    | "OnClearStack"
    | "OnAddStoreysStack"
    | "SetEditWall"
    | "SetEditRoom"
    | "SetEditOver"
    | "SetLowerGuide"
    | "OnDoWorkWidget"
    | "SetEditWidget"
    | "SetEditBracing"
    | "OnDoBuildScene"
    | "OnBuildSceneSlice"
    | "AddToScene"
    | "SetLayerRoomCache"
    | "InitLayer"
    | "OnUpdateLayerHeight"
    | "OnRemoveLayer"
>;

const IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
/** Square millimetres in a square centimetre: the editor shows areas in them. */
const MM2_PER_CM2 = 100;
/** Bodies of the 3D home in each slice that is handed to native code: a few milliseconds of work. */
const SLICE_BODIES = 16;

/**
 * What a flat mesh has none of. Native code only reads what it is sent, and an empty array cannot be written, so all
 * meshes share these: a plan of thousands of walls made four of them for each wall, which the collector then swept.
 */
const NO_FLOATS = new Float32Array(0);

/** A flat mesh in plan coordinates, as the plan draws walls. */
export function flatGeometry(points: readonly Vec2[], triangles: readonly number[]): ResourceGeometry {
    const vertices = new Float64Array(points.length * 3);
    for (let index = 0; index < points.length; index++) {
        vertices[3 * index] = points[index].x;
        vertices[3 * index + 1] = points[index].y;
    }
    return {
        ObjectID: 0,
        Matrix: IDENTITY.slice(),
        Vertices: vertices,
        Triangles: Int32Array.from(triangles),
        TriangleGroups: new Int32Array(triangles.length / 3),
        GroupCount: 1,
        UV0: NO_FLOATS,
        Normals: NO_FLOATS,
        Tangents: NO_FLOATS,
        Colors: NO_FLOATS,
        MaterialList: [],
        TagList: [],
    };
}

function wallOf(record: HomeWorkWall): Wall {
    return {
        id: record.ID,
        start: { x: record.StartPoint.X, y: record.StartPoint.Y },
        end: { x: record.EndPoint.X, y: record.EndPoint.Y },
        isArc: record.bArc,
        bulge: record.Bulge,
        thickness: record.Width,
    };
}

function roomRecord({ room, face }: OutlinedRoom): HomeWorkRoom {
    const toVector = ({ x, y }: Vec2) => ({ X: x, Y: y });
    const label = labelPoint(face);
    return {
        ID: room.id,
        bChange: true,
        Geometry: flatGeometry([], []),
        TopID: room.ceilingId,
        FloorID: room.floorId,
        Name: room.name,
        AreaSize: polygonArea(face) * MM2_PER_CM2,
        Region: face.outer.map(toVector),
        Holes: face.holes.map((hole) => ({ Hole: hole.map(toVector) })),
        Location: toVector(label),
    };
}

/** The plan editor of the storey last shown, and the undo steps that the editors of all storeys share. */
class EditedHome {
    history = new History();
    editor: PlanEditor | undefined;

    constructor(
        readonly storeys: Storeys,
        private readonly newId: () => number,
    ) {}

    /** The editor of the storey at the level; the storeys up to it are added where there are none. */
    at(level: number): PlanEditor {
        let storey = this.storeys.at(level);
        while (!storey) {
            const lowest = this.storeys.lowestLevel;
            this.storeys.add(level < lowest ? lowest - 1 : level, DEFAULT_STOREY_HEIGHT);
            storey = this.storeys.at(level);
        }
        if (this.editor?.storey !== storey) this.editor = new PlanEditor(storey, this.history, this.newId);
        return this.editor;
    }

    /** The editor of the storey last shown, else of the ground storey. */
    current(): PlanEditor {
        return this.editor ?? this.at(0);
    }
}

/** Shows the storey at the level to the editor: its walls with their outlines, rooms, widgets and the guide below. */
function showStorey(channel: HomeChannel, home: EditedHome, level: number): void {
    const shown = home.at(level);
    const { plan } = shown.storey;
    const outlines = outlinesOf(plan.walls);
    for (const wall of plan.walls) {
        const outline = outlines[wall.id];
        const drawing = outline ? planDrawing(outline) : { points: [], triangles: [] };
        channel.SetEditWall({
            ID: wall.id,
            bChange: true,
            StartPoint: { X: wall.start.x, Y: wall.start.y, Z: 0 },
            EndPoint: { X: wall.end.x, Y: wall.end.y, Z: 0 },
            bArc: wall.isArc,
            Bulge: wall.bulge,
            Width: wall.thickness,
            Height: shown.storey.height,
            Geometry: flatGeometry(drawing.points, drawing.triangles),
        });
    }
    for (const shaped of shown.rooms()) channel.SetEditRoom(roomRecord(shaped), false);
    const walls = byId(plan.walls);
    const floorZ = home.storeys.floorZ(shown.storey);
    for (const widget of plan.widgets) {
        const record = recordOf(widget, floorZ, walls, flatGeometry([], []));
        if (record.BRep.length > 0) channel.SetEditBracing(record);
        else channel.SetEditWidget(record);
    }
    // The walls of the storey below, which the designer traces when drawing this one.
    const below = home.storeys.at(level - 1);
    const guide = below ? outlinesOf(below.plan.walls) : {};
    channel.SetLowerGuide(
        Object.keys(guide).map((id) => ({ Hole: guide[Number(id)]!.ring().map(({ x, y }) => ({ X: x, Y: y })) })),
    );
    channel.SetEditOver();
}

/**
 * Takes the walls and room names that the editor changed, gives new walls their ids and the paint of the wall they
 * were cut from, and answers with the walls' outlines and the rooms that changed; with nothing sent, all rooms.
 */
function putWalls(
    shown: PlanEditor,
    materials: Materials,
    newId: () => number,
    walls: Box<HomeWorkWall[]>,
    rooms: Box<HomeWorkRoom[]>,
): void {
    if (walls.value.length === 0 && rooms.value.length === 0) {
        rooms.value = shown.rooms().map(roomRecord);
        return;
    }
    const before = shown.storey.plan.walls;
    for (const record of walls.value) {
        if (record.ID > 0) continue;
        record.ID = newId();
        // A piece that was cut from a painted wall keeps its paint.
        const piece = wallOf(record);
        const cut = wallCutFrom(piece, before);
        const slots = cut && materials.paintingOf(cut.source.id);
        if (cut && slots && slots.length > 0)
            materials.paint(piece.id, cut.isReversed ? reversedWallPaint(slots) : slots);
    }
    for (const record of rooms.value) shown.renameRoom(record.ID, record.Name);
    const changed = walls.value.map(wallOf);
    const reshaped = shown.putWalls(changed);
    const outlines = outlinesOf(shown.storey.plan.walls, changed);
    for (const record of walls.value) {
        const outline = outlines[record.ID];
        const drawing = outline ? planDrawing(outline) : { points: [], triangles: [] };
        record.Geometry = flatGeometry(drawing.points, drawing.triangles);
    }
    // The editor keeps the rooms that it neither sent nor gets back: those that kept their shapes need not come.
    const isWanted: { [id: number]: true | undefined } = {};
    for (const record of rooms.value) isWanted[record.ID] = true;
    for (const { room } of reshaped) isWanted[room.id] = true;
    rooms.value = shown.rooms(isWanted).map(roomRecord);
}

/**
 * Makes the storey's changes one undo step; a room cut from a painted one keeps its floor's and ceiling's paint. A step
 * that would take the home beyond what a solution may hold is not made, and the designer's reason is answered.
 */
function commitStep(channel: HomeChannel, home: EditedHome, shown: PlanEditor, materials: Materials): string {
    const before = shown.committedRooms();
    const others = home.storeys.all.filter((storey) => storey !== shown.storey).map(({ plan }) => plan);
    const refusal = shown.commit(
        ({ removed, changed }) => {
            for (const shaped of changed) {
                const source = materials.paintingOf(shaped.room.floorId).length === 0 && roomCutFrom(shaped, before);
                if (!source) continue;
                for (const surface of ["floorId", "ceilingId"] as const) {
                    const slots = materials.paintingOf(source.room[surface]);
                    if (slots.length > 0) materials.paint(shaped.room[surface], slots);
                }
            }
            for (const id of removed) channel.SetEditRoom({ ID: id }, true);
            for (const shaped of changed) channel.SetEditRoom(roomRecord(shaped), false);
            channel.SetEditOver();
        },
        (plan) => beyondBounds([...others, plan]),
    );
    if (refusal === undefined) return "";
    // The native plan shows the storey again as the last step left it.
    home.editor = undefined;
    console.warn(`The edit was not made: ${refusal}`);
    return fullInChinese(refusal);
}

/**
 * A document may hold fewer rooms than its walls enclose, or none: one written by hand or by another program, or one
 * whose walls now join where they did not. Such a storey is shown with the rooms that its walls make, those it holds
 * keeping their ids and names, unless that would take the home past what a solution may hold. The faces are those that
 * the check of the document and the 3D home find in any case.
 */
function findMissingRooms(storeys: Storeys, newId: () => number): void {
    const plans = storeys.all.map(({ plan }) => plan);
    storeys.all.forEach(({ plan }, place) => {
        if (findFaces(plan.walls).length === plan.rooms.length) return;
        plans[place] = { ...plan, rooms: findRooms(plan, newId).map(({ room }) => room) };
    });
    if (plans.every((plan, place) => plan === storeys.all[place]!.plan) || beyondBounds(plans) !== undefined) return;
    storeys.all.forEach((storey, place) => (storey.plan = storey.committed = plans[place]!));
}

/**
 * The plan's side of the home: native code edits the storey that is shown, and this keeps the document, draws the
 * walls' outlines, finds the rooms and keeps the undo steps.
 */
export function connectHome(
    channel: HomeChannel,
    ids: Ids,
    materials: Materials,
    storeys = new Storeys(),
    fittings = new Fittings(),
): Section<StoredHome> {
    const newId = () => ids.next();
    const home = new EditedHome(storeys, newId);

    channel.OnDoWorkWidget = (widgets) => {
        const shown = home.current();
        // A new widget keeps bChange false, by which the editor knows to take the id. The ids after it are kept for
        // the doors and windows that stand in its panes, which must meet no other part of the 3D home.
        for (const record of widgets.value)
            if (!record.bChange || record.ID <= 0) record.ID = ids.nextRun(1 + MAX_PANES);
        const walls = byId(shown.storey.plan.walls);
        shown.putWidgets(widgets.value.map((record) => widgetOf(record, walls)));
    };
    // The 3D home is made a slice at a time, as native code asks for it between frames; a new build, or entering the
    // plan, gives up the one under way.
    let building: ShellBuild | undefined;
    channel.OnDoBuildScene = () => {
        building = new ShellBuild(storeys);
    };
    channel.OnBuildSceneSlice = () => {
        const build = building;
        if (!build) return false;
        const geometries = build.next(SLICE_BODIES).map((body) => bodyGeometry(body, materials));
        if (!build.isDone) {
            channel.AddToScene(geometries, []);
            return true;
        }
        building = undefined;
        channel.AddToScene(geometries, fittings.librariesFor(build.openings));
        channel.SetLayerRoomCache(build.rooms.map(roomCache));
        return false;
    };
    channel.OnSetEditLayer = (level) => {
        building = undefined;
        showStorey(channel, home, level);
    };
    channel.OnDoWorkWall = (walls, rooms) => putWalls(home.current(), materials, newId, walls, rooms);
    channel.OnDeleteObject = (id) => {
        if (id > 0) home.editor?.remove(id);
    };

    channel.OnAddHomeStack = (level, refusal) => {
        refusal.value = commitStep(channel, home, home.at(level), materials);
    };
    // The storeys as the last step, or the solution's opening, left them: what a change of the storeys changed from.
    let recorded = layoutOf(storeys);
    channel.OnAddStoreysStack = () => {
        const now = layoutOf(storeys);
        home.history.commitLayout(storeys, recorded, now);
        recorded = now;
    };
    channel.OnUndoHomeStack = () => {
        const stepped = home.history.undo();
        home.editor = undefined;
        recorded = layoutOf(storeys);
        return stepped;
    };
    channel.OnRedoHomeStack = () => {
        const stepped = home.history.redo();
        home.editor = undefined;
        recorded = layoutOf(storeys);
        return stepped;
    };
    channel.OnClearStack = () => home.history.forget();

    // The editor reports the storey being edited, by the height of its floor.
    channel.OnUpdateLayerHeight = (floorZ, _newFloorZ, _oldHeight, newHeight) => {
        const storey = storeys.withFloorAt(floorZ) ?? home.editor?.storey;
        if (storey) storey.height = newHeight;
    };
    channel.OnRemoveLayer = (floorZ) => {
        const storey = storeys.withFloorAt(floorZ);
        if (!storey) return;
        storeys.remove(storey);
        if (home.editor?.storey === storey) home.editor = undefined;
    };

    let lastSaved: SavedHome | undefined;
    return {
        name: "home",
        schema: StoredHome,
        idsIn: idsInHome,
        beyondOnOpen: enclosedBeyondBounds,
        /** The undo steps of the last solution go with it. */
        load(stored) {
            // The build of the last solution's 3D home ends with it.
            building = undefined;
            loadHome(storeys, stored);
            findMissingRooms(storeys, newId);
            for (const { id, slots } of stored?.paint ?? []) materials.paint(id, slots);
            home.history = new History();
            home.editor = undefined;
            recorded = layoutOf(storeys);
            // The editor's storeys follow the document's, before any of them is shown.
            channel.InitLayer(storeys.floorHeights());
        },
        save() {
            lastSaved = sameAsBefore(
                lastSaved,
                saveHome(storeys, (id) => materials.paintingOf(id)),
            );
            return lastSaved;
        },
    };
}
