import { clamp, cross, directionTo, distance, dot, leftOf, midpoint, scale, step, subtract, type Vec2 } from "./vec2";

/** How far, in centimetres, the chords that stand for an arc may stray from it. */
const ARC_TOLERANCE = 0.15;
const MAX_ARC_SEGMENTS = 96;
const FLAT_BULGE = 1e-4;
/** The bulge of an arc that sweeps 358.9°: the editor bends no wall further, and a solution may hold no more. */
export const MAX_BULGE = 100;

/**
 * A straight line or a circular arc. A *station* is a distance along it from its start; stations before the start and
 * beyond the end continue the line or the circle. An *offset* is a distance to its left.
 */
export class Curve {
    /** Twice the arc's height over its chord, divided by the chord; positive when it swells to the left. */
    readonly bulge: number;
    readonly length: number;
    /** Radians turned to the left for each centimetre. */
    private readonly curvature: number = 0;
    private readonly startDirection: Vec2;

    constructor(
        readonly start: Vec2,
        readonly end: Vec2,
        bulge = 0,
    ) {
        this.length = distance(start, end);
        this.startDirection = directionTo(start, end);
        this.bulge = Math.abs(bulge) < FLAT_BULGE || this.length === 0 ? 0 : bulge;
        if (this.bulge === 0) return;

        const halfSweep = 2 * Math.atan(bulge);
        this.length *= halfSweep / Math.sin(halfSweep);
        this.curvature = (-2 * halfSweep) / this.length;
        this.startDirection = turned(this.startDirection, halfSweep);
    }

    get isArc(): boolean {
        return this.bulge !== 0;
    }

    reversed(): Curve {
        return new Curve(this.end, this.start, -this.bulge);
    }

    /** The stretch between two stations, moved sideways. */
    part(from: number, to: number, offset = 0): Curve {
        return new Curve(this.pointAt(from, offset), this.pointAt(to, offset), this.bulgeOver(to - from));
    }

    /** The bulge of any stretch of this length. */
    bulgeOver(length: number): number {
        return Math.tan((-this.curvature * length) / 4);
    }

    directionAt(station: number): Vec2 {
        return this.bulge === 0 ? this.startDirection : turned(this.startDirection, this.curvature * station);
    }

    /** How a point at this offset moves for each centimetre of station: faster on the outside of an arc. */
    velocityAt(station: number, offset: number): Vec2 {
        return this.bulge === 0 ? this.startDirection : scale(this.directionAt(station), 1 - this.curvature * offset);
    }

    pointAt(station: number, offset = 0): Vec2 {
        if (this.bulge !== 0)
            return step(this.centre(), leftOf(this.directionAt(station)), offset - 1 / this.curvature);
        const { x, y } = this.startDirection;
        return { x: this.start.x + x * station - y * offset, y: this.start.y + y * station + x * offset };
    }

    /** The station of the nearest point of the whole line or circle. */
    stationOf(point: Vec2): number {
        if (this.bulge === 0) return dot(subtract(point, this.start), this.startDirection);
        const middle = subtract(this.pointAt(this.length / 2), this.centre());
        const radial = subtract(point, this.centre());
        return this.length / 2 + Math.atan2(cross(middle, radial), dot(middle, radial)) / this.curvature;
    }

    distanceTo(point: Vec2): number {
        return distance(point, this.pointAt(clamp(this.stationOf(point), 0, this.length)));
    }

    /** The two stations, and between them those at which an arc is broken into chords; the same for any stretch. */
    stationsBetween(from: number, to: number): number[] {
        const stations = [from];
        const count = this.segmentCount();
        for (let index = 1; index < count; index++) {
            const station = (this.length * index) / count;
            if (station > from + ARC_TOLERANCE && station < to - ARC_TOLERANCE) stations.push(station);
        }
        stations.push(to);
        return stations;
    }

    points(from = 0, to = this.length, offset = 0): Vec2[] {
        return this.stationsBetween(from, to).map((station) => this.pointAt(station, offset));
    }

    middle(): Vec2 {
        return this.bulge === 0 ? midpoint(this.start, this.end) : this.pointAt(this.length / 2);
    }

    private centre(): Vec2 {
        return step(this.start, leftOf(this.startDirection), 1 / this.curvature);
    }

    private segmentCount(): number {
        if (this.bulge === 0) return 1;
        const longestChord = Math.sqrt((8 * ARC_TOLERANCE) / Math.abs(this.curvature));
        return clamp(Math.ceil(this.length / longestChord), 2, MAX_ARC_SEGMENTS);
    }
}

function turned(direction: Vec2, radians: number): Vec2 {
    const cos = Math.cos(radians);
    const sin = Math.sin(radians);
    return { x: direction.x * cos - direction.y * sin, y: direction.x * sin + direction.y * cos };
}
