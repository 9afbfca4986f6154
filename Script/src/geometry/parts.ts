// Work on a whole plan that can stop between two parts and go on later, so that the 3D home of a large plan is built
// over frames rather than in one long one. Such work is a generator: each `yield` ends a part, and what the work makes
// is what the generator returns. Where the answer is wanted at once, `whole` runs it to its end.

export type InParts<T> = Generator<void, T, void>;

/** About this many walls, edges or rooms are looked at in one part: some ten milliseconds of the script's time. */
export const PART_SIZE = 128;

/** Counts the work done since the last pause. */
export class Pace {
    private done = 0;

    constructor(private readonly part = PART_SIZE) {}

    /** Whether the part is full with this work added; the count then starts again. */
    tick(work = 1): boolean {
        this.done += work;
        if (this.done < this.part) return false;
        this.done = 0;
        return true;
    }
}

/** Runs the work to its end. */
export function whole<T>(work: InParts<T>): T {
    for (;;) {
        const step = work.next();
        if (step.done) return step.value;
    }
}
