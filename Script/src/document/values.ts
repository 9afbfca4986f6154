import * as v from "valibot";

// The small values that every section of a solution is made of. Lengths are centimetres, angles degrees.

/**
 * The largest magnitude of any number that comes from outside: far beyond every length, light and colour of a home,
 * and far below where sums and products of a few of them would overflow or lose every centimetre.
 */
export const MAX_MAGNITUDE = 1e9;
/** The farthest a point of a plan may lie from the origin, in centimetres: 10 km. */
export const MAX_REACH = 1e6;

/** Within the range that any number from outside may have. */
export function isModest(value: unknown): value is number {
    return typeof value === "number" && Number.isFinite(value) && Math.abs(value) <= MAX_MAGNITUDE;
}

/**
 * JSON has no NaN and no infinity, so a document that held one could be written but never read; and a number near
 * the edge of what a double holds would make every measure of the shape it is part of infinite.
 */
export const Finite = v.pipe(v.number(), v.finite(), v.minValue(-MAX_MAGNITUDE), v.maxValue(MAX_MAGNITUDE));
/** A coordinate or length of a plan, in centimetres. */
export const Reach = v.pipe(Finite, v.minValue(-MAX_REACH), v.maxValue(MAX_REACH));
export const Whole = v.pipe(v.number(), v.integer(), v.minValue(-0x80000000), v.maxValue(0x7fffffff));
export const Id = v.pipe(Whole, v.minValue(1));

export const Point = v.object({ X: Finite, Y: Finite, Z: Finite });
export const Color = v.object({ R: Finite, G: Finite, B: Finite, A: Finite });

/** Sixteen numbers: the three axes, then the translation, each with a fourth component. */
export const Matrix = v.custom<number[]>(
    (value) => Array.isArray(value) && value.length === 16 && value.every(isModest),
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

/** Takes what `accept` answers for an input, and checks by the schema what it answers nothing for. */
export function withFastPath<Schema extends v.GenericSchema>(
    schema: Schema,
    accept: (input: unknown) => v.InferOutput<Schema> | undefined,
): Schema {
    return {
        ...schema,
        "~run"(dataset, config) {
            const accepted = accept(dataset.value);
            return accepted === undefined ? schema["~run"](dataset, config) : { typed: true, value: accepted };
        },
    };
}
