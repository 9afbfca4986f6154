import { EMPTY_PLAN, type Plan } from "./plan/plan";

/** Centimetres between one storey's ceiling and the next one's floor. */
export const SLAB_THICKNESS = 40;
export const DEFAULT_STOREY_HEIGHT = 270;

export class Storey {
    /** As it is being edited, with any wall that is still being drawn. */
    plan: Plan;
    /** As the last finished edit left it; this is what is saved. */
    committed: Plan;

    constructor(
        public height: number,
        plan: Plan = EMPTY_PLAN,
    ) {
        this.plan = this.committed = plan;
    }
}

/** The storeys of a home. Levels count from 0 upwards and from -1 downwards, without gaps. */
export class Storeys {
    constructor(
        public lowestLevel = 0,
        /** From the lowest up. */
        readonly all: Storey[] = [new Storey(DEFAULT_STOREY_HEIGHT)],
    ) {}

    at(level: number): Storey | undefined {
        return this.all[level - this.lowestLevel];
    }

    /** Adds a storey below the lowest or above the highest, as the level says. */
    add(level: number, height: number): Storey {
        const storey = new Storey(height);
        if (level >= 0) {
            this.all.push(storey);
        } else {
            this.all.unshift(storey);
            this.lowestLevel--;
        }
        return storey;
    }

    /** Those farther from the ground close the gap. A ground storey with none above is emptied, never lost. */
    remove(storey: Storey): void {
        const place = this.all.indexOf(storey);
        if (place + this.lowestLevel === 0 && !this.at(1)) {
            this.all[place] = new Storey(DEFAULT_STOREY_HEIGHT);
            return;
        }
        if (place + this.lowestLevel < 0) this.lowestLevel++;
        this.all.splice(place, 1);
    }

    /** The floor's height in the world. Like the editor, it drops the fraction of each storey's height. */
    floorZ(storey: Storey): number {
        const place = this.all.indexOf(storey);
        const ground = -this.lowestLevel;
        const between = this.all.slice(Math.min(place, ground), Math.max(place, ground));
        const rise = between.reduce((sum, { height }) => sum + Math.trunc(height) + SLAB_THICKNESS, 0);
        return place < ground ? -rise : rise;
    }

    withFloorAt(z: number): Storey | undefined {
        return this.all.find((storey) => Math.abs(this.floorZ(storey) - z) < SLAB_THICKNESS);
    }

    /** Each floor's height, and last the height at which one more storey would begin. */
    floorHeights(): number[] {
        const heights = this.all.map((storey) => this.floorZ(storey));
        const top = this.all[this.all.length - 1];
        return top ? heights.concat(this.floorZ(top) + Math.trunc(top.height) + SLAB_THICKNESS) : heights;
    }
}
