import { Curve } from "../../geometry/curve";
import type { Mesh } from "../../geometry/meshBuilder";
import { boundaryCurves, findFacesInParts, type Face } from "../plan/faces";
import { outlinesOf } from "../plan/outline";
import { isBay, isBracing, type ById, type Plan, type Widget } from "../plan/plan";
import { shapedAmongInParts, type ShapedRoom } from "../plan/rooms";
import type { InParts } from "../../geometry/parts";
import { SLAB_THICKNESS, type Storeys } from "../storeys";
import { bayMesh, levelMesh, prismMesh } from "./bodies";
import { cutsByWall, placeOpenings, shiftedWay, type Opening } from "./openings";
import { wallMesh } from "./wallMesh";
import { pushAll } from "../../geometry/lists";

/** Which default material a surface has until it is painted. */
export type Finish = "wall" | "floor";

/** What a body is to the designer, who can select it in the scene. */
export type BodyKind = "wall" | "floor" | "ceiling" | "sill" | "bracing";

export interface Body {
    readonly id: number;
    readonly kind: BodyKind;
    readonly mesh: Mesh;
    /** One for each group of the mesh. */
    readonly finishes: readonly Finish[];
}

/** What a moulding needs to know to run round a room. */
export interface RoomBoundary {
    readonly id: number;
    readonly floorZ: number;
    readonly curves: readonly Curve[];
    readonly gaps: readonly Gap[];
}

/** Where an opening breaks a room's boundary, between two world heights. */
export interface Gap {
    readonly id: number;
    readonly curve: Curve;
    readonly bottom: number;
    readonly top: number;
}

/** The home in three dimensions, in world coordinates. */
export interface Shell {
    readonly bodies: Body[];
    readonly openings: Opening[];
    readonly rooms: RoomBoundary[];
}

interface Heights {
    readonly floor: number;
    readonly ceiling: number;
    /** Of the walls: under another storey they go on up to its floor. */
    readonly top: number;
}

const WALL_FINISHES: readonly Finish[] = ["wall", "wall", "wall", "wall", "floor"];
/** Bracings end this far above the ceiling, so that their tops do not flicker against it or against the walls' tops. */
const BRACING_OVERSHOOT = 0.2;
/** Walls go on this far above a ceiling that no storey covers: were they to end at its edge, the two faces would meet
 * in a line that the rasterizer leaves open in dots here and there. */
const WALL_OVERSHOOT = 1;

/** The whole shell at once. */
export function buildShell(storeys: Storeys): Shell {
    const build = new ShellBuild(storeys);
    const bodies: Body[] = [];
    while (!build.isDone) pushAll(bodies, build.next(Infinity));
    return { bodies, openings: build.openings, rooms: build.rooms };
}

/**
 * A piece of the work: it adds bodies, openings or rooms. One that answers a list, even an empty one, has worked on the
 * whole storey or on a part of such work, and its list is done before the rest.
 */
type Step = (made: Body[]) => Step[] | void;

/**
 * The shell made a few bodies at a time, in the order in which `buildShell` lists them, so that the home can be shown
 * while the rest is still to be made. The bodies are handed out as they are made and not kept; the openings and the
 * rooms are complete once the build is done.
 */
export class ShellBuild {
    readonly openings: Opening[] = [];
    readonly rooms: RoomBoundary[] = [];
    /** The next step last. */
    private readonly steps: Step[] = [];

    constructor(storeys: Storeys) {
        for (let place = storeys.all.length - 1; place >= 0; --place) {
            const storey = storeys.all[place]!;
            const floor = storeys.floorZ(storey);
            const ceiling = floor + storey.height;
            const isCovered = (storeys.all[place + 1]?.plan.walls.length ?? 0) > 0;
            const top = isCovered ? floor + Math.trunc(storey.height) + SLAB_THICKNESS : ceiling + WALL_OVERSHOOT;
            this.steps.push(() => this.storeySteps(storey.plan, { floor, ceiling, top }));
        }
    }

    get isDone(): boolean {
        return this.steps.length === 0;
    }

    /**
     * Goes on until at least `count` more bodies are made, a piece of work on a whole storey is done or the shell is,
     * and answers the bodies made.
     */
    next(count: number): Body[] {
        const made: Body[] = [];
        while (made.length < count && this.steps.length > 0) {
            const further = this.steps.pop()!(made);
            if (!further) continue;
            for (let place = further.length - 1; place >= 0; --place) this.steps.push(further[place]);
            if (count !== Infinity) break;
        }
        return made;
    }

