import { isNear, type Vec2 } from "./vec2";

const CELL_SIZE = 32;
const BUCKET_COUNT = 512;
/** Plans favour round numbers; this keeps them off the cell borders, where a search must look at several cells. */
const GRID_SHIFT = 0.37;

const cellOf = (coordinate: number): number => Math.floor(coordinate / CELL_SIZE + GRID_SHIFT);
const bucketOf = (column: number, row: number): number => (column * 41 + row * 173) & (BUCKET_COUNT - 1);

/** Finds what lies at a point, within a tolerance. */
export class PointIndex<T extends { readonly point: Vec2 }> {
    private readonly buckets: (T[] | undefined)[] = new Array(BUCKET_COUNT).fill(undefined);

    constructor(private readonly tolerance: number) {}

    add(entry: T): T {
        const bucket = bucketOf(cellOf(entry.point.x), cellOf(entry.point.y));
        (this.buckets[bucket] ??= []).push(entry);
        return entry;
    }

    find(point: Vec2): T | undefined {
        const { tolerance } = this;
        for (let column = cellOf(point.x - tolerance); column <= cellOf(point.x + tolerance); column++) {
            for (let row = cellOf(point.y - tolerance); row <= cellOf(point.y + tolerance); row++) {
                const found = this.buckets[bucketOf(column, row)]?.find((entry) =>
                    isNear(entry.point, point, tolerance),
                );
                if (found) return found;
            }
        }
        return undefined;
    }
}
