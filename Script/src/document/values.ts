import * as v from "valibot";

// The small values that every section of a solution is made of. Lengths are centimetres, angles degrees.

/** JSON has no NaN and no infinity, so a document that held one could be written but never read. */
export const Finite = v.pipe(v.number(), v.finite());
export const Whole = v.pipe(v.number(), v.integer(), v.minValue(-0x80000000), v.maxValue(0x7fffffff));
export const Id = v.pipe(Whole, v.minValue(1));

export const Point = v.object({ X: Finite, Y: Finite, Z: Finite });
export const Color = v.object({ R: Finite, G: Finite, B: Finite, A: Finite });

/** Sixteen numbers: the three axes, then the translation, each with a fourth component. */
export const Matrix = v.custom<number[]>(
    (value) => Array.isArray(value) && value.length === 16 && value.every(Number.isFinite),
    "Expected a matrix of 16 numbers",
);

export type Point = v.InferOutput<typeof Point>;
export type Color = v.InferOutput<typeof Color>;

/** Far above what is lost when a placement is taken apart and put together again, and far below any edit. */
const ROUNDING_NOISE = 1e-4;

export function nearlyEqual(a: readonly number[], b: readonly number[]): boolean {
    return a.every((value, index) => Math.abs(value - b[index]) <= ROUNDING_NOISE);
}

/** The lengths of a matrix's axes. A mirrored matrix has a negative X scale. */
export function scaleOf(m: readonly number[]): Point {
    const length = (axis: number) => Math.hypot(m[4 * axis], m[4 * axis + 1], m[4 * axis + 2]);
    const determinant =
        m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) + m[2] * (m[4] * m[9] - m[5] * m[8]);
    return { X: determinant < 0 ? -length(0) : length(0), Y: length(1), Z: length(2) };
}