    /** The walls first, then the sills of bays, the bracings and the rooms. */
    private storeySteps(plan: Plan, heights: Heights): Step[] {
        const outlines = outlinesOf(plan.walls);
        const openings = placeOpenings(plan.widgets, outlines, heights.floor, heights.ceiling);
        const cuts = cutsByWall(openings);
        const steps: Step[] = [];
        for (let wallIndex = 0; wallIndex < plan.walls.length; wallIndex++) {
            const { id } = plan.walls[wallIndex];
            const outline = outlines[id];
            if (!outline) continue;
            steps.push((made) => {
                made.push({
                    id,
                    kind: "wall",
                    mesh: wallMesh(outline, heights.floor, heights.top, cuts[id] ?? []),
                    finishes: WALL_FINISHES,
                });
            });
        }
        steps.push((made) => {
            for (let openingIndex = 0; openingIndex < openings.length; openingIndex++) {
                const opening = openings[openingIndex];
                this.openings.push(opening);
                if (isBay(opening.widget.kind))
                    made.push({
                        id: opening.widget.id,
                        kind: "sill",
                        mesh: bayMesh(opening),
                        finishes: ["wall", "wall"],
                    });
            }
            for (let widgetIndex = 0; widgetIndex < plan.widgets.length; widgetIndex++) {
                const widget = plan.widgets[widgetIndex];
                if (isBracing(widget.kind)) made.push(bracingBody(widget, heights));
            }
        });
        // Finding the rooms is the longest piece: the faces, and then the rooms among them, are found a part at a time,
        // each in a slice of its own.
        let faces: readonly Face[] = [];
        const search = findFacesInParts(plan.walls);
        const findSome: Step = () => {
            const found = search.next();
            if (!found.done) return [findSome];
            faces = found.value;
            return [];
        };
        let shaping: InParts<ShapedRoom[]> | undefined;
        const shapeSome: Step = () => {
            shaping ??= shapedAmongInParts(plan.rooms, faces);
            const shaped = shaping.next();
            if (!shaped.done) return [shapeSome];
            const gaps = gapsBySide(openings);
            return shaped.value.map((room) => (made: Body[]) => this.addRoom(made, room, heights, gaps));
        };
        steps.push(findSome, shapeSome);
        return steps;
    }

    private addRoom(made: Body[], { room, face }: ShapedRoom, heights: Heights, gapsOfWalls: ById<SidedGap[]>): void {
        made.push(
            { id: room.floorId, kind: "floor", mesh: levelMesh(face, heights.floor, 1), finishes: ["floor"] },
            { id: room.ceilingId, kind: "ceiling", mesh: levelMesh(face, heights.ceiling, -1), finishes: ["wall"] },
        );
        const gaps: Gap[] = [];
        for (let sideIndex = 0; sideIndex < room.sides.length; sideIndex++) {
            const side = room.sides[sideIndex];
            const ofWall = gapsOfWalls[Math.abs(side)];
            if (ofWall)
                pushAll(
                    gaps,
                    ofWall.filter((gap) => gap.side === side),
                );
        }
        this.rooms.push({ id: room.id, floorZ: heights.floor, curves: boundaryCurves(face), gaps });
    }
}

/** Beams hang from the ceiling and pillars reach it, whatever height the storey had when they were placed. */
function bracingBody({ id, kind, points, height }: Widget, { floor, ceiling }: Heights): Body {
    const bottom = kind === "Beam" ? Math.max(ceiling - height, floor) : floor;
    const mesh = prismMesh(points, bottom, ceiling + BRACING_OVERSHOOT, bottom > floor);
    return { id, kind: "bracing", mesh, finishes: ["wall"] };
}

interface SidedGap extends Gap {
    readonly side: number;
}

/** By wall id. Each gap runs with the room on its left, as the boundary does. */
function gapsBySide(openings: readonly Opening[]): ById<SidedGap[]> {
    const gaps: ById<SidedGap[]> = {};
    for (let openingIndex = 0; openingIndex < openings.length; openingIndex++) {
        const opening = openings[openingIndex];
        const { widget, stretches, bottom, top } = opening;
        const left = shiftedWay(opening, ({ outline }) => -outline.halfWidth);
        const right = shiftedWay(opening, ({ outline }) => outline.halfWidth);
        stretches.forEach(({ way, outline }, place) => {
            const wallId = outline.arm.wall.id;
            const side = outline.axis.stationOf(way.end) > outline.axis.stationOf(way.start) ? wallId : -wallId;
            (gaps[wallId] ??= []).push(
                { id: widget.id, bottom, top, side, curve: new Curve(left[place], left[place + 1]) },
                { id: widget.id, bottom, top, side: -side, curve: new Curve(right[place + 1], right[place]) },
            );
        });
    }
    return gaps;
}
