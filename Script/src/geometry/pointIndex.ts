import { isNear, type Vec2 } from "./vec2";

const CELL_SIZE = 32;
const FIRST_BUCKET_COUNT = 512;
/** The table doubles once it holds this many entries a bucket, so that a search looks at a few entries in any plan. */
const MOST_PER_BUCKET = 2;
/** Plans favour round numbers; this keeps them off the cell borders, where a search must look at several cells. */
const GRID_SHIFT = 0.37;

const cellOf = (coordinate: number): number => Math.floor(coordinate / CELL_SIZE + GRID_SHIFT);
/** Mixes the cell's column and row, so that the cells of a regular plan spread over the buckets. */
const hashOf = (column: number, row: number): number => Math.imul(column, 73856093) ^ Math.imul(row, 19349663);

/** Finds what lies at a point, within a tolerance. */
export class PointIndex<T extends { readonly point: Vec2 }> {
    private buckets: (T[] | undefined)[] = new Array(FIRST_BUCKET_COUNT).fill(undefined);
    private count = 0;

    constructor(private readonly tolerance: number) {}

    add(entry: T): T {
        if (++this.count > MOST_PER_BUCKET * this.buckets.length) this.grow();
        this.put(entry);
        return entry;
    }

    find(point: Vec2): T | undefined {
        const { tolerance, buckets } = this;
        const mask = buckets.length - 1;
        for (let column = cellOf(point.x - tolerance); column <= cellOf(point.x + tolerance); column++) {
            for (let row = cellOf(point.y - tolerance); row <= cellOf(point.y + tolerance); row++) {
                const bucket = buckets[hashOf(column, row) & mask];
                if (!bucket) continue;
                for (let place = 0; place < bucket.length; place++)
                    if (isNear(bucket[place].point, point, tolerance)) return bucket[place];
            }
        }
        return undefined;
    }

    private put(entry: T): void {
        const key = hashOf(cellOf(entry.point.x), cellOf(entry.point.y)) & (this.buckets.length - 1);
        (this.buckets[key] ??= []).push(entry);
    }

    /** Keeps the order of entries within each cell, which decides which of two near entries a search finds. */
    private grow(): void {
        const old = this.buckets;
        this.buckets = new Array(old.length * 2).fill(undefined);
        for (let key = 0; key < old.length; key++) {
            const bucket = old[key];
            if (bucket) for (let place = 0; place < bucket.length; place++) this.put(bucket[place]);
        }
    }
}
