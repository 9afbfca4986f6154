/** Native code reads these as materials of its own: 67 is the unlit one, 71 stands for "the default". */
export const RESERVED_IDS: readonly number[] = [67, 71];

/** One counter for everything in a solution. An id is above 0 and never given twice, not even after an undo. */
export class Ids {
    private upcoming = 1;

    /** Every id that has been given lies below this. */
    get limit(): number {
        return this.upcoming;
    }

    next(): number {
        while (RESERVED_IDS.includes(this.upcoming)) this.upcoming++;
        return this.upcoming++;
    }

    /** The first of count ids in a row, none of them reserved: for a thing whose parts take the ids after its own. */
    nextRun(count: number): number {
        for (;;) {
            const first = this.upcoming;
            const reserved = RESERVED_IDS.find((id) => id >= first && id < first + count);
            if (reserved === undefined) break;
            this.upcoming = reserved + 1;
        }
        const first = this.upcoming;
        this.upcoming += count;
        return first;
    }

    wasGiven(id: number): boolean {
        return id > 0 && id < this.upcoming;
    }

    restart(limit: number): void {
        this.upcoming = limit;
    }
}
